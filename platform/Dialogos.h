// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every message box and common dialog the window shows goes through here, so that tests can
// give the answer in advance instead of a user.
#pragma once

#include <QColor>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace dialogos {

// The box Mensaje shows: the application's title, the text, the buttons (Abort reads
// "Abortar", where Qt's own Spanish says otherwise). The caller owns it.
QMessageBox* CrearCaja(QWidget* padre, QMessageBox::Icon icono, const QString& texto,
                       QMessageBox::StandardButtons botones);

// Shows a box and returns the button pressed.
QMessageBox::StandardButton Mensaje(QWidget* padre, QMessageBox::Icon icono, const QString& texto,
                                    QMessageBox::StandardButtons botones = QMessageBox::Ok);

struct PedidoArchivo {
    QString sufijo;      // added to a name typed without one
    QStringList filtros; // the first one is selected
    bool grabar = false; // save (asks before replacing a file) or open (the file must exist)
};

// The chosen file, or an empty name when the user cancels.
QString PedirArchivo(QWidget* padre, const PedidoArchivo& pedido);

// The chosen colour, or nothing when the user cancels.
std::optional<QColor> PedirColor(QWidget* padre, const QColor& inicial);

// For tests: no dialog opens; each takes the next answer given here. A box with a single OK
// button needs none; any other dialog without an answer is counted and cancelled (Abort, no
// file, no colour).
namespace prueba {

struct CajaMostrada {
    QMessageBox::Icon icono;
    QString texto;
    QMessageBox::StandardButtons botones;
    bool padreVisible;
};

void Activar();
void Desactivar();
// `alResponder` runs when the box is shown, before the answer is returned.
void Responder(QMessageBox::StandardButton respuesta, std::function<void()> alResponder = {});
void ElegirArchivo(const QString& nombre);
void ElegirColor(std::optional<QColor> color);

const std::vector<CajaMostrada>& Cajas();
const std::vector<PedidoArchivo>& PedidosArchivo();
const std::vector<QColor>& ColoresIniciales();
int SinRespuesta();

} // namespace prueba
} // namespace dialogos
