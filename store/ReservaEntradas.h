// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fixed-size objects carved from large blocks with a free list, for the entries, which come by
// the million. Shared by every thread: the import worker creates entries the interface thread
// later destroys.
#pragma once

#include "platform/MemoriaCeros.h"

#include <atomic>
#include <cstddef>
#include <vector>

class ReservaEntradas {
public:
    // `tam` bytes per object (at least a pointer's), `primero` objects in the first block and
    // `siguientes` in each later one (as many as in the first when not given): a small
    // dictionary takes a small block, a large one large blocks.
    ReservaEntradas(size_t tam, size_t primero, size_t siguientes = 0);
    ReservaEntradas(const ReservaEntradas&) = delete;
    ReservaEntradas& operator=(const ReservaEntradas&) = delete;

    void* Tomar();
    void Devolver(void* p);

    // Objects handed out and not returned.
    size_t Vivas();
    // Blocks allocated so far; they are kept for reuse, never released.
    size_t Bloques();

private:
    void Cerrar();
    void Abrir();
    const size_t tam_;
    const size_t primero_;
    const size_t siguientes_;
    std::atomic_flag cerrojo_;
    void* libres_ = nullptr;
    unsigned char* siguiente_ = nullptr;
    size_t quedan_ = 0;
    size_t vivas_ = 0;
    size_t bloque_ = static_cast<size_t>(-1); // the block siguiente_ points into
    // Large blocks come from the system on huge pages where it offers them, so a million
    // entries fault their memory in a few dozen steps instead of a hundred thousand.
    std::vector<plataforma::ArregloCeros<unsigned char>> bloques_;
};
