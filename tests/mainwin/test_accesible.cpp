// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every window as assistive technology and the keyboard meet it: each control read through
// QAccessible has a name, the grids report their rows and cells, Tab and Shift+Tab go round
// each window, the commands are in the menus under access keys, and the status bar names the
// current row's languages.
#include "info/Acerca.h"
#include "info/leyenda.h"
#include "mainwin/Unit1.h"
#include "mainwin/VistaGrilla.h"
#include "settings/Opciones.h"
#include "tests/ProgramaPrueba.h"

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <map>
#include <set>

namespace {

// Every window the program shows.
enum Forma { Principal, Importar, Buscar, Relaciones, Filtros, Editor, Opciones, Acerca, Leyenda };

const std::vector<Fila> kDiccionario = {
    {"ala", "Q", "AL-"},
    {"aen", "Q, OS", "NIR"},
    {"tinu", " zz ,q", "TIN"},
    {"ulmo", "", "ULU"},
};

// The roles of the controls a person operates; other widgets need a name only when they take
// the focus.
bool EsControl(QAccessible::Role rol) {
    switch (rol) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::Table:
    case QAccessible::PageTabList:
        return true;
    default:
        return false;
    }
}

// The widgets of the window's accessible tree, as a screen reader walks it: a table's cells and
// a combo box's list (another window) are not widgets of the window.
void Recorrer(QAccessibleInterface* i, const QWidget* ventana, std::set<QWidget*>& vistos) {
    auto* w = qobject_cast<QWidget*>(i->object());
    if (!w || w->window() != ventana || !vistos.insert(w).second) return;
    if (i->tableInterface()) return;
    for (int k = 0; k < i->childCount(); ++k)
        if (QAccessibleInterface* hijo = i->child(k)) Recorrer(hijo, ventana, vistos);
}

// The widgets that Tab stops at, as Qt chooses them: of a group of exclusive radio buttons,
// the checked one only.
bool ParadaDeTab(const QWidget* w, const QWidget* ventana) {
    if (const auto* r = qobject_cast<const QRadioButton*>(w);
        r && !r->isChecked() && r->group() && r->group()->exclusive())
        return false;
    return w->window() == ventana && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
           !w->focusProxy() && w->isVisibleTo(ventana) && w->isEnabled();
}

// Records the addresses the program asks the desktop to open.
class Receptor : public QObject {
    Q_OBJECT
public:
    QList<QUrl> abiertos;
public slots:
    void Abrir(const QUrl& url) { abiertos << url; }
};

QString Nombre(QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

} // namespace

class PruebaAccesible : public ProgramaPrueba {
    Q_OBJECT

    // The window, made or found as its command makes it; owned by the main window.
    QWidget* Abrir(Forma forma) {
        switch (forma) {
        case Principal:
            return w_.get();
        case Importar:
            return DlgImportar;
        case Buscar:
            return DlgBuscar;
        case Relaciones:
            return DlgRelaciones;
        case Filtros:
            return DlgFiltrosColor;
        case Editor:
            return DlgEditarFiltroColor;
        case Opciones:
            return new TDlgOpciones(TAplicacion::Ejecutar, w_.get());
        case Acerca:
            return new TDlgAcercaDe("1.2.3.4", w_.get());
        case Leyenda:
            return TDlgLeyenda::Mostrar(w_.get());
        }
        return nullptr;
    }
    // Each window as it opens; `variante` 0.
    static void Formas() {
        QTest::addColumn<int>("forma");
        QTest::addColumn<int>("variante");
        const std::pair<const char*, Forma> formas[] = {
            {"main window", Principal}, {"import", Importar},   {"find", Buscar},
            {"relations", Relaciones},  {"rule list", Filtros}, {"rule editor", Editor},
            {"options", Opciones},      {"About box", Acerca},  {"languages", Leyenda}};
        for (const auto& [fila, forma] : formas)
            QTest::newRow(fila) << int(forma) << 0;
    }
    // Shows the window and makes it the active one (the main window's can stay active for a
    // while).
    static bool Activar(QWidget* ventana) {
        ventana->show();
        ventana->activateWindow();
        return QTest::qWaitFor([&] { return QApplication::activeWindow() == ventana; });
    }
    QLabel* Lenguas() const { return w_->statusBar()->findChild<QLabel*>("EtiquetaLenguajes"); }

private slots:
    void init() {
        Preparar({.lenguajes = "Q=Quenya\nOS=Sindarin antiguo\nS=Sindarin\n"});
        ArrancarCon(kDiccionario);
    }
    void cleanup() { Terminar(); }

