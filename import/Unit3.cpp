// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "import/Unit3.h"

#include "import/HiloImportar.h"
#include "platform/Dialogos.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QUrl>

#include <algorithm>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

TDlgImportar* DlgImportar = nullptr;

namespace {

QString NombreArchivo(const fs::path& ruta) {
    return QFile::decodeName(QByteArray::fromStdString(ruta.string()));
}

// The width of a counter that shows any count of up to nine digits whole.
int AnchoContador(const QLineEdit& contador) {
    const QFontMetrics fm(contador.font());
    int digito = 0;
    for (char16_t c = u'0'; c <= u'9'; ++c)
        digito = std::max(digito, fm.horizontalAdvance(QChar(c)));
    QStyleOptionFrame opcion;
    opcion.initFrom(&contador);
    opcion.lineWidth =
        contador.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcion, &contador);
    opcion.state |= QStyle::State_Sunken;
    // The digits, the cursor after them and the edit's own margin of 2 pixels on each side.
    const QSize texto(9 * digito + 1 + 2 * 2, fm.height());
    return contador.style()
        ->sizeFromContents(QStyle::CT_LineEdit, &opcion, texto, &contador)
        .width();
}

// For as long as it lives the user's input reaches no window but a message box shown
// meanwhile (a step may show one): the windows stay as locked as under the modal dialog, and
// what the user does meanwhile is dropped, as it is under a modal dialog.
class EntradaBloqueada final : public QObject {
public:
    EntradaBloqueada() { QCoreApplication::instance()->installEventFilter(this); }
    EntradaBloqueada(const EntradaBloqueada&) = delete;
    EntradaBloqueada& operator=(const EntradaBloqueada&) = delete;

protected:
    bool eventFilter(QObject* receptor, QEvent* evento) override {
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::Close:
            break;
        default:
            return false;
        }
        // Platform windows pass the events on to their widgets, which are checked there;
        // shortcuts reach their actions.
        if (receptor->isWidgetType()) {
            const QWidget* modal = QApplication::activeModalWidget();
            const auto* w = static_cast<const QWidget*>(receptor);
            if (modal && (w == modal || modal->isAncestorOf(w))) return false;
        } else if (!qobject_cast<QAction*>(receptor)) {
            return false;
        }
        evento->ignore();
        return true;
    }
};

} // namespace

TDlgImportar::TDlgImportar(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("DlgImportar"));
    setWindowTitle(QStringLiteral("Importando datos..."));
    setFixedSize(281, 258);

    auto etiqueta = [](QWidget* dentro, const char* nombre, const QString& texto, int x, int y) {
        auto* l = new QLabel(texto, dentro);
        l->setObjectName(QString::fromLatin1(nombre));
        l->move(x, y);
        l->adjustSize();
        return l;
    };
    auto contador = [](QWidget* dentro, const char* nombre, int y) {
        auto* e = new QLineEdit(QStringLiteral("0"), dentro);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setGeometry(96, y, 41, 21);
        e->setReadOnly(true);
        e->setEnabled(false); // shows the count only
        return e;
    };
    auto boton = [this](QWidget* dentro, const char* nombre, const QString& texto,
                        const QRect& lugar, auto manejador) {
        auto* b = new QPushButton(texto, dentro);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setGeometry(lugar);
        connect(b, &QPushButton::clicked, this, manejador);
        return b;
    };

    GroupBox1 = new QGroupBox(QStringLiteral("Entradas"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(16, 24, 249, 137);
    Label4 = etiqueta(GroupBox1, "Label4", QStringLiteral("Nuevas:"), 16, 24);
    Edit4 = contador(GroupBox1, "Edit4", 21);
    Label4->setBuddy(Edit4);
    Label2 = etiqueta(GroupBox1, "Label2", QStringLiteral("Con errores:"), 16, 52);
    Edit2 = contador(GroupBox1, "Edit2", 49);
    Label2->setBuddy(Edit2);
    Label3 = etiqueta(GroupBox1, "Label3", QStringLiteral("Duplicadas:"), 16, 80);
    Edit3 = contador(GroupBox1, "Edit3", 77);
    Label3->setBuddy(Edit3);
    Label1 = etiqueta(GroupBox1, "Label1", QStringLiteral("Correctas:"), 16, 112);
    Edit1 = contador(GroupBox1, "Edit1", 109);
    Label1->setBuddy(Edit1);
    Button2 = boton(GroupBox1, "Button2", QStringLiteral("Ver &Errores"), {160, 32, 75, 25},
                    [this] { AbrirRegistro("errores.txt"); });
    Button3 = boton(GroupBox1, "Button3", QStringLiteral("Ver &Dups"), {160, 64, 75, 25},
                    [this] { AbrirRegistro("dups.txt"); });

    Label5 = etiqueta(this, "Label5", QString(), 32, 176);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setAccessibleName(QStringLiteral("Progreso de la importación"));
    ProgressBar1->setGeometry(32, 192, 217, 16);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    Button1 = boton(this, "Button1", QStringLiteral("&Cancelar"), {112, 224, 75, 25},
                    [this] { Button1Click(); });

    // Where the font needs more than 41 pixels for nine digits, the counters widen, and the
    // log buttons keep their distance from them: the group box, the bar and the dialog grow by
    // the same amount and "&Cancelar" stays in the middle.
    const int ancho = std::max(41, AnchoContador(*Edit1));
    const int extra = ancho - 41;
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4})
        e->resize(ancho, e->height());
    for (QPushButton* b : {Button2, Button3})
        b->move(b->x() + extra, b->y());
    GroupBox1->resize(GroupBox1->width() + extra, GroupBox1->height());
    ProgressBar1->resize(ProgressBar1->width() + extra, ProgressBar1->height());
    Button1->move(Button1->x() + extra / 2, Button1->y());
    setFixedSize(width() + extra, height());
    ActualizarBotones();
}

