// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "info/leyenda.h"

#include "platform/TextoQt.h"
#include "store/Lenguajes.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

TDlgLeyenda::TDlgLeyenda(QWidget* padre)
    : QWidget(padre, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("DlgLeyenda"));
    // Closing deletes the window, and the QPointer in Mostrar then becomes null, so the next call
    // builds a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Lenguajes"));
    resize(309, 204);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(QStringLiteral("Lista de lenguajes"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette colores = Memo1->palette();
    // The text box takes the tooltip background colour, marking it apart from an ordinary edit
    // box.
    colores.setColor(QPalette::Base, colores.color(QPalette::ToolTipBase));
    Memo1->setPalette(colores);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(0, 0, 0, 0);
    disposicion->addWidget(Memo1);

    // FormCreate needs Memo1 to exist; the text is built only here, so an open window does not
    // follow later changes to Lenguajes.
    FormCreate();
}

void TDlgLeyenda::FormCreate() {
    QString texto;
    for (const std::string& linea : Lenguajes)
        texto += plataforma::AQString(EtiquetaLenguaje(linea)) + QStringLiteral("\t\t") +
                 plataforma::AQString(NombreLenguaje(linea)) + QStringLiteral("\n\n");
    Memo1->setPlainText(texto);
}

TDlgLeyenda* TDlgLeyenda::Mostrar(QWidget* padre) {
    static QPointer<TDlgLeyenda> abierta;
    // `padre` counts only when a window is built; an existing window keeps the parent it was
    // created with.
    if (!abierta) abierta = new TDlgLeyenda(padre);
    // Only the minimised bit is cleared, so a maximised window comes back maximised.
    abierta->setWindowState(abierta->windowState() & ~Qt::WindowMinimized);
    abierta->show();
    abierta->raise();
    abierta->activateWindow();
    return abierta;
}
