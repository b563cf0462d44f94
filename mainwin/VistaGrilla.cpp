// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwin/VistaGrilla.h"

#include "mainwin/Aplicacion.h"
#include "mainwin/ModeloGrilla.h"
#include "platform/TextoQt.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>

// Rows are picked whole, in one contiguous range, and never edited in place. Mouse and hint
// handling go through eventFilter on two viewports, the cells' and the header's, because a
// QTableView's mouse events arrive at those viewports rather than at the view itself.
TVistaGrilla::TVistaGrilla(TModeloGrilla& modelo, QWidget* padre) : QTableView(padre) {
    setObjectName(QStringLiteral("StringGrid1"));
    setAccessibleName(QStringLiteral("Entradas"));
    QFont letra = font();
    letra.setPointSize(8);
    setFont(letra);
    setModel(&modelo);
    // setItemDelegate does not take ownership; parenting the delegate to the view makes Qt delete
    // it along with the view.
    setItemDelegate(new TDelegadoCelda(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // ContiguousSelection lets the user make only one range, but Seleccion still merges every
    // range the selection model holds.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid: the rows are chosen with the arrows.
    setTabKeyNavigation(false);
    // With no elision and no wrapping, a long text is cut at the cell's edge with no ellipsis and
    // stays on one line.
    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);
    setShowGrid(true);
    QHeaderView* filas = verticalHeader();
    filas->hide();
    // Rows are fixed at 16 pixels, so the user cannot resize them.
    filas->setSectionResizeMode(QHeaderView::Fixed);
    filas->setMinimumSectionSize(16);
    filas->setDefaultSectionSize(16);
    QHeaderView* cabecera = horizontalHeader();
    // Header clicks are the window's: they choose an order only on a press and a release in
    // the same section.
    cabecera->setSectionsClickable(false);
    cabecera->setHighlightSections(false);
    cabecera->setStretchLastSection(false);
    cabecera->setSectionResizeMode(QHeaderView::Interactive);
    setColumnWidth(0, 230);
    setColumnWidth(1, 100);
    setColumnWidth(2, 255);
    // Tracking makes MouseMove arrive with no button held, so RatonMovido also fires when the
    // mouse only hovers, over the cells and over the header.
    viewport()->setMouseTracking(true);
    cabecera->viewport()->setMouseTracking(true);
    viewport()->installEventFilter(this);
    cabecera->viewport()->installEventFilter(this);
}

std::optional<CeldaGrilla> TVistaGrilla::CeldaEn(const QWidget* widget,
                                                 const QPoint& posicion) const {
    // Going through global coordinates lets a point from either viewport be tested against both,
    // whichever widget received the event.
    const QPoint global = widget->mapToGlobal(posicion);
    const QHeaderView* cabecera = horizontalHeader();
    const QPoint enCabecera = cabecera->viewport()->mapFromGlobal(global);
    // The header is tested first and gives row 0. logicalIndexAt uses the x alone and accounts for
    // moved sections; with widths 230 and 100 in place, x = 250 gives column 1, and an x past the
    // last column gives -1, which means no cell.
    if (cabecera->viewport()->rect().contains(enCabecera)) {
        const int columna = cabecera->logicalIndexAt(enCabecera.x());
        if (columna < 0) return std::nullopt;
        return CeldaGrilla{0, columna};
    }
    const QPoint enCeldas = viewport()->mapFromGlobal(global);
    if (!viewport()->rect().contains(enCeldas)) return std::nullopt;
    const QModelIndex indice = indexAt(enCeldas);
    if (!indice.isValid()) return std::nullopt;
    // The model's row is turned into a grid row, where row 0 is the header, by
    // TModeloGrilla::Fila.
    return CeldaGrilla{TModeloGrilla::Fila(indice.row()), indice.column()};
}

std::optional<std::pair<size_t, size_t>> TVistaGrilla::Seleccion() const {
    const QItemSelection seleccion = selectionModel()->selection();
    // With nothing selected, the current row stands for a range of one; for current model row 4
    // the result is (Fila(4), Fila(4)).
    if (seleccion.isEmpty()) {
        const QModelIndex actual = currentIndex();
        if (!actual.isValid()) return std::nullopt;
        return std::pair{TModeloGrilla::Fila(actual.row()), TModeloGrilla::Fila(actual.row())};
    }
    // The result is the span of every range: ranges 3..5 and 8..9 give 3..9, rows between them
    // included.
    int arriba = seleccion.first().top();
    int abajo = seleccion.first().bottom();
    for (const QItemSelectionRange& r : seleccion) {
        arriba = std::min(arriba, r.top());
        abajo = std::max(abajo, r.bottom());
    }
    return std::pair{TModeloGrilla::Fila(arriba), TModeloGrilla::Fila(abajo)};
}

void TVistaGrilla::IrAFila(size_t fila) {
    const QModelIndex celda =
        model()->index(TModeloGrilla::FilaModelo(fila), std::max(currentIndex().column(), 0));
    setCurrentIndex(celda);
    scrollTo(celda);
}

void TVistaGrilla::SeleccionarFilas(size_t arriba, size_t abajo) {
    IrAFila(arriba);
    // Select adds to what IrAFila chose rather than replacing it, and Rows widens the column-0
    // range to whole rows.
    selectionModel()->select(QItemSelection(model()->index(TModeloGrilla::FilaModelo(arriba), 0),
                                            model()->index(TModeloGrilla::FilaModelo(abajo), 0)),
                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

bool TVistaGrilla::eventFilter(QObject* objeto, QEvent* evento) {
    // Events for any other watched object go straight to the base class.
    const bool enCeldas = objeto == viewport();
    if (!enCeldas && objeto != horizontalHeader()->viewport())
        return QTableView::eventFilter(objeto, evento);
    const auto* widget = static_cast<QWidget*>(objeto);
    // The lambda defers the cast to QMouseEvent so that only the three mouse cases perform it.
    const auto celda = [&] {
        return CeldaEn(widget, static_cast<QMouseEvent*>(evento)->position().toPoint());
    };
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
        emit RatonAbajo(celda());
        break;
    case QEvent::MouseButtonRelease:
        emit RatonArriba(celda());
        break;
    case QEvent::MouseMove:
        emit RatonMovido(celda());
        break;
    case QEvent::ToolTip:
        // The hint is only for cells. Returning true stops the event, so the viewport's own
        // tooltip handling does not run.
        if (enCeldas) return MostrarHint(static_cast<QHelpEvent*>(evento)->pos());
        break;
    default:
        break;
    }
    // Mouse events are reported, not consumed; the base class decides whether they go on, so
    // clicks still select and scroll as usual.
    return QTableView::eventFilter(objeto, evento);
}

bool TVistaGrilla::MostrarHint(const QPoint& posicion) {
    // With hints off or empty, any hint still showing is hidden, and returning true keeps Qt from
    // showing one of its own.
    if (!hintsActivos_ || hint_.empty()) {
        QToolTip::hideText();
        return true;
    }
    QString texto = plataforma::AQString(hint_);
    // The CR separators become LF, and WhiteSpacePre then keeps them as line breaks and keeps runs
    // of spaces.
    texto.replace(u'\r', u'\n');
    // Qt has no application-wide hide pause: each hint gets it, and leaving the cell hides it.
    QToolTip::showText(viewport()->mapToGlobal(posicion),
                       Qt::convertFromPlainText(texto, Qt::WhiteSpacePre), viewport(),
                       visualRect(indexAt(posicion)), TAplicacion::PausaOcultarHint);
    return true;
}
