// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Small dictionaries for the store tests.
#pragma once

#include "store/EntradaEtym.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using Fila = std::tuple<std::string, std::string, std::string, TColor>;

// Clears the dictionary first, then appends one entry per row in row order, taking each tuple as
// word, origin, roots and colour; the letter indices are not rebuilt here, so tests that need them
// call RehacerIndices afterwards.
inline void Cargar(const std::vector<Fila>& filas) {
    ReiniciarDiccionario();
    for (const auto& [p, o, r, c] : filas)
        Entradas.push_back(std::make_unique<TEntrada>(p, o, r, c));
}

// Words of all entries in their current order, for comparing the entry order after a sort or load.
inline std::vector<std::string> Palabras() {
    std::vector<std::string> r;
    for (const auto& e : Entradas)
        r.push_back(e->Palabra);
    return r;
}

// Each group of the index as the words of its entries.
inline std::vector<std::vector<std::string>> Grupos(const IndiceLetra& indice) {
    std::vector<std::vector<std::string>> r;
    // Groups and their entries keep the index's order, so two equal results mean the same grouping
    // in the same order.
    for (const Grupo& g : indice) {
        r.emplace_back();
        for (const TEntrada* e : g)
            r.back().push_back(e->Palabra + "|" + e->Origen + "|" + e->Raices);
    }
    return r;
}

// Every test starts and ends with an empty dictionary, and the progress callback a test installed
// is dropped, so no state leaks from one test into the next.
class DiccionarioLimpio : public ::testing::Test {
protected:
    void SetUp() override { ReiniciarDiccionario(); }
    void TearDown() override {
        ReiniciarDiccionario();
        FijarAvisoEstado(nullptr);
    }
};
