// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwin/Aplicacion.h"

#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>

namespace {

TAplicacion::ManejadorErrores manejador;

} // namespace

int TAplicacion::PausaOcultarHint = 0;

TAplicacion::TAplicacion(int& argc, char** argv) : QApplication(argc, argv) {}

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
