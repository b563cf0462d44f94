// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// RTF 1.x documents of plain paragraphs, all in one font and size, code page 1252: what word
// processors open as the text written.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace plataforma {

// Writes the document into `salida`, which the caller may empty between calls (to pass the
// bytes on to a file a piece at a time).
class EscritorRtf {
public:
    // Writes the header: the code page, the font table with `fuente`, the size in points.
    EscritorRtf(std::string& salida, std::string_view fuente, int puntos);
    // Adds a paragraph made of the Windows-1252 texts one after the other: "\", "{" and "}"
    // escaped, a tab as a tab, other control bytes and bytes above 126 as hexadecimal escapes.
    // Nothing else changes.
    void Parrafo(std::initializer_list<std::string_view> textos);
    // Closes the document; an empty last paragraph stays a paragraph of its own.
    void Terminar();

private:
    std::string& salida_;
    bool primero_ = true;
    bool ultimoVacio_ = false;
};

} // namespace plataforma
