// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The import through the window, offscreen: the command, the import dialog and its worker,
// the merge, the logs, and the rule list and editor. Boxes and file dialogs answer through the
// dialog seam; the modal dialogs are driven by a script that runs inside their loops.
#include "import/HiloImportar.h"
#include "import/Unit3.h"
#include "mainwin/ModeloGrilla.h"
#include "mainwin/Unit1.h"
#include "platform/Archivos.h"
#include "platform/Dialogos.h"
#include "platform/LectorDocumento.h"
#include "platform/Lineas.h"
#include "rules/EditarFiltro.h"
#include "rules/FiltroColor.h"
#include "rules/FiltrosColor.h"
#include "settings/util_INI.h"
#include "store/EntradaEtym.h"
#include "tests/ProgramaPrueba.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <deque>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <memory>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A document as word processors write them: one paragraph per line.
std::string Rtf(const std::vector<std::string>& lineas) {
    // The header names code page 1252 and one font, and each line becomes a \pard\plain paragraph
    // ended by \par. Lines are put in as they are, so a backslash or brace in a line would be read
    // as markup, not as text.
    std::string r = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Times New Roman;}}\n";
    for (const std::string& l : lineas)
        r += "\\pard\\plain " + l + "\\par\n";
    return r + "}\n";
}

// Ten new entries, an entry without a word (an error) and a repeated entry.
std::vector<std::string> Diez() {
    // Fourteen lines in the end: a title before the marker, "-A-", the letter "-N-" with no
    // entries, nueva0 to nueva9, and the two lines added below.
    std::vector<std::string> r{"Indice de prueba", "-A-", "-N-"};
    for (int i = 0; i < 10; ++i)
        r.push_back("nueva" + std::to_string(i) + " (Q) R" + std::to_string(i));
    // Inserted at position 6, just before nueva3's line, so the error falls among the new entries.
    r.insert(r.begin() + 6, "(S) sin palabra");
    // Repeats nueva3 with roots that differ only in letter case, and the tests count it as a
    // duplicate. That gives the counters 10 new, 1 error, 1 duplicate and 11 correct.
    r.push_back("nueva3 (Q) r3");
    return r;
}
// Gives prefijo0 to prefijo(n-1), the words Diez and ConDiccionario create.
std::vector<std::string> Nombres(const char* prefijo, int n) {
    std::vector<std::string> r;
    for (int i = 0; i < n; ++i)
        r.push_back(prefijo + std::to_string(i));
    return r;
}

std::string Leer(const fs::path& ruta) {
    std::ifstream in(ruta, std::ios::binary);
    // A file that cannot be opened reads as an empty string, so tests use fs::exists where absence
    // matters.
    return {std::istreambuf_iterator<char>(in), {}};
}
// The records of a log: the lines that begin with "--".
int Registros(const fs::path& ruta) {
    int n = 0;
    std::ifstream in(ruta, std::ios::binary);
    for (std::string l; std::getline(in, l);)
        n += l.starts_with("--");
    return n;
}

template <typename T = QWidget> T* En(QObject* padre, const char* nombre) {
    T* w = padre->findChild<T*>(QString::fromLatin1(nombre));
    // qFatal ends the process when the name is not found, so a renamed control stops the tests at
    // once instead of being dereferenced as null.
    if (!w) qFatal("falta %s", nombre);
    return w;
}
QString Texto(const char* nombre) {
    return En<QLabel>(DlgImportar, nombre)->text();
}
QStringList Contadores() {
    QStringList r;
    // The edits are read in the order the tests compare them: new, errors, duplicates, correct.
    // countersShowCountsOfUpToNineDigitsWhole sets a distinct count for each and finds them in
    // this order.
    for (const char* e : {"Edit4", "Edit2", "Edit3", "Edit1"})
        r << En<QLineEdit>(DlgImportar, e)->text();
    return r;
}
void Pulsar(QObject* dialogo, const char* boton) {
    QTest::mouseClick(En<QPushButton>(dialogo, boton), Qt::LeftButton);
}
bool Corriendo() {
    // While the run goes on, the first button reads "&Cancelar"; once the run ends, it reads
    // "&Aceptar".
    return DlgImportar->isVisible() &&
           En<QPushButton>(DlgImportar, "Button1")->text() == "&Cancelar";
}
bool Finalizado() {
    // Label5 reads "Finalizado" once the run has ended. The dialog stays up until a button or its
    // close box dismisses it.
    return DlgImportar->isVisible() && Texto("Label5") == "Finalizado";
}

// Steps run in order from a polling timer, each once its condition holds, so that they act
// inside the modal loops the command under test opens. An action that opens a modal loop of
// its own is run from a timer of its own, so that the script goes on inside that loop.
class Guion : public QObject {
public:
    // The script polls every millisecond. Its 60-second allowance starts at construction, so a
    // script is built just before the command it drives.
    Guion() {
        connect(&reloj_, &QTimer::timeout, this, [this] { Avanzar(); });
        reloj_.start(1);
        limite_.start();
    }
    ~Guion() override { reloj_.stop(); }
    // Steps run strictly in the order they were added, so a step is not looked at until every
    // earlier one has run, even if its condition already holds. The script is returned so that
    // steps can be chained.
    Guion& Cuando(std::function<bool()> condicion, std::function<void()> accion,
                  bool abreModal = false) {
        pasos_.push_back({std::move(condicion), std::move(accion), abreModal});
        return *this;
    }
    // False while any step is left, and always false once the time has run out.
    bool Completo() const { return pasos_.empty() && !vencido_; }

private:
    struct Paso {
        std::function<bool()> condicion;
        std::function<void()> accion;
        bool abreModal;
    };
    void Avanzar() {
        // Once the time has run out, each tick rejects whatever modal dialog is active and runs no
        // further step. The modal loops then unwind, and the test fails on Completo.
        if (limite_.elapsed() > 60000) {
            // A stuck script: close whatever modal window is up so the test can end.
            vencido_ = true;
            if (QWidget* modal = QApplication::activeModalWidget())
                if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
            return;
        }
        // Several steps may run in one tick when their conditions already hold. Each step is taken
        // off the queue before its action runs, so a tick that arrives inside a modal loop opened
        // by that action starts with the next step.
        while (!pasos_.empty() && pasos_.front().condicion()) {
            Paso p = std::move(pasos_.front());
            pasos_.pop_front();
            if (p.abreModal) {
                // The tick ends here. The action opens its modal loop from a later turn of the
                // event loop, and the steps after it run from the ticks that loop dispatches.
                QTimer::singleShot(0, this, p.accion);
                return;
            }
            p.accion();
        }
    }
    std::deque<Paso> pasos_;
    QTimer reloj_;
    QElapsedTimer limite_;
    bool vencido_ = false;
};

// Counts steps reported as arriving off the interface thread. init resets it and installs the
// hook, and cleanup requires it to be zero.
int pasosAjenos = 0;

} // namespace

// Stands for the desktop's program that opens files.
class Receptor : public QObject {
    Q_OBJECT
public:
    // Every URL handed to Abrir, in the order received.
    QList<QUrl> abiertos;
public slots:
    // Reached by name through QDesktopServices::setUrlHandler, which calls a slot of the receiver.
    void Abrir(const QUrl& url) { abiertos.push_back(url); }
};

