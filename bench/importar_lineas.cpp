// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The import engine's parse of a document's lines, timed apart from reading the document: the
// special cases on, the document taken as "index.rtf" (the colour pair and the class lookup,
// with a special-case file listing every 97th headword), the duplicate test against the run.
// Usage: importar-lineas DOC. Prints the seconds of the parse alone, elapsed and of CPU.
#include "import/ThreadImportar.h"
#include "platform/AppDir.h"
#include "platform/Archivos.h"
#include "platform/Errores.h"
#include "platform/LectorDocumento.h"
#include "platform/Lineas.h"
#include "platform/MemoriaCeros.h"
#include "settings/util_INI.h"
#include "store/EntradaEtym.h"
#include "store/Lenguajes.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// User and system time of this process: on a shared machine it does not count the waits.
double SegundosCpu() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

class SinArchivos : public ObservadorConRegistro {
public:
    void MostrarFin(const TThreadImportar&) override {}
};

} // namespace

int main(int argc, char** argv) {
    plataforma::RetenerMemoriaLiberada(); // as the programs do
    if (argc != 2) {
        std::fprintf(stderr, "uso: importar-lineas DOC\n");
        return 2;
    }
    try {
        CargarLenguajes(plataforma::DirectorioPrograma() / "lang.txt");
        OrdenarLenguajes();
        Configuracion = ConfiguracionPorDefecto();
        plataforma::Lineas lineas = plataforma::LeerLineasDocumento(argv[1]);

        const fs::path dir =
            fs::temp_directory_path() / ("vorna_lineas_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        static const char* const kClases[] = {"elfico", "ingles", "ingles antiguo", "otra"};
        std::string especial;
        for (size_t i = 0; i < lineas.size(); i += 97) {
            const std::string_view linea = lineas[i];
            const size_t fin = linea.find(" (");
            if (fin != std::string_view::npos && fin > 0)
                especial += std::string(linea.substr(0, fin)) + "=" + kClases[i % 4] + "\r\n";
        }
        plataforma::GrabarArchivo(dir / "especial1.txt", especial);
        plataforma::FijarDirectorioPrograma(dir);

        const size_t total = lineas.size();
        SinArchivos obs;
        TThreadImportar hilo(dir / "index.rtf", obs, [&] { return std::move(lineas); });
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = SegundosCpu();
        hilo.Execute();
        const double c1 = SegundosCpu();
        const auto t1 = std::chrono::steady_clock::now();
        fs::remove_all(dir);

        std::printf("lineas: %zu\nnuevas: %d\nerrores: %d\nduplicadas: %d\nanalisis_s: %.3f\n"
                    "analisis_cpu_s: %.3f\n",
                    total, hilo.CantNuevas, hilo.CantErrores, hilo.CantDuplicadas,
                    std::chrono::duration<double>(t1 - t0).count(), c1 - c0);
        return 0;
    } catch (const ErrorVorna& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
