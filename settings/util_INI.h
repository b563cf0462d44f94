// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings record and its file: vorna.ini beside the executable, or, where the process may
// not write there, the user's own vorna.ini (see ArchivoConfiguracion).
#pragma once

#include "platform/TColor.h"

#include <filesystem>
#include <string>
#include <vector>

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
    // A save that replaces a dictionary first keeps the old file as NAME.bak.
    bool CopiaSeguridad = false;

    bool operator==(const TConfiguracion&) const = default;
};

// Every field zero or false until LeerConfiguracion runs.
extern TConfiguracion Configuracion;

// The record as a missing file gives it.
TConfiguracion ConfiguracionPorDefecto();

// The file the settings and the search history are written to: vorna.ini in
// plataforma::DirectorioPrograma() while that is writable; otherwise vorna.ini in
// plataforma::CarpetaConfiguracionUsuario(), which reads as the one beside the executable until
// it exists and is first written as a copy of it with the changes, its folders made then.
std::filesystem::path ArchivoConfiguracion();

// Fills Configuracion from the file; a missing or unreadable file, section, key or number gives
// the field's default. Never fails and never creates the file.
void LeerConfiguracion();

// Writes the ten fields in one write of the file, which is created when missing. A failed
// write throws ErrorGrabacion naming the file and leaves the file as it was.
void GrabarConfiguracion();

// --- Search history: the find dialog's list of texts, oldest first ---------------------------

// Appends the texts stored under "cadena1" to "cadena<CantMaxBusquedas>" of the section
// items_busquedas, as written (untrimmed), skipping missing keys and blank values. The list is
// not emptied first. Never fails.
void LeerBusquedas(std::vector<std::string>& lista);

// Rewrites the section items_busquedas in one write: empty (gone) when AlmacenarBusquedas is
// false; otherwise each text that is not blank under "cadena" and its 1-based position (the
// numbers of blank texts are skipped). A text holding a line break cannot be stored and is
// skipped like a blank one. A failed write throws ErrorGrabacion naming the file and leaves
// the file as it was.
void GrabarBusquedas(const std::vector<std::string>& lista);

// Empties the list, then GrabarBusquedas: the stored history is gone whatever
// AlmacenarBusquedas says.
void BorrarBusquedas(std::vector<std::string>& lista);

// A text the find dialog closes with: when the list holds `maximo` texts or more, its oldest
// one goes (only one); the text is appended as it is, even empty or already there.
void AgregarBusqueda(std::vector<std::string>& lista, std::string texto, int maximo);

// The hint hide pause the GUI applies, in milliseconds (TiempoHint holds 2 to 360 seconds).
int PausaOcultarHintMs(const TConfiguracion& c);

// Back to the state before start-up, for tests.
void ReiniciarConfiguracion();
