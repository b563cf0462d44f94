// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The relations dialog, opened from the main window on a small dictionary and read through its
// real widgets while it shows, and its steps from one entry to another.
#include "mainwin/ModeloGrilla.h"
#include "mainwin/Unit1.h"
#include "mainwin/VistaGrilla.h"
#include "platform/Dialogos.h"
#include "platform/TextoQt.h"
#include "search/BuscarRelac.h"
#include "store/EntradaEtym.h"
#include "tests/ProgramaPrueba.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// calma shares KAL with kalta (twice) and GAL with galad and gala (which also has KAL); "KAL)",
// CAL, NGOL, ÑGOL and (ÑGOL) are each another root word; quenya has none.
const std::vector<Fila> kDiccionario = {
    {"ala", "Q", "AL-"},         {"calma", "Q", "KAL-, GAL-"}, {"galad", "S", "GAL- (cf. KAL)"},
    {"gala", "S", "GAL-, KAL-"}, {"kalta", "Q", "KAL KAL"},    {"ngol", "S", "NGOL"},
    {"\xF1gol", "N", "\xD1GOL"}, // ñgol, ÑGOL
    {"golo", "N", "(\xD1GOL)"},  {"quenya", "Q", "quenya"},    {"kal", "Q", "CAL"},
};

// What the dialog shows: its three boxes, then each grid row as "word|origin|roots"; whether it
// showed modally.
struct Vista {
    QStringList cajas;
    QStringList filas;
    bool modal = false;
};

} // namespace

class PruebaRelacionesVentana : public ProgramaPrueba {
    Q_OBJECT

    TDlgRelaciones& Dialogo() const { return *w_->findChild<TDlgRelaciones*>("DlgRelaciones"); }
    QTableView* Resultado() const { return Dialogo().findChild<QTableView*>("StringGrid1"); }
    Vista Leer() const {
        Vista v;
        for (const char* caja : {"Edit1", "Edit2", "Edit3"})
            v.cajas << Dialogo().findChild<QLineEdit*>(caja)->text();
        const QAbstractItemModel& m = *Resultado()->model();
        for (int f = 0; f < m.rowCount(); ++f) {
            QStringList celdas;
            for (int c = 0; c < m.columnCount(); ++c)
                celdas << m.index(f, c).data().toString();
            v.filas << celdas.join(u'|');
        }
        return v;
    }
    static QString Texto(const std::string& cp1252) { return plataforma::AQString(cp1252); }
    static QString Renglon(const Fila& f) {
        return Texto(f.palabra) + "|" + Texto(f.origen) + "|" + Texto(f.raices);
    }
    static const Fila& De(const std::string& palabra) {
        return *std::find_if(kDiccionario.begin(), kDiccionario.end(),
                             [&](const Fila& f) { return f.palabra == palabra; });
    }
    // Makes the grid row of `palabra` current (a blank row when it is empty), runs the command,
    // reads the dialog while it shows, and closes it with `cerrar`.
    Vista Buscar(const std::string& palabra, const char* accion,
                 const std::function<void(TDlgRelaciones&)>& cerrar) {
        const TModeloGrilla& modelo = w_->Modelo();
        size_t fila = kDiccionario.size() + 1;
        for (size_t f = 1; f < modelo.Filas().Cantidad() && !palabra.empty(); ++f)
            if (const TEntrada* e = modelo.Filas().Entrada(f); e && e->Palabra == palabra) fila = f;
        Grilla()->setCurrentIndex(modelo.index(TModeloGrilla::FilaModelo(fila), 1));
        Vista vista;
        QTimer::singleShot(0, this, [&] {
            vista = Leer();
            vista.modal = Dialogo().isVisible() && QApplication::activeModalWidget() == &Dialogo();
            cerrar(Dialogo());
        });
        w_->findChild<QAction*>(accion)->trigger();
        return vista;
    }

private slots:
    void init() {
        Preparar({.lenguajes = "Q=Quenya\n"});
        ArrancarCon(kDiccionario);
    }
    void cleanup() { Terminar(); }

