// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The application object: the application-wide error handler and the hint hide pause, which
// Qt itself does not keep; every window wears the program's icon.
#pragma once

#include <QApplication>
#include <QIcon>

#include <exception>
#include <functional>

class TAplicacion : public QApplication {
    Q_OBJECT
public:
    // Receives every error that escapes an event handler: the object the event was for, and the
    // error.
    using ManejadorErrores = std::function<void(QObject* Sender, std::exception_ptr error)>;

    TAplicacion(int& argc, char** argv);

    bool notify(QObject* receptor, QEvent* evento) override;

    static void FijarManejadorErrores(ManejadorErrores manejador);
    // Runs a command; what it throws goes to the error handler instead of through Qt.
    static void Ejecutar(QObject* Sender, const std::function<void()>& comando);
    static void InformarError(QObject* Sender, std::exception_ptr error);

    // How long a hint stays shown, in milliseconds.
    static int PausaOcultarHint;
};

// Names the application "Diccionario etimológico", the message boxes' title. Every other window
// keeps its own title alone.
void NombrarAplicacion();

// Qt's own Spanish texts ("Aceptar", "Cancelar", "Sí", ...) for the standard dialogs and
// buttons. False when the translation file is missing.
bool CargarTraduccionesQt(QCoreApplication& app);

// The program's icon (MAINICON), drawn from its SVG at the size and scale each use asks for, so
// that it stays sharp on any screen.
QIcon IconoPrograma();
