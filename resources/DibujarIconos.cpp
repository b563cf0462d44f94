// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Build tool: draws an SVG icon as PNG files at the sizes given, CARPETA/<n>x<n>/<NAME>.png,
// NAME being the drawing's file name without its extension.
//   vorna-dibujar-iconos DIBUJO.svg CARPETA LADO...
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>

// Each size is checked and drawn in turn, so a bad size after good ones leaves the earlier PNGs
// already written; exit code 2 means bad usage or a bad size, 1 an unusable drawing or a failed
// write.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "uso: vorna-dibujar-iconos DIBUJO.svg CARPETA LADO...\n");
        return 2;
    }
    const QString dibujo = QFile::decodeName(argv[1]);
    QSvgRenderer svg(dibujo);
    if (!svg.isValid()) {
        std::fprintf(stderr, "vorna-dibujar-iconos: %s no es un dibujo SVG\n", argv[1]);
        return 1;
    }
    const QString nombre = QFileInfo(dibujo).completeBaseName();
    for (int i = 3; i < argc; ++i) {
        bool numero = false;
        // toInt fails on anything that is not a whole number, such as "32px", and the range test
        // then rejects 0, negatives and anything above 4096.
        const int lado = QString::fromLatin1(argv[i]).toInt(&numero);
        if (!numero || lado < 1 || lado > 4096) {
            std::fprintf(stderr, "vorna-dibujar-iconos: lado no válido: %s\n", argv[i]);
            return 2;
        }
        // QImage does not initialise its pixels, so the fill keeps areas the drawing leaves
        // uncovered transparent.
        QImage imagen(lado, lado, QImage::Format_ARGB32_Premultiplied);
        imagen.fill(Qt::transparent);
        {
            // The painter lives in its own block so that it has finished with the image before the
            // image is saved.
            QPainter painter(&imagen);
            svg.render(&painter);
        }
        // %1 appears twice and arg fills both, so a size of 48 gives CARPETA/48x48; mkpath below
        // also succeeds when that folder already exists.
        const QString carpeta = QFile::decodeName(argv[2]) + QStringLiteral("/%1x%1").arg(lado);
        const QString salida = carpeta + u'/' + nombre + QStringLiteral(".png");
        if (!QDir().mkpath(carpeta) || !imagen.save(salida, "PNG")) {
            std::fprintf(stderr, "vorna-dibujar-iconos: no puede escribirse %s\n",
                         QFile::encodeName(salida).constData());
            return 1;
        }
    }
    return 0;
}
