// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// An import through the window, offscreen, as a user does it: the command, the import dialog
// with its worker, "&Aceptar" pressed as soon as the run shows "Finalizado", the merge. Or,
// with --cancelar, "&Cancelar" pressed halfway through the document, as the bar moves (the
// worker then waits in that step, so its line is the one the bar shows).
// Usage: importar-ventana DOC [--cancelar]. The files the program reads (lang.txt...) come from
// its own directory. Prints, one "name: value" a line:
//   total_s        the command, from the file's choice to its return (the merge included)
//   fusion_s       from "&Aceptar" to the command's return: the merge alone
//   avances        changes of the progress bar seen by the interface thread
//   avance_max_ms  the longest wait between two of them
//   tic_max_ms     the longest wait between two turns of a 1 ms timer of the interface thread
//                  while the dialog was up: how long the window could not answer
//   tic_max_fin_s  when that wait ended, from the start (to tell which step it was)
//   parada_ms      from "&Cancelar" to the worker's last step, MostrarFin (seen as its last
//                  move of the bar): how long the stop took
//   cancelar_ms    from "&Cancelar" to the command's return (the logs written meanwhile)
//   lineas_tras_cancelar  lines the worker read after "&Cancelar": the line it was on
#include "import/Unit3.h"
#include "mainwin/Aplicacion.h"
#include "mainwin/Formularios.h"
#include "mainwin/Unit1.h"
#include "platform/AppDir.h"
#include "platform/Dialogos.h"
#include "platform/MemoriaCeros.h"
#include "platform/TextoQt.h"
#include "store/EntradaEtym.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    plataforma::RetenerMemoriaLiberada(); // as the programs do
    const bool cancelar = argc == 3 && std::strcmp(argv[2], "--cancelar") == 0;
    if (argc < 2 || argc > 3 || (argc == 3 && !cancelar)) {
        std::fprintf(stderr, "uso: importar-ventana DOC [--cancelar]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TAplicacion app(argc, argv);
    plataforma::FijarDirectorioPrograma(
        plataforma::RutaDesdeQString(QCoreApplication::applicationDirPath()));
    // The seam answers the file dialog; nothing else asks.
    dialogos::prueba::Activar();

    TDlgMain ventana;
    CrearFormularios(ventana);
    ventana.show();
    QCoreApplication::processEvents();

    auto* barra = DlgImportar->findChild<QProgressBar*>("ProgressBar1");
    auto* estado = DlgImportar->findChild<QLabel*>("Label5");
    auto* boton = DlgImportar->findChild<QPushButton*>("Button1");

    QElapsedTimer reloj;
    qint64 ultimoAvance = -1, avanceMax = 0, ultimoTic = -1, ticMax = 0, ticMaxFin = 0;
    qint64 alAceptar = -1, alCancelar = -1, ultimoAvanceNs = 0, alCancelarNs = 0;
    int avances = 0, posicionAlCancelar = 0;
    QObject::connect(barra, &QProgressBar::valueChanged, [&](int valor) {
        const qint64 t = reloj.elapsed();
        if (ultimoAvance >= 0) avanceMax = std::max(avanceMax, t - ultimoAvance);
        ultimoAvance = t;
        ultimoAvanceNs = reloj.nsecsElapsed();
        ++avances;
        if (cancelar && alCancelar < 0 && boton->text() == QStringLiteral("&Cancelar") &&
            barra->maximum() > 1 && valor >= barra->maximum() / 2) {
            posicionAlCancelar = valor;
            alCancelar = t;
            alCancelarNs = reloj.nsecsElapsed();
            boton->click();
        }
    });
    QTimer tic;
    QObject::connect(&tic, &QTimer::timeout, [&] {
        if (!DlgImportar->isVisible()) return;
        const qint64 t = reloj.elapsed();
        if (ultimoTic >= 0 && t - ultimoTic > ticMax) {
            ticMax = t - ultimoTic;
            ticMaxFin = t;
        }
        ultimoTic = t;
        if (!cancelar && estado->text() == QStringLiteral("Finalizado") && alAceptar < 0) {
            alAceptar = t;
            boton->click();
        }
    });
    tic.start(1);

    dialogos::prueba::ElegirArchivo(QString::fromLocal8Bit(argv[1]));
    reloj.start();
    ventana.Actualizardatos1Click();
    const qint64 fin = reloj.elapsed();
    tic.stop();

    std::printf("entradas: %zu\n", Entradas.size());
    std::printf("total_s: %.3f\n", static_cast<double>(fin) / 1000);
    if (alAceptar >= 0)
        std::printf("fusion_s: %.3f\n", static_cast<double>(fin - alAceptar) / 1000);
    std::printf("avances: %d\navance_max_ms: %lld\ntic_max_ms: %lld\ntic_max_fin_s: %.3f\n",
                avances, static_cast<long long>(avanceMax), static_cast<long long>(ticMax),
                static_cast<double>(ticMaxFin) / 1000);
    if (alCancelar >= 0)
        std::printf("parada_ms: %.3f\ncancelar_ms: %lld\nlineas_tras_cancelar: %d\n",
                    static_cast<double>(ultimoAvanceNs - alCancelarNs) / 1e6,
                    static_cast<long long>(fin - alCancelar), barra->value() - posicionAlCancelar);
    const bool bien = cancelar ? alCancelar >= 0 : alAceptar >= 0;
    if (!bien) std::fprintf(stderr, "la corrida no llegó al punto esperado\n");
    return bien ? 0 : 1;
}
