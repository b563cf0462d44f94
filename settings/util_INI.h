// The settings record and its file, vorna.ini beside the executable.
#pragma once

#include "platform/TColor.h"

#include <filesystem>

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

    bool operator==(const TConfiguracion&) const = default;
};

// Every field zero or false until LeerConfiguracion runs.
extern TConfiguracion Configuracion;

// The record as a missing file gives it.
TConfiguracion ConfiguracionPorDefecto();

// vorna.ini in plataforma::DirectorioPrograma().
std::filesystem::path ArchivoConfiguracion();

// Fills Configuracion from the file; a missing or unreadable file, section, key or number gives
// the field's default. Never fails and never creates the file.
void LeerConfiguracion();

// Writes the nine fields, one at a time; the file is created when missing. A failed write
// throws ErrorGrabacion naming the file; the values written before it stay.
void GrabarConfiguracion();

// The hint hide pause the GUI applies, in milliseconds (TiempoHint holds 2 to 360 seconds).
int PausaOcultarHintMs(const TConfiguracion& c);

// Back to the state before start-up, for tests.
void ReiniciarConfiguracion();
