// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The options dialog, opened offscreen from the main window's command and driven through its
// real widgets: what its buttons do to Configuracion and to the settings file, the number
// fields, the grid's hints, the search history, the icon choice and the association (in a
// temporary data folder, with stand-ins for the desktop's tools). Boxes and the colour dialog
// answer through the dialog seam.
#include "mainwin/Aplicacion.h"
#include "mainwin/Unit1.h"
#include "mainwin/VistaGrilla.h"
#include "platform/AppDir.h"
#include "platform/Archivos.h"
#include "platform/Dialogos.h"
#include "search/Buscar.h"
#include "settings/Opciones.h"
#include "settings/util_INI.h"
#include "tests/LimiteEscritura.h"
#include "tests/ProgramaPrueba.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Ways a data row ends the dialog. Guardar is the only one that leaves it open; GuardarYCancelar
// saves and then cancels, to show that Cancelar does not undo what Guardar already wrote.
enum Cierre { Aceptar, Enter, Cancelar, Escape, Cruz, Guardar, GuardarYCancelar };

// Loads an embedded XPM from the ":/iconos/" resources and converts it to ARGB32. Vista converts
// the preview the same way, so a comparison between the two depends only on the pixels.
QImage Icono(const char* nombre) {
    return QImage(QStringLiteral(":/iconos/") + QString::fromLatin1(nombre) +
                  QStringLiteral(".xpm"))
        .convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Lets QTest::addColumn<Cierre> and QFETCH carry the enum through the data rows.
Q_DECLARE_METATYPE(Cierre)

class PruebaOpciones : public ProgramaPrueba {
    Q_OBJECT

    // The environment before the test: variable, value (none when unset).
    std::vector<std::pair<const char*, std::optional<QByteArray>>> entorno_;
    // The open dialog while a script runs. ConOpciones's timer callback sets it and resets it to
    // null once the dialog has closed. En and Vista dereference it, so they may only be called
    // inside a script.
    TDlgOpciones* d_ = nullptr;

    // The class store that the association writes under the temporary XDG_DATA_HOME. The icon
    // tests create it beforehand or read it afterwards.
    fs::path Clases() const { return Ruta("datos") / "vorna" / "clases.ini"; }
    // Every call saves the variable's earlier value, even for a repeated name. cleanup restores
    // the saved values in reverse order, so the first record, which holds the true original, is
    // applied last.
    void Fijar(const char* variable, const QByteArray& valor) {
        entorno_.emplace_back(variable, qEnvironmentVariableIsSet(variable)
                                            ? std::optional(qgetenv(variable))
                                            : std::nullopt);
        qputenv(variable, valor);
    }
    // A stand-in for a desktop tool that ends with `estado`.
    void Herramienta(const char* nombre, int estado) const {
        // Writes a shell script under the name of a desktop tool into the folder that init makes
        // the whole PATH. When the association calls that tool, the script runs and exits with
        // `estado`. owner_all makes the script executable.
        const fs::path ruta = Ruta("herramientas") / nombre;
        plataforma::GrabarArchivo(ruta, "#!/bin/sh\nexit " + std::to_string(estado) + "\n");
        fs::permissions(ruta, fs::perms::owner_all);
    }

    // Finds a dialog child by objectName. A missing name calls qFatal, which stops the whole test
    // program rather than failing one row.
    template <typename T = QWidget> T* En(const char* nombre) const {
        T* c = d_->findChild<T*>(QString::fromLatin1(nombre));
        if (!c) qFatal("no hay %s", nombre);
        return c;
    }
    // A real mouse click, so the button emits clicked exactly as it would for a user.
    void Pulsar(const char* boton) const {
        QTest::mouseClick(En<QPushButton>(boton), Qt::LeftButton);
    }
    // The preview label's current pixmap, in the same format as Icono for equality checks.
    QImage Vista() const {
        return En<QLabel>("Image1")->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    }

    // "&Opciones..." from the menu; `guion` acts on the dialog while it shows modally, active,
    // and closes it (else it is cancelled). The dialog is gone afterwards.
    void ConOpciones(const std::function<void()>& guion) {
        // Captured by reference. The callback runs inside the modal loop that trigger() below
        // blocks in, so this local is still alive when the callback writes to it.
        bool mostrado = false;
        // Queued before the trigger, this runs once the dialog's exec loop starts processing
        // events, with the dialog already up.
        QTimer::singleShot(0, this, [&] {
            // If the active modal widget is not the options dialog, nothing runs and mostrado
            // stays false, which makes the QVERIFY below fail.
            d_ = qobject_cast<TDlgOpciones*>(QApplication::activeModalWidget());
            if (!d_) return;
            d_->activateWindow();
            // The main window's own window can still count as active for a while.
            mostrado = QTest::qWaitFor([&] { return QApplication::activeWindow() == d_; });
            if (mostrado) guion();
            // Scripts that leave the dialog open (Guardar, or none at all) are closed here as a
            // cancel, so exec returns and trigger() comes back.
            if (d_->isVisible()) d_->reject();
        });
        // Runs the menu action synchronously; trigger() returns only after the dialog's modal loop
        // has ended.
        w_->findChild<QAction*>("Opciones1")->trigger();
        // Cleared so that no later call can reach a dialog that no longer exists.
        d_ = nullptr;
        QVERIFY2(mostrado, "the options dialog shows modally");
        // No TDlgOpciones is left under the main window, so every opening builds a fresh dialog.
        // The first test relies on this when it finds earlier edits forgotten.
        QVERIFY(!w_->findChild<TDlgOpciones*>());
    }

    // Sends the grid a hint request over the first entry's roots.
    bool HintVisible() const {
        // Aims at the centre of column 2 in row 0. A move event is sent first, then a ToolTip help
        // event at the same point, the order a real hover produces.
        TVistaGrilla* grilla = Grilla();
        QWidget* celdas = grilla->viewport();
        const QPoint centro = grilla->visualRect(grilla->model()->index(0, 2)).center();
        QMouseEvent mover(QEvent::MouseMove, centro, celdas->mapToGlobal(centro), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(celdas, &mover);
        QHelpEvent ayuda(QEvent::ToolTip, centro, celdas->mapToGlobal(centro));
        QApplication::sendEvent(celdas, &ayuda);
        // QToolTip::isVisible reports whether the grid answered the help event with a tooltip.
        // hideText then clears it, so the next call starts from nothing.
        const bool visible = QToolTip::isVisible();
        QToolTip::hideText();
        return visible;
    }

private slots:
    // Runs before each test function. It sets up a language file with one language Q and points
    // the program path at Ruta("vorna"), which is the path the registration writes. It also
    // creates every tool the association calls as a script that succeeds.
    void init() {
        Preparar({.lenguajes = "Q=Quenya\n"});
        plataforma::FijarRutaPrograma(Ruta("vorna"));
        fs::create_directories(Ruta("herramientas"));
        for (const char* h : {"update-mime-database", "update-desktop-database", "xdg-mime"})
            Herramienta(h, 0);
        // Data, configuration and PATH all point into the test folder, so the association writes
        // only there, and only the scripts above can be found as tools.
        Fijar("XDG_DATA_HOME", Camino("datos").toUtf8());
        Fijar("XDG_CONFIG_HOME", Camino("config").toUtf8());
        Fijar("PATH", Camino("herramientas").toUtf8());
    }
    // Runs after each test function. The program ends first, then the environment is put back and
    // the program path is cleared for the next test.
    void cleanup() {
        Terminar();
        for (auto it = entorno_.rbegin(); it != entorno_.rend(); ++it)
            if (it->second)
                qputenv(it->first, *it->second);
            else
                qunsetenv(it->first);
        entorno_.clear();
        plataforma::FijarRutaPrograma({});
    }

    // The INI's 255, 65280 and 16711680 are later expected as red, green and blue swatches, so the
    // low byte of a stored colour is its red.
    void opensFreshOnTheFirstTabWithTheSettings() {
        ConIni("[casos_especiales]\ntratarlos=0\ncolor_elfico=255\ncolor_ingles=65280\n"
               "color_oe=16711680\n[general]\nmostrar_lang_err=0\nver_hints=1\ntiempo_hint=30\n"
               "copia_seguridad=1\n[busquedas]\nalmacenar=0\ncant_max=20\n");
        Arrancar();
        ConOpciones([&] {
            QCOMPARE(d_->windowTitle(), "Opciones");
            QCOMPARE(d_->parentWidget(), w_.get());
            // Equal minimum and maximum sizes mean the dialog cannot be resized.
            QCOMPARE(d_->minimumSize(), d_->maximumSize());
            auto* paginas = En<QTabWidget>("PageControl1");
            QStringList pestanas;
            for (int i = 0; i < paginas->count(); ++i)
                pestanas << paginas->tabText(i);
            QCOMPARE(pestanas, (QStringList{"Integración", "General", "Buscar", "Importar"}));
            QCOMPARE(paginas->currentIndex(), 0);

            // Each control on its tab, with its caption and the setting it shows.
            struct Control {
                const char* nombre;
                int pestana;
                QString texto;
            };
            const Control controles[] = {
                {"GroupBox1", 0, "Icono"},
                {"Button4", 0, "Asociar .etm con la aplicación"},
                {"CheckBox2", 1, "Mostrar error de lang.txt"},
                {"CheckBox3", 1, "Ver entradas largas como hints"},
                {"Label1", 1, "Mostrar hints por"},
                {"Label2", 1, "segundos."},
                {"CheckBox5", 1, "Guardar copia de seguridad al grabar"},
                {"CheckBox4", 2, "Guardar las últimas"},
                {"Label3", 2, "búsquedas"},
                {"Button5", 2, "Borrar búsquedas almacenadas"},
                {"CheckBox1", 3, "Tratar casos especiales"},
                {"GroupBox2", 3, "Colores de las entradas"},
                {"Label4", 3, "Élfico:"},
                {"Label5", 3, "Inglés:"},
                {"Label6", 3, "Inglés antiguo:"},
            };
            for (const Control& c : controles) {
                QWidget* w = En(c.nombre);
                QVERIFY2(paginas->widget(c.pestana)->isAncestorOf(w), c.nombre);
                // Group boxes show their caption through the "title" property; labels, buttons and
                // check boxes use "text".
                const QVariant texto = w->property(w->inherits("QGroupBox") ? "title" : "text");
                QCOMPARE(texto.toString(), c.texto);
            }
            // tratarlos, mostrar_lang_err and almacenar are 0 in the INI, so their boxes must be
            // unchecked, while ver_hints and copia_seguridad are 1.
            for (const char* casilla : {"CheckBox1", "CheckBox2", "CheckBox4"})
                QVERIFY2(!En<QCheckBox>(casilla)->isChecked(), casilla);
            QVERIFY(En<QCheckBox>("CheckBox3")->isChecked());
            QVERIFY(En<QCheckBox>("CheckBox5")->isChecked());
            QCOMPARE(En("CheckBox5")->accessibleName(), "Guardar copia de seguridad al grabar");
            QCOMPARE(En<QSpinBox>("SpinEdit2")->value(), 30);
            QCOMPARE(En<QSpinBox>("SpinEdit1")->value(), 20);
            QVERIFY(paginas->widget(1)->isAncestorOf(En("SpinEdit2")));
            QVERIFY(paginas->widget(2)->isAncestorOf(En("SpinEdit1")));

            // The colour buttons: the swatch fills the face but a 3-pixel margin.
            paginas->setCurrentIndex(3);
            const std::pair<const char*, QColor> colores[] = {
                {"Button6", Qt::red}, {"Button7", Qt::green}, {"Button8", Qt::blue}};
            // Each colour button must show its colour from (3,3) to (width-4, height-4), and some
            // other colour at (2,2) and (width-3, height-3). That is the 3-pixel margin around the
            // swatch.
            for (const auto& [nombre, color] : colores) {
                const QImage cara = En(nombre)->grab().toImage();
                const int an = cara.width(), al = cara.height();
                QCOMPARE(cara.pixelColor(3, 3), color);
                QCOMPARE(cara.pixelColor(an - 4, al - 4), color);
                QVERIFY2(cara.pixelColor(2, 2) != color, nombre);
                QVERIFY2(cara.pixelColor(an - 3, al - 3) != color, nombre);
            }

            // The buttons below the tabs, in their order; Aceptar is the default one.
            auto lugar = [&](const char* nombre) {
                return QRect(En(nombre)->mapTo(d_, QPoint()), En(nombre)->size());
            };
            QCOMPARE(En<QPushButton>("Button1")->text(), "&Aceptar");
            QCOMPARE(En<QPushButton>("Button2")->text(), "&Cancelar");
            QCOMPARE(En<QPushButton>("Button3")->text(), "Guardar");
            // Because Aceptar is the default button, Return pressed in any other control accepts
            // the dialog; the Enter row depends on this.
            QVERIFY(En<QPushButton>("Button1")->isDefault());
            QVERIFY(lugar("PageControl1").bottom() < lugar("Button1").top());
            QVERIFY(lugar("Button1").right() < lugar("Button2").left());
            QVERIFY(lugar("Button2").right() < lugar("Button3").left());
            QCOMPARE(En("Image1")->size(), QSize(32, 32));

            // Edits left unapplied.
            En<QCheckBox>("CheckBox1")->setChecked(true);
            En<QSpinBox>("SpinEdit2")->setValue(5);
        });

        // Opened again: a new dialog on the first tab showing the record, each number limited
        // to its field's range, the earlier edits forgotten.
        Configuracion.CantMaxBusquedas = 99;
        Configuracion.TiempoHint = 1;
        ConOpciones([&] {
            QCOMPARE(En<QTabWidget>("PageControl1")->currentIndex(), 0);
            QVERIFY(!En<QCheckBox>("CheckBox1")->isChecked());
            QCOMPARE(En<QSpinBox>("SpinEdit1")->value(), 50);
            QCOMPARE(En<QSpinBox>("SpinEdit2")->value(), 2);
        });
    }

    void buttonsDecideWhatReachesConfiguracionAndTheFile_data() {
        QTest::addColumn<Cierre>("cierre");
        QTest::addColumn<bool>("aplicado");
        QTest::addColumn<bool>("grabado");
        // aplicado says whether Configuracion takes the edits, and grabado whether the settings
        // file gets written. Arrancar starts without a file, so a file exists afterwards only when
        // something saved.
        QTest::newRow("Aceptar") << Aceptar << true << false;
        QTest::newRow("Enter") << Enter << true << false;
        QTest::newRow("Cancelar") << Cancelar << false << false;
        QTest::newRow("Escape") << Escape << false << false;
        QTest::newRow("close box") << Cruz << false << false;
        QTest::newRow("Guardar, the dialog stays open") << Guardar << true << true;
        QTest::newRow("Guardar, then Cancelar") << GuardarYCancelar << true << true;
    }
    void buttonsDecideWhatReachesConfiguracionAndTheFile() {
        QFETCH(Cierre, cierre);
        QFETCH(bool, aplicado);
        QFETCH(bool, grabado);
        Arrancar();
        // antes is the record the program starts with, and editado is what the script's edits
        // should produce once they are applied. Check box CheckBox5 starts unchecked because
        // CopiaSeguridad starts false.
        const TConfiguracion antes = Configuracion;
        TConfiguracion editado = antes;
        editado.TratarCasosEspeciales = false;
        editado.MostrarErrorLang = false;
        editado.VerHints = true;
        editado.TiempoHint = 7;
        editado.AlmacenarBusquedas = false;
        editado.CantMaxBusquedas = 3;
        // The colour chosen below is QColor(1, 2, 3), stored with red in the low byte: 1 + 2×256 +
        // 3×65536 = 0x030201.
        editado.ColorIngles = 0x030201;
        editado.CopiaSeguridad = true;

        ConOpciones([&] {
            for (const char* casilla : {"CheckBox1", "CheckBox2", "CheckBox4"})
                En<QCheckBox>(casilla)->setChecked(false);
            En<QCheckBox>("CheckBox3")->setChecked(true);
            QVERIFY(!En<QCheckBox>("CheckBox5")->isChecked());
            En<QCheckBox>("CheckBox5")->setChecked(true);
            En<QSpinBox>("SpinEdit2")->setValue(7);
            En<QSpinBox>("SpinEdit1")->setValue(3);
            En<QTabWidget>("PageControl1")->setCurrentIndex(3);
            // A colour dialog cancelled changes nothing; one confirmed repaints the swatch.
            dialogos::prueba::ElegirColor(std::nullopt);
            Pulsar("Button6");
            dialogos::prueba::ElegirColor(QColor(1, 2, 3));
            Pulsar("Button7");
            // One starting colour is recorded per colour dialog opened, in the order of the two
            // presses.
            QCOMPARE(dialogos::prueba::ColoresIniciales(),
                     (std::vector<QColor>{Qt::black, QColor(128, 128, 128)}));
            const QImage cara = En("Button7")->grab().toImage();
            QCOMPARE(cara.pixelColor(cara.rect().center()), QColor(1, 2, 3));
            // Before any closing button is used, the edits live only in the dialog's widgets.
            QCOMPARE(Configuracion, antes);

            switch (cierre) {
            case Aceptar:
                Pulsar("Button1");
                break;
            case Enter:
                // Return pressed on a check box reaches the default Aceptar button.
                QTest::keyClick(En("CheckBox1"), Qt::Key_Return);
                break;
            case Cancelar:
                Pulsar("Button2");
                break;
            case Escape:
                QTest::keyClick(d_, Qt::Key_Escape);
                break;
            case Cruz:
                // QDialog turns a close into a reject, just as Cancelar does.
                d_->close();
                break;
            case Guardar:
            case GuardarYCancelar:
                Pulsar("Button3");
                QVERIFY(d_->isVisible());
                if (cierre == GuardarYCancelar) Pulsar("Button2");
                break;
            }
            // Only the Guardar row is still showing here; ConOpciones then cancels it, and that
            // cancel changes nothing.
            QCOMPARE(d_->isVisible(), cierre == Guardar);
        });

        QCOMPARE(Configuracion, aplicado ? editado : antes);
        // The hint pause is the seconds setting in milliseconds: 7 s gives 7000. When nothing is
        // applied it stays at 60000, from the default 60 s.
        QCOMPARE(TAplicacion::PausaOcultarHint, aplicado ? 7000 : 60000);
        QCOMPARE(Ini().has_value(), grabado);
        if (!grabado) return;
        // Clearing the record and reading it back from the file shows that the file holds every
        // edited field, not only the record in memory.
        Configuracion = {};
        LeerConfiguracion();
        QCOMPARE(Configuracion, editado);
        QVERIFY(dialogos::prueba::Cajas().empty());
    }

    void numbersOutsideTheRangeAreLimitedWhenTheFieldLosesTheFocus_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("escrito"); // what the field takes of the keys
        QTest::addColumn<QString>("limitado");
        QTest::newRow("999 seconds") << "SpinEdit2"
                                     << "999"
                                     << "999"
                                     << "360";
        QTest::newRow("1 second") << "SpinEdit2"
                                  << "1"
                                  << "1"
                                  << "2";
        QTest::newRow("negative") << "SpinEdit2"
                                  << "-5"
                                  << "-5"
                                  << "2";
        // An empty field or a bare sign turns into the field's minimum, which for the seconds
        // field is 2, whereas 999 turns into its maximum of 360.
        QTest::newRow("nothing: the minimum") << "SpinEdit2"
                                              << ""
                                              << ""
                                              << "2";
        QTest::newRow("a sign alone") << "SpinEdit2"
                                      << "+"
                                      << "+"
                                      << "2";
        // The field refuses the letter, so "4x5" becomes 45, which is inside the range and stays.
        QTest::newRow("letters refused") << "SpinEdit2"
                                         << "4x5"
                                         << "45"
                                         << "45";
        QTest::newRow("51 searches") << "SpinEdit1"
                                     << "51"
                                     << "51"
                                     << "50";
        QTest::newRow("in range, signed") << "SpinEdit1"
                                          << "+7"
                                          << "+7"
                                          << "7";
    }
    void numbersOutsideTheRangeAreLimitedWhenTheFieldLosesTheFocus() {
        QFETCH(QString, campo);
        QFETCH(QString, tecleado);
        QFETCH(QString, escrito);
        QFETCH(QString, limitado);
        Arrancar();
        const QByteArray nombre = campo.toLatin1();
        ConOpciones([&] {
            auto* spin = En<QSpinBox>(nombre.constData());
            // Widgets on a hidden tab cannot take focus, so the field's tab is shown first: tab 1
            // for the seconds, tab 2 for the searches.
            En<QTabWidget>("PageControl1")->setCurrentIndex(campo == "SpinEdit2" ? 1 : 2);
            // What a user does: the field's text selected and deleted, then the keys.
            auto teclear = [&] {
                spin->setFocus();
                spin->selectAll();
                // The text is selected first, so Backspace empties the field and the typed keys
                // replace the old number instead of adding to it.
                QTest::keyClick(spin, Qt::Key_Backspace);
                QTest::keyClicks(spin, tecleado);
            };
            teclear();
            QVERIFY(spin->hasFocus());
            QCOMPARE(spin->text(), escrito);
            // Moving the focus away is what makes the field clamp its text; before that it still
            // shows the keys exactly as typed.
            En("Button2")->setFocus();
            QCOMPARE(spin->text(), limitado);

            // Typed again, then Aceptar clicked with the mouse: the limited number is stored.
            teclear();
            Pulsar("Button1");
        });
        const int guardado =
            campo == "SpinEdit2" ? Configuracion.TiempoHint : Configuracion.CantMaxBusquedas;
        QCOMPARE(guardado, limitado.toInt());
    }

    void applyingSwitchesTheGridsHintsAndTheirTime() {
        std::string larga;
        // Eight copies of "kalina " give a 56-character text for the only entry.
        for (int i = 0; i < 8; ++i)
            larga += "kalina ";
        ConIni("[general]\nver_hints=1\ntiempo_hint=2\n");
        ArrancarCon({{"kal", "Q", larga}});
        QVERIFY(HintVisible());

        // Off: the grid shows no hint, though its last one is still there.
        ConOpciones([&] {
            En<QCheckBox>("CheckBox3")->setChecked(false);
            Pulsar("Button1");
        });
        // Turning hints off stops the tooltip, but the grid still keeps its last hint text.
        QVERIFY(!Grilla()->Hint().empty());
        QVERIFY(!HintVisible());

        // On again, with another time, through Guardar.
        ConOpciones([&] {
            En<QCheckBox>("CheckBox3")->setChecked(true);
            En<QSpinBox>("SpinEdit2")->setValue(9);
            Pulsar("Button3");
        });
        // 9 seconds applied through Guardar gives a pause of 9000 ms, and the hints come back on.
        QCOMPARE(TAplicacion::PausaOcultarHint, 9000);
        QVERIFY(HintVisible());
    }

    void erasedHistoryStaysErasedAfterCancelar() {
        ConIni("[general]\nver_hints=0\n[items_busquedas]\ncadena1=kal\ncadena2=tin\n");
        Arrancar();
        auto* caja = DlgBuscar->findChild<QComboBox*>("ComboBox1");
        QCOMPARE(caja->count(), 2);
        ConOpciones([&] {
            Pulsar("Button5");
            QCOMPARE(caja->count(), 0);
            // Button5 empties the search box and rewrites the file at once, removing the
            // items_busquedas section before the dialog closes.
            QCOMPARE(Ini(), "[general]\nver_hints=0\n");
            Pulsar("Button2");
        });
        // Cancelar does not bring the erased history back.
        QCOMPARE(caja->count(), 0);
        // The program ends: the history written as it quits is the empty one.
        QTimer::singleShot(0, w_.get(), [this] { w_->close(); });
        QCoreApplication::exec();
        QCOMPARE(Ini(), "[general]\nver_hints=0\n");
        QVERIFY(dialogos::prueba::Cajas().empty());
    }

    void failedSettingsWritesAreReportedAndTheProgramGoesOn_data() {
        QTest::addColumn<QString>("boton");
        QTest::newRow("Guardar") << "Button3";
        QTest::newRow("Borrar búsquedas almacenadas") << "Button5";
    }
    void failedSettingsWritesAreReportedAndTheProgramGoesOn() {
        QFETCH(QString, boton);
        const std::string ini = "[general]\nver_hints=0\n[items_busquedas]\ncadena1=kal\n";
        ConIni(ini);
        Arrancar();
        ConOpciones([&] {
            En<QSpinBox>("SpinEdit2")->setValue(5);
            {
                // While `limite` lives, the settings write fails. Activo confirms the limit really
                // took effect, so that the failure seen is the intended one.
                const LimiteEscritura limite(4);
                QVERIFY(limite.Activo());
                Pulsar(boton.toLatin1().constData());
            }
            // The failed write is reported, and the dialog stays open afterwards.
            QVERIFY(d_->isVisible());
            Pulsar("Button2");
        });
        // Exactly one message box appears, and it names the settings file. The file itself keeps
        // its earlier bytes.
        QCOMPARE(TextosCajas().size(), qsizetype(1));
        QVERIFY2(TextosCajas()[0].startsWith("No pudo completarse la operación.\n"
                                             "No se pudo grabar el archivo"),
                 qPrintable(TextosCajas()[0]));
        QVERIFY(TextosCajas()[0].contains("vorna.ini"));
        QCOMPARE(Ini(), ini);
        // What was done before the write stays done.
        if (boton == "Button3")
            QCOMPARE(Configuracion.TiempoHint, 5);
        else
            QCOMPARE(DlgBuscar->findChild<QComboBox*>("ComboBox1")->count(), 0);
        QVERIFY(w_->isVisible());
        // The program goes on: the dialog opens again.
        ConOpciones([] {});
    }

    void trackBarOpensOnTheRegisteredIcon_data() {
        // Each row sets DefaultIcon's "path,index" value. The bar position is the number after the
        // last comma minus one, clamped to 0..1. For example, ",5" gives 4 and shows as 1, ",0"
        // gives -1 and shows as 0, and "/p,2/vorna" ends in no number and gives 0.
        QTest::addColumn<QString>("icono"); // DefaultIcon's value; none: no store
        QTest::addColumn<int>("posicion");
        QTest::newRow("no association") << QString() << 0;
        QTest::newRow("index 1") << "/p/vorna,1" << 0;
        QTest::newRow("index 2") << "/p/vorna,2" << 1;
        QTest::newRow("index 5: 4, shown as 1") << "/p/vorna,5" << 1;
        QTest::newRow("index 0: -1, shown as 0") << "/p/vorna,0" << 0;
        QTest::newRow("not a number") << "/p,2/vorna" << 0;
    }
    void trackBarOpensOnTheRegisteredIcon() {
        QFETCH(QString, icono);
        QFETCH(int, posicion);
        if (!icono.isNull()) {
            // A store is written only for rows that give a value, so the first row opens without
            // any store.
            fs::create_directories(Clases().parent_path());
            plataforma::GrabarArchivo(Clases(),
                                      "[Vorna.File\\DefaultIcon]\n@=" + icono.toStdString() + "\n");
        }
        Arrancar();
        // The two icons must differ, or the preview check could not tell the bar's positions
        // apart.
        QVERIFY(Icono("N_ETM01") != Icono("N_ETM02"));
        ConOpciones([&] {
            QCOMPARE(En<QSlider>("TrackBar1")->value(), posicion);
            QCOMPARE(Vista(), Icono(posicion == 1 ? "N_ETM02" : "N_ETM01"));
        });
        // Opening leaves the key, empty when there was none.
        if (icono.isNull())
            QCOMPARE(plataforma::LeerArchivo(Clases()), "[Vorna.File\\DefaultIcon]\r\n");
    }

    void associationRegistersTheIconOfTheTrackBar() {
        Arrancar();
        ConOpciones([&] {
            auto* barra = En<QSlider>("TrackBar1");
            QCOMPARE(barra->minimum(), 0);
            QCOMPARE(barra->maximum(), 1);
            QCOMPARE(barra->tickPosition(), QSlider::TicksBelow);
            // The store as it was before the bar moves. Moving the bar must change only the
            // preview, never the file.
            const std::string almacen = plataforma::LeerArchivo(Clases());
            // Moving the bar changes the preview alone.
            barra->setValue(1);
            QCOMPARE(Vista(), Icono("N_ETM02"));
            barra->setValue(0);
            QCOMPARE(Vista(), Icono("N_ETM01"));
            barra->setValue(1);
            QCOMPARE(plataforma::LeerArchivo(Clases()), almacen);

            // Button4 registers immediately and leaves the dialog open, so the Cancelar that
            // follows has nothing left to undo.
            Pulsar("Button4");
            QVERIFY(d_->isVisible());
            Pulsar("Button2");
        });
        const std::string programa = Ruta("vorna").string();
        // DefaultIcon gets the program path and the bar position plus one (position 1 gives ",2").
        // ".etm" is mapped to the class, the class gets its name, and the open command quotes both
        // the program and "%1".
        QCOMPARE(plataforma::LeerArchivo(Clases()),
                 "[Vorna.File\\DefaultIcon]\r\n@=" + programa +
                     ",2\r\n[.etm]\r\n@=Vorna.File\r\n[Vorna.File]\r\n@=Archivo de etimologías\r\n"
                     "[Vorna.File\\shell\\open\\command]\r\n@=\"" +
                     programa + "\" \"%1\"\r\n");
        QVERIFY(fs::exists(Ruta("datos") / "applications" / "org.example.Vorna.desktop"));
        QVERIFY(dialogos::prueba::Cajas().empty());
        // The registration outlives the cancelled dialog: the next one shows it.
        ConOpciones([&] {
            QCOMPARE(En<QSlider>("TrackBar1")->value(), 1);
            QCOMPARE(Vista(), Icono("N_ETM02"));
        });
    }

    void associationFailuresAreReported_data() {
        QTest::addColumn<bool>("almacenInaccesible");
        QTest::addColumn<QMessageBox::Icon>("icono");
        QTest::addColumn<QString>("texto");
        QTest::newRow("the classes store cannot be opened")
            << true << QMessageBox::NoIcon << "Error accediendo al registro.";
        QTest::newRow("a desktop tool fails")
            << false << QMessageBox::Critical
            << "No pudo completarse la operación.\n"
               "\"update-desktop-database\" terminó con el estado 3.";
    }
    void associationFailuresAreReported() {
        QFETCH(bool, almacenInaccesible);
        QFETCH(QMessageBox::Icon, icono);
        QFETCH(QString, texto);
        // A regular file where the data folder should be means no folder can be made under it, so
        // the store cannot be reached. Otherwise only update-desktop-database fails, exiting with
        // 3.
        if (almacenInaccesible)
            plataforma::GrabarArchivo(Ruta("datos"), "un archivo donde va una carpeta");
        else
            Herramienta("update-desktop-database", 3);
        Arrancar();
        ConOpciones([&] {
            // With no store that can be read, the bar opens at 0.
            QCOMPARE(En<QSlider>("TrackBar1")->value(), 0);
            Pulsar("Button4");
            QVERIFY(d_->isVisible());
        });
        // Each kind of failure gives exactly one box. An unreachable store gives a box with no
        // icon; a failed tool gives a critical box that names the tool and its exit status.
        QCOMPARE(TextosCajas(), QStringList{texto});
        QCOMPARE(dialogos::prueba::Cajas()[0].icono, icono);
        QVERIFY(w_->isVisible());
    }
};

int main(int argc, char** argv) {
    return EjecutarPrueba<PruebaOpciones>(argc, argv);
}

#include "test_opciones.moc"
