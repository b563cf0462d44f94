// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The dictionary's order: its own quicksort of Entradas and the letter indexes built from it.
#pragma once

#include "store/EntradaEtym.h"

// Sorts Entradas in place by CampoOrden with the dictionary's own quicksort (its steps
// decide the order of entries that compare equal).
void OrdenarEntradas();
// Rebuilds the index from Entradas in its current order, for the key in CampoOrden; with no
// entries the index keeps what it had.
void ConstruirIndice(IndiceLetra& indice);
// Sorts by roots, origin and word, building each key's index; leaves Entradas in word order
// and CampoOrden 0.
void RehacerIndices();
