// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "search/BuscarRelac.h"

#include "platform/TextoQt.h"
#include "store/EntradaEtym.h"
#include "store/Raices.h"

#include <QAbstractTableModel>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

// Cleared by the destructor when it points to the dialog being destroyed, so later code finds null
// rather than a destroyed dialog.
TDlgRelaciones* DlgRelaciones = nullptr;

// The result grid's rows: the related entries, or a single blank row when there are none. The
// texts are read from the entries when the view asks; the dictionary cannot change while the
// dialog shows them, and they are let go when it closes.
class TModeloRelaciones final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The entry of a result row; none for the blank row.
    TEntrada* Entrada(int fila) const {
        // Any row outside the list gives null, including row 0 of the blank row shown for an empty
        // result; data and Elegir both read null as "no entry".
        return fila >= 0 && static_cast<size_t>(fila) < entradas_.size()
                   ? entradas_[static_cast<size_t>(fila)]
                   : nullptr;
    }

    // The reset bracket makes the view drop its rows and ask rowCount and data afresh; the
    // parameter is moved into place.
    void Mostrar(std::vector<TEntrada*> entradas) {
        beginResetModel();
        entradas_ = std::move(entradas);
        endResetModel();
    }

    // Never below one row: with no entries rowCount is 1 and Entrada(0) is null, so a single blank
    // line shows. A valid parent asks for children, which this flat table has none of.
    int rowCount(const QModelIndex& padre = {}) const override {
        return padre.isValid() ? 0 : std::max(1, static_cast<int>(entradas_.size()));
    }
    int columnCount(const QModelIndex& padre = {}) const override {
        return padre.isValid() ? 0 : 3;
    }
    // Columns follow the headers: 0 the word, 1 the origin, 2 the roots, the column being under 3
    // because columnCount says so. The blank row and any role but display give an empty value.
    QVariant data(const QModelIndex& indice, int rol) const override {
        const TEntrada* e = Entrada(indice.row());
        if (rol != Qt::DisplayRole || !indice.isValid() || !e) return {};
        const std::array<const std::string*, 3> textos = {&e->Palabra, &e->Origen, &e->Raices};
        return plataforma::AQString(*textos[static_cast<size_t>(indice.column())]);
    }
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override {
        if (rol != Qt::DisplayRole || orientacion != Qt::Horizontal) return {};
        static const std::array<QString, 3> kCabeceras = {
            QStringLiteral("Palabra"), QStringLiteral("Origen"), QStringLiteral("Raíz")};
        return seccion >= 0 && seccion < 3 ? kCabeceras[static_cast<size_t>(seccion)] : QVariant();
    }
    Qt::ItemFlags flags(const QModelIndex& indice) const override {
        // The blank row is selectable too; Elegir then finds no entry and does nothing.
        return indice.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

private:
    std::vector<TEntrada*> entradas_;
};

namespace {

constexpr std::array<int, 3> kAnchos = {185, 76, 87};
constexpr int kAltoFila = 16;
// Rows the grid shows without scrolling.
constexpr int kFilasVisibles = 12;

} // namespace

