// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/Raices.h"

#include "platform/Colacion.h"

#include <unordered_set>

namespace {

bool EsDigito(char c) {
    return c >= '0' && c <= '9';
}
bool EsCaracterDePalabra(char plegado) {
    return plegado == '(' || plegado == ')' || EsDigito(plegado) ||
           (plegado >= 'A' && plegado <= 'Z');
}

// Calls palabra(inicio, fin) for each root word of texto, a range of texto's own bytes: the
// folded text only decides where words start and end.
template <class Palabra> void RecorrerPalabras(std::string_view texto, Palabra&& palabra) {
    // One space more than the text ends its last word.
    const std::string plegado = NormalizarTexto(texto, false) + ' ';
    size_t inicio = 0;
    bool enPalabra = false, conLetra = false;
    for (size_t i = 0; i < plegado.size(); ++i) {
        const char c = plegado[i];
        if (EsCaracterDePalabra(c)) {
            if (!enPalabra) inicio = i;
            enPalabra = true;
            conLetra = conLetra || (c != '(' && c != ')' && !EsDigito(c));
            continue;
        }
        if (!enPalabra) continue;
        const bool ultima = i + 1 == plegado.size();
        const char siguiente = ultima ? ' ' : plegado[i + 1];
        const bool descartada = EsDigito(siguiente) || (siguiente >= 'a' && siguiente <= 'z');
        if (!descartada && conLetra) palabra(inicio, i);
        enPalabra = conLetra = false;
    }
}

} // namespace

std::vector<std::string> PalabrasDeRaices(std::string_view texto) {
    std::vector<std::string> palabras;
    RecorrerPalabras(texto, [&](size_t inicio, size_t fin) {
        palabras.emplace_back(texto.substr(inicio, fin - inicio));
    });
    return palabras;
}

std::vector<TEntrada*> BuscarRelaciones(std::string_view raices) {
    // The wanted words by their collation keys: each root word of an entry is then one lookup,
    // however many words are wanted.
    std::unordered_set<std::string> buscadas;
    std::string clave;
    RecorrerPalabras(raices, [&](size_t inicio, size_t fin) {
        plataforma::ClaveColacion(raices.substr(inicio, fin - inicio), clave);
        buscadas.insert(clave);
    });
    std::vector<TEntrada*> encontradas;
    if (buscadas.empty()) return encontradas;
    RecorrerRaices([&](TEntrada* e) {
        const std::string_view suyas = e->Raices;
        bool comparte = false;
        RecorrerPalabras(suyas, [&](size_t inicio, size_t fin) {
            if (comparte) return;
            plataforma::ClaveColacion(suyas.substr(inicio, fin - inicio), clave);
            comparte = buscadas.contains(clave);
        });
        if (comparte) encontradas.push_back(e);
    });
    return encontradas;
}
