// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window with 1,000,000 entries, offscreen, each figure against its floor in the same
// run: opening a file until its first rows are painted vs loading it in the core alone;
// switching order vs copying the letter index into the rows; selecting everything and
// deleting 1,000 rows vs one repaint and the core's BorrarEntradas; scrolling from top to
// bottom vs as many repaints in place; a key in the filter box until the grid is repainted with
// the rows it shows vs the core's filter over the rows and one repaint, for a plain text on the
// word and for a text with "*" on the three fields, in word order and in origin order; five keys in
// a row, each pressed while the filter of the one before is still being worked out, vs the last key
// alone. Then the memory of the window holding the dictionary against the core alone, and what the
// list of the rows a filter shows adds per row shown (a filter showing every row vs one showing
// none).
#include "bench/CarpetaTemporal.h"
#include "bench/GenerarDiccionario.h"
#include "bench/Recolector.h"
#include "mainwin/Aplicacion.h"
#include "mainwin/Grilla.h"
#include "mainwin/ModeloGrilla.h"
#include "mainwin/Unit1.h"
#include "platform/MemoriaCeros.h"
#include "search/Filtro.h"
#include "store/ArchivoEtm.h"
#include "store/EntradaEtym.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr size_t kEntradas = 1'000'000;
constexpr int kPasos = 100; // thumb positions from top to bottom
// The filter texts: what the box holds, then the key pressed. On the word alone, and with a
// wildcard on the three fields.
const char* const kAntesPlano = "";
const char kTeclaPlano = 'k';
const char* const kAntesComodin = "*a";
const char kTeclaComodin = '*';
// Typed key by key without waiting, against the last key alone.
const char* const kPalabraTecleada = "kalma";

fs::path Carpeta() {
    return CarpetaTemporal("vorna_bench_ventana_");
}
fs::path Grande() {
    return Carpeta() / "grande.etm";
}
fs::path Chico() {
    return Carpeta() / "chico.etm";
}

void PrepararArchivos() {
    GenerarDiccionario(10, 7);
    GrabarDiccionario(Chico());
    GenerarDiccionario(kEntradas, 20261216);
    GrabarDiccionario(Grande());
    ReiniciarDiccionario();
}

std::unique_ptr<TDlgMain> ventana;

QTableView* Grilla() {
    return ventana->findChild<QTableView*>("StringGrid1");
}
void Pintar() {
    Grilla()->viewport()->repaint();
}

// The window, shown, with the large dictionary; made once, after the core-only floors ran.
TDlgMain& Ventana() {
    if (!ventana) {
        ventana = std::make_unique<TDlgMain>();
        ventana->show();
        QCoreApplication::processEvents();
        ventana->AbrirDiccionario(QString::fromStdString(Grande().string()));
        Pintar();
    }
    return *ventana;
}

// --- Floors: the core alone, before any window exists ---------------------------------

void PisoCargar(benchmark::State& st) {
    for (auto _ : st) {
        st.PauseTiming();
        ReiniciarDiccionario();
        st.ResumeTiming();
        CargarDiccionario(Grande());
    }
}

void PisoOrden(benchmark::State& st) {
    CargarDiccionario(Grande());
    TFilasGrilla filas;
    filas.MostrarEntradas(Entradas);
    int k = 0;
    for (auto _ : st)
        filas.MostrarOrdenado(IndiceLetras[static_cast<size_t>(++k % 2)]);
}

void PisoBorrar(benchmark::State& st) {
    CargarDiccionario(Grande());
    for (auto _ : st) {
        st.PauseTiming();
        std::vector<const TEntrada*> borrar;
        const size_t desde = Entradas.size() / 2;
        for (size_t i = desde; i < desde + 1000; ++i)
            borrar.push_back(Entradas[i].get());
        st.ResumeTiming();
        BorrarEntradas(borrar);
    }
    ReiniciarDiccionario();
}

// The orders the filters run in: by word, the order the entries were made in, and by origin,
// which reads the same entries from memory out of sequence.
constexpr size_t kPorPalabra = 0, kPorOrigen = 1;

// The core's filter over the rows in the order of an index, to the list of the rows it shows.
void PisoFiltrar(benchmark::State& st, const std::string& texto, std::array<bool, 3> campos,
                 size_t orden) {
    CargarDiccionario(Grande());
    std::vector<TEntrada*> filas;
    for (const Grupo& g : IndiceLetras[orden])
        filas.insert(filas.end(), g.begin(), g.end());
    for (auto _ : st) {
        TFiltrado filtrado(TFiltro(texto, campos, std::nullopt), filas);
        filtrado.Avanzar(filas.size());
        benchmark::DoNotOptimize(filtrado.Tomar());
    }
    ReiniciarDiccionario();
}
template <size_t orden> void PisoFiltrarPlano(benchmark::State& st) {
    PisoFiltrar(st, std::string(kAntesPlano) + kTeclaPlano, {true, false, false}, orden);
}
template <size_t orden> void PisoFiltrarComodin(benchmark::State& st) {
    PisoFiltrar(st, std::string(kAntesComodin) + kTeclaComodin, {true, true, true}, orden);
}

