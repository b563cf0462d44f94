// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/Lenguajes.h"

#include "platform/Archivos.h"
#include "platform/Colacion.h"
#include "platform/LectorDocumento.h"
#include "platform/Lineas.h"

std::vector<std::string> Lenguajes;

void CargarLenguajes(const std::filesystem::path& archivo) {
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
