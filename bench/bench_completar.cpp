// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The find dialog's completion, offscreen: from a key press in the search box to the box
// repainted with the completed text, with a history of 50 texts where only the last one
// completes what is typed (every other one shares all but the last typed letter), against
// the same key press and repaint with an empty history, which completes nothing.
#include "bench/CarpetaTemporal.h"
#include "bench/Recolector.h"
#include "mainwin/Aplicacion.h"
#include "platform/AppDir.h"
#include "platform/Archivos.h"
#include "platform/MemoriaCeros.h"
#include "platform/TextoQt.h"
#include "search/Buscar.h"
#include "settings/util_INI.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kHistoria = 50;
// What the box holds before the key press; the key completes it to the last text only.
const QString kEscrito = QStringLiteral("palabra buscada número 4");
constexpr char kTecla = '9';

fs::path Carpeta() {
    return CarpetaTemporal("vorna_bench_completar_");
}

// A find dialog shown with the history the settings file holds.
std::unique_ptr<TDlgBuscar> Dialogo(bool conHistoria) {
    std::string ini = "[busquedas]\ncant_max=" + std::to_string(kHistoria) + "\n";
    if (conHistoria) {
        ini += "[items_busquedas]\n";
        const std::string comun = plataforma::DesdeQString(kEscrito);
        for (int i = 1; i <= kHistoria; ++i)
            ini += "cadena" + std::to_string(i) + "=" + comun +
                   (i == kHistoria ? kTecla : static_cast<char>('0' + i % 9)) + " y su resto\n";
    }
    plataforma::GrabarArchivo(Carpeta() / "vorna.ini", ini);
    LeerConfiguracion();
    auto d = std::make_unique<TDlgBuscar>();
    d->show();
    if (!QTest::qWaitForWindowExposed(d.get())) std::abort();
    return d;
}

void Tecla(benchmark::State& st, bool conHistoria) {
    const auto d = Dialogo(conHistoria);
    QLineEdit* edicion = d->findChild<QComboBox*>("ComboBox1")->lineEdit();
    for (auto _ : st) {
        st.PauseTiming();
        edicion->setText(kEscrito);
        d->TextoPrevio = plataforma::DesdeQString(kEscrito);
        d->repaint();
        st.ResumeTiming();
        QTest::keyClick(edicion, kTecla);
        d->repaint();
    }
    if (edicion->hasSelectedText() != conHistoria) {
        std::fprintf(stderr, "la caja no quedó como se esperaba: \"%s\"\n",
                     qPrintable(edicion->text()));
        std::abort();
    }
}

} // namespace

int main(int argc, char** argv) {
    plataforma::RetenerMemoriaLiberada(); // as the programs do
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TAplicacion app(argc, argv);
    plataforma::FijarDirectorioPrograma(Carpeta());
    benchmark::RegisterBenchmark("Completar", Tecla, true)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(1.0);
    benchmark::RegisterBenchmark("SinHistoria", Tecla, false)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(1.0);
    benchmark::Initialize(&argc, argv);
    Recolector r;
    benchmark::RunSpecifiedBenchmarks(&r);

    // Real time and processor time (the machine may be shared), each against its floor.
    std::printf("\n%-46s %9s %9s %7s  %s\n", "Diálogo Buscar", "tiempo", "piso", "razón",
                "objetivo");
    for (const auto& [medida, tiempos] :
         {std::pair{"tecla hasta ver el texto completado (real)", &r.tiempos},
          std::pair{"tecla hasta ver el texto completado (CPU)", &r.cpu}}) {
        const double a = (*tiempos)["Completar"], b = (*tiempos)["SinHistoria"];
        std::printf("%-46s %7.3fms %7.3fms %7.2f  < 50 ms %s\n", medida, a * 1e3, b * 1e3, a / b,
                    a < 0.05 ? "ok" : "NO");
    }
    fs::remove_all(Carpeta());
    return 0;
}
