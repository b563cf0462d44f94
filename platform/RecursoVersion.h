// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Version data built into an executable: a block of string tables, one per language and code
// page ("0C0A04E4"), and a list of translations, placed by the build in the executable's own
// ELF section and read back from the file.
//
// The block is a tree of nodes; every number is a little-endian 16-bit word:
//   node  = length of the whole node, length of the value, key (Windows-1252, ending in a zero
//           byte), value, child nodes filling the rest of the length
//   root  = "VersionVorna" with the children
//           "StringFileInfo" > one node per table, keyed by language+code page in hexadecimal >
//             one node per string, its value the text and a zero byte
//           "VarFileInfo" > "Translation", its value the pairs (language, code page)
// Readers treat the block as untrusted bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plataforma {

inline constexpr const char* kSeccionVersion = ".vorna_version";

struct TablaVersion {
    std::string idioma; // language and code page, e.g. "0C0A04E4"
    std::vector<std::pair<std::string, std::string>> cadenas; // key, value (Windows-1252)
};

struct Traduccion {
    std::uint16_t idioma;
    std::uint16_t paginaCodigos;
};

// The block for the tables and translations. Throws std::length_error when a node would not fit
// its 16-bit length.
std::string ConstruirBloqueVersion(const std::vector<TablaVersion>& tablas,
                                   const std::vector<Traduccion>& traducciones);

// The value of the node at a path of keys separated by '\' (a leading '\' is allowed), keys
// compared without regard to the case of a-z; nothing when the path is missing or the block is
// damaged. The view points into the block.
std::optional<std::string_view> ConsultarValorVersion(std::string_view bloque,
                                                      std::string_view ruta);

// The contents of the version section of an executable file of this machine's ELF class and
// byte order; empty when the file cannot be read, is not such a file or has no such section.
std::string LeerBloqueVersion(const std::filesystem::path& ejecutable);

} // namespace plataforma