// Each test starts the window through Arrancar, drives the import command with a Guion, and
// compares the dictionary, grid and logs with what it expects. init and cleanup run around every
// test.
class PruebaImportarVentana : public ProgramaPrueba {
    Q_OBJECT

    QString Documento(const QString& nombre, const std::vector<std::string>& lineas) const {
        // Creates the folders on the way, so a document can sit in a subfolder, with its logs
        // beside it. The path is returned in the form the file dialog seam hands back.
        fs::create_directories(Ruta(nombre).parent_path());
        plataforma::GrabarArchivo(Ruta(nombre), Rtf(lineas));
        return Camino(nombre);
    }
    // A dictionary of `n` entries opened in the window, words "vieja0".. in file order;
    // origins descend, so the origin order differs.
    static constexpr const char* kOrigenes[] = {"T", "S", "Q", "N", "Ilk"};
    // Entry i gets origin kOrigenes[i % 5] and roots "V": vieja0 T, vieja1 S, vieja2 Q, vieja3 N,
    // vieja4 Ilk. Sorting by origin therefore shows vieja4 first and vieja0 last.
    void ConDiccionario(int n) {
        std::vector<Fila> filas;
        for (int i = 0; i < n; ++i)
            filas.push_back(
                {"vieja" + std::to_string(i), kOrigenes[static_cast<size_t>(i) % 5], "V"});
        w_->AbrirDiccionario(Diccionario("viejo.etm", filas));
    }
    // Every row below the header: "word|origin|roots|colour", or "" for a blank row.
    QStringList Filas() const {
        QStringList r;
        // Row 0 is the header, so rows are read from 1. A row with no entry gives an empty string.
        for (size_t f = 1; f < w_->Modelo().Filas().Cantidad(); ++f) {
            const TEntrada* e = w_->Modelo().Filas().Entrada(f);
            r << (e ? QString::fromStdString(e->Palabra + "|" + e->Origen + "|" + e->Raices + "|" +
                                             std::to_string(e->Color))
                    : QString());
        }
        return r;
    }
    QStringList Palabras() const {
        QStringList r;
        for (const QString& f : Filas())
            r << f.section(u'|', 0, 0);
        return r;
    }
    // Pads with empty strings up to filas rows, 23 unless given. This matches the blank rows Filas
    // returns below a short dictionary; a longer list is left as it is.
    static QStringList Esperadas(const std::vector<std::string>& palabras, int filas = 23) {
        QStringList r;
        for (const auto& p : palabras)
            r << QString::fromStdString(p);
        while (r.size() < filas)
            r << QString();
        return r;
    }
    // The whole state an import that is not accepted must leave: rows, entries (the same
    // objects), the three indexes, the order and its check marks.
    struct Foto {
        // The rows are kept as pointers, so a dictionary rebuilt from new objects with the same
        // text would not compare equal.
        std::vector<const TEntrada*> filas;
        std::vector<const TEntrada*> entradas;
        // The three indexes are compared by value.
        std::array<IndiceLetra, 3> indices;
        int orden;
        // The check marks of the Palabra1, Origen1 and Races1 actions.
        bool marcas[3];
        bool sinDatos;
        bool operator==(const Foto& o) const {
            return filas == o.filas && entradas == o.entradas && indices == o.indices &&
                   orden == o.orden && std::equal(marcas, marcas + 3, o.marcas) &&
                   sinDatos == o.sinDatos;
        }
    };
    Foto Tomar() const {
        Foto f{{},
               {},
               IndiceLetras,
               w_->OrdenGrilla,
               {Accion("Palabra1")->isChecked(), Accion("Origen1")->isChecked(),
                Accion("Races1")->isChecked()},
               w_->SinDatos};
        for (size_t r = 1; r < w_->Modelo().Filas().Cantidad(); ++r)
            f.filas.push_back(w_->Modelo().Filas().Entrada(r));
        for (const auto& e : ::Entradas)
            f.entradas.push_back(e.get());
        return f;
    }
    // Runs the import command on the document with the script, which must complete.
    void Importar(const QString& documento, Guion& guion) {
        // Queues the path the next file dialog will return. The command then runs its modal loops,
        // where the script acts, and returns only when all of them have ended.
        dialogos::prueba::ElegirArchivo(documento);
        w_->Actualizardatos1Click();
        QVERIFY2(guion.Completo(), "the script did not run to its end");
        QVERIFY(!DlgImportar->isVisible());
        // The dialog handed its entries over, or had none to hand.
        QVERIFY(DlgImportar->TomarImportadas().empty());
    }
    bool SinOrden() const {
        // The state the tests expect after an accepted import: order value 255 and none of the
        // three sort actions checked.
        return w_->OrdenGrilla == 255 && !Accion("Palabra1")->isChecked() &&
               !Accion("Origen1")->isChecked() && !Accion("Races1")->isChecked();
    }

private slots:
    void init() {
        // Five languages the origins may name. Special-case files are looked for in the "programa"
        // folder inside the test folder.
        Preparar({.lenguajes = "Q=Quenya\nS=Sindarin\nN=Noldorin\nT=Telerin\nIlk=Ilkorin\n",
                  .carpetaPrograma = "programa"});
        pasosAjenos = 0;
        // Every step that reaches the window off the interface thread is counted.
        FijarAvisoHiloAjeno([](const char*) { ++pasosAjenos; });
    }
    void cleanup() {
        Terminar();
        FijarAvisoHiloAjeno(nullptr);
        // No rule may be left after Terminar, so rules made in one test cannot colour another
        // test's import.
        QVERIFY(ListaFiltros.empty());
        // Every step of every run came on the interface thread.
        QCOMPARE(pasosAjenos, 0);
    }

