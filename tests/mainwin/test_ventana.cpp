// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window, driven offscreen through its real widgets; boxes and file dialogs answer
// through the dialog seam.
#include "import/Unit3.h"
#include "info/Acerca.h"
#include "info/leyenda.h"
#include "mainwin/Aplicacion.h"
#include "mainwin/ModeloGrilla.h"
#include "mainwin/Unit1.h"
#include "mainwin/VistaGrilla.h"
#include "platform/Archivos.h"
#include "platform/Dialogos.h"
#include "platform/Errores.h"
#include "platform/TextoQt.h"
#include "rules/EditarFiltro.h"
#include "rules/FiltrosColor.h"
#include "search/Buscar.h"
#include "search/BuscarRelac.h"
#include "settings/Opciones.h"
#include "store/ArchivoEtm.h"
#include "store/EntradaEtym.h"
#include "store/Lenguajes.h"
#include "tests/ProgramaPrueba.h"

#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <functional>
#include <memory>
#include <new>
#include <set>

namespace fs = std::filesystem;
using dialogos::prueba::CajaMostrada;

namespace {

// 'n' entries whose three orders differ: words ascend, origins descend, roots are shuffled.
// No 'c' nor 'k' (they fold alike), so the byte order of the texts is the dictionary's order.
std::vector<Fila> Muestra(int n) {
    // Twenty-four letters, and num writes v as two base-24 digits, high one first. For example,
    // v=25 gives letras[1] twice, "bb". Every value from 0 to 575 gets its own pair, and the pairs
    // ascend with v; past 575 the pairs wrap round.
    static const std::string letras = "abdefghijlmnopqrstuvwxyz";
    const auto num = [](int v) {
        return std::string{letras[size_t(v) / letras.size() % letras.size()],
                           letras[size_t(v) % letras.size()]};
    };
    std::vector<Fila> r;
    for (int i = 0; i < n; ++i)
        r.push_back({"w" + num(i), "o" + num(n - 1 - i), "r" + num((i * 7) % n), TColor(i)});
    return r;
}

// What a change to the dictionary is (none, rows deleted, entries recoloured, rows deleted
// and then saved), what would lose it, and the answer to "¿Guardar los cambios...?".
enum Cambio { Ninguno, Borrado, Recoloreado, BorradoYGuardado };
// Each one is carried out by a different path in unsavedChangesAreAskedAboutFirst: triggering
// Salir1, calling close() on the window, triggering Abrirdatos1 with a chosen file, or dropping
// the file through Soltar.
enum Accion { Salir, CasillaCerrar, Abrir, Soltado };
// SiSinGuardar answers Sí and then cancels the save dialog, which returns an empty path.
// SiConFallo answers Sí and picks a path inside a folder that does not exist, so the write fails.
enum Respuesta { Si, No, Cancelar, SiSinGuardar, SiConFallo };

} // namespace

// Every slot gets a fresh fixture from init and ends with Terminar from cleanup. Arrancar starts
// the window, which w_ then holds. As the tests use them, Grilla() is the grid view and
// Accion(name) is the window's action with that object name.
class PruebaVentana : public ProgramaPrueba {
    Q_OBJECT

    QModelIndex Indice(size_t fila, int columna = 0) const {
        // Test rows count from 1 for the first entry; after a load, Indice(1) is the current row.
        // FilaModelo turns that number into the model's row, so callers never handle the offset
        // themselves.
        return w_->Modelo().index(TModeloGrilla::FilaModelo(fila), columna);
    }
    // Column 0 of every row below the header, as the view reads it.
    QStringList Palabras() const {
        QStringList r;
        // Blank rows read back as empty strings. A grid holding 5 entries therefore yields 5 words
        // followed by 18 empty texts.
        for (int f = 0; f < w_->Modelo().rowCount(); ++f)
            r << w_->Modelo().index(f, 0).data().toString();
        return r;
    }
    // The words of the rows that hold entries, followed by the number of blank rows.
    static QStringList Esperadas(const std::vector<std::string>& palabras, int blancas) {
        // Esperadas({"wa"}, 2) gives {"wa", "", ""}. That is the shape Palabras returns for one
        // entry in a three-row grid.
        QStringList r;
        for (const auto& p : palabras)
            r << QString::fromStdString(p);
        for (int i = 0; i < blancas; ++i)
            r << QString();
        return r;
    }
    // Returns the words of filas in the order that key 0 (word), 1 (origin) or 2 (root) gives,
    // compared bytewise as std::string compares. Muestra gives distinct words and origins for up
    // to 576 entries, so sorting on those two keys has only one answer.
    static std::vector<std::string> Ordenadas(const std::vector<Fila>& filas, int clave) {
        std::vector<Fila> copia = filas;
        std::sort(copia.begin(), copia.end(), [clave](const Fila& a, const Fila& b) {
            return clave == 0   ? a.palabra < b.palabra
                   : clave == 1 ? a.origen < b.origen
                                : a.raices < b.raices;
        });
        std::vector<std::string> r;
        for (const Fila& f : copia)
            r.push_back(f.palabra);
        return r;
    }
    // The current cell goes to column 0 of the top row first. Then a ClearAndSelect over columns 0
    // to 2, from arriba to abajo, replaces whatever was selected before, including anything
    // setCurrentIndex selected. The result is whole rows selected.
    void Seleccionar(size_t arriba, size_t abajo) const {
        Grilla()->setCurrentIndex(Indice(arriba));
        Grilla()->selectionModel()->select(QItemSelection(Indice(arriba), Indice(abajo, 2)),
                                           QItemSelectionModel::ClearAndSelect);
    }
    // The state a rejected file must leave untouched.
    struct Foto {
        QStringList filas;
        size_t entradas;
        bool sinDatos;
        int orden;
        // The check marks of Palabra1, Origen1 and Races1, in that order, as Tomar fills them.
        bool marcas[3];
        // Plain arrays have no ==, hence std::equal over the three marks.
        bool operator==(const Foto& o) const {
            return filas == o.filas && entradas == o.entradas && sinDatos == o.sinDatos &&
                   orden == o.orden && std::equal(marcas, marcas + 3, o.marcas);
        }
    };
    // Reads the grid through Palabras and the global ::Entradas, so a snapshot sees both what is
    // shown and what is loaded; a change to either breaks equality.
    Foto Tomar() const {
        return {Palabras(),
                ::Entradas.size(),
                w_->SinDatos,
                w_->OrdenGrilla,
                {Accion("Palabra1")->isChecked(), Accion("Origen1")->isChecked(),
                 Accion("Races1")->isChecked()}};
    }
    void Raton(QWidget* widget, QEvent::Type tipo, const QPoint& pos,
               Qt::MouseButton boton = Qt::LeftButton) const {
        // For a move, both button and buttons are NoButton. A press reports the button as held; a
        // release reports the button with nothing left held, which is what Qt delivers for real
        // input. The global position is derived from the local one, so handlers reading either one
        // agree.
        QMouseEvent e(tipo, pos, widget->mapToGlobal(pos),
                      tipo == QEvent::MouseMove ? Qt::NoButton : boton,
                      tipo == QEvent::MouseButtonPress ? boton : Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers synchronously, so the widget has handled the event by the time Raton
        // returns, with no turn of the event loop.
        QApplication::sendEvent(widget, &e);
    }
    QPoint EnCabecera(int columna) const {
        QHeaderView* h = Grilla()->horizontalHeader();
        // The middle of the section, in the header viewport's coordinates. sectionViewportPosition
        // already accounts for any horizontal scroll.
        return {h->sectionViewportPosition(columna) + h->sectionSize(columna) / 2, h->height() / 2};
    }
    QPoint EnCelda(size_t fila, int columna) const {
        // In the grid viewport's coordinates, which is what events sent to Grilla()->viewport()
        // expect.
        return Grilla()->visualRect(Indice(fila, columna)).center();
    }
    // Press on one place and release on another, both given in the widget that gets the press.
    void Clic(QWidget* widget, const QPoint& abajo, const QPoint& arriba) const {
        // No move event comes between press and release, so code that tracks a drag sees only the
        // two end points.
        Raton(widget, QEvent::MouseButtonPress, abajo);
        Raton(widget, QEvent::MouseButtonRelease, arriba);
    }
    // Drops the files on the window, as the desktop does; `alVolver` runs as soon as the drop
    // returns. The drop is accepted and returns before anything is asked; what it does runs
    // from the event loop afterwards.
    void Soltar(const QList<QUrl>& urls, const std::function<void()>& alVolver = {}) const {
        QMimeData datos;
        datos.setUrls(urls);
        QDragEnterEvent entrar(QPoint(50, 50), Qt::CopyAction, &datos, Qt::LeftButton,
                               Qt::NoModifier);
        // The enter event must be accepted, or Qt would never deliver a drop to the window.
        QApplication::sendEvent(w_.get(), &entrar);
        QVERIFY(entrar.isAccepted());
        // Box count before the drop; it is compared afterwards to show that the drop itself opened
        // no box.
        const size_t cajas = dialogos::prueba::Cajas().size();
        QDropEvent soltar(QPointF(50, 50), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        // Refused unless the window takes it.
        soltar.ignore();
        QApplication::sendEvent(w_.get(), &soltar);
        // alVolver runs before processEvents. It therefore sees the state at the moment the drop
        // returned, before any deferred work has run.
        if (alVolver) alVolver();
        QVERIFY(soltar.isAccepted());
        // The window must take the drop as a copy.
        QCOMPARE(soltar.dropAction(), Qt::CopyAction);
        QCOMPARE(dialogos::prueba::Cajas().size(), cajas);
        // Lets the work the drop queued run now, including any question it asks; the dialog seam
        // answers those boxes.
        QCoreApplication::processEvents();
    }
    // The title an X server holds for the window (_NET_WM_NAME), which window managers show.
    static QString TituloX11(QWidget& ventana) {
        // Only valid on the xcb platform; the caller asks for it only when platformName is "xcb".
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* c = x11->connection();
        // Interns the name with only_if_exists set to 0, so the atom is created if missing. The
        // reply is allocated by xcb and freed with std::free through the unique_ptr. A failed
        // request yields XCB_ATOM_NONE.
        const auto atomo = [c](const char* nombre) {
            const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> r(
                xcb_intern_atom_reply(
                    c,
                    xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(nombre)), nombre),
                    nullptr),
                &std::free);
            return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        };
        const auto id = static_cast<xcb_window_t>(ventana.winId());
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> r(
            xcb_get_property_reply(
                c, xcb_get_property(c, 0, id, atomo("_NET_WM_NAME"), atomo("UTF8_STRING"), 0, 1024),
                nullptr),
            &std::free);
        // No window carries this text, so a missing reply makes the caller's comparison fail
        // rather than dereference null.
        if (!r) return QStringLiteral("(sin respuesta)");
        // The property value has no terminating zero, so its length is passed explicitly.
        return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(r.get())),
                                 xcb_get_property_value_length(r.get()));
    }

