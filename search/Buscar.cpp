// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "search/Buscar.h"

#include "platform/TextoQt.h"
#include "settings/util_INI.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <initializer_list>
#include <iterator>

// Reset by the destructor only while it still points at that dialog.
TDlgBuscar* DlgBuscar = nullptr;

// The hints give a title bar with a system menu and minimise and close buttons;
// CustomizeWindowHint makes only the listed hints apply, so there is no maximise button.
TDlgBuscar::TDlgBuscar(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("DlgBuscar"));
    setWindowTitle(QStringLiteral("Buscar"));

    auto* Label1 = new QLabel(QStringLiteral("Buscar:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // The completion is the history's own, with case counting.
    ComboBox1->setCompleter(nullptr);
    Label1->setBuddy(ComboBox1);
    ComboBox1->lineEdit()->setAccessibleName(QStringLiteral("Buscar"));

    auto casilla = [this](const char* nombre, const QString& texto, bool marcada) {
        auto* c = new QCheckBox(texto, this);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setChecked(marcada);
        return c;
    };
    CheckBox1 = casilla("CheckBox1", QStringLiteral("Palabra"), true);
    CheckBox3 = casilla("CheckBox3", QStringLiteral("Lengua"), false);
    CheckBox2 = casilla("CheckBox2", QStringLiteral("Raíz"), false);
    CheckBox4 = casilla("CheckBox4", QStringLiteral("Desde el principio"), true);
    CheckBox5 = casilla("CheckBox5", QStringLiteral("Mayúsculas y minúsculas"), false);
    CheckBox6 = casilla("CheckBox6", QStringLiteral("Búsqueda exacta"), false);
    CheckBox7 = casilla("CheckBox7", QStringLiteral("Búsqueda inteligente"), true);

    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    // Grey until the box holds text.
    Button1->setEnabled(false);
    Button2 = new QPushButton(QStringLiteral("&Cancelar"), this);
    Button2->setObjectName(QStringLiteral("Button2"));

    auto panel = [this](const char* nombre, std::initializer_list<QCheckBox*> casillas) {
        auto* g = new QGroupBox(this);
        g->setObjectName(QString::fromLatin1(nombre));
        auto* l = new QVBoxLayout(g);
        for (QCheckBox* c : casillas)
            l->addWidget(c);
        l->addStretch();
        return g;
    };
    auto* paneles = new QHBoxLayout;
    paneles->addWidget(panel("GroupBox1", {CheckBox1, CheckBox3, CheckBox2}));
    paneles->addWidget(panel("GroupBox2", {CheckBox4, CheckBox5, CheckBox6, CheckBox7}));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Button1);
    botones->addWidget(Button2);
    auto* general = new QVBoxLayout(this);
    general->addWidget(Label1);
    general->addWidget(ComboBox1);
    general->addLayout(paneles);
    general->addLayout(botones);
    // Together with the fixed-size hint, the dialog keeps exactly the size its layout needs.
    general->setSizeConstraint(QLayout::SetFixedSize);

    // The chain follows the shown order: Palabra, Lengua, Raíz (CheckBox1, 3, 2), then the four
    // options, OK and Cancel.
    QWidget* orden[] = {ComboBox1, CheckBox1, CheckBox3, CheckBox2, CheckBox4,
                        CheckBox5, CheckBox6, CheckBox7, Button1,   Button2};
    for (size_t i = 1; i < std::size(orden); ++i)
        setTabOrder(orden[i - 1], orden[i]);

    // OK is enabled only while the edit text is not empty, whatever changed it.
    connect(ComboBox1, &QComboBox::editTextChanged, this,
            [this](const QString& texto) { Button1->setEnabled(!texto.isEmpty()); });
    // textEdited fires only for typing, not for setText, so the text ComboBox1Change writes does
    // not run it again.
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, &TDlgBuscar::ComboBox1Change);
    // A text taken from the list is not completed: deleting from it only shortens it.
    connect(ComboBox1, &QComboBox::textActivated, this,
            [this](const QString& texto) { TextoPrevio = plataforma::DesdeQString(texto); });
    // Each field box passes itself, so one handler knows which of the three was clicked.
    for (QCheckBox* c : {CheckBox1, CheckBox3, CheckBox2})
        connect(c, &QCheckBox::clicked, this, [this, c] { CheckBox1Click(c); });
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    FormCreate();
}

TDlgBuscar::~TDlgBuscar() {
    // The box loses the focus as it goes, and says so: no longer to this dialog.
    ComboBox1->disconnect(this);
    ComboBox1->lineEdit()->disconnect(this);
    if (DlgBuscar == this) DlgBuscar = nullptr;
}

