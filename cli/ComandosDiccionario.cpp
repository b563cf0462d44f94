// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// dump and reindex: the dictionary file from the command line.
#include "cli/Comandos.h"
#include "cli/Textos.h"
#include "store/ArchivoEtm.h"
#include "store/EntradaEtym.h"
#include "store/Orden.h"

#include <string>
#include <unordered_map>

// Options may appear before or after the single dictionary file. Any other dash argument, or a
// second file, is a usage error.
int ComandoDump(const Argumentos& args) {
    std::string archivo;
    bool indices = false, crudo = false;
    for (const std::string& a : args) {
        if (a == "--indexes")
            indices = true;
        else if (a == "--cp1252")
            crudo = true;
        else if (!a.empty() && a[0] == '-')
            return Uso();
        else if (archivo.empty())
            archivo = a;
        else
            return Uso();
    }
    if (archivo.empty()) return Uso();
    CargarDiccionario(archivo);

    // Entries are printed in their stored order in Entradas, not in index order. With --cp1252
    // their texts are written as their own Windows-1252 bytes.
    Salida out(crudo);
    for (const auto& e : Entradas)
        out.Entrada(*e);
    if (indices) {
        // Each entry's position in Entradas is recorded so that the indexes can be printed as
        // positions instead of pointers.
        std::unordered_map<const TEntrada*, size_t> posicion;
        posicion.reserve(Entradas.size());
        for (size_t i = 0; i < Entradas.size(); ++i)
            posicion.emplace(Entradas[i].get(), i);
        // The three indexes are printed in turn. Each one starts with a line "indice k: N grupos",
        // followed by one line per group with its size and then its entries' positions. For
        // example, a group that holds the entries at positions 0 and 5 prints "2: 0 5".
        for (size_t k = 0; k < 3; ++k) {
            out.Ascii("indice " + std::to_string(k) + ": " +
                      std::to_string(IndiceLetras[k].size()) + " grupos\n");
            for (const Grupo& g : IndiceLetras[k]) {
                std::string linea = std::to_string(g.size()) + ":";
                for (const TEntrada* e : g)
                    linea += " " + std::to_string(posicion.at(e));
                out.Ascii(linea + "\n");
            }
        }
    }
    out.Vaciar();
    return 0;
}

// reindex takes exactly two arguments: the dictionary to load and the file to write it to, after
// its indexes are rebuilt.
int ComandoReindex(const Argumentos& args) {
    if (args.size() != 2) return Uso();
    CargarDiccionario(args[0]);
    RehacerIndices();
    GrabarDiccionario(args[1]);
    return 0;
}
