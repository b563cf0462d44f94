// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Undo and redo on 1,000,000 entries, each figure against its floor in the same run: undoing
// and redoing the delete of 1,000 scattered rows vs the delete itself (rows and store), and
// undoing an import of 100,000 entries into 900,000 vs RehacerIndices of the result. Then the
// memory a delete keeps for its undo, against the letter indexes it must not copy.
#include "bench/GenerarDiccionario.h"
#include "bench/Recolector.h"
#include "mainwin/Grilla.h"
#include "platform/MemoriaCeros.h"
#include "store/EntradaEtym.h"
#include "store/Orden.h"
#include "store/Reponer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <malloc.h>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr size_t kEntradas = 1'000'000;
constexpr size_t kBorradas = 1'000;
constexpr size_t kImportadas = 100'000;

// The grid showing the dictionary in word order, as after "Palabra".
TFilasGrilla& Grilla() {
    static TFilasGrilla grilla;
    return grilla;
}

// The whole dictionary, shown; the rows to delete are spread evenly over it.
std::vector<TEntrada*> PrepararBorrado() {
    GenerarDiccionario(kEntradas, 20261216);
    Grilla().MostrarIndice(IndiceLetras[0]);
    std::vector<TEntrada*> filas;
    for (size_t f = 1; filas.size() < kBorradas; f += kEntradas / kBorradas)
        filas.push_back(Grilla().Entrada(f));
    return filas;
}

// As the window deletes rows that are not one range: their rows, then the entries.
BorradoFilas Borrar(const std::vector<TEntrada*>& filas) {
    FilasQuitadas quitadas = Grilla().QuitarFilasDe(filas);
    std::vector<const TEntrada*> entradas(filas.begin(), filas.end());
    return {std::move(quitadas), EntradasQuitadas(entradas)};
}

void Deshacer(BorradoFilas& b) {
    b.entradas.Reponer();
    Grilla().ReponerFilas(b.filas);
}

void Rehacer(BorradoFilas& b) {
    b.filas = Grilla().QuitarFilasDe(b.entradas.Quitadas());
    b.entradas.Quitar();
}

void BorrarFilas(benchmark::State& st) {
    const std::vector<TEntrada*> filas = PrepararBorrado();
    for (auto _ : st) {
        BorradoFilas b = Borrar(filas);
        st.PauseTiming();
        Deshacer(b);
        st.ResumeTiming();
    }
}

void DeshacerBorrado(benchmark::State& st) {
    const std::vector<TEntrada*> filas = PrepararBorrado();
    for (auto _ : st) {
        st.PauseTiming();
        BorradoFilas b = Borrar(filas);
        st.ResumeTiming();
        Deshacer(b);
    }
}

void RehacerBorrado(benchmark::State& st) {
    const std::vector<TEntrada*> filas = PrepararBorrado();
    BorradoFilas b = Borrar(filas);
    for (auto _ : st) {
        st.PauseTiming();
        Deshacer(b);
        st.ResumeTiming();
        Rehacer(b);
    }
}

// 900,000 entries open and 100,000 more, every tenth of a generated million, merged in.
ImportacionReversible Importar() {
    GenerarDiccionario(kEntradas, 20261216);
    std::vector<std::unique_ptr<TEntrada>> quedan, importadas;
    for (size_t i = 0; i < Entradas.size(); ++i)
        (i % (kEntradas / kImportadas) == 0 ? importadas : quedan)
            .push_back(std::move(Entradas[i]));
    Entradas = std::move(quedan);
    RehacerIndices();
    return ImportacionReversible(std::move(importadas), std::nullopt, {});
}

void DeshacerImportacion(benchmark::State& st) {
    ImportacionReversible importacion = Importar();
    for (auto _ : st) {
        importacion.Deshacer();
        st.PauseTiming();
        importacion.Rehacer();
        st.ResumeTiming();
    }
}

void RehacerIndicesImportado(benchmark::State& st) {
    ImportacionReversible importacion = Importar();
    for (auto _ : st)
        RehacerIndices();
}

size_t Monticulo() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// Heap bytes a delete of the scattered rows keeps while it can be undone: its record of the
// rows, and the store's of the entries' places (the entries themselves are moved, not copied).
size_t MemoriaBorrado() {
    const std::vector<TEntrada*> filas = PrepararBorrado();
    FilasQuitadas quitadas = Grilla().QuitarFilasDe(filas);
    const std::vector<const TEntrada*> entradas(filas.begin(), filas.end());
    const size_t antes = Monticulo();
    BorradoFilas b{std::move(quitadas), EntradasQuitadas(entradas)};
    const size_t tienda = Monticulo() - antes;
    Deshacer(b);
    using Par = std::pair<size_t, TEntrada*>;
    return tienda + (b.filas.quitadas.capacity() + b.filas.blanqueadas.capacity()) * sizeof(Par);
}

size_t MemoriaIndices() {
    size_t bytes = 0;
    for (const IndiceLetra& indice : IndiceLetras)
        for (const Grupo& g : indice)
            bytes += g.size() * sizeof(TEntrada*);
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    plataforma::RetenerMemoriaLiberada(); // as the programs do
    for (auto [nombre, fn] :
         std::initializer_list<std::pair<const char*, void (*)(benchmark::State&)>>{
             {"BorrarFilas", BorrarFilas},
             {"DeshacerBorrado", DeshacerBorrado},
             {"RehacerBorrado", RehacerBorrado},
             {"DeshacerImportacion", DeshacerImportacion},
             {"RehacerIndices", RehacerIndicesImportado}})
        benchmark::RegisterBenchmark(nombre, fn)->Unit(benchmark::kMillisecond)->MinTime(1.0);
    benchmark::Initialize(&argc, argv);
    Recolector r;
    benchmark::RunSpecifiedBenchmarks(&r);

    std::printf("\n%-36s %10s %10s %8s %s\n", "Medida (1.000.000 entradas)", "tiempo", "piso",
                "razón", "objetivo");
    struct Fila {
        const char* medida;
        const char* nombre;
        const char* piso;
    } filas[] = {{"deshacer el borrado de 1.000 filas", "DeshacerBorrado", "BorrarFilas"},
                 {"rehacer el borrado de 1.000 filas", "RehacerBorrado", "BorrarFilas"},
                 {"deshacer 100.000 importadas", "DeshacerImportacion", "RehacerIndices"}};
    for (const Fila& f : filas) {
        const double a = r.tiempos[f.nombre], b = r.tiempos[f.piso];
        std::printf("%-36s %8.2fms %8.2fms %8.2f ≤ 2× %s\n", f.medida, a * 1e3, b * 1e3, a / b,
                    a / b <= 2 ? "ok" : "NO");
    }
    const size_t borrado = MemoriaBorrado(), indices = MemoriaIndices();
    std::printf("%-36s %8zu KB %8zu KB %8.4f (sin copia de los índices)\n",
                "memoria de un borrado de 1.000", borrado / 1024, indices / 1024,
                static_cast<double>(borrado) / static_cast<double>(indices));
    return 0;
}
