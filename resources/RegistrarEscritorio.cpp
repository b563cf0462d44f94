// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Build tool behind make install and the Debian package: registers the .etm type under a data
// folder, for the installed program, as the program's own association does (document icon
// N_ETM01), without making it the default; with the icons at every size the build drew and the
// software centre's metadata, both from the build's folder ESCRITORIO (iconos/<size>/<NAME>.<ext>,
// metainfo.xml). Prints every file it holds, one per line, for the install's list; with --lista
// it only prints them, so that the install can first check what is already there; with
// --paquete it leaves the desktop's databases alone, for a package whose installer builds them.
//   vorna-escritorio [--lista | --paquete] DATA_FOLDER PROGRAM ESCRITORIO
#include "platform/Archivos.h"
#include "platform/Errores.h"
#include "platform/Escritorio.h"
#include "platform/RecursoIconos.h"
#include "settings/Asociacion.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The pictures of the icon `nombre` in the build's folder, by size folder in name order.
std::vector<plataforma::VersionIcono> Versiones(const fs::path& iconos, std::string_view nombre) {
    std::vector<fs::path> carpetas;
    for (const auto& e : fs::directory_iterator(iconos))
        if (e.is_directory()) carpetas.push_back(e.path());
    std::sort(carpetas.begin(), carpetas.end());
    std::vector<plataforma::VersionIcono> r;
    for (const fs::path& carpeta : carpetas)
        for (std::string_view extension : {"png", "svg"}) {
            const fs::path archivo = carpeta / (std::string(nombre) + '.' + std::string(extension));
            if (fs::exists(archivo))
                r.push_back({carpeta.filename().string(), std::string(extension),
                             plataforma::LeerArchivo(archivo)});
        }
    if (r.empty())
        throw ErrorApertura("No hay dibujos de " + std::string(nombre) + " en " + iconos.string());
    return r;
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view opcion = argc == 5 ? argv[1] : "";
    const bool lista = opcion == "--lista", paquete = opcion == "--paquete";
    if (argc != 4 && !lista && !paquete) {
        std::cerr << "uso: vorna-escritorio [--lista | --paquete] CARPETA_DE_DATOS PROGRAMA "
                     "ESCRITORIO\n";
        return 2;
    }
    const fs::path datos = argv[argc - 3];
    const fs::path escritorio = argv[argc - 1];
    try {
        auto tipo = TipoEtm(argv[argc - 2], 0);
        tipo.iconoPrograma = Versiones(escritorio / "iconos", plataforma::kNombresIconos[0]);
        for (size_t i = 0; i < tipo.iconosDocumento.size(); ++i)
            tipo.iconosDocumento[i] =
                Versiones(escritorio / "iconos", plataforma::kNombresIconos[i + 1]);
        tipo.metainfo = plataforma::LeerArchivo(escritorio / "metainfo.xml");
        const auto archivos = lista ? plataforma::ArchivosDeTipo(tipo, datos)
                                    : plataforma::EscribirTipoDeArchivo(tipo, datos);
        for (const auto& a : archivos)
            std::cout << a.string() << '\n';
        std::cout.flush();
        if (!lista && !paquete) plataforma::ActualizarBasesEscritorio(datos);
    } catch (const ErrorVorna& e) {
        std::cerr << "vorna-escritorio: " << e.what() << '\n';
        return 1;
    } catch (const fs::filesystem_error& e) {
        std::cerr << "vorna-escritorio: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