    // Every control of every window, hidden ones and those on other tabs too, has a name that a
    // screen reader can say: no empty name, no "&" of an access key, none that another control
    // of the window has too.
    void everyControlHasAName_data() { Formas(); }
    void everyControlHasAName() {
        QFETCH(int, forma);
        QWidget* ventana = Abrir(Forma(forma));
        std::set<QWidget*> arbol;
        Recorrer(QAccessible::queryAccessibleInterface(ventana), ventana, arbol);
        QStringList sinNombre;
        std::map<QString, QStringList> porNombre;
        int controles = 0;
        for (QWidget* w : ventana->findChildren<QWidget*>()) {
            if (!arbol.count(w)) continue;
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
            const bool foco = (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
            if (!EsControl(i->role()) && !foco) continue;
            ++controles;
            const QString nombre = i->text(QAccessible::Name);
            if (nombre.trimmed().isEmpty() || nombre.contains(u'&'))
                sinNombre << Nombre(w) + " \"" + nombre + "\"";
            if (!nombre.isEmpty()) porNombre[nombre] << Nombre(w);
        }
        for (const auto& [nombre, ws] : porNombre)
            if (ws.size() > 1) sinNombre << ws.join(u'=') + " \"" + nombre + "\"";
        QVERIFY(controles > 0);
        QVERIFY2(sinNombre.isEmpty(), qPrintable("sin nombre: " + sinNombre.join(", ")));
    }

    // Names that come from a label or are given where the control shows no text of its own.
    void controlsAreNamedAsTheirLabelsSay() {
        const struct {
            Forma forma;
            const char* control;
            QString nombre;
            QString etiqueta = {};
        } casos[] = {
            {Principal, "StringGrid1", "Entradas"},
            {Importar, "Edit4", "Nuevas:"},
            {Importar, "Edit2", "Con errores:"},
            {Importar, "Edit3", "Duplicadas:"},
            {Importar, "Edit1", "Correctas:"},
            {Buscar, "ComboBox1", "Buscar:"},
            {Relaciones, "Edit2", "Lenguaje:"},
            // A list's name is its choice, and the label before it says what it chooses.
            {Editor, "ComboBox1", "palabra", "Si la"},
            {Editor, "ComboBox2", "contiene"},
            {Editor, "Edit2", "Texto de la condición"},
            {Editor, "Image1", "Color de la entrada"},
            {Opciones, "Button6", "Élfico:"},
            {Opciones, "Button8", "Inglés antiguo:"},
            {Opciones, "SpinEdit1", "Cantidad de búsquedas que se guardan"},
            {Leyenda, "Memo1", "Lista de lenguajes"},
        };
        for (const auto& c : casos) {
            auto* w = Abrir(c.forma)->findChild<QWidget*>(c.control);
            QVERIFY2(w, c.control);
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
            QCOMPARE(i->text(QAccessible::Name), c.nombre);
            if (c.etiqueta.isEmpty()) continue;
            const auto etiquetas = i->relations(QAccessible::Label);
            QCOMPARE(etiquetas.size(), 1);
            QCOMPARE(etiquetas.first().first->text(QAccessible::Name), c.etiqueta);
        }
    }

    // The tool bar's icons say and show what they do, as their menu items call it.
    void toolBarButtonsSpeakTheirMenuCommands() {
        const std::pair<const char*, const char*> botones[] = {
            {"BtnOpen", "Abrirdatos1"}, {"BtnSave", "Guardardatos1"}, {"BtnFind", "Buscar1"}};
        for (const auto& [boton, item] : botones) {
            auto* b = w_->findChild<QToolButton*>(boton);
            QString esperado = Accion(item)->text().remove(u'&');
            esperado.chop(3); // "..."
            QCOMPARE(QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name), esperado);
            QCOMPARE(b->toolTip(), esperado);
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(w_->findChild<QToolButton*>("BtnOpen"))
                     ->text(QAccessible::Name),
                 QStringLiteral("Abrir datos"));
    }

    // Every menu opens from the keyboard, and no two items of a menu share an access key.
    void menusHaveDistinctAccessKeys() {
        auto clave = [](const QString& texto) {
            const qsizetype i = texto.indexOf(u'&');
            return i >= 0 && i + 1 < texto.size() ? texto.at(i + 1).toLower() : QChar();
        };
        QList<QMenu*> menus;
        std::set<QChar> principales;
        for (QAction* a : w_->menuBar()->actions()) {
            const QChar c = clave(a->text());
            QVERIFY2(!c.isNull(), qPrintable(a->text() + " has no access key"));
            QVERIFY2(principales.insert(c).second, qPrintable(a->text() + " repeats its key"));
            menus << a->menu();
        }
        menus << w_->findChild<QMenu*>("PopupMenu1");
        for (int k = 0; k < menus.size(); ++k) {
            std::set<QChar> claves;
            for (QAction* a : menus[k]->actions()) {
                if (a->menu()) menus << a->menu();
                const QChar c = clave(a->text());
                QVERIFY2(c.isNull() || claves.insert(c).second,
                         qPrintable(a->text() + " repeats its menu's key"));
            }
        }
        QVERIFY(menus.size() > 5);
    }

