#include "platform/LectorDocumento.h"

#include "platform/Archivos.h"
#include "platform/LectorRtf.h"
#include "platform/cp1252.h"

#include <cstring>

namespace plataforma {
namespace {

const char* FinDeLinea(const char* inicio, const char* limite) {
    const void* fin = std::memchr(inicio, '\n', static_cast<size_t>(limite - inicio));
    return fin != nullptr ? static_cast<const char*>(fin) : limite;
}

} // namespace

Lineas::Iterador::Iterador(const char* inicio, const char* limite)
    : inicio_(inicio), fin_(FinDeLinea(inicio, limite)), limite_(limite) {}

Lineas::Iterador& Lineas::Iterador::operator++() {
    inicio_ = fin_ + 1;
    fin_ = FinDeLinea(inicio_, limite_);
    return *this;
}

Lineas::Lineas(std::initializer_list<std::string_view> lineas) {
    for (std::string_view l : lineas)
        Agregar(l);
}

std::string_view Lineas::operator[](size_t i) const {
    const char* limite = texto_.data() + texto_.size();
    Iterador it(texto_.data() + marcas_[i / kPaso], limite);
    for (size_t k = i % kPaso; k > 0; --k)
        ++it;
    return *it;
}

void Lineas::Agregar(std::string_view linea) {
    if (cantidad_ % kPaso == 0) marcas_.push_back(texto_.size());
    texto_ += linea;
    texto_ += '\n';
    ++cantidad_;
}

Lineas LeerLineasDocumento(const std::filesystem::path& archivo) {
    LectorArchivo lector(archivo);
    std::string bytes;
    if (std::optional<Lineas> rtf = LeerLineasRtf(lector, bytes)) return std::move(*rtf);
    bytes += LeerTodo(lector);
    return LineasDocumento(bytes);
}

Lineas LineasDocumento(std::string_view bytes) {
    return EsRtf(bytes) ? LineasRtf(bytes) : LineasTextoPlano(bytes);
}

Lineas LineasTextoPlano(std::string_view bytes) {
    std::string convertido;
    if (bytes.starts_with("\xEF\xBB\xBF") && cp1252::EsUtf8Valido(bytes.substr(3))) {
        convertido = cp1252::DesdeUtf8(bytes.substr(3));
        bytes = convertido;
    } else if (cp1252::EsUtf8Valido(bytes)) {
        convertido = cp1252::DesdeUtf8(bytes);
        bytes = convertido;
    }
    Lineas lineas;
    // A line costs at most the bytes it comes from: its text and its line end.
    lineas.Reservar(bytes.size() + 1);
    std::string limpia;
    const auto agregar = [&](std::string_view linea) {
        size_t i = 0;
        while (i < linea.size() && EsTextoDeLinea(static_cast<unsigned char>(linea[i])))
            ++i;
        if (i == linea.size()) {
            lineas.Agregar(linea);
            return;
        }
        limpia.assign(linea.substr(0, i));
        for (; i < linea.size(); ++i)
            if (EsTextoDeLinea(static_cast<unsigned char>(linea[i]))) limpia += linea[i];
        lineas.Agregar(limpia);
    };
    size_t inicio = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        agregar(bytes.substr(inicio, i - inicio));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        inicio = i + 1;
    }
    if (inicio < bytes.size()) agregar(bytes.substr(inicio));
    return lineas;
}

} // namespace plataforma
