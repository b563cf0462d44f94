// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/Lenguajes.h"

#include "platform/Archivos.h"
#include "platform/Colacion.h"
#include "platform/LectorDocumento.h"
#include "platform/Lineas.h"
#include "platform/Texto.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>

// Lines are kept as read, "label=name", and their order matters: NombresDeLenguajes takes the
// first line that matches a label.
std::vector<std::string> Lenguajes;

void CargarLenguajes(const std::filesystem::path& archivo) {
    // Cleared before reading, so a read that throws leaves the list empty.
    Lenguajes.clear();
    const plataforma::Lineas lineas =
        plataforma::LineasTextoPlano(plataforma::LeerArchivo(archivo));
    for (const std::string_view linea : lineas)
        Lenguajes.emplace_back(linea);
}

void OrdenarLenguajes() {
    plataforma::OrdenarSinCaso(Lenguajes);
}

std::string_view EtiquetaLenguaje(std::string_view linea) {
    const size_t igual = linea.find('=');
    return igual == std::string_view::npos ? std::string_view() : linea.substr(0, igual);
}

std::string_view NombreLenguaje(std::string_view linea) {
    const size_t igual = linea.find('=');
    return igual == std::string_view::npos ? linea : linea.substr(igual + 1);
}

std::string NombresDeLenguajes(std::string_view origen) {
    // Each label with its key, the label in capitals.
    std::vector<std::pair<std::string_view, std::string>> etiquetas;
    // The loop runs while inicio <= size, so the last segment is taken even when it is empty. For
    // "Q, OS" it takes "Q", then " OS" (trimmed to "OS"), then stops at inicio 6.
    for (size_t inicio = 0; inicio <= origen.size();) {
        // A missing comma gives npos, which is clamped to the end of the text.
        const size_t coma = std::min(origen.find(',', inicio), origen.size());
        if (const std::string_view e = Recortar(origen.substr(inicio, coma - inicio)); !e.empty())
            etiquetas.emplace_back(e, MayusculasAscii(e));
        inicio = coma + 1;
    }
    // One pass over the list, however long it and the origin are.
    std::unordered_map<std::string, std::optional<std::string_view>> nombres;
    for (const auto& [etiqueta, clave] : etiquetas)
        nombres.try_emplace(clave);
    for (const std::string& linea : Lenguajes) {
        const std::string_view nombre = Recortar(NombreLenguaje(linea));
        if (nombre.empty()) continue;
        // A key that already has a name is left alone, so the first matching line with a non-empty
        // name wins.
        if (const auto n = nombres.find(MayusculasAscii(EtiquetaLenguaje(linea)));
            n != nombres.end() && !n->second)
            n->second = nombre;
    }
    std::string texto;
    for (size_t i = 0; i < etiquetas.size(); ++i) {
        if (i > 0) texto += ", ";
        // at() finds every key, since each label was inserted above. An unmatched label keeps its
        // trimmed original spelling.
        texto += nombres.at(etiquetas[i].second).value_or(etiquetas[i].first);
    }
    return texto;
}
