// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Root words: the upper-case runs of an entry's roots text, and the relations search that
// lists every entry sharing one of them.
#pragma once

#include "store/EntradaEtym.h"

#include <string>
#include <string_view>
#include <vector>

// The root words of a roots text, in the order found, repeats included: runs of "(", ")",
// digits and letters that fold to A-Z, taken unfolded; a run followed by a lower-case letter
// or a digit (after the character that ends it) is dropped, and so is a run without letters.
std::vector<std::string> PalabrasDeRaices(std::string_view texto);

// Calls hacer(entry) for every entry of the roots index (IndiceLetras[2]), in its order.
template <class Hacer> void RecorrerRaices(Hacer&& hacer) {
    for (const Grupo& g : IndiceLetras[2]) {
        for (size_t i = 0; i < g.size(); ++i) {
            // Entries lie in memory in another order: each is fetched some steps ahead, and
            // then its roots text, so that the walk does not wait on memory at every entry.
            if (i + 16 < g.size()) __builtin_prefetch(g[i + 16]);
            if (i + 8 < g.size()) __builtin_prefetch(g[i + 8]->Raices.data());
            hacer(g[i]);
        }
    }
}

// Every entry of the dictionary that shares a root word of `raices`, in the order of the
// roots index (IndiceLetras[2]), each once. Root words are the same when they compare equal
// under the locale-aware, case-ignoring collation.
std::vector<TEntrada*> BuscarRelaciones(std::string_view raices);