    void noDictionaryLoaded_data() {
        QTest::addColumn<bool>("conEntradas");
        QTest::newRow("ten entries") << true;
        QTest::newRow("nothing new") << false;
    }
    void noDictionaryLoaded() {
        QFETCH(bool, conEntradas);
        TDlgMain& w = Arrancar();
        // Either Diez's lines or a bare marker, so the run ends with ten new entries or with none.
        const QString doc =
            Documento("indice.rtf", conEntradas ? Diez() : std::vector<std::string>{"-A-"});
        QStringList alFinal;
        bool cursorEspera = true;
        QStringList estados;
        // Keeps every status message, and checks that each non-empty one appears while the wait
        // cursor is set.
        connect(w.statusBar(), &QStatusBar::messageChanged, this, [&](const QString& t) {
            estados << t;
            if (!t.isEmpty())
                cursorEspera &= QApplication::overrideCursor() &&
                                QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        });
        Guion g;
        g.Cuando(Finalizado, [&] {
            // At the end, the counters, whether the two log buttons are enabled, and the first
            // button's text are all read before that button accepts the run.
            alFinal = Contadores();
            alFinal << QString::number(En<QPushButton>(DlgImportar, "Button2")->isEnabled())
                    << QString::number(En<QPushButton>(DlgImportar, "Button3")->isEnabled())
                    << En<QPushButton>(DlgImportar, "Button1")->text();
            Pulsar(DlgImportar, "Button1");
        });
        Importar(doc, g);

        const auto& pedidos = dialogos::prueba::PedidosArchivo();
        // Exactly one file request: an RTF document to open, not to save.
        QCOMPARE(pedidos.size(), size_t(1));
        QCOMPARE(pedidos[0].sufijo, "rtf");
        QCOMPARE(pedidos[0].filtros,
                 (QStringList{"Formato de texto enriquecido (*.rtf)", "Todos los archivos (*)"}));
        QVERIFY(!pedidos[0].grabar);
        QVERIFY2(dialogos::prueba::Cajas().empty(), "no question without a dictionary");
        QVERIFY(SinOrden());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY2(cursorEspera, "the hourglass shows while the entries are sorted");
        if (conEntradas) {
            // 10 new, 1 error, 1 duplicate and 11 correct. Both log buttons are enabled, since
            // both logs have records.
            QCOMPARE(alFinal, (QStringList{"10", "1", "1", "11", "1", "1", "&Aceptar"}));
            QCOMPARE(Palabras(), Esperadas(Nombres("nueva", 10)));
            QCOMPARE(::Entradas.size(), size_t(10));
            QVERIFY(!w.SinDatos);
            QVERIFY(Accion("Guardardatos1")->isEnabled());
            // Status messages during the sort, at 0, 33 and 66 percent, then cleared.
            QCOMPARE(estados,
                     (QStringList{"Ordenando... 0%", "Ordenando... 33%", "Ordenando... 66%", ""}));
            // The indexes were rebuilt: the word index lists every entry.
            size_t enIndice = 0;
            for (const Grupo& gr : IndiceLetras[0])
                enIndice += gr.size();
            QCOMPARE(enIndice, size_t(10));
        } else {
            // With nothing new, every counter is zero and both log buttons are disabled. The
            // window stays without data, with saving and exporting disabled.
            QCOMPARE(alFinal, (QStringList{"0", "0", "0", "0", "0", "0", "&Aceptar"}));
            QCOMPARE(Palabras(), Esperadas({}));
            QVERIFY(w.SinDatos);
            QVERIFY(!Accion("Guardardatos1")->isEnabled());
            QVERIFY(!Accion("Exportardatos1")->isEnabled());
        }
    }