void TDlgBuscar::FormCreate() {
    // Reads the stored history into historia_ and fills the list from it.
    LeerBusquedas(historia_);
    MostrarHistoria();
}

// Writes through the free function of the same name; the :: prefix reaches it past the member that
// hides it.
void TDlgBuscar::GrabarBusquedas() const {
    ::GrabarBusquedas(historia_);
}

void TDlgBuscar::BorrarBusquedas() {
    // The list is empty even when the write fails, and the box shows it so.
    try {
        ::BorrarBusquedas(historia_);
    } catch (...) {
        MostrarHistoria();
        // Rethrown after the box is updated, so the caller still sees the failure.
        throw;
    }
    MostrarHistoria();
}

void TDlgBuscar::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Restoring a minimised window sends a spontaneous show; only a show from the program clears
    // the box.
    if (!evento->spontaneous()) FormShow();
}

void TDlgBuscar::hideEvent(QHideEvent* evento) {
    QDialog::hideEvent(evento);
    // Minimising hides the window too, but closes nothing.
    if (!evento->spontaneous()) FormHide();
}

void TDlgBuscar::FormShow() {
    // Each opening starts with an empty box and an empty TextoPrevio, so completion does not
    // compare with the last search.
    ComboBox1->setEditText(QString());
    TextoPrevio.clear();
    ComboBox1->setFocus();
}

void TDlgBuscar::FormHide() {
    // The text left in the box goes to AgregarBusqueda with CantMaxBusquedas as its limit, and the
    // list is rebuilt from historia_.
    AgregarBusqueda(historia_, Texto(), Configuracion.CantMaxBusquedas);
    MostrarHistoria();
    // OK stays grey until the next text is typed.
    Button1->setEnabled(false);
}

void TDlgBuscar::MostrarHistoria() {
    // clear() also wipes the edit text, so it is saved here and put back after the items.
    const QString texto = ComboBox1->currentText();
    // Blocks the box's signals so the rebuild does not change OK's state through editTextChanged.
    const QSignalBlocker bloqueo(ComboBox1);
    ComboBox1->clear();
    for (const std::string& h : historia_)
        ComboBox1->addItem(plataforma::AQString(h));
    // No item stays selected; the restored text is what the box shows.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(texto);
}

void TDlgBuscar::ComboBox1Change(const QString& texto) {
    const Completado c = CompletarBusqueda(historia_, TextoPrevio, plataforma::DesdeQString(texto));
    // Stored even when nothing is completed, so the next call compares with the latest text.
    TextoPrevio = c.TextoPrevio;
    if (!c.Texto) return;
    QLineEdit* edicion = ComboBox1->lineEdit();
    const QString completo = plataforma::AQString(*c.Texto);
    // setText moves the caret to the end; setSelection then starts there and runs backwards. If
    // c.Seleccion is 3 and the item is "casa", setSelection(4, -1) selects the final "a" and
    // leaves the caret at 3.
    edicion->setText(completo);
    // The caret after the typed text, the rest of the item selected.
    edicion->setSelection(static_cast<int>(completo.size()),
                          static_cast<int>(c.Seleccion) - static_cast<int>(completo.size()));
}

void TDlgBuscar::CheckBox1Click(QCheckBox* Sender) {
    OpcionesBusqueda o = Opciones();
    // The clicked box's index in Campos, in the order Opciones fills it: 0 Palabra (CheckBox1), 1
    // Lengua (CheckBox3), 2 Raíz (CheckBox2).
    const size_t pulsada = Sender == CheckBox1 ? 0 : Sender == CheckBox3 ? 1 : 2;
    AsegurarCampo(o.Campos, pulsada);
    // The clicked box takes whatever AsegurarCampo left for its field; the other two boxes are not
    // touched.
    Sender->setChecked(o.Campos[pulsada]);
}

std::string TDlgBuscar::Texto() const {
    return plataforma::DesdeQString(ComboBox1->currentText());
}

OpcionesBusqueda TDlgBuscar::Opciones() const {
    OpcionesBusqueda o;
    // CheckBox3 comes before CheckBox2 because Campos follows the shown order: Palabra, Lengua,
    // Raíz.
    o.Campos = {CheckBox1->isChecked(), CheckBox3->isChecked(), CheckBox2->isChecked()};
    o.DesdeElPrincipio = CheckBox4->isChecked();
    o.Mayusculas = CheckBox5->isChecked();
    o.Exacta = CheckBox6->isChecked();
    o.Inteligente = CheckBox7->isChecked();
    return o;
}
