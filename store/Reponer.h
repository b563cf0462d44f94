// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What undoing needs from the dictionary: entries taken out and kept alive with every place
// they held, so that they go back exactly there; and an accepted import kept with the
// dictionary it changed, so that it can be taken back and done again.
#pragma once

#include "store/EntradaEtym.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

// Takes out of v the elements at m ascending positions pos(0), ..., pos(m - 1) of v as it is,
// handing each to sacar(i, element); the rest keep their order.
template <class T, class Posicion, class Sacar>
void Compactar(std::vector<T>& v, size_t m, Posicion&& pos, Sacar&& sacar) {
    if (m == 0) return;
    size_t escribe = pos(0);
    for (size_t lee = pos(0), i = 0; lee < v.size(); ++lee) {
        if (i < m && pos(i) == lee)
            sacar(i++, std::move(v[lee]));
        else
            v[escribe++] = std::move(v[lee]);
    }
    v.resize(escribe);
}

// Puts m elements into v at ascending positions pos(0), ..., pos(m - 1) of the result, dar(i)
// giving each; the rest keep their order. Never fails once v has room for them.
template <class T, class Posicion, class Dar>
void Intercalar(std::vector<T>& v, size_t m, Posicion&& pos, Dar&& dar) {
    if (m == 0) return;
    size_t lee = v.size();
    v.resize(lee + m);
    for (size_t escribe = v.size(), i = m; i > 0;) {
        --escribe;
        if (pos(i - 1) == escribe)
            v[escribe] = dar(--i);
        else
            v[escribe] = std::move(v[--lee]);
    }
}

// Entries out of the dictionary, alive while they are here. Only their places are kept, never
// a copy of a list: each one's place in Entradas and in every group of the three indexes
// (every place, should a damaged file's index list it twice).
class EntradasQuitadas {
public:
    // None.
    EntradasQuitadas() = default;
    // Takes the entries out of the three indexes and out of Entradas as BorrarEntradas does
    // (CampoOrden left at 2); an entry given twice counts once, a null one not at all.
    explicit EntradasQuitadas(std::span<const TEntrada* const> entradas);
    EntradasQuitadas(EntradasQuitadas&&) noexcept = default;
    EntradasQuitadas& operator=(EntradasQuitadas&&) noexcept = default;

    // Puts them back at all their places: Entradas and the indexes are as before they were
    // taken out. Nothing else may have changed them since.
    void Reponer();
    // Takes them out again from those places; nothing may have changed the lists since
    // Reponer.
    void Quitar();

    bool Fuera() const { return fuera_; }
    // The entries, in the order they had in Entradas.
    std::vector<TEntrada*> Quitadas() const;

private:
    // A place in an index: the group, and the position in it before the take-out.
    struct Lugar {
        std::uint32_t grupo;
        std::uint32_t posicion;
        TEntrada* entrada;
    };

    // Places in Entradas, ascending, and the entries themselves while they are out.
    std::vector<size_t> posiciones_;
    std::vector<std::unique_ptr<TEntrada>> entradas_;
    // Per index, by group and position.
    std::array<std::vector<Lugar>, 3> lugares_;
    bool fuera_ = false;
};

// An accepted import that can be taken back and done again. The dictionary it added to, or
// the one it replaced, is kept with its order and indexes; so are the imported entries while
// the import is undone.
class ImportacionReversible {
public:
    // Called with the imported entries, in import order, once they are in Entradas and before
    // they are sorted.
    using Mostrar = std::function<void(std::span<TEntrada* const>)>;

    // The merge of an accepted run: the entries go after those of Entradas, `mostrar` runs,
    // then RehacerIndices. `reemplazado`: the dictionary a replacing import put aside, kept
    // here (Entradas then holds only the imported entries).
    ImportacionReversible(std::vector<std::unique_ptr<TEntrada>> importadas,
                          std::optional<DiccionarioApartado> reemplazado, const Mostrar& mostrar);

    // The dictionary, its order and its indexes as before the merge.
    void Deshacer();
    // As after the merge again.
    void Rehacer();

    // The imported entries, in import order.
    std::span<TEntrada* const> Importadas() const { return importadas_; }
    bool Reemplazo() const { return reemplazado_.has_value(); }

private:
    // Trades the dictionary for the other one kept here.
    void Cambiar(bool deshacer);

    std::vector<TEntrada*> importadas_;
    // A replacing import: the other dictionary, whole.
    std::optional<DiccionarioApartado> reemplazado_;
    // An adding import: the order of Entradas and the indexes not in use, and the imported
    // entries while the import is undone.
    std::vector<TEntrada*> otroOrden_;
    std::array<IndiceLetra, 3> otrosIndices_;
    std::vector<std::unique_ptr<TEntrada>> apartadas_;
};
