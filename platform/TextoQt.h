// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows-1252 texts and file names at the edge of the window program: QString for display,
// std::filesystem::path for the core.
#pragma once

#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

namespace plataforma {

QString AQString(std::string_view texto1252);
// Characters the code page cannot hold become '?'.
std::string DesdeQString(const QString& texto);

// A file name as the system spells it (any length, any characters).
std::filesystem::path RutaDesdeQString(const QString& nombre);

} // namespace plataforma
