// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Build tool: the main window as the program shows it on a dictionary, saved as a PNG picture
// for the software centre. Run offscreen; PROGRAMA is the folder the program reads lang.txt
// from (and where it may leave its settings).
//   vorna-captura PROGRAMA DICCIONARIO.etm SALIDA.png
#include "mainwin/Aplicacion.h"
#include "mainwin/Formularios.h"
#include "mainwin/Unit1.h"
#include "platform/AppDir.h"

#include <QFile>
#include <QPixmap>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "uso: vorna-captura PROGRAMA DICCIONARIO.etm SALIDA.png\n");
        return 2;
    }
    TAplicacion app(argc, argv);
    NombrarAplicacion();
    CargarTraduccionesQt(app);
    plataforma::FijarDirectorioPrograma(argv[1]);

    TDlgMain DlgMain(QStringList{QFile::decodeName(argv[2])});
    CrearFormularios(DlgMain);
    DlgMain.show();
    QCoreApplication::processEvents();
    if (!DlgMain.grab().save(QFile::decodeName(argv[3]), "PNG")) {
        std::fprintf(stderr, "vorna-captura: no puede escribirse %s\n", argv[3]);
        return 1;
    }
    return 0;
}
