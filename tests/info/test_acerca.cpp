// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The About box offscreen: its click sequence, the mail link, the credits driven tick by tick,
// the music played from memory with no file of its own, and the music itself rendered into a
// WAV file.
#include "audio/ReproductorMidi.h"
#include "info/Acerca.h"
#include "info/Creditos.h"
#include "mainwin/Unit1.h"
#include "platform/Archivos.h"
#include "platform/TextoQt.h"
#include "tests/CarpetaPruebaQt.h"
#include "tests/ProgramaPrueba.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr int kAltoLetra = 20;

// Records what the credits ask for.
class EscenarioGrabado : public TEscenarioCreditos {
public:
    QStringList pedidos;
    int letra = -1;

    void Borrar(int x) override { pedidos << QStringLiteral("borrar %1").arg(x); }
    void FijarLetra(Letra l) override { letra = l; }
    // The decorative letter is taller than the other, as on screen.
    int AltoLetra() override { return letra == Decorativa ? kAltoLetra : 13; }
    void Escribir(int x, int y, std::string_view texto) override {
        pedidos << QStringLiteral("%1 %2,%3 letra %4")
                       .arg(plataforma::AQString(texto))
                       .arg(x)
                       .arg(y)
                       .arg(letra);
    }
    void DibujarCuadro(int cuadro, int x, int y) override {
        pedidos << QStringLiteral("cuadro %1 %2,%3").arg(cuadro).arg(x).arg(y);
    }
    void FijarIntervalo(int ms) override { pedidos << QStringLiteral("intervalo %1").arg(ms); }
    void IniciarMusica() override { pedidos << QStringLiteral("musica"); }
    QStringList Tomar() { return std::exchange(pedidos, {}); }
};

// What the desktop was asked to open.
class Receptor : public QObject {
    Q_OBJECT
public:
    QList<QUrl> abiertos;
public slots:
    void Abrir(const QUrl& url) { abiertos << url; }
};

// The samples of a 16-bit PCM WAV file, and its rate and channels.
struct Wav {
    std::vector<std::int16_t> muestras;
    int frecuencia = 0, canales = 0;
};

Wav LeerWav(const fs::path& ruta) {
    const std::string b = plataforma::LeerArchivo(ruta);
    Wav w;
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return w;
    auto u32 = [&b](size_t i) {
        std::uint32_t v;
        std::memcpy(&v, b.data() + i, 4);
        return v;
    };
    for (size_t i = 12; i + 8 <= b.size();) {
        const std::string id = b.substr(i, 4);
        const size_t largo = std::min<size_t>(u32(i + 4), b.size() - i - 8);
        if (id == "fmt " && largo >= 16) {
            std::uint16_t formato, canales, bits;
            std::memcpy(&formato, b.data() + i + 8, 2);
            std::memcpy(&canales, b.data() + i + 10, 2);
            std::memcpy(&bits, b.data() + i + 22, 2);
            if (formato != 1 || bits != 16) return w;
            w.canales = canales;
            w.frecuencia = int(u32(i + 12));
        } else if (id == "data") {
            w.muestras.resize(largo / 2);
            std::memcpy(w.muestras.data(), b.data() + i + 8, w.muestras.size() * 2);
        }
        i += 8 + largo + (largo & 1);
    }
    return w;
}

double Rms(const std::vector<std::int16_t>& m, size_t desde, size_t hasta) {
    double suma = 0;
    for (size_t i = desde; i < hasta; ++i)
        suma += double(m[i]) * m[i];
    return std::sqrt(suma / double(hasta - desde)) / 32768.0;
}

bool EsRojo(QRgb p) {
    return qRed(p) > 128 && qGreen(p) < 64 && qBlue(p) < 64;
}

// How many pixels of the rectangle are red.
int Rojos(const QImage& img, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += img.valid(x, y) && EsRojo(img.pixel(x, y));
    return n;
}

// The lowest row with a red pixel right of the picture, or -1.
int UltimaFilaRoja(const QImage& img) {
    for (int y = img.height() - 1; y >= 0; --y)
        for (int x = 100; x < img.width(); ++x)
            if (EsRojo(img.pixel(x, y))) return y;
    return -1;
}

