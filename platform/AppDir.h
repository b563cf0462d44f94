// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The running executable and its directory, where the program keeps lang.txt, the
// special-case files and vorna.ini.
#pragma once

#include <filesystem>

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

} // namespace plataforma
