// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A file type registered with a freedesktop desktop, for the current user or under an install
// prefix: a shared-mime-info package that names the type and its icon, a desktop entry whose
// program opens such files, the icons in the hicolor theme, and the desktop's databases brought
// up to date. Programs are run directly with their arguments, never through a shell.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace plataforma {

// $XDG_DATA_HOME when it holds an absolute path, else ~/.local/share; empty when the user has
// no home folder.
std::filesystem::path DirectorioDatosUsuario();

// A text the desktop shows: in Spanish, the interface's language, which is what desktops in
// any other language fall back to; and in English, for desktops in English.
struct TextoEscritorio {
    std::string espanol;
    std::string ingles; // empty: Spanish for every language
};

// One picture of an icon, in the hicolor theme's folder for its size ("32x32", "scalable").
struct VersionIcono {
    std::string carpeta;
    std::string extension; // "png", "svg"
    std::string bytes;
};

struct TipoDeArchivo {
    // Names the desktop entry (<id>.desktop), the MIME package (<id>.xml), the software
    // centre's metadata (<id>.metainfo.xml) and the program's icon (<id>); the document icons
    // are <id>-documento-1, <id>-documento-2...
    std::string id;
    std::string nombre;             // the program's name, as menus show it
    TextoEscritorio nombreGenerico; // what kind of program it is
    TextoEscritorio comentario;     // what the program does
    TextoEscritorio palabrasClave;  // words a menu search finds it by, each followed by ";"
    std::string categorias;         // the menu categories, each followed by ";"
    std::filesystem::path programa;
    std::string tipoMime;    // "application/x-..."
    std::string descripcion; // the type's name, as file managers show it
    std::string patron;      // "*.ext"
    std::vector<VersionIcono> iconoPrograma;
    std::vector<std::vector<VersionIcono>> iconosDocumento;
    size_t iconoElegido = 0; // the document icon the type shows
    std::string metainfo;    // AppStream metadata; empty: none
};

// The desktop entry's Exec value that runs `programa` with `codigos` (field codes such as "%f",
// written as they are): the program's path as it is, or quoted and escaped when it holds a
// character the format reserves, so that any path reads back whole.
std::string LineaExec(const std::filesystem::path& programa, std::string_view codigos);

// Writes under `datos` (a data folder such as DirectorioDatosUsuario() or <prefix>/share)
//   applications/<id>.desktop, mime/packages/<id>.xml,
//   icons/hicolor/<folder>/apps/<id>.<ext>,
//   icons/hicolor/<folder>/mimetypes/<id>-documento-<n>.<ext>, metainfo/<id>.metainfo.xml (when
//   there is metadata),
// creating the folders; each file is written, through GrabarArchivo, only when its contents
// differ. Returns those files. A failure throws ErrorGrabacion.
std::vector<std::filesystem::path> EscribirTipoDeArchivo(const TipoDeArchivo& tipo,
                                                         const std::filesystem::path& datos);

// Removes, of the files EscribirTipoDeArchivo would write under `datos`, those that still hold
// exactly what it would write: another registration's files, left as it wrote them. Returns
// the files removed. A file that cannot be removed throws ErrorGrabacion.
std::vector<std::filesystem::path> QuitarTipoDeArchivo(const TipoDeArchivo& tipo,
                                                       const std::filesystem::path& datos);

// The files EscribirTipoDeArchivo writes under `datos`, in the same order; writes nothing.
std::vector<std::filesystem::path> ArchivosDeTipo(const TipoDeArchivo& tipo,
                                                  const std::filesystem::path& datos);

// update-mime-database <datos>/mime, then update-desktop-database <datos>/applications, each
// when it is installed.
void ActualizarBasesEscritorio(const std::filesystem::path& datos);

// xdg-mime default <id>.desktop <type>, when it is installed: the program becomes the one
// that opens the type.
void HacerPredeterminado(const TipoDeArchivo& tipo);

// Runs the program named first, looked up on PATH, with the rest as its arguments, and waits
// for it. False when no such program is installed; ErrorVorna when it cannot be started or
// does not end with status 0.
bool EjecutarSiExiste(const std::vector<std::string>& argumentos);

} // namespace plataforma