    void addToALoadedDictionary_data() {
        QTest::addColumn<bool>("soloDuplicadas");
        QTest::newRow("ten new") << false;
        QTest::newRow("only duplicates") << true;
    }
    void addToALoadedDictionary() {
        QFETCH(bool, soloDuplicadas);
        TDlgMain& w = Arrancar();
        ConDiccionario(5);
        // The rows keep the order they show, whichever it is.
        w.Palabra1Click(Accion("Origen1"));
        const QStringList viejas = Palabras().mid(0, 5);
        QCOMPARE(viejas, (QStringList{"vieja4", "vieja3", "vieja2", "vieja1", "vieja0"}));
        // The only-duplicates document repeats vieja1 and vieja4 with the word or roots in another
        // letter case. Both are taken as duplicates, since the entry count stays at 5.
        const QString doc = Documento(
            "indice.rtf", soloDuplicadas
                              ? std::vector<std::string>{"-A-", "vieja1 (S) V; VIEJA4 (Ilk) v"}
                              : Diez());
        // Yes adds to the loaded entries, No replaces them, and Cancel stops the command, as the
        // other tests show.
        dialogos::prueba::Responder(QMessageBox::Yes);
        Guion g;
        g.Cuando(Finalizado, [] { Pulsar(DlgImportar, "Button1"); });
        Importar(doc, g);

        QCOMPARE(TextosCajas(),
                 QStringList{"¿Desea agregar las entradas a las que ya están cargadas?"});
        QCOMPARE(dialogos::prueba::Cajas()[0].botones,
                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // The old rows stay first, in the order they showed, and the new ones follow in file
        // order.
        QStringList esperadas = viejas;
        if (!soloDuplicadas)
            for (const auto& p : Nombres("nueva", 10))
                esperadas << QString::fromStdString(p);
        while (esperadas.size() < 23)
            esperadas << QString();
        QCOMPARE(Palabras(), esperadas);
        QCOMPARE(w.Modelo().rowCount(), 23);
        QCOMPARE(::Entradas.size(), size_t(soloDuplicadas ? 5 : 15));
        // The rows keep the origin order, yet no sort action stays checked.
        QVERIFY(SinOrden());
    }

    void replaceThenCancelOrAccept_data() {
        QTest::addColumn<bool>("aceptar");
        QTest::newRow("Cancelar") << false;
        QTest::newRow("Aceptar") << true;
    }
    void replaceThenCancelOrAccept() {
        QFETCH(bool, aceptar);
        TDlgMain& w = Arrancar();
        ConDiccionario(5);
        const Foto antes = Tomar();
        // Long enough to be caught running.
        std::vector<std::string> lineas{"-A-", "vieja2 (S) V"};
        for (int i = 0; i < 3000; ++i)
            lineas.push_back("otra" + std::to_string(i) + " (S) R");
        const QString doc = Documento("indice.rtf", lineas);
        // No means the loaded entries are to be replaced.
        dialogos::prueba::Responder(QMessageBox::No);
        Guion g;
        bool dictionaryAsideDuringRun = false;
        if (aceptar)
            g.Cuando(Finalizado, [] { Pulsar(DlgImportar, "Button1"); });
        else
            g.Cuando(Corriendo, [&] {
                // Replacing: the run does not see the old entries as duplicates.
                dictionaryAsideDuringRun = ::Entradas.empty();
                Pulsar(DlgImportar, "Button1");
            });
        Importar(doc, g);
        // A synchronous paint reads every visible row right after the command returns.
        w.repaint();

        if (!aceptar) {
            QVERIFY(dictionaryAsideDuringRun);
            // A cancelled replacement brings back the same entry objects, with the same indexes,
            // rows, order and check marks.
            QVERIFY2(Tomar() == antes, "the dictionary, its indexes and the grid are as before");
            return;
        }
        // When accepted, the old entries are gone and vieja2 counts as new, not as a duplicate:
        // 3001 entries, in file order.
        QCOMPARE(::Entradas.size(), size_t(3001));
        const QStringList palabras = Palabras();
        QCOMPARE(palabras.size(), 3001);
        QCOMPARE(palabras.first(), "vieja2");
        QCOMPARE(palabras[1], "otra0");
        QCOMPARE(palabras.last(), "otra2999");
        QVERIFY(SinOrden());
        QVERIFY(!w.SinDatos);
    }

    void theWindowRefusesInputUntilTheWorkerEnds() {
        TDlgMain& w = Arrancar();
        ConDiccionario(5);
        const Foto antes = Tomar();
        auto* grilla = w.findChild<QTableView*>("StringGrid1");
        const QModelIndex actual = grilla->currentIndex();
        const QUrl viejo = QUrl::fromLocalFile(Camino("viejo.etm"));
        // Holds the worker before its first line until the test lets it go.
        std::promise<void> soltar;
        // The worker blocks before its first line until soltar is set. A shared_future is used
        // because std::function needs a copyable callable.
        DlgImportar->FuenteLineas = [suelta = soltar.get_future().share()] {
            suelta.wait();
            return plataforma::Lineas{"-A-", "nueva (S) R"};
        };
        dialogos::prueba::Responder(QMessageBox::No);
        Guion g;
        Foto alCancelar = antes, durante = antes;
        bool arrastreAceptado = true, menu = true;
        QModelIndex actualDurante;
        // True from the script's next turn on: the dialog's loop, where "&Cancelar" was
        // pressed, has then returned, and the command waits for the worker.
        auto turnoSiguiente = [vistas = 0]() mutable { return ++vistas > 1; };
        g.Cuando(Corriendo, [&] {
             alCancelar = Tomar();
             Pulsar(DlgImportar, "Button1");
         }).Cuando(turnoSiguiente, [&] {
            // The dialog is gone and the worker has not ended: each way in that
            // could change the dictionary or the grid is tried.
            dialogos::prueba::ElegirArchivo(viejo.toLocalFile());
            QTest::mouseClick(w.findChild<QToolButton*>("BtnOpen"), Qt::LeftButton);
            QMimeData datos;
            datos.setUrls({viejo});
            // The drag of the dictionary file must be refused, and its drop must change nothing.
            QDragEnterEvent entrar(QPoint(50, 50), Qt::CopyAction, &datos, Qt::LeftButton,
                                   Qt::NoModifier);
            QApplication::sendEvent(&w, &entrar);
            arrastreAceptado = entrar.isAccepted();
            QDropEvent soltado(QPointF(50, 50), Qt::CopyAction, &datos, Qt::LeftButton,
                               Qt::NoModifier);
            QApplication::sendEvent(&w, &soltado);
            // A context menu on the first row's cell must not open a popup, and End must not move
            // the current cell.
            const QPoint celda = grilla->visualRect(grilla->model()->index(1, 0)).center();
            QContextMenuEvent contexto(QContextMenuEvent::Mouse, celda,
                                       grilla->viewport()->mapToGlobal(celda));
            QApplication::sendEvent(grilla->viewport(), &contexto);
            menu = QApplication::activePopupWidget() != nullptr;
            QTest::keyClick(grilla, Qt::Key_End);
            actualDurante = grilla->currentIndex();
            durante = Tomar();
            // Only now is the worker released, after every attempt has been made while it waited.
            soltar.set_value();
        });
        // The document is empty, since the lines come from FuenteLineas.
        Importar(Documento("indice.rtf", {}), g);
        // Cleared so that later tests read their documents again.
        DlgImportar->FuenteLineas = nullptr;
        QVERIFY2(durante == alCancelar, "nothing changed while the worker ran");
        // Still only the request made by the import command, so the click on BtnOpen asked for no
        // file.
        QCOMPARE(dialogos::prueba::PedidosArchivo().size(), size_t(1));
        QVERIFY(!arrastreAceptado);
        QVERIFY(!menu);
        QCOMPARE(actualDurante, actual);
        QVERIFY2(Tomar() == antes, "the dictionary put aside came back whole");

        // Once the command has returned, the window answers again; the click made while it
        // was locked was dropped, not kept for later.
        QTest::mouseClick(w.findChild<QToolButton*>("BtnOpen"), Qt::LeftButton);
        // This click takes the file queued during the run and reopens the dictionary from disk:
        // five entries again, as new objects.
        QCOMPARE(dialogos::prueba::PedidosArchivo().size(), size_t(2));
        QCOMPARE(::Entradas.size(), size_t(5));
        QVERIFY(::Entradas[0].get() != antes.entradas[0]);
    }

    // Through a filter the rows are all kept aside: an accepted import adds to all of them,
    // shows every row, and leaves no way back to the rows shown before.
    void anAcceptedImportClearsTheFilterAndTheWayBack() {
        TDlgMain& w = Arrancar();
        ConDiccionario(5);
        auto* filtro = w.findChild<QLineEdit*>("EditFiltro");
        QTest::keyClicks(filtro, "vieja3");
        // Typing does not apply the filter at once, so the test waits until nothing is pending.
        QTRY_VERIFY(!w.Modelo().Filas().FiltroPendiente());
        QCOMPARE(Palabras(), Esperadas({"vieja3"}));
        // vieja0, current until then, is hidden: a jump.
        QVERIFY(Accion("Atras1")->isEnabled());
        dialogos::prueba::Responder(QMessageBox::Yes);
        Guion g;
        g.Cuando(Finalizado, [] { Pulsar(DlgImportar, "Button1"); });
        Importar(Documento("indice.rtf", Diez()), g);

        // Accepting clears the filter text, hides its label, and drops the back and forward
        // history.
        QCOMPARE(filtro->text(), "");
        std::vector<std::string> todas = Nombres("vieja", 5);
        for (const std::string& p : Nombres("nueva", 10))
            todas.push_back(p);
        QCOMPARE(Palabras(), Esperadas(todas));
        QVERIFY(!w.findChild<QLabel*>("EstadoFiltro")->isVisibleTo(&w));
        QVERIFY(!Accion("Atras1")->isEnabled());
        QVERIFY(!Accion("Adelante1")->isEnabled());
    }

    void replacingImportedWorkAsksToSaveItFirst_data() {
        QTest::addColumn<QMessageBox::StandardButton>("respuesta");
        QTest::newRow("Sí") << QMessageBox::Yes;
        QTest::newRow("No") << QMessageBox::No;
        QTest::newRow("Cancelar") << QMessageBox::Cancel;
    }
    void replacingImportedWorkAsksToSaveItFirst() {
        QFETCH(QMessageBox::StandardButton, respuesta);
        TDlgMain& w = Arrancar();
        Guion primera;
        primera.Cuando(Finalizado, [] { Pulsar(DlgImportar, "Button1"); });
        Importar(Documento("indice.rtf", Diez()), primera);
        const Foto importado = Tomar();
        const std::string imagen = ImagenDiccionario();

        // A second run that replaces the entries just imported.
        dialogos::prueba::Responder(QMessageBox::No);
        // The first queued answer goes to the add question and the second to the save question,
        // which replacing unsaved imported work raises.
        dialogos::prueba::Responder(respuesta);
        dialogos::prueba::ElegirArchivo(Documento("otro.rtf", {"-A-", "sola (S) R"}));
        // A Yes answer needs a path for the save dialog.
        if (respuesta == QMessageBox::Yes) dialogos::prueba::ElegirArchivo(Camino("importado.etm"));
        Guion segunda;
        // With Cancel no run takes place, so the script gets no step.
        if (respuesta != QMessageBox::Cancel)
            segunda.Cuando(Finalizado, [] { Pulsar(DlgImportar, "Button1"); });
        w.Actualizardatos1Click();
        QVERIFY(segunda.Completo());
        QCOMPARE(TextosCajas(),
                 (QStringList{"¿Desea agregar las entradas a las que ya están cargadas?",
                              "¿Guardar los cambios del diccionario?"}));
        QCOMPARE(fs::exists(Ruta("importado.etm")), respuesta == QMessageBox::Yes);
        if (respuesta == QMessageBox::Yes)
            QVERIFY(plataforma::LeerArchivo(Ruta("importado.etm")) == imagen);
        if (respuesta == QMessageBox::Cancel) {
            QVERIFY2(Tomar() == importado, "no run, nothing changed");
            return;
        }
        QCOMPARE(Palabras(), Esperadas({"sola"}));

        // The run just accepted is unsaved work too.
        dialogos::prueba::Responder(QMessageBox::No);
        // Quitting after the accepted run asks about saving again, and No lets the window close.
        Accion("Salir1")->trigger();
        QCOMPARE(TextosCajas().back(), "¿Guardar los cambios del diccionario?");
        QVERIFY(!w.isVisible());
    }

    void closeBoxAfterFinishedDiscardsTheRun() {
        Arrancar();
        ConDiccionario(5);
        const Foto antes = Tomar();
        dialogos::prueba::Responder(QMessageBox::Yes);
        Guion g;
        // The close box ends the finished dialog instead of Aceptar, and the run is discarded even
        // though the answer was to add.
        g.Cuando(Finalizado, [] { DlgImportar->close(); });
        Importar(Documento("indice.rtf", Diez()), g);
        QVERIFY(Tomar() == antes);
    }

    void questionCancelledChangesNothing() {
        Arrancar();
        ConDiccionario(5);
        const Foto antes = Tomar();
        // Cancel at the question leaves the dictionary as it was. No run starts, so no error log
        // is made.
        dialogos::prueba::Responder(QMessageBox::Cancel);
        dialogos::prueba::ElegirArchivo(Documento("indice.rtf", Diez()));
        w_->Actualizardatos1Click();
        QVERIFY(Tomar() == antes);
        QVERIFY(!fs::exists(Ruta("errores.txt")));
    }

    void cancelInTheMiddleKeepsWhatWasLogged() {
        Arrancar();
        // The bar moves at most every 40 ms: so many lines that the run lasts many times that,
        // however fast the build, and the cancel comes in its middle.
        const int n = 400000;
        std::vector<std::string> lineas{"-A-"};
        for (int i = 1; i <= n; ++i) {
            const std::string k = std::to_string(i);
            lineas.push_back(i % 10 == 0   ? "(Q) E" + k
                             : i % 10 == 5 ? "w" + std::to_string(i - 4) + " (Q) R"
                                           : "w" + k + " (Q) R");
        }
        const QString doc = Documento("largo/indice.rtf", lineas);
        bool cerradoEnSeguida = false;
        int lineaAlCancelar = 0;
        Guion g;
        // The bar's value is taken as the line reached. Cancel is pressed past 5000, and the
        // dialog must already be hidden when the click returns.
        g.Cuando(
            [] {
                return Corriendo() &&
                       En<QProgressBar>(DlgImportar, "ProgressBar1")->value() >= 5000;
            },
            [&] {
                lineaAlCancelar = En<QProgressBar>(DlgImportar, "ProgressBar1")->value();
                Pulsar(DlgImportar, "Button1");
                cerradoEnSeguida = !DlgImportar->isVisible();
            });
        Importar(doc, g);
        QVERIFY(cerradoEnSeguida);
        // Cancelling discards every entry read, and with no dictionary loaded the window stays
        // without data.
        QCOMPARE(::Entradas.size(), size_t(0));
        QVERIFY(w_->SinDatos);
        // The logs hold what was gathered until the stop, one error and one duplicate every
        // ten lines.
        const int errores = Registros(Ruta("largo/errores.txt"));
        const int dups = Registros(Ruta("largo/dups.txt"));
        // There must be at least one error for each ten lines read before the cancel, and fewer
        // than the 40,000 a full run would give.
        QVERIFY2(errores >= lineaAlCancelar / 10 && errores < n / 10,
                 qPrintable(
                     QString("%1 errors, cancelled at line %2").arg(errores).arg(lineaAlCancelar)));
        // Within each ten lines the duplicate comes at the fifth line and the error at the tenth.
        // Wherever the run stops, the two counts differ by at most one.
        QVERIFY(std::abs(errores - dups) <= 1);
    }

    void logsWrittenOrLeftAndASecondRunStartsAfresh() {
        Arrancar();
        fs::create_directories(Ruta("a"));
        // An earlier duplicates log, which this run must replace.
        plataforma::GrabarArchivo(Ruta("a/dups.txt"), "viejo");
        // First run: errors and duplicates, so both files are written.
        QStringList primeros;
        bool errVerDuranteCorrida = true;
        Guion g1;
        // Checked while the run goes on: "Ver &Errores" must not be enabled yet.
        g1.Cuando(Corriendo, [&] {
              errVerDuranteCorrida = En<QPushButton>(DlgImportar, "Button2")->isEnabled();
          }).Cuando(Finalizado, [&] {
            primeros = Contadores();
            Pulsar(DlgImportar, "Button1");
        });
        // Diez's lines plus 400 wordless ones give 401 errors and 1 duplicate. The Diez error is
        // record 0, and x0 to x399 are records 1 to 400.
        std::vector<std::string> conErrores = Diez();
        for (int i = 0; i < 400; ++i)
            conErrores.push_back("(Q) x" + std::to_string(i));
        Importar(Documento("a/indice.rtf", conErrores), g1);
        QVERIFY2(!errVerDuranteCorrida, "\"Ver &Errores\" is disabled while the run goes on");
        QCOMPARE(primeros, (QStringList{"10", "401", "1", "11"}));
        QCOMPARE(Registros(Ruta("a/errores.txt")), 401);
        // Records in the order they were found, numbered on: the last one is the last error.
        QVERIFY(Leer(Ruta("a/errores.txt"))
                    .ends_with("--[1]-[400]---------------------------\r\n-Entrada-\r\n(Q) "
                               "x399\r\n-Error-\r\n(Q) x399\r\n\r\n"));
        // The earlier text of dups.txt is replaced by this run's single record.
        QCOMPARE(Registros(Ruta("a/dups.txt")), 1);
        // Once the dialog has been accepted, its own record store counts nothing.
        QCOMPARE(DlgImportar->Registro.CantErrores(), 0);

        // Second run, in the same folder, without errors or duplicates: both files are
        // emptied; the counters read 0 from the start and its own figures at the end.
        QStringList alEmpezar, alFinal;
        bool botonesLog = true;
        Guion g2;
        // The first step runs as soon as the dialog shows, before the run has counted anything.
        g2.Cuando([] { return DlgImportar->isVisible(); }, [&] { alEmpezar = Contadores(); })
            .Cuando(Finalizado, [&] {
                alFinal = Contadores();
                botonesLog = En<QPushButton>(DlgImportar, "Button2")->isEnabled() ||
                             En<QPushButton>(DlgImportar, "Button3")->isEnabled();
                Pulsar(DlgImportar, "Button1");
            });
        // Yes adds "sola", which repeats nothing already loaded, so this run has no duplicate.
        dialogos::prueba::Responder(QMessageBox::Yes);
        Importar(Documento("a/indice.rtf", {"-A-", "sola (S) R"}), g2);
        QCOMPARE(alEmpezar, (QStringList{"0", "0", "0", "0"}));
        QCOMPARE(alFinal, (QStringList{"1", "0", "0", "1"}));
        QVERIFY(!botonesLog);
        // Both logs already existed, so both are emptied rather than left holding the first run's
        // records.
        QCOMPARE(Leer(Ruta("a/errores.txt")), std::string());
        QCOMPARE(Leer(Ruta("a/dups.txt")), std::string());

        // Elsewhere, a clean run makes no log at all.
        Guion g3;
        g3.Cuando(Finalizado, [] { Pulsar(DlgImportar, "Button1"); });
        dialogos::prueba::Responder(QMessageBox::Yes);
        Importar(Documento("b/indice.rtf", {"-A-", "otra (S) R"}), g3);
        QVERIFY(!fs::exists(Ruta("b/errores.txt")));
        QVERIFY(!fs::exists(Ruta("b/dups.txt")));
    }

    void logThatCannotBeWrittenIsToldAndTheRunStands() {
        Arrancar();
        // A non-empty folder takes the place of the error log in c/.
        fs::create_directories(Ruta("c/errores.txt/ocupado"));
        Guion g;
        g.Cuando(Finalizado, [] { Pulsar(DlgImportar, "Button1"); });
        Importar(Documento("c/indice.rtf", Diez()), g);
        // The only box is a warning naming the error log, and the run is still accepted with its
        // ten entries.
        QCOMPARE(TextosCajas().size(), qsizetype(1));
        QVERIFY(TextosCajas()[0].contains("errores.txt"));
        QCOMPARE(dialogos::prueba::Cajas()[0].icono, QMessageBox::Warning);
        QCOMPARE(::Entradas.size(), size_t(10));
    }

    void viewingALog() {
        Arrancar();
        Receptor receptor;
        // File URLs go to receptor.Abrir instead of the desktop.
        QDesktopServices::setUrlHandler("file", &receptor, "Abrir");
        Guion g;
        g.Cuando(Finalizado, [&] {
            Pulsar(DlgImportar, "Button2");
            Pulsar(DlgImportar, "Button3");
            // With the duplicates log removed, the third click has nothing to open: it shows a box
            // and hands no URL to the receiver.
            fs::remove(Ruta("d/dups.txt"));
            Pulsar(DlgImportar, "Button3");
            Pulsar(DlgImportar, "Button1");
        });
        Importar(Documento("d/indice.rtf", Diez()), g);
        // Removed before receptor goes out of scope.
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(receptor.abiertos, (QList<QUrl>{QUrl::fromLocalFile(Camino("d/errores.txt")),
                                                 QUrl::fromLocalFile(Camino("d/dups.txt"))}));
        QCOMPARE(TextosCajas(), QStringList{"Error abriendo \"dups.txt\"\nError 2"});
        QCOMPARE(::Entradas.size(), size_t(10)); // the dialog stayed as it was, and was accepted
    }

    void documentOrSpecialFileThatCannotBeRead_data() {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("especial");
        QTest::addColumn<QString>("mensaje");
        // %1 and %2 stand for the test folder and the program folder, and the test fills them in.
        QTest::newRow("missing document") << "falta.rtf"
                                          << ""
                                          << "No se puede abrir %1falta.rtf";
        QTest::newRow("a folder") << "carpeta.rtf"
                                  << ""
                                  << "No se puede abrir %1carpeta.rtf";
        QTest::newRow("special-case file") << "indice.rtf"
                                           << "especial2.txt"
                                           << "No se puede leer %2especial2.txt";
    }
    void documentOrSpecialFileThatCannotBeRead() {
        QFETCH(QString, documento);
        QFETCH(QString, especial);
        QFETCH(QString, mensaje);
        Arrancar();
        ConDiccionario(5);
        const Foto antes = Tomar();
        // Every row has a readable indice.rtf and a folder named carpeta.rtf. Only the
        // special-case row adds a special-case folder that cannot be read.
        Documento("indice.rtf", Diez());
        fs::create_directories(Ruta("carpeta.rtf"));
        if (!especial.isEmpty()) fs::create_directories(Ruta("programa/" + especial));
        plataforma::GrabarArchivo(Ruta("errores.txt"), "antes");
        dialogos::prueba::Responder(QMessageBox::No);
        // No step: the dialog is expected to close by itself after the message, and the script's
        // time limit would close it otherwise.
        Guion g;
        Importar(Camino(documento), g);
        const QString texto =
            QString(mensaje).replace("%1", Camino() + "/").replace("%2", Camino("programa") + "/");
        QCOMPARE(TextosCajas().back(), texto);
        QCOMPARE(dialogos::prueba::Cajas().back().icono, QMessageBox::Critical);
        QVERIFY2(dialogos::prueba::Cajas().back().padreVisible, "told while the dialog is up");
        // The No answer, which means replace, changed nothing, and the earlier error log keeps its
        // text.
        QVERIFY(Tomar() == antes);
        QCOMPARE(Leer(Ruta("errores.txt")), std::string("antes"));
    }

    void aRunThatFailsEndsAndLeavesTheDictionary() {
        Arrancar();
        ConDiccionario(5);
        const Foto antes = Tomar();
        // The line source throws as soon as the worker asks for lines.
        DlgImportar->FuenteLineas = []() -> plataforma::Lineas { throw std::bad_alloc(); };
        dialogos::prueba::Responder(QMessageBox::No);
        dialogos::prueba::ElegirArchivo(Documento("indice.rtf", Diez()));
        Guion nada; // closes the dialog, should it stay up
        Accion("Actualizardatos1")->trigger();
        DlgImportar->FuenteLineas = nullptr;
        QVERIFY(nada.Completo());
        QVERIFY(!DlgImportar->isVisible());
        // The box names the failed operation and the lack of memory. The dialog is gone and the
        // dictionary is as it was.
        QCOMPARE(TextosCajas().back(),
                 "No pudo completarse la operación.\nNo hay memoria suficiente.");
        QVERIFY(Tomar() == antes);
    }

    void ruleListShownByTheSettingAndTheName_data() {
        QTest::addColumn<bool>("especiales");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("mostrada");
        // With special cases on, the list is never shown. With them off, it is skipped only for
        // the two index names given, one in lower case and one in upper case.
        QTest::newRow("special cases on") << true << "indice.rtf" << false;
        QTest::newRow("off, index.rtf") << false << "index.rtf" << false;
        QTest::newRow("off, INDEX2T.RTF") << false << "INDEX2T.RTF" << false;
        QTest::newRow("off, any other name") << false << "index.txt" << true;
    }
    void ruleListShownByTheSettingAndTheName() {
        QFETCH(bool, especiales);
        QFETCH(QString, nombre);
        QFETCH(bool, mostrada);
        Arrancar();
        Configuracion.TratarCasosEspeciales = especiales;
        bool vista = false;
        Guion g;
        if (mostrada)
            g.Cuando([] { return DlgFiltrosColor->isVisible(); },
                     [&] {
                         vista = true;
                         // Its "Cancelar" does not stop the import.
                         Pulsar(DlgFiltrosColor, "Button5");
                     });
        g.Cuando(Finalizado, [&] {
            // A list still up at the end also counts as shown.
            vista |= DlgFiltrosColor->isVisible();
            Pulsar(DlgImportar, "Button1");
        });
        Importar(Documento(nombre, Diez()), g);
        QCOMPARE(vista, mostrada);
        QCOMPARE(::Entradas.size(), size_t(10));
    }

    void rulesMadeEditedAndDeletedColourTheImport() {
        Arrancar();
        Configuracion.TratarCasosEspeciales = false;
        TDlgFiltrosColor& lista = *DlgFiltrosColor;
        TDlgEditarFiltroColor& editor = *DlgEditarFiltroColor;
        auto* grilla = En<QTableWidget>(&lista, "StringGrid1");
        // The texts in the first column of the rule list, row by row.
        auto filas = [&] {
            QStringList r;
            for (int f = 0; f < grilla->rowCount(); ++f)
                r << grilla->item(f, 0)->text();
            return r;
        };
        // An empty list still shows one blank first row, with Editar and Borrar disabled.
        QCOMPARE(filas(), QStringList{""});
        QVERIFY(!En(&lista, "Button2")->isEnabled() && !En(&lista, "Button3")->isEnabled());

        auto* nombre = En<QLineEdit>(&editor, "Edit1");
        auto* campo = En<QComboBox>(&editor, "ComboBox1");
        auto* operador = En<QComboBox>(&editor, "ComboBox2");
        auto* texto = En<QLineEdit>(&editor, "Edit2");
        auto* minus = En<QRadioButton>(&editor, "RadioButton4");
        auto* mayus = En<QRadioButton>(&editor, "RadioButton3");
        auto* activado = En<QRadioButton>(&editor, "RadioButton1");
        auto* desactivado = En<QRadioButton>(&editor, "RadioButton2");
        // The colour sample is read from one pixel of Image1's picture.
        auto muestra = [&] {
            return En<QLabel>(&editor, "Image1")->pixmap().toImage().pixelColor(5, 5);
        };
        auto editorVisible = [&] { return editor.isVisible(); };
        auto escribir = [](QLineEdit* e, const QString& t) {
            e->clear();
            QTest::keyClicks(e, t);
        };
        // What the editor is filled with, and how it is closed.
        struct Regla {
            QString nombre = {};
            // Indexes into the two boxes: field 1 shows as "lenguaje", operator 2 as "es" and
            // operator 4 as "comienza con", as rules A and B read back.
            int campo = 0;
            int operador = 0;
            QString texto = {};
            std::optional<QColor> color = {}; // none: the colour is left as it is
            bool mayusculas = false;
            bool activo = true;
            bool aceptar = true; // "Aceptar", else "Cancelar"
        };
        auto rellenar = [&](const Regla& r) {
            // The filling is returned as an action, so it can be a script step or be called at
            // once. Text fields are cleared before typing. A colour is chosen by clicking the
            // sample, which opens the colour dialog that the queued colour answers.
            return [=, &editor] {
                escribir(nombre, r.nombre);
                campo->setCurrentIndex(r.campo);
                operador->setCurrentIndex(r.operador);
                escribir(texto, r.texto);
                if (r.color) {
                    dialogos::prueba::ElegirColor(*r.color);
                    QTest::mouseClick(En(&editor, "Image1"), Qt::LeftButton);
                }
                if (r.mayusculas) mayus->click();
                (r.activo ? activado : desactivado)->click();
                Pulsar(&editor, r.aceptar ? "Button2" : "Button3");
            };
        };

        // "Nuevo" shows the editor prepared; "Cancelar" adds nothing.
        QStringList preparado;
        {
            Guion g;
            g.Cuando(editorVisible, [&] {
                preparado << nombre->text() << campo->currentText() << operador->currentText()
                          << texto->text() << muestra().name()
                          << QString::number(activado->isChecked())
                          << QString::number(minus->isEnabled() || mayus->isEnabled())
                          << QString::number(editor.focusWidget() == nombre);
                Pulsar(&editor, "Button3");
            });
            // Button1Click opens the editor modally, so the script acts inside it.
            lista.Button1Click();
            QVERIFY(g.Completo());
        }
        QCOMPARE(preparado,
                 (QStringList{"sin título", "palabra", "contiene", "", "#000000", "1", "0", "1"}));
        QCOMPARE(filas(), QStringList{""});
        QVERIFY(ListaFiltros.empty());

        // Three rules. "comienza con" with an empty text enables the letter case; a text
        // disables it again.
        bool casoActivo = false, casoTrasTexto = true;
        {
            Guion g;
            // A is filled and accepted. The next step waits for the editor to close, then opens it
            // again from a timer of its own, since that opens a modal loop.
            g.Cuando(editorVisible, rellenar({.nombre = "A",
                                              .campo = 1,
                                              .operador = 2,
                                              .texto = "S",
                                              .color = QColor(255, 0, 0),
                                              .activo = true}))
                .Cuando([&] { return !editorVisible(); }, [&] { lista.Button1Click(); }, true)
                .Cuando(editorVisible,
                        [&] {
                            // Operator 4 with an empty text enables both letter-case buttons, and
                            // typing "x" disables them. rellenar then clears the text again before
                            // choosing mayúsculas.
                            operador->setCurrentIndex(4);
                            casoActivo = minus->isEnabled() && mayus->isEnabled();
                            QTest::keyClicks(texto, "x");
                            casoTrasTexto = minus->isEnabled() || mayus->isEnabled();
                            rellenar({.nombre = "B",
                                      .operador = 4,
                                      .color = QColor(0, 0, 255),
                                      .mayusculas = true,
                                      .activo = false})();
                        })
                .Cuando([&] { return !editorVisible(); }, [&] { lista.Button1Click(); }, true)
                .Cuando(editorVisible, rellenar({.nombre = "C",
                                                 .campo = 2,
                                                 .texto = "X",
                                                 .color = QColor(0, 255, 0),
                                                 .activo = true}));
            // Only the first editor runs inside this call, and the others open from the script's
            // timers. The event loop is therefore spun until the script completes.
            lista.Button1Click();
            QTRY_VERIFY(g.Completo());
        }
        QVERIFY(casoActivo);
        QVERIFY(!casoTrasTexto);
        QCOMPARE(filas(), (QStringList{"", "A", "B", "C"}));
        // The row of the rule just added becomes current.
        QCOMPARE(grilla->currentRow(), 3);
        QVERIFY(En(&lista, "Button2")->isEnabled() && En(&lista, "Button3")->isEnabled());
        // The colour dialog opened each time with the colour last chosen in it.
        QCOMPARE(dialogos::prueba::ColoresIniciales(),
                 (std::vector<QColor>{Qt::black, QColor(255, 0, 0), QColor(0, 0, 255)}));
        QCOMPARE(ListaFiltros.size(), size_t(3));
        const TFiltroColor& b = *ListaFiltros[1];
        QCOMPARE(b.Nombre(), std::string("B"));
        QCOMPARE(int(b.Codigos()),
                 TFiltroColor::CampoPalabra | TFiltroColor::ComienzaCon | TFiltroColor::Mayusculas);
        QVERIFY(!b.Activo);
        // Blue is kept as 0xFF0000, with red in the low byte. The import below shows the same: 255
        // for red and 65280 for green.
        QCOMPARE(b.Color, TColor(0xFF0000));

        // Opening B shows "Desactivado" and "mayúsculas"; opening A after it shows
        // "minúsculas", and "Aceptar" keeps A's letter case.
        QStringList vistoB, vistoA;
        grilla->setCurrentCell(2, 0);
        {
            Guion g;
            g.Cuando(editorVisible, [&] {
                vistoB << nombre->text() << QString::number(desactivado->isChecked())
                       << QString::number(mayus->isChecked()) << operador->currentText()
                       << muestra().name();
                Pulsar(&editor, "Button2");
            });
            lista.Button2Click();
            QVERIFY(g.Completo());
        }
        grilla->setCurrentCell(1, 0);
        {
            Guion g;
            g.Cuando(editorVisible, [&] {
                vistoA << nombre->text() << QString::number(minus->isChecked())
                       << campo->currentText() << operador->currentText() << texto->text();
                Pulsar(&editor, "Button2");
            });
            lista.Button2Click();
            QVERIFY(g.Completo());
        }
        QCOMPARE(vistoB, (QStringList{"B", "1", "1", "comienza con", "#0000ff"}));
        QCOMPARE(vistoA, (QStringList{"A", "1", "lenguaje", "es", "S"}));
        // A keeps lowercase, even after the editor showed B's capitals.
        QCOMPARE(int(ListaFiltros[0]->GetCaso()), int(TFiltroColor::Minusculas));

        // Deleting B: A and C are left, and "Editar" on the second rule row opens C, whose
        // new name shows at once in its place.
        grilla->setCurrentCell(2, 0);
        Pulsar(&lista, "Button3");
        QCOMPARE(filas(), (QStringList{"", "A", "C"}));
        QCOMPARE(ListaFiltros.size(), size_t(2));
        // Row 2 now holds C.
        grilla->setCurrentCell(2, 0);
        QString abierto;
        {
            Guion g;
            g.Cuando(editorVisible, [&] {
                abierto = nombre->text();
                rellenar({.nombre = "C2", .campo = 2, .texto = "Y", .activo = true})();
            });
            lista.Button2Click();
            QVERIFY(g.Completo());
        }
        QCOMPARE(abierto, "C");
        QCOMPARE(filas(), (QStringList{"", "A", "C2"}));
        QCOMPARE(ListaFiltros[1]->Texto(), std::string("Y"));

        // On the empty first row "Editar" and "Borrar" do nothing.
        grilla->setCurrentCell(0, 0);
        Pulsar(&lista, "Button2");
        Pulsar(&lista, "Button3");
        QVERIFY(!editor.isVisible());
        QCOMPARE(filas(), (QStringList{"", "A", "C2"}));
        QCOMPARE(dialogos::prueba::SinRespuesta(), 0);

        // The import, with the list closed by "Cancelar": A (origin is "S") red, C2 (roots
        // contain "Y") green, the rest keep colour 0.
        Guion g;
        // The rule list shows for colores.rtf, since special cases are off. Its Cancelar closes it
        // and the import goes on.
        g.Cuando([] { return DlgFiltrosColor->isVisible(); },
                 [] { Pulsar(DlgFiltrosColor, "Button5"); })
            .Cuando(Finalizado, [] { Pulsar(DlgImportar, "Button1"); });
        Importar(Documento("colores.rtf",
                           {"-A-", "uno (S) R", "dos (Q) XY", "tres (Q) Z", "Cuatro (S) Y"}),
                 g);
        // uno's origin S matches A, giving 255. dos's roots XY contain Y, giving 65280. tres
        // matches neither and keeps 0. Cuatro matches both rules and ends red, A's colour.
        QCOMPARE(Filas().mid(0, 4),
                 (QStringList{"uno|S|R|255", "dos|Q|XY|65280", "tres|Q|Z|0", "Cuatro|S|Y|255"}));
    }

    void quittingTheApplicationMidRunEndsTheRunWithoutAHang() {
        Arrancar();
        ConDiccionario(5);
        const Foto antes = Tomar();
        // So many lines that the run is still going when the bar passes 1000, however fast
        // the build: the quit comes long before the end.
        std::string texto = "-A-\n";
        // Every line has a piece logged as an error, so the error log has records to write
        // wherever the run stops.
        for (int i = 0; i < 300000; ++i)
            texto += "w" + std::to_string(i) + " (S) R; (x) y\n";
        // The lines come straight from the text, split as plain text.
        DlgImportar->FuenteLineas = [texto] { return plataforma::LineasTextoPlano(texto); };
        dialogos::prueba::Responder(QMessageBox::No);
        Guion g;
        g.Cuando(
            [] {
                return Corriendo() &&
                       En<QProgressBar>(DlgImportar, "ProgressBar1")->value() >= 1000;
            },
            // What quitting does to the loops (quit() itself needs the application's loop).
            [] { QCoreApplication::exit(0); });
        Importar(Documento("indice.rtf", {}), g);
        DlgImportar->FuenteLineas = nullptr;
        // Quitting mid-run discards the run, so the dictionary, grid and indexes are as before,
        // while what was logged until then is still written.
        QVERIFY(Tomar() == antes);
        QVERIFY(Registros(Ruta("errores.txt")) > 0);
        // Loops refuse to run after a quit until the application's own loop has run.
        QTimer::singleShot(0, [] { QCoreApplication::quit(); });
        QCoreApplication::exec();
    }

    void countersShowCountsOfUpToNineDigitsWhole() {
        Arrancar();
        // The worker only holds counts here and is never run.
        ObservadorConRegistro nadie;
        TThreadImportar motor("x.rtf", nadie);
        motor.CantNuevas = 1273194;
        motor.CantErrores = 600000;
        motor.CantDuplicadas = 999999999;
        motor.CantCorrectas = 100000000;
        // The four counts appear in Edit4, Edit2, Edit3 and Edit1: new, errors, duplicates,
        // correct.
        DlgImportar->MostrarInicio(motor);
        QCOMPARE(Contadores(), (QStringList{"1273194", "600000", "999999999", "100000000"}));
        for (const char* nombre : {"Edit4", "Edit2", "Edit3", "Edit1"}) {
            auto* e = En<QLineEdit>(DlgImportar, nombre);
            // Painted with the cursor after the last digit, then before the first: an edit
            // too narrow scrolls the first digits out in the first case, so the cursor moves
            // less than the whole text between the two.
            const auto cursor = [e] {
                // grab() paints the edit offscreen, so the cursor rectangle reflects its current
                // scroll.
                e->grab();
                return e->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
            };
            const int fin = cursor();
            e->setCursorPosition(0);
            const int inicio = cursor();
            // The distance equals the whole text's width only when no digit is scrolled out of
            // view.
            QVERIFY2(fin - inicio == e->fontMetrics().horizontalAdvance(e->text()), nombre);
        }
        // Nothing overlaps inside the group box, and the box still holds its controls.
        auto* caja = En<QGroupBox>(DlgImportar, "GroupBox1");
        const QRect contador = En(caja, "Edit2")->geometry();
        QVERIFY(!contador.intersects(En(caja, "Button2")->geometry()));
        QVERIFY(!contador.intersects(En(caja, "Label2")->geometry()));
        for (const char* nombre : {"Edit2", "Button2", "Button3"})
            QVERIFY2(caja->contentsRect().contains(En(caja, nombre)->geometry()), nombre);
        QVERIFY(DlgImportar->rect().contains(caja->geometry()));
    }

    void aStepOffTheInterfaceThreadIsCaught() {
#ifdef NDEBUG
        QSKIP("release builds do not check the thread of the steps");
#endif
        Arrancar();
        auto* barra = En<QProgressBar>(DlgImportar, "ProgressBar1");
        const int antes = barra->value();
        ObservadorConRegistro nadie;
        TThreadImportar motor("x.rtf", nadie);
        motor.NumLinea = 50;
        // The progress step is called from another thread. It must be counted once and must leave
        // the bar as it was.
        std::thread ajeno([&] { DlgImportar->MostrarProgreso(motor); });
        ajeno.join();
        QCOMPARE(pasosAjenos, 1);
        QCOMPARE(barra->value(), antes);
        // Reset so that cleanup's check for steps off the interface thread passes.
        pasosAjenos = 0;
    }
};

int main(int argc, char** argv) {
    return EjecutarPrueba<PruebaImportarVentana>(argc, argv);
}

#include "test_importar_ventana.moc"
