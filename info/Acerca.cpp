// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "info/Acerca.h"

#include "audio/ReproductorMidi.h"
#include "info/AyudaVersion.h"
#include "platform/TextoQt.h"

#include <QDesktopServices>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

// Link labels are navy; a label clicked in the right order turns green; credit text is drawn in
// red.
const QColor kAzulMarino(0, 0, 128);
const QColor kVerde(0, 128, 0);
const QColor kRojo(255, 0, 0);
// The fixed size of the box, which Image1 also takes until the credits set its height.
constexpr int kAncho = 249;
constexpr int kAlto = 158;

// Only this label's own palette changes, so ReiniciarSecuencia can restore it from the dialog's
// palette.
void Colorear(QLabel* etiqueta, const QColor& color) {
    QPalette p = etiqueta->palette();
    p.setColor(QPalette::WindowText, color);
    etiqueta->setPalette(p);
}

} // namespace

TDlgAcercaDe::TDlgAcercaDe(const std::string& version, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    // Registers the "creditos" resources, so the ":/creditos/..." paths in Huevo and
    // PrepararMusica resolve.
    Q_INIT_RESOURCE(creditos);
    setObjectName(QStringLiteral("DlgAcercaDe"));
    setWindowTitle(QStringLiteral("Acerca de Vornë"));
    setFixedSize(kAncho, kAlto);

    // The dialog filters each label's events, which is how eventFilter sees clicks on plain
    // labels.
    auto etiqueta = [this](const char* nombre, const QString& texto, int x, int y) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(QString::fromLatin1(nombre));
        l->move(x, y);
        l->adjustSize();
        l->installEventFilter(this);
        return l;
    };
    // A value stands after its caption, where the caption's letter leaves room.
    auto detras = [](QLabel* valor, const QLabel* rotulo) {
        // right() is the caption's last pixel, so a value placed too far left moves to 4 pixels
        // past it: a caption ending at pixel 60 puts its value at 64 rather than 59.
        valor->move(std::max(valor->x(), rotulo->geometry().right() + 4), valor->y());
    };
    auto enlace = [](QLabel* l) {
        Colorear(l, kAzulMarino);
        l->setCursor(Qt::PointingHandCursor);
    };
    Label2 = etiqueta("Label2", QStringLiteral("Autores: el equipo de Vornë"), 26, 16);
    Label5 = etiqueta("Label5", QStringLiteral("e-mail:"), 26, 32);
    Label6 = etiqueta("Label6", QStringLiteral("vorna@example.org"), 59, 32);
    detras(Label6, Label5);
    enlace(Label6);
    // The address opens from the keyboard too, with Space; Enter still closes the box.
    Label6->setFocusPolicy(Qt::TabFocus);
    QFont subrayada = Label6->font();
    subrayada.setUnderline(true);
    Label6->setFont(subrayada);
    Label3 = etiqueta("Label3", QStringLiteral("versión:"), 50, 88);
    Label7 = etiqueta("Label7", plataforma::AQString(version), 95, 88);
    detras(Label7, Label3);
    Label8 = etiqueta("Label8", plataforma::AQString(TextoLicencia()), 26, 104);
    // A screen reader reads the licence text itself.
    Label8->setAccessibleName(Label8->text());
    Label1 = etiqueta("Label1", QStringLiteral("www.vorna.example.org"), 13, 56);
    enlace(Label1);
    // Label1 and Label4 stay hidden until Label2Click brings Paso to 3.
    Label1->hide();
    Label4 = etiqueta("Label4", QStringLiteral("www.vorna.example.org/lenguas"), 13, 72);
    enlace(Label4);
    Label4->hide();

    Button1 = new QPushButton(QStringLiteral("&Aceptar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(87, 128, 75, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    // The box opens with the focus on its button, not on the address.
    Button1->setFocus();

    // Image1 covers the whole box and stays hidden until Huevo draws the credits on it.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, kAncho, kAlto);
    Image1->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(50);
    // The timer starts only in Huevo, after creditos_ is set, so this lambda never meets a null
    // pointer.
    connect(Timer1, &QTimer::timeout, this, [this] { creditos_->Tic(); });
}

TDlgAcercaDe::~TDlgAcercaDe() = default;

bool TDlgAcercaDe::eventFilter(QObject* objeto, QEvent* evento) {
    // Space on the focused address is consumed and opens it; Enter reaches the default button and
    // closes the box.
    if (objeto == Label6 && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Space) {
        Label6Click();
        return true;
    }
    if (objeto == Label6 &&
        (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)) {
        // A frame round the address while it has the focus.
        Label6->setFrameShape(Label6->hasFocus() ? QFrame::Box : QFrame::NoFrame);
        Label6->adjustSize();
    }
    // A release counts as a click only if it is the left button and falls inside the label, so
    // pressing and then dragging off cancels it.
    if (evento->type() == QEvent::MouseButtonRelease) {
        auto* raton = static_cast<QMouseEvent*>(evento);
        auto* l = qobject_cast<QLabel*>(objeto);
        if (l && raton->button() == Qt::LeftButton &&
            l->rect().contains(raton->position().toPoint())) {
            // The three sequence labels all go to Label2Click, which checks the order; clicks on
            // Label3, Label4 and Label8 do nothing.
            if (l == Label2 || l == Label7 || l == Label5)
                Label2Click(l);
            else if (l == Label6)
                Label6Click();
            else if (l == Label1)
                Huevo();
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TDlgAcercaDe::keyPressEvent(QKeyEvent* evento) {
    // Accepting Escape here keeps QDialog from rejecting, and so from closing, the box.
    if (evento->key() == Qt::Key_Escape)
        evento->accept();
    else
        QDialog::keyPressEvent(evento);
}

void TDlgAcercaDe::Label2Click(QLabel* Sender) {
    // The sequence is Label2, Label7, Label5. After Label2 and then Label5, Paso is 1 and Label7
    // is expected, so the sequence restarts. At Paso 3 no label is expected, so any further click
    // restarts it.
    QLabel* esperada = Paso == 0 ? Label2 : Paso == 1 ? Label7 : Paso == 2 ? Label5 : nullptr;
    if (Sender != esperada) {
        ReiniciarSecuencia();
        return;
    }
    Colorear(Sender, kVerde);
    if (++Paso == 3) {
        Label1->show();
        Label4->show();
    }
}

// Clears the green marks by writing the dialog's text colour back. The address gets its link
// colour again.
void TDlgAcercaDe::ReiniciarSecuencia() {
    Paso = 0;
    const QColor texto = palette().color(QPalette::WindowText);
    for (QLabel* l : {Label2, Label3, Label5, Label7})
        Colorear(l, texto);
    Colorear(Label6, kAzulMarino);
}

void TDlgAcercaDe::Label6Click() {
    // The address label's text becomes a mailto: link for the desktop's mail program.
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + Label6->text()));
}

void TDlgAcercaDe::MostrarDatos(bool mostrar) {
    for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Button1),
                       static_cast<QWidget*>(Label5), static_cast<QWidget*>(Label6),
                       static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label7),
                       static_cast<QWidget*>(Label8)})
        w->setVisible(mostrar);
}

