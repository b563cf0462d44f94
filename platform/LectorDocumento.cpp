#include "platform/LectorDocumento.h"

#include "platform/Archivos.h"
#include "platform/LectorRtf.h"
#include "platform/cp1252.h"

namespace plataforma {

std::vector<std::string> LeerLineasDocumento(const std::filesystem::path& archivo) {
    return LineasDocumento(LeerArchivo(archivo));
}

std::vector<std::string> LineasDocumento(std::string_view bytes) {
    return EsRtf(bytes) ? LineasRtf(bytes) : LineasTextoPlano(bytes);
}

std::vector<std::string> LineasTextoPlano(std::string_view bytes) {
    std::string convertido;
    if (bytes.starts_with("\xEF\xBB\xBF") && cp1252::EsUtf8Valido(bytes.substr(3))) {
        convertido = cp1252::DesdeUtf8(bytes.substr(3));
        bytes = convertido;
    } else if (cp1252::EsUtf8Valido(bytes)) {
        convertido = cp1252::DesdeUtf8(bytes);
        bytes = convertido;
    }
    std::vector<std::string> lineas;
    size_t inicio = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        lineas.emplace_back(bytes.substr(inicio, i - inicio));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        inicio = i + 1;
    }
    if (inicio < bytes.size()) lineas.emplace_back(bytes.substr(inicio));
    return lineas;
}

} // namespace plataforma
