// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwin/Unit1.h"

#include "export/Listado.h"
#include "import/Unit3.h"
#include "info/Acerca.h"
#include "info/VersionInfo.h"
#include "info/leyenda.h"
#include "mainwin/Aplicacion.h"
#include "mainwin/BarraFiltro.h"
#include "mainwin/Deshacer.h"
#include "mainwin/ModeloGrilla.h"
#include "mainwin/VistaGrilla.h"
#include "platform/AppDir.h"
#include "platform/Archivos.h"
#include "platform/ColorQt.h"
#include "platform/Dialogos.h"
#include "platform/Errores.h"
#include "platform/TextoQt.h"
#include "rules/FiltroColor.h"
#include "rules/FiltrosColor.h"
#include "search/Buscar.h"
#include "search/BuscarRelac.h"
#include "settings/Opciones.h"
#include "settings/util_INI.h"
#include "store/ArchivoEtm.h"
#include "store/EntradaEtym.h"
#include "store/Lenguajes.h"
#include "store/Orden.h"
#include "store/Reponer.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QStatusBar>
#include <QToolButton>
#include <QUndoStack>

#include <iterator>
#include <map>
#include <new>

namespace {

// The dictionary filters are used both to open and to save, with "etm" as the extension.
const QStringList kFiltrosDiccionario = {QStringLiteral("Archivos etimológicos (*.etm)"),
                                         QStringLiteral("Todos los archivos (*)")};
const QStringList kFiltrosIndice = {QStringLiteral("Formato de texto enriquecido (*.rtf)"),
                                    QStringLiteral("Todos los archivos (*)")};
const QStringList kFiltrosListado = {QStringLiteral("Formato de texto enriquecido (*.rtf)"),
                                     QStringLiteral("Texto (separado por tabulaciones) (*.txt)"),
                                     QStringLiteral("Todos los archivos (*)")};

// The hourglass for as long as it lives.
class CursorEspera {
public:
    // Qt stacks override cursors, so each instance pushes one and takes back only its own.
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

// The dictionary put aside while a load or an import that replaces it runs. Whatever ends
// the command short of keeping the new one brings it back; once kept, the old one is
// discarded (reset) only after the grid has let go of its rows.
struct Apartado {
    std::optional<DiccionarioApartado> dic;
    Apartado() = default;
    Apartado(const Apartado&) = delete;
    Apartado& operator=(const Apartado&) = delete;
    // The held dictionary comes back on any exit that still holds it, whether an early return or
    // an exception. Callers keep the new dictionary by resetting dic, or by moving it out.
    ~Apartado() {
        if (dic) RestaurarDiccionario(std::move(*dic));
    }
};

// std::bad_alloc derives from std::exception, so it must be caught before it. The program's own
// errors carry UTF-8 texts, while other exceptions are read in the local 8-bit encoding.
QString DescribirError(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const ErrorVorna& e) {
        return QString::fromUtf8(e.what());
    } catch (const std::bad_alloc&) {
        return QStringLiteral("No hay memoria suficiente.");
    } catch (const std::exception& e) {
        return QStringLiteral("Error interno: ") + QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Error desconocido.");
    }
}

} // namespace

// Filled in at startup and passed to every About box.
std::string VersionPrograma;

TDlgMain::TDlgMain(const QStringList& argumentos, QWidget* padre) : QMainWindow(padre) {
    // The backup option is read each time a save runs, so a change in Opciones applies to the next
    // save.
    Grabar = [](const std::filesystem::path& archivo) {
        GrabarDiccionario(archivo, Configuracion.CopiaSeguridad ? plataforma::Copia::DeSeguridad
                                                                : plataforma::Copia::No);
    };
    // The controls must exist before FormCreate, which fills the menus, the grid and the filter
    // bar.
    CrearControles();
    FormCreate(argumentos);
}

TDlgMain::~TDlgMain() {
    // Takes back both callbacks set in FormCreate, so that no status text or error reaches a
    // window that is gone.
    FijarAvisoEstado(nullptr);
    TAplicacion::FijarManejadorErrores(nullptr);
}

