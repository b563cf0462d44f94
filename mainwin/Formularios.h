// The long-lived dialogs of the program block.
#pragma once

class QWidget;

// Makes them after the main window, in the design's order, as children of it: they live
// until it is destroyed.
void CrearFormularios(QWidget& principal);
