// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The .etm reader on arbitrary bytes: it must refuse or load, never crash, and a refused
// file must leave the loaded dictionary as it was.
#include "platform/Archivos.h"
#include "platform/Errores.h"
#include "store/ArchivoEtm.h"
#include "store/EntradaEtym.h"
#include "store/Orden.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, size_t n) {
    static const std::filesystem::path ruta = std::filesystem::temp_directory_path() /
                                              ("fuzz_etm_" + std::to_string(::getpid()) + ".etm");
    plataforma::GrabarArchivo(ruta, {reinterpret_cast<const char*>(datos), n});
    ReiniciarDiccionario();
    Entradas.push_back(std::make_unique<TEntrada>("centinela", "Q", "", 1));
    RehacerIndices();
    try {
        CargarDiccionario(ruta);
        // A loaded dictionary must survive the operations that walk its indexes.
        for (const auto& indice : IndiceLetras)
            for (const Grupo& g : indice)
                for (const TEntrada* e : g)
                    static_cast<void>(e->Palabra.size());
        if (!Entradas.empty()) BorrarEntrada(Entradas.front().get());
        RehacerIndices();
        static_cast<void>(ImagenDiccionario());
    } catch (const ErrorVorna&) {
        if (Entradas.size() != 1 || Entradas[0]->Palabra != "centinela") std::abort();
    }
    return 0;
}