void TDlgMain::FormCreate(const QStringList& argumentos) {
    TAplicacion::FijarManejadorErrores(
        [this](QObject* Sender, std::exception_ptr error) { ErrorDeAplicacion(Sender, error); });
    FijarAvisoEstado([this](const std::string& texto) { AvisoEstado(texto); });

    // The configuration must be read before the hint pause is derived from it, and before the
    // language list checks MostrarErrorLang.
    LeerConfiguracion();
    TAplicacion::PausaOcultarHint = PausaOcultarHintMs(Configuracion);
    VersionPrograma = TVersionInfo().GetFileVersion();

    // The window starts with an empty dictionary and the Palabra order, so the menus are set up
    // for no data.
    SinDatos = true;
    ReiniciarDiccionario();
    MarcarOrden(0);
    // No message below may show over commands that look usable.
    ActualizarMenus();

    CargarListaLenguajes();
    OrdenarLenguajes();
    BarraFiltro->LlenarLenguajes();
    // The language list decides the import and languages commands before the command line's
    // file can show a message.
    ActualizarMenus();

    if (!argumentos.isEmpty()) {
        // Shown first, so that the loading progress can be seen.
        show();
        QString archivo = argumentos.first();
        // Removes one pair of enclosing quotes: "\"a.etm\"" becomes a.etm. A single quote
        // character on its own is too short and is kept as it is.
        if (archivo.size() >= 2 && archivo.startsWith(u'"') && archivo.endsWith(u'"'))
            archivo = archivo.mid(1, archivo.size() - 2);
        TAplicacion::Ejecutar(this, [&] { AbrirDiccionario(archivo); });
    }
    // Drops are accepted only once startup, including any load from the command line, is over.
    setAcceptDrops(true);
}

void TDlgMain::CargarListaLenguajes() {
    const QString deshabilitado = QStringLiteral("\nImportar quedará deshabilitado.");
    // Only ErrorApertura is caught here; any other failure of the list goes on to the caller.
    try {
        CargarLenguajes(plataforma::DirectorioPrograma() / "lang.txt");
        if (Lenguajes.empty() && Configuracion.MostrarErrorLang)
            dialogos::Mensaje(this, QMessageBox::Information,
                              QStringLiteral("La lista de lenguajes está vacía.") + deshabilitado);
    } catch (const ErrorApertura&) {
        if (Lenguajes.empty() && Configuracion.MostrarErrorLang)
            dialogos::Mensaje(this, QMessageBox::Information,
                              QStringLiteral("No se pudo cargar la lista de lenguajes.") +
                                  deshabilitado);
    }
}

void TDlgMain::ActualizarMenus() {
    const bool hayDatos = !SinDatos;
    // Commands that need entries follow SinDatos. Import and the language legend follow the
    // language list instead.
    for (QAction* a : {Exportardatos1, Guardardatos1, Buscar1, Buscarrelaciones1, Color1})
        a->setEnabled(hayDatos);
    Ordenar1->menuAction()->setEnabled(hayDatos);
    BtnSave->setEnabled(hayDatos);
    BtnFind->setEnabled(hayDatos);
    // Having data never re-enables "Buscar siguiente"; only a search that has been run does that.
    if (SinDatos) Buscarsiguiente1->setEnabled(false);
    StringGrid1->setContextMenuPolicy(SinDatos ? Qt::PreventContextMenu : Qt::CustomContextMenu);
    Actualizardatos1->setEnabled(!Lenguajes.empty());
    Lenguajes1->setEnabled(!Lenguajes.empty());
}

void TDlgMain::Abrirdatos1Click() {
    // Unsaved changes are settled before the file dialog opens, so a cancelled save costs nothing.
    if (!PuedeDescartarse()) return;
    const QString archivo =
        dialogos::PedirArchivo(this, {QStringLiteral("etm"), kFiltrosDiccionario, false});
    if (!archivo.isEmpty()) AbrirDiccionario(archivo);
}

