// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program as window tests start it, instead of each test setting it up its own way: a folder
// of the test's own holding what the program finds beside its executable, the process-wide
// state as at start-up, every box and file dialog answered through the dialog seam, and the main
// window made as the program block makes it. A window test derives from ProgramaPrueba, calls
// Preparar from init (or from the one test that needs the program) and Terminar from cleanup,
// and runs through EjecutarPrueba.
#pragma once

#include "import/Unit3.h"
#include "mainwin/Aplicacion.h"
#include "mainwin/Formularios.h"
#include "mainwin/ModeloGrilla.h"
#include "mainwin/Unit1.h"
#include "mainwin/VistaGrilla.h"
#include "platform/AppDir.h"
#include "platform/Archivos.h"
#include "platform/Dialogos.h"
#include "platform/TColor.h"
#include "platform/TextoQt.h"
#include "rules/EditarFiltro.h"
#include "rules/FiltrosColor.h"
#include "search/Buscar.h"
#include "search/BuscarRelac.h"
#include "settings/util_INI.h"
#include "store/ArchivoEtm.h"
#include "store/EntradaEtym.h"
#include "store/Lenguajes.h"
#include "store/Orden.h"
#include "tests/CarpetaPruebaQt.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QTest>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One entry of a dictionary file a test writes.
struct Fila {
    std::string palabra, origen, raices;
    TColor color = 0;
};

class ProgramaPrueba : public QObject {
protected:
    // What lies beside the executable.
    struct Instalacion {
        // lang.txt.
        std::string lenguajes = {};
        // The executable's folder, inside the test's folder; empty: the test's folder itself.
        std::string carpetaPrograma = {};
    };

    void Preparar(const Instalacion& instalacion) {
        carpeta_ = CarpetaDePruebaQt("vorna_programa_");
        programa_ =
            instalacion.carpetaPrograma.empty() ? carpeta_ : carpeta_ / instalacion.carpetaPrograma;
        std::filesystem::create_directories(programa_);
        plataforma::FijarDirectorioPrograma(programa_);
        plataforma::GrabarArchivo(programa_ / "lang.txt", instalacion.lenguajes);
        ReiniciarDiccionario();
        ReiniciarConfiguracion();
        Lenguajes.clear();
        VersionPrograma.clear();
        TAplicacion::PausaOcultarHint = 0;
        dialogos::prueba::Activar();
        preparado_ = true;
    }

    // Ends the program, leaves the process as it was before Preparar, and checks that the
    // long-lived dialogs went with the main window and that every box that needed an answer
    // had one. Does nothing when nothing was prepared.
    void Terminar() {
        if (!preparado_) return;
        preparado_ = false;
        w_.reset();
        const bool formularios = !DlgImportar && !DlgBuscar && !DlgRelaciones && !DlgFiltrosColor &&
                                 !DlgEditarFiltroColor;
        const int sinRespuesta = dialogos::prueba::SinRespuesta();
        dialogos::prueba::Desactivar();
        plataforma::FijarDirectorioPrograma({});
        ReiniciarDiccionario();
        std::filesystem::remove_all(carpeta_);
        QVERIFY2(formularios, "the long-lived dialogs go with the main window");
        QCOMPARE(sinRespuesta, 0);
    }

    // The program started with these command-line arguments, as the program block starts it:
    // the main window and its long-lived dialogs, the window shown. Any window before it is
    // destroyed first. The grid's model is checked on every change.
    TDlgMain& Arrancar(const QStringList& argumentos = {}) {
        w_.reset();
        w_ = std::make_unique<TDlgMain>(argumentos);
        CrearFormularios(*w_);
        new QAbstractItemModelTester(
            &w_->Modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest, w_.get());
        w_->show();
        if (!QTest::qWaitForWindowExposed(w_.get())) qFatal("la ventana no se muestra");
        return *w_;
    }
    // The program started on "d.etm" holding these entries; on nothing when there are none.
    TDlgMain& ArrancarCon(const std::vector<Fila>& filas) {
        return Arrancar(filas.empty() ? QStringList() : QStringList{Diccionario("d.etm", filas)});
    }

    // A dictionary file of these entries in the test's folder, written by the store as the
    // program writes them; the dictionary in memory (which a window may be showing) is put aside
    // meanwhile. Its name as the user would give it.
    QString Diccionario(const QString& nombre, const std::vector<Fila>& filas) const {
        DiccionarioApartado mostrado = ApartarDiccionario();
        for (const Fila& f : filas)
            ::Entradas.push_back(
                std::make_unique<TEntrada>(f.palabra, f.origen, f.raices, f.color));
        RehacerIndices();
        GrabarDiccionario(Ruta(nombre));
        RestaurarDiccionario(std::move(mostrado));
        return Camino(nombre);
    }

    // A file of the test's folder; its name as the user would give it, or the folder's.
    QString Camino(const QString& nombre = {}) const {
        const QString carpeta = QFile::decodeName(carpeta_.c_str());
        return nombre.isEmpty() ? carpeta : carpeta + u'/' + nombre;
    }
    std::filesystem::path Ruta(const QString& nombre) const {
        return plataforma::RutaDesdeQString(Camino(nombre));
    }
    void Escribir(const QString& nombre, const std::string& bytes) const {
        plataforma::GrabarArchivo(Ruta(nombre), bytes);
    }
    // The settings file beside the executable.
    std::filesystem::path RutaIni() const { return programa_ / "vorna.ini"; }
    void ConIni(const std::string& texto) const { plataforma::GrabarArchivo(RutaIni(), texto); }
    std::optional<std::string> Ini() const {
        if (!std::filesystem::exists(RutaIni())) return std::nullopt;
        return plataforma::LeerArchivo(RutaIni());
    }

    QAction* Accion(const char* nombre) const { return w_->findChild<QAction*>(nombre); }
    TVistaGrilla* Grilla() const { return w_->findChild<TVistaGrilla*>("StringGrid1"); }
    // The texts of the boxes shown so far.
    static QStringList TextosCajas() {
        QStringList r;
        for (const dialogos::prueba::CajaMostrada& c : dialogos::prueba::Cajas())
            r << c.texto;
        return r;
    }

    std::unique_ptr<TDlgMain> w_;

private:
    std::filesystem::path carpeta_, programa_;
    bool preparado_ = false;
};

// A window test's main: the application as the program block makes and names it, then the test.
template <class Prueba> int EjecutarPrueba(int argc, char** argv) {
    TAplicacion app(argc, argv);
    NombrarAplicacion();
    Prueba prueba;
    return QTest::qExec(&prueba, argc, argv);
}