// --- The window -----------------------------------------------------------------------

void Abrir(benchmark::State& st) {
    TDlgMain& w = Ventana();
    const QString grande = QString::fromStdString(Grande().string());
    const QString chico = QString::fromStdString(Chico().string());
    for (auto _ : st) {
        // From a window that shows a small dictionary, as after start-up with a file.
        st.PauseTiming();
        w.AbrirDiccionario(chico);
        Pintar();
        st.ResumeTiming();
        w.AbrirDiccionario(grande);
        Pintar();
    }
}

void PisoPintar(benchmark::State& st) {
    Ventana();
    for (auto _ : st)
        Pintar();
}

void Orden(benchmark::State& st) {
    TDlgMain& w = Ventana();
    QAction* ordenes[] = {w.findChild<QAction*>("Origen1"), w.findChild<QAction*>("Palabra1")};
    int k = 0;
    for (auto _ : st) {
        ordenes[++k % 2]->trigger();
        Pintar();
    }
}

void SeleccionarTodo(benchmark::State& st) {
    Ventana();
    for (auto _ : st) {
        st.PauseTiming();
        Grilla()->clearSelection();
        Pintar();
        st.ResumeTiming();
        Grilla()->selectAll();
        Pintar();
    }
}

void Borrar1000(benchmark::State& st) {
    TDlgMain& w = Ventana();
    QAbstractItemModel* m = Grilla()->model();
    for (auto _ : st) {
        st.PauseTiming();
        const int desde = m->rowCount() / 2;
        Grilla()->setCurrentIndex(m->index(desde, 0));
        Grilla()->selectionModel()->select(
            QItemSelection(m->index(desde, 0), m->index(desde + 999, 2)),
            QItemSelectionModel::ClearAndSelect);
        st.ResumeTiming();
        w.Borrar1Click();
        Pintar();
    }
}

void Desplazar(benchmark::State& st) {
    Ventana();
    QScrollBar* barra = Grilla()->verticalScrollBar();
    for (auto _ : st) {
        st.PauseTiming();
        barra->setValue(0);
        Pintar();
        st.ResumeTiming();
        for (int i = 1; i <= kPasos; ++i) {
            barra->setValue(
                static_cast<int>(static_cast<long long>(barra->maximum()) * i / kPasos));
            Pintar();
        }
    }
}

QLineEdit* Filtro() {
    return ventana->findChild<QLineEdit*>("EditFiltro");
}
// A key pressed and released in the filter box, as the keyboard gives it.
void Tecla(char c) {
    const QString texto(QChar::fromLatin1(c));
    QKeyEvent abajo(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, texto);
    QCoreApplication::sendEvent(Filtro(), &abajo);
    QKeyEvent arriba(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, texto);
    QCoreApplication::sendEvent(Filtro(), &arriba);
}
// The event loop runs until the rows of the filter are shown, then the grid is repainted.
void Filtrado() {
    while (Ventana().Modelo().Filas().FiltroPendiente())
        QCoreApplication::processEvents();
    Pintar();
}
// The box holds `texto`, its rows shown and painted.
void ConTexto(const char* texto) {
    Filtro()->setText(QString::fromLatin1(texto));
    Filtrado();
}
void Campos(bool origen, bool raiz) {
    ventana->findChild<QAction*>("CampoOrigen")->setChecked(origen);
    ventana->findChild<QAction*>("CampoRaiz")->setChecked(raiz);
}

void Ordenar(size_t orden) {
    Ventana().findChild<QAction*>(orden == kPorOrigen ? "Origen1" : "Palabra1")->trigger();
}

void Filtrar(benchmark::State& st, const char* antes, char tecla, bool tresCampos, size_t orden) {
    Ordenar(orden);
    Campos(tresCampos, tresCampos);
    for (auto _ : st) {
        st.PauseTiming();
        ConTexto(antes);
        st.ResumeTiming();
        Tecla(tecla);
        Filtrado();
    }
    st.counters["filas"] = static_cast<double>(ventana->Modelo().Filas().EntradasMostradas());
    ConTexto("");
    Campos(false, false);
}
template <size_t orden> void FiltrarPlano(benchmark::State& st) {
    Filtrar(st, kAntesPlano, kTeclaPlano, false, orden);
}
template <size_t orden> void FiltrarComodin(benchmark::State& st) {
    Filtrar(st, kAntesComodin, kTeclaComodin, true, orden);
}