void TDlgMain::AbrirDiccionario(const QString& archivo) {
    // What each failure tells the user; only a file that could not be opened is tried again.
    static const std::map<FalloCarga, std::pair<const char*, QMessageBox::StandardButtons>>
        kAvisos = {
            {FalloCarga::Apertura,
             {"No puede abrirse el archivo.", QMessageBox::Abort | QMessageBox::Retry}},
            {FalloCarga::Formato, {"Formato desconocido de archivo.", QMessageBox::Ok}},
            {FalloCarga::Danado, {"El archivo está dañado.", QMessageBox::Ok}},
        };
    const std::filesystem::path ruta = plataforma::RutaDesdeQString(archivo);
    // Only a failure to open offers Retry, so the loop runs again only on that answer. Abort, Ok
    // or a closed box leaves with the earlier dictionary restored by IntentarAbrir.
    while (const std::optional<FalloCarga> fallo = IntentarAbrir(ruta)) {
        // at() needs an entry for every failure that IntentarAbrir can return, and all three have
        // one.
        const auto& [texto, botones] = kAvisos.at(*fallo);
        if (dialogos::Mensaje(this, QMessageBox::Critical, QString::fromUtf8(texto), botones) !=
            QMessageBox::Retry)
            return;
    }
    // The new dictionary starts at its first row, in Palabra order, with no filter and no steps to
    // go back to.
    OlvidarFiltroYNavegacion();
    StringGrid1->setCurrentIndex(modelo_->index(0, 0));
    MarcarOrden(0);
    ActualizarMenus();
}

// Returns no value on success and the kind of failure otherwise. On failure, the Apartado's
// destructor puts the earlier dictionary back.
std::optional<TDlgMain::FalloCarga> TDlgMain::IntentarAbrir(const std::filesystem::path& ruta) {
    CursorEspera espera;
    // The rows show the old entries until the grid is reset, and every status text of the load
    // repaints: the old entries live until then.
    Apartado anterior;
    anterior.dic = ApartarDiccionario();
    try {
        CargarDiccionario(ruta);
    } catch (const ErrorApertura&) {
        return FalloCarga::Apertura;
    } catch (const ErrorFormato&) {
        return FalloCarga::Formato;
    } catch (const ErrorDanado&) {
        return FalloCarga::Danado;
    }
    // Invalidating the clock makes the first progress call repaint at once.
    SinDatos = Entradas.empty();
    relojAvance_.invalidate();
    modelo_->Filas().MostrarEntradas(Entradas, [this](size_t ultima) { MostrarAvance(ultima); });
    // The old dictionary is discarded only now, after MostrarEntradas has replaced the rows that
    // pointed at it.
    anterior.dic.reset();
    // The undo steps refer to entries that no longer exist. Clearing the stack also leaves it
    // clean, so the loaded file counts as saved.
    pila_->clear();
    return std::nullopt;
}

void TDlgMain::Guardardatos1Click() {
    GuardarDiccionario();
}

// Returns true only when the file was written. A cancelled dialog, an abort or a write error
// returns false, and PuedeDescartarse passes that on.
bool TDlgMain::GuardarDiccionario() {
    const QString archivo =
        dialogos::PedirArchivo(this, {QStringLiteral("etm"), kFiltrosDiccionario, true});
    if (archivo.isEmpty()) return false;
    const std::filesystem::path ruta = plataforma::RutaDesdeQString(archivo);
    for (;;) {
        // The cursor is held in an optional so it can be dropped before any message, and it comes
        // back on each retry.
        std::optional<CursorEspera> espera(std::in_place);
        try {
            Grabar(ruta);
            // The current undo state becomes the saved one, so PuedeDescartarse stops asking until
            // another change.
            pila_->setClean();
            return true;
        } catch (const std::bad_alloc&) {
            espera.reset();
            if (dialogos::Mensaje(this, QMessageBox::Critical,
                                  QStringLiteral("No puede crearse el archivo."),
                                  QMessageBox::Abort | QMessageBox::Retry) == QMessageBox::Retry)
                continue;
            return false;
        } catch (const ErrorGrabacion& e) {
            espera.reset();
            dialogos::Mensaje(this, QMessageBox::Critical,
                              QStringLiteral("No se pudo grabar el diccionario.\n") +
                                  QString::fromUtf8(e.what()));
            return false;
        }
    }
}

