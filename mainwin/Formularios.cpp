#include "mainwin/Formularios.h"

#include "import/Unit3.h"
#include "rules/EditarFiltro.h"
#include "rules/FiltrosColor.h"
#include "search/Buscar.h"
#include "search/BuscarRelac.h"

void CrearFormularios(QWidget& principal) {
    DlgImportar = new TDlgImportar(&principal);
    DlgBuscar = new TDlgBuscar(&principal);
    DlgRelaciones = new TDlgRelaciones(&principal);
    DlgFiltrosColor = new TDlgFiltrosColor(&principal);
    DlgEditarFiltroColor = new TDlgEditarFiltroColor(&principal);
}
