// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The export command of the main window: the save dialog's request, the form chosen by the
// name, the status texts under the hourglass, and a failure reported with the dictionary and
// any earlier file kept.
#include "mainwin/ModeloGrilla.h"
#include "mainwin/Unit1.h"
#include "platform/Archivos.h"
#include "platform/Dialogos.h"
#include "platform/LectorRtf.h"
#include "platform/TextoQt.h"
#include "store/EntradaEtym.h"
#include "tests/LimiteEscritura.h"
#include "tests/ProgramaPrueba.h"

#include <QDir>
#include <QStatusBar>
#include <QTest>

#include <memory>
#include <optional>

namespace fs = std::filesystem;

namespace {

// The heading every exported listing starts with, in both the tab-separated and the RTF form; the
// tests compare it byte for byte.
const std::string kBanner = "Listado generado por Vorn\xEB v1.0";

// Each status text the window showed, and whether the hourglass was up meanwhile.
struct Estado {
    QString texto;
    // True only when an override cursor was set and its shape was the wait cursor at the moment
    // the status text changed.
    bool espera;
    // Both fields must match, so a text shown without the hourglass fails the comparison with an
    // expected sequence.
    bool operator==(const Estado& o) const { return texto == o.texto && espera == o.espera; }
};

// The status texts of an export of the three entries that runs to its end.
const std::vector<Estado> kEstadosCompletos = {{"Exportando...", true},
                                               {"Exportando... 33%", true},
                                               {"Exportando... 66%", true},
                                               {"Exportando... 100%", true},
                                               {"", true}};

} // namespace

class PruebaExportarVentana : public ProgramaPrueba {
    Q_OBJECT

    std::vector<Estado> estados_;

    // Collects the words of the model's rows from row 1 on, skipping rows that hold no entry, so
    // the list follows the grid's order: ala, beleg, cam.
    QStringList Palabras() const {
        QStringList r;
        for (size_t f = 1; f < w_->Modelo().Filas().Cantidad(); ++f)
            if (const TEntrada* e = w_->Modelo().Filas().Entrada(f))
                r << plataforma::AQString(e->Palabra);
        return r;
    }
    // The dialog's answer is queued before the trigger because the export asks for it during the
    // trigger; an empty name plays a cancelled dialog.
    void Exportar(const QString& nombre) {
        dialogos::prueba::ElegirArchivo(nombre);
        w_->findChild<QAction*>("Exportardatos1")->trigger();
    }

private slots:
    void init() {
        Preparar({.lenguajes = "Q=Quenya\n"});
        // The entries are given out of order; the check below shows the grid sorts them by word.
        ArrancarCon({{"cam", "S", "KAM-"}, {"beleg", "S", "BEL-"}, {"ala", "Q", "AL-"}});
        QCOMPARE(Palabras(), (QStringList{"ala", "beleg", "cam"}));
        estados_.clear();
        // Every status message is recorded with the cursor state at that moment; the list is
        // cleared first because init runs before each test, so only the test's own texts are kept.
        connect(w_->statusBar(), &QStatusBar::messageChanged, this, [this](const QString& t) {
            estados_.push_back({t, QApplication::overrideCursor() &&
                                       QApplication::overrideCursor()->shape() == Qt::WaitCursor});
        });
    }
    void cleanup() { Terminar(); }

