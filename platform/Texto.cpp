// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Texto.h"

std::string MayusculasAscii(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        c = MayusculaAscii(c);
    return r;
}

std::string MinusculasAscii(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        c = MinusculaAscii(c);
    return r;
}

// Codes 0 to 32 count as blank; an all-blank text yields an empty view.
std::string_view RecortarIzq(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && EsBlanco(s[i]))
        ++i;
    return s.substr(i);
}

std::string_view Recortar(std::string_view s) {
    s = RecortarIzq(s);
    size_t n = s.size();
    while (n > 0 && EsBlanco(s[n - 1]))
        --n;
    return s.substr(0, n);
}

// Only a-z is folded, so bytes at 0x80 and above, such as accented letters, must match exactly.
bool IgualesSinCasoAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (MayusculaAscii(a[i]) != MayusculaAscii(b[i])) return false;
    return true;
}
