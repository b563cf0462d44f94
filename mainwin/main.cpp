// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program block: the application, Qt's Spanish texts, the main window and the long-lived
// dialogs, the message loop.
#include "info/AyudaVersion.h"
#include "mainwin/Aplicacion.h"
#include "mainwin/Formularios.h"
#include "mainwin/Unit1.h"
#include "platform/AppDir.h"
#include "platform/MemoriaCeros.h"
#include "platform/TextoQt.h"

#include <string_view>

namespace {
constexpr std::string_view kUso = "uso:\n"
                                  "  vorna [DICT.etm]\n"
                                  "  vorna --help\n"
                                  "  vorna --version\n";
} // namespace

int main(int argc, char** argv) {
    plataforma::RetenerMemoriaLiberada();
    // Answered before the application exists, so that they need no display.
    if (const auto estado = OpcionInformativa(argc, argv, "vorna", kUso)) return *estado;
    TAplicacion app(argc, argv);
    NombrarAplicacion();
    CargarTraduccionesQt(app);
    plataforma::FijarDirectorioPrograma(
        plataforma::RutaDesdeQString(QCoreApplication::applicationDirPath()));

    TDlgMain DlgMain(QCoreApplication::arguments().mid(1));
    CrearFormularios(DlgMain);
    DlgMain.show();
    return app.exec();
}
