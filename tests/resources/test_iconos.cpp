// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The executable's icons: the PNG files the core carries show, pixel for pixel, the pictures
// the window program carries as Qt resources, and the main window wears MAINICON.
#include "mainwin/Unit1.h"
#include "platform/RecursoIconos.h"
#include "tests/ProgramaPrueba.h"

#include <QIcon>
#include <QImage>
#include <QTest>

class PruebaIconos : public ProgramaPrueba {
    Q_OBJECT

    static QImage Recurso(std::string_view nombre) {
        return QImage(QStringLiteral(":/iconos/") + QString::fromLatin1(nombre) +
                      QStringLiteral(".xpm"))
            .convertToFormat(QImage::Format_ARGB32);
    }

private slots:
    void initTestCase() { Q_INIT_RESOURCE(vorna); }
    void cleanup() { Terminar(); }

    void pngFilesShowTheResourcePictures() {
        for (int i = 0; i < 3; ++i) {
            const std::string_view png = plataforma::IconoPng(i);
            QImage imagen;
            QVERIFY(imagen.loadFromData(reinterpret_cast<const uchar*>(png.data()),
                                        static_cast<int>(png.size()), "PNG"));
            const QImage recurso = Recurso(plataforma::kNombresIconos[static_cast<size_t>(i)]);
            QCOMPARE(recurso.size(), QSize(32, 32));
            QCOMPARE(imagen.convertToFormat(QImage::Format_ARGB32), recurso);
        }
        QVERIFY(plataforma::IconoPng(3).empty());
        QVERIFY(plataforma::IconoPng(-1).empty());
        QVERIFY(Recurso("N_ETM01") != Recurso("N_ETM02"));
    }

    void theWindowIconIsMainicon() {
        Preparar({.lenguajes = "Q=Quenya\n"});
        const TDlgMain& principal = Arrancar();
        QCOMPARE(
            principal.windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
            Recurso("MAINICON"));
    }
};

int main(int argc, char** argv) {
    return EjecutarPrueba<PruebaIconos>(argc, argv);
}

#include "test_iconos.moc"
