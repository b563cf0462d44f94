// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/util_INI.h"

#include "platform/AppDir.h"
#include "platform/ArchivoIni.h"
#include "platform/Texto.h"

// This is zero-initialised at start-up; the GUI's values only arrive with LeerConfiguracion.
TConfiguracion Configuracion;

namespace {
constexpr const char* kCasosEspeciales = "casos_especiales";
constexpr const char* kGeneral = "general";
constexpr const char* kBusquedas = "busquedas";
constexpr const char* kItemsBusquedas = "items_busquedas";

bool LeerLogico(const plataforma::ContenidoIni& ini, const char* seccion, const char* clave,
                bool porDefecto) {
    // Any non-zero integer reads as true. For example, "2" is true and "0" is false.
    return ini.LeerEntero(seccion, clave, porDefecto ? 1 : 0) != 0;
}

std::string Logico(bool valor) {
    return valor ? "1" : "0";
}

// Both bounds are inclusive.
bool EnRango(int v, int desde, int hasta) {
    return v >= desde && v <= hasta;
}

// The settings file as this process reads and writes it.
plataforma::ArchivoIni Ajustes() {
    auto junto = plataforma::DirectorioPrograma() / "vorna.ini";
    const auto carpeta = plataforma::CarpetaConfiguracionUsuario();
    // The file beside the executable is used when it can be written, or when the user has no
    // configuration folder to fall back on.
    if (plataforma::DirectorioProgramaEscribible() || carpeta.empty())
        return plataforma::ArchivoIni(std::move(junto));
    // The second path is the file beside the executable, handed over as the source the user's file
    // starts from.
    return plataforma::ArchivoIni(carpeta / "vorna.ini", std::move(junto));
}
} // namespace

TConfiguracion ConfiguracionPorDefecto() {
    TConfiguracion c;
    c.TratarCasosEspeciales = true;
    c.MostrarErrorLang = true;
    c.VerHints = false;
    c.TiempoHint = 60;
    c.AlmacenarBusquedas = true;
    c.CantMaxBusquedas = 10;
    c.ColorElfico = 0;
    c.ColorIngles = 8421504;
    c.ColorInglesAntiguo = 32896;
    c.CopiaSeguridad = false;
    return c;
}

std::filesystem::path ArchivoConfiguracion() {
    return Ajustes().Ruta();
}

void LeerConfiguracion() {
    // One read of the file for all ten values.
    const plataforma::ContenidoIni ini = Ajustes().Cargar();
    const TConfiguracion d = ConfiguracionPorDefecto();
    TConfiguracion& c = Configuracion;
    c.TratarCasosEspeciales =
        LeerLogico(ini, kCasosEspeciales, "tratarlos", d.TratarCasosEspeciales);
    c.MostrarErrorLang = LeerLogico(ini, kGeneral, "mostrar_lang_err", d.MostrarErrorLang);
    c.VerHints = LeerLogico(ini, kGeneral, "ver_hints", d.VerHints);
    c.AlmacenarBusquedas = LeerLogico(ini, kBusquedas, "almacenar", d.AlmacenarBusquedas);
    c.CantMaxBusquedas = ini.LeerEntero(kBusquedas, "cant_max", d.CantMaxBusquedas);
    // An out-of-range cant_max falls back to 10. For example, 1 or 51 becomes 10, the same as a
    // missing key.
    if (!EnRango(c.CantMaxBusquedas, 2, 50)) c.CantMaxBusquedas = 10;
    // A missing key gives 60, but a number out of range gives 10.
    c.TiempoHint = ini.LeerEntero(kGeneral, "tiempo_hint", d.TiempoHint);
    if (!EnRango(c.TiempoHint, 2, 360)) c.TiempoHint = 10;
    // Colours are taken as read, with no range check.
    c.ColorElfico = ini.LeerEntero(kCasosEspeciales, "color_elfico", d.ColorElfico);
    c.ColorIngles = ini.LeerEntero(kCasosEspeciales, "color_ingles", d.ColorIngles);
    c.ColorInglesAntiguo = ini.LeerEntero(kCasosEspeciales, "color_oe", d.ColorInglesAntiguo);
    c.CopiaSeguridad = LeerLogico(ini, kGeneral, "copia_seguridad", d.CopiaSeguridad);
}

