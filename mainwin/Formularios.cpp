// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwin/Formularios.h"

#include "import/Unit3.h"
#include "mainwin/Aplicacion.h"
#include "mainwin/Unit1.h"
#include "platform/Dialogos.h"
#include "rules/EditarFiltro.h"
#include "rules/FiltrosColor.h"
#include "search/Buscar.h"
#include "search/BuscarRelac.h"

#include <QCoreApplication>

#include <exception>

namespace {

// The program is ending: a failed write is told, and the end goes on.
void GrabarAlTerminar() {
    // Runs from aboutToQuit, so an exception left uncaught here would escape the Qt signal
    // dispatch. It is caught and reported instead.
    try {
        DlgBuscar->GrabarBusquedas();
    } catch (const std::exception& e) {
        // The box has no parent, so it can still be shown while the windows are going away.
        dialogos::Mensaje(nullptr, QMessageBox::Critical,
                          QStringLiteral("No se pudo grabar el historial de búsquedas.\n") +
                              QString::fromUtf8(e.what()));
    }
}

} // namespace

// Each dialog is owned by the main window through its parent, and reached through the global
// pointers assigned here. GrabarAlTerminar uses DlgBuscar, so that dialog must exist before the
// quit signal can arrive.
void CrearFormularios(TDlgMain& principal) {
    DlgImportar = new TDlgImportar(&principal);
    DlgBuscar = new TDlgBuscar(&principal);
    DlgRelaciones = new TDlgRelaciones(&principal);
    DlgFiltrosColor = new TDlgFiltrosColor(&principal);
    DlgEditarFiltroColor = new TDlgEditarFiltroColor(&principal);
    // The main window is the connection's context: the connection ends if the window is destroyed
    // first, so the reference captured in the lambda is not used after the window is gone.
    QObject::connect(DlgRelaciones, &TDlgRelaciones::EntradaElegida, &principal,
                     [&principal](TEntrada* entrada) {
                         TAplicacion::Ejecutar(DlgRelaciones,
                                               [&] { principal.PasoRelacion(entrada); });
                     });
    // As the application quits, while every window still exists.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &principal,
                     &GrabarAlTerminar);
}
