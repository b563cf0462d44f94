// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's filter bar, the rows it shows, and "Atrás" and "Adelante". The rows are
// filtered a slice at a time from the event loop, so that a key pressed meanwhile is taken at
// once and starts the work anew.
#include "mainwin/Aplicacion.h"
#include "mainwin/BarraFiltro.h"
#include "mainwin/ModeloGrilla.h"
#include "mainwin/Unit1.h"
#include "mainwin/VistaGrilla.h"
#include "store/EntradaEtym.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <cstddef>
#include <limits>
#include <optional>

namespace {

// Rows filtered between two looks at the clock, and how long a slice may keep a key waiting.
constexpr size_t kFilasPorVistazo = 2048;
// A slice checks the clock only after each batch of kFilasPorVistazo rows, so it can run past 8 ms
// by up to one batch before it yields.
constexpr qint64 kMsPorTramo = 8;

} // namespace

// StringGrid1 must already exist and have its model: its focus and its selection model are used
// here. The back and forward actions start disabled until ActualizarNavegacion finds somewhere to
// go.
void TDlgMain::CrearFiltroYNavegacion(QMenu* Ver1, QToolBar* ToolBar1) {
    // Turns a member handler into a slot that runs it through TAplicacion::Ejecutar, passing the
    // object that emitted the signal.
    const auto comando = [this](QObject* emisor, void (TDlgMain::*manejador)()) {
        return [this, emisor, manejador] {
            TAplicacion::Ejecutar(emisor, [&] { (this->*manejador)(); });
        };
    };

    BarraFiltro = new TBarraFiltro(ToolBar1);
    ToolBar1->addWidget(BarraFiltro);
    connect(BarraFiltro, &TBarraFiltro::Cambiado, this,
            comando(BarraFiltro, &TDlgMain::FiltroCambiado));
    connect(BarraFiltro, &TBarraFiltro::Devuelto, this,
            [this] { StringGrid1->setFocus(Qt::ShortcutFocusReason); });
    // Added to the window itself, so Ctrl+L reaches the filter bar from wherever the focus is in
    // the window.
    auto* enfocar = new QAction(this);
    enfocar->setObjectName(QStringLiteral("EnfocarFiltro"));
    enfocar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    addAction(enfocar);
    connect(enfocar, &QAction::triggered, BarraFiltro, &TBarraFiltro::Enfocar);

    // Single-shot with no delay: SeguirFiltrando runs on the next pass of the event loop, after
    // the events already queued, such as a key press. Each unfinished slice starts it again.
    filtrando_ = new QTimer(this);
    filtrando_->setSingleShot(true);
    filtrando_->setInterval(0);
    connect(filtrando_, &QTimer::timeout, this, comando(filtrando_, &TDlgMain::SeguirFiltrando));

    // Shown only while a filter hides rows; MostrarCuenta shows and hides it.
    EstadoFiltro = new QLabel(statusBar());
    EstadoFiltro->setObjectName(QStringLiteral("EstadoFiltro"));
    statusBar()->addPermanentWidget(EstadoFiltro);
    EstadoFiltro->hide();

    Ver1->addSeparator()->setObjectName(QStringLiteral("N7"));
    ToolBar1->addSeparator();
    // Makes a View menu action and a toolbar button that shares it, so both are enabled, disabled
    // and triggered together.
    const auto paso = [&](const char* nombre, const char* boton, const QString& texto,
                          const QString& nombreLeido, const QString& consejo, const char* icono,
                          const QKeySequence& atajo, void (TDlgMain::*manejador)()) {
        QAction* a = Ver1->addAction(QIcon(QString::fromLatin1(icono)), texto);
        a->setObjectName(QString::fromLatin1(nombre));
        a->setShortcut(atajo);
        a->setToolTip(consejo);
        a->setEnabled(false);
        connect(a, &QAction::triggered, this, comando(a, manejador));
        auto* b = new QToolButton(ToolBar1);
        b->setObjectName(QString::fromLatin1(boton));
        b->setDefaultAction(a);
        b->setAutoRaise(true);
        b->setAccessibleName(nombreLeido);
        ToolBar1->addWidget(b);
        return a;
    };
    Atras1 =
        paso("Atras1", "BtnAtras", QStringLiteral("&Atrás"), QStringLiteral("Atrás"),
             QStringLiteral("Volver a la entrada de antes del último salto (Alt+Izquierda)"),
             ":/iconos/atras.xpm", QKeySequence(Qt::ALT | Qt::Key_Left), &TDlgMain::Atras1Click);
    Adelante1 =
        paso("Adelante1", "BtnAdelante", QStringLiteral("A&delante"), QStringLiteral("Adelante"),
             QStringLiteral("Deshacer el último «Atrás» (Alt+Derecha)"), ":/iconos/adelante.xpm",
             QKeySequence(Qt::ALT | Qt::Key_Right), &TDlgMain::Adelante1Click);
    // Whether there is somewhere to go depends on the entry current.
    connect(StringGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TDlgMain::ActualizarNavegacion);
}

