// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The find dialog and the main window's find commands, driven offscreen through the real
// widgets: the search through the dialog, "Buscar siguiente", the completion as the user
// types, the field boxes, and the history across runs of the program. Boxes answer through
// the dialog seam.
#include "mainwin/ModeloGrilla.h"
#include "mainwin/Unit1.h"
#include "mainwin/VistaGrilla.h"
#include "platform/Dialogos.h"
#include "platform/TextoQt.h"
#include "search/Buscar.h"
#include "search/Coincidencia.h"
#include "tests/LimiteEscritura.h"
#include "tests/ProgramaPrueba.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <sys/stat.h>

#include <functional>
#include <memory>

namespace fs = std::filesystem;

namespace {

// The sample dictionary. The expected rows show the grid holds it in the order alkar, Eärendil,
// Éru, Kalen, Kalma, and the "from the current row" and "no wrap-around" cases depend on that
// order.
const std::vector<Fila> kMuestra = {
    {"Kalen", "S", "kala-"}, {"alkar", "N", "kal-"}, {"E\xE4rendil", "Q", "ear-"},
    {"\xC9ru", "Q", "er-"},  {"Kalma", "Q", "kal-"},
};

// How ConDialogo ends the dialog: the OK button, the Cancelar button, or closing the window.
enum Cierre { OK, Cancelar, Cruz };

} // namespace

// Lets OpcionesBusqueda be a column of QTest data, which QFETCH needs.
Q_DECLARE_METATYPE(OpcionesBusqueda)

class PruebaBuscar : public ProgramaPrueba {
    Q_OBJECT

    // The program ends as the user ends it: the main window is closed while the application's
    // loop runs, and the loop ends.
    void Salir() {
        // Posted with no delay, so the close happens only once exec below runs the loop; the
        // window as context drops the call if the window is already gone.
        QTimer::singleShot(0, w_.get(), [this] { w_->close(); });
        bool colgado = false;
        // A guard of 20 seconds: if closing the window does not end the loop, the guard ends it
        // and marks the test as hung instead of letting it wait forever.
        QTimer guardia;
        guardia.setSingleShot(true);
        connect(&guardia, &QTimer::timeout, [&] {
            colgado = true;
            QCoreApplication::quit();
        });
        guardia.start(20000);
        QCoreApplication::exec();
        QVERIFY2(!colgado, "closing the main window ends the application's loop");
        QVERIFY(!w_->isVisible());
    }
    // The main window and its dialogs are destroyed.
    void DestruirVentana() {
        // Destroying the main window must also clear the global dialog pointer, which the check
        // after it verifies.
        w_.reset();
        QVERIFY(!DlgBuscar);
    }

