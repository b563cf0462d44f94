// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// rtf2text: a document's lines as the importer reads them.
#include "cli/Comandos.h"
#include "platform/LectorDocumento.h"
#include "platform/Lineas.h"
#include "platform/cp1252.h"

#include <algorithm>
#include <string>
#include <string_view>

int ComandoRtf2text(const Argumentos& args) {
    std::string archivo;
    bool crudo = false;
    for (const std::string& a : args) {
        if (a == "--cp1252")
            crudo = true;
        else if ((!a.empty() && a[0] == '-') || !archivo.empty())
            return Uso();
        else
            archivo = a;
    }
    if (archivo.empty()) return Uso();
    const plataforma::Lineas lineas = plataforma::LeerLineasDocumento(archivo);

    // The lines are already one text with a line end after each; UTF-8 is made a block at a
    // time, so it needs no buffer of the document's size.
    constexpr size_t kBloque = 1 << 16;
    const std::string_view texto = lineas.Texto();
    std::string utf8;
    for (size_t i = 0; i < texto.size(); i += kBloque) {
        const std::string_view bloque = texto.substr(i, std::min(kBloque, texto.size() - i));
        if (!crudo) {
            utf8.clear();
            cp1252::AnexarUtf8(utf8, bloque);
        }
        EscribirSalida(crudo ? bloque : std::string_view(utf8));
    }
    return 0;
}