void GrabarConfiguracion() {
    const TConfiguracion& c = Configuracion;
    // This order puts a new file's sections and keys where they have always been.
    Ajustes().EscribirValores({
        {kCasosEspeciales, "tratarlos", Logico(c.TratarCasosEspeciales)},
        {kGeneral, "mostrar_lang_err", Logico(c.MostrarErrorLang)},
        {kGeneral, "ver_hints", Logico(c.VerHints)},
        {kGeneral, "tiempo_hint", std::to_string(c.TiempoHint)},
        {kBusquedas, "almacenar", Logico(c.AlmacenarBusquedas)},
        {kBusquedas, "cant_max", std::to_string(c.CantMaxBusquedas)},
        {kCasosEspeciales, "color_elfico", std::to_string(c.ColorElfico)},
        {kCasosEspeciales, "color_ingles", std::to_string(c.ColorIngles)},
        {kCasosEspeciales, "color_oe", std::to_string(c.ColorInglesAntiguo)},
        {kGeneral, "copia_seguridad", Logico(c.CopiaSeguridad)},
    });
}

void LeerBusquedas(std::vector<std::string>& lista) {
    const plataforma::ContenidoIni ini = Ajustes().Cargar();
    // Only keys up to CantMaxBusquedas are read. With the record still zeroed, nothing is read;
    // with a lowered maximum, higher keys stay in the file unread.
    for (int n = 1; n <= Configuracion.CantMaxBusquedas; ++n) {
        // Blanks around a search are part of it.
        std::string valor =
            ini.LeerSinRecortar(kItemsBusquedas, "cadena" + std::to_string(n)).value_or("");
        // Recortar only decides whether the value is blank; the untrimmed value is what goes into
        // the list.
        if (!Recortar(valor).empty()) lista.push_back(std::move(valor));
    }
}

void GrabarBusquedas(const std::vector<std::string>& lista) {
    std::vector<std::pair<std::string, std::string>> claves;
    // When storing is off, the section is replaced by nothing.
    if (Configuracion.AlmacenarBusquedas) {
        for (size_t i = 0; i < lista.size(); ++i) {
            const std::string& texto = lista[i];
            // A skipped text leaves its number unused. For example, {"a", "", "b"} gives cadena1=a
            // and cadena3=b, which LeerBusquedas reads back as {"a", "b"}.
            if (Recortar(texto).empty() || texto.find_first_of("\r\n") != std::string::npos)
                continue;
            claves.emplace_back("cadena" + std::to_string(i + 1), texto);
        }
    }
    // The whole section is replaced, so keys numbered beyond the current list disappear.
    Ajustes().ReemplazarSeccion(kItemsBusquedas, claves);
}

void BorrarBusquedas(std::vector<std::string>& lista) {
    lista.clear();
    // An empty list writes an empty section whether or not storing is on.
    GrabarBusquedas(lista);
}

void AgregarBusqueda(std::vector<std::string>& lista, std::string texto, int maximo) {
    // Only one text is removed per call. For example, with maximo 10: a list of 10 stays at 10,
    // but a list of 12 (after the maximum was lowered) stays at 12. An empty list has nothing
    // removed even when maximo is 0 or less.
    if (static_cast<int>(lista.size()) >= maximo && !lista.empty()) lista.erase(lista.begin());
    lista.push_back(std::move(texto));
}

int PausaOcultarHintMs(const TConfiguracion& c) {
    // For example, 2 to 360 seconds gives 2000 to 360000 milliseconds.
    return c.TiempoHint * 1000;
}

void ReiniciarConfiguracion() {
    // Every field goes back to zero or false, as before LeerConfiguracion.
    Configuracion = TConfiguracion{};
}
