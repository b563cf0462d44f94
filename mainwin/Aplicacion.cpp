// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwin/Aplicacion.h"

#include <QIconEngine>
#include <QLibraryInfo>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QTranslator>

#include <cstdio>
#include <memory>

// The resources live in a static library: they are registered by name, outside any namespace.
static void IniciarRecursos() {
    Q_INIT_RESOURCE(vorna);
}

namespace {

// An icon drawn from an SVG picture for each size asked, instead of scaling one bitmap.
class MotorSvg : public QIconEngine {
public:
    explicit MotorSvg(std::shared_ptr<QSvgRenderer> dibujo) : dibujo_(std::move(dibujo)) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        dibujo_->render(painter, rect);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap imagen(size);
        imagen.fill(Qt::transparent);
        QPainter painter(&imagen);
        paint(&painter, imagen.rect(), mode, state);
        return imagen;
    }
    QIconEngine* clone() const override { return new MotorSvg(dibujo_); }

private:
    std::shared_ptr<QSvgRenderer> dibujo_;
};

TAplicacion::ManejadorErrores manejador;

} // namespace

int TAplicacion::PausaOcultarHint = 0;

TAplicacion::TAplicacion(int& argc, char** argv) : QApplication(argc, argv) {
    setWindowIcon(IconoPrograma());
}

QIcon IconoPrograma() {
    IniciarRecursos();
    return QIcon(
        new MotorSvg(std::make_shared<QSvgRenderer>(QStringLiteral(":/iconos/MAINICON.svg"))));
}

void NombrarAplicacion() {
    // The name only: a display name would be appended by the platform to every other window's
    // title ("Buscar — Diccionario etimológico"). Message boxes take the name as their title.
    QCoreApplication::setApplicationName(QStringLiteral("Diccionario etimológico"));
}

bool TAplicacion::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        InformarError(receptor, std::current_exception());
        return false;
    }
}

void TAplicacion::FijarManejadorErrores(ManejadorErrores nuevo) {
    manejador = std::move(nuevo);
}

void TAplicacion::Ejecutar(QObject* Sender, const std::function<void()>& comando) {
    try {
        comando();
    } catch (...) {
        InformarError(Sender, std::current_exception());
    }
}

void TAplicacion::InformarError(QObject* Sender, std::exception_ptr error) {
    if (manejador) {
        manejador(Sender, error);
        return;
    }
    // Before the main window exists there is nobody to tell but the terminal.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Error desconocido.\n");
    }
}

bool CargarTraduccionesQt(QCoreApplication& app) {
    auto* traductor = new QTranslator(&app);
    if (!traductor->load(QStringLiteral("qtbase_es"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traductor;
        return false;
    }
    return QCoreApplication::installTranslator(traductor);
}