    // Only a lowercase ".txt" picks the tab-separated form; ".rtf", ".TXT" and a name with no
    // extension all get RTF.
    void formChosenByTheName_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("texto");
        QTest::newRow(".txt") << "lista.txt" << true;
        QTest::newRow(".rtf") << "lista.rtf" << false;
        QTest::newRow(".TXT") << "lista.TXT" << false;
        QTest::newRow("no extension") << "lista" << false;
    }
    void formChosenByTheName() {
        QFETCH(QString, nombre);
        QFETCH(bool, texto);
        Exportar(Camino(nombre));

        // The first request made to the dialog: a file to write, with "rtf" as the default suffix
        // and the RTF filter listed first.
        const dialogos::PedidoArchivo& pedido = dialogos::prueba::PedidosArchivo().at(0);
        QVERIFY(pedido.grabar);
        QCOMPARE(pedido.sufijo, "rtf");
        QCOMPARE(pedido.filtros, (QStringList{"Formato de texto enriquecido (*.rtf)",
                                              "Texto (separado por tabulaciones) (*.txt)",
                                              "Todos los archivos (*)"}));
        const std::string escrito = plataforma::LeerArchivo(Ruta(nombre));
        if (texto) {
            // Lines end in CR LF, with a blank line after the banner and one word, language and
            // root per entry, separated by tabs.
            QCOMPARE(escrito,
                     kBanner + "\r\n\r\nala\tQ\tAL-\r\nbeleg\tS\tBEL-\r\ncam\tS\tKAM-\r\n");
        } else {
            QVERIFY(escrito.starts_with("{\\rtf1"));
            // The RTF is reduced to its text lines so the same content can be checked in the "word
            // (language) root" layout.
            const auto lineas = plataforma::LineasRtf(escrito);
            QCOMPARE(std::vector<std::string>(lineas.begin(), lineas.end()),
                     (std::vector<std::string>{kBanner, "", "ala (Q) AL-", "beleg (S) BEL-",
                                               "cam (S) KAM-"}));
        }
        // Three entries give 33%, 66% and 100%, so two of three shows as 66, not 67; the empty
        // text clears the bar while the hourglass is still up, and it is gone afterwards.
        QVERIFY(estados_ == kEstadosCompletos);
        QVERIFY(w_->statusBar()->currentMessage().isEmpty());
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(dialogos::prueba::Cajas().empty());
    }

    void cancelledSaveDialogWritesNothing() {
        // An earlier listing with known content, which the cancelled export must leave untouched.
        plataforma::GrabarArchivo(Ruta("lista.txt"), "antes");
        Exportar(QString());
        QCOMPARE(plataforma::LeerArchivo(Ruta("lista.txt")), std::string("antes"));
        // Hidden files are listed too, so a leftover temporary file would show up here.
        QCOMPARE(QDir(Camino()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"d.etm", "lang.txt", "lista.txt"}));
        // No status text at all: a cancel never starts the progress messages.
        QVERIFY(estados_.empty());
        QVERIFY(dialogos::prueba::Cajas().empty());
    }

    void failureIsReportedAndKeepsEverything_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("anterior");
        QTest::addColumn<QString>("razon");
        QTest::newRow("folder not there")
            << "falta/lista.txt" << false << "No existe el archivo o la carpeta";
        QTest::newRow("disk full") << "lista.rtf" << true << "El archivo es demasiado grande";
    }
    void failureIsReportedAndKeepsEverything() {
        QFETCH(QString, nombre);
        QFETCH(bool, anterior);
        QFETCH(QString, razon);
        // The five bytes of "antes" are written before the limit is set, so they fit under it.
        if (anterior) plataforma::GrabarArchivo(Ruta(nombre), "antes");
        std::optional<LimiteEscritura> limite;
        if (anterior) {
            // Only the earlier file's bytes fit: the listing's write fails.
            limite.emplace(5);
            QVERIFY(limite->Activo());
        }
        Exportar(Camino(nombre));
        // The limit is lifted before the checks so that reading the file back is not cut short.
        limite.reset();
        const auto& cajas = dialogos::prueba::Cajas();
        QCOMPARE(cajas.size(), size_t(1));
        QCOMPARE(cajas[0].icono, QMessageBox::Critical);
        // A fixed first line, then the save error quoting the full path and ending with the reason
        // and a period.
        QCOMPARE(cajas[0].texto,
                 "No se pudo exportar el listado.\nNo se pudo grabar el archivo \"" +
                     Camino(nombre) + "\": " + razon + ".");
        QVERIFY(cajas[0].padreVisible);
        if (anterior)
            QCOMPARE(plataforma::LeerArchivo(Ruta(nombre)), std::string("antes"));
        else
            QVERIFY(!fs::exists(Ruta(nombre)));
        // Three files when the earlier listing exists, as in the cancel test, two otherwise: a
        // failed write leaves no partial or extra file.
        QCOMPARE(QDir(Camino()).entryList(QDir::Files | QDir::Hidden).size(), anterior ? 3 : 2);
        // The window and its dictionary go on as they were.
        QVERIFY(w_->isVisible());
        QCOMPARE(Palabras(), (QStringList{"ala", "beleg", "cam"}));
        QCOMPARE(::Entradas.size(), size_t(3));
        QVERIFY(!w_->SinDatos);
        // The status bar is cleared and the hourglass gone.
        const std::vector<Estado> vistos =
            anterior ? kEstadosCompletos : std::vector<Estado>{{"Exportando...", true}, {"", true}};
        QVERIFY(estados_ == vistos);
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }
};

int main(int argc, char** argv) {
    return EjecutarPrueba<PruebaExportarVentana>(argc, argv);
}

#include "test_exportar_ventana.moc"