private slots:
    // Every test starts from the same three-language list. languageList deletes or rewrites
    // lang.txt to cover the other cases.
    void init() { Preparar({.lenguajes = "S=Sindarin\nq=Quenya\nAdan=Adanaic\n"}); }
    void cleanup() { Terminar(); }

    // Started with no file argument, the window shows 23 blank rows, and only the commands that
    // need no data are enabled.
    void noDataStateOfEveryCommand() {
        TDlgMain& w = Arrancar();
        // The compiled version must match the one the build expects. With no ini setting, the hint
        // hide pause is 60000 ms; hints sets tiempo_hint=2 and gets 2000.
        QCOMPARE(VersionPrograma, std::string(VERSION_ESPERADA));
        QCOMPARE(TAplicacion::PausaOcultarHint, 60000);
        QCOMPARE(w.Modelo().rowCount(), 23);
        QCOMPARE(Palabras(), Esperadas({}, 23));
        QStringList cabeceras;
        for (int c = 0; c < 3; ++c)
            cabeceras << w.Modelo().headerData(c, Qt::Horizontal).toString();
        QCOMPARE(cabeceras, (QStringList{"Palabra", "Origen", "Raíz"}));
        QVERIFY(w.SinDatos);

        // Each action's object name with the enabled state expected with no data. QVERIFY2 prints
        // the name, so a failure points at the entry. An absent action fails the first check
        // before the second would dereference null.
        const std::pair<const char*, bool> acciones[] = {
            {"Abrirdatos1", true},      {"Guardardatos1", false},
            {"Actualizardatos1", true}, {"Exportardatos1", false},
            {"Salir1", true},           {"Buscarrelaciones1", false},
            {"Buscar1", false},         {"Buscarsiguiente1", false},
            {"Color1", false},          {"Lenguajes1", true},
            {"Opciones1", true},        {"Acercade1", true}};
        for (const auto& [nombre, activa] : acciones) {
            QVERIFY2(Accion(nombre), nombre);
            QVERIFY2(Accion(nombre)->isEnabled() == activa, nombre);
        }
        // Ordenar1 is a submenu, so its enabled state lives on its menuAction.
        QVERIFY(!w.findChild<QMenu*>("Ordenar1")->menuAction()->isEnabled());
        QVERIFY(Accion("Palabra1")->isChecked());
        QVERIFY(w.findChild<QToolButton*>("BtnOpen")->isEnabled());
        QVERIFY(!w.findChild<QToolButton*>("BtnSave")->isEnabled());
        QVERIFY(!w.findChild<QToolButton*>("BtnFind")->isEnabled());

        // A right click opens no menu; header clicks do nothing.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, EnCelda(1, 0),
                               Grilla()->viewport()->mapToGlobal(EnCelda(1, 0)));
        QApplication::sendEvent(Grilla()->viewport(), &menu);
        // The context menu event above was sent to an empty grid, and no popup may be open
        // afterwards.
        QVERIFY(!QApplication::activePopupWidget());
        // The spy is created before the header click, so a re-sort would show up as a dataChanged
        // signal.
        QSignalSpy cambios(&w.Modelo(), &QAbstractItemModel::dataChanged);
        Clic(Grilla()->horizontalHeader()->viewport(), EnCabecera(1), EnCabecera(1));
        QCOMPARE(w.OrdenGrilla, 0);
        QCOMPARE(cambios.count(), 0);
        // Nothing in this start-up showed a box.
        QVERIFY(dialogos::prueba::Cajas().empty());
    }

    // Four cases on the list file. A null lang means no lang.txt at all, while "" writes an empty
    // file; each comes with and without the warning. A final case is a valid three-line file.
    void languageList_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("avisar");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QStringList>("lista");
        // Both failure messages end with this same second line.
        const QString aviso = "\nImportar quedará deshabilitado.";
        QTest::newRow("missing") << QString() << true
                                 << "No se pudo cargar la lista de lenguajes." + aviso
                                 << QStringList();
        QTest::newRow("missing, quiet") << QString() << false << QString() << QStringList();
        QTest::newRow("empty") << "" << true << "La lista de lenguajes está vacía." + aviso
                               << QStringList();
        QTest::newRow("empty, quiet") << "" << false << QString() << QStringList();
        // Mixes \n with \r\n and has no final newline. Sorted ignoring case, the three lines read
        // Adan, q, S.
        QTest::newRow("three, sorted without case")
            << "S=Sindarin\nq=Quenya\r\nAdan=Adanaic" << true << QString()
            << QStringList{"Adan=Adanaic", "q=Quenya", "S=Sindarin"};
    }
    void languageList() {
        QFETCH(QString, lang);
        QFETCH(bool, avisar);
        QFETCH(QString, mensaje);
        QFETCH(QStringList, lista);
        // Removes the file init wrote, so a null lang really leaves the list missing.
        fs::remove(Ruta("lang.txt"));
        if (!lang.isNull()) Escribir("lang.txt", lang.toStdString());
        // mostrar_lang_err=0 silences both the missing and the empty message.
        if (!avisar) ConIni("[general]\nmostrar_lang_err=0\n");

        Arrancar();
        const auto& cajas = dialogos::prueba::Cajas();
        // Exactly one box when a message is expected, and none otherwise.
        QCOMPARE(cajas.size(), size_t(mensaje.isEmpty() ? 0 : 1));
        if (!mensaje.isEmpty()) {
            QCOMPARE(cajas[0].texto, mensaje);
            QCOMPARE(cajas[0].icono, QMessageBox::Information);
            QCOMPARE(cajas[0].botones, QMessageBox::StandardButtons(QMessageBox::Ok));
            // The message comes during start-up, while the window is still hidden.
            QVERIFY2(!cajas[0].padreVisible, "the message comes before the window");
        }
        QStringList cargada;
        // The loaded list is read back through AQString, in the order the program keeps it.
        for (const auto& l : Lenguajes)
            cargada << plataforma::AQString(l);
        QCOMPARE(cargada, lista);
        // Both commands follow whether any language was loaded.
        QCOMPARE(Accion("Actualizardatos1")->isEnabled(), !lista.isEmpty());
        QCOMPARE(Accion("Lenguajes1")->isEnabled(), !lista.isEmpty());
    }

    // A dictionary named on the command line loads at start. Its 30 entries fill the 23 rows with
    // no blank left, row 1 becomes current, and the commands that need data are enabled.
    void startWithADictionary() {
        const auto filas = Muestra(30);
        TDlgMain& w = Arrancar({Diccionario("d.etm", filas)});
        QVERIFY(dialogos::prueba::Cajas().empty());
        QCOMPARE(Palabras(), Esperadas(Ordenadas(filas, 0), 0));
        QCOMPARE(Grilla()->currentIndex(), Indice(1));
        QVERIFY(!w.SinDatos);
        QCOMPARE(w.OrdenGrilla, 0);
        QVERIFY(Accion("Palabra1")->isChecked());
        for (const char* nombre : {"Guardardatos1", "Exportardatos1", "Buscar1", "Color1"})
            QVERIFY2(Accion(nombre)->isEnabled(), nombre);
        // Buscarsiguiente1 stays disabled right after the load.
        QVERIFY(!Accion("Buscarsiguiente1")->isEnabled());
    }

    // A missing file given at start shows an Abort/Retry box over the visible window.
    void startWithAMissingFileRetriesThenAborts() {
        const QString falta = Camino("falta.etm");
        // Retry once the file is there; then it loads.
        dialogos::prueba::Responder(QMessageBox::Retry,
                                    [&] { Diccionario("falta.etm", Muestra(2)); });
        // The path arrives wrapped in double quotes and still opens once the file exists.
        TDlgMain& w = Arrancar({"\"" + falta + "\""});
        QCOMPARE(TextosCajas(), QStringList{"No puede abrirse el archivo."});
        const CajaMostrada& caja = dialogos::prueba::Cajas()[0];
        QCOMPARE(caja.botones, QMessageBox::Abort | QMessageBox::Retry);
        // The box comes after the window is shown, so the window is its visible parent.
        QVERIFY2(caja.padreVisible, "the box shows over the visible window");
        QCOMPARE(::Entradas.size(), size_t(2));
        QVERIFY(!w.SinDatos);

        // The first window goes away before a second start, this time with a file that is never
        // written.
        w_.reset();
        dialogos::prueba::Activar();
        // The commands as they look while the box shows over the window: the no-data state.
        QStringList activos;
        // The window is found among the top-level widgets because Arrancar has not yet returned
        // while the box is up. The lambda records every button, action and menu that is enabled at
        // that moment.
        dialogos::prueba::Responder(QMessageBox::Abort, [&] {
            for (QWidget* v : QApplication::topLevelWidgets())
                if (auto* principal = qobject_cast<TDlgMain*>(v)) {
                    for (const char* b : {"BtnOpen", "BtnSave", "BtnFind"})
                        if (principal->findChild<QToolButton*>(b)->isEnabled()) activos << b;
                    for (const char* a : {"Guardardatos1", "Actualizardatos1", "Exportardatos1",
                                          "Buscar1", "Buscarrelaciones1", "Color1", "Lenguajes1"})
                        if (principal->findChild<QAction*>(a)->isEnabled()) activos << a;
                    if (principal->findChild<QMenu*>("Ordenar1")->menuAction()->isEnabled())
                        activos << "Ordenar1";
                }
        });
        TDlgMain& v = Arrancar({Camino("otra.etm")});
        QCOMPARE(dialogos::prueba::Cajas().size(), size_t(1));
        // While the box shows, only the open button, Actualizardatos1 and Lenguajes1 are enabled.
        QCOMPARE(activos, (QStringList{"BtnOpen", "Actualizardatos1", "Lenguajes1"}));
        // Abort leaves the window in its no-data state with 23 blank rows.
        QVERIFY(v.SinDatos);
        QVERIFY(!Accion("Guardardatos1")->isEnabled());
        QCOMPARE(Palabras(), Esperadas({}, 23));
    }

    // Eight rows: four bad contents, each once opened through the dialog and once dropped.
    void rejectedFileKeepsTheShownDictionary_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<bool>("soltado");
        // Sizes are given explicitly so that embedded zero bytes survive; a QByteArray built from
        // a char pointer alone stops at the first zero.
        const QByteArray firma("ETM_FILEv21\x1A", 12);
        // The signature followed by twelve more bytes, which the loader reports as damaged.
        const QByteArray danado = firma + QByteArray("\0\x05\0\0\0\x03\0\0\0abc", 12);
        // A header of the same length with a letter where the version goes, padded with 20 zero
        // bytes.
        const QByteArray letra = QByteArray("ETM_FILEv2X\x1A", 12) + QByteArray(20, '\0');
        for (const bool soltado : {false, true}) {
            const char* como = soltado ? "dropped" : "opened";
            // A text file and a 5-byte prefix of the signature are both unknown formats, like the
            // bad version.
            QTest::addRow("text file, %s", como)
                << QByteArray("Q=Quenya\n") << "Formato desconocido de archivo." << soltado;
            QTest::addRow("5 bytes, %s", como)
                << QByteArray("ETM_F") << "Formato desconocido de archivo." << soltado;
            QTest::addRow("letter in the version, %s", como)
                << letra << "Formato desconocido de archivo." << soltado;
            QTest::addRow("cut short, %s", como) << danado << "El archivo está dañado." << soltado;
        }
    }
    void rejectedFileKeepsTheShownDictionary() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, mensaje);
        QFETCH(bool, soltado);
        // Sorted by origin first, so that a reset to word order would show up in the snapshot.
        TDlgMain& w = Arrancar({Diccionario("d.etm", Muestra(5))});
        Accion("Origen1")->trigger();
        const Foto antes = Tomar();
        Escribir("malo.etm", bytes.toStdString());
        const QString malo = Camino("malo.etm");
        if (soltado) {
            Soltar({QUrl::fromLocalFile(malo)});
        } else {
            // Sets the path the next file dialog answers with, then opens through the menu
            // command.
            dialogos::prueba::ElegirArchivo(malo);
            Accion("Abrirdatos1")->trigger();
        }
        // Exactly one box, carrying the expected text.
        QCOMPARE(TextosCajas(), QStringList{mensaje});
        // Grid, entry count, no-data flag, order and marks are all unchanged.
        QVERIFY(Tomar() == antes);
        QCOMPARE(w.OrdenGrilla, 1);
    }

    // Only the first of several dropped files opens, however long its path.
    void dropOpensTheFirstFileOfAnyPathLength() {
        TDlgMain& w = Arrancar({Diccionario("a.etm", Muestra(3))});
        // Nests one long folder name until the path passes 300 characters.
        QString largo = Camino();
        while (largo.size() < 300)
            largo += "/carpeta-de-nombre-bastante-largo";
        QVERIFY(QDir().mkpath(largo));
        const auto filas = Muestra(7);
        // Diccionario takes a path relative to Camino(), hence relativeFilePath.
        Diccionario(QDir(Camino()).relativeFilePath(largo + "/b.etm"), filas);
        Diccionario("c.etm", Muestra(4));
        // Of the two dropped files, only b.etm opens: its 7 entries show with 16 blank rows, 23
        // rows in all.
        Soltar({QUrl::fromLocalFile(largo + "/b.etm"), QUrl::fromLocalFile(Camino("c.etm"))});
        QVERIFY(dialogos::prueba::Cajas().empty());
        QCOMPARE(::Entradas.size(), filas.size());
        QCOMPARE(Palabras(), Esperadas(Ordenadas(filas, 0), 16));

        // Another open replaces it without a question; leaving asks nothing either.
        dialogos::prueba::ElegirArchivo(Camino("c.etm"));
        // No change was made since the load, so this open asks nothing.
        Accion("Abrirdatos1")->trigger();
        QCOMPARE(::Entradas.size(), size_t(4));
        Accion("Salir1")->trigger();
        QVERIFY(!w.isVisible());
        QVERIFY(dialogos::prueba::Cajas().empty());
        // The first file request recorded is the open dialog, which is not a save and offers the
        // etm suffix and these two filters.
        const auto& pedido = dialogos::prueba::PedidosArchivo().at(0);
        QVERIFY(!pedido.grabar);
        QCOMPARE(pedido.sufijo, "etm");
        QCOMPARE(pedido.filtros,
                 (QStringList{"Archivos etimológicos (*.etm)", "Todos los archivos (*)"}));
    }

    // With changes, No loads the dropped file's 7 entries, while Cancel keeps the 5 left after one
    // of 6 was deleted. A path that cannot be opened shows the open error, and Abort keeps the 6.
    void dropReturnsBeforeAnythingIsAsked_data() {
        QTest::addColumn<bool>("cambios");
        QTest::addColumn<bool>("existe");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<QStringList>("sucesos");
        QTest::addColumn<int>("entradas"); // after the drop's work
        const QString pregunta = "¿Guardar los cambios del diccionario?";
        const QString noAbre = "No puede abrirse el archivo.";
        QTest::newRow("changes kept, then opened")
            << true << true << int(QMessageBox::No)
            << QStringList{"drop returned", "box: " + pregunta} << 7;
        QTest::newRow("changes kept, then cancelled")
            << true << true << int(QMessageBox::Cancel)
            << QStringList{"drop returned", "box: " + pregunta} << 5;
        QTest::newRow("a file that cannot be opened")
            << false << false << int(QMessageBox::Abort)
            << QStringList{"drop returned", "box: " + noAbre} << 6;
    }
    void dropReturnsBeforeAnythingIsAsked() {
        QFETCH(bool, cambios);
        QFETCH(bool, existe);
        QFETCH(int, respuesta);
        QFETCH(QStringList, sucesos);
        QFETCH(int, entradas);
        Arrancar({Diccionario("d.etm", Muestra(6))});
        // Deleting row 2 is the unsaved change that makes the drop ask.
        if (cambios) {
            Seleccionar(2, 2);
            Accion("Borrar1")->trigger();
        }
        // When existe is false, the drop names a file that is never written.
        const QString otro = existe ? Diccionario("otro.etm", Muestra(7)) : Camino("no.etm");
        QStringList vistos;
        // Logs each box as the seam answers it, giving the order of events.
        dialogos::prueba::Responder(static_cast<QMessageBox::StandardButton>(respuesta), [&] {
            vistos << "box: " + dialogos::prueba::Cajas().back().texto;
        });
        const size_t antes = ::Entradas.size();
        // At the moment the drop returns, the entries are still those of before, showing that the
        // load waits for the event loop.
        Soltar({QUrl::fromLocalFile(otro)}, [&] {
            vistos << "drop returned";
            QCOMPARE(::Entradas.size(), antes);
        });
        // "drop returned" must be logged before any box.
        QCOMPARE(vistos, sucesos);
        QCOMPARE(::Entradas.size(), size_t(entradas));
    }

    void headerClicks() {
        const auto filas = Muestra(30);
        TDlgMain& w = Arrancar({Diccionario("d.etm", filas)});
        QWidget* cabecera = Grilla()->horizontalHeader()->viewport();
        QSignalSpy cambios(&w.Modelo(), &QAbstractItemModel::dataChanged);

        // A click on Origen's header sorts by origin and moves the check mark from Palabra1 to
        // Origen1.
        Clic(cabecera, EnCabecera(1), EnCabecera(1));
        QCOMPARE(w.OrdenGrilla, 1);
        QVERIFY(Accion("Origen1")->isChecked() && !Accion("Palabra1")->isChecked());
        QCOMPARE(Palabras(), Esperadas(Ordenadas(filas, 1), 0));

        struct Caso {
            const char* nombre;
            QWidget* presion;
            QPoint abajo, arriba;
        };
        // Raíz's x, but 20 pixels below the header's bottom in header viewport coordinates, which
        // puts it over the cells.
        const QPoint bajoCabecera(EnCabecera(2).x(), cabecera->height() + 20);
        // None of these may re-sort. In the last case the release y becomes minus half the header
        // height in grid viewport coordinates, which lands on the middle of the header above the
        // cells.
        const Caso nada[] = {
            {"the header of the order shown", cabecera, EnCabecera(1), EnCabecera(1)},
            {"press on Origen, release on Raíz", cabecera, EnCabecera(1), EnCabecera(2)},
            {"press on Raíz, release on a cell", cabecera, EnCabecera(2), bajoCabecera},
            {"press on a cell, release on Raíz", Grilla()->viewport(), EnCelda(3, 2),
             EnCelda(3, 2) - QPoint(0, EnCelda(3, 2).y() + cabecera->height() / 2)},
        };
        for (const Caso& c : nada) {
            // The spy is cleared so that each case is judged on its own.
            cambios.clear();
            Clic(c.presion, c.abajo, c.arriba);
            QVERIFY2(cambios.isEmpty() && w.OrdenGrilla == 1, c.nombre);
        }

        // After an import no order is shown: any header shows its order.
        w.QuitarOrden();
        // With no order shown, even the Palabra header sorts again, setting order 0 and its check
        // mark.
        Clic(cabecera, EnCabecera(0), EnCabecera(0));
        QCOMPARE(w.OrdenGrilla, 0);
        QVERIFY(Accion("Palabra1")->isChecked() && !Accion("Origen1")->isChecked());
        QCOMPARE(Palabras(), Esperadas(Ordenadas(filas, 0), 0));

        // Loading after an import checks "Palabra" again.
        w.QuitarOrden();
        // Loading a file while no order is shown ends in word order with only Palabra1 checked.
        dialogos::prueba::ElegirArchivo(Diccionario("e.etm", Muestra(4)));
        Accion("Abrirdatos1")->trigger();
        QCOMPARE(w.OrdenGrilla, 0);
        QVERIFY(Accion("Palabra1")->isChecked() && !Accion("Origen1")->isChecked() &&
                !Accion("Races1")->isChecked());
    }

    void orderMenu() {
        const auto filas = Muestra(40);
        TDlgMain& w = Arrancar({Diccionario("d.etm", filas)});
        const char* items[] = {"Palabra1", "Origen1", "Races1"};
        // Roots, origins, words, then words again. Choosing the order already shown keeps its
        // single check and the same rows. After each trigger, exactly one of the three items is
        // checked.
        for (const int clave : {2, 1, 0, 0}) {
            Accion(items[clave])->trigger();
            QCOMPARE(w.OrdenGrilla, clave);
            for (int k = 0; k < 3; ++k)
                QCOMPARE(Accion(items[k])->isChecked(), k == clave);
            QCOMPARE(Palabras(), Esperadas(Ordenadas(filas, clave), 0));
        }
        // No order, as after an import: no mark; the menu then marks the one chosen.
        w.QuitarOrden();
        // QuitarOrden sets OrdenGrilla to 255 and clears every mark.
        QCOMPARE(w.OrdenGrilla, 255);
        for (const char* item : items)
            QVERIFY2(!Accion(item)->isChecked(), item);
        // Choosing from the no-order state marks the chosen item and sorts by it.
        Accion("Origen1")->trigger();
        QCOMPARE(w.OrdenGrilla, 1);
        for (int k = 0; k < 3; ++k)
            QCOMPARE(Accion(items[k])->isChecked(), k == 1);
        QCOMPARE(Palabras(), Esperadas(Ordenadas(filas, 1), 0));
    }

    // arriba and abajo are grid rows and may reach into blank rows. quedan is the number of
    // entries left and filas the model rows afterwards, never fewer than 23. actual is the row
    // left current.
    void deleteRows_data() {
        QTest::addColumn<int>("entradas");
        QTest::addColumn<int>("arriba");
        QTest::addColumn<int>("abajo");
        QTest::addColumn<int>("quedan");
        QTest::addColumn<int>("filas");
        QTest::addColumn<int>("actual"); // the current and only selected row afterwards
        QTest::newRow("rows 3 to 5 of 30") << 30 << 3 << 5 << 27 << 27 << 3;
        // 58 rows go, leaving 32 entries in 32 rows. The current row stays at 3, which now holds
        // the first entry after the gap.
        QTest::newRow("rows 3 to 60 of 90, far apart") << 90 << 3 << 60 << 32 << 32 << 3;
        QTest::newRow("rows 1 to 60 of 90, far apart") << 90 << 1 << 60 << 30 << 30 << 1;
        // When the range reaches the end, the current row becomes the new last entry, 27.
        QTest::newRow("rows 28 to 30 of 30, the end") << 30 << 28 << 30 << 27 << 27 << 27;
        // The grid keeps its 23 rows, and the current row moves up to the last entry, 4.
        QTest::newRow("row 5 of 5, the last entry") << 5 << 5 << 5 << 4 << 23 << 4;
        QTest::newRow("rows 4 to 23 of 5") << 5 << 4 << 23 << 3 << 23 << 3;
        // Rows 6 to 8 are blank, so only entries 3 to 5 go and 2 remain.
        QTest::newRow("rows 3 to 8 of 5, blank rows too") << 5 << 3 << 8 << 2 << 23 << 2;
        QTest::newRow("rows 1 to 3 of 5") << 5 << 1 << 3 << 2 << 23 << 1;
        // With nothing left, row 1 of 23 blank rows becomes current.
        QTest::newRow("every row of 5") << 5 << 1 << 23 << 0 << 23 << 1;
        QTest::newRow("every row of 30") << 30 << 1 << 30 << 0 << 23 << 1;
    }
    void deleteRows() {
        QFETCH(int, entradas);
        QFETCH(int, arriba);
        QFETCH(int, abajo);
        QFETCH(int, quedan);
        QFETCH(int, filas);
        QFETCH(int, actual);
        const auto todas = Muestra(entradas);
        TDlgMain& w = Arrancar({Diccionario("d.etm", todas)});
        // The words expected to remain, in word order.
        std::vector<std::string> restantes = Ordenadas(todas, 0);
        // Clamped to entradas because the selection may run into blank rows. For example, 5
        // entries with rows 3 to 8 selected erases positions 2 to 5, keeping two words.
        restantes.erase(restantes.begin() + std::min(arriba - 1, entradas),
                        restantes.begin() + std::min(abajo, entradas));
        Seleccionar(size_t(arriba), size_t(abajo));
        // The current cell's column stays; the view where a shift-click on the range's last
        // row leaves it.
        Grilla()->selectionModel()->setCurrentIndex(Indice(size_t(arriba), 1),
                                                    QItemSelectionModel::NoUpdate);
        // Scrolls so the view shows the range's end; after the delete, the current row must still
        // be in view.
        Grilla()->scrollTo(Indice(size_t(abajo)));
        Accion("Borrar1")->trigger();

        QCOMPARE(::Entradas.size(), size_t(quedan));
        QCOMPARE(w.Modelo().rowCount(), filas);
        QCOMPARE(Palabras(), Esperadas(restantes, filas - quedan));
        // SinDatos holds exactly when nothing remains, and saving is enabled only when something
        // does.
        QCOMPARE(w.SinDatos, quedan == 0);
        QCOMPARE(Accion("Guardardatos1")->isEnabled(), quedan > 0);
        // An empty grid refuses context menus, while one with entries uses the custom popup.
        QCOMPARE(Grilla()->contextMenuPolicy(),
                 quedan > 0 ? Qt::CustomContextMenu : Qt::PreventContextMenu);
        // The empty grid starts over in column 0.
        QCOMPARE(Grilla()->currentIndex(), Indice(size_t(actual), quedan > 0 ? 1 : 0));
        // The new current row is also the only selected one.
        QCOMPARE(Grilla()->selectionModel()->selectedRows(),
                 QModelIndexList{Indice(size_t(actual))});
        QVERIFY2(
            Grilla()->viewport()->rect().contains(Grilla()->visualRect(Indice(size_t(actual)))),
            "the current row is in view");

        // Each order shows the remaining entries only.
        if (quedan == 0) return;
        // The relations are those of the row now current.
        QString relacionesDe;
        // relacionesDe must be set by the time trigger returns, so this zero timer fires inside
        // the event loop of the dialog Buscarrelaciones1 opens. It reads Edit1 and rejects the
        // dialog, which lets trigger return.
        QTimer::singleShot(0, this, [&] {
            relacionesDe = DlgRelaciones->findChild<QLineEdit*>("Edit1")->text();
            DlgRelaciones->reject();
        });
        Accion("Buscarrelaciones1")->trigger();
        // restantes counts from 0 and grid rows from 1, hence actual-1.
        QCOMPARE(relacionesDe, QString::fromStdString(restantes.at(size_t(actual) - 1)));

        // Keeps the full rows of the surviving entries, so they can also be sorted by origin and
        // by root.
        std::vector<Fila> siguen;
        for (const Fila& f : todas)
            if (std::find(restantes.begin(), restantes.end(), f.palabra) != restantes.end())
                siguen.push_back(f);
        // Roots, origins, then words; each order shows only the survivors, followed by the same
        // number of blank rows.
        for (const auto& [item, clave] :
             {std::pair{"Races1", 2}, {"Origen1", 1}, {"Palabra1", 0}}) {
            Accion(item)->trigger();
            QCOMPARE(Palabras(), Esperadas(Ordenadas(siguen, clave), filas - quedan));
        }
    }

    void popupMenuFollowsTheSelection() {
        TDlgMain& w = Arrancar({Diccionario("d.etm", Muestra(5))});
        auto* popup = w.findChild<QMenu*>("PopupMenu1");
        // Row 2 holds an entry, while row 10 is blank among 5 entries. Deleting and Buscar4 need
        // an entry, and Cambiarcolor1 is enabled either way.
        for (const auto& [fila, activo] : {std::pair{size_t(2), true}, {size_t(10), false}}) {
            Seleccionar(fila, fila);
            QContextMenuEvent menu(QContextMenuEvent::Mouse, EnCelda(fila, 1),
                                   Grilla()->viewport()->mapToGlobal(EnCelda(fila, 1)));
            QApplication::sendEvent(Grilla()->viewport(), &menu);
            // The context menu event opens PopupMenu1 itself.
            QCOMPARE(QApplication::activePopupWidget(), popup);
            QCOMPARE(Accion("Borrar1")->isEnabled(), activo);
            QCOMPARE(Accion("Buscar4")->isEnabled(), activo);
            QVERIFY(Accion("Cambiarcolor1")->isEnabled());
            // Closed so that the next round starts with no popup.
            popup->close();
        }
    }

    void recolourSkipsBlankRowsAndShowsAfterDeselection() {
        const auto filas = Muestra(3);
        TDlgMain& w = Arrancar({Diccionario("d.etm", filas)});
        const QColor rojo(255, 0, 0);
        // Rows 2 to 6: entries sit on rows 2 and 3 and rows 4 to 6 are blank, so only the two
        // entries change.
        Seleccionar(2, 6);
        dialogos::prueba::ElegirColor(rojo);
        Accion("Color1")->trigger();
        // The first time, the colour dialog starts from black.
        QCOMPARE(dialogos::prueba::ColoresIniciales().back(), QColor(Qt::black));
        std::vector<TColor> colores;
        for (const auto& e : ::Entradas)
            colores.push_back(e->Color);
        // The first entry keeps colour 0. Red 255 is stored as 0x0000FF, so red sits in the lowest
        // byte of a TColor.
        QCOMPARE(colores, (std::vector<TColor>{0, 0x0000FF, 0x0000FF}));
        // 3 entries and 20 blanks; recolouring does not reorder the rows.
        QCOMPARE(Palabras(), Esperadas(Ordenadas(filas, 0), 20));

        // fondo is sampled near the right edge of column 0, away from the short word. rojizo is
        // true if any pixel in the first 40 columns of the cell is clearly red.
        auto pixeles = [&](size_t fila) {
            const QImage img = Grilla()->viewport()->grab().toImage();
            const QRect celda = Grilla()->visualRect(Indice(fila, 0));
            const QColor fondo = img.pixelColor(celda.right() - 3, celda.center().y());
            bool rojizo = false;
            for (int x = celda.left(); x < celda.left() + 40; ++x)
                for (int y = celda.top(); y <= celda.bottom(); ++y) {
                    const QColor c = img.pixelColor(x, y);
                    rojizo |= c.red() > 150 && c.green() < 110 && c.blue() < 110;
                }
            return std::pair{fondo, rojizo};
        };
        // While selected, row 2 paints in the highlight colour and its text shows no red.
        const QColor resaltado = Grilla()->palette().color(QPalette::Active, QPalette::Highlight);
        QCOMPARE(pixeles(2).first, resaltado);
        QVERIFY(!pixeles(2).second);
        // Moving the selection to row 1 leaves row 2 white, with its word drawn in red.
        Seleccionar(1, 1);
        QCOMPARE(pixeles(2).first, QColor(Qt::white));
        QVERIFY2(pixeles(2).second, "the deselected row shows its new colour");

        // The dialog starts from the colour chosen last; cancelling changes nothing.
        Seleccionar(1, 1);
        // nullopt answers the colour dialog as cancelled.
        dialogos::prueba::ElegirColor(std::nullopt);
        w.findChild<QAction*>("Cambiarcolor1")->trigger();
        // The dialog starts from red, the last colour chosen.
        QCOMPARE(dialogos::prueba::ColoresIniciales().back(), rojo);
        // The cancelled dialog left the first entry at colour 0.
        QCOMPARE(::Entradas[0]->Color, 0);
    }

    void hints_data() {
        QTest::addColumn<bool>("verHints");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void hints() {
        QFETCH(bool, verHints);
        // Ten groups of "123456789" joined by spaces, with "0" appended so the last group reads
        // "1234567890": 100 characters in all.
        const std::string w = "123456789";
        std::string raiz;
        for (int i = 0; i < 10; ++i)
            raiz += (i ? " " : "") + w;
        raiz += "0";
        // ver_hints=1 turns hints on, and tiempo_hint=2 sets two seconds in both cases, read back
        // as a PausaOcultarHint of 2000.
        ConIni(verHints ? "[general]\nver_hints=1\ntiempo_hint=2\n" : "[general]\ntiempo_hint=2\n");
        // Sorted by word, kal is row 1 and tin row 2, and row 3 is blank.
        Arrancar({Diccionario("d.etm", {{"kal", "Q", raiz}, {"tin", "S", "TIN"}})});
        QCOMPARE(TAplicacion::PausaOcultarHint, 2000);
        QWidget* celdas = Grilla()->viewport();
        // The hint expected for the long root: five groups, a "\r " break, four groups, another
        // break, then the last group.
        const std::string partida = w + " " + w + " " + w + " " + w + " " + w + "\r " + w + " " +
                                    w + " " + w + " " + w + "\r " + w + "0";
        struct Caso {
            QWidget* donde;
            QPoint pos;
            std::string hint;
        };
        const Caso casos[] = {
            {celdas, EnCelda(1, 2), partida},
            {Grilla()->horizontalHeader()->viewport(), EnCabecera(0), ""},
            {celdas, EnCelda(2, 0), "tin"},
            {celdas, EnCelda(3, 0), ""},
        };
        // Hint() follows the mouse. Over a header or a blank cell it is empty, and with hints off
        // it is always empty.
        for (const Caso& c : casos) {
            Raton(c.donde, QEvent::MouseMove, c.pos);
            QCOMPARE(Grilla()->Hint(), verHints ? c.hint : std::string());
        }

        // Shown after a pause on a cell, for TiempoHint seconds.
        Raton(celdas, QEvent::MouseMove, EnCelda(1, 2));
        // Qt sends this help event when the mouse rests on a widget; sent here directly, it asks
        // the viewport for its tooltip at once.
        QHelpEvent ayuda(QEvent::ToolTip, EnCelda(1, 2), celdas->mapToGlobal(EnCelda(1, 2)));
        QApplication::sendEvent(celdas, &ayuda);
        QCOMPARE(QToolTip::isVisible(), verHints);
        if (!verHints) return;
        // The tooltip carries the root text, down to its last group.
        QVERIFY(QToolTip::text().contains(QString::fromStdString(w + "0")));
        // One second into the two, the tooltip still shows; it must be gone within three more
        // seconds.
        QTest::qWait(1000);
        QVERIFY(QToolTip::isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 3000);
    }

    void save() {
        const auto filas = Muestra(6);
        TDlgMain& w = Arrancar({Diccionario("d.etm", filas)});
        ::Entradas[1]->Color = 0x123456;
        const QString destino = Camino("copia.etm");
        dialogos::prueba::ElegirArchivo(destino);
        // Saves from the toolbar button.
        w.findChild<QToolButton*>("BtnSave")->click();
        const auto& pedido = dialogos::prueba::PedidosArchivo().at(0);
        // The file request was a save dialog with the etm suffix, and the etm filter comes first.
        QVERIFY(pedido.grabar);
        QCOMPARE(pedido.sufijo, "etm");
        QCOMPARE(pedido.filtros.first(), "Archivos etimológicos (*.etm)");
        // The whole file must equal ImagenDiccionario(), byte for byte.
        QVERIFY(plataforma::LeerArchivo(Ruta("copia.etm")) == ImagenDiccionario());
        QVERIFY(dialogos::prueba::Cajas().empty());
    }

    void failedSaveKeepsEverything() {
        TDlgMain& w = Arrancar({Diccionario("d.etm", Muestra(6))});
        const Foto antes = Tomar();
        // A path inside folders that do not exist, so the write fails.
        dialogos::prueba::ElegirArchivo(Camino("no/existe/copia.etm"));
        Accion("Guardardatos1")->trigger();
        QCOMPARE(TextosCajas().size(), qsizetype(1));
        // The message starts with this fixed line and goes on to name the file.
        QVERIFY2(TextosCajas()[0].startsWith("No se pudo grabar el diccionario.\n"),
                 qPrintable(TextosCajas()[0]));
        QVERIFY(TextosCajas()[0].contains("copia.etm"));
        // A failed save changes nothing shown or loaded and leaves the window open.
        QVERIFY(Tomar() == antes);
        QVERIFY(w.isVisible());
    }

    void saveOutOfMemoryRetriesOrAborts_data() {
        QTest::addColumn<QMessageBox::StandardButton>("respuesta");
        QTest::newRow("retry") << QMessageBox::Retry;
        QTest::newRow("abort") << QMessageBox::Abort;
    }
    void saveOutOfMemoryRetriesOrAborts() {
        QFETCH(QMessageBox::StandardButton, respuesta);
        TDlgMain& w = Arrancar({Diccionario("d.etm", Muestra(6))});
        int intentos = 0;
        // Grabar is the window's write hook. The replacement throws bad_alloc on its first call
        // and writes through GrabarDiccionario after that.
        w.Grabar = [&](const fs::path& archivo) {
            if (++intentos == 1) throw std::bad_alloc();
            GrabarDiccionario(archivo);
        };
        dialogos::prueba::ElegirArchivo(Camino("copia.etm"));
        dialogos::prueba::Responder(respuesta);
        // Retry calls the hook again and succeeds on the second try; Abort stops after one try and
        // writes nothing.
        Accion("Guardardatos1")->trigger();
        QCOMPARE(TextosCajas(), QStringList{"No puede crearse el archivo."});
        QCOMPARE(dialogos::prueba::Cajas()[0].botones, QMessageBox::Abort | QMessageBox::Retry);
        QCOMPARE(intentos, respuesta == QMessageBox::Retry ? 2 : 1);
        QCOMPARE(fs::exists(Ruta("copia.etm")), respuesta == QMessageBox::Retry);
    }

    // clase 0 throws ErrorGrabacion, 1 throws bad_alloc and 2 throws an int. Every message starts
    // with the same line, followed by the error's own text.
    void unhandledErrorsAreShownAndTheProgramGoesOn_data() {
        QTest::addColumn<int>("clase");
        QTest::addColumn<QString>("texto");
        QTest::newRow("a failed write")
            << 0 << "No pudo completarse la operación.\nNo se pudo grabar el archivo \"x\": y";
        QTest::newRow("no memory")
            << 1 << "No pudo completarse la operación.\nNo hay memoria suficiente.";
        QTest::newRow("anything else")
            << 2 << "No pudo completarse la operación.\nError desconocido.";
    }
    void unhandledErrorsAreShownAndTheProgramGoesOn() {
        QFETCH(int, clase);
        QFETCH(QString, texto);
        // Any event this object gets throws the kind chosen by clase, out of event() and into
        // sendEvent.
        class Lanzador : public QObject {
        public:
            int clase = 0;
            bool event(QEvent*) override {
                if (clase == 0) throw ErrorGrabacion("No se pudo grabar el archivo \"x\": y");
                if (clase == 1) throw std::bad_alloc();
                throw 7;
            }
        } lanzador;
        lanzador.clase = clase;
        TDlgMain& w = Arrancar({Diccionario("d.etm", Muestra(4))});
        const Foto antes = Tomar();
        QEvent evento(QEvent::User);
        // sendEvent returns normally with false, so the throw was caught during dispatch and
        // turned into the box.
        QVERIFY(!QApplication::sendEvent(&lanzador, &evento));
        QCOMPARE(TextosCajas(), QStringList{texto});
        // The error box uses the Critical icon.
        QCOMPARE(dialogos::prueba::Cajas()[0].icono, QMessageBox::Critical);
        // The program goes on: the window stays and nothing it shows or holds has changed.
        QVERIFY(w.isVisible());
        QVERIFY(Tomar() == antes);
    }

    void statusTextsWhileLoading() {
        TDlgMain& w = Arrancar();
        const QString archivo = Diccionario("mil.etm", Muestra(1000));
        QStringList textos;
        bool espera = true;
        // Logs every status text. Each non-empty one must come while a wait cursor is on top of
        // the override cursor stack.
        connect(w.statusBar(), &QStatusBar::messageChanged, this, [&](const QString& t) {
            textos << t;
            if (!t.isEmpty())
                espera &= QApplication::overrideCursor() &&
                          QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        });
        // Loads directly through AbrirDiccionario, with no dialog involved.
        w.AbrirDiccionario(archivo);
        // The start text, then one text per progress step, then the cleared bar.
        QStringList esperados{"Cargando datos..."};
        for (const char* p : {"15", "30", "45", "60", "75", "84", "91", "100"})
            esperados << QString("Cargando datos... %1%").arg(p);
        esperados << QString();
        QCOMPARE(textos, esperados);
        QVERIFY2(espera, "the hourglass shows while the dictionary loads");
        // No override cursor remains once loading ends.
        QVERIFY(!QApplication::overrideCursor());
    }

    void noRepaintReachesAnEntryTheLoadDestroyed() {
        const auto viejas = Muestra(30);
        auto nuevas = Muestra(40);
        // Changing every new word's first letter to 'z' keeps the two files' words apart.
        for (Fila& f : nuevas)
            f.palabra[0] = 'z';
        TDlgMain& w = Arrancar({Diccionario("a.etm", viejas)});
        const QString otro = Diccionario("b.etm", nuevas);
        std::set<std::string> conocidas;
        // conocidas holds every word of both files; an entry read after being destroyed would show
        // up as an unknown word.
        for (const auto& filas : {viejas, nuevas})
            for (const Fila& f : filas)
                conocidas.insert(f.palabra);

        // Every status text repaints the window; the grid is made dirty before each, so that
        // it is painted then with whatever rows it has. Each paint reads every row's entry:
        // one already destroyed is caught by the sanitizer, or by its text.
        class Sonda : public QObject {
        public:
            // eventFilter reads w's rows. pinturas counts paints, and extranas counts rows whose
            // entry holds an unknown word.
            const TDlgMain* w = nullptr;
            const std::set<std::string>* conocidas = nullptr;
            int pinturas = 0, extranas = 0;
            bool eventFilter(QObject*, QEvent* evento) override {
                if (evento->type() != QEvent::Paint) return false;
                ++pinturas;
                // Modelo() is not callable on a const window, hence the const_cast.
                const TFilasGrilla& filas = const_cast<TDlgMain*>(w)->Modelo().Filas();
                // Rows are walked from 1, as grid rows; blank rows have a null Entrada and are
                // skipped.
                for (size_t f = 1; f < filas.Cantidad(); ++f)
                    if (const TEntrada* e = filas.Entrada(f))
                        extranas += !conocidas->count(e->Palabra);
                // Returning false lets the paint go ahead as usual.
                return false;
            }
        } sonda;
        sonda.w = &w;
        sonda.conocidas = &conocidas;
        // contexto owns the connection, so it ends with the test's locals and the lambda cannot
        // outlive what it captures.
        QObject contexto;
        connect(w.statusBar(), &QStatusBar::messageChanged, &contexto,
                [&] { Grilla()->viewport()->update(); });
        // The probe watches only during the load and is removed right after it.
        Grilla()->viewport()->installEventFilter(&sonda);
        w.AbrirDiccionario(otro);
        Grilla()->viewport()->removeEventFilter(&sonda);

        QVERIFY2(sonda.pinturas > 0, "the grid was painted while the dictionary loaded");
        QCOMPARE(sonda.extranas, 0);
        // Once loaded, the grid shows only the new words, in word order.
        QCOMPARE(Palabras(), Esperadas(Ordenadas(nuevas, 0), 0));
    }

    // sigue true means the window closed or the other file loaded; false means the window stays
    // with its data untouched. guardado tells whether guardado.etm was written.
    void unsavedChangesAreAskedAboutFirst_data() {
        QTest::addColumn<int>("cambio");
        QTest::addColumn<int>("accion");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<bool>("pregunta");
        QTest::addColumn<bool>("sigue"); // the window closes, or the other file is loaded
        QTest::addColumn<bool>("guardado");
        // The unary + turns each unscoped enum value into the int the columns hold.
        QTest::newRow("unchanged, Salir") << +Ninguno << +Salir << +Si << false << true << false;
        QTest::newRow("unchanged, open") << +Ninguno << +Abrir << +Si << false << true << false;
        // Saving after the change clears it, so closing asks nothing.
        QTest::newRow("saved after the change, close box")
            << +BorradoYGuardado << +CasillaCerrar << +Si << false << true << false;
        QTest::newRow("deleted, Salir, Cancelar")
            << +Borrado << +Salir << +Cancelar << true << false << false;
        QTest::newRow("deleted, close box, No")
            << +Borrado << +CasillaCerrar << +No << true << true << false;
        QTest::newRow("recoloured, close box, Sí")
            << +Recoloreado << +CasillaCerrar << +Si << true << true << true;
        QTest::newRow("recoloured, open, Sí")
            << +Recoloreado << +Abrir << +Si << true << true << true;
        QTest::newRow("deleted, open, Cancelar")
            << +Borrado << +Abrir << +Cancelar << true << false << false;
        // Sí followed by a cancelled save dialog does nothing further: the window and its data
        // stay.
        QTest::newRow("deleted, open, Sí and the save cancelled")
            << +Borrado << +Abrir << +SiSinGuardar << true << false << false;
        // Sí with a failing write shows the error after the question, and the program does not
        // quit.
        QTest::newRow("recoloured, Salir, Sí and the save failing")
            << +Recoloreado << +Salir << +SiConFallo << true << false << false;
        QTest::newRow("deleted, dropped, No")
            << +Borrado << +Soltado << +No << true << true << false;
        QTest::newRow("deleted, dropped, Cancelar")
            << +Borrado << +Soltado << +Cancelar << true << false << false;
    }
    void unsavedChangesAreAskedAboutFirst() {
        QFETCH(int, cambio);
        QFETCH(int, accion);
        QFETCH(int, respuesta);
        QFETCH(bool, pregunta);
        QFETCH(bool, sigue);
        QFETCH(bool, guardado);
        TDlgMain& w = Arrancar({Diccionario("d.etm", Muestra(6))});
        const QString otro = Diccionario("otro.etm", Muestra(4));
        // Borrado and BorradoYGuardado both delete rows 2 and 3.
        if (cambio != Recoloreado && cambio != Ninguno) {
            Seleccionar(2, 3);
            Accion("Borrar1")->trigger();
        }
        // Recoloreado paints rows 1 and 2 red.
        if (cambio == Recoloreado) {
            Seleccionar(1, 2);
            dialogos::prueba::ElegirColor(QColor(255, 0, 0));
            Accion("Color1")->trigger();
        }
        // Saving to antes.etm after the deletion leaves nothing unsaved.
        if (cambio == BorradoYGuardado) {
            dialogos::prueba::ElegirArchivo(Camino("antes.etm"));
            Accion("Guardardatos1")->trigger();
        }
        // State and file image are taken after the change and before the action, so they describe
        // what a save must write and what a refusal must keep.
        const Foto antes = Tomar();
        const std::string imagen = ImagenDiccionario();
        // Boxes shown so far, skipped when the new ones are counted.
        const size_t cajasAntes = dialogos::prueba::Cajas().size();

        if (pregunta) {
            // Every Sí variant answers Yes; the next file dialog's answer then chooses between a
            // save, a cancel and a failure.
            dialogos::prueba::Responder(respuesta == No         ? QMessageBox::No
                                        : respuesta == Cancelar ? QMessageBox::Cancel
                                                                : QMessageBox::Yes);
            if (respuesta == Si) dialogos::prueba::ElegirArchivo(Camino("guardado.etm"));
            if (respuesta == SiSinGuardar) dialogos::prueba::ElegirArchivo(QString());
            if (respuesta == SiConFallo)
                dialogos::prueba::ElegirArchivo(Camino("no/existe/guardado.etm"));
        }
        switch (accion) {
        case Salir:
            Accion("Salir1")->trigger();
            break;
        case CasillaCerrar:
            w.close();
            break;
        case Abrir:
            dialogos::prueba::ElegirArchivo(otro);
            Accion("Abrirdatos1")->trigger();
            break;
        default:
            // Any other value is Soltado: the other file is dropped.
            Soltar({QUrl::fromLocalFile(otro)});
        }

        QStringList cajas = TextosCajas();
        // Keeps only the boxes shown by the action.
        cajas.erase(cajas.begin(), cajas.begin() + static_cast<qsizetype>(cajasAntes));
        QCOMPARE(!cajas.empty() && cajas[0] == "¿Guardar los cambios del diccionario?", pregunta);
        if (pregunta)
            QCOMPARE(dialogos::prueba::Cajas()[cajasAntes].botones,
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // The new boxes are the question, plus the write error for SiConFallo.
        QCOMPARE(cajas.size(), qsizetype(pregunta) + (respuesta == SiConFallo));
        QCOMPARE(fs::exists(Ruta("guardado.etm")), guardado);
        // The saved file holds the dictionary as it stood before the action.
        if (guardado) QVERIFY(plataforma::LeerArchivo(Ruta("guardado.etm")) == imagen);
        // When the action does not go on, the window stays open and unchanged.
        if (!sigue) {
            QVERIFY(w.isVisible());
            QVERIFY(Tomar() == antes);
            return;
        }
        if (accion == Salir || accion == CasillaCerrar) {
            QVERIFY(!w.isVisible());
            return;
        }
        // The other file's 4 entries are loaded.
        QCOMPARE(::Entradas.size(), size_t(4));
        // The file just opened holds no changes: leaving asks nothing.
        const size_t cajasAbierto = dialogos::prueba::Cajas().size();
        Accion("Salir1")->trigger();
        QVERIFY(!w.isVisible());
        QCOMPARE(dialogos::prueba::Cajas().size(), cajasAbierto);
    }

    void windowFitsTheScreen() {
        TDlgMain& w = Arrancar();
        const QRect area = w.screen()->availableGeometry();
        // Set when the screen is made small on purpose, so that the test shows it took effect.
        if (const QString esperada = qEnvironmentVariable("VORNA_AREA_ESPERADA");
            !esperada.isEmpty())
            QCOMPARE(QStringLiteral("%1x%2").arg(area.width()).arg(area.height()), esperada);
        QVERIFY2(area.contains(w.frameGeometry()), "the whole window is on the screen");
        const QRect barra(w.statusBar()->mapToGlobal(QPoint(0, 0)), w.statusBar()->size());
        QVERIFY2(area.contains(barra), "the status bar shows");
        // On a screen of at least 640 by 600, the window opens at a fixed size and place.
        if (area.width() >= 640 && area.height() >= 600) {
            QCOMPARE(w.size(), QSize(618, 487));
            QCOMPARE(w.pos(), QPoint(135, 58));
        }
    }

    void dividerDoubleClickFitsTheColumnToItsText() {
        const std::string larga = "abcdefghijlmnopqrstuvwxyzabcdefghijlmnop";
        Arrancar({Diccionario("d.etm", {{larga, "Q", "R"}, {"tin", "S", "TIN"}})});
        QHeaderView* cabecera = Grilla()->horizontalHeader();
        // A double click on the right edge of a section, the divider after it, fits that column to
        // its contents.
        for (const int c : {0, 1}) {
            const int borde = cabecera->sectionViewportPosition(c) + cabecera->sectionSize(c);
            QTest::mouseDClick(cabecera->viewport(), Qt::LeftButton, {},
                               QPoint(borde, cabecera->height() / 2));
        }
        const int texto =
            QFontMetrics(Grilla()->font()).horizontalAdvance(QString::fromStdString(larga));
        const int ancho = Grilla()->columnWidth(0);
        // The fitted column is between 2 and 12 pixels wider than the long word drawn in the
        // grid's font.
        QVERIFY2(ancho >= texto + 2 && ancho <= texto + 12,
                 qPrintable(
                     QStringLiteral("column 0 is %1 wide for a text of %2").arg(ancho).arg(texto)));
        // The short column: as wide as its header needs, far less than the view.
        QVERIFY2(Grilla()->columnWidth(1) <= cabecera->sectionSizeHint(1) + 4,
                 qPrintable(QString::number(Grilla()->columnWidth(1))));
    }

    // Every window's title is its caption alone, also as the window manager gets it: on X11
    // the platform appends the application's display name to any title that does not end
    // with it. Run on an X server (VORNA_X11 set) it reads the titles the windows carry there.
    void titlesAreTheCaptionsAlone() {
        // x11 is true only on the xcb platform; with VORNA_X11 set, the test insists on it.
        const bool x11 = QGuiApplication::platformName() == "xcb";
        if (qEnvironmentVariableIsSet("VORNA_X11")) QVERIFY2(x11, "runs on an X server");
        TDlgMain& w = Arrancar();
        // Both dialogs are parented to w and are destroyed with it.
        auto* opciones = new TDlgOpciones(TAplicacion::Ejecutar, &w);
        auto* acerca = new TDlgAcercaDe(VersionPrograma, &w);
        // The box has a parent but is owned by the unique_ptr, which deletes it at the end of the
        // test.
        const std::unique_ptr<QMessageBox> caja(
            dialogos::CrearCaja(&w, QMessageBox::Information, "x", QMessageBox::Ok));
        // Each window paired with the exact title it must carry.
        const std::pair<QWidget*, QString> ventanas[] = {
            {&w, "Diccionario etimológico"},
            {DlgImportar, "Importando datos..."},
            {DlgBuscar, "Buscar"},
            {DlgRelaciones, "Buscar relaciones"},
            {DlgFiltrosColor, "Filtros de colores"},
            {DlgEditarFiltroColor, "Regla de filtrado"},
            {opciones, "Opciones"},
            {acerca, "Acerca de Vornë"},
            {TDlgLeyenda::Mostrar(&w), "Lenguajes"},
            {caja.get(), "Diccionario etimológico"},
        };
        for (const auto& [ventana, titulo] : ventanas) {
            QCOMPARE(ventana->windowTitle(), titulo);
            // On X11 the server's _NET_WM_NAME must match as well, showing that nothing was
            // appended to the title.
            if (x11) QCOMPARE(TituloX11(*ventana), titulo);
        }
    }

    void standardButtonsInSpanish() {
        // Loads Qt's own translations into the running application.
        QVERIFY(CargarTraduccionesQt(*QCoreApplication::instance()));
        const QMessageBox::StandardButton botones[] = {QMessageBox::Ok,    QMessageBox::Cancel,
                                                       QMessageBox::Yes,   QMessageBox::No,
                                                       QMessageBox::Retry, QMessageBox::Abort};
        QMessageBox::StandardButtons todos;
        for (const auto b : botones)
            todos |= b;
        const std::unique_ptr<QMessageBox> caja(
            dialogos::CrearCaja(nullptr, QMessageBox::Critical, "x", todos));
        QStringList textos;
        for (const auto b : botones)
            textos << caja->button(b)->text().remove(u'&');
        QCOMPARE(textos, (QStringList{"Aceptar", "Cancelar", "Sí", "No", "Reintentar", "Abortar"}));
        // Even with no parent, the box takes the program's title.
        QCOMPARE(caja->windowTitle(), "Diccionario etimológico");
    }
};

// Runs every private slot of PruebaVentana, with its data rows, through EjecutarPrueba.
int main(int argc, char** argv) {
    return EjecutarPrueba<PruebaVentana>(argc, argv);
}

#include "test_ventana.moc"
