// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rules/EditarFiltro.h"

#include "platform/ColorQt.h"
#include "platform/Dialogos.h"
#include "platform/Texto.h"
#include "platform/TextoQt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cstdint>

// Null until start-up creates the editor; the rule list dereferences it with no check before
// "Nuevo" or "Editar", so it has to be set first.
TDlgEditarFiltroColor* DlgEditarFiltroColor = nullptr;

namespace {

// The codes of the two lists' positions.
constexpr std::array<std::uint8_t, 3> kCampos = {
    TFiltroColor::CampoPalabra, TFiltroColor::CampoLenguaje, TFiltroColor::CampoRaiz};
// Each array follows its list's item order, kCampos that of ComboBox1 (palabra, lenguaje, raíz)
// and this one that of ComboBox2, so an item index is an array index: "no es" at index 3 is code
// 16.
constexpr std::array<std::uint8_t, 6> kOperadores = {
    TFiltroColor::Contiene, TFiltroColor::NoContiene,  TFiltroColor::Es,
    TFiltroColor::NoEs,     TFiltroColor::ComienzaCon, TFiltroColor::TerminaCon};
// The index of "comienza con" in ComboBox2 and kOperadores, not its operator code (8); Edit2Change
// compares it with currentIndex.
constexpr int kComienzaCon = 4;

// The index of codigo in codigos; an unknown code, such as 0, falls back to index 0, so a list
// always gets a valid item.
template <size_t N> int Posicion(const std::array<std::uint8_t, N>& codigos, std::uint8_t codigo) {
    const auto it = std::find(codigos.begin(), codigos.end(), codigo);
    return it == codigos.end() ? 0 : static_cast<int>(it - codigos.begin());
}

} // namespace

