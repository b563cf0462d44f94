// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's safety net, offscreen: undoing and redoing deletes, colour changes and
// imports, the unsaved-changes question following the undo stack, and the backup a save keeps.
#include "tests/ProgramaPrueba.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <set>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// 'n' entries whose three orders differ, in colours of their own.
std::vector<Fila> Muestra(int n) {
    std::vector<Fila> r;
    for (int i = 0; i < n; ++i) {
        const auto num = [](int v) { return std::string{char('a' + v / 20), char('a' + v % 20)}; };
        r.push_back({"w" + num(i), "o" + num(n - 1 - i), "r" + num((i * 7) % n), TColor(i)});
    }
    return r;
}

// An etymology index of `n` entries whose words start with `prefijo`, one per line.
std::string Indice(const std::string& prefijo, int n) {
    std::string r = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Times New Roman;}}\n"
                    "\\pard\\plain -A-\\par\n";
    for (int i = 0; i < n; ++i)
        r += "\\pard\\plain " + prefijo + std::to_string(i) + " (Q) R" + std::to_string(i) +
             "\\par\n";
    return r + "}\n";
}

enum Accion { Borrar, Colorear, Agregar, Reemplazar };
// What follows the action: undo it; undo and redo it; do it twice and undo both; save, then
// undo; and what "Salir" asks on the way back.
enum Paso { Deshacer, Rehacer, DosVeces, TrasGuardar, Pregunta };

const char* const kNombres[] = {"borrado", "cambio de color", "importación", "importación"};

} // namespace

class PruebaDeshacer : public ProgramaPrueba {
    Q_OBJECT

    // The whole state an undo must bring back: the rows, the entries (the same objects) and
    // their colours, the indexes, the order shown and its marks, the commands' state.
    struct Foto {
        std::vector<const TEntrada*> filas;
        std::vector<const TEntrada*> entradas;
        std::vector<TColor> colores;
        std::array<IndiceLetra, 3> indices;
        int orden;
        std::array<bool, 3> marcas;
        bool sinDatos;
        bool guardar;
        bool operator==(const Foto&) const = default;
    };
    Foto Tomar() const {
        Foto f{{},
               {},
               {},
               IndiceLetras,
               w_->OrdenGrilla,
               {Accion("Palabra1")->isChecked(), Accion("Origen1")->isChecked(),
                Accion("Races1")->isChecked()},
               w_->SinDatos,
               Accion("Guardardatos1")->isEnabled()};
        for (size_t r = 1; r < w_->Modelo().Filas().Cantidad(); ++r)
            f.filas.push_back(w_->Modelo().Filas().Entrada(r));
        for (const auto& e : ::Entradas) {
            f.entradas.push_back(e.get());
            f.colores.push_back(e->Color);
        }
        // Painting reads every row shown: an entry already destroyed is caught by the sanitizer.
        Grilla()->viewport()->grab();
        return f;
    }
    // The text of an undo or redo item, without its access key, and whether it can be used.
    QString Item(const char* nombre) const {
        QAction* a = Accion(nombre);
        return a->text().remove(u'&') + (a->isEnabled() ? "" : " (inactivo)");
    }
    void Seleccionar(size_t arriba, size_t abajo) const {
        Grilla()->SeleccionarFilas(arriba, abajo);
    }
    // The selected rows, top to bottom.
    std::vector<size_t> Seleccionadas() const {
        std::vector<size_t> r;
        for (const QModelIndex& i : Grilla()->selectionModel()->selectedRows())
            r.push_back(TModeloGrilla::Fila(i.row()));
        std::sort(r.begin(), r.end());
        return r;
    }
    // Runs the import command on an index of its own (the `vez`-th, of `n` entries), accepting
    // the run once it has finished; `respuestas` answer the boxes it shows.
    void Importar(int vez, std::initializer_list<QMessageBox::StandardButton> respuestas,
                  int n = 12) {
        const QString doc = QStringLiteral("indice%1.rtf").arg(vez);
        Escribir(doc, Indice("nueva" + std::to_string(vez) + "x", n));
        dialogos::prueba::ElegirArchivo(Camino(doc));
        for (const auto r : respuestas)
            dialogos::prueba::Responder(r);
        QTimer aceptar;
        connect(&aceptar, &QTimer::timeout, this, [] {
            if (DlgImportar->isVisible() &&
                DlgImportar->findChild<QLabel*>("Label5")->text() == "Finalizado")
                DlgImportar->findChild<QPushButton*>("Button1")->click();
        });
        aceptar.start(5);
        Accion("Actualizardatos1")->trigger();
        QVERIFY(!DlgImportar->isVisible());
    }
    // The action, on rows 3 to 5 the first time, and on rows 7 to 8 the second.
    void Hacer(int accion, int vez) {
        const size_t arriba = vez == 0 ? 3 : 7, abajo = vez == 0 ? 5 : 8;
        switch (accion) {
        case Borrar:
            Seleccionar(arriba, abajo);
            Accion("Borrar1")->trigger();
            break;
        case Colorear:
            Seleccionar(arriba, abajo);
            dialogos::prueba::ElegirColor(vez == 0 ? QColor(255, 0, 0) : QColor(0, 0, 255));
            Accion("Color1")->trigger();
            break;
        case Agregar:
            Importar(vez, {QMessageBox::Yes});
            break;
        default:
            // A second replacement after the first: the changes are let go first.
            if (vez == 0)
                Importar(vez, {QMessageBox::No});
            else
                Importar(vez, {QMessageBox::No, QMessageBox::No});
        }
    }
    // "Salir": whether it asks about unsaved changes first (answered Cancelar, so that the
    // window stays) or closes the window at once.
    void Salir(bool pregunta) {
        const size_t antes = dialogos::prueba::Cajas().size();
        if (pregunta) dialogos::prueba::Responder(QMessageBox::Cancel);
        Accion("Salir1")->trigger();
        QStringList cajas = TextosCajas().mid(static_cast<qsizetype>(antes));
        QCOMPARE(cajas,
                 pregunta ? QStringList{"¿Guardar los cambios del diccionario?"} : QStringList());
        QCOMPARE(w_->isVisible(), pregunta);
    }
    void Guardar(const QString& nombre) {
        dialogos::prueba::ElegirArchivo(Camino(nombre));
        Accion("Guardardatos1")->trigger();
    }

private slots:
    void init() { Preparar({.lenguajes = "Q=Quenya\nS=Sindarin\n"}); }
    void cleanup() { Terminar(); }

