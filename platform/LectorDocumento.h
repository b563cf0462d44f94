// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The lines of a document as the importer reads them: each paragraph one line, never
// wrapped, in Windows-1252. An RTF document gives its text without control words, groups or
// destinations; any other file is read as plain text.
#pragma once

#include "platform/Lineas.h"

#include <filesystem>
#include <string_view>

namespace plataforma {

// Throws ErrorApertura when the file cannot be read.
Lineas LeerLineasDocumento(const std::filesystem::path& archivo);

// The same for a document already in memory.
Lineas LineasDocumento(std::string_view bytes);

// Plain text: UTF-8 (with or without a byte-order mark, when the bytes are valid UTF-8)
// becomes Windows-1252; anything else is taken as Windows-1252. CR LF, LF and CR end lines;
// other characters that are no text (EsTextoDeLinea) are left out.
Lineas LineasTextoPlano(std::string_view bytes);

} // namespace plataforma
