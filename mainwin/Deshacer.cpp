// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwin/Deshacer.h"

#include "mainwin/ModeloGrilla.h"
#include "mainwin/Unit1.h"

#include <QAction>
#include <QMenu>
#include <QUndoStack>

#include <unordered_set>

namespace {

// The first run of consecutive rows among these ascending rows: its first and last row.
std::pair<size_t, size_t> PrimerTramo(const std::vector<size_t>& filas) {
    size_t ultima = filas.front();
    for (size_t i = 1; i < filas.size() && filas[i] == ultima + 1; ++i)
        ultima = filas[i];
    return {filas.front(), ultima};
}

// After the dictionary changed under the grid: its state and the commands follow it.
void TrasCambio(TDlgMain& ventana) {
    ventana.SinDatos = Entradas.empty();
    ventana.ActualizarMenus();
    ventana.ActualizarNavegacion();
}

} // namespace

void TDlgMain::CrearDeshacer(QMenu& Editar1) {
    pila_ = new QUndoStack(this);
    QAction* Deshacer1 = pila_->createUndoAction(this, QStringLiteral("&Deshacer"));
    Deshacer1->setObjectName(QStringLiteral("Deshacer1"));
    Deshacer1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* Rehacer1 = pila_->createRedoAction(this, QStringLiteral("&Rehacer"));
    Rehacer1->setObjectName(QStringLiteral("Rehacer1"));
    Rehacer1->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    Editar1.addAction(Deshacer1);
    Editar1.addAction(Rehacer1);
    Editar1.addSeparator()->setObjectName(QStringLiteral("N7"));
}

TComandoBorrar::TComandoBorrar(TDlgMain& ventana, BorradoFilas borrado)
    : QUndoCommand(QStringLiteral("borrado")), ventana_(ventana), borrado_(std::move(borrado)) {}

void TComandoBorrar::undo() {
    hecho_ = false;
    // What comes back is shown in its place among every row.
    ventana_.MostrarTodas();
    borrado_.entradas.Reponer();
    TFilasGrilla& filas = ventana_.Modelo().Filas();
    std::vector<size_t> repuestas;
    if (filas.ReponerFilas(borrado_.filas)) {
        for (const auto& [f, e] : borrado_.filas.quitadas)
            repuestas.push_back(f);
    } else {
        ventana_.MostrarEnOrden();
        const std::vector<TEntrada*> entradas = borrado_.entradas.Quitadas();
        const std::unordered_set<const TEntrada*> buscadas(entradas.begin(), entradas.end());
        for (size_t f = 1; f < filas.Cantidad(); ++f)
            if (buscadas.count(filas.Entrada(f))) repuestas.push_back(f);
    }
    TrasCambio(ventana_);
    // Scattered rows are not selected at once: a delete takes a range, and would take every
    // row between them.
    if (!repuestas.empty()) {
        const auto [arriba, abajo] = PrimerTramo(repuestas);
        ventana_.SeleccionarFilas(arriba, abajo);
    }
}

void TComandoBorrar::redo() {
    if (std::exchange(hecho_, true)) return;
    ventana_.MostrarTodas();
    const std::vector<TEntrada*> quitadas = borrado_.entradas.Quitadas();
    ventana_.OlvidarEntradas(quitadas);
    TFilasGrilla& filas = ventana_.Modelo().Filas();
    borrado_.filas = filas.QuitarFilasDe(quitadas);
    borrado_.entradas.Quitar();
    TrasCambio(ventana_);
    const size_t desde =
        borrado_.filas.quitadas.empty() ? 1 : borrado_.filas.quitadas.front().first;
    const size_t fila = filas.FilaConEntradaHasta(desde);
    ventana_.SeleccionarFilas(fila, fila);
}

TComandoColor::TComandoColor(TDlgMain& ventana,
                             std::vector<std::pair<TEntrada*, TColor>> anteriores, TColor nuevo)
    : QUndoCommand(QStringLiteral("cambio de color")), ventana_(ventana),
      anteriores_(std::move(anteriores)), nuevo_(nuevo) {}

void TComandoColor::undo() {
    hecho_ = false;
    for (const auto& [e, color] : anteriores_)
        e->Color = color;
    Repintar();
}

void TComandoColor::redo() {
    if (std::exchange(hecho_, true)) return;
    for (const auto& [e, color] : anteriores_)
        e->Color = nuevo_;
    Repintar();
}

void TComandoColor::Repintar() {
    TModeloGrilla& modelo = ventana_.Modelo();
    modelo.AvisarCambio(1, modelo.Filas().Cantidad() - 1);
}

TComandoImportar::TComandoImportar(TDlgMain& ventana, ImportacionReversible importacion,
                                   FilasAgregadas filas, std::uint8_t orden)
    : QUndoCommand(QStringLiteral("importación")), ventana_(ventana),
      importacion_(std::move(importacion)), filas_(std::move(filas)), orden_(orden) {}

void TComandoImportar::undo() {
    hecho_ = false;
    ventana_.MostrarTodas();
    ventana_.OlvidarEntradas(importacion_.Importadas());
    importacion_.Deshacer();
    if (ventana_.Modelo().Filas().QuitarAgregadas(filas_))
        ventana_.MarcarOrden(orden_);
    else
        ventana_.MostrarEnOrden();
    TrasCambio(ventana_);
}

void TComandoImportar::redo() {
    if (std::exchange(hecho_, true)) return;
    // As when the import was accepted: no filter, nowhere to go back to.
    ventana_.OlvidarFiltroYNavegacion();
    importacion_.Rehacer();
    // The rows as the merge wrote them: after those that show the old entries, or from row 1
    // when it replaced them.
    const size_t antes = Entradas.size() - importacion_.Importadas().size();
    const size_t primera = importacion_.Reemplazo() || antes == 0 ? 1 : antes + 1;
    filas_ = ventana_.Modelo().Filas().AgregarEntradas(primera, importacion_.Importadas());
    ventana_.QuitarOrden();
    TrasCambio(ventana_);
}