    // Looks a control of the find dialog up by object name; a missing one stops the whole run at
    // once, naming it, instead of failing later on a null pointer.
    template <typename T = QWidget> static T* En(const char* nombre) {
        T* c = DlgBuscar->findChild<T*>(nombre);
        if (!c) qFatal("no hay %s", nombre);
        return c;
    }
    static QComboBox* Caja() { return En<QComboBox>("ComboBox1"); }
    // The editable box's line edit, where typed keys and Backspace go.
    static QLineEdit* Edicion() { return Caja()->lineEdit(); }
    static QStringList Items() {
        QStringList r;
        for (int i = 0; i < Caja()->count(); ++i)
            r << Caja()->itemText(i);
        return r;
    }
    // Scans the model rows for the word in column 0 and turns the model row into a grid row; a
    // word not found stops the run.
    size_t FilaDe(const QString& palabra) const {
        for (int f = 0; f < w_->Modelo().rowCount(); ++f)
            if (w_->Modelo().index(f, 0).data().toString() == palabra)
                return TModeloGrilla::Fila(f);
        qFatal("no está %s", qPrintable(palabra));
    }
    size_t Actual() const { return TModeloGrilla::Fila(Grilla()->currentIndex().row()); }
    // Takes a grid row and turns it back into a model row before making that cell current.
    void PonerActual(size_t fila, int columna) const {
        Grilla()->setCurrentIndex(w_->Modelo().index(TModeloGrilla::FilaModelo(fila), columna));
    }
    // The rows selected, as grid rows.
    std::vector<size_t> Seleccionadas() const {
        // selectedRows gives only rows selected in full, so a lone selected cell would not show up
        // here.
        std::vector<size_t> r;
        for (const QModelIndex& i : Grilla()->selectionModel()->selectedRows())
            r.push_back(TModeloGrilla::Fila(i.row()));
        return r;
    }
    // Typed into the box key by key, accented letters too.
    static void Teclear(const QString& texto) {
        // An ASCII character is sent with its own key code; any other is sent as an unknown key
        // carrying the character as text, which the line edit inserts all the same.
        for (const QChar c : texto)
            QTest::sendKeyEvent(QTest::Click, Edicion(),
                                c.unicode() < 128 ? QTest::asciiToKey(char(c.unicode()))
                                                  : Qt::Key_unknown,
                                QString(c), Qt::NoModifier);
    }
    // Runs `comando` (one that shows the find dialog); `guion` acts on the dialog while it
    // shows modally, and the dialog is then closed as `cierre` says.
    void ConDialogo(const std::function<void()>& comando, const std::function<void()>& guion,
                    Cierre cierre) {
        // Records whether the dialog was up and modal at the moment the script runs, that is,
        // inside the modal loop the command started.
        bool mostrado = false;
        // A zero-delay timer fires from the first event loop that runs, here the dialog's own
        // modal loop, since the command blocks until the dialog closes.
        QTimer::singleShot(0, this, [&] {
            mostrado = DlgBuscar->isVisible() && QApplication::activeModalWidget() == DlgBuscar;
            // When the dialog is not shown modally the script does nothing, and the check after
            // the command reports it.
            if (!mostrado) return;
            guion();
            switch (cierre) {
            case OK:
                QTest::mouseClick(En("Button1"), Qt::LeftButton);
                break;
            case Cancelar:
                QTest::mouseClick(En("Button2"), Qt::LeftButton);
                break;
            case Cruz:
                DlgBuscar->close();
                break;
            }
            // A script that failed to close it does not hang the test.
            if (DlgBuscar->isVisible()) DlgBuscar->done(QDialog::Rejected);
        });
        // Blocks while the dialog is shown modally; the timer above runs the script and closes it.
        comando();
        QVERIFY2(mostrado, "the find dialog shows modally");
        QVERIFY(!DlgBuscar->isVisible());
    }
    // The find command with a text typed into the box and the options set as given.
    void Buscar(const QString& texto, Cierre cierre = OK,
                const std::function<void()>& opciones = {}) {
        // The text is typed first and the options set after, so the boxes the script checks are
        // the state the dialog reads on closing.
        ConDialogo([this] { w_->Buscar1Click(); },
                   [&] {
                       Teclear(texto);
                       if (opciones) opciones();
                   },
                   cierre);
    }

private slots:
    // Each test starts from a new setup with the languages Q and S, the origins of the sample
    // rows.
    void init() { Preparar({.lenguajes = "Q=Quenya\nS=Sindarin\n"}); }
    void cleanup() { Terminar(); }

