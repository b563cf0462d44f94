// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// INI file editor: reads and writes single values of a Windows-1252 INI text file and keeps
// every byte it does not rewrite (comments, other sections, blank lines, odd spacing, a UTF-8
// byte-order mark, CR LF, LF or CR line ends).
//
// Layout as read: lines end at CR LF, LF or a lone CR; a byte-order mark at the start of the
// file is no part of the first line. A line whose first non-blank byte is '[' and that holds a ']'
// opens a section, named by what lies between the '[' and the last ']'; a line whose first
// non-blank byte is ';' is a comment; any other line holding '=' is a key. Section and key names
// match without regard to the case of a-z. Blanks (codes 0 to 32) around section names, key names
// and values are not part of them (LeerSinRecortar keeps a value's); values are otherwise read
// exactly as written (no quotes removed, no escapes). When a name appears twice, the first section
// and the first key win.
//
// Each operation opens the file, does its work and closes it again; no handle stays open.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plataforma {

// A 32-bit integer written in decimal with an optional sign, or in hexadecimal after "$",
// "0x" or "0X" (at least one digit; the digits give the 32 bits, so "$FFFFFFFF" is -1).
// Anything else, including a decimal outside the 32-bit range, is not a number.
std::optional<std::int32_t> TextoAEntero32(std::string_view texto);

// The text of an INI file as it was read once: any number of lookups cost no further read,
// and each one takes time linear in the text, nothing per line kept in memory.
class ContenidoIni {
public:
    ContenidoIni() = default;
    explicit ContenidoIni(std::string texto);

    // The value, or nothing when there is no such section or key.
    std::optional<std::string> Leer(std::string_view seccion, std::string_view clave) const;
    // The value with the blanks around it: everything between the '=' and the line's end.
    std::optional<std::string> LeerSinRecortar(std::string_view seccion,
                                               std::string_view clave) const;
    std::string LeerTexto(std::string_view seccion, std::string_view clave,
                          std::string_view porDefecto) const;
    // The default also stands for a value that is not a number (see TextoAEntero32).
    std::int32_t LeerEntero(std::string_view seccion, std::string_view clave,
                            std::int32_t porDefecto) const;
    // The key names of the section, in file order; empty when there is no such section.
    std::vector<std::string> LeerClaves(std::string_view seccion) const;

    // Whether the text has a section of that name (with or without keys).
    bool TieneSeccion(std::string_view seccion) const;

    // The text with the key set as ArchivoIni::Escribir sets it (names and values checked
    // there).
    std::string ConValor(std::string_view seccion, std::string_view clave,
                         std::string_view valor) const;
    // The text with an empty section of that name at its end when it has none; the text as it
    // is otherwise (the name checked as ArchivoIni::Escribir checks it).
    std::string ConSeccionVacia(std::string_view seccion) const;
    // The text without every section of that name; nothing when there is none.
    std::optional<std::string> SinSeccion(std::string_view seccion) const;
    // The text without every section of that name and, when `claves` is not empty, with the
    // section holding them, in that order, at the end (names and values checked as
    // ArchivoIni::Escribir checks them).
    std::string ConSeccion(std::string_view seccion,
                           const std::vector<std::pair<std::string, std::string>>& claves) const;

private:
    std::string texto_;
    size_t inicio_ = 0; // where the first line begins, past a byte-order mark
};

// One value to write: its section, its key and its text.
struct ValorIni {
    std::string_view seccion;
    std::string_view clave;
    std::string valor;
};

class ArchivoIni {
public:
    explicit ArchivoIni(std::filesystem::path ruta) : ruta_(std::move(ruta)) {}
    // A user's own copy of the file `base`: while it does not exist it reads as base, and its
    // first write starts from base's text (from none when base cannot be read), after making
    // the folders missing above it for their owner alone (mode 0700).
    ArchivoIni(std::filesystem::path ruta, std::filesystem::path base)
        : ruta_(std::move(ruta)), base_(std::move(base)) {}

    const std::filesystem::path& Ruta() const { return ruta_; }

    // The file's text, read once for many lookups; empty when the file cannot be read (it is
    // missing, or is not a regular file).
    ContenidoIni Cargar() const;

    // The value, or nothing when the file cannot be read or has no such section or key.
    std::optional<std::string> Leer(std::string_view seccion, std::string_view clave) const;
    std::string LeerTexto(std::string_view seccion, std::string_view clave,
                          std::string_view porDefecto) const;
    // The default also stands for a value that is not a number (see TextoAEntero32).
    std::int32_t LeerEntero(std::string_view seccion, std::string_view clave,
                            std::int32_t porDefecto) const;
    // The key names of the section, in file order; empty when there is no such section.
    std::vector<std::string> LeerClaves(std::string_view seccion) const;

    // Replaces the key's value where it stands; a new key goes after the last non-blank line
    // of its section, a new section at the end of the file (which is created when missing).
    // Saves through a temporary file: a failure throws ErrorGrabacion naming the file and
    // leaves the file as it was. Names and values that could not be read back as written
    // (line breaks, '=' in a key, ']' in a section name...) throw std::invalid_argument.
    void Escribir(std::string_view seccion, std::string_view clave, std::string_view valor) const;
    // The values set in turn, each as Escribir sets it, on the file's text in memory, then saved
    // in one write: the file takes all of them or none. The names and values are all checked
    // before anything is written.
    void EscribirValores(const std::vector<ValorIni>& valores) const;

    // Removes every section of that name with all its lines; nothing is written when there is
    // none.
    void BorrarSeccion(std::string_view seccion) const;
    // The section replaced as a whole by the keys given (ContenidoIni::ConSeccion), in one
    // write; nothing is written when the file would not change.
    void ReemplazarSeccion(std::string_view seccion,
                           const std::vector<std::pair<std::string, std::string>>& claves) const;

private:
    // The text a change starts from: the file's, or base's while the file does not exist;
    // nothing when there is none.
    std::optional<std::string> TextoParaCambiar() const;
    void Guardar(const std::string& texto) const;

    std::filesystem::path ruta_;
    std::filesystem::path base_; // empty: none
};

} // namespace plataforma
