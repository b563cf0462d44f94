// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's undoable commands, for its undo stack: a delete, a colour change and an
// accepted import. Each is pushed once its command has run, so its first redo does nothing;
// later ones do it again. The rows come back exactly when nothing has changed them since;
// otherwise (the order was changed meanwhile) the grid is refilled in its current order.
#pragma once

#include "mainwin/Grilla.h"
#include "platform/TColor.h"
#include "store/Reponer.h"

#include <QUndoCommand>

#include <cstdint>
#include <utility>
#include <vector>

class TDlgMain;

class TComandoBorrar final : public QUndoCommand {
public:
    TComandoBorrar(TDlgMain& ventana, BorradoFilas borrado);
    void undo() override;
    void redo() override;

private:
    TDlgMain& ventana_;
    BorradoFilas borrado_;
    bool hecho_ = true;
};

class TComandoColor final : public QUndoCommand {
public:
    // `anteriores`: each recoloured entry with the colour it had.
    TComandoColor(TDlgMain& ventana, std::vector<std::pair<TEntrada*, TColor>> anteriores,
                  TColor nuevo);
    void undo() override;
    void redo() override;

private:
    void Repintar();

    TDlgMain& ventana_;
    std::vector<std::pair<TEntrada*, TColor>> anteriores_;
    TColor nuevo_;
    bool hecho_ = true;
};

class TComandoImportar final : public QUndoCommand {
public:
    // `orden`: the order the grid showed before the import.
    TComandoImportar(TDlgMain& ventana, ImportacionReversible importacion, FilasAgregadas filas,
                     std::uint8_t orden);
    void undo() override;
    void redo() override;

private:
    TDlgMain& ventana_;
    ImportacionReversible importacion_;
    FilasAgregadas filas_;
    std::uint8_t orden_;
    bool hecho_ = true;
};
