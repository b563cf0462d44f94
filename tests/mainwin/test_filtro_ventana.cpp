// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's filter bar and "Atrás" and "Adelante", driven offscreen through the real
// widgets: typing filters the rows, the fields and the language, the count in the status bar,
// what acts on the rows shown, and the way back and forth between entries.
#include "mainwin/ModeloGrilla.h"
#include "mainwin/Unit1.h"
#include "mainwin/VistaGrilla.h"
#include "platform/ColorQt.h"
#include "platform/Dialogos.h"
#include "platform/TextoQt.h"
#include "search/Buscar.h"
#include "store/EntradaEtym.h"
#include "tests/ProgramaPrueba.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace {

// Word order: ala, galad, calen, kalma, kalta, lamba, ñgol, nolme (c folds to k, ñ to n).
const std::vector<Fila> kDiccionario = {
    {"kalma", "Q", "KAL-"}, {"calen", "S", "KAL-, GAL-"}, {"galad", "S", "GAL-"},
    {"ala", "Q", "AL-"},    {"\xF1gol", "N", "\xD1GOL"},  {"kalta", "Q, S", "KAL"},
    {"lamba", "q", "LAM-"}, {"nolme", "Q", "NGOL-"},
};
const QString kNgol = QStringLiteral("ñgol");

} // namespace

class PruebaFiltroVentana : public ProgramaPrueba {
    Q_OBJECT

    template <typename T = QWidget> T* En(const char* nombre) const {
        T* c = w_->findChild<T*>(QString::fromLatin1(nombre));
        if (!c) qFatal("no hay %s", nombre);
        return c;
    }
    QLineEdit* Edit() const { return En<QLineEdit>("EditFiltro"); }
    QComboBox* Lenguas() const { return En<QComboBox>("ComboLenguaje"); }
    // The words of the rows shown, blank rows left out.
    QStringList Palabras() const {
        QStringList r;
        for (int f = 0; f < w_->Modelo().rowCount(); ++f)
            if (const QString p = w_->Modelo().index(f, 0).data().toString(); !p.isEmpty()) r << p;
        return r;
    }
    QString Actual() const { return Grilla()->currentIndex().siblingAtColumn(0).data().toString(); }
    size_t FilaDe(const QString& palabra) const {
        for (int f = 0; f < w_->Modelo().rowCount(); ++f)
            if (w_->Modelo().index(f, 0).data().toString() == palabra)
                return TModeloGrilla::Fila(f);
        qFatal("no se muestra %s", qPrintable(palabra));
    }
    void PonerActual(const QString& palabra) const { Grilla()->IrAFila(FilaDe(palabra)); }
    // Until the filter being worked out is shown.
    void Esperar() const { QTRY_VERIFY(!w_->Modelo().Filas().FiltroPendiente()); }
    void Teclear(const QString& texto) const {
        QTest::keyClicks(Edit(), texto);
        Esperar();
    }
    // The status bar's count, or "" when it shows none.
    QString Cuenta() const {
        const QLabel* l = En<QLabel>("EstadoFiltro");
        return l->isVisibleTo(w_.get()) ? l->text() : QString();
    }
    // The field items of the drop-down, checked or not.
    QList<bool> Campos() const {
        QList<bool> r;
        for (const char* c : {"CampoPalabra", "CampoOrigen", "CampoRaiz"})
            r << En<QAction>(c)->isChecked();
        return r;
    }
    // The find command with this text, from the first row.
    void Buscar(const QString& texto) {
        QTimer::singleShot(0, this, [&] {
            DlgBuscar->findChild<QComboBox*>("ComboBox1")->setEditText(texto);
            QTest::mouseClick(DlgBuscar->findChild<QPushButton*>("Button1"), Qt::LeftButton);
        });
        Accion("Buscar1")->trigger();
        // The offscreen platform leaves the closed dialog active: the keys go to the window.
        w_->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), w_.get());
    }

