// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The relations search in a dictionary of about 1 MB, as the program has it (generated, saved,
// opened): from an entry with 20,000 root words against from an entry with one, in the same
// run. The search must grow with the dictionary and the output, not with the wanted words.
// The ratio is of CPU time: on a shared machine the real time also holds other programs' work.
#include "bench/CarpetaTemporal.h"
#include "bench/GenerarDiccionario.h"
#include "bench/Recolector.h"
#include "platform/MemoriaCeros.h"
#include "store/ArchivoEtm.h"
#include "store/EntradaEtym.h"
#include "store/Orden.h"
#include "store/Raices.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

// About 1 MB of file with the big entry.
constexpr size_t kEntradas = 17'000;
constexpr size_t kRaicesGrandes = 20'000;

// Root words as an etymology writes them: 2 to 7 capitals, some accented, a few numbered.
std::string RaicesAlAzar(size_t cuantas, unsigned semilla) {
    std::mt19937 rng(semilla);
    auto al = [&](size_t k) { return static_cast<size_t>(rng() % k); };
    const char letras[] = "AAEEIIOOULNRSTMKGDHWYVBPF";
    const char acentos[] = {'\xC1', '\xC9', '\xCD', '\xD3', '\xDA', '\xD1'}; // ÁÉÍÓÚÑ
    std::string r;
    for (size_t i = 0; i < cuantas; ++i) {
        if (i) r += ", ";
        const size_t largo = 2 + al(6);
        for (size_t k = 0; k < largo; ++k)
            r += al(10) == 0 ? acentos[al(sizeof acentos)] : letras[al(sizeof letras - 1)];
        if (al(10) == 0) r += static_cast<char>('1' + al(3));
        r += '-';
    }
    return r;
}

std::string g_grande, g_una;

void Relaciones(benchmark::State& st, const std::string* raices) {
    for (auto _ : st)
        benchmark::DoNotOptimize(BuscarRelaciones(*raices));
}

} // namespace

int main(int argc, char** argv) {
    plataforma::RetenerMemoriaLiberada(); // as the programs do
    GenerarDiccionario(kEntradas, 20261216);
    g_grande = RaicesAlAzar(kRaicesGrandes, 7);
    Entradas.push_back(std::make_unique<TEntrada>("Grande", "Q", g_grande, 0));
    RehacerIndices();
    const fs::path archivo = CarpetaTemporal("vorna_bench_relaciones_") / "dic.etm";
    GrabarDiccionario(archivo);
    ReiniciarDiccionario();
    CargarDiccionario(archivo);
    for (const auto& e : Entradas)
        if (PalabrasDeRaices(e->Raices).size() == 1) {
            g_una = e->Raices;
            break;
        }
    if (PalabrasDeRaices(g_grande).size() != kRaicesGrandes || g_una.empty()) {
        std::fprintf(stderr, "the query entries are not as intended\n");
        return 1;
    }
    const size_t conGrande = BuscarRelaciones(g_grande).size();
    const size_t conUna = BuscarRelaciones(g_una).size();

    benchmark::RegisterBenchmark("Relaciones/20000", Relaciones, &g_grande)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
    benchmark::RegisterBenchmark("Relaciones/1", Relaciones, &g_una)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
    benchmark::Initialize(&argc, argv);
    Recolector r;
    benchmark::RunSpecifiedBenchmarks(&r);

    const double kObjetivo = 3;
    std::printf("\n%-44s %9s %9s %7s  %s\n", "Medida", "CPU", "piso", "razón", "objetivo");
    if (!r.cpu.count("Relaciones/20000") || !r.cpu.count("Relaciones/1")) {
        std::printf("sin medir\n");
    } else {
        const double a = r.cpu["Relaciones/20000"], b = r.cpu["Relaciones/1"];
        std::printf("%-44s %7.1fms %7.1fms %7.2f  ≤ %.0f× %s\n",
                    "relaciones: 20.000 raíces / una raíz", a * 1e3, b * 1e3, a / b, kObjetivo,
                    a / b <= kObjetivo ? "ok" : "NO");
    }
    std::printf("  (%s: %zu entradas, %ju bytes; relacionadas: %zu y %zu)\n",
                archivo.filename().c_str(), Entradas.size(),
                static_cast<std::uintmax_t>(fs::file_size(archivo)), conGrande, conUna);
    fs::remove_all(archivo.parent_path());
    return 0;
}
