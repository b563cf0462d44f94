// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// RTF documents as the importer reads them: each paragraph one line, no text from control
// words, groups or destinations, characters in Windows-1252 one byte each. One pass over
// the bytes with an explicit, bounded group stack: damaged input gives what text it can and
// never makes the reader read past the end, recurse, or grow without bound.
#pragma once

#include "platform/Lineas.h"

#include <optional>
#include <string>
#include <string_view>

namespace plataforma {

class LectorArchivo;

// True when the bytes start with "{\rtf", after an optional UTF-8 byte-order mark and blanks.
bool EsRtf(std::string_view bytes);

// The lines of an RTF document. \par, \sect, \page, \line, \row and \nestrow end a line;
// \tab and the cells of a table row give tabs. Font tables, style sheets, pictures, headers,
// footnotes, field instructions, list labels, "\*" destinations, the other known destinations
// whatever their marker, and hidden text give nothing; a field gives its result, and text in
// a nested row's properties shows. \'hh is read in the current font's code page (or the
// document's) and converted to Windows-1252; \uN gives its character; what Windows-1252
// cannot hold becomes "?". Text however deep its groups is read. Text after the last line
// break is the last line when it is not empty. The document ends where its outer group closes.
Lineas LineasRtf(std::string_view rtf);

// The same for a file, read a block at a time, so no buffer of the file's size is needed.
// The file's first block decides: when it does not start as RTF, the result is empty and
// leido holds the bytes read so far.
std::optional<Lineas> LeerLineasRtf(LectorArchivo& archivo, std::string& leido);

} // namespace plataforma
