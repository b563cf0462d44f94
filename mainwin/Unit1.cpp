#include "mainwin/Unit1.h"

#include "import/Unit3.h"
#include "info/VersionInfo.h"
#include "mainwin/Aplicacion.h"
#include "mainwin/ModeloGrilla.h"
#include "platform/AppDir.h"
#include "platform/ColorQt.h"
#include "platform/Dialogos.h"
#include "platform/Errores.h"
#include "platform/TextoQt.h"
#include "rules/FiltroColor.h"
#include "rules/FiltrosColor.h"
#include "settings/util_INI.h"
#include "store/EntradaEtym.h"
#include "store/Lenguajes.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <new>

namespace {

const QStringList kFiltrosDiccionario = {QStringLiteral("Archivos etimológicos (*.etm)"),
                                         QStringLiteral("Todos los archivos (*)")};
const QStringList kFiltrosIndice = {QStringLiteral("Formato de texto enriquecido (*.rtf)"),
                                    QStringLiteral("Todos los archivos (*)")};

// The hourglass for as long as it lives.
class CursorEspera {
public:
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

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

std::string VersionPrograma;

TDlgMain::TDlgMain(const QStringList& argumentos, QWidget* padre) : QMainWindow(padre) {
    Grabar = [](const std::filesystem::path& archivo) { GrabarDiccionario(archivo); };
    CrearControles();
    FormCreate(argumentos);
}

TDlgMain::~TDlgMain() {
    FijarAvisoEstado(nullptr);
    TAplicacion::FijarManejadorErrores(nullptr);
}

void TDlgMain::CrearControles() {
    Q_INIT_RESOURCE(vorna);
    setObjectName(QStringLiteral("DlgMain"));
    setWindowTitle(QStringLiteral("Diccionario etimológico"));
    setWindowIcon(QIcon(QStringLiteral(":/iconos/vorna.xpm")));
    resize(618, 487);
    move(135, 58);

    auto conectar = [this](QAction* accion, void (TDlgMain::*manejador)()) {
        connect(accion, &QAction::triggered, this, [this, accion, manejador] {
            TAplicacion::Ejecutar(accion, [&] { (this->*manejador)(); });
        });
    };
    auto item = [&](QMenu* menu, const char* nombre, const QString& texto,
                    void (TDlgMain::*manejador)(), const QKeySequence& atajo = {}) {
        auto* accion = menu->addAction(texto);
        accion->setObjectName(QString::fromLatin1(nombre));
        accion->setShortcut(atajo);
        if (manejador) conectar(accion, manejador);
        return accion;
    };
    auto separador = [](QMenu* menu, const char* nombre) {
        menu->addSeparator()->setObjectName(QString::fromLatin1(nombre));
    };
    auto menu = [this](QMenu* dentro, const char* nombre, const QString& titulo) {
        QMenu* m = dentro ? dentro->addMenu(titulo) : menuBar()->addMenu(titulo);
        m->setObjectName(QString::fromLatin1(nombre));
        return m;
    };

    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* Archivo1 = menu(nullptr, "Archivo1", QStringLiteral("&Archivo"));
    item(Archivo1, "Abrirdatos1", QStringLiteral("&Abrir datos..."), &TDlgMain::Abrirdatos1Click,
         QKeySequence(Qt::CTRL | Qt::Key_A));
    Guardardatos1 = item(Archivo1, "Guardardatos1", QStringLiteral("&Guardar datos..."),
                         &TDlgMain::Guardardatos1Click, QKeySequence(Qt::CTRL | Qt::Key_G));
    separador(Archivo1, "N3");
    Actualizardatos1 = item(Archivo1, "Actualizardatos1", QStringLiteral("&Importar datos..."),
                            &TDlgMain::Actualizardatos1Click);
    Exportardatos1 = item(Archivo1, "Exportardatos1", QStringLiteral("&Exportar datos..."),
                          &TDlgMain::Exportardatos1Click);
    separador(Archivo1, "N1");
    item(Archivo1, "Salir1", QStringLiteral("&Salir"), &TDlgMain::Salir1Click);

    QMenu* Editar1 = menu(nullptr, "Editar1", QStringLiteral("&Editar"));
    Buscarrelaciones1 = item(Editar1, "Buscarrelaciones1", QStringLiteral("B&uscar relaciones..."),
                             &TDlgMain::Buscarrelaciones1Click);
    Buscar1 = item(Editar1, "Buscar1", QStringLiteral("&Buscar..."), &TDlgMain::Buscar1Click,
                   QKeySequence(Qt::CTRL | Qt::Key_F));
    Buscarsiguiente1 = item(Editar1, "Buscarsiguiente1", QStringLiteral("Buscar &siguiente"),
                            &TDlgMain::Buscarsiguiente1Click, QKeySequence(Qt::Key_F3));
    Buscarsiguiente1->setEnabled(false);
    separador(Editar1, "N6");
    Color1 = item(Editar1, "Color1", QStringLiteral("&Color..."), &TDlgMain::Cambiarcolor1Click);
    Color1->setEnabled(false);

    QMenu* Ver1 = menu(nullptr, "Ver1", QStringLiteral("&Ver"));
    Ordenar1 = menu(Ver1, "Ordenar1", QStringLiteral("Ordenar..."));
    Palabra1 = item(Ordenar1, "Palabra1", QStringLiteral("Palabra"), nullptr);
    Origen1 = item(Ordenar1, "Origen1", QStringLiteral("Origen"), nullptr);
    Races1 = item(Ordenar1, "Races1", QStringLiteral("Raíces"), nullptr);
    for (QAction* orden : {Palabra1, Origen1, Races1}) {
        orden->setCheckable(true);
        connect(orden, &QAction::triggered, this,
                [this, orden] { TAplicacion::Ejecutar(orden, [&] { Palabra1Click(orden); }); });
    }
    Palabra1->setChecked(true);
    Lenguajes1 = item(Ver1, "Lenguajes1", QStringLiteral("Lenguajes"), &TDlgMain::Lenguajes1Click);
    separador(Ver1, "N2");
    item(Ver1, "Opciones1", QStringLiteral("&Opciones..."), &TDlgMain::Opciones1Click);

    QMenu* Ayuda1 = menu(nullptr, "Ayuda1", QStringLiteral("Ay&uda"));
    item(Ayuda1, "Acercade1", QStringLiteral("&Acerca de..."), &TDlgMain::Acercade1Click);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Borrar1 = item(PopupMenu1, "Borrar1", QStringLiteral("Borrar"), &TDlgMain::Borrar1Click);
    separador(PopupMenu1, "N5");
    item(PopupMenu1, "Buscar2", QStringLiteral("&Buscar"), &TDlgMain::Buscar2Click,
         QKeySequence(Qt::CTRL | Qt::Key_F));
    Buscar4 = item(PopupMenu1, "Buscar4", QStringLiteral("B&uscar relaciones"),
                   &TDlgMain::Buscarrelaciones1Click);
    separador(PopupMenu1, "N4");
    item(PopupMenu1, "Cambiarcolor1", QStringLiteral("&Cambiar color..."),
         &TDlgMain::Cambiarcolor1Click);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TDlgMain::PopupMenu1Popup);

