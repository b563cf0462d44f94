// The settings record and its file, vorna.ini beside the executable.
#pragma once

#include "store/EntradaEtym.h"

struct TConfiguracion {
    bool TratarCasosEspeciales = false;
    bool MostrarErrorLang = false;
    bool VerHints = false;
    int TiempoHint = 0; // seconds
    bool AlmacenarBusquedas = false;
    int CantMaxBusquedas = 0;
    TColor ColorElfico = 0;
    TColor ColorIngles = 0;
    TColor ColorInglesAntiguo = 0;
};

// Every field zero or false until LeerConfiguracion runs.
extern TConfiguracion Configuracion;

// The record as a missing file gives it.
TConfiguracion ConfiguracionPorDefecto();
