// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwin/Navegacion.h"

#include <algorithm>
#include <cstddef>
#include <functional>

namespace {

// Puts the entry on top of the pile, unless it is already there; the oldest go past the limit.
void Apilar(std::vector<TEntrada*>& pila, TEntrada* entrada) {
    if (!entrada || (!pila.empty() && pila.back() == entrada)) return;
    pila.push_back(entrada);
    if (pila.size() > TNavegacion::kPasosMaximos)
        pila.erase(pila.begin(),
                   pila.end() - static_cast<std::ptrdiff_t>(TNavegacion::kPasosMaximos));
}

// Takes the newest entry that is not `actual` from `desde` and puts `actual` on `hacia`.
TEntrada* Mover(std::vector<TEntrada*>& desde, std::vector<TEntrada*>& hacia, TEntrada* actual) {
    while (!desde.empty() && desde.back() == actual)
        desde.pop_back();
    if (desde.empty()) return nullptr;
    TEntrada* destino = desde.back();
    desde.pop_back();
    Apilar(hacia, actual);
    return destino;
}

bool HayOtra(const std::vector<TEntrada*>& pila, const TEntrada* actual) {
    return std::any_of(pila.begin(), pila.end(), [&](const TEntrada* e) { return e != actual; });
}

} // namespace

void TNavegacion::Salto(TEntrada* desde) {
    if (!desde) return;
    Apilar(atras_, desde);
    adelante_.clear();
}

TEntrada* TNavegacion::Atras(TEntrada* actual) {
    return Mover(atras_, adelante_, actual);
}

TEntrada* TNavegacion::Adelante(TEntrada* actual) {
    return Mover(adelante_, atras_, actual);
}

bool TNavegacion::PuedeAtras(const TEntrada* actual) const {
    return HayOtra(atras_, actual);
}

bool TNavegacion::PuedeAdelante(const TEntrada* actual) const {
    return HayOtra(adelante_, actual);
}

void TNavegacion::Olvidar(std::span<const TEntrada* const> borradas) {
    // The piles hold a few hundred entries at most; a delete may take a million: each deleted
    // entry is looked up among the held ones, not the other way round.
    std::vector<const TEntrada*> tenidas(atras_.begin(), atras_.end());
    tenidas.insert(tenidas.end(), adelante_.begin(), adelante_.end());
    std::sort(tenidas.begin(), tenidas.end(), std::less<>());
    std::vector<const TEntrada*> quitar;
    for (const TEntrada* e : borradas)
        if (std::binary_search(tenidas.begin(), tenidas.end(), e, std::less<>()))
            quitar.push_back(e);
    if (quitar.empty()) return;
    std::sort(quitar.begin(), quitar.end(), std::less<>());
    for (std::vector<TEntrada*>* pila : {&atras_, &adelante_}) {
        std::erase_if(*pila, [&](const TEntrada* e) {
            return std::binary_search(quitar.begin(), quitar.end(), e, std::less<>());
        });
        // Two steps that met around a deleted one lead to the same entry: one is enough.
        pila->erase(std::unique(pila->begin(), pila->end()), pila->end());
    }
}

void TNavegacion::Vaciar() {
    atras_.clear();
    adelante_.clear();
}
