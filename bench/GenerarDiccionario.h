// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Deterministic synthetic dictionaries for the benchmarks.
#pragma once

#include <cstddef>

// Fills Entradas with n entries drawn from the seed and runs RehacerIndices. Words of 3 to
// 18 letters with accents and capitals, some starting with "-", "(", a digit, "[" or "þ";
// origins among a dozen labels; roots of one to three root words with remarks; about
// twenty colours.
void GenerarDiccionario(size_t n, unsigned semilla);
