// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/TextoQt.h"

#include "platform/cp1252.h"

#include <QFile>

namespace plataforma {

QString AQString(std::string_view texto1252) {
    QString r(static_cast<qsizetype>(texto1252.size()), Qt::Uninitialized);
    QChar* d = r.data();
    // Every code of the page lies in the basic plane: one QChar per byte.
    for (const char c : texto1252)
        *d++ = QChar(static_cast<char16_t>(cp1252::AUnicode(static_cast<unsigned char>(c))));
    return r;
}

std::string DesdeQString(const QString& texto) {
    std::string r;
    r.reserve(static_cast<size_t>(texto.size()));
    for (const char32_t cp : texto.toUcs4())
        r += static_cast<char>(cp1252::DesdeUnicode(cp));
    return r;
}

std::filesystem::path RutaDesdeQString(const QString& nombre) {
    const QByteArray bytes = QFile::encodeName(nombre);
    return std::filesystem::path(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
}

} // namespace plataforma