    void undoAndRedo_data() {
        QTest::addColumn<int>("accion");
        QTest::addColumn<int>("paso");
        const char* acciones[] = {"delete", "recolour", "import adding", "import replacing"};
        const char* pasos[] = {"undo", "redo", "twice, undone twice", "undo after a save",
                               "the question"};
        for (int a = Borrar; a <= Reemplazar; ++a)
            for (int p = Deshacer; p <= Pregunta; ++p)
                QTest::addRow("%s, %s", acciones[a], pasos[p]) << a << p;
    }
    void undoAndRedo() {
        QFETCH(int, accion);
        QFETCH(int, paso);
        const QString nombre = kNombres[accion];
        ArrancarCon(Muestra(30));
        const std::string archivo = plataforma::LeerArchivo(Ruta("d.etm"));
        // A dictionary shown in the order of its origins.
        Accion("Origen1")->trigger();
        const Foto antes = Tomar();
        QCOMPARE(Item("Deshacer1"), QString("Deshacer (inactivo)"));
        QCOMPARE(Item("Rehacer1"), QString("Rehacer (inactivo)"));

        Hacer(accion, 0);
        const Foto hecho = Tomar();
        QVERIFY(!(hecho == antes));
        const std::string imagenHecho = ImagenDiccionario();
        QCOMPARE(Item("Deshacer1"), "Deshacer " + nombre);
        QCOMPARE(Item("Rehacer1"), QString("Rehacer (inactivo)"));

        switch (paso) {
        case Deshacer: {
            Accion("Deshacer1")->trigger();
            QVERIFY2(Tomar() == antes, "as before the action");
            QCOMPARE(Item("Deshacer1"), QString("Deshacer (inactivo)"));
            QCOMPARE(Item("Rehacer1"), "Rehacer " + nombre);
            if (accion == Borrar) QCOMPARE(Seleccionadas(), (std::vector<size_t>{3, 4, 5}));
            // Saved now, the file is the one opened, byte for byte.
            Guardar("guardado.etm");
            QVERIFY(plataforma::LeerArchivo(Ruta("guardado.etm")) == archivo);
            break;
        }
        case Rehacer:
            Accion("Deshacer1")->trigger();
            Accion("Rehacer1")->trigger();
            QVERIFY2(Tomar() == hecho, "as after the action");
            QVERIFY(ImagenDiccionario() == imagenHecho);
            QCOMPARE(Item("Deshacer1"), "Deshacer " + nombre);
            QCOMPARE(Item("Rehacer1"), QString("Rehacer (inactivo)"));
            // Undone again, as before.
            Accion("Deshacer1")->trigger();
            QVERIFY2(Tomar() == antes, "as before the action, again");
            break;
        case DosVeces: {
            Hacer(accion, 1);
            const Foto dos = Tomar();
            QVERIFY(!(dos == hecho));
            Accion("Deshacer1")->trigger();
            QVERIFY2(Tomar() == hecho, "as after the first action");
            Accion("Deshacer1")->trigger();
            QVERIFY2(Tomar() == antes, "as before both");
            QCOMPARE(Item("Deshacer1"), QString("Deshacer (inactivo)"));
            Accion("Rehacer1")->trigger();
            Accion("Rehacer1")->trigger();
            QVERIFY2(Tomar() == dos, "as after both");
            break;
        }
        case TrasGuardar:
            Guardar("guardado.etm");
            Accion("Deshacer1")->trigger();
            QVERIFY2(Tomar() == antes, "as before the action");
            // Away from what was saved: leaving asks; back there, it does not.
            Salir(true);
            Accion("Rehacer1")->trigger();
            QVERIFY2(Tomar() == hecho, "as saved");
            Salir(false);
            break;
        default:
            Salir(true);
            // Back where it was opened, nothing to ask.
            Accion("Deshacer1")->trigger();
            Salir(false);
        }
    }

