// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/LectorDocumento.h"

#include "platform/Archivos.h"
#include "platform/LectorRtf.h"
#include "platform/cp1252.h"

namespace plataforma {

Lineas LeerLineasDocumento(const std::filesystem::path& archivo) {
    LectorArchivo lector(archivo);
    std::string bytes;
    // When the first block is not RTF, LeerLineasRtf leaves the bytes it read in `bytes`; the rest
    // of the file is appended, so nothing is lost before reading as plain text.
    if (std::optional<Lineas> rtf = LeerLineasRtf(lector, bytes)) return std::move(*rtf);
    bytes += LeerTodo(lector);
    return LineasDocumento(bytes);
}

Lineas LineasDocumento(std::string_view bytes) {
    return EsRtf(bytes) ? LineasRtf(bytes) : LineasTextoPlano(bytes);
}

Lineas LineasTextoPlano(std::string_view bytes) {
    std::string convertido;
    // The byte-order mark is dropped only when the bytes after it are valid UTF-8; otherwise the
    // whole file, mark included, is read as Windows-1252.
    if (bytes.starts_with("\xEF\xBB\xBF") && cp1252::EsUtf8Valido(bytes.substr(3))) {
        convertido = cp1252::DesdeUtf8(bytes.substr(3));
        bytes = convertido;
    } else if (cp1252::EsUtf8Valido(bytes)) {
        convertido = cp1252::DesdeUtf8(bytes);
        bytes = convertido;
    }
    Lineas lineas;
    // A line costs at most the bytes it comes from: its text and its line end.
    lineas.Reservar(bytes.size() + 1);
    std::string limpia;
    const auto agregar = [&](std::string_view linea) {
        size_t i = 0;
        while (i < linea.size() && EsTextoDeLinea(static_cast<unsigned char>(linea[i])))
            ++i;
        // Lines made only of text are added as they are; otherwise `limpia`, reused for every
        // line, collects the text bytes after the first stray byte.
        if (i == linea.size()) {
            lineas.Agregar(linea);
            return;
        }
        limpia.assign(linea.substr(0, i));
        for (; i < linea.size(); ++i)
            if (EsTextoDeLinea(static_cast<unsigned char>(linea[i]))) limpia += linea[i];
        lineas.Agregar(limpia);
    };
    size_t inicio = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        agregar(bytes.substr(inicio, i - inicio));
        // CR LF ends one line: "a\r\nb" gives "a" and "b", but "a\r\rb" gives "a", "" and "b".
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        inicio = i + 1;
    }
    // A final line end adds no empty line: "a\n" gives one line.
    if (inicio < bytes.size()) agregar(bytes.substr(inicio));
    return lineas;
}

} // namespace plataforma
