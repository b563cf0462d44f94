// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/Duplicados.h"

#include "platform/Texto.h"
#include "store/EntradaEtym.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <random>
#include <string>
#include <utility>

namespace {

// SipHash-1-3, a hash keyed with a secret: without the key nobody can choose entries that
// collide, so the table stays fast on any document. The key is drawn once per process; which
// entries are equal never depends on it, only where they sit in the table.
class SipHash {
public:
    SipHash() {
        static const std::array<std::uint64_t, 2> clave = [] {
            std::random_device azar;
            std::array<std::uint64_t, 2> k{};
            for (std::uint64_t& x : k)
                x = (static_cast<std::uint64_t>(azar()) << 32) ^ azar();
            return k;
        }();
        v0_ = clave[0] ^ 0x736F6D6570736575ULL;
        v1_ = clave[1] ^ 0x646F72616E646F6DULL;
        v2_ = clave[0] ^ 0x6C7967656E657261ULL;
        v3_ = clave[1] ^ 0x7465646279746573ULL;
    }
    void Bloque(std::uint64_t m) {
        v3_ ^= m;
        Ronda();
        v0_ ^= m;
        bytes_ += 8;
    }
    std::uint64_t Final() {
        const std::uint64_t b = bytes_ << 56;
        v3_ ^= b;
        Ronda();
        v0_ ^= b;
        v2_ ^= 0xFF;
        Ronda();
        Ronda();
        Ronda();
        return v0_ ^ v1_ ^ v2_ ^ v3_;
    }

private:
    void Ronda() {
        v0_ += v1_;
        v1_ = std::rotl(v1_, 13) ^ v0_;
        v0_ = std::rotl(v0_, 32);
        v2_ += v3_;
        v3_ = std::rotl(v3_, 16) ^ v2_;
        v0_ += v3_;
        v3_ = std::rotl(v3_, 21) ^ v0_;
        v2_ += v1_;
        v1_ = std::rotl(v1_, 17) ^ v2_;
        v2_ = std::rotl(v2_, 32);
    }
    std::uint64_t v0_, v1_, v2_, v3_;
    std::uint64_t bytes_ = 0;
};

// Eight bytes with the ASCII letters a-z upper-cased, all at once: a byte is one of them when
// its low seven bits are at least 'a' and at most 'z' (each sum sets the byte's top bit
// without a carry into the next) and its own top bit is clear.
std::uint64_t MayusculasAscii8(std::uint64_t v) {
    constexpr std::uint64_t kUnos = 0x0101010101010101ULL;
    constexpr std::uint64_t kAltos = 0x8080808080808080ULL;
    const std::uint64_t bajos = v & ~kAltos;
    const std::uint64_t desdeA = bajos + kUnos * (0x80 - 'a');
    const std::uint64_t trasZ = bajos + kUnos * (0x80 - 'z' - 1);
    return v - ((desdeA & ~trasZ & ~v & kAltos) >> 2);
}

// The upper-cased fields, each as its length and then its bytes eight at a time (the last
// piece padded with zeros): different entries always give different sequences.
std::uint64_t HashEntrada(const TEntrada& e) {
    SipHash h;
    for (const std::string* s : {&e.Palabra, &e.Origen, &e.Raices}) {
        h.Bloque(s->size());
        for (size_t i = 0; i < s->size(); i += 8) {
            std::uint64_t v = 0;
            std::memcpy(&v, s->data() + i, std::min<size_t>(8, s->size() - i));
            h.Bloque(MayusculasAscii8(v));
        }
    }
    return h.Final();
}

bool Iguales(const TEntrada& a, const TEntrada& b) {
    return IgualesSinCasoAscii(a.Palabra, b.Palabra) && IgualesSinCasoAscii(a.Origen, b.Origen) &&
           IgualesSinCasoAscii(a.Raices, b.Raices);
}

} // namespace

TEntrada* TablaDuplicados::EntradaDe(std::uint64_t celda) {
    return reinterpret_cast<TEntrada*>(celda & ((std::uint64_t{1} << kBitsDireccion) - 1));
}

void TablaDuplicados::Reservar(size_t n) {
    size_t cap = 16;
    while (cap < n * 2)
        cap *= 2;
    if (cap <= celdas_.size()) return;
    plataforma::ArregloCeros<std::uint64_t> viejas(cap);
    std::swap(viejas, celdas_);
    const size_t mascara = celdas_.size() - 1;
    for (const std::uint64_t c : viejas) {
        if (c == 0) continue;
        // The cell keeps too few bits of the hash to place it in a larger table.
        size_t i = HashEntrada(*EntradaDe(c)) & mascara;
        while (celdas_[i] != 0)
            i = (i + 1) & mascara;
        celdas_[i] = c;
    }
}

void TablaDuplicados::Crecer() {
    Reservar(celdas_.size());
}

TEntrada* TablaDuplicados::BuscarOAgregar(TEntrada* e) {
    const auto direccion = reinterpret_cast<std::uintptr_t>(e);
    if (direccion >> kBitsDireccion != 0) throw std::bad_alloc();
    if ((cantidad_ + 1) * 2 > celdas_.size()) Crecer();
    const std::uint64_t h = HashEntrada(*e);
    const std::uint64_t etiqueta = h >> kBitsDireccion << kBitsDireccion;
    const size_t mascara = celdas_.size() - 1;
    for (size_t i = h & mascara;; i = (i + 1) & mascara) {
        std::uint64_t& c = celdas_[i];
        if (c == 0) {
            c = etiqueta | direccion;
            ++cantidad_;
            return nullptr;
        }
        // The first one stays.
        TEntrada* otra = EntradaDe(c);
        if ((c ^ etiqueta) >> kBitsDireccion == 0 && Iguales(*otra, *e)) return otra;
    }
}

TEntrada* TablaDuplicados::Buscar(const TEntrada& e) const {
    if (cantidad_ == 0) return nullptr;
    const std::uint64_t h = HashEntrada(e);
    const size_t mascara = celdas_.size() - 1;
    for (size_t i = h & mascara;; i = (i + 1) & mascara) {
        const std::uint64_t c = celdas_[i];
        if (c == 0) return nullptr;
        TEntrada* otra = EntradaDe(c);
        if ((c ^ h) >> kBitsDireccion == 0 && Iguales(*otra, e)) return otra;
    }
}

void TablaDuplicados::Vaciar() {
    celdas_ = {};
    cantidad_ = 0;
}

namespace {
bool g_tablaValida = false;
TablaDuplicados g_tablaDiccionario;
} // namespace

void InvalidarBusquedaDuplicados() {
    g_tablaValida = false;
    g_tablaDiccionario.Vaciar();
}

void PrepararBusquedaDuplicados() {
    if (g_tablaValida) return;
    g_tablaDiccionario.Vaciar();
    g_tablaDiccionario.Reservar(Entradas.size());
    for (const Grupo& g : IndiceLetras[0])
        for (TEntrada* e : g)
            g_tablaDiccionario.Agregar(e);
    g_tablaValida = true;
}

bool TEntrada::BuscarDuplicado(TEntrada*& Encontrada, const TablaDuplicados* Lista) const {
    const TablaDuplicados* tabla = Lista;
    if (!tabla) {
        if (Entradas.empty()) return false;
        PrepararBusquedaDuplicados();
        tabla = &g_tablaDiccionario;
    }
    TEntrada* e = tabla->Buscar(*this);
    if (!e) return false;
    Encontrada = e;
    return true;
}