    // The dialog's controls with their texts and starting check marks, its layout, its fixed size
    // and its tab order.
    void dialogControlsAndLayout() {
        Arrancar();
        TDlgBuscar& d = *DlgBuscar;
        QCOMPARE(d.windowTitle(), "Buscar");
        QCOMPARE(d.parentWidget(), w_.get());
        struct Control {
            const char* nombre;
            QString texto;
            bool marcada;
        };
        const Control casillas[] = {
            {"CheckBox1", "Palabra", true},
            {"CheckBox3", "Lengua", false},
            {"CheckBox2", "Raíz", false},
            {"CheckBox4", "Desde el principio", true},
            {"CheckBox5", "Mayúsculas y minúsculas", false},
            {"CheckBox6", "Búsqueda exacta", false},
            {"CheckBox7", "Búsqueda inteligente", true},
        };
        for (const Control& c : casillas) {
            QCOMPARE(En<QCheckBox>(c.nombre)->text(), c.texto);
            QVERIFY2(En<QCheckBox>(c.nombre)->isChecked() == c.marcada, c.nombre);
        }
        auto* ok = En<QPushButton>("Button1");
        auto* cancelar = En<QPushButton>("Button2");
        QCOMPARE(ok->text(), "&OK");
        QCOMPARE(cancelar->text(), "&Cancelar");
        // OK is the default button but stays disabled while the box is empty, so Enter on an empty
        // box has nothing to press.
        QVERIFY(ok->isDefault() && !ok->isEnabled() && cancelar->isEnabled());
        QVERIFY(Caja()->isEditable());
        QCOMPARE(Caja()->currentText(), QString());
        QCOMPARE(En<QLabel>("Label1")->text(), "Buscar:");
        QCOMPARE(En<QLabel>("Label1")->buddy(), Caja());

        // The label and the box above, the field boxes framed on the left in their order, the
        // options framed on the right in theirs, the buttons below.
        d.show();
        // Positions mean something only once the dialog is laid out and shown.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Each control's rectangle in the dialog's coordinates, so controls inside different group
        // boxes can be compared.
        auto rect = [&](QWidget* w) { return QRect(w->mapTo(&d, QPoint()), w->size()); };
        auto campos = En<QGroupBox>("GroupBox1");
        auto opciones = En<QGroupBox>("GroupBox2");
        QCOMPARE(En<QCheckBox>("CheckBox1")->parentWidget(), campos);
        QCOMPARE(En<QCheckBox>("CheckBox7")->parentWidget(), opciones);
        QVERIFY(rect(campos).right() < rect(opciones).left());
        QVERIFY(rect(Caja()).bottom() < rect(campos).top());
        QVERIFY(rect(En("Label1")).bottom() <= rect(Caja()).top());
        QVERIFY(rect(campos).bottom() < rect(ok).top());
        QVERIFY(rect(ok).right() < rect(cancelar).left());
        for (const auto& [arriba, abajo] : {std::pair{"CheckBox1", "CheckBox3"},
                                            {"CheckBox3", "CheckBox2"},
                                            {"CheckBox4", "CheckBox5"},
                                            {"CheckBox5", "CheckBox6"},
                                            {"CheckBox6", "CheckBox7"}})
            QVERIFY2(rect(En(arriba)).bottom() < rect(En(abajo)).top(), arriba);
        // A fixed size.
        QCOMPARE(d.minimumSize(), d.maximumSize());

        // Tab goes through the box, the fields, the options and the buttons (OK once enabled).
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(QApplication::focusWidget(), Caja());
        // Typing a character enables OK, which lets it take part in the tab order; a disabled
        // button gets no focus.
        Teclear("x");
        QStringList orden;
        // Ten Tab presses cover the chain once, starting from the box that has the focus.
        for (int i = 0; i < 10; ++i) {
            orden << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(orden,
                 (QStringList{"ComboBox1", "CheckBox1", "CheckBox3", "CheckBox2", "CheckBox4",
                              "CheckBox5", "CheckBox6", "CheckBox7", "Button1", "Button2"}));
        d.hide();
    }

    void searchThroughTheDialog_data() {
        // The field boxes "Palabra", "Lengua" and "Raíz", in that order.
        const std::array<bool, 3> palabra{true, false, false}, lengua{false, true, false},
            raiz{false, false, true};
        QTest::addColumn<QString>("texto");
        QTest::addColumn<OpcionesBusqueda>("opciones"); // as the dialog's boxes are checked
        QTest::addColumn<QString>("desde");             // the current row's word
        QTest::addColumn<QString>("hallada");           // none: "Cadena no encontrada"
        // Kalma is the last grid row, so finding Kalen above it shows the search began at the top.
        QTest::newRow("c finds K, case ignored")
            << "calen" << OpcionesBusqueda{.Mayusculas = false, .Inteligente = true} << "Kalma"
            << "Kalen";
        // Without the smart search "calen" finds no row at all, so the current row stays alkar.
        QTest::newRow("c is not K without folding")
            << "calen" << OpcionesBusqueda{.Inteligente = false} << "alkar"
            << "";
        QTest::newRow("accent folded")
            << "earendil" << OpcionesBusqueda{.Inteligente = true} << "Kalma"
            << "Eärendil";
        QTest::newRow("accent not folded")
            << "earendil" << OpcionesBusqueda{.Inteligente = false} << "alkar"
            << "";
        QTest::newRow("é is not É without case")
            << "é" << OpcionesBusqueda{.Mayusculas = false, .Inteligente = false} << "alkar"
            << "";
        QTest::newRow("É with case")
            << "É" << OpcionesBusqueda{.Mayusculas = true, .Inteligente = false} << "alkar"
            << "Éru";
        QTest::newRow("case counts") << "kalen" << OpcionesBusqueda{.Mayusculas = true} << "alkar"
                                     << "";
        // An exact search needs the whole root: "kal" is not "kal-", while "kal-" is alkar's root
        // and is found from the top.
        QTest::newRow("exact: kal is not kal-")
            << "kal" << OpcionesBusqueda{.Campos = raiz, .Exacta = true} << "alkar"
            << "";
        QTest::newRow("exact: kal- is")
            << "kal-" << OpcionesBusqueda{.Campos = raiz, .Exacta = true} << "Kalma"
            << "alkar";
        QTest::newRow("anywhere: kal in kal-")
            << "kal" << OpcionesBusqueda{.Campos = raiz, .Exacta = false} << "Kalma"
            << "alkar";
        // With only Palabra checked, "kal" is looked for in the words alone, and Kalen is the
        // first word holding it without case.
        QTest::newRow("only the checked fields")
            << "kal" << OpcionesBusqueda{.Campos = palabra} << "alkar"
            << "Kalen";
        // "s" equals Kalen's origin "S" when case is ignored; with case counting nothing matches
        // and the row stays Kalma.
        QTest::newRow("origin") << "s" << OpcionesBusqueda{.Campos = lengua, .Exacta = true}
                                << "Kalma"
                                << "Kalen";
        QTest::newRow("origin, case counts")
            << "s" << OpcionesBusqueda{.Campos = lengua, .Mayusculas = true, .Exacta = true}
            << "Kalma"
            << "";
        // Word and origin checked, exact: alkar's origin "N" equals "n" without case.
        QTest::newRow("two fields")
            << "n" << OpcionesBusqueda{.Campos = {true, true, false}, .Exacta = true} << "Kalma"
            << "alkar";
        // Without "Desde el principio" the search starts at the current row itself, so alkar,
        // whose root holds "kal", is found in place.
        QTest::newRow("from the current row, which matches")
            << "kal" << OpcionesBusqueda{.Campos = raiz, .DesdeElPrincipio = false} << "alkar"
            << "alkar";
        // From Eärendil down, Éru's root "er-" fails and Kalen's "kala-" is the first holding
        // "kal".
        QTest::newRow("from the current row, down")
            << "kal" << OpcionesBusqueda{.Campos = raiz, .DesdeElPrincipio = false} << "Eärendil"
            << "Kalen";
        // Starting at Kalen, alkar lies above it and the search does not go back round to the top.
        QTest::newRow("no wrap-around")
            << "alkar" << OpcionesBusqueda{.DesdeElPrincipio = false} << "Kalen"
            << "";
    }
    // After OK the found row is the current one, the column stays 1 and only that row is selected;
    // when nothing is found one information box with only OK is shown and the row stays where it
    // was.
    void searchThroughTheDialog() {
        QFETCH(QString, texto);
        QFETCH(OpcionesBusqueda, opciones);
        QFETCH(QString, desde);
        QFETCH(QString, hallada);
        ArrancarCon(kMuestra);
        const size_t inicio = FilaDe(desde);
        PonerActual(inicio, 1);
        Buscar(texto, OK, [&] {
            const std::pair<const char*, bool> marcas[] = {
                {"CheckBox1", opciones.Campos[0]},  {"CheckBox3", opciones.Campos[1]},
                {"CheckBox2", opciones.Campos[2]},  {"CheckBox4", opciones.DesdeElPrincipio},
                {"CheckBox5", opciones.Mayusculas}, {"CheckBox6", opciones.Exacta},
                {"CheckBox7", opciones.Inteligente}};
            for (const auto& [nombre, marcada] : marcas)
                En<QCheckBox>(nombre)->setChecked(marcada);
        });
        // With no match the expected row is the start row.
        const size_t esperada = hallada.isEmpty() ? inicio : FilaDe(hallada);
        // TextosCajas gives the texts of the message boxes shown through the dialog seam.
        QCOMPARE(TextosCajas(),
                 hallada.isEmpty() ? QStringList{"Cadena no encontrada"} : QStringList());
        if (hallada.isEmpty()) {
            QCOMPARE(dialogos::prueba::Cajas()[0].icono, QMessageBox::Information);
            QCOMPARE(dialogos::prueba::Cajas()[0].botones,
                     QMessageBox::StandardButtons(QMessageBox::Ok));
        }
        QCOMPARE(Actual(), esperada);
        QCOMPARE(Grilla()->currentIndex().column(), 1);
        QCOMPARE(Seleccionadas(), std::vector<size_t>{esperada});
    }

    // A cell longer than the matcher transforms at once, its match past the 256th byte.
    void longCellMatchesPastItsStart() {
        // The root holds 300 'x' before the word, so the match lies well past the 256th byte.
        ArrancarCon({{"ala", "Q", "al-"}, {"beleg", "S", std::string(300, 'x') + "E\xE4rendil"}});
        PonerActual(FilaDe("ala"), 0);
        // Only Raíz checked, so the match can come only from the long root.
        Buscar("earendil", OK, [] {
            En<QCheckBox>("CheckBox1")->setChecked(false);
            En<QCheckBox>("CheckBox2")->setChecked(true);
        });
        QVERIFY(TextosCajas().isEmpty());
        QCOMPARE(Actual(), FilaDe("beleg"));
    }

    void foundRowIsScrolledIntoView() {
        std::vector<Fila> filas;
        for (int i = 0; i < 300; ++i)
            filas.push_back({"w" + std::to_string(1000 + i), "Q", "r"});
        ArrancarCon(filas);
        Buscar("w1299");
        // w1299 is the 300th word and its grid row is 300, so grid rows count from 1.
        QCOMPARE(Actual(), size_t(300));
        const QRect celda = Grilla()->visualRect(Grilla()->currentIndex());
        // The found cell lies wholly inside the viewport, so the grid scrolled down to it.
        QVERIFY(Grilla()->viewport()->rect().contains(celda));
        QVERIFY(TextosCajas().isEmpty());
    }

    void findAgain() {
        TDlgMain& w = ArrancarCon(kMuestra);
        // "Buscar siguiente" starts disabled, before any search has been made.
        QAction* siguiente = Accion("Buscarsiguiente1");
        QVERIFY(!siguiente->isEnabled());
        // A cancelled dialog enables nothing.
        Buscar("kal", Cancelar);
        QVERIFY(!siguiente->isEnabled());
        // "kal" in the roots: alkar, Kalen, Kalma. A search that finds nothing still enables it.
        Buscar("zzz");
        QVERIFY(siguiente->isEnabled());
        QCOMPARE(TextosCajas(), QStringList{"Cadena no encontrada"});
        Buscar("kal", OK, [] {
            En<QCheckBox>("CheckBox2")->setChecked(true);
            En<QCheckBox>("CheckBox1")->setChecked(false);
        });
        // With "Desde el principio" checked, alkar, the first grid row whose root holds "kal", is
        // found.
        QCOMPARE(Actual(), FilaDe("alkar"));
        QVERIFY(En<QCheckBox>("CheckBox4")->isChecked());

        // F3 starts below the current row whatever "Desde el principio" says, and leaves it.
        w.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &w);
        for (const char* palabra : {"Kalen", "Kalma"}) {
            // Each F3 finds the next root match below the current row: Kalen after alkar, then
            // Kalma.
            QTest::keyClick(&w, Qt::Key_F3);
            QCOMPARE(Actual(), FilaDe(palabra));
            QVERIFY(En<QCheckBox>("CheckBox4")->isChecked());
        }
        // Past the last match: the message, the row stays, no wrap-around.
        QTest::keyClick(&w, Qt::Key_F3);
        // Each failed search adds one more box, so the list of box texts grows to two.
        QCOMPARE(TextosCajas(), (QStringList{"Cadena no encontrada", "Cadena no encontrada"}));
        QCOMPARE(Actual(), FilaDe("Kalma"));

        // After a cancelled dialog, F3 uses the text the user left in the box.
        Buscar("Éru", Cancelar, [] { En<QCheckBox>("CheckBox1")->setChecked(true); });
        // Grid row 1 is alkar; below it Éru is the first word matching, with Palabra now checked
        // as well as Raíz.
        PonerActual(1, 0);
        siguiente->trigger();
        QCOMPARE(Actual(), FilaDe("Éru"));

        // Loading another dictionary keeps it; an empty dictionary disables it.
        w.AbrirDiccionario(Camino("d.etm"));
        QVERIFY(siguiente->isEnabled());
        // Deleting every row leaves the program with no data, and the command goes disabled with
        // it.
        Grilla()->selectAll();
        w.Borrar1Click();
        QVERIFY(w.SinDatos);
        QVERIFY(!siguiente->isEnabled());
    }

