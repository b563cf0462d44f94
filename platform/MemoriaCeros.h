// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Zero-filled arrays for large hash tables: the memory comes straight from the system, so its
// pages are zero when first touched (no pass to clear them), and a large array is laid on huge
// pages where the system offers them, so that random lookups miss the address cache less.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace plataforma {

// Arrays of at least this many bytes come straight from the system, on huge pages where it
// offers them; smaller ones from the allocator.
constexpr size_t kMinimoPaginasGrandes = size_t{8} << 20;

// Tells the allocator to keep freed memory for reuse rather than hand it back to the system
// at once: a dictionary of a million entries is freed and built anew whole on every open and
// import, and faulting its memory in again costs more than reading it. Called first thing
// in main.
void RetenerMemoriaLiberada();

// `bytes` zero bytes, or throws std::bad_alloc. Give back with LiberarCeros.
void* ReservarCeros(size_t bytes);
void LiberarCeros(void* p, size_t bytes) noexcept;

// A fixed number of T, all bits zero at first.
template <class T> class ArregloCeros {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    ArregloCeros() = default;
    explicit ArregloCeros(size_t n)
        : datos_(n ? static_cast<T*>(ReservarCeros(n * sizeof(T))) : nullptr), n_(n) {}
    ~ArregloCeros() { LiberarCeros(datos_, n_ * sizeof(T)); }
    ArregloCeros(ArregloCeros&& o) noexcept
        : datos_(std::exchange(o.datos_, nullptr)), n_(std::exchange(o.n_, 0)) {}
    ArregloCeros& operator=(ArregloCeros&& o) noexcept {
        std::swap(datos_, o.datos_);
        std::swap(n_, o.n_);
        return *this;
    }

    size_t size() const { return n_; }
    T& operator[](size_t i) { return datos_[i]; }
    const T& operator[](size_t i) const { return datos_[i]; }
    T* begin() { return datos_; }
    T* end() { return datos_ + n_; }
    const T* begin() const { return datos_; }
    const T* end() const { return datos_ + n_; }

private:
    T* datos_ = nullptr;
    size_t n_ = 0;
};

} // namespace plataforma
