// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "search/Filtro.h"

#include "platform/Texto.h"

#include <algorithm>
#include <utility>

namespace {

// The find dialog's "Búsqueda inteligente" with case ignored, looking for an occurrence.
OpcionesBusqueda OpcionesContiene(const std::array<bool, 3>& campos) {
    return {.Campos = campos, .Mayusculas = false, .Exacta = false, .Inteligente = true};
}

} // namespace

TFiltro::TFiltro() : TFiltro({}, {true, false, false}, std::nullopt) {}

TFiltro::TFiltro(std::string_view texto, const std::array<bool, 3>& campos,
                 std::optional<std::string> lengua)
    : contiene_(texto, OpcionesContiene(campos)), tabla_(TablaBusqueda(true, false)),
      comodines_(texto.find_first_of("*?") != std::string_view::npos), campos_(campos),
      lengua_(std::move(lengua)) {
    patron_.reserve(texto.size());
    for (const char c : texto)
        patron_ += static_cast<char>(tabla_[static_cast<unsigned char>(c)]);
}

TFiltro TFiltro::Ninguna() {
    TFiltro filtro;
    filtro.ninguna_ = true;
    return filtro;
}

bool TFiltro::Coincide(const TEntrada& entrada) const {
    if (ninguna_) return false;
    if (lengua_ && !EsDeLengua(entrada.Origen, *lengua_)) return false;
    if (patron_.empty()) return true;
    if (!comodines_) return contiene_.Coincide(entrada);
    return (campos_[0] && CoincideCelda(entrada.Palabra)) ||
           (campos_[1] && CoincideCelda(entrada.Origen)) ||
           (campos_[2] && CoincideCelda(entrada.Raices));
}

bool TFiltro::CoincideCelda(std::string_view celda) const {
    return CoincideComodines(patron_, celda, tabla_);
}

bool CoincideComodines(std::string_view patron, std::string_view celda, const TablaBytes& tabla) {
    constexpr size_t kNinguna = std::string_view::npos;
    size_t p = 0, c = 0;
    // The last "*" seen, and the cell byte its run ends before so far.
    size_t estrella = kNinguna, finEstrella = 0;
    while (c < celda.size()) {
        if (p < patron.size() && patron[p] == '*') {
            estrella = p++;
            finEstrella = c;
        } else if (p < patron.size() &&
                   (patron[p] == '?' || static_cast<unsigned char>(patron[p]) ==
                                            tabla[static_cast<unsigned char>(celda[c])])) {
            ++p;
            ++c;
        } else if (estrella != kNinguna) {
            // The last "*" takes one byte more; earlier ones need never change.
            p = estrella + 1;
            c = ++finEstrella;
        } else {
            return false;
        }
    }
    while (p < patron.size() && patron[p] == '*')
        ++p;
    return p == patron.size();
}

bool EsDeLengua(std::string_view origen, std::string_view etiqueta) {
    for (;;) {
        const size_t coma = origen.find(',');
        if (IgualesSinCasoAscii(Recortar(origen.substr(0, coma)), etiqueta)) return true;
        if (coma == std::string_view::npos) return false;
        origen.remove_prefix(coma + 1);
    }
}

TFiltrado::TFiltrado(TFiltro filtro, std::span<TEntrada* const> filas)
    : filtro_(std::move(filtro)), filas_(filas) {
    // Room for every row at once, so that no slice copies what the earlier ones found; only
    // the pages written are ever touched.
    pasan_.reserve(filas.size());
}

bool TFiltrado::Avanzar(size_t cuantas) {
    // In an order other than the one the entries were made in, each row's entry is a miss in
    // the cache: the entries some rows ahead are asked for while this one is looked at, and
    // the texts of those already fetched.
    constexpr size_t kEntradaAdelante = 32, kTextosAdelante = 16;
    const size_t hasta = siguiente_ + std::min(cuantas, filas_.size() - siguiente_);
    for (; siguiente_ < hasta; ++siguiente_) {
        if (siguiente_ + kEntradaAdelante < filas_.size())
            if (const char* p =
                    reinterpret_cast<const char*>(filas_[siguiente_ + kEntradaAdelante])) {
                __builtin_prefetch(p);
                __builtin_prefetch(p + sizeof(TEntrada) - 1);
            }
        if (siguiente_ + kTextosAdelante < filas_.size())
            if (const TEntrada* e = filas_[siguiente_ + kTextosAdelante]) {
                __builtin_prefetch(e->Palabra.data());
                __builtin_prefetch(e->Origen.data());
                __builtin_prefetch(e->Raices.data());
            }
        if (TEntrada* e = filas_[siguiente_]; e && filtro_.Coincide(*e)) pasan_.push_back(e);
    }
    return siguiente_ == filas_.size();
}

std::vector<TEntrada*> TFiltrado::Tomar() {
    pasan_.shrink_to_fit();
    return std::move(pasan_);
}
