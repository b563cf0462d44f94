// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/EntradaEtym.h"

#include "platform/MemoriaCeros.h"
#include "platform/Texto.h"
#include "store/ArchivoEtm.h"
#include "store/Duplicados.h"
#include "store/Reponer.h"
#include "store/ReservaEntradas.h"

#include <algorithm>
#include <cstring>
#include <utility>

#ifndef VORNA_SANITIZE
namespace {

// Never destroyed, so entries held by other globals can still be released at exit. After a
// first block of a few thousand entries, blocks of just under twice the size from which huge
// pages are asked for (never a page more than that): a small dictionary stays small.
ReservaEntradas& Reserva() {
    static ReservaEntradas* const r = new ReservaEntradas(
        sizeof(TEntrada), 4096, 2 * plataforma::kMinimoPaginasGrandes / sizeof(TEntrada));
    return *r;
}

} // namespace

// Only requests of exactly sizeof(TEntrada) come from the pool. A larger object, such as one of a
// class derived from it, goes to the global allocator. The sized delete below makes the same size
// test, so each block goes back to the allocator it came from.
void* TEntrada::operator new(size_t tam) {
    return tam == sizeof(TEntrada) ? Reserva().Tomar() : ::operator new(tam);
}

void TEntrada::operator delete(void* p, size_t tam) noexcept {
    if (tam == sizeof(TEntrada))
        Reserva().Devolver(p);
    else
        ::operator delete(p);
}

// The pool is created on its first call if nothing has been allocated yet.
ReservaEntradas* ReservaDeEntradas() {
    return &Reserva();
}
#else
// With VORNA_SANITIZE, entries use the global allocator and there is no pool, so callers get
// nullptr.
ReservaEntradas* ReservaDeEntradas() {
    return nullptr;
}
#endif

// Entradas owns every entry, while the groups in IndiceLetras hold plain pointers into it.
// CampoOrden picks the field for TextoClave and CompararEntradas: 0 Palabra, 1 Origen, 2 Raices;
// any other value gives an empty string.
std::vector<std::unique_ptr<TEntrada>> Entradas;
std::array<IndiceLetra, 3> IndiceLetras;
int CampoOrden = 0;

namespace {

// Empty until FijarAvisoEstado is called, and AvisarEstado does nothing while it is empty.
std::function<void(const std::string&)> g_aviso;

// Folding table: accented Latin letters to their plain letter, C to K and c to k.
struct Tablas {
    std::array<unsigned char, 256> pliegue{};
    std::array<unsigned char, 256> pliegueMayus{};
    // pliegue starts as the identity, and the ranges then overwrite it. pliegueMayus is pliegue
    // followed by ASCII upper-casing, so 'c' becomes 'k' and then 'K', and byte 0xE9 (inside
    // 0xE8–0xEB) becomes 'e' and then 'E'.
    Tablas() {
        for (int i = 0; i < 256; ++i)
            pliegue[static_cast<size_t>(i)] = static_cast<unsigned char>(i);
        auto rango = [&](int desde, int hasta, char a) {
            for (int i = desde; i <= hasta; ++i)
                pliegue[static_cast<size_t>(i)] = static_cast<unsigned char>(a);
        };
        rango('C', 'C', 'K');
        rango('c', 'c', 'k');
        rango(0xC0, 0xC6, 'A');
        rango(0xC8, 0xCB, 'E');
        rango(0xCC, 0xCF, 'I');
        rango(0xD1, 0xD1, 'N');
        rango(0xD2, 0xD6, 'O');
        rango(0xD9, 0xDC, 'U');
        rango(0xE0, 0xE6, 'a');
        rango(0xE8, 0xEB, 'e');
        rango(0xEC, 0xEF, 'i');
        rango(0xF1, 0xF1, 'n');
        rango(0xF2, 0xF6, 'o');
        rango(0xF9, 0xFC, 'u');
        for (size_t i = 0; i < 256; ++i)
            pliegueMayus[i] =
                static_cast<unsigned char>(MayusculaAscii(static_cast<char>(pliegue[i])));
    }
};
const Tablas kTablas;

inline unsigned char Plegar(char c) {
    return kTablas.pliegue[static_cast<unsigned char>(c)];
}
inline unsigned char PlegarMayus(char c) {
    return kTablas.pliegueMayus[static_cast<unsigned char>(c)];
}
inline bool EsLetraAZ(unsigned char c) {
    return c >= 'A' && c <= 'Z';
}
inline bool EsDigito(unsigned char c) {
    return c >= '0' && c <= '9';
}

} // namespace

void FijarAvisoEstado(std::function<void(const std::string&)> aviso) {
    g_aviso = std::move(aviso);
}

void AvisarEstado(const std::string& texto) {
    if (g_aviso) g_aviso(texto);
}

// --- Folding ------------------------------------------------------------------------------

