// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The duplicate lookup: a hash of entries by their upper-cased fields, and the dictionary's
// own table of them, built when first needed.
#pragma once

#include "platform/MemoriaCeros.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TEntrada;

// A hash of entries by their upper-cased fields that keeps, for each key, the first entry
// added. Holds plain pointers; the entries belong to their list.
class TablaDuplicados {
public:
    void Reservar(size_t n);
    void Agregar(TEntrada* e) { BuscarOAgregar(e); }
    // The entry equal to e already in the table; when there is none, e is added and the
    // answer is nullptr.
    TEntrada* BuscarOAgregar(TEntrada* e);
    TEntrada* Buscar(const TEntrada& e) const;
    void Vaciar();
    size_t Cantidad() const { return entradas_.size(); }

private:
    // 8 bytes a cell: the table is looked up at random, so its size is what misses the
    // cache. A cell holds 32 bits of the entry's hash, which also place it, and its place in
    // entradas_ plus one (0: empty).
    struct Celda {
        std::uint32_t hash;
        std::uint32_t posicion;
    };
    void Crecer();
    plataforma::ArregloCeros<Celda> celdas_;
    std::vector<TEntrada*> entradas_;
};

// The dictionary's table, built from IndiceLetras[0] on first use after a change. The import
// worker calls this before its first line, so no lookup of the run pays for the build.
void PrepararBusquedaDuplicados();
// Every change to Entradas or IndiceLetras[0] outside the store must call this.
void InvalidarBusquedaDuplicados();
