// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The running executable and its directory, where the program keeps lang.txt, the
// special-case files and vorna.ini; the user's own folder for the settings where that directory
// is not the user's to write.
#pragma once

#include <filesystem>
#include <optional>

namespace plataforma {

// The running executable as the system reports it (/proc/self/exe, links resolved), unless a
// test has set another one; empty when the system does not tell.
std::filesystem::path RutaPrograma();

// For tests: replaces the executable above.
void FijarRutaPrograma(const std::filesystem::path& ruta);

// The directory of RutaPrograma(), unless a test has set another one.
std::filesystem::path DirectorioPrograma();

// For tests and for the GUI (which knows its own directory): replaces the directory above.
void FijarDirectorioPrograma(const std::filesystem::path& dir);

// Whether the process may write in DirectorioPrograma() (access(2) with W_OK). Only a refusal
// (no permission, a read-only filesystem) makes it false: a directory that is not there stays
// where files are looked for, and writing there fails as it would.
bool DirectorioProgramaEscribible();

// For tests: the answer above, instead of asking the system; nothing: the system again.
void FijarDirectorioProgramaEscribible(std::optional<bool> escribible);

// The user's folder for the program's settings: $XDG_CONFIG_HOME/vorna, or $HOME/.config/vorna
// when that is unset or not an absolute path; empty when HOME is not an absolute path either.
std::filesystem::path CarpetaConfiguracionUsuario();

} // namespace plataforma
