// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Finding and exporting with 1,000,000 entries, each figure against its floor in the same run:
// a word search that reaches the last row ("Búsqueda inteligente", case ignored) vs memmem
// over the same cells unfolded; vorna-cli find vs loading the file and the same search in
// the library; "Buscar siguiente" over 10 times the rows; a relations search vs splitting
// every roots text into root words; the listing in text and RTF vs writing as many bytes
// through the same safe writer.
#include "bench/CarpetaTemporal.h"
#include "bench/GenerarDiccionario.h"
#include "bench/Recolector.h"
#include "export/Listado.h"
#include "platform/Archivos.h"
#include "platform/MemoriaCeros.h"
#include "search/Coincidencia.h"
#include "store/ArchivoEtm.h"
#include "store/EntradaEtym.h"
#include "store/Raices.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr size_t kEntradas = 1'000'000;
// Rows "Buscar siguiente" walks, and ten times as many.
constexpr size_t kDistancia = 90'000;
// The word of the last row in word order; no generated word holds a "z" or a "c".
const std::string kUltima = "Z\xFAltimo"; // Zúltimo
const std::string kBuscado = "zultimo";

fs::path Carpeta() {
    return CarpetaTemporal("vorna_bench_busqueda_");
}
fs::path Diccionario() {
    return Carpeta() / "dic.etm";
}

std::string g_programa, g_cli;
std::vector<TEntrada*> g_filas; // the grid sorted by word

void ArmarFilas() {
    g_filas.clear();
    for (const Grupo& g : IndiceLetras[0])
        g_filas.insert(g_filas.end(), g.begin(), g.end());
}

// The dictionary as the program has it: generated, saved, then opened from its file.
void Preparar() {
    GenerarDiccionario(kEntradas, 20261216);
    IndiceLetras[0].back().back()->Palabra = kUltima;
    GrabarDiccionario(Diccionario());
    ReiniciarDiccionario();
    CargarDiccionario(Diccionario());
    ArmarFilas();
    if (BuscarDesde(g_filas, 1, kBuscado, OpcionesBusqueda{}) != g_filas.size()) {
        std::fprintf(stderr, "the search does not end at the last row\n");
        std::exit(1);
    }
}

void Buscar(benchmark::State& st) {
    for (auto _ : st)
        benchmark::DoNotOptimize(BuscarDesde(g_filas, 1, kBuscado, OpcionesBusqueda{}));
}

void PisoMemmem(benchmark::State& st) {
    for (auto _ : st) {
        size_t hallada = 0;
        for (size_t i = 0; i < g_filas.size(); ++i) {
            const std::string& celda = g_filas[i]->Palabra;
            if (::memmem(celda.data(), celda.size(), kBuscado.data(), kBuscado.size()))
                hallada = i + 1;
        }
        benchmark::DoNotOptimize(hallada);
    }
}

// The current row from which "Buscar siguiente" walks `distancia` rows to the last one.
void BuscarSiguienteDistancia(benchmark::State& st) {
    const size_t distancia = static_cast<size_t>(st.range(0));
    const size_t actual = g_filas.size() - distancia;
    for (auto _ : st)
        benchmark::DoNotOptimize(BuscarSiguiente(g_filas, actual, kBuscado, OpcionesBusqueda{}));
}

// Runs a program with its output thrown away; its CPU time (user and system) in seconds, or
// a negative figure when it fails.
double Correr(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&acciones, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int estado = -1;
    struct rusage uso {};
    const bool ok = posix_spawn(&pid, argv[0], &acciones, nullptr, argv.data(), environ) == 0 &&
                    ::wait4(pid, &estado, 0, &uso) == pid && WIFEXITED(estado) &&
                    WEXITSTATUS(estado) == 0;
    posix_spawn_file_actions_destroy(&acciones);
    auto segundos = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return ok ? segundos(uso.ru_utime) + segundos(uso.ru_stime) : -1;
}

// Each iteration's time is the process's CPU time: other work on a shared machine does not
// count.
void Proceso(benchmark::State& st, const std::vector<std::string>& args) {
    for (auto _ : st) {
        const double t = Correr(args);
        if (t < 0) {
            st.SkipWithError("the program failed");
            break;
        }
        st.SetIterationTime(t);
    }
}

std::string g_raices;

void Relaciones(benchmark::State& st) {
    for (auto _ : st)
        benchmark::DoNotOptimize(BuscarRelaciones(g_raices));
}

// The same walk over the entries, splitting each roots text and nothing more.
void PisoPalabras(benchmark::State& st) {
    for (auto _ : st)
        RecorrerRaices(
            [](const TEntrada* e) { benchmark::DoNotOptimize(PalabrasDeRaices(e->Raices)); });
}

void Exportar(benchmark::State& st, const char* nombre) {
    for (auto _ : st)
        ExportarListado(Carpeta() / nombre);
}

void PisoEscribir(benchmark::State& st, const char* nombre) {
    const std::string bytes(fs::file_size(Carpeta() / nombre), 'x');
    for (auto _ : st)
        plataforma::GrabarArchivo(Carpeta() / "piso.bin", bytes);
}

} // namespace