bool Negro(const QImage& img, const QRect& r) {
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0) return false;
    return true;
}

// `parte` stands in `img` at (x, y), pixel for pixel.
bool Contiene(const QImage& img, const QImage& parte, int x, int y) {
    const QImage p = parte.convertToFormat(QImage::Format_RGB32);
    return img.copy(x, y, p.width(), p.height()) == p;
}

} // namespace

class PruebaAcerca : public ProgramaPrueba {
    Q_OBJECT

    // The temporary folder while a test runs.
    fs::path tmp_;
    // Its value before the test; none when it was unset.
    std::optional<QByteArray> tmpAntes_;
    // A sound device that takes the music and plays nothing, set up outside the test's
    // temporary folder.
    fs::path sonido_;
    QByteArray alsaAntes_, pulseAntes_;

    static QLabel* Etiqueta(QWidget* w, const char* nombre) {
        return w->findChild<QLabel*>(QString::fromLatin1(nombre));
    }
    static QImage Superficie(TDlgAcercaDe& d) {
        return Etiqueta(&d, "Image1")->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    }
    static QTimer* Temporizador(TDlgAcercaDe& d) { return d.findChild<QTimer*>("Timer1"); }
    static void Clic(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
    // The sequence that reveals the two labels, then a click on the first of them.
    static void IniciarCreditos(TDlgAcercaDe& d) {
        for (const char* l : {"Label2", "Label7", "Label5", "Label1"})
            Clic(Etiqueta(&d, l));
    }
    static std::unique_ptr<TDlgAcercaDe> Caja() {
        auto d = std::make_unique<TDlgAcercaDe>("1.0.1.27");
        d->show();
        if (!QTest::qWaitForWindowExposed(d.get())) qFatal("la caja no se muestra");
        return d;
    }
    // The files of the temporary folder, of any kind (the sound server may make a folder of
    // its own there).
    QStringList Temporales() const {
        return QDir(QFile::decodeName(tmp_.c_str()))
            .entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    // Until RestaurarSonido, players open the null device.
    void DispositivoNulo() {
        alsaAntes_ = qgetenv("ALSA_CONFIG_PATH");
        pulseAntes_ = qgetenv("PULSE_SERVER");
        qputenv("ALSA_CONFIG_PATH", QByteArray((sonido_ / "asound.conf").c_str()));
        qputenv("PULSE_SERVER", QByteArray((sonido_ / "no-hay").c_str()));
    }
    void RestaurarSonido() {
        qputenv("ALSA_CONFIG_PATH", alsaAntes_);
        qputenv("PULSE_SERVER", pulseAntes_);
    }
    static QByteArray Musica() {
        QFile recurso(QStringLiteral(":/creditos/20000.mid"));
        return recurso.open(QIODevice::ReadOnly) ? recurso.readAll() : QByteArray();
    }
    static std::string Bytes(const QByteArray& b) {
        return std::string(b.constData(), static_cast<size_t>(b.size()));
    }

private slots:
    void initTestCase() {
        sonido_ = CarpetaDePruebaQt("vorna_sonido_");
        plataforma::GrabarArchivo(sonido_ / "asound.conf", "pcm.!default { type null }\n");
    }
    void cleanupTestCase() { fs::remove_all(sonido_); }
    void init() {
        tmp_ = CarpetaDePruebaQt("vorna_acerca_");
        tmpAntes_ =
            qEnvironmentVariableIsSet("TMPDIR") ? std::optional(qgetenv("TMPDIR")) : std::nullopt;
        qputenv("TMPDIR", QByteArray(tmp_.c_str()));
    }
    void cleanup() {
        Terminar();
        if (tmpAntes_)
            qputenv("TMPDIR", *tmpAntes_);
        else
            qunsetenv("TMPDIR");
        fs::remove_all(tmp_);
    }

    void clickSequence_data() {
        QTest::addColumn<QString>("clics");
        QTest::addColumn<int>("paso");
        QTest::addColumn<QString>("verdes");
        QTest::addColumn<bool>("revelados");
        QTest::addColumn<int>("correos");
        // A author line, V version, E "e-mail:", M the address, C "versión:", R the second
        // revealed label.
        QTest::newRow("in order") << "AVE" << 3 << "AVE" << true << 0;
        QTest::newRow("version first") << "V" << 0 << "" << false << 0;
        QTest::newRow("wrong second") << "AE" << 0 << "" << false << 0;
        QTest::newRow("author twice") << "AA" << 0 << "" << false << 0;
        QTest::newRow("restart after a reset") << "AEAV" << 2 << "AV" << false << 0;
        QTest::newRow("caption beside the version") << "AC" << 1 << "A" << false << 0;
        QTest::newRow("address in the middle") << "AMVME" << 3 << "AVE" << true << 2;
        QTest::newRow("fourth click") << "AVEA" << 0 << "" << true << 0;
        QTest::newRow("second revealed label") << "AVER" << 3 << "AVE" << true << 0;
    }
    void clickSequence() {
        QFETCH(QString, clics);
        QFETCH(int, paso);
        QFETCH(QString, verdes);
        QFETCH(bool, revelados);
        QFETCH(int, correos);
        auto d = Caja();
        Receptor receptor;
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &receptor, "Abrir");
        const std::map<QChar, const char*> nombres = {{u'A', "Label2"}, {u'V', "Label7"},
                                                      {u'E', "Label5"}, {u'M', "Label6"},
                                                      {u'C', "Label3"}, {u'R', "Label4"}};
        for (QChar c : clics)
            Clic(Etiqueta(d.get(), nombres.at(c)));
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));

