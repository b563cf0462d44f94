// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sub-commands of vorna-cli. Each takes its own arguments (after the command name),
// prints its output and returns the exit status: 0 done, 1 failed, 2 usage error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

using Argumentos = std::vector<std::string>;

int ComandoDump(const Argumentos& args);
int ComandoExport(const Argumentos& args);
int ComandoFiltrar(const Argumentos& args);
int ComandoFind(const Argumentos& args);
int ComandoImport(const Argumentos& args);
int ComandoRelaciones(const Argumentos& args);
int ComandoReindex(const Argumentos& args);
int ComandoRtf2text(const Argumentos& args);

// Writes to standard output; throws ErrorGrabacion with the system's reason when it cannot
// (a full disk, a closed pipe).
void EscribirSalida(std::string_view bytes);

// Prints a failure message (UTF-8) on standard error and returns 1.
int Fallo(const std::string& mensaje);
// Prints the usage text on standard error and returns 2.
int Uso();