TDlgRelaciones::TDlgRelaciones(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("DlgRelaciones"));
    setWindowTitle(QStringLiteral("Buscar relaciones"));

    GroupBox1 = new QGroupBox(QStringLiteral("Entrada"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* campos = new QFormLayout(GroupBox1);
    // Each box is read-only and sits on a labelled row of the group's form layout;
    // BuscarRelacionesDe fills all three.
    auto caja = [&](const char* nombre, const QString& etiqueta) {
        auto* e = new QLineEdit(GroupBox1);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setReadOnly(true);
        campos->addRow(etiqueta, e);
        return e;
    };
    Edit1 = caja("Edit1", QStringLiteral("Palabra:"));
    Edit2 = caja("Edit2", QStringLiteral("Lenguaje:"));
    Edit3 = caja("Edit3", QStringLiteral("Raíces:"));

    modelo_ = new TModeloRelaciones(this);
    StringGrid1 = new QTableView(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setAccessibleName(QStringLiteral("Entradas relacionadas"));
    StringGrid1->setModel(modelo_);
    // Cells can be selected as a contiguous block but never edited, and Tab leaves the grid rather
    // than stepping between cells.
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setTabKeyNavigation(false);
    StringGrid1->setTextElideMode(Qt::ElideNone);
    StringGrid1->setWordWrap(false);
    StringGrid1->setShowGrid(true);
    // Rows are a fixed 16 pixels; the minimum is set along with the default so a larger header
    // minimum does not keep rows taller than that.
    QHeaderView* filas = StringGrid1->verticalHeader();
    filas->hide();
    filas->setSectionResizeMode(QHeaderView::Fixed);
    filas->setMinimumSectionSize(kAltoFila);
    filas->setDefaultSectionSize(kAltoFila);
    QHeaderView* cabecera = StringGrid1->horizontalHeader();
    cabecera->setSectionsMovable(true);
    cabecera->setSectionResizeMode(QHeaderView::Interactive);
    cabecera->setStretchLastSection(false);
    cabecera->setHighlightSections(false);
    // The filter lets eventFilter see Enter on the grid before the default button takes it.
    StringGrid1->installEventFilter(this);
    connect(StringGrid1, &QTableView::doubleClicked, this, &TDlgRelaciones::Elegir);
    int ancho = 0;
    for (int c = 0; c < 3; ++c) {
        StringGrid1->setColumnWidth(c, kAnchos[static_cast<size_t>(c)]);
        ancho += kAnchos[static_cast<size_t>(c)];
    }
    // Width: the columns' 185 + 76 + 87 = 348 pixels plus room for the vertical scroll bar, so it
    // covers no column when it appears. Height: header plus 12 rows of 16, 192 pixels; both add
    // the two frame edges.
    const int marco = 2 * StringGrid1->frameWidth();
    StringGrid1->setFixedSize(ancho + marco + StringGrid1->verticalScrollBar()->sizeHint().width(),
                              cabecera->sizeHint().height() + kFilasVisibles * kAltoFila + marco);

    Button2 = new QPushButton(QStringLiteral("&Aceptar"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setDefault(true);
    // Accepting hides the dialog from code, a non-spontaneous hide, so hideEvent empties the
    // result.
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);

    auto* general = new QVBoxLayout(this);
    general->addWidget(GroupBox1);
    general->addWidget(StringGrid1);
    auto* abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(Button2);
    abajo->addStretch();
    general->addLayout(abajo);
    // The dialog takes its layout's size hint and cannot be resized.
    general->setSizeConstraint(QLayout::SetFixedSize);
}

TDlgRelaciones::~TDlgRelaciones() {
    if (DlgRelaciones == this) DlgRelaciones = nullptr;
}

// kVacio is static, so the reference raices keeps pointing at a live string; a null entry gives
// three empty boxes. The same roots text fills the Raíces box and goes to BuscarRelaciones, whose
// list replaces the grid's rows.
void TDlgRelaciones::BuscarRelacionesDe(const TEntrada* actual) {
    static const std::string kVacio;
    const std::string& raices = actual ? actual->Raices : kVacio;
    Edit1->setText(plataforma::AQString(actual ? actual->Palabra : kVacio));
    Edit2->setText(plataforma::AQString(actual ? actual->Origen : kVacio));
    Edit3->setText(plataforma::AQString(raices));
    modelo_->Mostrar(BuscarRelaciones(raices));
}

void TDlgRelaciones::hideEvent(QHideEvent* evento) {
    // A minimised dialog is still open: only a real close empties it.
    if (!evento->spontaneous()) FormHide();
    QDialog::hideEvent(evento);
}

void TDlgRelaciones::FormHide() {
    // With the list empty the grid shows only the blank row until BuscarRelacionesDe fills it
    // again.
    modelo_->Mostrar({});
}

bool TDlgRelaciones::eventFilter(QObject* objeto, QEvent* evento) {
    // Enter on a row with an entry steps to it; elsewhere it is the default button's, as ever.
    if (objeto == StringGrid1 && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Returning true consumes the key, so the default button does not accept as well; a blank
        // row or no current cell falls through to the usual handling.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) &&
            Elegir(StringGrid1->currentIndex()))
            return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

bool TDlgRelaciones::Elegir(const QModelIndex& celda) {
    // An invalid index or the blank row gives no entry: no signal is sent and the result is false.
    // As the double-click slot its result is dropped.
    TEntrada* entrada = celda.isValid() ? modelo_->Entrada(celda.row()) : nullptr;
    if (!entrada) return false;
    emit EntradaElegida(entrada);
    return true;
}