    void layoutAsCreated() {
        TDlgRelaciones& d = Dialogo();
        QCOMPARE(d.windowTitle(), "Buscar relaciones");
        QVERIFY(d.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!d.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(d.findChild<QGroupBox*>("GroupBox1")->title(), "Entrada");
        QStringList etiquetas;
        for (const char* caja : {"Edit1", "Edit2", "Edit3"}) {
            auto* e = d.findChild<QLineEdit*>(caja);
            QVERIFY2(e->isReadOnly(), caja);
            for (const QLabel* l : d.findChildren<QLabel*>())
                if (l->buddy() == e) etiquetas << l->text();
        }
        QCOMPARE(etiquetas, (QStringList{"Palabra:", "Lenguaje:", "Raíces:"}));

        QTableView* g = Resultado();
        QStringList cabeceras;
        for (int c = 0; c < 3; ++c)
            cabeceras << g->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(cabeceras, (QStringList{"Palabra", "Origen", "Raíz"}));
        QCOMPARE((QList<int>{g->columnWidth(0), g->columnWidth(1), g->columnWidth(2)}),
                 (QList<int>{185, 76, 87}));
        QCOMPARE(g->verticalHeader()->defaultSectionSize(), 16);
        QVERIFY(!g->verticalHeader()->isVisibleTo(&d));
        QVERIFY(g->horizontalHeader()->sectionsMovable());
        QCOMPARE(g->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
        QCOMPARE(g->selectionMode(), QAbstractItemView::ContiguousSelection);
        QCOMPARE(g->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(g->showGrid());
        QVERIFY(!(g->model()->flags(g->model()->index(0, 0)) & Qt::ItemIsEditable));
        QCOMPARE(Leer().filas, QStringList{"||"});

        auto* aceptar = d.findChild<QPushButton*>("Button2");
        QCOMPARE(aceptar->text(), "&Aceptar");
        QVERIFY(aceptar->isDefault());
        QCOMPARE(d.findChildren<QPushButton*>().size(), 1);
    }

    // The words of the main grid's current row and of the result rows.
    QString Actual() const { return Grilla()->currentIndex().siblingAtColumn(0).data().toString(); }
    static QStringList Renglones(const std::vector<std::string>& palabras) {
        QStringList r;
        for (const std::string& p : palabras)
            r << Renglon(De(p));
        return r;
    }

    // Enter or a double click on a result row makes its entry current in the main window, the
    // filter cleared when it hides it, and shows its relations; Atrás goes back step by step.
    void enterAndDoubleClickStepToAnotherEntry() {
        // calma current, and the only row the filter shows: no jump so far.
        const TFilasGrilla& filas = w_->Modelo().Filas();
        for (size_t f = 1; f < filas.Cantidad(); ++f)
            if (filas.Entrada(f) && filas.Entrada(f)->Palabra == "calma") Grilla()->IrAFila(f);
        auto* filtro = w_->findChild<QLineEdit*>("EditFiltro");
        QTest::keyClicks(filtro, "calma");
        QTRY_VERIFY(!filas.FiltroPendiente());
        QCOMPARE(w_->Modelo().index(1, 0).data().toString(), "");
        QCOMPARE(Actual(), "calma");
        Vista trasIntro, trasDoble;
        QString actualTrasIntro, actualTrasDoble, filtroTrasIntro;
        bool abierto = false;
        QTimer::singleShot(0, this, [&] {
            QTableView* g = Resultado();
            // Relations of calma: galad, gala, kalta, calma.
            g->setCurrentIndex(g->model()->index(2, 1));
            QTest::keyClick(g, Qt::Key_Return);
            trasIntro = Leer();
            actualTrasIntro = Actual();
            filtroTrasIntro = filtro->text();
            // Relations of kalta: gala, kalta, calma.
            const QRect celda = g->visualRect(g->model()->index(0, 0));
            // As a mouse gives it: a click, then the second press as a double click.
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celda.center());
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, celda.center());
            trasDoble = Leer();
            actualTrasDoble = Actual();
            abierto = Dialogo().isVisible();
            Dialogo().findChild<QPushButton*>("Button2")->click();
        });
        w_->findChild<QAction*>("Buscarrelaciones1")->trigger();
        QVERIFY2(abierto, "the dialog stays open while it steps");
        QCOMPARE(actualTrasIntro, "kalta");
        QCOMPARE(filtroTrasIntro, "");
        QCOMPARE(trasIntro.cajas, (QStringList{"kalta", "Q", "KAL KAL"}));
        QCOMPARE(trasIntro.filas, Renglones({"gala", "kalta", "calma"}));
        QCOMPARE(actualTrasDoble, "gala");
        QCOMPARE(trasDoble.cajas, (QStringList{"gala", "S", "GAL-, KAL-"}));
        QCOMPARE(trasDoble.filas, Renglones({"galad", "gala", "kalta", "calma"}));

        QAction* atras = w_->findChild<QAction*>("Atras1");
        atras->trigger();
        QCOMPARE(Actual(), "kalta");
        atras->trigger();
        QCOMPARE(Actual(), "calma");
        QVERIFY(!atras->isEnabled());
    }

    // One search after another, each closed in its own way; every one starts from an empty
    // result.
    void searchesInARowEachEmptiedOnClose() {
        const auto aceptar = [](TDlgRelaciones& d) {
            d.findChild<QPushButton*>("Button2")->click();
        };
        const auto intro = [](TDlgRelaciones& d) { QTest::keyClick(&d, Qt::Key_Return); };
        const auto casilla = [](TDlgRelaciones& d) { d.close(); };
        const struct {
            std::string palabra;
            const char* accion;
            std::function<void(TDlgRelaciones&)> cerrar;
            std::vector<std::string> relacionadas; // in the roots order
        } casos[] = {
            // gala shares both root words and is listed once; galad only GAL, kalta KAL.
            {"calma", "Buscarrelaciones1", aceptar, {"galad", "gala", "kalta", "calma"}},
            // Right after a result: nothing found shows the one blank row.
            {"quenya", "Buscarrelaciones1", intro, {}},
            {"\xF1gol", "Buscar4", casilla, {"\xF1gol"}},
            {"ngol", "Buscar4", aceptar, {"ngol"}},
            {"galad", "Buscarrelaciones1", casilla, {"galad", "gala", "calma"}},
            // A blank row of the grid.
            {"", "Buscarrelaciones1", aceptar, {}},
        };
        for (const auto& c : casos) {
            const Vista vista = Buscar(c.palabra, c.accion, c.cerrar);
            const QString caso = Texto(c.palabra);
            QVERIFY2(vista.modal, qPrintable(caso));
            QStringList cajas{"", "", ""};
            if (!c.palabra.empty()) {
                const Fila& f = De(c.palabra);
                cajas = QStringList{Texto(f.palabra), Texto(f.origen), Texto(f.raices)};
            }
            QCOMPARE(vista.cajas, cajas);
            QStringList filas;
            for (const std::string& p : c.relacionadas)
                filas << Renglon(De(p));
            if (filas.isEmpty()) filas << "||";
            QVERIFY2(vista.filas == filas, qPrintable(caso + ": " + vista.filas.join(", ")));
            QVERIFY2(!Dialogo().isVisible(), qPrintable(caso));
            QVERIFY2(Leer().filas == QStringList{"||"}, qPrintable(caso));
        }
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(dialogos::prueba::Cajas().empty());
    }
};

int main(int argc, char** argv) {
    return EjecutarPrueba<PruebaRelacionesVentana>(argc, argv);
}

#include "test_relaciones_ventana.moc"
