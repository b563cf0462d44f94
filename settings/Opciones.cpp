// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/Opciones.h"

#include "platform/ColorQt.h"
#include "platform/Dialogos.h"
#include "settings/Asociacion.h"
#include "settings/util_INI.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <utility>

// A number field that takes any whole number typed (digits and a leading sign), counts a text
// that is not a number as its minimum, and brings a number outside its range to the nearer bound
// when it loses the focus, on Enter or with its arrows.
class TSpinEdit final : public QSpinBox {
public:
    // Out-of-range numbers are allowed while typing; CorrectToNearestValue moves them to the
    // nearer bound once the edit is finished.
    TSpinEdit(const char* nombre, int minimo, int maximo, QWidget* padre) : QSpinBox(padre) {
        setObjectName(QString::fromLatin1(nombre));
        setRange(minimo, maximo);
        setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    }

    // The number in the field, limited to the range, also while it is being typed.
    int Valor() const { return std::clamp(valueFromText(cleanText()), minimum(), maximum()); }

protected:
    // Any whole number that fits in an int is Acceptable even outside the range. For example, 999
    // can be typed in a 2 to 360 field and is brought to 360 later. A string of digits too long
    // for int fails toInt and makes the keystroke Invalid.
    QValidator::State validate(QString& texto, int&) const override {
        // The pattern is static, so it is compiled once for all fields.
        static const QRegularExpression forma(QStringLiteral("^[+-]?[0-9]*$"));
        if (!forma.match(texto).hasMatch()) return QValidator::Invalid;
        bool numero = false;
        texto.toInt(&numero);
        if (numero) return QValidator::Acceptable;
        // Nothing yet, or a sign alone; more digits than a number holds cannot be typed.
        return texto.size() <= 1 ? QValidator::Intermediate : QValidator::Invalid;
    }
    // The number as typed, outside the range too (the field then limits it).
    int valueFromText(const QString& texto) const override {
        bool numero = false;
        const int n = texto.toInt(&numero);
        // An empty text or a lone sign counts as the minimum. For example, "" in a 2 to 50 field
        // reads as 2.
        return numero ? n : minimum();
    }
};

// A button whose face shows its colour as a swatch 6 pixels narrower and lower than the
// button, a 3-pixel margin on every side.
class TBotonColor final : public QPushButton {
public:
    TBotonColor(const char* nombre, QWidget* padre) : QPushButton(padre) {
        setObjectName(QString::fromLatin1(nombre));
        // With a fixed 75 × 25 button, the swatch is 69 × 19.
        setFixedSize(75, 25);
        // Without auto-default, a focused colour button does not take over Enter from "&Aceptar".
        setAutoDefault(false);
    }

    // The colour as the settings record holds it, top byte included.
    TColor Color() const { return color_; }
    void FijarColor(TColor color) {
        color_ = color;
        // update() schedules a repaint so the swatch shows the new colour.
        update();
    }

protected:
    void paintEvent(QPaintEvent* evento) override {
        // The base face is painted first so the swatch lands on top of it.
        QPushButton::paintEvent(evento);
        QPainter pintor(this);
        pintor.fillRect(rect().adjusted(3, 3, -3, -3), plataforma::AQColor(color_));
    }

private:
    TColor color_ = 0;
};

namespace {

QPixmap IconoDocumento(int posicion) {
    // Position 1 is N_ETM02 and any other is N_ETM01, the same mapping TipoEtm uses for
    // `eleccion`.
    return QPixmap(posicion == 1 ? QStringLiteral(":/iconos/N_ETM02.xpm")
                                 : QStringLiteral(":/iconos/N_ETM01.xpm"));
}

QCheckBox* Casilla(const char* nombre, const QString& texto, QWidget* padre) {
    auto* c = new QCheckBox(texto, padre);
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
}

QPushButton* Boton(const char* nombre, const QString& texto, QWidget* padre) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}

