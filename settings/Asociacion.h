// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The association of the .etm file type with this program. Four keys, each with one default
// value, are kept in the user's classes store, an INI file of the program's own under the
// user's data folder (a section per key, the value under "@"):
//   .etm                              Vorna.File
//   Vorna.File                        Archivo de etimologías
//   Vorna.File\DefaultIcon            <program>,<icon index>
//   Vorna.File\shell\open\command     "<program>" "%1"
// The icon index counts the executable's icons (plataforma::IconoPng): 1 N_ETM01, 2 N_ETM02.
// The desktop does not read that store, so the same action registers the type with it.
#pragma once

#include "platform/Errores.h"
#include "platform/Escritorio.h"

#include <filesystem>

// A key of the classes store that cannot be opened or created ("Error accediendo al
// registro.").
struct ErrorRegistro : ErrorVorna {
    ErrorRegistro();
};

// <user data folder>/vorna/clases.ini; empty when the user has no data folder.
std::filesystem::path ArchivoClases();

// The type as the desktop learns it, under the application's ID: run by `programa`, shown
// with N_ETM02 when `eleccion` is 1 and with N_ETM01 otherwise, the icons at 32 × 32.
plataforma::TipoDeArchivo TipoEtm(const std::filesystem::path& programa, int eleccion);

// For the running program and the icon choice `eleccion` (0 N_ETM01, 1 N_ETM02), in the order
// above: opens each key, creating it when missing, and writes its value only when the value
// there differs other than in the case of a-z. Then writes the type's desktop files under the
// user's data folder, removes those an earlier version wrote there under the name "vorna" (each
// only while it holds what that version wrote for this program), brings the desktop's
// databases up to date and makes the program the type's default. A key that cannot be opened or
// created throws ErrorRegistro: the keys before it stay written and nothing further is done. A
// failed write throws ErrorGrabacion, a desktop tool that fails ErrorVorna.
void AsociarEtm(int eleccion);

// The registered icon choice: the number after the first comma of Vorna.File\DefaultIcon's
// value, minus 1; 0 when the key cannot be opened or created, or the value has no comma or no
// number there. Creates the key (empty) when missing. Never fails.
int LeerIconoEtm();
