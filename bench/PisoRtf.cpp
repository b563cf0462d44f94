// piso-rtf FILE: the floor of the RTF reader's benchmark. It reads the file into memory as
// rtf2text does and counts its backslashes and braces in one pass: the least work any
// reader of the document must do.
#include "platform/Archivos.h"
#include "platform/Errores.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("uso: piso-rtf ARCHIVO\n", stderr);
        return 2;
    }
    try {
        const std::string bytes = plataforma::LeerArchivo(argv[1]);
        size_t barras = 0, llaves = 0;
        for (char c : bytes) {
            switch (c) {
            case '\\':
                ++barras;
                break;
            case '{':
            case '}':
                ++llaves;
                break;
            default:
                break;
            }
        }
        std::printf("%zu %zu\n", barras, llaves);
    } catch (const ErrorVorna& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
