// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/EscritorRtf.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace plataforma {

namespace {

// What each byte becomes, padded to eight bytes so that every byte is written with one store:
// printable ASCII as it is, "\", "{" and "}" after a backslash, a tab as "\tab ", other
// bytes as "\'hh".
struct Escape {
    char texto[7];
    unsigned char largo;
};
constexpr std::array<Escape, 256> kEscapes = [] {
    std::array<Escape, 256> t{};
    const char* const kHex = "0123456789abcdef";
    for (size_t u = 0; u < t.size(); ++u) {
        Escape& e = t[u];
        const char c = static_cast<char>(u);
        if (c == '\\' || c == '{' || c == '}') {
            e = {{'\\', c}, 2};
        } else if (c == '\t') {
            e = {{'\\', 't', 'a', 'b', ' '}, 5};
        } else if (u >= 0x20 && u < 0x7F) {
            e = {{c}, 1};
        } else {
            e = {{'\\', '\'', kHex[u >> 4], kHex[u & 15]}, 4};
        }
    }
    return t;
}();
// The most a byte becomes, and what the last store writes beyond it.
constexpr size_t kMaxEscape = 5;
constexpr size_t kHolgura = sizeof(Escape) - 1;

// Writes the escaped text at p, which has room for kMaxEscape bytes per byte of it and
// kHolgura more.
char* Escribir(char* p, std::string_view texto) {
    for (const char c : texto) {
        const Escape& e = kEscapes[static_cast<unsigned char>(c)];
        std::memcpy(p, &e, sizeof e);
        p += e.largo;
    }
    return p;
}

} // namespace

EscritorRtf::EscritorRtf(std::string& salida, std::string_view fuente, int puntos)
    : salida_(salida) {
    salida_ += "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 ";
    salida_ += fuente;
    salida_ += ";}}\r\n\\pard\\plain\\f0\\fs";
    salida_ += std::to_string(puntos * 2); // half-points
    salida_ += ' ';
}

void EscritorRtf::Parrafo(std::initializer_list<std::string_view> textos) {
    // Paragraphs are separated, not terminated: readers take a \par at the end of the
    // document as the end of the paragraph before it, not as an empty one after it.
    static constexpr std::string_view kSeparador = "\\par\r\n";
    // Room for the longest the paragraph can become, written in place, then cut to size:
    // one growth per paragraph instead of one per piece.
    size_t maximo = kSeparador.size() + kHolgura;
    for (const std::string_view t : textos)
        maximo += kMaxEscape * t.size();
    const size_t antes = salida_.size();
    salida_.resize(antes + maximo);
    char* p = salida_.data() + antes;
    if (!primero_) p = std::copy(kSeparador.begin(), kSeparador.end(), p);
    primero_ = false;
    const char* const texto = p;
    for (const std::string_view t : textos)
        p = Escribir(p, t);
    ultimoVacio_ = p == texto;
    salida_.resize(static_cast<size_t>(p - salida_.data()));
}

void EscritorRtf::Terminar() {
    // Readers take a \par at the end of the document as the close of the paragraph before
    // it, so an empty last paragraph is one only when a \par of its own follows it.
    if (ultimoVacio_) salida_ += "\\par";
    salida_ += "}\r\n";
}

} // namespace plataforma
