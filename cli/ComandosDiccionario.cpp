// dump and reindex: the dictionary file from the command line.
#include "cli/Comandos.h"
#include "platform/cp1252.h"
#include "store/EntradaEtym.h"

#include <string>
#include <unordered_map>

namespace {

// Output gathered into pieces of a megabyte; a write that fails throws.
class Salida {
public:
    explicit Salida(bool crudo) : crudo_(crudo) {}
    void Texto(const std::string& t1252) { buf_ += crudo_ ? t1252 : cp1252::AUtf8(t1252); }
    void Ascii(const std::string& t) {
        buf_ += t;
        if (buf_.size() > (1 << 20)) Vaciar();
    }
    void Vaciar() {
        EscribirSalida(buf_);
        buf_.clear();
    }

private:
    bool crudo_;
    std::string buf_;
};

} // namespace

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

    Salida out(crudo);
    for (const auto& e : Entradas) {
        out.Texto(e->Palabra);
        out.Ascii("\t");
        out.Texto(e->Origen);
        out.Ascii("\t");
        out.Texto(e->Raices);
        out.Ascii("\t" + std::to_string(e->Color) + "\n");
    }
    if (indices) {
        std::unordered_map<const TEntrada*, size_t> posicion;
        posicion.reserve(Entradas.size());
        for (size_t i = 0; i < Entradas.size(); ++i)
            posicion.emplace(Entradas[i].get(), i);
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

int ComandoReindex(const Argumentos& args) {
    if (args.size() != 2) return Uso();
    CargarDiccionario(args[0]);
    RehacerIndices();
    GrabarDiccionario(args[1]);
    return 0;
}
