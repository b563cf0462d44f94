// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/Reponer.h"

#include "store/Duplicados.h"
#include "store/Orden.h"

#include <unordered_set>
#include <utility>

namespace {

// Calls hacer(group, places) for each run of places in one group (places come by group).
template <class Lugar, class Hacer>
void PorGrupo(const std::vector<Lugar>& lugares, Hacer&& hacer) {
    for (size_t i = 0; i < lugares.size();) {
        size_t j = i + 1;
        while (j < lugares.size() && lugares[j].grupo == lugares[i].grupo)
            ++j;
        hacer(lugares[i].grupo, std::span(lugares).subspan(i, j - i));
        i = j;
    }
}

} // namespace

EntradasQuitadas::EntradasQuitadas(std::span<const TEntrada* const> entradas) {
    if (entradas.empty()) return;
    std::unordered_set<const TEntrada*> quitar(entradas.begin(), entradas.end());
    // Every place is found before anything moves: running out of memory here leaves the lists
    // as they were.
    for (size_t k = 0; k < IndiceLetras.size(); ++k) {
        const IndiceLetra& indice = IndiceLetras[k];
        for (size_t g = 0; g < indice.size(); ++g)
            for (size_t p = 0; p < indice[g].size(); ++p)
                if (quitar.count(indice[g][p]))
                    lugares_[k].push_back({static_cast<std::uint32_t>(g),
                                           static_cast<std::uint32_t>(p), indice[g][p]});
    }
    for (size_t i = 0; i < ::Entradas.size(); ++i)
        if (quitar.count(::Entradas[i].get())) posiciones_.push_back(i);
    entradas_.resize(posiciones_.size());
    Quitar();
}

void EntradasQuitadas::Quitar() {
    // Entries are found by their places, not by key, so no index needs the sort key set while
    // it is walked; deletion leaves it on the roots, the last of the three, as callers of the
    // dictionary have always found it afterwards.
    CampoOrden = 2;
    for (size_t k = 0; k < IndiceLetras.size(); ++k)
        PorGrupo(lugares_[k], [k](std::uint32_t g, auto lugares) {
            Compactar(
                IndiceLetras[k][g], lugares.size(), [&](size_t i) { return lugares[i].posicion; },
                [](size_t, TEntrada*) {});
        });
    Compactar(
        ::Entradas, posiciones_.size(), [this](size_t i) { return posiciones_[i]; },
        [this](size_t i, std::unique_ptr<TEntrada>&& e) { entradas_[i] = std::move(e); });
    fuera_ = true;
    InvalidarBusquedaDuplicados();
}

void EntradasQuitadas::Reponer() {
    // Room first: once the first entry moves, nothing may fail.
    for (size_t k = 0; k < IndiceLetras.size(); ++k)
        PorGrupo(lugares_[k], [k](std::uint32_t g, auto lugares) {
            IndiceLetras[k][g].reserve(IndiceLetras[k][g].size() + lugares.size());
        });
    ::Entradas.reserve(::Entradas.size() + posiciones_.size());
    for (size_t k = 0; k < IndiceLetras.size(); ++k)
        PorGrupo(lugares_[k], [k](std::uint32_t g, auto lugares) {
            Intercalar(
                IndiceLetras[k][g], lugares.size(), [&](size_t i) { return lugares[i].posicion; },
                [&](size_t i) { return lugares[i].entrada; });
        });
    Intercalar(
        ::Entradas, posiciones_.size(), [this](size_t i) { return posiciones_[i]; },
        [this](size_t i) { return std::move(entradas_[i]); });
    fuera_ = false;
    InvalidarBusquedaDuplicados();
}

std::vector<TEntrada*> EntradasQuitadas::Quitadas() const {
    std::vector<TEntrada*> r;
    r.reserve(posiciones_.size());
    for (size_t i = 0; i < posiciones_.size(); ++i)
        r.push_back(fuera_ ? entradas_[i].get() : ::Entradas[posiciones_[i]].get());
    return r;
}

ImportacionReversible::ImportacionReversible(std::vector<std::unique_ptr<TEntrada>> importadas,
                                             std::optional<DiccionarioApartado> reemplazado,
                                             const Mostrar& mostrar)
    : reemplazado_(std::move(reemplazado)) {
    importadas_.reserve(importadas.size());
    for (const auto& e : importadas)
        importadas_.push_back(e.get());
    if (!reemplazado_) {
        otroOrden_.reserve(::Entradas.size());
        for (const auto& e : ::Entradas)
            otroOrden_.push_back(e.get());
    }
    ::Entradas.reserve(::Entradas.size() + importadas.size());
    for (auto& e : importadas)
        ::Entradas.push_back(std::move(e));
    InvalidarBusquedaDuplicados();
    if (mostrar) mostrar(importadas_);
    if (!reemplazado_) {
        // RehacerIndices builds new indexes only when there are entries; else it keeps these.
        if (::Entradas.empty())
            otrosIndices_ = IndiceLetras;
        else
            otrosIndices_ = std::move(IndiceLetras);
    }
    RehacerIndices();
}

void ImportacionReversible::Deshacer() {
    Cambiar(true);
}

void ImportacionReversible::Rehacer() {
    Cambiar(false);
}

void ImportacionReversible::Cambiar(bool deshacer) {
    if (reemplazado_) {
        std::swap(::Entradas, reemplazado_->entradas);
        std::swap(IndiceLetras, reemplazado_->indices);
        InvalidarBusquedaDuplicados();
        return;
    }
    std::vector<TEntrada*> actual;
    actual.reserve(::Entradas.size());
    std::vector<std::unique_ptr<TEntrada>> otras;
    otras.reserve(otroOrden_.size());
    if (deshacer) apartadas_.reserve(importadas_.size());
    // Nothing below can fail: the entries pass between lists that together own each once.
    for (auto& e : ::Entradas)
        actual.push_back(e.release());
    for (auto& e : apartadas_)
        static_cast<void>(e.release());
    apartadas_.clear();
    for (TEntrada* e : otroOrden_)
        otras.emplace_back(e);
    if (deshacer)
        for (TEntrada* e : importadas_)
            apartadas_.emplace_back(e);
    ::Entradas = std::move(otras);
    otroOrden_ = std::move(actual);
    std::swap(IndiceLetras, otrosIndices_);
    InvalidarBusquedaDuplicados();
}
