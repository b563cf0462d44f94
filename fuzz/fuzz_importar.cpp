// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The import engine's line parsing on arbitrary lines: it must never crash, and its counters,
// its new entries and its two logs must agree with each other. The first byte chooses the
// special cases, a start marker in front, and a known document name (for the colour pass).
#include "import/ThreadImportar.h"
#include "platform/AppDir.h"
#include "platform/LectorDocumento.h"
#include "platform/Lineas.h"
#include "platform/Texto.h"
#include "settings/util_INI.h"
#include "store/EntradaEtym.h"
#include "store/Lenguajes.h"
#include "store/Orden.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Never completes the logs. The document's folder does not exist, so a log that outgrows
// its buffer cannot be written either: it is dropped, as any log that cannot be written.
class SinArchivos : public ObservadorConRegistro {
public:
    void MostrarFin(const TThreadImportar&) override {}
};

void Preparar() {
    plataforma::FijarDirectorioPrograma("/nonexistent/vorna-fuzz");
    Lenguajes = {"Q=Quenya",
                 "S=Sindarin",
                 "N=Noldorin",
                 "Dor=Doriathrin",
                 "A=Ad\xFBnaico",
                 "Nan=Nandorin",
                 "NS=Sindarin del norte",
                 "X"};
    OrdenarLenguajes();
    ReiniciarDiccionario();
    Entradas.push_back(std::make_unique<TEntrada>("kal", "Q", "KAL", 1));
    Entradas.push_back(std::make_unique<TEntrada>("[tir", "S", "TIR", 2));
    RehacerIndices();
    Configuracion = ConfiguracionPorDefecto();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, size_t n) {
    static const bool listo = (Preparar(), true);
    static_cast<void>(listo);
    if (n == 0) return 0;
    const std::uint8_t modo = datos[0];
    const plataforma::Lineas texto =
        plataforma::LineasTextoPlano({reinterpret_cast<const char*>(datos) + 1, n - 1});
    plataforma::Lineas lineas;
    if (modo & 2) lineas.Agregar("-A-");
    for (const std::string_view linea : texto)
        lineas.Agregar(linea);
    Configuracion.TratarCasosEspeciales = (modo & 1) != 0;

    SinArchivos obs;
    TThreadImportar hilo((modo & 4) ? "/nonexistent/vorna-fuzz/index.rtf"
                                    : "/nonexistent/vorna-fuzz/indice.rtf",
                         obs, [&] { return std::move(lineas); });
    hilo.Execute();

    const auto& nuevas = hilo.EntradasNuevas();
    if (hilo.CantCorrectas != hilo.CantNuevas + hilo.CantDuplicadas ||
        nuevas.size() != static_cast<size_t>(hilo.CantNuevas) ||
        obs.Registro.CantErrores() != hilo.CantErrores ||
        obs.Registro.CantDuplicados() != hilo.CantDuplicadas)
        std::abort();
    // No two new entries are equal, and none equals a dictionary entry.
    std::set<std::tuple<std::string, std::string, std::string>> vistas;
    for (const auto& e : Entradas)
        vistas.emplace(MayusculasAscii(e->Palabra), MayusculasAscii(e->Origen),
                       MayusculasAscii(e->Raices));
    for (const auto& e : nuevas)
        if (!vistas
                 .emplace(MayusculasAscii(e->Palabra), MayusculasAscii(e->Origen),
                          MayusculasAscii(e->Raices))
                 .second)
            std::abort();
    return 0;
}
