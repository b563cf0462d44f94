#include "store/Lenguajes.h"

#include "platform/Archivos.h"
#include "platform/Colacion.h"
#include "platform/LectorDocumento.h"

std::vector<std::string> Lenguajes;

void CargarLenguajes(const std::filesystem::path& archivo) {
    Lenguajes.clear();
    Lenguajes = plataforma::LineasTextoPlano(plataforma::LeerArchivo(archivo));
}

void OrdenarLenguajes() {
    plataforma::OrdenarSinCaso(Lenguajes);
}

std::string_view EtiquetaLenguaje(std::string_view linea) {
    const size_t igual = linea.find('=');
    return igual == std::string_view::npos ? std::string_view() : linea.substr(0, igual);
}
