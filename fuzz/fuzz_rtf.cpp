// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The document reader on arbitrary bytes: RTF or plain text, it must give lines and never
// crash, hang or read outside the input. Every line is Windows-1252 text without line ends
// or other control characters but the tab, and an RTF document reads the same however many
// bytes follow its end.
#include "platform/LectorDocumento.h"
#include "platform/LectorRtf.h"
#include "platform/Lineas.h"

#include <cstdint>
#include <cstdlib>
#include <string>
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
    // Read again with bytes after the document's end: far from the end of what it is given,
    // the reader takes its path for long documents, which must give the same lines. Braces
    // close what a damaged document leaves open and give no text (after a final backslash,
    // the first would be a character).
    if (plataforma::EsRtf(bytes) && !bytes.ends_with('\\')) {
        std::string lejos(bytes);
        lejos.append(10'000, '}');
        if (plataforma::LineasDocumento(lejos).Texto() != lineas.Texto()) std::abort();
    }
    return 0;
}
