// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "search/Coincidencia.h"

#include "platform/Texto.h"

#include <algorithm>
#include <cstring>

// Folding runs before upper-casing. With both options off, byte 97 'a' maps to 65 'A'; with case
// counting and no folding neither helper runs and the table is the identity.
TablaBytes TablaBusqueda(bool inteligente, bool mayusculas) {
    // Folding and upper-casing change each byte on its own, so the transformed image of every
    // byte, taken once through the shared helpers, is a table that transforms any text.
    std::string bytes(256, '\0');
    for (size_t b = 0; b < bytes.size(); ++b)
        bytes[b] = static_cast<char>(b);
    if (inteligente) bytes = NormalizarTexto(bytes, false);
    if (!mayusculas) bytes = MayusculasAscii(bytes);
    TablaBytes tabla;
    for (size_t b = 0; b < tabla.size(); ++b)
        tabla[b] = static_cast<unsigned char>(bytes[b]);
    return tabla;
}

TCoincidencia::TCoincidencia(std::string_view texto, const OpcionesBusqueda& opciones)
    : tabla_(TablaBusqueda(opciones.Inteligente, opciones.Mayusculas)), campos_(opciones.Campos),
      exacta_(opciones.Exacta) {
    // identidad_ stays true only when all 256 bytes map to themselves; Coincide then searches the
    // cell as it is, without transforming a copy.
    for (size_t b = 0; b < tabla_.size(); ++b)
        identidad_ = identidad_ && tabla_[b] == b;
    // The text is transformed once here, so each comparison only has to transform the cell.
    texto_.resize(texto.size());
    std::transform(texto.begin(), texto.end(), texto_.begin(), [this](char c) {
        return static_cast<char>(tabla_[static_cast<unsigned char>(c)]);
    });
}

bool TCoincidencia::Coincide(std::string_view celda) const {
    if (celda.empty() || texto_.empty()) return false;
    if (exacta_) {
        // Transforms keep length, so cells of another size can never be equal.
        if (celda.size() != texto_.size()) return false;
        for (size_t i = 0; i < celda.size(); ++i)
            if (tabla_[static_cast<unsigned char>(celda[i])] !=
                static_cast<unsigned char>(texto_[i]))
                return false;
        return true;
    }
    if (celda.size() < texto_.size()) return false;
    if (identidad_)
        return ::memmem(celda.data(), celda.size(), texto_.data(), texto_.size()) != nullptr;
    // The cell transformed, on the stack when it is short (most are).
    char corta[256];
    std::string larga;
    char* destino = corta;
    // Cells over 256 bytes are transformed into a heap string instead.
    if (celda.size() > sizeof corta) {
        larga.resize(celda.size());
        destino = larga.data();
    }
    for (size_t i = 0; i < celda.size(); ++i)
        destino[i] = static_cast<char>(tabla_[static_cast<unsigned char>(celda[i])]);
    return ::memmem(destino, celda.size(), texto_.data(), texto_.size()) != nullptr;
}

bool TCoincidencia::Coincide(const TEntrada& entrada) const {
    // Fields are tried word, origin, roots, stopping at the first match; unchecked ones are never
    // read.
    return (campos_[0] && Coincide(entrada.Palabra)) || (campos_[1] && Coincide(entrada.Origen)) ||
           (campos_[2] && Coincide(entrada.Raices));
}

std::optional<size_t> TCoincidencia::Buscar(std::span<TEntrada* const> filas,
                                            size_t primera) const {
    // Rows are 1-based: a start of 0 counts as 1, grid row n reads filas[n - 1], null rows are
    // skipped, and a start past the last row gives none at once.
    for (size_t fila = std::max<size_t>(primera, 1); fila <= filas.size(); ++fila) {
        const TEntrada* e = filas[fila - 1];
        if (e && Coincide(*e)) return fila;
    }
    return std::nullopt;
}

std::optional<size_t> BuscarDesde(std::span<TEntrada* const> filas, size_t desde,
                                  std::string_view texto, const OpcionesBusqueda& opciones) {
    return TCoincidencia(texto, opciones).Buscar(filas, opciones.DesdeElPrincipio ? 1 : desde);
}

std::optional<size_t> BuscarSiguiente(std::span<TEntrada* const> filas, size_t actual,
                                      std::string_view texto, OpcionesBusqueda opciones) {
    // opciones is a copy, so the caller's setting is untouched.
    opciones.DesdeElPrincipio = false;
    return BuscarDesde(filas, actual + 1, texto, opciones);
}

void AsegurarCampo(std::array<bool, 3>& campos, size_t pulsada) {
    // at() throws std::out_of_range for a click index over 2 when no box is left checked.
    if (!campos[0] && !campos[1] && !campos[2]) campos.at(pulsada) = true;
}

Completado CompletarBusqueda(std::span<const std::string> historia, std::string_view previo,
                             std::string_view texto) {
    // History {"casa"}, previous "c", typed "ca": the box shows "casa" with "sa" selected from 2,
    // and TextoPrevio becomes "ca".
    if (texto == previo) return {std::string(previo), std::nullopt, 0};
    // Shorter: the user deleted; what is left is not completed again.
    if (texto.size() < previo.size()) return {std::string(texto), std::nullopt, 0};
    const auto item = std::find_if(historia.begin(), historia.end(),
                                   [&](const std::string& h) { return h.starts_with(texto); });
    // With no history match the previous text stays TextoPrevio and the box keeps what was typed.
    if (item == historia.end()) return {std::string(previo), std::nullopt, 0};
    return {std::string(texto), *item, texto.size()};
}