private slots:
    void init() {
        Preparar({.lenguajes = "S=Sindarin\nQ=Quenya\nN=Noldorin\nX\n"});
        ArrancarCon(kDiccionario);
    }
    void cleanup() { Terminar(); }

    void theBarAndTheWayBackAndForth() {
        QCOMPARE(Edit()->placeholderText(), "Filtrar…");
        QCOMPARE(Campos(), (QList<bool>{true, false, false}));
        QStringList textos;
        for (const QAction* a : En<QToolButton>("BotonCampos")->menu()->actions())
            textos << a->text();
        QCOMPARE(textos, (QStringList{"Palabra", "Origen", "Raíz"}));
        QStringList lenguas;
        for (int i = 0; i < Lenguas()->count(); ++i)
            lenguas << Lenguas()->itemText(i);
        // The languages window's order; a line without a label is no language to filter by.
        QCOMPARE(lenguas, (QStringList{"Todos los lenguajes", "Noldorin (N)", "Quenya (Q)",
                                       "Sindarin (S)"}));
        // Read aloud and explained, after the find button and before Atrás and Adelante.
        const QToolBar* barra = En<QToolBar>("ToolBar1");
        int antes = barra->mapFromGlobal(En("BtnFind")->mapToGlobal(QPoint())).x();
        for (const char* c :
             {"EditFiltro", "BotonCampos", "ComboLenguaje", "BtnAtras", "BtnAdelante"}) {
            QWidget* control = En(c);
            QAccessibleInterface* leido = QAccessible::queryAccessibleInterface(control);
            QVERIFY2(leido && !leido->text(QAccessible::Name).isEmpty(), c);
            QVERIFY2(!control->toolTip().isEmpty(), c);
            const int x = barra->mapFromGlobal(control->mapToGlobal(QPoint())).x();
            QVERIFY2(x > antes, c);
            antes = x;
        }
        // At the end of "Ver", disabled while there is nowhere to go.
        const QList<QAction*> ver = En<QMenu>("Ver1")->actions();
        QCOMPARE(ver.mid(ver.size() - 2), (QList<QAction*>{Accion("Atras1"), Accion("Adelante1")}));
        QCOMPARE(Accion("Atras1")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Left));
        QCOMPARE(Accion("Adelante1")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Right));
        QVERIFY(!Accion("Atras1")->isEnabled() && !Accion("Adelante1")->isEnabled());
        QVERIFY(!En("BtnAtras")->isEnabled() && !En("BtnAdelante")->isEnabled());
        QVERIFY(!En<QToolButton>("BtnAtras")->icon().isNull());
    }

    void typingFiltersFieldsAndLanguage() {
        const QStringList todas = {"ala",   "galad", "calen", "kalma",
                                   "kalta", "lamba", kNgol,   "nolme"};
        QCOMPARE(Palabras(), todas);
        QCOMPARE(Cuenta(), "");
        Teclear("kal");
        QCOMPARE(Palabras(), (QStringList{"calen", "kalma", "kalta"}));
        QCOMPARE(w_->Modelo().rowCount(), 23);
        QCOMPARE(Cuenta(), "3 de 8 entradas");
        Teclear("*");
        QCOMPARE(Palabras(), (QStringList{"calen", "kalma", "kalta"}));
        Edit()->setText("*a");
        Esperar();
        QCOMPARE(Palabras(), (QStringList{"ala", "kalma", "kalta", "lamba"}));
        // A character outside Windows-1252 is in no entry: it stands for itself, not for "?".
        Edit()->setText(QStringLiteral("\u015D*"));
        Esperar();
        QCOMPARE(Palabras(), QStringList());
        QCOMPARE(Cuenta(), "0 de 8 entradas");

        // The roots instead of the word: the last field unchecked checks "Palabra" again.
        Edit()->setText("gal");
        Esperar();
        QCOMPARE(Palabras(), (QStringList{"galad"}));
        Accion("CampoRaiz")->trigger();
        Accion("CampoPalabra")->trigger();
        Esperar();
        QCOMPARE(Campos(), (QList<bool>{false, false, true}));
        QCOMPARE(Palabras(), (QStringList{"galad", "calen"}));
        Accion("CampoRaiz")->trigger();
        Esperar();
        QCOMPARE(Campos(), (QList<bool>{true, false, false}));
        QCOMPARE(Palabras(), (QStringList{"galad"}));

        // A language alone, then with a text.
        Edit()->clear();
        Lenguas()->setCurrentIndex(3); // Sindarin (S)
        Esperar();
        QCOMPARE(Palabras(), (QStringList{"galad", "calen", "kalta"}));
        QCOMPARE(Cuenta(), "3 de 8 entradas");
        Lenguas()->setCurrentIndex(2); // Quenya (Q): "q" too, and "Q, S"
        Teclear("l");
        QCOMPARE(Palabras(), (QStringList{"ala", "kalma", "kalta", "lamba", "nolme"}));
        Lenguas()->setCurrentIndex(0);
        Edit()->clear();
        Esperar();
        QCOMPARE(Palabras(), todas);
        QCOMPARE(Cuenta(), "");
    }

    void aNewOrderKeepsTheFilter() {
        Lenguas()->setCurrentIndex(3); // Sindarin: calen (S), galad (S), kalta (Q, S)
        Esperar();
        Accion("Races1")->trigger();
        // Roots order: GAL- before KAL, KAL- before KAL-, GAL-.
        QCOMPARE(Palabras(), (QStringList{"galad", "kalta", "calen"}));
        QCOMPARE(Cuenta(), "3 de 8 entradas");
        QCOMPARE(Lenguas()->currentIndex(), 3);
        Lenguas()->setCurrentIndex(0);
        Esperar();
        QCOMPARE(Palabras().size(), 8);
        QCOMPARE(Palabras().first(), "ala"); // roots order: AL- first
    }

    void findAndF3WalkTheRowsShown() {
        Lenguas()->setCurrentIndex(3); // galad, calen, kalta
        Esperar();
        Buscar("al");
        QCOMPARE(Actual(), "galad");
        Accion("Buscarsiguiente1")->trigger();
        QCOMPARE(Actual(), "calen");
        Accion("Buscarsiguiente1")->trigger();
        QCOMPARE(Actual(), "kalta");
        // ala, kalma and lamba hold "al" too, hidden.
        Accion("Buscarsiguiente1")->trigger();
        QCOMPARE(TextosCajas(), QStringList{"Cadena no encontrada"});
        QCOMPARE(Actual(), "kalta");
    }

    void deleteAndColourTakeTheRowsShown() {
        Lenguas()->setCurrentIndex(3); // galad, calen, kalta
        Esperar();
        Grilla()->IrAFila(1);
        Grilla()->selectionModel()->select(
            QItemSelection(w_->Modelo().index(0, 0), w_->Modelo().index(1, 2)),
            QItemSelectionModel::ClearAndSelect);
        const QColor rojo(200, 0, 0);
        dialogos::prueba::ElegirColor(rojo);
        Accion("Color1")->trigger();
        QStringList rojas;
        for (const auto& e : ::Entradas)
            if (e->Color == plataforma::DesdeQColor(rojo))
                rojas << plataforma::AQString(e->Palabra);
        rojas.sort();
        QCOMPARE(rojas, (QStringList{"calen", "galad"}));

        w_->Borrar1Click();
        QCOMPARE(::Entradas.size(), size_t(6));
        QCOMPARE(Palabras(), QStringList{"kalta"});
        QCOMPARE(Cuenta(), "1 de 6 entradas");
        QVERIFY(!w_->SinDatos);
        // Every row shown deleted, others hidden: the dictionary is not empty.
        Grilla()->IrAFila(1);
        w_->Borrar1Click();
        QCOMPARE(Palabras(), QStringList());
        QCOMPARE(Cuenta(), "0 de 5 entradas");
        QVERIFY(!w_->SinDatos);
        QVERIFY(Accion("Guardardatos1")->isEnabled());
        Lenguas()->setCurrentIndex(0);
        Esperar();
        QCOMPARE(Palabras(), (QStringList{"ala", "kalma", "lamba", kNgol, "nolme"}));
    }

    void ctrlLAndEscape() {
        w_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w_.get()));
        Grilla()->setFocus();
        Edit()->setText("kal");
        Esperar();
        QTest::keyClick(Grilla(), Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), Edit());
        QCOMPARE(Edit()->selectedText(), "kal");
        QTest::keyClick(Edit(), Qt::Key_Escape);
        QCOMPARE(Edit()->text(), "");
        QCOMPARE(QApplication::focusWidget(), Grilla());
        Esperar();
        QCOMPARE(Palabras().size(), 8);
    }

    // The current entry stays current while the filter shows it, wherever its row; a filter
    // that hides it makes row 1 current, and Atrás brings it back, clearing the filter.
    void aFilterThatHidesTheCurrentEntryIsAJump() {
        PonerActual("lamba");
        Teclear("la");
        QCOMPARE(Palabras(), (QStringList{"ala", "galad", "lamba"}));
        QCOMPARE(Actual(), "lamba");
        QVERIFY(!Accion("Atras1")->isEnabled());
        Teclear("x");
        QCOMPARE(Palabras(), QStringList());
        QCOMPARE(Grilla()->currentIndex().row(), 0);
        QVERIFY(Accion("Atras1")->isEnabled());
        QTest::keyClick(w_.get(), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(Actual(), "lamba");
        QCOMPARE(Edit()->text(), "");
        QCOMPARE(Palabras().size(), 8);
        QCOMPARE(Cuenta(), "");
        QVERIFY(!Accion("Atras1")->isEnabled());
        // Adelante goes to where Atrás left: a blank row is nowhere to go.
        QVERIFY(!Accion("Adelante1")->isEnabled());
    }

    void backAndForthOverADeletedEntry() {
        Buscar("l");                           // ala, current already: no jump
        Accion("Buscarsiguiente1")->trigger(); // galad
        Accion("Buscarsiguiente1")->trigger(); // calen
        Accion("Buscarsiguiente1")->trigger(); // kalma
        QCOMPARE(Actual(), "kalma");
        // Another order: Atrás finds each entry wherever it now is.
        Accion("Origen1")->trigger();
        PonerActual("kalma");
        QTest::keyClick(w_.get(), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(Actual(), "calen");
        QVERIFY(Accion("Adelante1")->isEnabled());
        // galad deleted: Atrás skips it.
        PonerActual("galad");
        w_->Borrar1Click();
        PonerActual("calen");
        QTest::mouseClick(En("BtnAtras"), Qt::LeftButton);
        QCOMPARE(Actual(), "ala");
        QVERIFY(!Accion("Atras1")->isEnabled());
        QTest::keyClick(w_.get(), Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(Actual(), "calen");
        QTest::mouseClick(En("BtnAdelante"), Qt::LeftButton);
        QCOMPARE(Actual(), "kalma");
        QVERIFY(!Accion("Adelante1")->isEnabled());
        // A filter hiding the entry gone back to is cleared.
        Teclear("kalm");
        QCOMPARE(Actual(), "kalma");
        QTest::keyClick(w_.get(), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(Actual(), "calen");
        QCOMPARE(Edit()->text(), "");
        QCOMPARE(Palabras().size(), 7);
        QVERIFY(Accion("Atras1")->isEnabled());
    }

    void openingADictionaryClearsTheFilterAndTheWayBack() {
        Lenguas()->setCurrentIndex(2);
        Teclear("ka");
        QVERIFY(Accion("Atras1")->isEnabled()); // ala, current at start, is hidden
        w_->AbrirDiccionario(Diccionario("e.etm", {{"uno", "Q", "U"}, {"dos", "S", "D"}}));
        QCOMPARE(Edit()->text(), "");
        QCOMPARE(Lenguas()->currentIndex(), 0);
        QCOMPARE(Palabras(), (QStringList{"dos", "uno"}));
        QCOMPARE(Cuenta(), "");
        QVERIFY(!Accion("Atras1")->isEnabled());
        QVERIFY(!Accion("Adelante1")->isEnabled());
    }
};

int main(int argc, char** argv) {
    return EjecutarPrueba<PruebaFiltroVentana>(argc, argv);
}

#include "test_filtro_ventana.moc"
