// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// --help and --version, as both programs answer them, and the licence line they and the About
// box show.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// "Licencia: " and the licence's SPDX identifier.
std::string TextoLicencia();

// What --version prints: the program's name and the version read from its own version data,
// then TextoLicencia(), a line each.
std::string TextoVersion(std::string_view programa);

// "No se puede escribir la salida: " and the system's reason for `err`.
std::string FalloDeSalida(int err);

// When the first argument is --help or --version: prints `uso` or TextoVersion(programa) on
// standard output and gives the exit status, 0, or 1 with FalloDeSalida on standard error when
// the output cannot be written. Nothing for any other arguments.
std::optional<int> OpcionInformativa(int argc, char** argv, std::string_view programa,
                                     std::string_view uso);