    void openingEmptiesTheStack() {
        ArrancarCon(Muestra(30));
        const QString otro = Diccionario("otro.etm", Muestra(8));
        Hacer(Borrar, 0);
        Hacer(Colorear, 1);
        dialogos::prueba::Responder(QMessageBox::No);
        dialogos::prueba::ElegirArchivo(otro);
        Accion("Abrirdatos1")->trigger();
        QCOMPARE(::Entradas.size(), size_t(8));
        QCOMPARE(Item("Deshacer1"), QString("Deshacer (inactivo)"));
        QCOMPARE(Item("Rehacer1"), QString("Rehacer (inactivo)"));
        Salir(false);
    }

    void itemsAndShortcuts() {
        TDlgMain& w = ArrancarCon(Muestra(5));
        const QList<QAction*> editar = w.findChild<QMenu*>("Editar1")->actions();
        QCOMPARE(editar.at(0), Accion("Deshacer1"));
        QCOMPARE(editar.at(1), Accion("Rehacer1"));
        QVERIFY(editar.at(2)->isSeparator());
        QCOMPARE(editar.at(3), Accion("Buscarrelaciones1"));
        QCOMPARE(Accion("Deshacer1")->shortcuts(), QList<QKeySequence>{QKeySequence("Ctrl+Z")});
        QCOMPARE(Accion("Rehacer1")->shortcuts(),
                 (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
        // The keys reach them from the grid.
        Seleccionar(2, 2);
        Grilla()->setFocus();
        Accion("Borrar1")->trigger();
        QCOMPARE(::Entradas.size(), size_t(4));
        QTest::keyClick(Grilla(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(::Entradas.size(), size_t(5));
        QTest::keyClick(Grilla(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(::Entradas.size(), size_t(4));
        QTest::keyClick(Grilla(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(Grilla(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(::Entradas.size(), size_t(4));
    }

    // The order changed between the delete and its undo: the entries come back where that
    // order puts them, the first run of them selected; redone, they go again.
    void undoAfterTheOrderChanged() {
        ArrancarCon(Muestra(30));
        const Foto antes = Tomar();
        Hacer(Borrar, 0);
        const Foto borrado = Tomar();
        std::set<const TEntrada*> quitadas;
        for (const TEntrada* e : antes.entradas)
            if (std::find(borrado.entradas.begin(), borrado.entradas.end(), e) ==
                borrado.entradas.end())
                quitadas.insert(e);
        QCOMPARE(quitadas.size(), size_t(3));
        Accion("Races1")->trigger();
        Accion("Deshacer1")->trigger();

        const Foto repuesto = Tomar();
        QCOMPARE(repuesto.entradas, antes.entradas);
        QVERIFY(repuesto.indices == antes.indices);
        QCOMPARE(w_->OrdenGrilla, 2);
        std::vector<const TEntrada*> raices;
        for (const Grupo& g : IndiceLetras[2])
            raices.insert(raices.end(), g.begin(), g.end());
        QCOMPARE(repuesto.filas, raices);
        std::vector<size_t> muestran;
        for (size_t f = 1; f <= repuesto.filas.size(); ++f)
            if (quitadas.count(repuesto.filas[f - 1])) muestran.push_back(f);
        QCOMPARE(muestran.size(), size_t(3));
        std::vector<size_t> tramo{muestran[0]};
        for (size_t i = 1; i < muestran.size() && muestran[i] == tramo.back() + 1; ++i)
            tramo.push_back(muestran[i]);
        QCOMPARE(Seleccionadas(), tramo);

        Accion("Rehacer1")->trigger();
        const Foto rehecho = Tomar();
        QCOMPARE(rehecho.entradas, borrado.entradas);
        QVERIFY(rehecho.indices == borrado.indices);
        QCOMPARE(rehecho.filas.size(), size_t(27));
        for (const TEntrada* e : rehecho.filas)
            QVERIFY(!quitadas.count(e));
        Accion("Deshacer1")->trigger();
        QCOMPARE(Tomar().entradas, antes.entradas);
    }

    // A delete made through the filter bar: undone, the filter goes and the entries come back
    // among every row in the order shown, selected; done again, they go from every row.
    void undoADeleteMadeThroughAFilter() {
        ArrancarCon(Muestra(30));
        const Foto antes = Tomar();
        auto* filtro = w_->findChild<QLineEdit*>(QStringLiteral("EditFiltro"));
        QTest::keyClicks(filtro, QStringLiteral("wb"));
        QTRY_VERIFY(w_->Modelo().Filas().Filtrada() && !w_->Modelo().Filas().FiltroPendiente());
        QCOMPARE(w_->Modelo().Filas().EntradasMostradas(), size_t(10));
        const TEntrada* primera = w_->Modelo().Filas().Entrada(2);
        Seleccionar(2, 4);
        Accion("Borrar1")->trigger();
        QCOMPARE(::Entradas.size(), size_t(27));
        QVERIFY(w_->Modelo().Filas().Filtrada());

        Accion("Deshacer1")->trigger();
        QVERIFY(!w_->Modelo().Filas().Filtrada());
        QVERIFY(filtro->text().isEmpty());
        const Foto deshecho = Tomar();
        QCOMPARE(deshecho.entradas, antes.entradas);
        QVERIFY(deshecho.indices == antes.indices);
        std::vector<const TEntrada*> enOrden;
        for (const Grupo& g : IndiceLetras[w_->OrdenGrilla])
            enOrden.insert(enOrden.end(), g.begin(), g.end());
        enOrden.resize(deshecho.filas.size(), nullptr);
        QCOMPARE(deshecho.filas, enOrden);
        const size_t fila =
            size_t(std::find(enOrden.begin(), enOrden.end(), primera) - enOrden.begin()) + 1;
        QCOMPARE(Seleccionadas(), (std::vector<size_t>{fila, fila + 1, fila + 2}));

        Accion("Rehacer1")->trigger();
        QCOMPARE(::Entradas.size(), size_t(27));
        const auto filas = w_->Modelo().Filas().Filas();
        QVERIFY(std::find(filas.begin(), filas.end(), primera) == filas.end());
        Accion("Deshacer1")->trigger();
        QCOMPARE(Tomar().entradas, antes.entradas);
    }

    // An entry that came back with an undo and was then jumped away from: once the delete is
    // done again, "Atrás" has nowhere to go.
    void redoneDeleteLeavesNoWayBackToItsEntries() {
        ArrancarCon(Muestra(30));
        const TEntrada* e = w_->Modelo().Filas().Entrada(5);
        Seleccionar(5, 5);
        Accion("Borrar1")->trigger();
        Accion("Deshacer1")->trigger();
        QCOMPARE(w_->Modelo().Filas().Entrada(5), e);
        Grilla()->IrAFila(5);
        // A filter that hides the current row moves it: a jump away from the entry.
        auto* filtro = w_->findChild<QLineEdit*>(QStringLiteral("EditFiltro"));
        QTest::keyClicks(filtro, QStringLiteral("wb"));
        QTRY_VERIFY(w_->Modelo().Filas().Filtrada() && !w_->Modelo().Filas().FiltroPendiente());
        QVERIFY(Accion("Atras1")->isEnabled());
        Accion("Rehacer1")->trigger();
        QVERIFY(!Accion("Atras1")->isEnabled());
    }

    // After an import the rows are in no order: a delete undone puts them back as they were.
    void undoInTheRowsOfAnImport() {
        ArrancarCon(Muestra(30));
        Hacer(Agregar, 0);
        const Foto importado = Tomar();
        QCOMPARE(importado.orden, 255);
        Seleccionar(28, 33);
        Accion("Borrar1")->trigger();
        Accion("Deshacer1")->trigger();
        QVERIFY2(Tomar() == importado, "the rows as the import left them, in no order");
        QCOMPARE(Seleccionadas(), (std::vector<size_t>{28, 29, 30, 31, 32, 33}));
    }

    // The order changed after an import: undone, the dictionary shows in that order.
    void undoAnImportAfterTheOrderChanged() {
        ArrancarCon(Muestra(30));
        const Foto antes = Tomar();
        Hacer(Agregar, 0);
        Accion("Races1")->trigger();
        Accion("Deshacer1")->trigger();
        const Foto deshecho = Tomar();
        QCOMPARE(deshecho.entradas, antes.entradas);
        QVERIFY(deshecho.indices == antes.indices);
        QCOMPARE(deshecho.orden, 2);
        QCOMPARE(deshecho.marcas, (std::array<bool, 3>{false, false, true}));
        std::vector<const TEntrada*> raices;
        for (const Grupo& g : IndiceLetras[2])
            raices.insert(raices.end(), g.begin(), g.end());
        QCOMPARE(deshecho.filas, raices);
        // Done again, the rows are the import's: the old ones, then the new ones.
        Accion("Rehacer1")->trigger();
        QCOMPARE(Tomar().entradas.size(), size_t(42));
        QCOMPARE(w_->OrdenGrilla, 255);
        QCOMPARE(Tomar().filas.size(), size_t(42));
        QVERIFY(std::equal(raices.begin(), raices.end(), Tomar().filas.begin()));
    }

    // An import that brought nothing still dropped the order shown: undone, it comes back.
    void undoAnEmptyImport() {
        ArrancarCon(Muestra(30));
        Accion("Origen1")->trigger();
        const Foto antes = Tomar();
        Importar(0, {QMessageBox::Yes}, 0);
        QCOMPARE(Tomar().entradas, antes.entradas);
        QCOMPARE(w_->OrdenGrilla, 255);
        QCOMPARE(Item("Deshacer1"), QString("Deshacer importación"));
        Accion("Deshacer1")->trigger();
        QVERIFY2(Tomar() == antes, "shown in the order of the origins again");
        Salir(false);
    }

    void backupBeforeASave_data() {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<bool>("existe");
        QTest::addColumn<bool>("enlace"); // the name saved to is a link to the file
        QTest::addColumn<bool>("copia");
        const QString si = "[general]\ncopia_seguridad=1\n";
        QTest::newRow("on, over a dictionary") << si << true << false << true;
        QTest::newRow("on, over a link to a dictionary") << si << true << true << true;
        QTest::newRow("on, a new file") << si << false << false << false;
        QTest::newRow("off, as at first") << QString() << true << false << false;
        QTest::newRow("off") << "[general]\ncopia_seguridad=0\n" << true << false << false;
    }
    void backupBeforeASave() {
        QFETCH(QString, ini);
        QFETCH(bool, existe);
        QFETCH(bool, enlace);
        QFETCH(bool, copia);
        if (!ini.isNull()) ConIni(ini.toStdString());
        ArrancarCon(Muestra(10));
        const std::string viejo = "un diccionario anterior\0con un cero"s;
        const QString real = enlace ? "real/d.etm" : "destino.etm";
        fs::create_directory(Ruta("real"));
        if (existe) Escribir(real, viejo);
        if (enlace) fs::create_symlink("real/d.etm", Ruta("destino.etm"));
        Hacer(Borrar, 0);
        Guardar("destino.etm");
        QVERIFY(dialogos::prueba::Cajas().empty());
        QVERIFY(plataforma::LeerArchivo(Ruta(real)) == ImagenDiccionario());
        QCOMPARE(fs::is_symlink(Ruta("destino.etm")), enlace);
        QCOMPARE(fs::exists(Ruta("destino.etm.bak")), copia);
        if (copia) QVERIFY(plataforma::LeerArchivo(Ruta("destino.etm.bak")) == viejo);
        QVERIFY(!fs::exists(Ruta("real/d.etm.bak")));
        Salir(false);
    }

    void failedBackupStopsTheSave() {
        ConIni("[general]\ncopia_seguridad=1\n");
        ArrancarCon(Muestra(10));
        Hacer(Borrar, 0);
        fs::create_directory(Ruta("destino.etm.bak"));
        Escribir("destino.etm", "el de antes");
        Guardar("destino.etm");
        QCOMPARE(TextosCajas(), QStringList{"No se pudo grabar el diccionario.\n"
                                            "No se pudo hacer la copia de seguridad \"" +
                                            Camino("destino.etm.bak") + "\": Es una carpeta."});
        QCOMPARE(plataforma::LeerArchivo(Ruta("destino.etm")), std::string("el de antes"));
        QVERIFY(fs::is_directory(Ruta("destino.etm.bak")));
        // Nothing was saved: leaving still asks.
        Salir(true);
    }
};

int main(int argc, char** argv) {
    return EjecutarPrueba<PruebaDeshacer>(argc, argv);
}

#include "test_deshacer.moc"