    auto* ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->toggleViewAction()->setVisible(false);
    addToolBar(Qt::TopToolBarArea, ToolBar1);
    auto boton = [&](const char* nombre, const char* icono, void (TDlgMain::*manejador)()) {
        auto* b = new QToolButton(ToolBar1);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setIcon(QIcon(QString::fromLatin1(icono)));
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this,
                [this, b, manejador] { TAplicacion::Ejecutar(b, [&] { (this->*manejador)(); }); });
        ToolBar1->addWidget(b);
        return b;
    };
    boton("BtnOpen", ":/iconos/abrir.xpm", &TDlgMain::Abrirdatos1Click);
    BtnSave = boton("BtnSave", ":/iconos/grabar.xpm", &TDlgMain::Guardardatos1Click);
    ToolBar1->addSeparator();
    BtnFind = boton("BtnFind", ":/iconos/buscar.xpm", &TDlgMain::Buscar1Click);

    modelo_ = new TModeloGrilla(this);
    StringGrid1 = new QTableView(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    QFont letra = StringGrid1->font();
    letra.setPointSize(8);
    StringGrid1->setFont(letra);
    StringGrid1->setModel(modelo_);
    StringGrid1->setItemDelegate(new TDelegadoCelda(StringGrid1));
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setTextElideMode(Qt::ElideNone);
    StringGrid1->setWordWrap(false);
    StringGrid1->setShowGrid(true);
    QHeaderView* filas = StringGrid1->verticalHeader();
    filas->hide();
    filas->setSectionResizeMode(QHeaderView::Fixed);
    filas->setMinimumSectionSize(16);
    filas->setDefaultSectionSize(16);
    QHeaderView* cabecera = StringGrid1->horizontalHeader();
    cabecera->setSectionsClickable(false);
    cabecera->setHighlightSections(false);
    cabecera->setStretchLastSection(false);
    cabecera->setSectionResizeMode(QHeaderView::Interactive);
    StringGrid1->setColumnWidth(0, 230);
    StringGrid1->setColumnWidth(1, 100);
    StringGrid1->setColumnWidth(2, 255);
    StringGrid1->viewport()->setMouseTracking(true);
    cabecera->viewport()->setMouseTracking(true);
    StringGrid1->viewport()->installEventFilter(this);
    cabecera->viewport()->installEventFilter(this);
    connect(StringGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(pos));
    });
    setCentralWidget(StringGrid1);

    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setSizeGripEnabled(true);
}

