// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Failures the core reports to its callers. Messages are UTF-8 and in Spanish (the fixed texts
// the windows show, where there is one); the GUI shows them in boxes, the command line on
// standard error.
#pragma once

#include <stdexcept>
#include <string>

struct ErrorVorna : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A file that cannot be read ("No puede abrirse el archivo.").
struct ErrorApertura : ErrorVorna {
    using ErrorVorna::ErrorVorna;
};

// A file that is not of the expected type ("Formato desconocido de archivo.").
struct ErrorFormato : ErrorVorna {
    using ErrorVorna::ErrorVorna;
};

// A file of the right type whose contents do not hold together ("El archivo está dañado.").
struct ErrorDanado : ErrorVorna {
    using ErrorVorna::ErrorVorna;
};

// A file that could not be written; the previous file, if any, is left as it was.
struct ErrorGrabacion : ErrorVorna {
    using ErrorVorna::ErrorVorna;
};

namespace plataforma {

// Why a system call failed (its errno), for a message: the common reasons in Spanish, any
// other as the system words it.
std::string RazonSistema(int codigo);

} // namespace plataforma
