// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/GenerarDiccionario.h"

#include "platform/Texto.h"
#include "store/EntradaEtym.h"
#include "store/Orden.h"

#include <random>
#include <string>

namespace {

const char* const kOrigenes[] = {"Q",   "S",  "N",  "T",    "Ilk", "Dor",
                                 "Dan", "ON", "OS", "Q, S", "Eld", "Tel"};
const char kLetras[] = "aaaeeeiioouulnrstmkgdhwyvbpf";
const char* const kAcentos[] = {"\xE1", "\xE9", "\xED", "\xF3", "\xFA", "\xEB", "\xE2", "\xF1"};
const char kPrefijos[] = {'-', '(', '1', '[', '\xFE'};

} // namespace

void GenerarDiccionario(size_t n, unsigned semilla) {
    std::mt19937 rng(semilla);
    // Every choice comes from this one engine, so the same n and seed always give the same
    // dictionary; k must be at least 1.
    auto al = [&](size_t k) { return static_cast<size_t>(rng() % k); };
    auto palabra = [&](size_t minimo, size_t maximo) {
        std::string p;
        // For palabra(3, 18), al(16) gives 0 to 15, so the length is 3 to 18 pieces.
        const size_t largo = minimo + al(maximo - minimo + 1);
        for (size_t i = 0; i < largo; ++i) {
            // About one piece in twelve is a byte string from kAcentos instead of a letter, so a
            // word's byte length can exceed its piece count.
            if (al(12) == 0)
                p += kAcentos[al(8)];
            else
                p += kLetras[al(sizeof kLetras - 1)];
        }
        return p;
    };
    ReiniciarDiccionario();
    Entradas.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        std::string w = palabra(3, 18);
        if (al(8) == 0) w[0] = MayusculaAscii(w[0]);
        if (al(25) == 0) w.insert(w.begin(), kPrefijos[al(5)]);
        std::string raices;
        const size_t cuantas = 1 + al(3);
        for (size_t k = 0; k < cuantas; ++k) {
            if (k) raices += ", ";
            std::string r = palabra(2, 6);
            for (char& c : r)
                c = MayusculaAscii(c);
            raices += r;
        }
        if (al(6) == 0) raices += " (cf. " + palabra(4, 9) + ")";
        // al(20) gives 0 to 19, so there are twenty colours: for example, 2 gives 0x143678, and 19
        // gives 0xC00574.
        const TColor color = static_cast<TColor>((al(20) * 0x0A1B3C) & 0xFFFFFF);
        Entradas.push_back(
            std::make_unique<TEntrada>(std::move(w), kOrigenes[al(12)], std::move(raices), color));
    }
    RehacerIndices();
}
