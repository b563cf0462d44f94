// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/Comandos.h"
#include "info/AyudaVersion.h"
#include "platform/Errores.h"
#include "platform/MemoriaCeros.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <string_view>

namespace {

// What --help prints, and a wrong usage on standard error: every command with its arguments.
constexpr std::string_view kUso =
    "uso:\n"
    "  vorna-cli dump DICT.etm [--indexes] [--cp1252]\n"
    "  vorna-cli reindex IN.etm OUT.etm\n"
    "  vorna-cli export DICT.etm OUT\n"
    "  vorna-cli find DICT.etm TEXT [--campos palabra,lengua,raiz] [--mayusculas] "
    "[--exacta] [--sin-inteligente]\n"
    "  vorna-cli filtrar DICT.etm TEXT [--campos palabra,lengua,raiz] [--lengua LABEL]\n"
    "  vorna-cli relaciones DICT.etm WORD\n"
    "  vorna-cli rtf2text DOC [--cp1252]\n"
    "  vorna-cli import DOC -o OUT.etm [--add-to BASE.etm] [--lang FILE] "
    "[--special|--no-special]\n"
    "  vorna-cli --help\n"
    "  vorna-cli --version\n";

int Ejecutar(int argc, char** argv) {
    if (const auto estado = OpcionInformativa(argc, argv, "vorna-cli", kUso)) return *estado;
    if (argc < 2) return Uso();
    const Argumentos args(argv + 2, argv + argc);
    struct Comando {
        const char* nombre;
        int (*funcion)(const Argumentos&);
    };
    static const Comando kComandos[] = {
        {"dump", ComandoDump},       {"export", ComandoExport},
        {"filtrar", ComandoFiltrar}, {"find", ComandoFind},
        {"import", ComandoImport},   {"relaciones", ComandoRelaciones},
        {"reindex", ComandoReindex}, {"rtf2text", ComandoRtf2text},
    };
    for (const Comando& c : kComandos)
        if (std::strcmp(argv[1], c.nombre) == 0) return c.funcion(args);
    return Uso();
}

} // namespace

void EscribirSalida(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
        throw ErrorGrabacion(FalloDeSalida(errno));
}

int Fallo(const std::string& mensaje) {
    std::cerr << mensaje << '\n';
    return 1;
}

int Uso() {
    std::cerr << kUso;
    return 2;
}

// Every failure ends in status 1 and one line on standard error, whatever threw it.
int main(int argc, char** argv) {
    plataforma::RetenerMemoriaLiberada();
    int estado = 0;
    try {
        estado = Ejecutar(argc, argv);
    } catch (const ErrorVorna& e) {
        return Fallo(e.what());
    } catch (const std::bad_alloc&) {
        return Fallo("No hay memoria suficiente.");
    } catch (const std::exception& e) {
        return Fallo(std::string("Error inesperado: ") + e.what());
    } catch (...) {
        return Fallo("Error inesperado.");
    }
    // What is still buffered may fail to go out too; that is a failure like any other.
    if (std::fflush(stdout) != 0) return Fallo(FalloDeSalida(errno));
#ifndef VORNA_SANITIZE
    // Every file is closed and the output is out: a dictionary of a million entries is left
    // to the system instead of being freed entry by entry on the way out. (Sanitizer builds
    // free it, so that what leaks is still found.)
    std::_Exit(estado);
#else
    return estado;
#endif
}