    // Ctrl+F, the toolbar's BtnFind button and the Buscar2 action each open the same find dialog
    // modally.
    void ctrlFAndTheFindButtonShowTheDialog() {
        TDlgMain& w = ArrancarCon(kMuestra);
        // The shortcut reaches the window only once it is active.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ConDialogo([&] { QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier); },
                   [] { Teclear("Kalma"); }, OK);
        QCOMPARE(Actual(), FilaDe("Kalma"));
        ConDialogo([&] { w.findChild<QToolButton*>("BtnFind")->click(); }, [] { Teclear("alkar"); },
                   OK);
        QCOMPARE(Actual(), FilaDe("alkar"));
        ConDialogo([&] { Accion("Buscar2")->trigger(); }, [] { Teclear("Kalen"); }, OK);
        QCOMPARE(Actual(), FilaDe("Kalen"));
    }

    void enterAndEscape() {
        ArrancarCon(kMuestra);
        // Enter on an empty box does nothing; with a text it is OK.
        ConDialogo([this] { w_->Buscar1Click(); },
                   [] {
                       QTest::keyClick(Edicion(), Qt::Key_Return);
                       QVERIFY(DlgBuscar->isVisible());
                       Teclear("Kalma");
                       QTest::keyClick(Edicion(), Qt::Key_Return);
                       // Enter with a text accepts the dialog like OK; the close asked for
                       // afterwards finds it already hidden and does nothing.
                       QVERIFY(!DlgBuscar->isVisible());
                       QCOMPARE(DlgBuscar->result(), int(QDialog::Accepted));
                   },
                   Cruz);
        QCOMPARE(Actual(), FilaDe("Kalma"));
        // Enter put nothing in the list besides the close's own text.
        QCOMPARE(Items(), QStringList{"Kalma"});
        ConDialogo([this] { w_->Buscar1Click(); },
                   [] {
                       Teclear("alkar");
                       // Escape rejects the dialog: the row stays Kalma and no box is shown.
                       QTest::keyClick(Edicion(), Qt::Key_Escape);
                       QCOMPARE(DlgBuscar->result(), int(QDialog::Rejected));
                   },
                   Cruz);
        QCOMPARE(Actual(), FilaDe("Kalma"));
        QVERIFY(TextosCajas().isEmpty());
    }

    // Clicking the only checked field box leaves it checked; with two checked, one may be
    // unchecked.
    void fieldBoxesNeverAllUnchecked_data() {
        // The boxes checked, in the order CheckBox1 ("Palabra"), CheckBox3, CheckBox2.
        QTest::addColumn<QStringList>("marcadas");
        QTest::addColumn<QString>("pulsada");
        QTest::addColumn<QStringList>("despues");
        QTest::newRow("the only one, Palabra")
            << QStringList{"CheckBox1"} << "CheckBox1" << QStringList{"CheckBox1"};
        QTest::newRow("the only one, Raíz")
            << QStringList{"CheckBox2"} << "CheckBox2" << QStringList{"CheckBox2"};
        QTest::newRow("one of two")
            << QStringList{"CheckBox1", "CheckBox3"} << "CheckBox1" << QStringList{"CheckBox3"};
        QTest::newRow("checking another")
            << QStringList{"CheckBox1"} << "CheckBox3" << QStringList{"CheckBox1", "CheckBox3"};
    }
    void fieldBoxesNeverAllUnchecked() {
        QFETCH(QStringList, marcadas);
        QFETCH(QString, pulsada);
        QFETCH(QStringList, despues);
        Arrancar();
        const char* nombres[] = {"CheckBox1", "CheckBox3", "CheckBox2"};
        // The states are set in code before the dialog shows, and only the click below goes
        // through the mouse.
        for (const char* n : nombres)
            En<QCheckBox>(n)->setChecked(marcadas.contains(n));
        DlgBuscar->show();
        QVERIFY(QTest::qWaitForWindowExposed(DlgBuscar));
        // A real mouse click, so the dialog reacts as it does to the user.
        QTest::mouseClick(En(qPrintable(pulsada)), Qt::LeftButton);
        QStringList r;
        for (const char* n : nombres)
            if (En<QCheckBox>(n)->isChecked()) r << n;
        QCOMPARE(r, despues);
        DlgBuscar->hide();
    }

    // Trace of the first row: "kal" completes to kalma, the first item starting with it, "ma"
    // selected; "t" types over the selection, giving kalt, which completes to kalta; Backspace
    // first removes the selected part, and deleting never completes.
    void completionWhileTyping_data() {
        QTest::addColumn<QStringList>("historia");
        // Each step: the keys typed ("<" is Backspace), then the box's text, its selected
        // part and whether OK is enabled.
        QTest::addColumn<QStringList>("pasos");
        QTest::newRow("completes, types over, deletes")
            << QStringList{"kalma", "kalta"}
            << QStringList{"kal|kalma|ma|1", "t|kalta|a|1", "<|kalt||1", "<|kal||1",
                           "m|kalma|a|1",    "<|kalm||1",   "<|kal||1",  "<<<|||0"};
        // Kalma is skipped for "k" because case counts, and kalta, before kalma in the list, wins;
        // with "K" Kalma is taken.
        QTest::newRow("the oldest item first, case counts")
            << QStringList{"Kalma", "kalta", "kalma"}
            << QStringList{"k|kalta|alta|1", "<|k||1", "<|||0", "K|Kalma|alma|1",
                           "<|K||1",         "<|||0",  "x|x||1"};
        QTest::newRow("case counts") << QStringList{"Kalma"} << QStringList{"k|k||1", "a|ka||1"};
        QTest::newRow("accented texts") << QStringList{"lótë"} << QStringList{"ló|lótë|të|1"};
        QTest::newRow("no history") << QStringList{} << QStringList{"kal|kal||1"};
    }
    // The history is written as cadena1, cadena2 and so on in [items_busquedas], and the box's
    // list must come back in that order.
    void completionWhileTyping() {
        QFETCH(QStringList, historia);
        QFETCH(QStringList, pasos);
        std::string ini = "[items_busquedas]\n";
        for (int i = 0; i < historia.size(); ++i)
            ini += "cadena" + std::to_string(i + 1) + "=" + plataforma::DesdeQString(historia[i]) +
                   "\n";
        ConIni(ini);
        Arrancar();
        QCOMPARE(Items(), historia);
        DlgBuscar->show();
        QVERIFY(QTest::qWaitForWindowExposed(DlgBuscar));
        for (const QString& paso : pasos) {
            // The four parts of a step: keys, text, selected part and the OK state as "1" or "0".
            const QStringList p = paso.split('|');
            for (const QChar c : p[0]) {
                if (c == u'<')
                    QTest::keyClick(Edicion(), Qt::Key_Backspace);
                else
                    Teclear(QString(c));
            }
            QCOMPARE(Edicion()->text(), p[1]);
            QCOMPARE(Edicion()->selectedText(), p[2]);
            if (p[2].isEmpty()) {
                QVERIFY(!Edicion()->hasSelectedText());
            } else {
                // The caret after the typed text, the rest of the item selected.
                QCOMPARE(Edicion()->cursorPosition(), int(p[1].size() - p[2].size()));
            }
            QCOMPARE(En<QPushButton>("Button1")->isEnabled(), p[3] == "1");
        }
        DlgBuscar->hide();
    }

    // Two Down presses take the second item, "kal"; Backspace then deletes one character without
    // completing to kalma.
    void aTextTakenFromTheListIsNotCompleted() {
        ConIni("[items_busquedas]\ncadena1=kalma\ncadena2=kal\n");
        Arrancar();
        DlgBuscar->show();
        QVERIFY(QTest::qWaitForWindowExposed(DlgBuscar));
        QTest::keyClick(Edicion(), Qt::Key_Down);
        QTest::keyClick(Edicion(), Qt::Key_Down);
        QCOMPARE(Edicion()->text(), "kal");
        QTest::keyClick(Edicion(), Qt::Key_Backspace);
        QCOMPARE(Edicion()->text(), "ka");
        QVERIFY(!Edicion()->hasSelectedText());
        // Typing again completes.
        Teclear("l");
        QCOMPARE(Edicion()->text(), "kalma");
        DlgBuscar->hide();
    }

    void destroyedWhileTheBoxHasTheFocus() {
        // Long enough to live on the heap.
        const std::string ini = "[items_busquedas]\ncadena1=kalma y otras palabras largas\n";
        ConIni(ini);
        Arrancar();
        DlgBuscar->show();
        DlgBuscar->activateWindow();
        QTRY_COMPARE(QApplication::focusWidget(), Caja());
        // The box loses the focus as it goes, holding a text of its list.
        Teclear("k");
        Teclear("alma y otras palabras largas");
        // The window goes while the box still has the focus and holds that text; the file must
        // stay byte for byte as it was.
        DestruirVentana();
        QCOMPARE(Ini(), ini);
    }

    // Each time the dialog opens the box is empty, with OK disabled and the focus in the box;
    // minimising and restoring keep what is there.
    void showingTheDialogEmptiesTheBoxMinimisingDoesNot() {
        ConIni("[items_busquedas]\ncadena1=kalma\n");
        ArrancarCon(kMuestra);
        Buscar("kal", Cancelar);
        // Left as the user left it: "kal" typed, "ma" completed.
        QCOMPARE(DlgBuscar->Texto(), "kalma");
        ConDialogo([this] { w_->Buscar1Click(); },
                   [] {
                       QCOMPARE(Edicion()->text(), QString());
                       // TextoPrevio is emptied when the dialog opens too.
                       QVERIFY(DlgBuscar->TextoPrevio.empty());
                       QVERIFY(!En("Button1")->isEnabled());
                       QCOMPARE(DlgBuscar->focusWidget(), Caja());
                       Teclear("k");
                       QCOMPARE(Edicion()->text(), "kalma");
                       // Minimising and restoring close nothing and show nothing anew.
                       DlgBuscar->showMinimized();
                       DlgBuscar->showNormal();
                       QVERIFY(DlgBuscar->isVisible());
                       QCOMPARE(Edicion()->text(), "kalma");
                       // TextoPrevio holds only the typed "k", while the box shows the completed
                       // kalma.
                       QCOMPARE(DlgBuscar->TextoPrevio, "k");
                       // The history item plus the text of the cancelled dialog; every close adds
                       // its text, whatever button ends it.
                       QCOMPARE(Items(), (QStringList{"kalma", "kalma"}));
                   },
                   Cancelar);
        // The cancel of this dialog adds a third kalma; duplicates are kept.
        QCOMPARE(Items(), (QStringList{"kalma", "kalma", "kalma"}));
    }

    void historyAcrossRunsOfTheProgram_data() {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QStringList>("cerrados");  // texts, each ending "|OK", "|C" or "|X"
        QTest::addColumn<QStringList>("lista");     // the drop-down list before the end
        QTest::addColumn<QString>("escrito");       // the file after the end
        QTest::addColumn<QStringList>("siguiente"); // the list at the next start
        const QString otro = "[general]\nver_hints=1\n";
        // Trace: kal from the file, then each close adds its text, the blank one included; the
        // blank is written as no line, leaving cadena3 out, and at the next start it is gone from
        // the list while the others keep their blanks.
        QTest::newRow("every close adds, blanks leave gaps")
            << otro + "[items_busquedas]\ncadena1=kal\n"
            << QStringList{"Kalma|OK", "|C", " lóte|X", "Kalma|OK", "   kal  |C"}
            << QStringList{"kal", "Kalma", "", " lóte", "Kalma", "   kal  "}
            << otro + "[items_busquedas]\ncadena1=kal\ncadena2=Kalma\ncadena4= lóte\n"
                      "cadena5=Kalma\ncadena6=   kal  \n"
            // The blanks around a text come back with it.
            << QStringList{"kal", "Kalma", " lóte", "Kalma", "   kal  "};
        // With cant_max=3, adding d and e to a, b, c drops the two oldest, in the list already
        // during the run and in the file after.
        QTest::newRow("the oldest goes at the limit")
            << "[busquedas]\ncant_max=3\n[items_busquedas]\ncadena1=a\ncadena2=b\ncadena3=c\n"
            << QStringList{"d|C", "e|OK"} << QStringList{"c", "d", "e"}
            << "[busquedas]\ncant_max=3\n[items_busquedas]\ncadena1=c\ncadena2=d\ncadena3=e\n"
            << QStringList{"c", "d", "e"};
        // With almacenar=0 the list still grows during the run, but the file keeps no
        // [items_busquedas] section.
        QTest::newRow("not stored")
            << "[busquedas]\nalmacenar=0\n[items_busquedas]\ncadena1=a\n"
            << QStringList{"b|OK"} << QStringList{"a", "b"} << "[busquedas]\nalmacenar=0\n"
            << QStringList{};
        // No file at the start and no search: no file is written at the end.
        QTest::newRow("no file, nothing searched")
            << QString() << QStringList{} << QStringList{} << QString() << QStringList{};
    }
    void historyAcrossRunsOfTheProgram() {
        QFETCH(QString, ini);
        QFETCH(QStringList, cerrados);
        QFETCH(QStringList, lista);
        QFETCH(QString, escrito);
        QFETCH(QStringList, siguiente);
        if (!ini.isNull()) ConIni(plataforma::DesdeQString(ini));
        // Inode numbers taken before, during and after are compared: an unchanged number shows the
        // file was not replaced in between.
        struct stat antes {};
        ::stat(RutaIni().c_str(), &antes);

        ArrancarCon(kMuestra);
        for (const QString& c : cerrados) {
            const QStringList partes = c.split('|');
            Buscar(partes[0], partes[1] == "OK" ? OK : partes[1] == "C" ? Cancelar : Cruz);
        }
        dialogos::prueba::Activar();
        QCOMPARE(Items(), lista);
        // Nothing is written before the end.
        struct stat durante {};
        ::stat(RutaIni().c_str(), &durante);
        // Searching alone does not replace the file.
        QCOMPARE(durante.st_ino, antes.st_ino);
        // The program ends through the close box: the history is written as the application
        // quits, while the windows still exist, and not again when they are destroyed.
        Salir();
        // The dialog still exists after the loop ends, so the history was written while the
        // windows were alive.
        QVERIFY(DlgBuscar);
        QVERIFY(dialogos::prueba::Cajas().empty());
        // With no expected text the file must not exist; otherwise it must hold exactly the
        // expected text.
        if (escrito.isNull())
            QVERIFY(!fs::exists(RutaIni()));
        else
            QCOMPARE(QByteArray::fromStdString(Ini().value_or("")),
                     QByteArray::fromStdString(plataforma::DesdeQString(escrito)));
        struct stat alSalir {};
        ::stat(RutaIni().c_str(), &alSalir);
        DestruirVentana();
        struct stat despues {};
        ::stat(RutaIni().c_str(), &despues);
        // Destroying the windows after quitting does not replace the file again.
        QCOMPARE(despues.st_ino, alSalir.st_ino);
        QVERIFY(dialogos::prueba::Cajas().empty());

        // A new start reads the written file, and the box begins empty.
        Arrancar();
        QCOMPARE(Items(), siguiente);
        QCOMPARE(Caja()->currentText(), QString());
    }

    void aFailedWriteAtTheEndIsToldAndTheProgramEnds() {
        const std::string ini = "[items_busquedas]\ncadena1=kal\n";
        ConIni(ini);
        Arrancar();
        // The cancelled dialog adds Kalma, so there is history to write at the end.
        Buscar("Kalma", Cancelar);
        {
            // The write at the end runs under this limit, and Activo checks that the limit is in
            // force.
            const LimiteEscritura limite(8);
            QVERIFY(limite.Activo());
            Salir();
        }
        // Told as the application quits, not by a window being destroyed.
        QVERIFY(DlgBuscar);
        // Exactly one box, shown as the application quit, while the dialog still existed.
        QCOMPARE(TextosCajas().size(), qsizetype(1));
        DestruirVentana();
        // Destroying the windows shows no second box.
        QCOMPARE(TextosCajas().size(), qsizetype(1));
        QVERIFY2(TextosCajas()[0].startsWith("No se pudo grabar el historial de búsquedas.\n"),
                 qPrintable(TextosCajas()[0]));
        QVERIFY(TextosCajas()[0].contains("vorna.ini"));
        QCOMPARE(dialogos::prueba::Cajas()[0].icono, QMessageBox::Critical);
        // The failed write left the file as it was before.
        QCOMPARE(Ini(), ini);
    }
};

int main(int argc, char** argv) {
    return EjecutarPrueba<PruebaBuscar>(argc, argv);
}

#include "test_buscar.moc"
