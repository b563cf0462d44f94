// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Atrás" and "Adelante": the entries the grid's current row jumped away from, and those
// "Atrás" left behind, to go forward to again. Entries are held by pointer and told apart by
// it; whoever deletes entries says so first (Olvidar), so that none is ever gone back to.
#pragma once

#include "store/EntradaEtym.h"

#include <cstddef>
#include <span>
#include <vector>

class TNavegacion {
public:
    // Steps kept each way; older ones are forgotten.
    static constexpr size_t kPasosMaximos = 100;

    // The current row jumped from `desde` (null: from no entry, nothing to record) to another
    // entry: "Atrás" returns to it, and the way forward is forgotten.
    void Salto(TEntrada* desde);
    // The entry "Atrás" goes to from the current one, `actual` (null: no entry is current),
    // which "Adelante" then returns to; null when there is nowhere to go. Steps that would land
    // on `actual` itself are passed over.
    TEntrada* Atras(TEntrada* actual);
    TEntrada* Adelante(TEntrada* actual);
    // Whether Atras or Adelante would go anywhere from `actual`.
    bool PuedeAtras(const TEntrada* actual) const;
    bool PuedeAdelante(const TEntrada* actual) const;

    // These entries are about to be deleted: no step leads to them any more.
    void Olvidar(std::span<const TEntrada* const> borradas);
    // A new dictionary: nowhere to go either way.
    void Vaciar();

private:
    // Newest last.
    std::vector<TEntrada*> atras_, adelante_;
};