    // The grids tell their size, headers and cells through QAccessible, and which row is
    // selected.
    void gridsReportRowsAndCells() {
        TVistaGrilla* grilla = Grilla();
        grilla->IrAFila(2);
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(grilla);
        QCOMPARE(i->role(), QAccessible::Table);
        QAccessibleTableInterface* tabla = i->tableInterface();
        QVERIFY(tabla);
        QCOMPARE(tabla->rowCount(), 23);
        QCOMPARE(tabla->columnCount(), 3);
        QStringList cabeceras, primera, segunda;
        for (int c = 0; c < 3; ++c) {
            cabeceras << tabla->columnDescription(c);
            primera << tabla->cellAt(0, c)->text(QAccessible::Name);
            segunda << tabla->cellAt(1, c)->text(QAccessible::Name);
        }
        QCOMPARE(cabeceras, (QStringList{"Palabra", "Origen", "Raíz"}));
        QCOMPARE(primera, (QStringList{"aen", "Q, OS", "NIR"}));
        QCOMPARE(segunda, (QStringList{"ala", "Q", "AL-"}));
        QCOMPARE(tabla->cellAt(10, 0)->text(QAccessible::Name), QString());
        QCOMPARE(tabla->selectedRows(), QList<int>{1});

        // The relations of "ala" list it alone.
        QTableView* relaciones = DlgRelaciones->findChild<QTableView*>("StringGrid1");
        DlgRelaciones->BuscarRelacionesDe(w_->Modelo().Filas().Entrada(2));
        QAccessibleTableInterface* resultado =
            QAccessible::queryAccessibleInterface(relaciones)->tableInterface();
        QCOMPARE(resultado->rowCount(), 1);
        QCOMPARE(resultado->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("ala"));
        QCOMPARE(resultado->columnDescription(2), QStringLiteral("Raíz"));
    }

    // Tab from the first control visits every control that takes the focus once and comes back
    // to it; Shift+Tab goes the same way backwards. No grid or text box keeps the Tab key.
    void tabGoesRoundEveryWindow_data() {
        Formas();
        // The options' other tabs; the editor with "comienza con", its case choices enabled; the
        // rule list with two rules.
        for (int pagina = 1; pagina < 4; ++pagina)
            QTest::newRow(qPrintable(QStringLiteral("options, tab %1").arg(pagina)))
                << int(Opciones) << pagina;
        QTest::newRow("rule editor, first-letter case") << int(Editor) << 4;
        QTest::newRow("rule list, two rules") << int(Filtros) << 2;
    }
    void tabGoesRoundEveryWindow() {
        QFETCH(int, forma);
        QFETCH(int, variante);
        QWidget* ventana = Abrir(Forma(forma));
        if (forma == Opciones)
            ventana->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(variante);
        if (forma == Editor) ventana->findChild<QComboBox*>("ComboBox2")->setCurrentIndex(variante);
        for (int regla = 0; forma == Filtros && regla < variante; ++regla) {
            // "Nuevo", and "Aceptar" in the editor it shows.
            QTimer::singleShot(0, DlgEditarFiltroColor, &QDialog::accept);
            ventana->findChild<QPushButton*>("Button1")->click();
        }
        QVERIFY(Activar(ventana));
        QList<QWidget*> paradas;
        for (QWidget* w : ventana->findChildren<QWidget*>())
            if (ParadaDeTab(w, ventana)) paradas << w;
        QVERIFY(!paradas.isEmpty());
        QWidget* inicio = QApplication::focusWidget();
        if (!inicio || !paradas.contains(inicio)) {
            inicio = paradas.first();
            inicio->setFocus(Qt::TabFocusReason);
        }

        auto recorrer = [&](Qt::Key tecla) {
            QList<QWidget*> pasos;
            for (qsizetype k = 0; k < paradas.size(); ++k) {
                QTest::keyClick(QApplication::focusWidget(), tecla);
                pasos << QApplication::focusWidget();
            }
            return pasos;
        };
        auto nombres = [](const QList<QWidget*>& ws) {
            QStringList r;
            for (QWidget* w : ws)
                r << (w ? Nombre(w) : QStringLiteral("(nada)"));
            return r.join(u' ');
        };
        const QList<QWidget*> adelante = recorrer(Qt::Key_Tab);
        QVERIFY2(adelante.last() == inicio &&
                     std::set<QWidget*>(adelante.begin(), adelante.end()) ==
                         std::set<QWidget*>(paradas.begin(), paradas.end()),
                 qPrintable("Tab: " + nombres(adelante)));
        const QList<QWidget*> atras = recorrer(Qt::Key_Backtab);
        QList<QWidget*> esperado(adelante.rbegin() + 1, adelante.rend());
        esperado << inicio;
        QVERIFY2(atras == esperado, qPrintable("Shift+Tab: " + nombres(atras)));
        ventana->hide();
    }