int main(int argc, char** argv) {
    plataforma::RetenerMemoriaLiberada(); // as the programs do
    if (argc == 3 && std::string(argv[1]) == "--cargar-y-buscar") {
        CargarDiccionario(argv[2]);
        ArmarFilas();
        return BuscarDesde(g_filas, 1, kBuscado, OpcionesBusqueda{}) ? 0 : 1;
    }
    g_programa = fs::canonical("/proc/self/exe").string();
    g_cli = (fs::path(g_programa).parent_path() / "vorna-cli").string();
    Preparar();
    // The roots of the row in the middle of the roots order.
    g_raices = IndiceLetras[2][IndiceLetras[2].size() / 2].front()->Raices;
    const size_t relacionadas = BuscarRelaciones(g_raices).size();
    // The listings exist before their floors read their sizes.
    ExportarListado(Carpeta() / "lista.txt");
    ExportarListado(Carpeta() / "lista.rtf");

    using Funcion = void (*)(benchmark::State&);
    const std::pair<const char*, Funcion> medidas[] = {
        {"Buscar", Buscar},
        {"PisoMemmem", PisoMemmem},
        {"Relaciones", Relaciones},
        {"PisoPalabras", PisoPalabras},
    };
    for (const auto& [nombre, fn] : medidas)
        benchmark::RegisterBenchmark(nombre, fn)->Unit(benchmark::kMillisecond)->MinTime(1.0);
    benchmark::RegisterBenchmark("BuscarSiguiente", BuscarSiguienteDistancia)
        ->Arg(kDistancia)
        ->Arg(10 * kDistancia)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
    for (const char* nombre : {"lista.txt", "lista.rtf"}) {
        benchmark::RegisterBenchmark((std::string("Exportar/") + nombre).c_str(), Exportar, nombre)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0);
        benchmark::RegisterBenchmark((std::string("PisoEscribir/") + nombre).c_str(), PisoEscribir,
                                     nombre)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0);
    }
    // A fresh process for each, as vorna-cli runs: this program loading the file and searching
    // it with the library, against vorna-cli find.
    benchmark::RegisterBenchmark(
        "CargarYBuscar", Proceso,
        std::vector<std::string>{g_programa, "--cargar-y-buscar", Diccionario().string()})
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(5);
    if (::access(g_cli.c_str(), X_OK) == 0)
        benchmark::RegisterBenchmark(
            "CliFind", Proceso,
            std::vector<std::string>{g_cli, "find", Diccionario().string(), kBuscado})
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(5);
    benchmark::Initialize(&argc, argv);
    Recolector r;
    benchmark::RunSpecifiedBenchmarks(&r);

    // Ratios are of real time, measured in the same run. The time caps are checked against
    // the CPU time too: on a shared machine the real time also holds other programs' work.
    std::printf("\n%-42s %9s %9s %9s %7s  %s\n", "Medida (1.000.000 entradas)", "tiempo", "CPU",
                "piso", "razón", "objetivo");
    // tope: a cap in seconds, or 0. The processes' times are their own CPU time already (see
    // Proceso); the CPU column would be this program's.
    auto fila = [&](const std::string& medida, const std::string& nombre, const std::string& piso,
                    double objetivo, double tope, bool proceso = false) {
        if (!r.tiempos.count(nombre) || !r.tiempos.count(piso)) {
            std::printf("%-42s sin medir\n", medida.c_str());
            return;
        }
        const double a = r.tiempos[nombre], c = r.cpu[nombre], b = r.tiempos[piso];
        char cpu[32] = "-";
        if (!proceso) std::snprintf(cpu, sizeof cpu, "%.1fms", c * 1e3);
        std::printf("%-42s %7.1fms %9s %7.1fms %7.2f  ≤ %.1f×", medida.c_str(), a * 1e3, cpu,
                    b * 1e3, a / b, objetivo);
        bool ok = a / b <= objetivo;
        if (tope > 0) {
            std::printf(" y ≤ %.1f s (real %s, CPU %s)", tope, a <= tope ? "ok" : "NO",
                        c <= tope ? "ok" : "NO");
            ok = ok && c <= tope;
        }
        std::printf(" %s\n", ok ? "ok" : "NO");
    };
    fila("búsqueda hasta la última fila / memmem", "Buscar", "PisoMemmem", 4, 0.3);
    fila("vorna-cli find / cargar + buscar (CPU)", "CliFind", "CargarYBuscar", 1.5, 0, true);
    fila("Buscar siguiente: " + std::to_string(10 * kDistancia) + " / " +
             std::to_string(kDistancia) + " filas",
         "BuscarSiguiente/" + std::to_string(10 * kDistancia),
         "BuscarSiguiente/" + std::to_string(kDistancia), 12, 0);
    fila("relaciones / separar raíces", "Relaciones", "PisoPalabras", 3, 1.0);
    std::printf("  (%zu entradas relacionadas con \"%s\")\n", relacionadas, g_raices.c_str());
    for (const std::string nombre : {"lista.txt", "lista.rtf"})
        fila("exportar " + nombre + " (" + std::to_string(fs::file_size(Carpeta() / nombre) >> 20) +
                 " MB) / escribir",
             "Exportar/" + nombre, "PisoEscribir/" + nombre, 2, 0);
    fs::remove_all(Carpeta());
    return 0;
}
