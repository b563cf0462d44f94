// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The entry grid's model and cell drawing. The rows and their rules are TFilasGrilla; the model
// only shows them: texts are read from each row's entry when the view asks.
#pragma once

#include "mainwin/Grilla.h"

#include <QAbstractItemDelegate>
#include <QAbstractTableModel>

class TModeloGrilla final : public QAbstractTableModel, private ObservadorFilas {
    Q_OBJECT
public:
    explicit TModeloGrilla(QObject* padre = nullptr);

    TFilasGrilla& Filas() { return filas_; }
    const TFilasGrilla& Filas() const { return filas_; }
    // The grid row of a model row and back (the header is grid row 0).
    static size_t Fila(int filaModelo) { return static_cast<size_t>(filaModelo) + 1; }
    static int FilaModelo(size_t fila) { return static_cast<int>(fila) - 1; }

    // Tells the views that rows 1..ultima may show other texts or colours.
    void AvisarCambio(size_t primera, size_t ultima);

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion,
                        int rol = Qt::DisplayRole) const override;

private:
    void AntesDeReiniciar() override;
    void DespuesDeReiniciar() override;
    void AntesDeQuitar(size_t primera, size_t ultima) override;
    void DespuesDeQuitar() override;
    void AntesDeAgregar(size_t primera, size_t ultima) override;
    void DespuesDeAgregar() override;
    void Cambiadas(size_t primera, size_t ultima) override;

    TFilasGrilla filas_;
};

// One fill and one clipped text per cell: the entry's colour on white, or the highlight
// colours on a selected row (focused or not); text from two pixels in, never elided or wrapped.
// Its size is the text's, for a column sized to its contents.
class TDelegadoCelda final : public QAbstractItemDelegate {
    Q_OBJECT
public:
    using QAbstractItemDelegate::QAbstractItemDelegate;
    void paint(QPainter* pintor, const QStyleOptionViewItem& opcion,
               const QModelIndex& indice) const override;
    QSize sizeHint(const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override;
};
