// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The text conventions every unit shares: ASCII-only case changes and trimming of the codes
// 0 to 32. Texts are Windows-1252 bytes.
#pragma once

#include <string>
#include <string_view>

inline char MayusculaAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}
inline char MinusculaAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}
inline bool EsBlanco(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

std::string MayusculasAscii(std::string_view s);
std::string MinusculasAscii(std::string_view s);

// Removes the leading and trailing characters with codes 0 to 32.
std::string_view Recortar(std::string_view s);
// Removes them at the start only.
std::string_view RecortarIzq(std::string_view s);

// Equal after turning a-z into A-Z; every other byte must match exactly.
bool IgualesSinCasoAscii(std::string_view a, std::string_view b);