        QCOMPARE(d->Paso, paso);
        const QColor texto = d->palette().color(QPalette::WindowText);
        for (QChar c : QStringLiteral("AVEC")) {
            const QColor esperado = verdes.contains(c) ? QColor(0, 128, 0) : texto;
            QCOMPARE(Etiqueta(d.get(), nombres.at(c))->palette().color(QPalette::WindowText),
                     esperado);
        }
        QCOMPARE(Etiqueta(d.get(), "Label6")->palette().color(QPalette::WindowText),
                 QColor(0, 0, 128));
        QCOMPARE(Etiqueta(d.get(), "Label1")->isVisible(), revelados);
        QCOMPARE(Etiqueta(d.get(), "Label4")->isVisible(), revelados);
        const QUrl correo(QStringLiteral("mailto:") + Etiqueta(d.get(), "Label6")->text());
        QCOMPARE(receptor.abiertos, QList<QUrl>(correos, correo));
        QVERIFY(d->isVisible());
        QVERIFY(!d->Creditos());
    }

    // The licence has a line of its own, read aloud as it reads, clear of the other controls.
    void licenceLine() {
        auto d = Caja();
        QLabel* licencia = Etiqueta(d.get(), "Label8");
        QVERIFY(licencia);
        QCOMPARE(licencia->text(), QStringLiteral("Licencia: GPL-3.0-or-later"));
        QCOMPARE(licencia->accessibleName(), licencia->text());
        QVERIFY(licencia->isVisible());
        QVERIFY(d->rect().contains(licencia->geometry()));
        for (QWidget* otro : d->findChildren<QWidget*>()) {
            if (otro != licencia && otro->isVisible())
                QVERIFY2(!otro->geometry().intersects(licencia->geometry()),
                         qPrintable(otro->objectName()));
        }
    }

    void keysThatCloseTheBox_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("creditos");
        QTest::addColumn<bool>("cierra");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false << false;
        QTest::newRow("Enter") << int(Qt::Key_Return) << false << true;
        QTest::newRow("Enter during the credits") << int(Qt::Key_Return) << true << false;
        QTest::newRow("Escape during the credits") << int(Qt::Key_Escape) << true << false;
    }
    void keysThatCloseTheBox() {
        QFETCH(int, tecla);
        QFETCH(bool, creditos);
        QFETCH(bool, cierra);
        auto d = Caja();
        if (creditos) IniciarCreditos(*d);
        QTest::keyClick(d.get(), Qt::Key(tecla));
        QCOMPARE(d->isVisible(), !cierra);
        if (cierra) QCOMPARE(d->result(), int(QDialog::Accepted));
    }

    // The credits' steps against a recording stage, a line 20 pixels high.
    void creditsTimeline() {
        EscenarioGrabado e;
        TCreditos c(e, 100, 225);
        QCOMPARE(e.Tomar(), QStringList{"intervalo 50"});
        QCOMPARE(e.letra, int(TEscenarioCreditos::Decorativa));

        c.Tic();
        QCOMPARE(e.Tomar(), (QStringList{"borrar 100", "Bienvenidos a 110,225 letra 0",
                                         "Brosquinet 100,245 letra 0"}));
        // 2 pixels a tick, until the first line's top is a line's height above the edge (at -20
        // or higher): 123 ticks in all.
        int tics = 1;
        while (c.Paso == 0 && tics < 1000) {
            QCOMPARE(c.PosY, 225 - 2 * tics);
            c.Tic();
            ++tics;
        }
        QCOMPARE(tics, 123);
        QCOMPARE(c.PosY, -21);
        QCOMPARE(e.pedidos.mid(e.pedidos.size() - 4),
                 (QStringList{"borrar 100", "Bienvenidos a 110,-19 letra 0",
                              "Brosquinet 100,1 letra 0", "intervalo 1500"}));
        e.Tomar();

        c.Tic();
        QCOMPARE(e.Tomar(), (QStringList{"presenta 145,19 letra 1", "intervalo 3900", "musica"}));
        QCOMPARE(c.Actual(), TCreditos::Cuadros);
        c.Tic();
        QCOMPARE(e.Tomar(), (QStringList{"intervalo 1000", "cuadro 1 115,59"}));
        for (int i = 0; i < 4; ++i) {
            c.Tic();
            QCOMPARE(e.Tomar(), i % 2 ? (QStringList{"intervalo 1000", "cuadro 1 115,59"})
                                      : QStringList{"cuadro 2 115,59"});
        }
    }

    // The same steps in the box: its geometry, its controls and what it draws.
    void creditsInTheBox() {
        auto d = Caja();
        IniciarCreditos(*d);
        TCreditos* c = d->Creditos();
        QVERIFY(c);
        QCOMPARE(d->size(), QSize(249, 225));
        QLabel* imagen = Etiqueta(d.get(), "Image1");
        QVERIFY(imagen->isVisible());
        QCOMPARE(imagen->geometry(), QRect(0, 0, 249, 225));
        for (const char* l :
             {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8"})
            QVERIFY2(!Etiqueta(d.get(), l)->isVisible(), l);
        QVERIFY(!d->findChild<QPushButton*>("Button1")->isVisible());
        QTimer* timer = Temporizador(*d);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 50);
        // From here on the test is the clock.
        timer->stop();

        const QImage credito(QStringLiteral(":/creditos/N_CRED.bmp"));
        QCOMPARE(credito.size(), QSize(100, 225));
        QVERIFY(Contiene(Superficie(*d), credito, 0, 0));
        QCOMPARE(c->PosX, 100);
        QCOMPARE(c->PosY, 225);

        for (int i = 0; i < 60; ++i)
            c->Tic();
        QCOMPARE(c->PosY, 105);
        QImage s = Superficie(*d);
        QVERIFY(Contiene(s, credito, 0, 0));
        // The two lines, red; below them the earlier ones cleared.
        QVERIFY(Rojos(s, QRect(100, 107, 149, 50)) > 50);
        QVERIFY(Negro(s, QRect(100, 190, 149, 35)));

        int tics = 0;
        while (c->Paso == 0 && tics < 1000) {
            QCOMPARE(timer->interval(), 50);
            c->Tic();
            ++tics;
        }
        QCOMPARE(timer->interval(), 1500);
        const int fin = c->PosY;
        QVERIFY(fin < 0);
        s = Superficie(*d);
        QCOMPARE(Rojos(s, QRect(100, 60, 149, 165)), 0);
        const int bajoBrosquinet = UltimaFilaRoja(s);
        QVERIFY(bajoBrosquinet >= 0);

        c->Tic();
        QCOMPARE(timer->interval(), 3900);
        const int h = (c->PosY - fin) / 2;
        QVERIFY2(fin <= -h && fin + 2 > -h, "the scrolling ends when the first line is gone");
        const QImage antes = s;
        s = Superficie(*d);
        QVERIFY(Rojos(s, QRect(145, c->PosY, 104, h)) > 20);
        // "presenta" stands wholly under "Brosquinet", descenders and all: the lines step by
        // a whole line's height.
        int arribaPresenta = -1;
        for (int y = 0; y < s.height() && arribaPresenta < 0; ++y)
            for (int x = 100; x < s.width(); ++x)
                if (EsRojo(s.pixel(x, y)) && !EsRojo(antes.pixel(x, y))) {
                    arribaPresenta = y;
                    break;
                }
        QVERIFY2(arribaPresenta > bajoBrosquinet,
                 qPrintable(QStringLiteral("%1 %2").arg(arribaPresenta).arg(bajoBrosquinet)));

        const QImage cuadro1(QStringLiteral(":/creditos/30000.bmp"));
        const QImage cuadro2(QStringLiteral(":/creditos/30001.bmp"));
        QCOMPARE(cuadro1.size(), QSize(116, 32));
        QCOMPARE(cuadro2.size(), QSize(116, 32));
        QVERIFY(cuadro1 != cuadro2);
        for (int i = 0; i < 3; ++i) {
            c->Tic();
            QCOMPARE(timer->interval(), 1000);
            QVERIFY(Contiene(Superficie(*d), i % 2 ? cuadro2 : cuadro1, 115, c->PosY + 40));
        }
        QVERIFY(Contiene(Superficie(*d), credito, 0, 0));
    }

    // The box's player holds the music itself: nothing is written to the temporary folder,
    // before the music, while it plays or after the box closes.
    void noFileForTheMusic() {
        const QByteArray midi = Musica();
        QVERIFY(midi.startsWith("MThd"));
        DispositivoNulo();
        auto d = Caja();
        IniciarCreditos(*d);
        RestaurarSonido();
        QCOMPARE(Temporales(), QStringList{});
        QVERIFY(d->Reproductor());
        QVERIFY(d->Reproductor()->Midi() == Bytes(midi));
        TCreditos* c = d->Creditos();
        while (c->Actual() == TCreditos::Texto)
            c->Tic();
        QVERIFY(d->Reproductor()->Reproduciendo());
        QCOMPARE(Temporales(), QStringList{});
        d->close();
        d.reset();
        QCOMPARE(Temporales(), QStringList{});
    }

    // The music needs no temporary folder.
    void creditsWithoutATemporaryFolder() {
        qputenv("TMPDIR", QByteArray((tmp_ / "no-existe").c_str()));
        DispositivoNulo();
        auto d = Caja();
        IniciarCreditos(*d);
        RestaurarSonido();
        QVERIFY(d->Reproductor());
        TCreditos* c = d->Creditos();
        QVERIFY(c);
        while (c->Actual() == TCreditos::Texto)
            c->Tic();
        QVERIFY(d->Reproductor()->Reproduciendo());
        c->Tic();
        QCOMPARE(Temporizador(*d)->interval(), 1000);
        QCOMPARE(Temporales(), QStringList{});
    }

    // The box's player opens, waits for "presenta", plays, and goes with the box when it closes
    // in the middle of the music.
    void musicStopsWhenTheBoxCloses() {
        DispositivoNulo();
        auto d = Caja();
        IniciarCreditos(*d);
        RestaurarSonido();
        QVERIFY(d->Reproductor());
        TCreditos* c = d->Creditos();
        while (c->Actual() == TCreditos::Texto) {
            QVERIFY(!d->Reproductor()->Reproduciendo());
            c->Tic();
        }
        QVERIFY(d->Reproductor()->Reproduciendo());
        d->close();
        d.reset();
        QCOMPARE(Temporales(), QStringList{});
    }

    // Stopped in the middle, the player is silent at once, and stays so.
    void playerStopsAtOnce() {
        DispositivoNulo();
        audio::ReproductorMidi r(Bytes(Musica()));
        RestaurarSonido();
        QVERIFY(r.Abierto());
        r.Reproducir();
        QVERIFY(r.Reproduciendo());
        r.Detener();
        QVERIFY(!r.Reproduciendo());
        r.Reproducir();
        QVERIFY(!r.Reproduciendo());
    }

    // The box's music through the synthesizer into a file, as it would reach the speakers.
    void musicIsNotSilence() {
        DispositivoNulo();
        auto d = Caja();
        IniciarCreditos(*d);
        RestaurarSonido();
        QVERIFY(d->Reproductor());
        const fs::path wav = tmp_ / "musica.wav";
        {
            audio::ReproductorMidi r(d->Reproductor()->Midi(), wav);
            QVERIFY(r.Abierto());
            r.Reproducir();
            QVERIFY(!r.Reproduciendo());
        }
        const Wav w = LeerWav(wav);
        QVERIFY(w.frecuencia > 0 && w.canales > 0);
        const size_t segundo = size_t(w.frecuencia * w.canales);
        const size_t segundos = w.muestras.size() / segundo;
        QVERIFY2(segundos >= 50 && segundos < 60, qPrintable(QString::number(segundos)));
        QVERIFY(Rms(w.muestras, 0, w.muestras.size()) > 0.03);
        // Sixteen bars at 80 beats a minute: sound in every second of them, played once and
        // then silence.
        for (size_t s = 0; s < 48; ++s)
            QVERIFY2(Rms(w.muestras, s * segundo, (s + 1) * segundo) > 0.01,
                     qPrintable(QString::number(s)));
        QVERIFY(Rms(w.muestras, 50 * segundo, segundos * segundo) < 0.0001);
    }

    void playerClosedWithoutMidi_data() {
        QTest::addColumn<QByteArray>("contenido");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("not MIDI") << QByteArray("RIFF....WAVEfmt ");
        QTest::newRow("MIDI header not first") << QByteArray("RIFF....MThd") + Musica().mid(4);
        QTest::newRow("header cut short") << QByteArray("MTh");
    }
    void playerClosedWithoutMidi() {
        QFETCH(QByteArray, contenido);
        const fs::path wav = tmp_ / "m.wav";
        audio::ReproductorMidi r(Bytes(contenido), wav);
        QVERIFY(!r.Abierto());
        QVERIFY(r.Midi().empty());
        r.Reproducir();
        QVERIFY(!r.Reproduciendo());
        QVERIFY(!fs::exists(wav));
    }

    // The box through the main window's command, in the application's loop as in the program;
    // the program ends while the credits run.
    void programEndsWithTheBoxOpen() {
        Preparar({.lenguajes = "S=Sindarin\n"});
        TDlgMain& w = Arrancar();
        QString titulo, version = QStringLiteral("?");
        QStringList durante = {QStringLiteral("?")};
        bool modal = false;
        // The command first; the rest runs inside the box's own loop.
        QTimer::singleShot(0, &w, [&] { w.Acercade1Click(); });
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<TDlgAcercaDe*>(QApplication::activeModalWidget())) {
                titulo = d->windowTitle();
                modal = d->isModal();
                version = Etiqueta(d, "Label7")->text();
                IniciarCreditos(*d);
                durante = Temporales();
            }
            QCoreApplication::quit();
        });
        QCoreApplication::exec();
        QCOMPARE(titulo, QStringLiteral("Acerca de Vornë"));
        QVERIFY(modal);
        // This program carries no version data.
        QCOMPARE(version, QString());
        QCOMPARE(durante, QStringList{});
        QCOMPARE(Temporales(), QStringList{});
        QVERIFY(w.findChildren<TDlgAcercaDe*>().isEmpty());
    }
};

int main(int argc, char** argv) {
    return EjecutarPrueba<PruebaAcerca>(argc, argv);
}

#include "test_acerca.moc"