// Returns true when nothing is unsaved, when the answer is No, or when the save works. Cancel or a
// closed box returns false.
bool TDlgMain::PuedeDescartarse() {
    if (pila_->isClean()) return true;
    switch (dialogos::Mensaje(this, QMessageBox::Question,
                              QStringLiteral("¿Guardar los cambios del diccionario?"),
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return GuardarDiccionario();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void TDlgMain::Actualizardatos1Click() {
    const QString archivo =
        dialogos::PedirArchivo(this, {QStringLiteral("rtf"), kFiltrosIndice, false});
    if (archivo.isEmpty()) return;

    // Set only when the answer is No. Any return before FusionarImportadas, such as a rejected
    // import dialog, brings the old dictionary back.
    Apartado apartado;
    if (!SinDatos) {
        switch (dialogos::Mensaje(
            this, QMessageBox::Question,
            QStringLiteral("¿Desea agregar las entradas a las que ya están cargadas?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            break;
        case QMessageBox::No:
            // Unsaved changes are settled before the dictionary is put aside, so a cancelled save
            // leaves everything as it was.
            if (!PuedeDescartarse()) return;
            apartado.dic = ApartarDiccionario();
            RehacerIndices();
            break;
        default:
            return;
        }
    }

    const std::filesystem::path documento = plataforma::RutaDesdeQString(archivo);
    // Its result does not matter: the run goes on with the rules as they then stand.
    if (!Configuracion.TratarCasosEspeciales &&
        ReconocerDocumento(documento) == DocumentoConocido::Ninguno)
        DlgFiltrosColor->exec();

    DlgImportar->ArchivoFuente = documento;
    // A rejected dialog merges nothing, and apartado restores the replaced dictionary as the
    // command ends.
    if (DlgImportar->ShowModal() == QDialog::Accepted)
        FusionarImportadas(DlgImportar->TomarImportadas(), apartado.dic);
}

void TDlgMain::FusionarImportadas(std::vector<std::unique_ptr<TEntrada>> importadas,
                                  std::optional<DiccionarioApartado>& apartado) {
    CursorEspera espera;
    // Nothing to take back when the dictionary was and stays empty.
    const bool cambia = !Entradas.empty() || !importadas.empty() || apartado;
    // After the answer No the old rows are given up: the new ones start at row 1.
    const size_t primera = SinDatos || apartado ? 1 : Entradas.size() + 1;
    // The order in use before the import is kept for the undo step, since QuitarOrden clears it
    // below.
    const std::uint8_t orden = OrdenGrilla;
    relojAvance_.invalidate();
    FilasAgregadas filas;
    // The dictionary put aside stays with the import, for its undo.
    ImportacionReversible importacion(std::move(importadas), std::exchange(apartado, std::nullopt),
                                      [&](std::span<TEntrada* const> nuevas) {
                                          // The rows that AgregarEntradas reports are kept in
                                          // filas, which goes into the undo step.
                                          filas = modelo_->Filas().AgregarEntradas(
                                              primera, nuevas,
                                              [this](size_t ultima) { MostrarAvance(ultima); });
                                      });
    SinDatos = Entradas.empty();
    OlvidarFiltroYNavegacion();
    QuitarOrden();
    ActualizarMenus();
    if (cambia)
        pila_->push(new TComandoImportar(*this, std::move(importacion), std::move(filas), orden));
}

void TDlgMain::Salir1Click() {
    close();
}

void TDlgMain::closeEvent(QCloseEvent* evento) {
    // The window stays unless the unsaved changes are settled, also if asking fails.
    evento->ignore();
    TAplicacion::Ejecutar(this, [&] {
        if (PuedeDescartarse()) evento->accept();
    });
}

void TDlgMain::RellenarGrilla(bool desdePrimera) {
    modelo_->Filas().RellenarGrilla(desdePrimera);
}

void TDlgMain::MostrarOrdenado() {
    CursorEspera espera;
    // OrdenGrilla 0 and 1 pick their own index; every other value, 255 included, picks index 2.
    const IndiceLetra& indice = IndiceLetras[OrdenGrilla == 0 ? 0 : OrdenGrilla == 1 ? 1 : 2];
    relojAvance_.invalidate();
    modelo_->Filas().MostrarOrdenado(indice, [this](size_t f) { MostrarAvance(f); });
}

void TDlgMain::MarcarOrden(std::uint8_t orden) {
    OrdenGrilla = orden;
    QAction* const marcas[] = {Palabra1, Origen1, Races1};
    // Values from 3 up, such as QuitarOrden's 255, leave no order mark checked.
    if (orden < std::size(marcas))
        marcas[orden]->setChecked(true);
    else if (QAction* marcada = ordenes_->checkedAction())
        marcada->setChecked(false);
}

void TDlgMain::QuitarOrden() {
    MarcarOrden(255);
}

void TDlgMain::MostrarEnOrden() {
    // A grid with no order falls back to Palabra before an index is shown.
    if (OrdenGrilla > 2) MarcarOrden(0);
    modelo_->Filas().MostrarIndice(IndiceLetras[OrdenGrilla]);
}

void TDlgMain::SeleccionarFilas(size_t arriba, size_t abajo) {
    StringGrid1->SeleccionarFilas(arriba, abajo);
}

void TDlgMain::MostrarAvance(size_t ultimaEscrita) {
    // A repaint per group or per 100 rows would dominate a large refill; one every 100 ms shows
    // the same progress.
    if (relojAvance_.isValid() && relojAvance_.elapsed() < 100) return;
    // Grid row 0 is the header, so a call with 0 written rows only repaints.
    if (ultimaEscrita >= 1) modelo_->AvisarCambio(1, ultimaEscrita);
    StringGrid1->viewport()->repaint();
    relojAvance_.start();
}

void TDlgMain::BuscarDesde(size_t desde) {
    MostrarEncontrada(
        ::BuscarDesde(modelo_->Filas().Filas(), desde, DlgBuscar->Texto(), DlgBuscar->Opciones()));
}

std::optional<size_t> TDlgMain::FilaActual() const {
    const QModelIndex actual = StringGrid1->currentIndex();
    if (!actual.isValid()) return std::nullopt;
    // Model row 0 is grid row 1. No current index gives no value.
    return TModeloGrilla::Fila(actual.row());
}

void TDlgMain::MostrarEncontrada(std::optional<size_t> fila) {
    if (!fila) {
        dialogos::Mensaje(this, QMessageBox::Information, QStringLiteral("Cadena no encontrada"));
        return;
    }
    SaltarA(*fila);
}

void TDlgMain::Palabra1Click(QAction* Sender) {
    // Any sender other than Races1 or Origen1 selects Palabra.
    MarcarOrden(Sender == Races1 ? 2 : Sender == Origen1 ? 1 : 0);
    MostrarOrdenado();
}

void TDlgMain::PopupMenu1Popup() {
    const auto seleccion = StringGrid1->Seleccion();
    // Only the first selected row is checked for an entry.
    const bool conEntrada = seleccion && modelo_->Filas().Entrada(seleccion->first) != nullptr;
    Borrar1->setEnabled(conEntrada);
    Buscar4->setEnabled(conEntrada);
}

void TDlgMain::Borrar1Click() {
    const auto seleccion = StringGrid1->Seleccion();
    if (!seleccion) return;
    // Navigation forgets the entries before they are deleted, while their pointers still name live
    // entries.
    navegacion_.Olvidar(modelo_->Filas().EntradasEn(seleccion->first, seleccion->second));
    BorradoFilas borrado = modelo_->Filas().BorrarFilas(seleccion->first, seleccion->second);
    SinDatos = modelo_->Filas().Todas().front() == nullptr;
    // The row number stays: it shows the entry that followed the deleted ones, or the last one
    // when none followed. The grid would have moved to the entry above them.
    StringGrid1->IrAFila(modelo_->Filas().FilaConEntradaHasta(seleccion->first));
    MostrarCuenta();
    ActualizarNavegacion();
    ActualizarMenus();
    // An undo step is kept only when some entry was actually removed.
    if (!borrado.entradas.Quitadas().empty())
        pila_->push(new TComandoBorrar(*this, std::move(borrado)));
}

void TDlgMain::Cambiarcolor1Click() {
    const std::optional<QColor> color = dialogos::PedirColor(this, ultimoColor_);
    if (!color) return;
    // The colour is remembered even with no selection, so the next dialog starts from it.
    ultimoColor_ = *color;
    const auto seleccion = StringGrid1->Seleccion();
    if (!seleccion) return;
    const TColor nuevo = plataforma::DesdeQColor(*color);
    std::vector<std::pair<TEntrada*, TColor>> anteriores;
    // Only rows with an entry of another colour are changed and recorded, so undo restores each
    // old colour, and choosing the same colour leaves no undo step.
    for (size_t f = seleccion->first; f <= seleccion->second; ++f)
        if (TEntrada* e = modelo_->Filas().Entrada(f); e && e->Color != nuevo) {
            anteriores.emplace_back(e, e->Color);
            e->Color = nuevo;
        }
    modelo_->AvisarCambio(seleccion->first, seleccion->second);
    update();
    if (!anteriores.empty()) pila_->push(new TComandoColor(*this, std::move(anteriores), nuevo));
}

void TDlgMain::StringGrid1MouseDown(std::optional<CeldaGrilla> celda) {
    // 255 marks a press anywhere but the header.
    ColumnaPulsada = celda && celda->Fila == 0 ? static_cast<std::uint8_t>(celda->Columna) : 255;
}

void TDlgMain::StringGrid1MouseUp(std::optional<CeldaGrilla> celda) {
    if (Entradas.empty()) return;
    // Sorting needs the press and release on the same header cell, and a column that is not
    // already the order.
    if (!celda || celda->Fila != 0 || celda->Columna != ColumnaPulsada ||
        celda->Columna == OrdenGrilla)
        return;
    Palabra1Click(celda->Columna == 0 ? Palabra1 : celda->Columna == 1 ? Origen1 : Races1);
}

void TDlgMain::StringGrid1MouseMove(std::optional<CeldaGrilla> celda) {
    if (!Configuracion.VerHints) return;
    // The header row, and rows past the last entry, clear the hint.
    const TEntrada* e = celda && celda->Fila != 0 && celda->Fila <= Entradas.size()
                            ? modelo_->Filas().Entrada(celda->Fila)
                            : nullptr;
    StringGrid1->FijarHint(e ? TextoHint(TextoCelda(*e, celda->Columna)) : std::string());
}

void TDlgMain::dragEnterEvent(QDragEnterEvent* evento) {
    if (evento->mimeData()->hasUrls()) evento->acceptProposedAction();
}

void TDlgMain::dropEvent(QDropEvent* evento) {
    const QList<QUrl> archivos = evento->mimeData()->urls();
    // The drop is accepted at once; its handling is queued to run after the drop returns.
    evento->acceptProposedAction();
    // The dragging program waits until the drop returns: questions and the load come after.
    QMetaObject::invokeMethod(
        this, [this, archivos] { TAplicacion::Ejecutar(this, [&] { WMDropFiles(archivos); }); },
        Qt::QueuedConnection);
}

void TDlgMain::WMDropFiles(const QList<QUrl>& archivos) {
    // Only the first dropped item is used, and only when it is a local file.
    if (archivos.isEmpty() || !archivos.first().isLocalFile()) return;
    if (!PuedeDescartarse()) return;
    AbrirDiccionario(archivos.first().toLocalFile());
}

void TDlgMain::ErrorDeAplicacion(QObject*, std::exception_ptr error) {
    dialogos::Mensaje(this, QMessageBox::Critical,
                      QStringLiteral("No pudo completarse la operación.\n") +
                          DescribirError(error));
}

void TDlgMain::AvisoEstado(const std::string& texto) {
    // The same text comes every 200 entries; only a change needs painting.
    if (texto == ultimoEstado_) return;
    ultimoEstado_ = texto;
    if (texto.empty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(plataforma::AQString(texto));
    // Repainting right away lets the text show while a long load still keeps the event loop busy.
    statusBar()->repaint();
}

void TDlgMain::MostrarLenguajesFila() {
    // With no current row, value_or(0) asks for the header row.
    const TEntrada* e = modelo_->Filas().Entrada(FilaActual().value_or(0));
    EtiquetaLenguajes->setText(e ? plataforma::AQString(NombresDeLenguajes(e->Origen)) : QString());
}

// The commands that open the other windows.
void TDlgMain::Exportardatos1Click() {
    const QString archivo =
        dialogos::PedirArchivo(this, {QStringLiteral("rtf"), kFiltrosListado, true});
    if (archivo.isEmpty()) return;
    // An optional again, so the cursor is gone before the message shows.
    std::optional<CursorEspera> espera(std::in_place);
    try {
        ExportarListado(plataforma::RutaDesdeQString(archivo));
    } catch (const ErrorGrabacion& e) {
        // The listing is left unwritten (an earlier file as it was); the dictionary stays.
        espera.reset();
        dialogos::Mensaje(this, QMessageBox::Critical,
                          QStringLiteral("No se pudo exportar el listado.\n") +
                              QString::fromUtf8(e.what()));
    }
}

void TDlgMain::Buscarrelaciones1Click() {
    MostrarRelaciones();
    DlgRelaciones->exec();
}

void TDlgMain::PasoRelacion(TEntrada* entrada) {
    TEntrada* antes = EntradaActual();
    // A jump is recorded, from the entry current before it, only when IrAEntrada actually moved
    // the current row.
    if (IrAEntrada(entrada)) RegistrarSalto(antes);
    MostrarRelaciones();
}

void TDlgMain::MostrarRelaciones() {
    CursorEspera espera;
    // No current row gives no entry.
    DlgRelaciones->BuscarRelacionesDe(EntradaActual());
}

void TDlgMain::Buscar1Click() {
    if (DlgBuscar->exec() != QDialog::Accepted) return;
    // With no current row, the search starts at grid row 1.
    BuscarDesde(FilaActual().value_or(1));
    Buscarsiguiente1->setEnabled(true);
}
void TDlgMain::Buscar2Click() {
    Buscar1Click();
}
void TDlgMain::Buscarsiguiente1Click() {
    // With no current row, the search starts from grid row 0.
    MostrarEncontrada(::BuscarSiguiente(modelo_->Filas().Filas(), FilaActual().value_or(0),
                                        DlgBuscar->Texto(), DlgBuscar->Opciones()));
}
void TDlgMain::Lenguajes1Click() {
    TDlgLeyenda::Mostrar(this);
}
void TDlgMain::Opciones1Click() {
    // A new dialog each time; held by a guarded pointer, as the window may go while it is open.
    QPointer<TDlgOpciones> DlgOpciones = new TDlgOpciones(TAplicacion::Ejecutar, this);
    connect(DlgOpciones, &TDlgOpciones::Aplicadas, this, [this] {
        TAplicacion::PausaOcultarHint = PausaOcultarHintMs(Configuracion);
        StringGrid1->FijarHintsActivos(Configuracion.VerHints);
    });
    connect(DlgOpciones, &TDlgOpciones::BorrarBusquedasPedido, this, [DlgOpciones] {
        // Clearing the searches runs through Ejecutar with the Opciones dialog as its window.
        TAplicacion::Ejecutar(DlgOpciones, [] { DlgBuscar->BorrarBusquedas(); });
    });
    DlgOpciones->exec();
    // If the dialog is already gone, the guarded pointer is null and the delete does nothing.
    delete DlgOpciones;
}
void TDlgMain::Acercade1Click() {
    // A new box each time; held by a guarded pointer, as the window may go while it is open.
    QPointer<TDlgAcercaDe> DlgAcercaDe = new TDlgAcercaDe(VersionPrograma, this);
    DlgAcercaDe->exec();
    delete DlgAcercaDe;
}