void TDlgMain::FormCreate(const QStringList& argumentos) {
    TAplicacion::FijarManejadorErrores(
        [this](QObject* Sender, std::exception_ptr error) { ErrorDeAplicacion(Sender, error); });
    FijarAvisoEstado([this](const std::string& texto) { AvisoEstado(texto); });

    LeerConfiguracion();
    TAplicacion::PausaOcultarHint = PausaOcultarHintMs(Configuracion);
    VersionPrograma = TVersionInfo().GetFileVersion();

    SinDatos = true;
    ReiniciarDiccionario();
    OrdenGrilla = 0;

    CargarListaLenguajes();
    OrdenarLenguajes();

    if (!argumentos.isEmpty()) {
        // Shown first, so that the loading progress can be seen.
        show();
        QString archivo = argumentos.first();
        if (archivo.size() >= 2 && archivo.startsWith(u'"') && archivo.endsWith(u'"'))
            archivo = archivo.mid(1, archivo.size() - 2);
        TAplicacion::Ejecutar(this, [&] { AbrirDiccionario(archivo); });
    }
    ActualizarMenus();
    setAcceptDrops(true);
}

void TDlgMain::CargarListaLenguajes() {
    const QString deshabilitado = QStringLiteral("\nImportar quedará deshabilitado.");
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
    for (QAction* a : {Exportardatos1, Guardardatos1, Buscar1, Buscarrelaciones1, Color1})
        a->setEnabled(hayDatos);
    Ordenar1->menuAction()->setEnabled(hayDatos);
    BtnSave->setEnabled(hayDatos);
    BtnFind->setEnabled(hayDatos);
    if (SinDatos) Buscarsiguiente1->setEnabled(false);
    StringGrid1->setContextMenuPolicy(SinDatos ? Qt::PreventContextMenu : Qt::CustomContextMenu);
    Actualizardatos1->setEnabled(!Lenguajes.empty());
    Lenguajes1->setEnabled(!Lenguajes.empty());
}

void TDlgMain::Abrirdatos1Click() {
    const QString archivo =
        dialogos::PedirArchivo(this, {QStringLiteral("etm"), kFiltrosDiccionario, false});
    if (!archivo.isEmpty()) AbrirDiccionario(archivo);
}

void TDlgMain::AbrirDiccionario(const QString& archivo) {
    enum class Fallo { Ninguno, Apertura, Formato, Danado };
    const std::filesystem::path ruta = plataforma::RutaDesdeQString(archivo);
    for (;;) {
        Fallo fallo = Fallo::Ninguno;
        {
            CursorEspera espera;
            try {
                CargarDiccionario(ruta);
            } catch (const ErrorApertura&) {
                fallo = Fallo::Apertura;
            } catch (const ErrorFormato&) {
                fallo = Fallo::Formato;
            } catch (const ErrorDanado&) {
                fallo = Fallo::Danado;
            }
            if (fallo == Fallo::Ninguno) {
                SinDatos = Entradas.empty();
                relojAvance_.invalidate();
                modelo_->Filas().MostrarEntradas(Entradas,
                                                 [this](size_t ultima) { MostrarAvance(ultima); });
            }
        }
        switch (fallo) {
        case Fallo::Ninguno:
            break;
        case Fallo::Apertura:
            if (dialogos::Mensaje(this, QMessageBox::Critical,
                                  QStringLiteral("No puede abrirse el archivo."),
                                  QMessageBox::Abort | QMessageBox::Retry) == QMessageBox::Retry)
                continue;
            return;
        case Fallo::Formato:
            dialogos::Mensaje(this, QMessageBox::Critical,
                              QStringLiteral("Formato desconocido de archivo."));
            return;
        case Fallo::Danado:
            dialogos::Mensaje(this, QMessageBox::Critical,
                              QStringLiteral("El archivo está dañado."));
            return;
        }
        StringGrid1->setCurrentIndex(modelo_->index(0, 0));
        OrdenGrilla = 0;
        Palabra1->setChecked(true);
        Origen1->setChecked(false);
        Races1->setChecked(false);
        ActualizarMenus();
        return;
    }
}

