// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/cp1252.h"

#include <array>
#include <cstring>

namespace cp1252 {
namespace {

// 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kAltos = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes below 0x80 and from 0xA0 to 0xFF map to themselves; other code points are searched among
// the 32 of kAltos. Example: U+20AC gives 0x80. Returns -1 when nothing matches.
int Buscar(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kAltos[static_cast<size_t>(i)] == cp) return 0x80 + i;
    return -1;
}

// Standard UTF-8 encoding by range. Example: U+00E9 gives 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
void AgregarUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at p; returns its length, or 0 when it is not well-formed.
size_t Decodificar(std::string_view s, size_t p, char32_t& cp) {
    // The lead byte fixes the length and the smallest code point that length may carry. A stray
    // continuation byte or 0xF8 and above is rejected here.
    const auto b0 = static_cast<unsigned char>(s[p]);
    size_t n;
    char32_t minimo;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        n = 2, cp = b0 & 0x1F, minimo = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3, cp = b0 & 0x0F, minimo = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4, cp = b0 & 0x07, minimo = 0x10000;
    } else {
        return 0;
    }
    // p < s.size(), so the subtraction cannot wrap; a sequence cut short by the end is rejected.
    if (s.size() - p < n) return 0;
    for (size_t i = 1; i < n; ++i) {
        const auto b = static_cast<unsigned char>(s[p + i]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, values past U+10FFFF and UTF-16 surrogates are not well-formed.
    if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

} // namespace

char32_t AUnicode(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kAltos[byte - 0x80] : byte;
}

unsigned char DesdeUnicode(char32_t cp) {
    const int b = Buscar(cp);
    return b < 0 ? '?' : static_cast<unsigned char>(b);
}

bool Representable(char32_t cp) {
    return Buscar(cp) >= 0;
}

std::string AUtf8(std::string_view texto1252) {
    std::string out;
    AnexarUtf8(out, texto1252);
    return out;
}

void AnexarUtf8(std::string& out, std::string_view texto1252) {
    // Reserves the input size plus an eighth, an estimate for multibyte characters.
    out.reserve(out.size() + texto1252.size() + texto1252.size() / 8);
    // ASCII is the same in UTF-8: its runs are found eight bytes at a time and copied whole.
    constexpr uint64_t kAltos8 = 0x8080808080808080u;
    const size_t n = texto1252.size();
    for (size_t i = 0; i < n;) {
        size_t fin = i;
        // The 8-byte scan stops at the first block holding a high bit; the byte loop below finds
        // its exact position. Example: "abcdefghé" passes one block, then 1 byte remains, and the
        // byte loop stops at é, offset 8.
        for (uint64_t ocho = 0; n - fin >= 8; fin += 8) {
            std::memcpy(&ocho, texto1252.data() + fin, 8);
            if ((ocho & kAltos8) != 0) break;
        }
        while (fin < n && static_cast<unsigned char>(texto1252[fin]) < 0x80)
            ++fin;
        out.append(texto1252.substr(i, fin - i));
        if (fin == n) break;
        // Each byte of 0x80 and above becomes two or three UTF-8 bytes.
        AgregarUtf8(out, AUnicode(static_cast<unsigned char>(texto1252[fin])));
        i = fin + 1;
    }
}

std::string DesdeUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t p = 0; p < utf8.size();) {
        char32_t cp;
        const size_t n = Decodificar(utf8, p, cp);
        // A malformed sequence gives one '?' and advances one byte, so a broken three-byte
        // sequence may give several '?'.
        out += static_cast<char>(n == 0 ? '?' : DesdeUnicode(cp));
        p += n == 0 ? 1 : n;
    }
    return out;
}

// An empty text counts as valid.
bool EsUtf8Valido(std::string_view bytes) {
    for (size_t p = 0; p < bytes.size();) {
        char32_t cp;
        const size_t n = Decodificar(bytes, p, cp);
        if (n == 0) return false;
        p += n;
    }
    return true;
}

} // namespace cp1252
