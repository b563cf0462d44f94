// rtf2text: a document's lines as the importer reads them.
#include "cli/Comandos.h"
#include "platform/LectorDocumento.h"
#include "platform/cp1252.h"

#include <string>

int ComandoRtf2text(const Argumentos& args) {
    std::string archivo;
    bool crudo = false;
    for (const std::string& a : args) {
        if (a == "--cp1252")
            crudo = true;
        else if ((!a.empty() && a[0] == '-') || !archivo.empty())
            return Uso();
        else
            archivo = a;
    }
    if (archivo.empty()) return Uso();
    const std::vector<std::string> lineas = plataforma::LeerLineasDocumento(archivo);

    // Lines are gathered into small blocks: one conversion and one write per block, and
    // memory that is reused rather than touched afresh.
    constexpr size_t kBloque = 1 << 16;
    std::string bloque;
    bloque.reserve(kBloque + 4096);
    const auto vaciar = [&] {
        EscribirSalida(crudo ? std::string_view(bloque) : std::string_view(cp1252::AUtf8(bloque)));
        bloque.clear();
    };
    for (const std::string& linea : lineas) {
        bloque += linea;
        bloque += '\n';
        if (bloque.size() >= kBloque) vaciar();
    }
    vaciar();
    return 0;
}