void TDlgMain::Guardardatos1Click() {
    const QString archivo =
        dialogos::PedirArchivo(this, {QStringLiteral("etm"), kFiltrosDiccionario, true});
    if (archivo.isEmpty()) return;
    const std::filesystem::path ruta = plataforma::RutaDesdeQString(archivo);
    for (;;) {
        std::optional<CursorEspera> espera(std::in_place);
        try {
            Grabar(ruta);
            return;
        } catch (const std::bad_alloc&) {
            espera.reset();
            if (dialogos::Mensaje(this, QMessageBox::Critical,
                                  QStringLiteral("No puede crearse el archivo."),
                                  QMessageBox::Abort | QMessageBox::Retry) == QMessageBox::Retry)
                continue;
            return;
        } catch (const ErrorGrabacion& e) {
            espera.reset();
            dialogos::Mensaje(this, QMessageBox::Critical,
                              QStringLiteral("No se pudo grabar el diccionario.\n") +
                                  QString::fromUtf8(e.what()));
            return;
        }
    }
}

void TDlgMain::Actualizardatos1Click() {
    const QString archivo =
        dialogos::PedirArchivo(this, {QStringLiteral("rtf"), kFiltrosIndice, false});
    if (archivo.isEmpty()) return;

    // The answer No puts the dictionary aside; whatever ends the command short of a merge
    // brings it back.
    struct Apartado {
        std::optional<DiccionarioApartado> dic;
        ~Apartado() {
            if (dic) RestaurarDiccionario(std::move(*dic));
        }
    } apartado;
    if (!SinDatos) {
        switch (dialogos::Mensaje(
            this, QMessageBox::Question,
            QStringLiteral("¿Desea agregar las entradas a las que ya están cargadas?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            break;
        case QMessageBox::No:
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
    struct Liberar {
        ~Liberar() {
            std::vector<std::unique_ptr<TEntrada>>().swap(DlgImportar->EntradasImportadas);
        }
    } liberar;
    if (DlgImportar->ShowModal() == QDialog::Accepted)
        FusionarImportadas(DlgImportar->EntradasImportadas, apartado.dic);
}

void TDlgMain::FusionarImportadas(std::vector<std::unique_ptr<TEntrada>>& importadas,
                                  std::optional<DiccionarioApartado>& apartado) {
    CursorEspera espera;
    if (apartado) SinDatos = true;
    const size_t n = importadas.size();
    Entradas.reserve(Entradas.size() + n);
    const size_t primera = SinDatos ? 1 : Entradas.size() + 1;
    SinDatos = Entradas.empty() && importadas.empty();
    const size_t desde = Entradas.size();
    for (auto& e : importadas)
        Entradas.push_back(std::move(e));
    importadas.clear();
    relojAvance_.invalidate();
    modelo_->Filas().AgregarEntradas(
        primera, std::span<const std::unique_ptr<TEntrada>>(Entradas).subspan(desde),
        [this](size_t ultima) { MostrarAvance(ultima); });
    // No row shows the entries put aside any more.
    apartado.reset();
    RehacerIndices();
    QuitarOrden();
    ActualizarMenus();
}

// Commands of the export, search, languages, options and About windows.
void TDlgMain::Exportardatos1Click() {}
void TDlgMain::Buscarrelaciones1Click() {}
void TDlgMain::Buscar1Click() {}
void TDlgMain::Buscar2Click() {
    Buscar1Click();
}
void TDlgMain::Buscarsiguiente1Click() {}
void TDlgMain::Lenguajes1Click() {}
void TDlgMain::Opciones1Click() {}
void TDlgMain::Acercade1Click() {}

void TDlgMain::Salir1Click() {
    close();
}

void TDlgMain::RellenarGrilla(bool desdePrimera) {
    modelo_->Filas().RellenarGrilla(desdePrimera);
}

void TDlgMain::MostrarOrdenado() {
    CursorEspera espera;
    const IndiceLetra& indice = IndiceLetras[OrdenGrilla == 0 ? 0 : OrdenGrilla == 1 ? 1 : 2];
    relojAvance_.invalidate();
    modelo_->Filas().MostrarOrdenado(indice, [this](size_t f) { MostrarAvance(f); });
}

void TDlgMain::QuitarOrden() {
    OrdenGrilla = 255;
    for (QAction* a : {Palabra1, Origen1, Races1})
        a->setChecked(false);
}

void TDlgMain::MostrarAvance(size_t ultimaEscrita) {
    // A repaint per group or per 100 rows would dominate a large refill; one every 100 ms shows
    // the same progress.
    if (relojAvance_.isValid() && relojAvance_.elapsed() < 100) return;
    if (ultimaEscrita >= 1) modelo_->AvisarCambio(1, ultimaEscrita);
    StringGrid1->viewport()->repaint();
    relojAvance_.start();
}

void TDlgMain::Palabra1Click(QAction* Sender) {
    if (Sender == Races1) {
        Origen1->setChecked(false);
        Palabra1->setChecked(false);
        Races1->setChecked(true);
        OrdenGrilla = 2;
    } else if (Sender == Origen1) {
        Origen1->setChecked(true);
        Races1->setChecked(false);
        Palabra1->setChecked(false);
        OrdenGrilla = 1;
    } else {
        Origen1->setChecked(false);
        Races1->setChecked(false);
        Palabra1->setChecked(true);
        OrdenGrilla = 0;
    }
    MostrarOrdenado();
}

std::optional<std::pair<size_t, size_t>> TDlgMain::Seleccion() const {
    const QItemSelection seleccion = StringGrid1->selectionModel()->selection();
    if (seleccion.isEmpty()) {
        const QModelIndex actual = StringGrid1->currentIndex();
        if (!actual.isValid()) return std::nullopt;
        return std::pair{TModeloGrilla::Fila(actual.row()), TModeloGrilla::Fila(actual.row())};
    }
    int arriba = seleccion.first().top();
    int abajo = seleccion.first().bottom();
    for (const QItemSelectionRange& r : seleccion) {
        arriba = std::min(arriba, r.top());
        abajo = std::max(abajo, r.bottom());
    }
    return std::pair{TModeloGrilla::Fila(arriba), TModeloGrilla::Fila(abajo)};
}

void TDlgMain::PopupMenu1Popup() {
    const auto seleccion = Seleccion();
    const bool conEntrada = seleccion && modelo_->Filas().Entrada(seleccion->first) != nullptr;
    Borrar1->setEnabled(conEntrada);
    Buscar4->setEnabled(conEntrada);
}

void TDlgMain::Borrar1Click() {
    const auto seleccion = Seleccion();
    if (!seleccion) return;
    SinDatos = modelo_->Filas().BorrarFilas(seleccion->first, seleccion->second);
    if (!StringGrid1->currentIndex().isValid()) StringGrid1->setCurrentIndex(modelo_->index(0, 0));
    ActualizarMenus();
}

void TDlgMain::Cambiarcolor1Click() {
    const std::optional<QColor> color = dialogos::PedirColor(this, ultimoColor_);
    if (!color) return;
    ultimoColor_ = *color;
    const auto seleccion = Seleccion();
    if (!seleccion) return;
    const TColor nuevo = plataforma::DesdeQColor(*color);
    for (size_t f = seleccion->first; f <= seleccion->second; ++f)
        if (TEntrada* e = modelo_->Filas().Entrada(f)) e->Color = nuevo;
    modelo_->AvisarCambio(seleccion->first, seleccion->second);
    update();
}

std::optional<TDlgMain::Celda> TDlgMain::CeldaEn(const QWidget* widget,
                                                 const QPoint& posicion) const {
    const QPoint global = widget->mapToGlobal(posicion);
    const QHeaderView* cabecera = StringGrid1->horizontalHeader();
    const QPoint enCabecera = cabecera->viewport()->mapFromGlobal(global);
    if (cabecera->viewport()->rect().contains(enCabecera)) {
        const int columna = cabecera->logicalIndexAt(enCabecera.x());
        if (columna < 0) return std::nullopt;
        return Celda{0, columna};
    }
    const QPoint enGrilla = StringGrid1->viewport()->mapFromGlobal(global);
    if (!StringGrid1->viewport()->rect().contains(enGrilla)) return std::nullopt;
    const QModelIndex indice = StringGrid1->indexAt(enGrilla);
    if (!indice.isValid()) return std::nullopt;
    return Celda{TModeloGrilla::Fila(indice.row()), indice.column()};
}

bool TDlgMain::eventFilter(QObject* objeto, QEvent* evento) {
    const bool enGrilla = objeto == StringGrid1->viewport();
    if (!enGrilla && objeto != StringGrid1->horizontalHeader()->viewport())
        return QMainWindow::eventFilter(objeto, evento);
    const auto* widget = static_cast<QWidget*>(objeto);
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
        StringGrid1MouseDown(
            CeldaEn(widget, static_cast<QMouseEvent*>(evento)->position().toPoint()));
        break;
    case QEvent::MouseButtonRelease:
        StringGrid1MouseUp(
            CeldaEn(widget, static_cast<QMouseEvent*>(evento)->position().toPoint()));
        break;
    case QEvent::MouseMove:
        StringGrid1MouseMove(
            CeldaEn(widget, static_cast<QMouseEvent*>(evento)->position().toPoint()));
        break;
    case QEvent::ToolTip:
        if (enGrilla) return MostrarHint(static_cast<QHelpEvent*>(evento)->pos());
        break;
    default:
        break;
    }
    return false;
}

void TDlgMain::StringGrid1MouseDown(std::optional<Celda> celda) {
    ColumnaPulsada = celda && celda->Fila == 0 ? static_cast<std::uint8_t>(celda->Columna) : 255;
}

void TDlgMain::StringGrid1MouseUp(std::optional<Celda> celda) {
    if (Entradas.empty()) return;
    if (!celda || celda->Fila != 0 || celda->Columna != ColumnaPulsada ||
        celda->Columna == OrdenGrilla)
        return;
    Palabra1Click(celda->Columna == 0 ? Palabra1 : celda->Columna == 1 ? Origen1 : Races1);
}

void TDlgMain::StringGrid1MouseMove(std::optional<Celda> celda) {
    if (!Configuracion.VerHints) return;
    if (!celda || celda->Fila == 0 || celda->Fila > Entradas.size()) {
        hint_.clear();
        return;
    }
    const TEntrada* e = modelo_->Filas().Entrada(celda->Fila);
    hint_ = e ? TextoHint(TextoCelda(*e, celda->Columna)) : std::string();
}

bool TDlgMain::MostrarHint(const QPoint& posicion) {
    if (hint_.empty()) {
        QToolTip::hideText();
        return true;
    }
    QString texto = plataforma::AQString(hint_);
    texto.replace(u'\r', u'\n');
    QWidget* viewport = StringGrid1->viewport();
    // Qt has no application-wide hide pause: each hint gets it, and leaving the cell hides it.
    QToolTip::showText(viewport->mapToGlobal(posicion),
                       Qt::convertFromPlainText(texto, Qt::WhiteSpacePre), viewport,
                       StringGrid1->visualRect(StringGrid1->indexAt(posicion)),
                       TAplicacion::PausaOcultarHint);
    return true;
}

void TDlgMain::dragEnterEvent(QDragEnterEvent* evento) {
    if (evento->mimeData()->hasUrls()) evento->acceptProposedAction();
}

void TDlgMain::dropEvent(QDropEvent* evento) {
    const QList<QUrl> archivos = evento->mimeData()->urls();
    evento->acceptProposedAction();
    TAplicacion::Ejecutar(this, [&] { WMDropFiles(archivos); });
}

void TDlgMain::WMDropFiles(const QList<QUrl>& archivos) {
    if (archivos.isEmpty() || !archivos.first().isLocalFile()) return;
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
    statusBar()->repaint();
}