TDlgImportar::~TDlgImportar() {
    // A run never outlives ShowModal; should one still be going, its steps are served until
    // it ends, so that none reaches a destroyed dialog.
    if (Hilo) {
        Hilo->Terminate();
        EsperarHilo();
    }
    if (DlgImportar == this) DlgImportar = nullptr;
}

int TDlgImportar::ShowModal() {
    setResult(0);
    resultadoBoton1_ = Rejected;
    Button1->setText(QStringLiteral("&Cancelar"));
    ActualizarBotones();
    // Nothing of the previous run shows, not even before the worker's first step.
    Label5->clear();
    ProgressBar1->setValue(0);
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4})
        e->setText(QStringLiteral("0"));
    EntradasImportadas.clear();

    Hilo = std::make_unique<THiloImportar>(ArchivoFuente, *this, *this, FuenteLineas);
    hiloTerminado_ = false;
    connect(Hilo.get(), &QThread::finished, this, &TDlgImportar::HiloTerminado);
    Hilo->start();

    const int resultado = exec();
    hide(); // the loop may also end because the application quits
    Hilo->Terminate();
    EsperarHilo();
    const std::exception_ptr fallo = Hilo->Fallo();
    // Taken once the worker has ended: it no longer touches its list.
    if (resultado == Accepted && !fallo) EntradasImportadas = Hilo->Motor().TomarEntradasNuevas();
    Hilo.reset();
    Registro.Vaciar();
    if (fallo) std::rethrow_exception(fallo);
    return resultado;
}

std::vector<std::unique_ptr<TEntrada>> TDlgImportar::TomarImportadas() {
    return std::exchange(EntradasImportadas, {});
}

