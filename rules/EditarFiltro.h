// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rule editor: one colour rule as a sentence, "Si la" [field] [operator] [text] "setear el
// color de la entrada a:" [swatch]. The rule list fills it, shows it and reads it back.
#pragma once

#include "rules/FiltroColor.h"

#include <QColor>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TDlgEditarFiltroColor final : public QDialog {
    Q_OBJECT
public:
    explicit TDlgEditarFiltroColor(QWidget* padre = nullptr);
    ~TDlgEditarFiltroColor() override;

    // The editor as "Nuevo" shows it; the letter-case choice stays as last used.
    void PrepararNuevo();
    // The editor showing the rule.
    void MostrarFiltro(const TFiltroColor& filtro);
    // Stores the editor's values into the rule.
    void GuardarEn(TFiltroColor& filtro) const;
    // The name box's text.
    QString NombreEscrito() const;

    void Image1Click();
    void Edit2Change();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void PintarMuestra(const QColor& color);

    QLineEdit* Edit1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Image1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;

    QColor colorMuestra_ = Qt::black;
    // The colour dialog opens with the colour last chosen in it.
    QColor ultimoElegido_ = Qt::black;
};

// Created at start-up after the rule list.
extern TDlgEditarFiltroColor* DlgEditarFiltroColor;
