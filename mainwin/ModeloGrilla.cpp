// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwin/ModeloGrilla.h"

#include "platform/ColorQt.h"
#include "platform/TextoQt.h"

#include <QBrush>
#include <QFontMetrics>
#include <QPainter>

TModeloGrilla::TModeloGrilla(QObject* padre) : QAbstractTableModel(padre), filas_(this) {}

// Forwards to Cambiadas, the same private handler that TFilasGrilla's change notices reach, so the
// window and the rows tell the views about changes the same way.
void TModeloGrilla::AvisarCambio(size_t primera, size_t ultima) {
    Cambiadas(primera, ultima);
}

// Only the root has children. The grid's row count goes through FilaModelo, which drops the header
// row: Cantidad() of 5 gives 4 model rows.
int TModeloGrilla::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : FilaModelo(filas_.Cantidad());
}

int TModeloGrilla::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : 3;
}

// Model row r reads grid row r + 1. A row without an entry shows an empty text and gives no
// foreground, so the delegate paints it in black.
QVariant TModeloGrilla::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid()) return {};
    const TEntrada* e = filas_.Entrada(Fila(indice.row()));
    if (rol == Qt::DisplayRole)
        return e ? plataforma::AQString(TextoCelda(*e, indice.column())) : QString();
    if (rol == Qt::ForegroundRole && e) return QBrush(plataforma::AQColor(e->Color));
    return {};
}

// Only the three horizontal titles exist, matching columnCount; the vertical header and all other
// roles get no data.
QVariant TModeloGrilla::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (orientacion != Qt::Horizontal || rol != Qt::DisplayRole) return {};
    switch (seccion) {
    case 0:
        return QStringLiteral("Palabra");
    case 1:
        return QStringLiteral("Origen");
    case 2:
        return QStringLiteral("Raíz");
    default:
        return {};
    }
}

void TModeloGrilla::AntesDeReiniciar() {
    beginResetModel();
}
void TModeloGrilla::DespuesDeReiniciar() {
    endResetModel();
}
// The rows arrive as grid rows and are turned into model rows: grid rows 3 to 5 are model rows 2
// to 4.
void TModeloGrilla::AntesDeQuitar(size_t primera, size_t ultima) {
    beginRemoveRows({}, FilaModelo(primera), FilaModelo(ultima));
}
void TModeloGrilla::DespuesDeQuitar() {
    endRemoveRows();
}
void TModeloGrilla::AntesDeAgregar(size_t primera, size_t ultima) {
    beginInsertRows({}, FilaModelo(primera), FilaModelo(ultima));
}
void TModeloGrilla::DespuesDeAgregar() {
    endInsertRows();
}
void TModeloGrilla::Cambiadas(size_t primera, size_t ultima) {
    // Each change covers every column, 0 to 2, of the rows it names.
    emit dataChanged(index(FilaModelo(primera), 0), index(FilaModelo(ultima), 2));
}

void TDelegadoCelda::paint(QPainter* pintor, const QStyleOptionViewItem& opcion,
                           const QModelIndex& indice) const {
    QColor fuente = Qt::black;
    QColor fondo = Qt::white;
    // Selection colours are taken from the Active group, so a selected row looks the same whether
    // or not the view has focus. The selection colours win over the entry's colour.
    if (opcion.state.testFlag(QStyle::State_Selected)) {
        fondo = opcion.palette.color(QPalette::Active, QPalette::Highlight);
        fuente = opcion.palette.color(QPalette::Active, QPalette::HighlightedText);
    } else if (const QVariant color = indice.data(Qt::ForegroundRole); color.isValid()) {
        fuente = color.value<QBrush>().color();
    }
    pintor->fillRect(opcion.rect, fondo);
    // Saving and restoring the painter keeps this cell's clip, pen and font from reaching the
    // cells painted after it.
    pintor->save();
    // The text is single-line and never elided, so the clip is what stops a long word from
    // spilling into the next cell.
    pintor->setClipRect(opcion.rect);
    pintor->setPen(fuente);
    pintor->setFont(opcion.font);
    pintor->drawText(opcion.rect.adjusted(2, 2, 0, 0),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     indice.data(Qt::DisplayRole).toString());
    pintor->restore();
}

QSize TDelegadoCelda::sizeHint(const QStyleOptionViewItem& opcion,
                               const QModelIndex& indice) const {
    // The text as paint draws it, two pixels in from the top left, with as much room after it.
    const QFontMetrics medidas(opcion.font);
    return {medidas.horizontalAdvance(indice.data(Qt::DisplayRole).toString()) + 4,
            medidas.height() + 4};
}
