// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows-1252 <-> Unicode. Entry texts stay Windows-1252 bytes in the core; these
// conversions are for the edges (UTF-8 for the command line and files, QString in the GUI).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cp1252 {

// The Unicode code point of a Windows-1252 byte. The five codes the code page leaves
// undefined (81, 8D, 8F, 90, 9D) map to the C1 controls of the same value, so every
// byte survives a round trip.
char32_t AUnicode(unsigned char byte);

// The Windows-1252 byte of a code point, or '?' when the code page cannot hold it.
unsigned char DesdeUnicode(char32_t cp);

// True when DesdeUnicode(cp) holds the character itself (not the '?' fallback).
bool Representable(char32_t cp);

std::string AUtf8(std::string_view texto1252);
// The same, appended to out: a caller converting a long text a piece at a time reuses one
// buffer.
void AnexarUtf8(std::string& out, std::string_view texto1252);

// Invalid UTF-8 sequences become '?' one byte at a time.
std::string DesdeUtf8(std::string_view utf8);

// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates).
bool EsUtf8Valido(std::string_view bytes);

} // namespace cp1252