std::string NormalizarTexto(std::string_view texto, bool SoloInicial) {
    std::string r(texto);
    // Leading bytes below 65 are dropped only if something follows them, and then just the first
    // byte is folded: "12cab" gives "kab". A text made only of such bytes is kept whole with its
    // first byte folded. Without SoloInicial every byte is folded and none are dropped.
    if (SoloInicial) {
        if (r.empty()) return r;
        size_t i = 0;
        while (i < r.size() && static_cast<unsigned char>(r[i]) < 65)
            ++i;
        if (i < r.size()) r.erase(0, i);
        r[0] = static_cast<char>(Plegar(r[0]));
    } else {
        for (char& c : r)
            c = static_cast<char>(Plegar(c));
    }
    return r;
}

// Returns the first byte whose folded upper-case form is A–Z or 0–9, or 0 when there is none:
// "-cat" gives 'K'.
unsigned char PrimerSignificativo(std::string_view texto) {
    for (char c : texto) {
        const unsigned char u = PlegarMayus(c);
        if (EsLetraAZ(u) || EsDigito(u)) return u;
    }
    return 0;
}

// Skips bytes below 65 the way NormalizarTexto does. If every byte is below 65 the first one is
// used, so 0 comes back only for an empty text.
unsigned char LetraInicial(std::string_view texto) {
    if (texto.empty()) return 0;
    size_t i = 0;
    while (i < texto.size() && static_cast<unsigned char>(texto[i]) < 65)
        ++i;
    if (i == texto.size()) i = 0;
    return PlegarMayus(texto[i]);
}

// Unlike PrimerSignificativo, digits are skipped here too: "1-ca" writes "KA" and returns 2.
// destino must have room for texto.size() bytes.
size_t EscribirClaveOrden(std::string_view texto, char* destino) {
    size_t i = 0;
    while (i < texto.size() && !EsLetraAZ(PlegarMayus(texto[i])))
        ++i;
    for (size_t j = i; j < texto.size(); ++j)
        destino[j - i] = static_cast<char>(PlegarMayus(texto[j]));
    return texto.size() - i;
}

std::string ClaveOrden(std::string_view texto) {
    // Room for the whole text is made first, then trimmed to the length actually written.
    std::string r(texto.size(), '\0');
    r.resize(EscribirClaveOrden(texto, r.data()));
    return r;
}

const std::string& CampoEntrada(const TEntrada& e, int campo) {
    static const std::string vacio;
    switch (campo) {
    case 0:
        return e.Palabra;
    case 1:
        return e.Origen;
    case 2:
        return e.Raices;
    default:
        return vacio;
    }
}

// An empty key field gives a single space; the reference points to a static string.
const std::string& TextoClave(const TEntrada& e) {
    static const std::string espacio = " ";
    const std::string& t = CampoEntrada(e, CampoOrden);
    return t.empty() ? espacio : t;
}

// memcmp orders the common prefix by unsigned byte, and on a tie the shorter key comes first: "KA"
// < "KAB".
int CompararClaves(std::string_view a, std::string_view b) {
    const int c = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
    if (c != 0) return c < 0 ? -1 : 1;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Builds both keys on each call, so each comparison allocates two strings.
int CompararEntradas(const TEntrada& a, const TEntrada& b) {
    return CompararClaves(ClaveOrden(CampoEntrada(a, CampoOrden)),
                          ClaveOrden(CampoEntrada(b, CampoOrden)));
}

void BorrarEntradas(std::span<const TEntrada* const> entradas) {
    // Taken out, then destroyed at once.
    EntradasQuitadas quitadas(entradas);
}

void BorrarEntrada(const TEntrada* entrada) {
    const TEntrada* una[] = {entrada};
    BorrarEntradas(una);
}

// clear() leaves the moved-from lists in a known empty state. The duplicate table described the
// set-aside dictionary, so it is dropped.
DiccionarioApartado ApartarDiccionario() {
    DiccionarioApartado a{std::move(Entradas), std::move(IndiceLetras)};
    Entradas.clear();
    for (auto& indice : IndiceLetras)
        indice.clear();
    InvalidarBusquedaDuplicados();
    return a;
}

// The entries now in Entradas are destroyed with the vector they are replaced in.
void RestaurarDiccionario(DiccionarioApartado&& apartado) {
    Entradas = std::move(apartado.entradas);
    IndiceLetras = std::move(apartado.indices);
    InvalidarBusquedaDuplicados();
}

// Unlike ApartarDiccionario, this also resets the sort field and the palette globals.
void ReiniciarDiccionario() {
    Entradas.clear();
    for (auto& indice : IndiceLetras)
        indice.clear();
    CampoOrden = 0;
    Paleta.fill(0);
    ColoresEnPaleta = 0;
    UsarPaleta = false;
    InvalidarBusquedaDuplicados();
}
