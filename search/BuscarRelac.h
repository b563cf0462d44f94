// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The relations dialog: an entry's three texts and every entry of the dictionary that shares a
// root word with it, in the roots order. Its result is emptied whenever it closes. Enter or a
// double click on a result row asks to step to that row's entry.
#pragma once

#include <QDialog>

class QGroupBox;
class QHideEvent;
class QLineEdit;
class QPushButton;
class QTableView;
class TEntrada;
class TModeloRelaciones;

class TDlgRelaciones final : public QDialog {
    Q_OBJECT
public:
    explicit TDlgRelaciones(QWidget* padre = nullptr);
    ~TDlgRelaciones() override;

    // Shows the entry's word, origin and roots in the boxes (empty for a blank row, nullptr)
    // and lists the entries related to it. The dialog itself is shown by the caller.
    void BuscarRelacionesDe(const TEntrada* actual);

signals:
    // Enter or a double click on a result row with an entry: whoever shows the dialog makes that
    // entry the current one and shows its relations here.
    void EntradaElegida(TEntrada* entrada);

protected:
    void hideEvent(QHideEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void FormHide();
    // Asks to step to the entry of the result row, when it has one; false when it has none.
    bool Elegir(const QModelIndex& celda);

    TModeloRelaciones* modelo_ = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QTableView* StringGrid1 = nullptr;
    QPushButton* Button2 = nullptr;
};

// Created at start-up after the find dialog.
extern TDlgRelaciones* DlgRelaciones;
