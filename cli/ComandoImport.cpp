// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// import: one accepted import run from the command line, saved as a dictionary file.
#include "cli/Comandos.h"
#include "import/ThreadImportar.h"
#include "platform/AppDir.h"
#include "platform/Errores.h"
#include "settings/util_INI.h"
#include "store/ArchivoEtm.h"
#include "store/EntradaEtym.h"
#include "store/Lenguajes.h"
#include "store/Orden.h"

#include <cstdio>
#include <filesystem>
#include <optional>

int ComandoImport(const Argumentos& args) {
    std::string documento, salida, base, lang;
    std::optional<bool> especiales;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // valor puts the next argument into destino. It returns false when there is no next
        // argument or the option was already given (destino is not empty). It also returns false
        // when the value is empty, which Uso then reports.
        auto valor = [&](std::string& destino) {
            if (i + 1 >= args.size() || !destino.empty()) return false;
            destino = args[++i];
            return !destino.empty();
        };
        if (a == "-o") {
            if (!valor(salida)) return Uso();
        } else if (a == "--add-to") {
            if (!valor(base)) return Uso();
        } else if (a == "--lang") {
            if (!valor(lang)) return Uso();
        } else if (a == "--special" || a == "--no-special") {
            if (especiales) return Uso();
            especiales = a == "--special";
        } else if (a.empty() || a[0] == '-' || !documento.empty()) {
            return Uso();
        } else {
            documento = a;
        }
    }
    if (documento.empty() || salida.empty()) return Uso();

    // The saved settings are read first, so a --special or --no-special on the command line
    // overrides them for this run only.
    LeerConfiguracion();
    if (especiales) Configuracion.TratarCasosEspeciales = *especiales;

    try {
        // Without --lang, the program loads lang.txt from its own folder. A file that cannot be
        // opened ends the command with status 1.
        CargarLenguajes(lang.empty() ? plataforma::DirectorioPrograma() / "lang.txt"
                                     : std::filesystem::path(lang));
    } catch (const ErrorApertura&) {
        return Fallo("No se pudo cargar la lista de lenguajes.");
    }
    if (Lenguajes.empty()) return Fallo("La lista de lenguajes está vacía.");
    OrdenarLenguajes();

    // With --add-to, the import runs against the loaded base dictionary. Otherwise it starts from
    // an empty one.
    if (base.empty())
        ReiniciarDiccionario();
    else
        CargarDiccionario(base);

    ObservadorConRegistro observador;
    TThreadImportar hilo(documento, observador);
    // Execute runs the import in this thread. A document that cannot be opened is reported through
    // MensajeApertura, and then nothing is saved.
    hilo.Execute();
    if (!observador.MensajeApertura.empty()) return Fallo(observador.MensajeApertura);

    auto nuevas = hilo.TomarEntradasNuevas();
    // When the dictionary is empty, the new entries replace the whole vector. Otherwise they are
    // appended after the existing ones.
    if (Entradas.empty()) {
        Entradas = std::move(nuevas);
    } else {
        Entradas.reserve(Entradas.size() + nuevas.size());
        for (auto& e : nuevas)
            Entradas.push_back(std::move(e));
    }
    // The indexes are rebuilt before saving, so they also cover the appended entries.
    RehacerIndices();
    GrabarDiccionario(salida);

    std::printf("Nuevas: %d\nCon errores: %d\nDuplicadas: %d\nCorrectas: %d\n", hilo.CantNuevas,
                hilo.CantErrores, hilo.CantDuplicadas, hilo.CantCorrectas);
    // Log failures are printed after the counts, and they make the status 1 even though the
    // dictionary was saved.
    for (const std::string& f : observador.FallosRegistro)
        Fallo(f);
    return observador.FallosRegistro.empty() ? 0 : 1;
}