void TDlgImportar::EsperarHilo() {
    // The dialog is gone, but what the worker reads must not change until it ends.
    const EntradaBloqueada bloqueo;
    // A local loop, never QThread::wait(): the worker may be waiting for a step.
    while (!hiloTerminado_) {
        QEventLoop espera;
        espera_ = &espera;
        // While the application quits, a new loop ends at once: the steps are then served
        // by waiting for each event in turn.
        if (espera.exec() < 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        espera_ = nullptr;
    }
    Hilo->wait(); // past its last step: returns at once
}

void TDlgImportar::HiloTerminado() {
    hiloTerminado_ = true;
    if (espera_) espera_->quit();
    // Ended by an error outside its steps: the run cannot go on, the dialog closes.
    if (Hilo && Hilo->Fallo() && isVisible()) done(Rejected);
}

void TDlgImportar::Button1Click() {
    done(resultadoBoton1_);
}

void TDlgImportar::ActualizarBotones() {
    Button2->setEnabled(Registro.CantErrores() > 0);
    Button3->setEnabled(Registro.CantDuplicados() > 0);
}

void TDlgImportar::PonerPosicion(std::int32_t linea) {
    // The line index runs one past the last line when the marker is missing.
    ProgressBar1->setValue(std::clamp(linea, 0, ProgressBar1->maximum()));
}

void TDlgImportar::PonerContadores(const TThreadImportar& hilo) {
    Edit4->setText(QString::number(hilo.CantNuevas));
    Edit2->setText(QString::number(hilo.CantErrores));
    Edit3->setText(QString::number(hilo.CantDuplicadas));
    Edit1->setText(QString::number(hilo.CantCorrectas));
}

bool TDlgImportar::TocaMostrar(QElapsedTimer& reloj) {
    // A repaint every 100 lines would cost the run more than a screen can show: the bar and
    // the counters change at most every 40 ms, and always at the start and at the end.
    if (reloj.isValid() && reloj.elapsed() < 40) return false;
    reloj.start();
    return true;
}

void TDlgImportar::MostrarInicio(const TThreadImportar& hilo) {
    if (!EnHiloInterfaz("MostrarInicio")) return;
    Label5->setText(QStringLiteral("Inicializando..."));
    Label5->adjustSize();
    ProgressBar1->setValue(0);
    PonerContadores(hilo);
    relojProgreso_.invalidate();
    relojContadores_.invalidate();
    repaint();
}

void TDlgImportar::FijarMaximo(const TThreadImportar& hilo) {
    if (!EnHiloInterfaz("FijarMaximo")) return;
    // An empty range would show a busy bar instead of an empty one.
    ProgressBar1->setMaximum(std::max(hilo.CantLineas(), 1));
}

void TDlgImportar::MostrarComienzo(const TThreadImportar& hilo) {
    if (!EnHiloInterfaz("MostrarComienzo")) return;
    PonerPosicion(hilo.NumLinea);
    Label5->setText(QStringLiteral("Importando..."));
    Label5->adjustSize();
    if (QWidget* principal = parentWidget()) principal->window()->repaint();
}

void TDlgImportar::MostrarProgreso(const TThreadImportar& hilo) {
    if (!EnHiloInterfaz("MostrarProgreso")) return;
    if (TocaMostrar(relojProgreso_)) PonerPosicion(hilo.NumLinea);
}

void TDlgImportar::MostrarContadores(const TThreadImportar& hilo) {
    if (!EnHiloInterfaz("MostrarContadores")) return;
    if (TocaMostrar(relojContadores_)) PonerContadores(hilo);
}

void TDlgImportar::MostrarFin(const TThreadImportar& hilo) {
    if (!EnHiloInterfaz("MostrarFin")) return;
    PonerContadores(hilo);
    PonerPosicion(hilo.NumLinea);
    resultadoBoton1_ = Accepted;
    Button1->setText(QStringLiteral("&Aceptar"));
    ObservadorConRegistro::MostrarFin(hilo);
    // A log that cannot be written is told; the run's entries are still offered.
    for (const std::string& fallo : FallosRegistro)
        dialogos::Mensaje(isVisible() ? this : parentWidget(), QMessageBox::Warning,
                          QString::fromUtf8(fallo));
    ActualizarBotones();
    Label5->setText(QStringLiteral("Finalizado"));
    Label5->adjustSize();
}

void TDlgImportar::AvisarErrorApertura(const TThreadImportar&, const std::string& mensaje) {
    if (!EnHiloInterfaz("AvisarErrorApertura")) return;
    dialogos::Mensaje(isVisible() ? this : parentWidget(), QMessageBox::Critical,
                      QFile::decodeName(QByteArray::fromStdString(mensaje)));
    done(Rejected);
}

void TDlgImportar::AbrirRegistro(const char* nombre) {
    if (!Hilo) return;
    const fs::path ruta = Hilo->Motor().CarpetaRegistros() / nombre;
    std::error_code ec;
    int error = 0;
    if (!fs::is_regular_file(ruta, ec))
        error = 2;
    else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(NombreArchivo(ruta))))
        error = 31;
    if (error == 0) return;
    dialogos::Mensaje(this, QMessageBox::Critical,
                      QStringLiteral("Error abriendo \"%1\"\nError %2")
                          .arg(QString::fromLatin1(nombre))
                          .arg(error));
}
