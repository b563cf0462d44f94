// The long-lived dialogs of the program block.
#pragma once

class QWidget;

// Makes the import dialog, the find dialog, the relations dialog, the rule list and the rule
// editor, in this order, as children of the main window: they live until it is destroyed.
void CrearFormularios(QWidget& principal);
