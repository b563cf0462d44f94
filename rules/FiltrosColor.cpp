// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rules/FiltrosColor.h"

#include "platform/TextoQt.h"
#include "rules/EditarFiltro.h"
#include "rules/FiltroColor.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

TDlgFiltrosColor* DlgFiltrosColor = nullptr;

TDlgFiltrosColor::TDlgFiltrosColor(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("DlgFiltrosColor"));
    setWindowTitle(QStringLiteral("Filtros de colores"));

    // Starts with the single empty row 0, so the k-th rule sits at row k.
    StringGrid1 = new QTableWidget(1, 1, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setAccessibleName(QStringLiteral("Filtros a aplicar para el seteo de colores"));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->verticalHeader()->setMinimumSectionSize(16);
    StringGrid1->verticalHeader()->setDefaultSectionSize(16);
    // The grid's width adds both frame edges and the always-shown vertical scroll bar to the
    // 205-pixel column, so the column fills it without a horizontal bar.
    StringGrid1->setColumnWidth(0, 205);
    StringGrid1->setShowGrid(false);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Names are never edited in the grid; they change only through the editor.
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the buttons instead of moving from cell to cell.
    StringGrid1->setTabKeyNavigation(false);
    StringGrid1->setItem(0, 0, new QTableWidgetItem);
    StringGrid1->setFixedWidth(205 + 2 * StringGrid1->frameWidth() +
                               StringGrid1->verticalScrollBar()->sizeHint().width());
    StringGrid1->setCurrentCell(0, 0);

    auto boton = [this](const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        return b;
    };
    Button1 = boton("Button1", QStringLiteral("Nuevo"));
    Button2 = boton("Button2", QStringLiteral("Editar"));
    Button3 = boton("Button3", QStringLiteral("Borrar"));
    Button4 = boton("Button4", QStringLiteral("Aceptar"));
    Button5 = boton("Button5", QStringLiteral("Cancelar"));
    // Grey until the first rule is added.
    Button2->setEnabled(false);
    Button3->setEnabled(false);
    Button4->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TDlgFiltrosColor::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TDlgFiltrosColor::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TDlgFiltrosColor::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button5, &QPushButton::clicked, this, &QDialog::reject);

    auto* lista = new QVBoxLayout;
    lista->setSpacing(0);
    lista->addWidget(new QLabel(QStringLiteral("Filtros a aplicar para el seteo"), this));
    lista->addWidget(new QLabel(QStringLiteral("de colores:"), this));
    lista->addSpacing(4);
    lista->addWidget(StringGrid1);
    auto* botones = new QVBoxLayout;
    botones->addWidget(Button1);
    botones->addWidget(Button2);
    botones->addWidget(Button3);
    botones->addStretch();
    botones->addWidget(Button4);
    botones->addWidget(Button5);
    auto* general = new QHBoxLayout(this);
    general->addLayout(lista);
    general->addLayout(botones);

    // FormCreate: the run's list starts empty.
    ReiniciarFiltros();
}

TDlgFiltrosColor::~TDlgFiltrosColor() {
    // The global list is cleared together with the dialog; DlgFiltrosColor is reset only while it
    // still points here.
    ReiniciarFiltros();
    if (DlgFiltrosColor == this) DlgFiltrosColor = nullptr;
}

TFiltroColor* TDlgFiltrosColor::FiltroDeFila(int fila) const {
    // Row 0 (the empty row), -1 (no current row) and rows past the list give null; with two rules,
    // row 2 maps to ListaFiltros[1].
    if (fila < 1 || static_cast<size_t>(fila) > ListaFiltros.size()) return nullptr;
    return ListaFiltros[static_cast<size_t>(fila) - 1].get();
}

void TDlgFiltrosColor::Button1Click() {
    // The editor is shared with "Editar" and must exist before either button runs.
    TDlgEditarFiltroColor& editor = *DlgEditarFiltroColor;
    editor.PrepararNuevo();
    // Cancelling adds neither a rule nor a row.
    if (editor.exec() != Accepted) return;
    auto filtro = std::make_unique<TFiltroColor>();
    editor.GuardarEn(*filtro);
    // The new row goes last and the rule goes to the end of the list, which keeps row k on rule k.
    const int fila = StringGrid1->rowCount();
    StringGrid1->insertRow(fila);
    // The row is labelled with the name box's text as typed.
    StringGrid1->setItem(fila, 0, new QTableWidgetItem(editor.NombreEscrito()));
    StringGrid1->setCurrentCell(fila, 0);
    ListaFiltros.push_back(std::move(filtro));
    Button2->setEnabled(true);
    Button3->setEnabled(true);
}

void TDlgFiltrosColor::Button2Click() {
    TFiltroColor* filtro = FiltroDeFila(StringGrid1->currentRow());
    if (!filtro) return;
    TDlgEditarFiltroColor& editor = *DlgEditarFiltroColor;
    editor.MostrarFiltro(*filtro);
    // On cancel the rule stays exactly as it was.
    if (editor.exec() != Accepted) return;
    editor.GuardarEn(*filtro);
    // The row is relabelled from the name the rule now stores.
    StringGrid1->item(StringGrid1->currentRow(), 0)
        ->setText(plataforma::AQString(filtro->Nombre()));
}

void TDlgFiltrosColor::Button3Click() {
    const int fila = StringGrid1->currentRow();
    if (!FiltroDeFila(fila)) return;
    // The rule is removed before its row, both at the same position, so the offset of one still
    // holds.
    ListaFiltros.erase(ListaFiltros.begin() + (fila - 1));
    StringGrid1->removeRow(fila);
    // The next rule takes the deleted row's place, or the one above when the last is deleted: with
    // three rules, deleting row 3 selects row 2; deleting the only rule lands on the empty row 0.
    StringGrid1->setCurrentCell(std::min(fila, StringGrid1->rowCount() - 1), 0);
}
