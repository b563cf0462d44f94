// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/MemoriaCeros.h"

#include <cstdint>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <new>
#include <sys/mman.h>

namespace plataforma {

namespace {

constexpr size_t kPaginaGrande = size_t{2} << 20;

size_t Redondear(size_t bytes) {
    return (bytes + kPaginaGrande - 1) & ~(kPaginaGrande - 1);
}

} // namespace

void RetenerMemoriaLiberada() {
#if defined(__GLIBC__)
    // Blocks below 32 MiB come from the heap, whose free top is kept up to 64 MiB; larger
    // ones are mapped and unmapped whole as before.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

void* ReservarCeros(size_t bytes) {
    if (bytes < kMinimoPaginasGrandes) {
        void* p = std::calloc(1, bytes);
        if (!p) throw std::bad_alloc();
        return p;
    }
    // One huge page more than needed, so that the array can start on a huge-page boundary;
    // the slack on both sides goes back at once.
    const size_t util = Redondear(bytes);
    const size_t total = util + kPaginaGrande;
    void* m = ::mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) throw std::bad_alloc();
    const auto base = reinterpret_cast<std::uintptr_t>(m);
    const std::uintptr_t inicio = (base + kPaginaGrande - 1) & ~(kPaginaGrande - 1);
    if (inicio > base) ::munmap(m, inicio - base);
    if (base + total > inicio + util)
        ::munmap(reinterpret_cast<void*>(inicio + util), base + total - (inicio + util));
    void* p = reinterpret_cast<void*>(inicio);
    // Only a hint: without huge pages the array works the same, a little slower.
    ::madvise(p, util, MADV_HUGEPAGE);
    return p;
}

void LiberarCeros(void* p, size_t bytes) noexcept {
    if (!p) return;
    if (bytes < kMinimoPaginasGrandes)
        std::free(p);
    else
        ::munmap(p, Redondear(bytes));
}

} // namespace plataforma
