// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The entry grid's view: a table over the grid's model with its fixed look (16-pixel rows,
// columns of 230, 100 and 255 pixels, whole rows selected in one range, texts cut at the cell's
// edge), the cell under the mouse in grid rows (the header is row 0), the hint of a cell, and
// the selected rows. What a press, a release or a move means is the window's to decide.
#pragma once

#include <QTableView>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

class TModeloGrilla;

// A grid cell: row 0 is the header.
struct CeldaGrilla {
    size_t Fila;
    int Columna;
};

class TVistaGrilla final : public QTableView {
    Q_OBJECT
public:
    TVistaGrilla(TModeloGrilla& modelo, QWidget* padre);

    // The cell under a point of `widget` (the cells' viewport or the header's); none outside
    // every cell.
    std::optional<CeldaGrilla> CeldaEn(const QWidget* widget, const QPoint& posicion) const;
    // The selected rows (grid rows, top and bottom), or the current row alone.
    std::optional<std::pair<size_t, size_t>> Seleccion() const;
    // Makes the row current in the current column, selects that row alone and scrolls it into
    // view.
    void IrAFila(size_t fila);
    // IrAFila(arriba), the selection then stretched down to `abajo`.
    void SeleccionarFilas(size_t arriba, size_t abajo);

    // The hint shown when the mouse rests on a cell: lines joined with a carriage return;
    // empty shows none.
    void FijarHint(std::string hint) { hint_ = std::move(hint); }
    const std::string& Hint() const { return hint_; }
    // The grid's own hint switch, on at first: off, no hint shows, whatever Hint() holds.
    void FijarHintsActivos(bool activos) { hintsActivos_ = activos; }

signals:
    // A mouse button went down or up, or the mouse moved, over the cell given (none when it
    // is over no cell), in the cells or on the header.
    void RatonAbajo(std::optional<CeldaGrilla> celda);
    void RatonArriba(std::optional<CeldaGrilla> celda);
    void RatonMovido(std::optional<CeldaGrilla> celda);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool MostrarHint(const QPoint& posicion);

    std::string hint_;
    bool hintsActivos_ = true;
};