// With no current row the row is 0, the header, which holds no entry, so the answer is null.
TEntrada* TDlgMain::EntradaActual() const {
    return modelo_->Filas().Entrada(FilaActual().value_or(0));
}

// An inactive filter is shown at once; an active one only queues its work, which the timer's
// slices carry out. Stopping the timer spares a slice that would find nothing pending.
void TDlgMain::FiltroCambiado() {
    TEntrada* antes = EntradaActual();
    if (!modelo_->Filas().Filtrar(BarraFiltro->Filtro())) {
        filtrando_->start();
        return;
    }
    filtrando_->stop();
    FiltroMostrado(antes);
}

// The rows shown do not change until the filter is done, so the current entry read here is still
// the one that was current when the filter was typed. Example: 100000 rows are at most 49 batches,
// spread over as many slices as the 8 ms limit needs.
void TDlgMain::SeguirFiltrando() {
    if (!modelo_->Filas().FiltroPendiente()) return;
    TEntrada* antes = EntradaActual();
    QElapsedTimer reloj;
    reloj.start();
    while (!modelo_->Filas().AvanzarFiltro(kFilasPorVistazo))
        if (reloj.elapsed() >= kMsPorTramo) {
            filtrando_->start();
            return;
        }
    FiltroMostrado(antes);
}

// If the entry is still shown it stays current. Otherwise row 1 becomes current, and the move is
// recorded as a jump so that Atrás can return to the entry.
void TDlgMain::FiltroMostrado(TEntrada* antes) {
    const std::optional<size_t> fila = modelo_->Filas().FilaDe(antes);
    StringGrid1->IrAFila(fila.value_or(1));
    if (!fila) RegistrarSalto(antes);
    MostrarCuenta();
    ActualizarNavegacion();
}

// The grid rows' own filter is left as it is; the refill that follows (AgregarEntradas in an
// import's redo) takes it away.
void TDlgMain::OlvidarFiltroYNavegacion() {
    filtrando_->stop();
    BarraFiltro->Limpiar();
    navegacion_.Vaciar();
    MostrarCuenta();
    ActualizarNavegacion();
}

// Undo and redo call this first, so that rows are put back among every row and not only those a
// filter shows.
void TDlgMain::MostrarTodas() {
    filtrando_->stop();
    BarraFiltro->Limpiar();
    modelo_->Filas().Filtrar(TFiltro());
    MostrarCuenta();
}

// Entries about to leave the dictionary are dropped from the history, so Atrás and Adelante never
// lead to them.
void TDlgMain::OlvidarEntradas(std::span<const TEntrada* const> entradas) {
    navegacion_.Olvidar(entradas);
    ActualizarNavegacion();
}

// Settling a pending filter in one call may take long, but the lookup then sees the rows as they
// will stay. If a filter hides the entry, the filter is cleared and the lookup is repeated. The
// answer is false when no row holds the entry.
bool TDlgMain::IrAEntrada(TEntrada* entrada) {
    TFilasGrilla& filas = modelo_->Filas();
    // A filter still being worked out could hide the entry right after: it is settled first.
    filtrando_->stop();
    filas.AvanzarFiltro(std::numeric_limits<size_t>::max());
    std::optional<size_t> fila = filas.FilaDe(entrada);
    if (!fila && filas.Filtrada()) {
        BarraFiltro->Limpiar();
        filas.Filtrar(TFiltro());
        fila = filas.FilaDe(entrada);
    }
    MostrarCuenta();
    if (!fila) return false;
    StringGrid1->IrAFila(*fila);
    return true;
}

void TDlgMain::SaltarA(size_t fila) {
    TEntrada* antes = EntradaActual();
    StringGrid1->IrAFila(fila);
    RegistrarSalto(antes);
}

// A jump that leaves the same entry current is not recorded.
void TDlgMain::RegistrarSalto(TEntrada* antes) {
    if (antes != EntradaActual()) navegacion_.Salto(antes);
    ActualizarNavegacion();
}

// The buttons are refreshed whether or not a destination was found.
void TDlgMain::Atras1Click() {
    if (TEntrada* destino = navegacion_.Atras(EntradaActual())) IrAEntrada(destino);
    ActualizarNavegacion();
}

void TDlgMain::Adelante1Click() {
    if (TEntrada* destino = navegacion_.Adelante(EntradaActual())) IrAEntrada(destino);
    ActualizarNavegacion();
}

// Blank rows are not counted. Example: 12 matching entries out of 3400 read "12 de 3400 entradas".
// The text is only rewritten while filtered; otherwise the label is just hidden.
void TDlgMain::MostrarCuenta() {
    const TFilasGrilla& filas = modelo_->Filas();
    if (filas.Filtrada())
        EstadoFiltro->setText(QStringLiteral("%1 de %2 entradas")
                                  .arg(filas.EntradasMostradas())
                                  .arg(Entradas.size()));
    EstadoFiltro->setVisible(filas.Filtrada());
}

void TDlgMain::ActualizarNavegacion() {
    const TEntrada* actual = EntradaActual();
    Atras1->setEnabled(navegacion_.PuedeAtras(actual));
    Adelante1->setEnabled(navegacion_.PuedeAdelante(actual));
}
