// RTF documents as the importer reads them: each paragraph one line, no text from control
// words, groups or destinations, characters in Windows-1252 one byte each. One pass over
// the bytes with an explicit, bounded group stack: damaged input gives what text it can and
// never makes the reader read past the end, recurse, or grow without bound.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plataforma {

// True when the bytes start with "{\rtf", after an optional UTF-8 byte-order mark and blanks.
bool EsRtf(std::string_view bytes);

// The lines of an RTF document. \par, \sect, \page, \line and \row end a line; \tab and the
// cells of a table row give tabs. Font tables, style sheets, pictures, headers, footnotes,
// field instructions, list labels, "\*" destinations and hidden text give nothing; a field
// gives its result. \'hh is read in the current font's code page (or the document's) and
// converted to Windows-1252; \uN gives its character; what Windows-1252 cannot hold becomes
// "?". Text after the last line break is the last line when it is not empty.
std::vector<std::string> LineasRtf(std::string_view rtf);

} // namespace plataforma
