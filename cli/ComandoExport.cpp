// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// export: the listing of a dictionary file.
#include "cli/Comandos.h"
#include "export/Listado.h"
#include "store/ArchivoEtm.h"
#include "store/EntradaEtym.h"

int ComandoExport(const Argumentos& args) {
    if (args.size() != 2) return Uso();
    for (const std::string& a : args)
        if (a.empty() || a[0] == '-') return Uso();
    CargarDiccionario(args[0]);
    ExportarListado(args[1]);
    return 0;
}