TDlgEditarFiltroColor::TDlgEditarFiltroColor(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("DlgEditarFiltroColor"));
    setWindowTitle(QStringLiteral("Regla de filtrado"));

    auto* nombre = new QLabel(QStringLiteral("Nombre del filtro:"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The same limit of 30 that TFiltroColor::SetNombre applies to names.
    Edit1->setMaxLength(30);
    nombre->setBuddy(Edit1);
    // No field of a rule records it and every test compares letter case exactly: kept, not
    // shown.
    CheckBox1 = new QCheckBox(QStringLiteral("Mayúsculas y minúsculas"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->hide();

    auto* siLa = new QLabel(QStringLiteral("Si la"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // A list is read by its choice; the sentence's start labels the first one.
    siLa->setBuddy(ComboBox1);
    ComboBox1->addItems(
        {QStringLiteral("palabra"), QStringLiteral("lenguaje"), QStringLiteral("raíz")});
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems({QStringLiteral("contiene"), QStringLiteral("no contiene"),
                         QStringLiteral("es"), QStringLiteral("no es"),
                         QStringLiteral("comienza con"), QStringLiteral("termina con")});
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setAccessibleName(QStringLiteral("Texto de la condición"));
    // The same limit of 40 that TFiltroColor::SetTexto applies to texts.
    Edit2->setMaxLength(40);
    RadioButton4 = new QRadioButton(QStringLiteral("minúsculas"), this);
    RadioButton4->setObjectName(QStringLiteral("RadioButton4"));
    RadioButton3 = new QRadioButton(QStringLiteral("mayúsculas"), this);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    // Each pair of radio buttons gets its own group: all four share the dialog as parent, and with
    // Qt's auto-exclusivity alone only one of the four could be checked at a time.
    auto* caso = new QButtonGroup(this);
    caso->addButton(RadioButton4);
    caso->addButton(RadioButton3);

    auto* setear = new QLabel(QStringLiteral("setear el color de la entrada a:"), this);
    auto* marco = new QFrame(this);
    marco->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Created inside the frame, so the frame is Image1's parent widget; eventFilter relies on that
    // when it casts parentWidget to QFrame.
    Image1 = new QLabel(marco);
    Image1->setObjectName(QStringLiteral("Image1"));
    // PintarMuestra fills a pixmap of Image1's size, so the swatch always shows 33 by 17 pixels of
    // one plain colour.
    Image1->setFixedSize(33, 17);
    Image1->setCursor(Qt::PointingHandCursor);
    // The swatch opens the colour dialog from the keyboard too (Space, as a button does).
    Image1->setFocusPolicy(Qt::StrongFocus);
    Image1->setAccessibleName(QStringLiteral("Color de la entrada"));
    Image1->setToolTip(QStringLiteral("Elegir el color"));
    // A QLabel has no clicked signal, so mouse, Space and focus events on the swatch go through
    // eventFilter.
    Image1->installEventFilter(this);
    auto* enMarco = new QHBoxLayout(marco);
    enMarco->setContentsMargins(2, 2, 2, 2);
    enMarco->addWidget(Image1);

    auto* esta = new QLabel(QStringLiteral("El filtro está"), this);
    RadioButton1 = new QRadioButton(QStringLiteral("Activado"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Desactivado"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    auto* activo = new QButtonGroup(this);
    activo->addButton(RadioButton1);
    activo->addButton(RadioButton2);

    Button2 = new QPushButton(QStringLiteral("Aceptar"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setDefault(true);
    Button3 = new QPushButton(QStringLiteral("Cancelar"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    // What exec() returns to the rule list comes from these two: Accepted from "Aceptar", Rejected
    // from "Cancelar".
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);

    // Rows: 0 the name, 1 the hidden case box, 2 the sentence, 3 and 4 the case choice under the
    // text column, 5 the colour.
    auto* frase = new QGridLayout;
    frase->addWidget(nombre, 0, 0);
    frase->addWidget(Edit1, 0, 1, 1, 3);
    frase->addWidget(CheckBox1, 1, 1, 1, 3);
    frase->addWidget(siLa, 2, 0);
    frase->addWidget(ComboBox1, 2, 1);
    frase->addWidget(ComboBox2, 2, 2);
    frase->addWidget(Edit2, 2, 3);
    frase->addWidget(RadioButton4, 3, 3);
    frase->addWidget(RadioButton3, 4, 3);
    frase->addWidget(setear, 5, 0, 1, 3);
    frase->addWidget(marco, 5, 3, Qt::AlignLeft);
    auto* estado = new QHBoxLayout;
    estado->addWidget(esta);
    estado->addWidget(RadioButton1);
    estado->addWidget(RadioButton2);
    estado->addStretch();
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Button2);
    botones->addWidget(Button3);
    auto* general = new QVBoxLayout(this);
    general->addLayout(frase);
    general->addSpacing(8);
    general->addLayout(estado);
    general->addSpacing(8);
    general->addLayout(botones);

    // Both the operator and the text decide whether the case choice applies, so a change to either
    // re-runs Edit2Change.
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { Edit2Change(); });
    connect(Edit2, &QLineEdit::textChanged, this, [this] { Edit2Change(); });

    // FormCreate
    PintarMuestra(Qt::black);
    // Index 0 of each list: "palabra" and "contiene".
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    Edit1->setText(QStringLiteral("sin título"));
    // The case choice starts on "minúsculas" and disabled, since it only applies to "comienza con"
    // with no text.
    RadioButton4->setChecked(true);
    RadioButton4->setEnabled(false);
    RadioButton3->setEnabled(false);
    RadioButton1->setChecked(true);
}

TDlgEditarFiltroColor::~TDlgEditarFiltroColor() {
    if (DlgEditarFiltroColor == this) DlgEditarFiltroColor = nullptr;
}

void TDlgEditarFiltroColor::PrepararNuevo() {
    Edit1->setText(QStringLiteral("sin título"));
    {
        // Blocked so the index changes don't run Edit2Change; clearing Edit2 below can still run
        // it, but with operator index 0 it returns at once, and the case buttons are then disabled
        // explicitly.
        const QSignalBlocker b1(ComboBox1), b2(ComboBox2);
        ComboBox1->setCurrentIndex(0);
        ComboBox2->setCurrentIndex(0);
    }
    Edit2->clear();
    PintarMuestra(Qt::black);
    RadioButton1->setChecked(true);
    RadioButton4->setEnabled(false);
    RadioButton3->setEnabled(false);
}

void TDlgEditarFiltroColor::MostrarFiltro(const TFiltroColor& filtro) {
    Edit1->setText(plataforma::AQString(filtro.Nombre()));
    // Runs Edit2Change with the operator the editor still shows, as typing would.
    Edit2->setText(plataforma::AQString(filtro.Texto()));
    (filtro.Activo ? RadioButton1 : RadioButton2)->setChecked(true);
    {
        // Blocked so setting the operator does not run Edit2Change; for "comienza con" the case
        // buttons are enabled just below instead.
        const QSignalBlocker b1(ComboBox1), b2(ComboBox2);
        ComboBox1->setCurrentIndex(Posicion(kCampos, filtro.GetCampo()));
        ComboBox2->setCurrentIndex(Posicion(kOperadores, filtro.GetOperador()));
    }
    if (filtro.GetOperador() == TFiltroColor::ComienzaCon) {
        RadioButton4->setEnabled(true);
        RadioButton3->setEnabled(true);
    }
    (filtro.GetCaso() == TFiltroColor::Mayusculas ? RadioButton3 : RadioButton4)->setChecked(true);
    PintarMuestra(plataforma::AQColor(filtro.Color));
}

void TDlgEditarFiltroColor::GuardarEn(TFiltroColor& filtro) const {
    filtro.SetNombre(plataforma::DesdeQString(Edit1->text()));
    filtro.Activo = RadioButton1->isChecked();
    filtro.Color = plataforma::DesdeQColor(colorMuestra_);
    // currentIndex is -1 when a list has no current item; max turns that into 0 so the array index
    // stays in range.
    filtro.SetCampo(kCampos[static_cast<size_t>(std::max(ComboBox1->currentIndex(), 0))]);
    filtro.SetOperador(kOperadores[static_cast<size_t>(std::max(ComboBox2->currentIndex(), 0))]);
    filtro.SetTexto(plataforma::DesdeQString(Edit2->text()));
    // Mayusculas is written whenever "minúsculas" isn't checked, and the case is stored even for
    // operators that never read it.
    filtro.SetCaso(RadioButton4->isChecked() ? TFiltroColor::Minusculas : TFiltroColor::Mayusculas);
}

QString TDlgEditarFiltroColor::NombreEscrito() const {
    return Edit1->text();
}

void TDlgEditarFiltroColor::Image1Click() {
    // Opens on the colour last chosen here, not on the swatch's: after showing a rule in red, the
    // dialog still starts on a blue chosen earlier. Cancelling gives no value and leaves both
    // colours as they were.
    const std::optional<QColor> color = dialogos::PedirColor(this, ultimoElegido_);
    if (!color) return;
    ultimoElegido_ = *color;
    PintarMuestra(*color);
}

void TDlgEditarFiltroColor::Edit2Change() {
    if (ComboBox2->currentIndex() != kComienzaCon) return;
    // The case choice is enabled only while Edit2's text, after Recortar, is empty: with "ab"
    // typed both buttons go grey, since Coincide uses the first-letter test only for an empty
    // text.
    const bool vacio = Recortar(plataforma::DesdeQString(Edit2->text())).empty();
    RadioButton4->setEnabled(vacio);
    RadioButton3->setEnabled(vacio);
}

void TDlgEditarFiltroColor::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // The name box takes the focus each time the editor is shown.
    Edit1->setFocus();
}

bool TDlgEditarFiltroColor::eventFilter(QObject* objeto, QEvent* evento) {
    // Events of any other watched object go to QDialog unchanged.
    if (objeto != Image1) return QDialog::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(evento)->button() != Qt::LeftButton) break;
        Image1Click();
        // Returning true consumes the release, so the label does nothing more with it.
        return true;
    case QEvent::KeyPress:
        // Only Space opens the colour dialog; any other key goes on to the base filter.
        if (static_cast<QKeyEvent*>(evento)->key() != Qt::Key_Space) break;
        Image1Click();
        return true;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // The frame sinks while the swatch has the focus: it shows on any colour.
        static_cast<QFrame*>(Image1->parentWidget())
            ->setFrameShadow(Image1->hasFocus() ? QFrame::Sunken : QFrame::Raised);
        break;
    default:
        break;
    }
    // Focus changes and unhandled events return QDialog::eventFilter's result, so the label still
    // processes them.
    return QDialog::eventFilter(objeto, evento);
}

void TDlgEditarFiltroColor::PintarMuestra(const QColor& color) {
    // GuardarEn reads this field rather than the pixmap, so it has to change with every repaint.
    colorMuestra_ = color;
    QPixmap relleno(Image1->size());
    relleno.fill(color);
    Image1->setPixmap(relleno);
}
