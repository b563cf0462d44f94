// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The languages window: the language list as a legend, each line as its label, two tabs and
// its name, followed by an empty line. The text box takes typing, which is never kept. At most
// one such window exists; it is not modal and closing it destroys it.
#pragma once

#include <QWidget>

class QPlainTextEdit;

class TDlgLeyenda : public QWidget {
    Q_OBJECT
public:
    explicit TDlgLeyenda(QWidget* padre = nullptr);

    // The languages window's command: creates the window when none exists, then shows it in
    // front (restored, if it was minimised).
    static TDlgLeyenda* Mostrar(QWidget* padre);

private:
    // Fills the text box from Lenguajes, once.
    void FormCreate();

    QPlainTextEdit* Memo1 = nullptr;
};
