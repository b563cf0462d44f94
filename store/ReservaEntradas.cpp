// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/ReservaEntradas.h"

#include <algorithm>

ReservaEntradas::ReservaEntradas(size_t tam, size_t primero, size_t siguientes)
    : tam_(std::max(tam, sizeof(void*))), primero_(primero),
      siguientes_(siguientes ? siguientes : primero) {}

void* ReservaEntradas::Tomar() {
    Cerrar();
    void* p = libres_;
    if (p) {
        libres_ = *static_cast<void**>(p);
    } else {
        if (quedan_ == 0) {
            ++bloque_;
            const size_t cabida = bloque_ == 0 ? primero_ : siguientes_;
            if (bloque_ == bloques_.size()) bloques_.emplace_back(cabida * tam_);
            siguiente_ = bloques_[bloque_].begin();
            quedan_ = cabida;
        }
        p = siguiente_;
        siguiente_ += tam_;
        --quedan_;
    }
    ++vivas_;
    Abrir();
    return p;
}

void ReservaEntradas::Devolver(void* p) {
    Cerrar();
    *static_cast<void**>(p) = libres_;
    libres_ = p;
    // With every object gone, the blocks are handed out again from the first one, in address
    // order, so a dictionary loaded next lies in memory as it is read.
    if (--vivas_ == 0) {
        libres_ = nullptr;
        bloque_ = static_cast<size_t>(-1);
        quedan_ = 0;
    }
    Abrir();
}

size_t ReservaEntradas::Vivas() {
    Cerrar();
    const size_t n = vivas_;
    Abrir();
    return n;
}

size_t ReservaEntradas::Bloques() {
    Cerrar();
    const size_t n = bloques_.size();
    Abrir();
    return n;
}

void ReservaEntradas::Cerrar() {
    while (cerrojo_.test_and_set(std::memory_order_acquire))
        cerrojo_.wait(true);
}

void ReservaEntradas::Abrir() {
    cerrojo_.clear(std::memory_order_release);
    cerrojo_.notify_one();
}
