// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The filter bar of the main window's tool bar: the text box, the fields it looks in and the
// language. It only says what filter its controls describe and when they change; the window
// shows the rows.
#pragma once

#include "search/Filtro.h"

#include <QWidget>

#include <array>

class QAction;
class QComboBox;
class QLineEdit;
class QToolButton;

class TBarraFiltro final : public QWidget {
    Q_OBJECT
public:
    explicit TBarraFiltro(QWidget* padre = nullptr);

    // The languages of Lenguajes, in its order, after "Todos los lenguajes".
    void LlenarLenguajes();
    // What the controls describe.
    TFiltro Filtro() const;
    // No text and every language, without telling anyone.
    void Limpiar();
    // The focus in the box, its text selected.
    void Enfocar();

signals:
    // The text, the fields or the language changed.
    void Cambiado();
    // Escape in the box emptied it: the focus goes back to whoever had it before.
    void Devuelto();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // A field was checked or unchecked: when none is left, "Palabra" is checked again.
    void CampoPulsado();

    QLineEdit* EditFiltro = nullptr;
    QToolButton* BotonCampos = nullptr;
    // "Palabra", "Origen", "Raíz".
    std::array<QAction*, 3> campos_{};
    QComboBox* ComboLenguaje = nullptr;
};