// Each key reaches the box after one pass of the event loop: the filter of the key before is
// still being worked out.
void Teclear(benchmark::State& st) {
    Ordenar(kPorPalabra);
    for (auto _ : st) {
        st.PauseTiming();
        ConTexto("");
        st.ResumeTiming();
        for (const char* c = kPalabraTecleada; *c; ++c) {
            Tecla(*c);
            QCoreApplication::processEvents();
        }
        Filtrado();
    }
    if (Filtro()->text() != QString::fromLatin1(kPalabraTecleada)) st.SkipWithError("texto");
}
void UltimaTecla(benchmark::State& st) {
    Ordenar(kPorPalabra);
    const std::string palabra = kPalabraTecleada;
    for (auto _ : st) {
        st.PauseTiming();
        ConTexto(palabra.substr(0, palabra.size() - 1).c_str());
        st.ResumeTiming();
        Tecla(palabra.back());
        Filtrado();
    }
    ConTexto("");
}

long RssKB() {
    std::ifstream estado("/proc/self/status");
    std::string linea;
    while (std::getline(estado, linea))
        if (linea.rfind("VmRSS:", 0) == 0) return std::stol(linea.substr(6));
    return -1;
}

// The bytes the program holds from the allocator, in the heap and in blocks of their own.
long long EnUso() {
    const struct mallinfo2 m = ::mallinfo2();
    return static_cast<long long>(m.uordblks + m.hblkhd);
}

struct Memoria {
    long kb = -1;         // resident, the least of three runs
    long long bytes = -1; // held from the allocator, in the last run
};

// The memory of a fresh process holding the dictionary: core alone, window, or window through
// a filter that shows every row or none. Resident memory moves by whole pages and the
// allocator's slack differs from run to run; what is held from the allocator does not.
Memoria Medir(const char* programa, const char* modo) {
    const std::string orden = std::string(programa) + " " + modo + " " + Grande().string();
    Memoria r;
    for (int vez = 0; vez < 3; ++vez) {
        FILE* p = ::popen(orden.c_str(), "r");
        long kb = -1;
        long long bytes = -1;
        if (p && std::fscanf(p, "%ld %lld", &kb, &bytes) != 2) kb = -1;
        if (p) ::pclose(p);
        if (kb < 0) return {};
        if (r.kb < 0 || kb < r.kb) r.kb = kb;
        r.bytes = bytes;
    }
    return r;
}