// Draws the credit picture at the left of a black surface, with text to its right. creditos_ must
// exist before Timer1 starts, since each tick calls it.
void TDlgAcercaDe::Huevo() {
    MostrarDatos(false);
    Cuadro1 = QImage(QStringLiteral(":/creditos/30000.bmp"));
    Cuadro2 = QImage(QStringLiteral(":/creditos/30001.bmp"));
    const QImage credito(QStringLiteral(":/creditos/N_CRED.bmp"));
    PrepararMusica();

    // The whole width of the box, as high as the picture.
    setFixedSize(width(), credito.height());
    Image1->setGeometry(0, 0, width(), credito.height());
    lienzo_ = QImage(Image1->size(), QImage::Format_RGB32);
    lienzo_.fill(Qt::black);
    QPainter(&lienzo_).drawImage(0, 0, credito);
    areaTexto_ = QRect(credito.width(), 0, lienzo_.width() - credito.width(), lienzo_.height());
    Label1->hide();
    Label4->hide();
    Image1->show();
    // Binds the dialog as the scene that TCreditos draws through.
    TEscenarioCreditos& escenario = *this;
    creditos_ = std::make_unique<TCreditos>(escenario, credito.width(), credito.height());
    Mostrar();
    Timer1->start();
}

void TDlgAcercaDe::PrepararMusica() {
    QFile midi(QStringLiteral(":/creditos/20000.mid"));
    // Without the resource there is no player, and IniciarMusica then does nothing.
    if (!midi.open(QIODevice::ReadOnly)) return;
    const QByteArray datos = midi.readAll();
    MediaPlayer1 = std::make_unique<audio::ReproductorMidi>(
        std::string(datos.constData(), static_cast<size_t>(datos.size())));
    // A player that failed to open is dropped, so the credits run silently and Reproductor()
    // returns null.
    if (!MediaPlayer1->Abierto()) MediaPlayer1.reset();
}

void TDlgAcercaDe::Borrar(int x) {
    // Paints black from column x to the right edge, over the full height.
    QPainter(&lienzo_).fillRect(x, 0, lienzo_.width() - x, lienzo_.height(), Qt::black);
    Mostrar();
}

void TDlgAcercaDe::FijarLetra(Letra letra) {
    // Decorativa picks the 16-point font; any other Letra picks 10-point Tahoma.
    letra_ = letra == Decorativa ? QFont(QStringLiteral("Blankenburg_UNZ1A"), 16, QFont::Bold)
                                 : QFont(QStringLiteral("Tahoma"), 10, QFont::Bold);
}

int TDlgAcercaDe::AltoLetra() {
    return QFontMetrics(letra_).height();
}

void TDlgAcercaDe::Escribir(int x, int y, std::string_view texto) {
    QPainter p(&lienzo_);
    // A letter that leans out of its place stays off the picture.
    p.setClipRect(areaTexto_);
    p.setFont(letra_);
    p.setPen(kRojo);
    // y is the top of the line and drawText expects the baseline. With an ascent of 13, a line at
    // y 20 is drawn on baseline 33.
    p.drawText(x, y + QFontMetrics(letra_).ascent(), plataforma::AQString(texto));
    p.end();
    Mostrar();
}

void TDlgAcercaDe::DibujarCuadro(int cuadro, int x, int y) {
    // Frame 1 draws Cuadro1; any other number draws Cuadro2.
    QPainter(&lienzo_).drawImage(x, y, cuadro == 1 ? Cuadro1 : Cuadro2);
    Mostrar();
}

void TDlgAcercaDe::FijarIntervalo(int ms) {
    Timer1->setInterval(ms);
}

void TDlgAcercaDe::IniciarMusica() {
    if (MediaPlayer1) MediaPlayer1->Reproducir();
}

void TDlgAcercaDe::Mostrar() {
    // Each drawing step converts the whole surface again, so every change shows at once.
    Image1->setPixmap(QPixmap::fromImage(lienzo_));
}
