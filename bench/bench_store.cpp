// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The dictionary store at 100,000 and 1,000,000 entries, each figure against its floor:
// loading vs reading the file and summing its bytes, saving vs writing as many bytes
// (through the same crash-safe write), rebuilding the indexes vs three std::sort of the
// precomputed keys; plus peak memory while loading and the growth from 100k to 1M.
#include "bench/GenerarDiccionario.h"
#include "bench/Recolector.h"
#include "platform/Archivos.h"
#include "platform/MemoriaCeros.h"
#include "store/ArchivoEtm.h"
#include "store/EntradaEtym.h"
#include "store/Orden.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <numeric>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each benchmark below is registered once for each of these sizes; the summary compares floors at
// 1,000,000 and growth from the first size to the second.
const size_t kTamanos[] = {100'000, 1'000'000};

fs::path Carpeta() {
    // Built once per process and named by its pid, so two runs at once use different folders;
    // every file the benchmarks write lives here.
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("vorna_bench_" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

fs::path Archivo(size_t n) {
    return Carpeta() / ("dic" + std::to_string(n) + ".etm");
}

// The dictionary of n entries, generated once and saved for the loading benchmarks.
void Preparar(size_t n) {
    // The size now generated in memory. Registration order alternates sizes within each benchmark
    // (Cargar/100000, Cargar/1000000, PisoLeer/100000, …), so the dictionary is regenerated at
    // each switch. The file is saved only the first time, since it stays in the folder.
    static size_t actual = 0;
    if (actual == n) return;
    GenerarDiccionario(n, 20261216);
    if (!fs::exists(Archivo(n))) GrabarDiccionario(Archivo(n));
    actual = n;
}

void Cargar(benchmark::State& st) {
    const size_t n = static_cast<size_t>(st.range(0));
    Preparar(n);
    for (auto _ : st) {
        // Into an empty dictionary, as at start-up: destroying the previous one is not loading.
        st.PauseTiming();
        ReiniciarDiccionario();
        st.ResumeTiming();
        // Only this load is timed.
        CargarDiccionario(Archivo(n));
    }
}

void PisoLeer(benchmark::State& st) {
    const size_t n = static_cast<size_t>(st.range(0));
    Preparar(n);
    for (auto _ : st) {
        // Summing every byte makes the floor touch all the data a load must parse, and
        // DoNotOptimize keeps the sum from being dropped.
        const std::string datos = plataforma::LeerArchivo(Archivo(n));
        unsigned long suma = 0;
        for (unsigned char c : datos)
            suma += c;
        benchmark::DoNotOptimize(suma);
    }
}

void Grabar(benchmark::State& st) {
    const size_t n = static_cast<size_t>(st.range(0));
    Preparar(n);
    // As the program does: a dictionary opened from its file, then saved.
    ReiniciarDiccionario();
    CargarDiccionario(Archivo(n));
    // A separate destination, so the file the loading benchmarks read is never overwritten.
    const fs::path destino = Carpeta() / "grabado.etm";
    for (auto _ : st)
        GrabarDiccionario(destino);
}

void PisoEscribir(benchmark::State& st) {
    const size_t n = static_cast<size_t>(st.range(0));
    Preparar(n);
    // As many bytes as the saved file holds, written through the same function as a save, so the
    // ratio isolates the encoding work.
    const std::string bytes(fs::file_size(Archivo(n)), 'x');
    const fs::path destino = Carpeta() / "piso.bin";
    for (auto _ : st)
        plataforma::GrabarArchivo(destino, bytes);
}

void Rehacer(benchmark::State& st) {
    const size_t n = static_cast<size_t>(st.range(0));
    Preparar(n);
    CargarDiccionario(Archivo(n));
    for (auto _ : st)
        RehacerIndices();
}

void PisoOrden(benchmark::State& st) {
    const size_t n = static_cast<size_t>(st.range(0));
    Preparar(n);
    CargarDiccionario(Archivo(n));
    // Sort keys for the three fields are built once, outside the timing, so the floor counts
    // sorting alone.
    std::array<std::vector<std::string>, 3> claves;
    for (const auto& e : Entradas) {
        claves[0].push_back(ClaveOrden(e->Palabra));
        claves[1].push_back(ClaveOrden(e->Origen));
        claves[2].push_back(ClaveOrden(e->Raices));
    }
    std::array<std::vector<std::string_view>, 3> vistas;
    for (auto _ : st) {
        // Sorting leaves the views ordered, so they are refilled from the unsorted keys before
        // each timed pass; the refill itself is not timed.
        st.PauseTiming();
        for (size_t k = 0; k < 3; ++k)
            vistas[k].assign(claves[k].begin(), claves[k].end());
        st.ResumeTiming();
        for (auto& v : vistas)
            std::sort(v.begin(), v.end());
    }
}

long PicoCargaMB(const char* programa, size_t n) {
    // Runs this same program in a child that only loads, so its peak resident memory holds the
    // load and none of the benchmarks' allocations.
    const std::string orden = std::string(programa) + " --pico-carga " + Archivo(n).string();
    FILE* p = ::popen(orden.c_str(), "r");
    long kb = -1;
    // The child prints kilobytes; dividing by 1024 gives MB.
    if (p && std::fscanf(p, "%ld", &kb) != 1) kb = -1;
    if (p) ::pclose(p);
    return kb / 1024;
}

} // namespace

int main(int argc, char** argv) {
    plataforma::RetenerMemoriaLiberada(); // as the programs do
    // Child mode for PicoCargaMB: loads the given file and prints ru_maxrss, which Linux reports
    // in kilobytes.
    if (argc == 3 && std::string(argv[1]) == "--pico-carga") {
        CargarDiccionario(argv[2]);
        struct rusage uso {};
        ::getrusage(RUSAGE_SELF, &uso);
        std::printf("%ld\n", uso.ru_maxrss);
        return 0;
    }
    for (auto [nombre, fn] :
         std::initializer_list<std::pair<const char*, void (*)(benchmark::State&)>>{
             {"Cargar", Cargar},
             {"PisoLeer", PisoLeer},
             {"Grabar", Grabar},
             {"PisoEscribir", PisoEscribir},
             {"Rehacer", Rehacer},
             {"PisoOrden", PisoOrden}})
        for (size_t n : kTamanos)
            benchmark::RegisterBenchmark(nombre, fn)
                ->Arg(static_cast<int64_t>(n))
                ->Unit(benchmark::kMillisecond)
                ->MinTime(n > 100'000 ? 2.0 : 0.5);
    benchmark::Initialize(&argc, argv);
    Recolector r;
    benchmark::RunSpecifiedBenchmarks(&r);

    // Keys follow Recolector's "name/args" form, e.g. "Cargar/1000000". Using operator[] inserts 0
    // for a run that was not measured.
    auto t = [&](const std::string& nombre, size_t n) {
        return r.tiempos[nombre + "/" + std::to_string(n)];
    };
    std::printf("\n%-28s %10s %10s %8s %s\n", "Medida (1.000.000 entradas)", "tiempo", "piso",
                "razón", "objetivo");
    struct Fila {
        const char* medida;
        const char* nombre;
        const char* piso;
        double objetivo;
    } filas[] = {{"CargarDiccionario", "Cargar", "PisoLeer", 5},
                 {"GrabarDiccionario", "Grabar", "PisoEscribir", 5},
                 {"RehacerIndices", "Rehacer", "PisoOrden", 3}};
    for (const Fila& f : filas) {
        // The floor ratios are judged at 1,000,000 entries only.
        const double a = t(f.nombre, 1'000'000), b = t(f.piso, 1'000'000);
        std::printf("%-28s %8.1fms %8.1fms %8.2f ≤ %.0f× %s\n", f.medida, a * 1e3, b * 1e3, a / b,
                    f.objetivo, a / b <= f.objetivo ? "ok" : "NO");
    }
    const long pico = PicoCargaMB(argv[0], 1'000'000);
    std::printf("%-28s %8ld MB %21s ≤ 300 MB %s\n", "pico de memoria al cargar", pico, "",
                pico >= 0 && pico <= 300 ? "ok" : "NO");
    std::printf("\n%-28s %10s %10s %8s %s\n", "Crecimiento 100k → 1M", "100k", "1M", "razón",
                "objetivo");
    struct Crec {
        const char* medida;
        const char* nombre;
        double objetivo;
    } crec[] = {{"CargarDiccionario", "Cargar", 12},
                {"GrabarDiccionario", "Grabar", 12},
                {"RehacerIndices", "Rehacer", 14}};
    for (const Crec& c : crec) {
        // The ratio is the 1M time over the 100k time for ten times the entries: a linear cost
        // gives about 10, so caps of 12 and 14 leave room for slightly worse than linear growth.
        const double a = t(c.nombre, 100'000), b = t(c.nombre, 1'000'000);
        std::printf("%-28s %8.1fms %8.1fms %8.2f ≤ %.0f× %s\n", c.medida, a * 1e3, b * 1e3, b / a,
                    c.objetivo, b / a <= c.objetivo ? "ok" : "NO");
    }
    // Removes both saved dictionaries, the saved copy and the floor's file together.
    fs::remove_all(Carpeta());
    return 0;
}
