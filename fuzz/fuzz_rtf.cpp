// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The document reader on arbitrary bytes: RTF or plain text, it must give lines and never
// crash, hang or read outside the input. Every line is Windows-1252 text without line ends
// or other control characters but the tab.
#include "platform/LectorDocumento.h"
#include "platform/Lineas.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, size_t n) {
    const std::string_view bytes(reinterpret_cast<const char*>(datos), n);
    const plataforma::Lineas lineas = plataforma::LineasDocumento(bytes);
    size_t cantidad = 0;
    for (const std::string_view linea : lineas) {
        for (const char c : linea)
            if (!plataforma::EsTextoDeLinea(static_cast<unsigned char>(c))) std::abort();
        if (lineas[cantidad] != linea) std::abort();
        ++cantidad;
    }
    if (cantidad != lineas.size()) std::abort();
    // Every character and every line end comes from at least one input byte (a cell mark
    // gives one tab, a \'hh or a \uN with its fallback one character).
    if (lineas.Texto().size() > n + 1) std::abort();
    return 0;
}
