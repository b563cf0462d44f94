// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The find dialog: the search text with the history of past searches (offered in its drop-down
// list and completing what the user types), the fields to look in and the four options. The
// main window reads them when it searches. The history is read when the dialog is made, grows
// by one text on every close, and is written back to the settings file when the program ends
// (GrabarBusquedas, called by whoever ends it).
#pragma once

#include "search/Coincidencia.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QHideEvent;
class QPushButton;
class QShowEvent;

class TDlgBuscar final : public QDialog {
    Q_OBJECT
public:
    // Reads the history: the settings must have been read before.
    explicit TDlgBuscar(QWidget* padre = nullptr);
    ~TDlgBuscar() override;

    // The text in the box, as the user left it (Windows-1252).
    std::string Texto() const;
    // The fields and options as the boxes stand.
    OpcionesBusqueda Opciones() const;

    // Erases the history: the drop-down list is emptied and the stored searches leave the
    // settings file at once. A failed write throws ErrorGrabacion; the list stays empty.
    void BorrarBusquedas();
    // Writes the history to the settings file, once, as the program ends. A failed write
    // throws ErrorGrabacion and leaves the file as it was.
    void GrabarBusquedas() const;

    // The text the user had typed when the box was last completed.
    std::string TextoPrevio;

protected:
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

private:
    void FormCreate();
    void FormShow();
    void FormHide();
    // The user changed the box's text: completion from the history.
    void ComboBox1Change(const QString& texto);
    // The click handler of the three field boxes.
    void CheckBox1Click(QCheckBox* Sender);
    // The box's drop-down list shows the history; the text in the box stays.
    void MostrarHistoria();

    // Oldest first; the box's drop-down list shows it.
    std::vector<std::string> historia_;

    QComboBox* ComboBox1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QCheckBox* CheckBox5 = nullptr;
    QCheckBox* CheckBox6 = nullptr;
    QCheckBox* CheckBox7 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
};

// Created at start-up after the import dialog (CrearFormularios); lives until the main window
// is destroyed.
extern TDlgBuscar* DlgBuscar;
