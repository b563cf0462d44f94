// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The executable's icons: the XPM pictures, the PNG files the core carries, the SVG drawings
// and the PNG files the build draws from them all show the same pictures, and the main window
// wears MAINICON drawn for each size it is shown at.
#include "mainwin/Unit1.h"
#include "platform/RecursoIconos.h"
#include "tests/ProgramaPrueba.h"

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

class PruebaIconos : public ProgramaPrueba {
    Q_OBJECT

    static QString Fuente(std::string_view nombre, const char* extension) {
        return QStringLiteral(VORNA_SOURCE_DIR "/resources/") + QString::fromLatin1(nombre) +
               QString::fromLatin1(extension);
    }
    static QImage Xpm(std::string_view nombre) {
        return QImage(Fuente(nombre, ".xpm")).convertToFormat(QImage::Format_ARGB32);
    }
    // The XPM picture with each pixel made a square of `factor` pixels.
    static QImage XpmAmpliado(std::string_view nombre, int factor) {
        return Xpm(nombre).scaled(32 * factor, 32 * factor, Qt::IgnoreAspectRatio,
                                  Qt::FastTransformation);
    }
    static QImage Dibujo(std::string_view nombre, int lado) {
        QSvgRenderer svg(Fuente(nombre, ".svg"));
        QImage imagen(lado, lado, QImage::Format_ARGB32);
        imagen.fill(Qt::transparent);
        QPainter painter(&imagen);
        svg.render(&painter);
        return imagen;
    }
    static QImage Argb(const QImage& imagen) {
        return imagen.convertToFormat(QImage::Format_ARGB32);
    }

private slots:
    void initTestCase() { Q_INIT_RESOURCE(vorna); }
    void cleanup() { Terminar(); }

    void pngFilesShowTheXpmPictures() {
        for (int i = 0; i < 3; ++i) {
            const std::string_view png = plataforma::IconoPng(i);
            QImage imagen;
            QVERIFY(imagen.loadFromData(reinterpret_cast<const uchar*>(png.data()),
                                        static_cast<int>(png.size()), "PNG"));
            const QImage xpm = Xpm(plataforma::kNombresIconos[static_cast<size_t>(i)]);
            QCOMPARE(xpm.size(), QSize(32, 32));
            QCOMPARE(Argb(imagen), xpm);
        }
        QVERIFY(plataforma::IconoPng(3).empty());
        QVERIFY(plataforma::IconoPng(-1).empty());
        QVERIFY(Xpm("N_ETM01") != Xpm("N_ETM02"));
        // The options dialog shows the document icons from the window program's resources.
        for (std::string_view nombre : {"N_ETM01", "N_ETM02"})
            QCOMPARE(Argb(QImage(QStringLiteral(":/iconos/") + QString::fromLatin1(nombre) +
                                 QStringLiteral(".xpm"))),
                     Xpm(nombre));
    }

    // At 32 pixels each drawing is its XPM picture; at twice that, the same picture with every
    // pixel doubled, edges as sharp.
    void drawingsAreTheXpmPictures() {
        for (std::string_view nombre : plataforma::kNombresIconos) {
            QCOMPARE(Dibujo(nombre, 32), Xpm(nombre));
            QCOMPARE(Dibujo(nombre, 64), XpmAmpliado(nombre, 2));
        }
    }

    // What the build lays out for the desktop: the drawings themselves, and PNG files drawn
    // from them at every size desktops look for.
    void buildDrawsThePngFilesAtEverySize() {
        const QDir iconos(QStringLiteral(VORNA_ESCRITORIO "/iconos"));
        const QStringList tamanos = {QStringLiteral("128x128"), QStringLiteral("16x16"),
                                     QStringLiteral("24x24"),   QStringLiteral("256x256"),
                                     QStringLiteral("32x32"),   QStringLiteral("48x48"),
                                     QStringLiteral("64x64"),   QStringLiteral("scalable")};
        QCOMPARE(iconos.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name), tamanos);
        for (std::string_view nombre : plataforma::kNombresIconos) {
            const QString n = QString::fromLatin1(nombre);
            QFile svg(iconos.filePath(QStringLiteral("scalable/") + n + QStringLiteral(".svg")));
            QFile fuente(Fuente(nombre, ".svg"));
            QVERIFY(svg.open(QIODevice::ReadOnly) && fuente.open(QIODevice::ReadOnly));
            QCOMPARE(svg.readAll(), fuente.readAll());
            for (const QString& tamano : tamanos.mid(0, tamanos.size() - 1)) {
                const int lado = tamano.section(u'x', 0, 0).toInt();
                const QImage png(iconos.filePath(tamano + u'/' + n + QStringLiteral(".png")));
                QCOMPARE(png.size(), QSize(lado, lado));
                QCOMPARE(Argb(png), Dibujo(nombre, lado));
            }
        }
    }

    void theWindowIconIsMainiconDrawnForEachSize() {
        Preparar({.lenguajes = "Q=Quenya\n"});
        const TDlgMain& principal = Arrancar();
        const QIcon icono = principal.windowIcon();
        QCOMPARE(Argb(icono.pixmap(32, 32).toImage()), Xpm("MAINICON"));
        QCOMPARE(Argb(icono.pixmap(128, 128).toImage()), XpmAmpliado("MAINICON", 4));
        // On a screen of scale factor 2 the 32-pixel icon is drawn on 64 × 64 pixels.
        const QPixmap doble = icono.pixmap(QSize(32, 32), 2.0);
        QImage esperado = XpmAmpliado("MAINICON", 2);
        esperado.setDevicePixelRatio(2.0);
        QCOMPARE(Argb(doble.toImage()), esperado);
    }
};

int main(int argc, char** argv) {
    return EjecutarPrueba<PruebaIconos>(argc, argv);
}

#include "test_iconos.moc"
