// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Lineas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

namespace plataforma {
namespace {

// Returns the first "\n" at or after inicio, or limite when there is none.
const char* FinDeLinea(const char* inicio, const char* limite) {
    if (inicio == limite) return limite; // an empty buffer may have no address
    const void* fin = std::memchr(inicio, '\n', static_cast<size_t>(limite - inicio));
    return fin != nullptr ? static_cast<const char*>(fin) : limite;
}

} // namespace

Lineas::Iterador::Iterador(const char* inicio, const char* limite)
    : inicio_(inicio), fin_(FinDeLinea(inicio, limite)), limite_(limite) {}

// Steps past the current "\n". After the last line inicio_ becomes limite, and FinDeLinea(limite,
// limite) returns limite. The iterator then equals end(), because equality compares only inicio_.
Lineas::Iterador& Lineas::Iterador::operator++() {
    inicio_ = fin_ + 1;
    fin_ = FinDeLinea(inicio_, limite_);
    return *this;
}

// The copy allocates exactly tamano_ bytes, not the source's capacity, so it has no spare room and
// its next Agregar grows it.
Lineas::Lineas(const Lineas& otras)
    : texto_(otras.tamano_), tamano_(otras.tamano_), marcas_(otras.marcas_),
      cantidad_(otras.cantidad_) {
    if (tamano_ > 0) std::memcpy(texto_.begin(), otras.texto_.begin(), tamano_);
}

// marcas_ is cleared because a moved-from vector is valid but its contents are unspecified; this
// leaves the source a true empty Lineas.
Lineas::Lineas(Lineas&& otras) noexcept
    : texto_(std::move(otras.texto_)), tamano_(std::exchange(otras.tamano_, 0)),
      marcas_(std::move(otras.marcas_)), cantidad_(std::exchange(otras.cantidad_, 0)) {
    otras.marcas_.clear();
}

// The argument is taken by value, so this one operator serves both copy and move assignment, and
// the old contents die with otras.
Lineas& Lineas::operator=(Lineas otras) noexcept {
    std::swap(texto_, otras.texto_);
    std::swap(tamano_, otras.tamano_);
    std::swap(marcas_, otras.marcas_);
    std::swap(cantidad_, otras.cantidad_);
    return *this;
}

Lineas::Lineas(std::initializer_list<std::string_view> lineas) {
    for (std::string_view l : lineas)
        Agregar(l);
}

std::string_view Lineas::operator[](size_t i) const {
    const char* limite = texto_.begin() + tamano_;
    Iterador it(texto_.begin() + marcas_[i / kPaso], limite);
    for (size_t k = i % kPaso; k > 0; --k)
        ++it;
    return *it;
}

void Lineas::Agregar(std::string_view linea) {
    char* escritura = Escritura();
    // Room is needed for the line and its "\n", because Terminar writes that byte at the line's
    // end.
    if (Libre() < linea.size() + 1) escritura = Ampliar(escritura, linea.size() + 1);
    if (!linea.empty()) std::memcpy(escritura, linea.data(), linea.size());
    Terminar(escritura + linea.size());
}

// Only grows: a request at or below the current capacity changes nothing.
void Lineas::Reservar(size_t bytes) {
    if (bytes > texto_.size()) Mover(tamano_, bytes);
}

// usados counts from the buffer start to escrito, so the bytes of an unfinished line are kept by
// Mover. Example: capacity 100, escrito at 90, n = 20 gives Mover(90, max(110, 200)), a buffer of
// 200.
char* Lineas::Ampliar(char* escrito, size_t n) {
    const auto usados = static_cast<size_t>(escrito - texto_.begin());
    if (texto_.size() - usados >= n) return escrito;
    // Doubling keeps appending line by line linear.
    return Mover(usados, std::max(usados + n, 2 * texto_.size()));
}

// The start is rounded up and the end rounded down to page boundaries, and the end is clamped to
// the buffer's end, so only whole pages inside the range are advised. Example with 4096-byte
// pages: inicio 5000, n 10000 gives 8192 to 12288, one page.
void Lineas::Anticipar(const char* escrito, size_t n) const {
#if defined(MADV_POPULATE_WRITE)
    static const auto kPagina = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto inicio = reinterpret_cast<uintptr_t>(escrito);
    const auto limite = reinterpret_cast<uintptr_t>(texto_.end());
    const uintptr_t desde = (inicio + kPagina - 1) & ~(kPagina - 1);
    const uintptr_t hasta = std::min(limite, inicio + n) & ~(kPagina - 1);
    // Errors are of no account: a page not made ready now faults in when it is written.
    if (desde < hasta) madvise(reinterpret_cast<void*>(desde), hasta - desde, MADV_POPULATE_WRITE);
#else
    (void)escrito;
    (void)n;
#endif
}

// The new buffer starts zeroed. Move assignment swaps, so the old buffer is freed when nuevo
// leaves scope. Any pointer into the old buffer is then invalid, which is why callers take the
// returned position.
char* Lineas::Mover(size_t usados, size_t capacidad) {
    ArregloCeros<char> nuevo(capacidad);
    if (usados > 0) std::memcpy(nuevo.begin(), texto_.begin(), usados);
    texto_ = std::move(nuevo);
    return texto_.begin() + usados;
}

} // namespace plataforma
