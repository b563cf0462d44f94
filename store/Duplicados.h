// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The duplicate lookup: a hash of entries by their upper-cased fields, and the dictionary's
// own table of them, built when first needed.
#pragma once

#include "platform/MemoriaCeros.h"

#include <cstddef>
#include <cstdint>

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
    size_t Cantidad() const { return cantidad_; }

private:
    // 8 bytes a cell: the table is looked up at random, so its size is what misses the
    // cache. A cell holds the entry's address in its low kBitsDireccion bits, all that a
    // process's addresses take on the systems this runs on (an entry above them is refused
    // as memory the table cannot hold), and the top bits of the entry's hash above them; the
    // low bits of the hash place it. 0: empty.
    static constexpr unsigned kBitsDireccion = 48;
    static TEntrada* EntradaDe(std::uint64_t celda);
    void Crecer();
    plataforma::ArregloCeros<std::uint64_t> celdas_;
    size_t cantidad_ = 0;
};

// The dictionary's table, built from IndiceLetras[0] on first use after a change. The import
// worker calls this before its first line, so no lookup of the run pays for the build.
void PrepararBusquedaDuplicados();
// Every change to Entradas or IndiceLetras[0] outside the store must call this.
void InvalidarBusquedaDuplicados();
