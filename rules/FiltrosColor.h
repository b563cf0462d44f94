// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rule list: the user's colour rules (ListaFiltros) by name, with "Nuevo", "Editar" and
// "Borrar". Row 0 of its grid stays empty; row k shows the k-th rule of the list.
#pragma once

#include <QDialog>

class QPushButton;
class QTableWidget;
class TFiltroColor;

class TDlgFiltrosColor final : public QDialog {
    Q_OBJECT
public:
    // Starts the run's rule list empty; the destructor discards it.
    explicit TDlgFiltrosColor(QWidget* padre = nullptr);
    ~TDlgFiltrosColor() override;

    void Button1Click();
    // On a row without a rule, "Editar" and "Borrar" do nothing.
    void Button2Click();
    void Button3Click();

private:
    TFiltroColor* FiltroDeFila(int fila) const;

    QTableWidget* StringGrid1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
};

// Created at start-up after the import dialog.
extern TDlgFiltrosColor* DlgFiltrosColor;
