// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The long-lived dialogs of the program block.
#pragma once

class TDlgMain;

// Makes the import dialog, the find dialog, the relations dialog, the rule list and the rule
// editor, in this order, as children of the main window: they live until it is destroyed. When
// the application is about to quit, the find dialog's history is written to the settings file;
// a failed write is told in a box. A step of the relations dialog to another entry goes to the
// main window.
void CrearFormularios(TDlgMain& principal);