    // The colour swatch of a rule and the About box's address work from the keyboard too.
    void swatchAndMailAddressAnswerTheKeyboard() {
        QWidget* editor = Abrir(Editor);
        QVERIFY(Activar(editor));
        auto* muestra = editor->findChild<QLabel*>("Image1");
        QVERIFY(ParadaDeTab(muestra, editor));
        muestra->setFocus(Qt::TabFocusReason);
        dialogos::prueba::ElegirColor(QColor(0, 128, 0));
        QTest::keyClick(muestra, Qt::Key_Space);
        QCOMPARE(muestra->pixmap().toImage().pixelColor(5, 5), QColor(0, 128, 0));
        QVERIFY(editor->isVisible());
        editor->hide();

        Receptor receptor;
        QWidget* acerca = Abrir(Acerca);
        QVERIFY(Activar(acerca));
        QCOMPARE(QApplication::focusWidget(), acerca->findChild<QPushButton*>("Button1"));
        auto* correo = acerca->findChild<QLabel*>("Label6");
        QVERIFY(ParadaDeTab(correo, acerca));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), correo);
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &receptor, "Abrir");
        QTest::keyClick(correo, Qt::Key_Space);
        QCOMPARE(receptor.abiertos, QList<QUrl>{QUrl("mailto:" + correo->text())});
        // Enter is the default button's, wherever the focus is.
        QTest::keyClick(correo, Qt::Key_Return);
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        QCOMPARE(receptor.abiertos.size(), 1);
        QVERIFY(!acerca->isVisible());
    }

    // The row made current names its languages in the status bar; the label follows the entry
    // the row shows, also when an order puts another there.
    void statusBarNamesTheCurrentRowsLanguages() {
        QLabel* lenguas = Lenguas();
        QVERIFY(lenguas);
        const std::pair<size_t, QString> filas[] = {
            {1, "Quenya, Sindarin antiguo"}, {2, "Quenya"}, {3, "zz, Quenya"}, {4, ""}, {12, ""},
            {1, "Quenya, Sindarin antiguo"}};
        for (const auto& [fila, nombres] : filas) {
            Grilla()->IrAFila(fila);
            QCOMPARE(lenguas->text(), nombres);
            QCOMPARE(QAccessible::queryAccessibleInterface(lenguas)->text(QAccessible::Name),
                     nombres);
        }
        QVERIFY(lenguas->isVisible());
        // By origin "ulmo" (no origin) comes first; the current row stays row 1.
        Accion("Origen1")->trigger();
        QCOMPARE(Grilla()->currentIndex().row(), 0);
        QCOMPARE(lenguas->text(), QString());
        Grilla()->IrAFila(4);
        QCOMPARE(lenguas->text(), "zz, Quenya");
        // Deleting the row shows the one that comes next.
        Grilla()->IrAFila(1);
        Accion("Borrar1")->trigger();
        QCOMPARE(lenguas->text(), "Quenya");
    }

    // A long operation's texts are never covered: while one shows, the languages stay hidden
    // whatever row becomes current, and come back, for the row then current, once it is
    // cleared.
    void statusTextsOfLongOperationsStay() {
        QLabel* lenguas = Lenguas();
        QVERIFY(lenguas);
        QStringList mensajes;
        connect(w_->statusBar(), &QStatusBar::messageChanged, this,
                [&](const QString& t) { mensajes << t; });
        Grilla()->IrAFila(2);
        AvisarEstado("Ordenando... 33%");
        Grilla()->IrAFila(1);
        QCOMPARE(w_->statusBar()->currentMessage(), QStringLiteral("Ordenando... 33%"));
        QVERIFY(!lenguas->isVisible());
        AvisarEstado("");
        QVERIFY(lenguas->isVisible());
        QCOMPARE(lenguas->text(), "Quenya, Sindarin antiguo");
        QCOMPARE(mensajes, (QStringList{"Ordenando... 33%", ""}));

        // A load: its texts, then row 1's languages.
        mensajes.clear();
        w_->AbrirDiccionario(Diccionario("b.etm", {{"beleg", "s", "BEL-"}}));
        QCOMPARE(mensajes.last(), QString());
        QVERIFY(mensajes.size() > 1);
        QCOMPARE(lenguas->text(), QStringLiteral("Sindarin"));
        QVERIFY(lenguas->isVisible());
        // A dictionary without entries leaves no row to name.
        w_->AbrirDiccionario(Diccionario("c.etm", {}));
        QCOMPARE(lenguas->text(), QString());
    }
};

int main(int argc, char** argv) {
    return EjecutarPrueba<PruebaAccesible>(argc, argv);
}

#include "test_accesible.moc"
