// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Dialogos.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QWidget>

#include <deque>
#include <memory>

namespace dialogos {
namespace {

// One queued answer for a box: the button Mensaje returns and an optional callback run just before
// returning it.
struct Respuesta {
    QMessageBox::StandardButton boton;
    std::function<void()> alResponder;
};

// Test state: while activa is set, the deques are answers taken front first, the vectors record
// every request in order, and sinRespuesta counts requests that found their queue empty.
struct Prueba {
    bool activa = false;
    std::deque<Respuesta> respuestas;
    std::deque<QString> archivos;
    std::deque<std::optional<QColor>> colores;
    std::vector<prueba::CajaMostrada> cajas;
    std::vector<PedidoArchivo> pedidos;
    std::vector<QColor> coloresIniciales;
    int sinRespuesta = 0;
};

// A function-local static, so the one state is built on first use and shared by every dialog call
// of the process.
Prueba& P() {
    static Prueba p;
    return p;
}

// On an empty queue the miss is counted and nothing is returned, leaving each caller to choose its
// own cancel answer.
template <typename T> std::optional<T> Siguiente(std::deque<T>& cola) {
    if (cola.empty()) {
        ++P().sinRespuesta;
        return std::nullopt;
    }
    T r = std::move(cola.front());
    cola.pop_front();
    return r;
}

} // namespace

QMessageBox* CrearCaja(QWidget* padre, QMessageBox::Icon icono, const QString& texto,
                       QMessageBox::StandardButtons botones) {
    auto* caja =
        new QMessageBox(icono, QGuiApplication::applicationDisplayName(), texto, botones, padre);
    // button() gives null when Abort is not among the buttons, so only a box offering Abort is
    // relabelled.
    if (QAbstractButton* abortar = caja->button(QMessageBox::Abort))
        abortar->setText(QStringLiteral("&Abortar"));
    return caja;
}

QMessageBox::StandardButton Mensaje(QWidget* padre, QMessageBox::Icon icono, const QString& texto,
                                    QMessageBox::StandardButtons botones) {
    if (P().activa) {
        // Every box is recorded, single-OK boxes too; padreVisible is false when there is no
        // parent.
        P().cajas.push_back({icono, texto, botones, padre && padre->isVisible()});
        // A box with only OK takes no queued answer and is not counted as unanswered.
        if (botones == QMessageBox::Ok) return QMessageBox::Ok;
        auto r = Siguiente(P().respuestas);
        // Unanswered: Abort when the box offers it, otherwise Ok, even if Ok is not among its
        // buttons.
        if (!r) return botones.testFlag(QMessageBox::Abort) ? QMessageBox::Abort : QMessageBox::Ok;
        if (r->alResponder) r->alResponder();
        return r->boton;
    }
    // The box is deleted when exec returns; exec's result is the pressed standard button.
    const std::unique_ptr<QMessageBox> caja(CrearCaja(padre, icono, texto, botones));
    return static_cast<QMessageBox::StandardButton>(caja->exec());
}

QString PedirArchivo(QWidget* padre, const PedidoArchivo& pedido) {
    if (P().activa) {
        P().pedidos.push_back(pedido);
        // A missing answer becomes an empty name, the same as a cancelled dialog.
        return Siguiente(P().archivos).value_or(QString());
    }
    QFileDialog dialogo(padre);
    dialogo.setAcceptMode(pedido.grabar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialogo.setFileMode(pedido.grabar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialogo.setDefaultSuffix(pedido.sufijo);
    dialogo.setNameFilters(pedido.filtros);
    // Guarded because first() on an empty list is not allowed.
    if (!pedido.filtros.isEmpty()) dialogo.selectNameFilter(pedido.filtros.first());
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
    return dialogo.selectedFiles().first();
}

std::optional<QColor> PedirColor(QWidget* padre, const QColor& inicial) {
    if (P().activa) {
        P().coloresIniciales.push_back(inicial);
        // Siguiente yields an optional of an optional; value_or(nullopt) folds a missing answer
        // and a queued cancellation into the same empty result.
        return Siguiente(P().colores).value_or(std::nullopt);
    }
    QColorDialog dialogo(inicial, padre);
    if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
    return dialogo.selectedColor();
}

namespace prueba {

void Activar() {
    // Replacing the whole state drops answers and records left by an earlier test before switching
    // the queues on.
    P() = Prueba{};
    P().activa = true;
}
void Desactivar() {
    // Also reset, so nothing queued or recorded carries into later use.
    P() = Prueba{};
}
void Responder(QMessageBox::StandardButton respuesta, std::function<void()> alResponder) {
    P().respuestas.push_back({respuesta, std::move(alResponder)});
}
void ElegirArchivo(const QString& nombre) {
    P().archivos.push_back(nombre);
}
void ElegirColor(std::optional<QColor> color) {
    P().colores.push_back(color);
}
const std::vector<CajaMostrada>& Cajas() {
    return P().cajas;
}
const std::vector<PedidoArchivo>& PedidosArchivo() {
    return P().pedidos;
}
const std::vector<QColor>& ColoresIniciales() {
    return P().coloresIniciales;
}
int SinRespuesta() {
    return P().sinRespuesta;
}

} // namespace prueba
} // namespace dialogos