int MedirMemoria(int argc, char** argv) {
    const std::string modo = argv[1];
    if (modo == "--memoria-nucleo") {
        CargarDiccionario(argv[2]);
    } else {
        TAplicacion app(argc, argv);
        TDlgMain w;
        w.show();
        QCoreApplication::processEvents();
        w.AbrirDiccionario(QString::fromLocal8Bit(argv[2]));
        w.findChild<QTableView*>("StringGrid1")->viewport()->repaint();
        QCoreApplication::processEvents();
        if (modo != "--memoria-ventana") {
            // "*" shows every row: its list is as long as it can be. No word holds "#": the
            // same filtered grid, with an empty list.
            w.findChild<QLineEdit*>("EditFiltro")
                ->setText(modo == "--memoria-filtro" ? QStringLiteral("*") : QStringLiteral("#"));
            while (w.Modelo().Filas().FiltroPendiente())
                QCoreApplication::processEvents();
            w.findChild<QTableView*>("StringGrid1")->viewport()->repaint();
            QCoreApplication::processEvents();
        }
        std::printf("%ld %lld\n", RssKB(), EnUso());
        return 0;
    }
    std::printf("%ld %lld\n", RssKB(), EnUso());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    plataforma::RetenerMemoriaLiberada(); // as the programs do
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::strncmp(argv[1], "--memoria-", 10) == 0) return MedirMemoria(argc, argv);

    TAplicacion app(argc, argv);
    PrepararArchivos();
    using Fn = void (*)(benchmark::State&);
    const std::pair<const char*, Fn> medidas[] = {
        {"PisoCargar", PisoCargar},
        {"PisoOrden", PisoOrden},
        {"PisoBorrar", PisoBorrar},
        {"PisoFiltrarPlano", PisoFiltrarPlano<kPorPalabra>},
        {"PisoFiltrarComodin", PisoFiltrarComodin<kPorPalabra>},
        {"PisoFiltrarPlanoOrigen", PisoFiltrarPlano<kPorOrigen>},
        {"PisoFiltrarComodinOrigen", PisoFiltrarComodin<kPorOrigen>},
        {"Abrir", Abrir},
        {"PisoPintar", PisoPintar},
        {"Orden", Orden},
        {"SeleccionarTodo", SeleccionarTodo},
        {"Borrar1000", Borrar1000},
        {"Desplazar", Desplazar},
        {"FiltrarPlano", FiltrarPlano<kPorPalabra>},
        {"FiltrarComodin", FiltrarComodin<kPorPalabra>},
        {"FiltrarPlanoOrigen", FiltrarPlano<kPorOrigen>},
        {"FiltrarComodinOrigen", FiltrarComodin<kPorOrigen>},
        {"UltimaTecla", UltimaTecla},
        {"Teclear", Teclear}};
    for (const auto& [nombre, fn] : medidas)
        benchmark::RegisterBenchmark(nombre, fn)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(1.0);
    benchmark::Initialize(&argc, argv);
    Recolector r;
    benchmark::RunSpecifiedBenchmarks(&r);
    ventana.reset();

    auto t = [&](const char* nombre) { return r.tiempos[nombre] * 1e3; };
    auto c = [&](const char* nombre) { return r.cpu[nombre] * 1e3; };
    std::printf("\n%-38s %10s %10s %10s %8s %s\n", "Ventana, 1.000.000 entradas", "tiempo", "(cpu)",
                "piso", "razón", "objetivo");
    struct Fila {
        const char* medida;
        double tiempo, cpu, piso, objetivo;
    } filas[] = {
        {"abrir hasta pintar las primeras filas", t("Abrir"), c("Abrir"), t("PisoCargar"), 1000},
        {"cambiar de orden", t("Orden"), c("Orden"), t("PisoOrden"), 200},
        {"seleccionar todo", t("SeleccionarTodo"), c("SeleccionarTodo"), t("PisoPintar"), 200},
        {"borrar 1.000 filas", t("Borrar1000"), c("Borrar1000"), t("PisoBorrar"), 200},
        {"desplazar de arriba abajo (100 pasos)", t("Desplazar"), c("Desplazar"),
         kPasos * t("PisoPintar"), 1000},
        {"filtrar: una tecla, texto en Palabra", t("FiltrarPlano"), c("FiltrarPlano"),
         t("PisoFiltrarPlano") + t("PisoPintar"), 100},
        {"  en orden de origen", t("FiltrarPlanoOrigen"), c("FiltrarPlanoOrigen"),
         t("PisoFiltrarPlanoOrigen") + t("PisoPintar"), 100},
        {"filtrar: una tecla, * en los tres campos", t("FiltrarComodin"), c("FiltrarComodin"),
         t("PisoFiltrarComodin") + t("PisoPintar"), 300},
        {"  en orden de origen", t("FiltrarComodinOrigen"), c("FiltrarComodinOrigen"),
         t("PisoFiltrarComodinOrigen") + t("PisoPintar"), 300},
    };
    for (const Fila& f : filas)
        std::printf("%-38s %8.1fms %8.1fms %8.1fms %8.2f ≤ %.0f ms %s\n", f.medida, f.tiempo, f.cpu,
                    f.piso, f.tiempo / f.piso, f.objetivo, f.tiempo <= f.objetivo ? "ok" : "NO");

    // Each abandoned filter costs a slice of work and a pass of the event loop: what a key
    // waits for, which should stay within a frame (16 ms).
    const double espera = (t("Teclear") - t("UltimaTecla")) / 4;
    std::printf("%-38s %8.1fms %8.1fms %8.1fms %8.2f espera %.1f ms por tecla ≤ 16 ms %s\n",
                "filtrar: 5 teclas seguidas / la última", t("Teclear"), c("Teclear"),
                t("UltimaTecla"), t("Teclear") / t("UltimaTecla"), espera,
                espera <= 16 ? "ok" : "NO");

    const long nucleo = Medir(argv[0], "--memoria-nucleo").kb;
    const long conVentana = Medir(argv[0], "--memoria-ventana").kb;
    const double razon = static_cast<double>(conVentana) / static_cast<double>(nucleo);
    std::printf("%-38s %8ld MB %10s %8ld MB %8.2f ≤ 1.3× %s\n", "memoria: ventana / núcleo solo",
                conVentana / 1024, "", nucleo / 1024, razon,
                nucleo > 0 && razon <= 1.3 ? "ok" : "NO");
    const Memoria todo = Medir(argv[0], "--memoria-filtro");
    const Memoria nada = Medir(argv[0], "--memoria-filtro-vacio");
    // The rows' list is what the two hold apart; resident memory shows it too, to a page.
    const double porFila = static_cast<double>(todo.bytes - nada.bytes) / kEntradas;
    const double residente = static_cast<double>(todo.kb - nada.kb) * 1024.0 / kEntradas;
    std::printf("%-38s %8ld MB %10s %8ld MB %5.2f B/fila ≤ 8 %s (residente: %.1f B/fila)\n",
                "memoria: filtro que muestra todo / nada", todo.kb / 1024, "", nada.kb / 1024,
                porFila, nada.bytes > 0 && todo.bytes > 0 && porFila <= 8 ? "ok" : "NO", residente);
    fs::remove_all(Carpeta());
    return 0;
}