QLabel* Etiqueta(const char* nombre, const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

QHBoxLayout* Fila(std::initializer_list<QWidget*> controles) {
    auto* fila = new QHBoxLayout;
    for (QWidget* c : controles)
        fila->addWidget(c);
    // The trailing stretch keeps the row's controls packed to the left.
    fila->addStretch();
    return fila;
}

} // namespace

// The hints give a title bar with a close button but no minimise or maximise, and ask for a fixed
// size on Windows.
TDlgOpciones::TDlgOpciones(Ejecutor ejecutar, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      ejecutar_(std::move(ejecutar)) {
    // This registers the "vorna" resources so the :/iconos images load when FormCreate and
    // TrackBar1Change ask for them.
    Q_INIT_RESOURCE(vorna);
    setObjectName(QStringLiteral("DlgOpciones"));
    setWindowTitle(QStringLiteral("Opciones"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Every tab in sight: the dialog is as wide as they need.
    PageControl1->setUsesScrollButtons(false);
    CrearIntegracion(*Pagina("TabSheet1", QStringLiteral("Integración")));
    CrearGeneral(*Pagina("TabSheet2", QStringLiteral("General")));
    CrearBuscar(*Pagina("TabSheet3", QStringLiteral("Buscar")));
    CrearImportar(*Pagina("TabSheet4", QStringLiteral("Importar")));

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(PageControl1);
    disposicion->addLayout(CrearBotones());
    // The dialog takes the layout's size hint and cannot be resized.
    disposicion->setSizeConstraint(QLayout::SetFixedSize);

    // This runs last because it fills controls that the Crear methods have just made.
    FormCreate();
}

QVBoxLayout* TDlgOpciones::Pagina(const char* nombre, const QString& titulo) {
    // The page is created without a parent; addTab gives it the tab widget as one.
    auto* p = new QWidget;
    p->setObjectName(QString::fromLatin1(nombre));
    PageControl1->addTab(p, titulo);
    return new QVBoxLayout(p);
}

void TDlgOpciones::CrearIntegracion(QVBoxLayout& pagina) {
    auto* GroupBox1 = new QGroupBox(QStringLiteral("Icono"));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Image1 = new QLabel(GroupBox1);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The preview is sized to the 32 × 32 document icons.
    Image1->setFixedSize(32, 32);
    TrackBar1 = new QSlider(Qt::Horizontal, GroupBox1);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setAccessibleName(QStringLiteral("Icono de los archivos .etm"));
    // The two positions are the two document icons.
    TrackBar1->setRange(0, 1);
    TrackBar1->setPageStep(1);
    TrackBar1->setTickInterval(1);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    TrackBar1->setFixedWidth(80);
    auto* icono = new QHBoxLayout(GroupBox1);
    icono->addWidget(Image1);
    icono->addSpacing(16);
    icono->addWidget(TrackBar1);
    icono->addStretch();
    QPushButton* Button4 = Boton("Button4", QStringLiteral("Asociar .etm con la aplicación"), this);
    pagina.addWidget(GroupBox1);
    pagina.addLayout(Fila({Button4}));
    pagina.addStretch();

    // Every move of the slider goes through TrackBar1Change, which redraws the preview only when
    // the position differs.
    connect(TrackBar1, &QSlider::valueChanged, this, &TDlgOpciones::TrackBar1Change);
    connect(Button4, &QPushButton::clicked, this, &TDlgOpciones::Asociar);
}

void TDlgOpciones::CrearGeneral(QVBoxLayout& pagina) {
    CheckBox2 = Casilla("CheckBox2", QStringLiteral("Mostrar error de lang.txt"), this);
    CheckBox3 = Casilla("CheckBox3", QStringLiteral("Ver entradas largas como hints"), this);
    QLabel* Label1 = Etiqueta("Label1", QStringLiteral("Mostrar hints por"), this);
    // The range 2 to 360 is the one LeerConfiguracion accepts for TiempoHint.
    SpinEdit2 = new TSpinEdit("SpinEdit2", 2, 360, this);
    Label1->setBuddy(SpinEdit2);
    SpinEdit2->setAccessibleName(QStringLiteral("Segundos que se muestran los hints"));
    pagina.addWidget(CheckBox2);
    pagina.addWidget(CheckBox3);
    pagina.addLayout(
        Fila({Label1, SpinEdit2, Etiqueta("Label2", QStringLiteral("segundos."), this)}));
    CheckBox5 = Casilla("CheckBox5", QStringLiteral("Guardar copia de seguridad al grabar"), this);
    CheckBox5->setAccessibleName(CheckBox5->text());
    pagina.addWidget(CheckBox5);
    pagina.addStretch();
}

void TDlgOpciones::CrearBuscar(QVBoxLayout& pagina) {
    CheckBox4 = Casilla("CheckBox4", QStringLiteral("Guardar las últimas"), this);
    // The range 2 to 50 is the one LeerConfiguracion accepts for CantMaxBusquedas.
    SpinEdit1 = new TSpinEdit("SpinEdit1", 2, 50, this);
    SpinEdit1->setAccessibleName(QStringLiteral("Cantidad de búsquedas que se guardan"));
    QPushButton* Button5 = Boton("Button5", QStringLiteral("Borrar búsquedas almacenadas"), this);
    pagina.addLayout(
        Fila({CheckBox4, SpinEdit1, Etiqueta("Label3", QStringLiteral("búsquedas"), this)}));
    pagina.addLayout(Fila({Button5}));
    pagina.addStretch();

    // The button only emits the signal; the dialog itself never touches the list or the file.
    connect(Button5, &QPushButton::clicked, this, &TDlgOpciones::BorrarBusquedasPedido);
}

void TDlgOpciones::CrearImportar(QVBoxLayout& pagina) {
    CheckBox1 = Casilla("CheckBox1", QStringLiteral("Tratar casos especiales"), this);
    auto* GroupBox2 = new QGroupBox(QStringLiteral("Colores de las entradas"));
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* colores = new QGridLayout(GroupBox2);
    Button6 = new TBotonColor("Button6", GroupBox2);
    Button7 = new TBotonColor("Button7", GroupBox2);
    Button8 = new TBotonColor("Button8", GroupBox2);
    const std::pair<QLabel*, TBotonColor*> filasColor[] = {
        {Etiqueta("Label4", QStringLiteral("Élfico:"), GroupBox2), Button6},
        {Etiqueta("Label5", QStringLiteral("Inglés:"), GroupBox2), Button7},
        {Etiqueta("Label6", QStringLiteral("Inglés antiguo:"), GroupBox2), Button8}};
    int fila = 0;
    for (const auto& [etiqueta, boton] : filasColor) {
        etiqueta->setBuddy(boton);
        colores->addWidget(etiqueta, fila, 0);
        colores->addWidget(boton, fila++, 1);
        // Each lambda captures its own button, so every button edits its own colour.
        connect(boton, &QPushButton::clicked, this, [this, b = boton] { ElegirColor(b); });
    }
    // The empty third column takes any spare width, keeping labels and buttons at the left.
    colores->setColumnStretch(2, 1);
    pagina.addWidget(CheckBox1);
    pagina.addWidget(GroupBox2);
    pagina.addStretch();
}

QHBoxLayout* TDlgOpciones::CrearBotones() {
    QPushButton* Button1 = Boton("Button1", QStringLiteral("&Aceptar"), this);
    // Enter anywhere in the dialog presses "&Aceptar".
    Button1->setDefault(true);
    QPushButton* Button2 = Boton("Button2", QStringLiteral("&Cancelar"), this);
    QPushButton* Button3 = Boton("Button3", QStringLiteral("Guardar"), this);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton* b : {Button1, Button2, Button3})
        botones->addWidget(b);

    connect(Button1, &QPushButton::clicked, this, [this] {
        // The controls are applied before accept(), so Configuracion is already updated when the
        // dialog's exec() returns.
        AplicarOpciones();
        accept();
    });
    // Configuracion is left untouched. A colour picked or an association made meanwhile is not
    // undone: the first lives only in its button, the second is already written.
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, &TDlgOpciones::Guardar);
    return botones;
}

void TDlgOpciones::FormCreate() {
    CheckBox1->setChecked(Configuracion.TratarCasosEspeciales);
    CheckBox2->setChecked(Configuracion.MostrarErrorLang);
    CheckBox3->setChecked(Configuracion.VerHints);
    CheckBox4->setChecked(Configuracion.AlmacenarBusquedas);
    CheckBox5->setChecked(Configuracion.CopiaSeguridad);
    SpinEdit1->setValue(Configuracion.CantMaxBusquedas);
    SpinEdit2->setValue(Configuracion.TiempoHint);
    Button6->FijarColor(Configuracion.ColorElfico);
    Button7->FijarColor(Configuracion.ColorIngles);
    Button8->FijarColor(Configuracion.ColorInglesAntiguo);
    // The preview starts at icon 0, matching posicionIcono_'s initial 0, so TrackBar1Change's
    // early return stays in step with what is shown.
    Image1->setPixmap(IconoDocumento(0));
    // LeerIconoEtm can return any int. For example, a stored index of 0 gives -1 and one of 5
    // gives 4; clamping turns these into 0 and 1.
    TrackBar1->setValue(std::clamp(LeerIconoEtm(), 0, 1));
    // This call does nothing when the slider ends at 0, or when setValue has already fired
    // valueChanged.
    TrackBar1Change();
}

void TDlgOpciones::TrackBar1Change() {
    if (TrackBar1->value() == posicionIcono_) return;
    posicionIcono_ = TrackBar1->value();
    Image1->setPixmap(IconoDocumento(posicionIcono_));
}

void TDlgOpciones::AplicarOpciones() {
    Configuracion.TratarCasosEspeciales = CheckBox1->isChecked();
    Configuracion.MostrarErrorLang = CheckBox2->isChecked();
    Configuracion.VerHints = CheckBox3->isChecked();
    Configuracion.AlmacenarBusquedas = CheckBox4->isChecked();
    // Valor() clamps a typed number that was never committed. For example, 999 typed in the 2 to
    // 50 field is stored as 50.
    Configuracion.CantMaxBusquedas = SpinEdit1->Valor();
    Configuracion.TiempoHint = SpinEdit2->Valor();
    Configuracion.ColorElfico = Button6->Color();
    Configuracion.ColorIngles = Button7->Color();
    Configuracion.ColorInglesAntiguo = Button8->Color();
    Configuracion.CopiaSeguridad = CheckBox5->isChecked();
    // The signal is emitted only after all ten fields are set, so listeners see a complete record.
    emit Aplicadas();
}

void TDlgOpciones::Guardar() {
    // The controls are applied before the write, so after a failed write Configuracion still holds
    // them. The dialog stays open either way.
    ejecutar_(sender(), [this] {
        AplicarOpciones();
        GrabarConfiguracion();
    });
}

void TDlgOpciones::Asociar() {
    ejecutar_(sender(), [this] {
        // Only ErrorRegistro is shown here, as a plain message. ErrorGrabacion and desktop-tool
        // ErrorVorna go on to ejecutar_.
        try {
            AsociarEtm(TrackBar1->value());
        } catch (const ErrorRegistro& e) {
            dialogos::Mensaje(this, QMessageBox::NoIcon, QString::fromUtf8(e.what()));
        }
    });
}

void TDlgOpciones::ElegirColor(TBotonColor* Sender) {
    // An empty result, meaning the colour dialog was cancelled, leaves the button's colour
    // unchanged.
    if (const auto color = dialogos::PedirColor(this, plataforma::AQColor(Sender->Color())))
        Sender->FijarColor(plataforma::DesdeQColor(*color));
}
