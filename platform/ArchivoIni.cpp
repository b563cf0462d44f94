#include "platform/ArchivoIni.h"

#include "platform/Archivos.h"
#include "platform/Errores.h"
#include "platform/Texto.h"

#include <limits>
#include <stdexcept>
#include <system_error>

namespace plataforma {
namespace {

struct Linea {
    size_t inicio = 0;
    size_t fin = 0;   // where the line end begins
    size_t sigue = 0; // where the next line begins
};

std::vector<Linea> Lineas(std::string_view texto) {
    std::vector<Linea> r;
    size_t i = 0;
    while (i < texto.size()) {
        const size_t nl = texto.find('\n', i);
        if (nl == std::string_view::npos) {
            r.push_back({i, texto.size(), texto.size()});
            break;
        }
        const size_t fin = nl > i && texto[nl - 1] == '\r' ? nl - 1 : nl;
        r.push_back({i, fin, nl + 1});
        i = nl + 1;
    }
    return r;
}

// New lines follow the file's first line end; a file without one gets the INI files' CR LF.
std::string_view SaltoDeLinea(std::string_view texto) {
    const size_t nl = texto.find('\n');
    return nl != std::string_view::npos && (nl == 0 || texto[nl - 1] != '\r') ? "\n" : "\r\n";
}

enum class Tipo { Otra, Seccion, Clave };

struct Analisis {
    Tipo tipo = Tipo::Otra;
    std::string_view nombre;
    std::string_view valor;
    size_t inicioValor = 0; // offset in the line where the value's place begins
};

Analisis Analizar(std::string_view linea) {
    const std::string_view t = RecortarIzq(linea);
    if (t.empty() || t.front() == ';') return {};
    if (t.front() == '[') {
        const size_t cierre = t.rfind(']');
        if (cierre != std::string_view::npos)
            return {Tipo::Seccion, Recortar(t.substr(1, cierre - 1)), {}, 0};
    }
    const size_t igual = linea.find('=');
    if (igual == std::string_view::npos) return {};
    size_t inicio = igual + 1;
    while (inicio < linea.size() && EsBlanco(linea[inicio]))
        ++inicio;
    return {Tipo::Clave, Recortar(linea.substr(0, igual)), Recortar(linea.substr(igual + 1)),
            inicio};
}

std::string_view Texto(std::string_view texto, const Linea& l) {
    return texto.substr(l.inicio, l.fin - l.inicio);
}

// The lines [cabecera, fin) of a section, header included.
struct Rango {
    size_t cabecera;
    size_t fin;
};

std::vector<Rango> Secciones(std::string_view texto, const std::vector<Linea>& lineas,
                             std::string_view seccion) {
    std::vector<Rango> r;
    bool dentro = false;
    for (size_t i = 0; i < lineas.size(); ++i) {
        const Analisis a = Analizar(Texto(texto, lineas[i]));
        if (a.tipo != Tipo::Seccion) continue;
        if (dentro) r.back().fin = i;
        dentro = IgualesSinCasoAscii(a.nombre, seccion);
        if (dentro) r.push_back({i, lineas.size()});
    }
    return r;
}

std::optional<std::string> LeerContenido(const std::filesystem::path& ruta) {
    try {
        return LeerArchivo(ruta);
    } catch (const ErrorApertura&) {
        return std::nullopt;
    }
}

// The file as it stands before a change: empty when it does not exist yet. One that exists but
// cannot be read is not overwritten.
std::optional<std::string> ContenidoParaCambiar(const std::filesystem::path& ruta) {
    std::error_code ec;
    if (std::filesystem::status(ruta, ec).type() == std::filesystem::file_type::not_found)
        return std::nullopt;
    try {
        return LeerArchivo(ruta);
    } catch (const ErrorApertura&) {
        throw ErrorGrabacion("No se pudo grabar el archivo \"" + ruta.string() +
                             "\": no puede leerse.");
    }
}

bool TieneSalto(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

void Validar(std::string_view seccion, std::string_view clave, std::string_view valor) {
    const bool seccionMala = seccion.empty() || Recortar(seccion) != seccion ||
                             TieneSalto(seccion) || seccion.find(']') != std::string_view::npos;
    const bool claveMala = clave.empty() || Recortar(clave) != clave || TieneSalto(clave) ||
                           clave.find('=') != std::string_view::npos || clave.front() == '[' ||
                           clave.front() == ';';
    if (seccionMala || claveMala || TieneSalto(valor))
        throw std::invalid_argument("nombre o valor que no cabe en una línea de INI");
}

int ValorHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::int32_t> TextoAEntero32(std::string_view texto) {
    const size_t prefijo = texto.starts_with('$')                               ? 1
                           : texto.starts_with("0x") || texto.starts_with("0X") ? 2
                                                                                : 0;
    if (prefijo > 0) {
        const std::string_view digitos = texto.substr(prefijo);
        if (digitos.empty()) return std::nullopt;
        std::uint64_t v = 0;
        for (char c : digitos) {
            const int d = ValorHex(c);
            if (d < 0) return std::nullopt;
            v = v * 16 + static_cast<std::uint64_t>(d);
            if (v > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
        }
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    }
    const bool negativo = texto.starts_with('-');
    if (negativo || texto.starts_with('+')) texto.remove_prefix(1);
    if (texto.empty()) return std::nullopt;
    const std::int64_t tope = std::int64_t{std::numeric_limits<std::int32_t>::max()} + negativo;
    std::int64_t v = 0;
    for (char c : texto) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
        if (v > tope) return std::nullopt;
    }
    return static_cast<std::int32_t>(negativo ? -v : v);
}

std::optional<std::string> ArchivoIni::Leer(std::string_view seccion,
                                            std::string_view clave) const {
    const auto texto = LeerContenido(ruta_);
    if (!texto) return std::nullopt;
    const auto lineas = Lineas(*texto);
    const auto secciones = Secciones(*texto, lineas, seccion);
    if (secciones.empty()) return std::nullopt;
    for (size_t i = secciones[0].cabecera + 1; i < secciones[0].fin; ++i) {
        const Analisis a = Analizar(Texto(*texto, lineas[i]));
        if (a.tipo == Tipo::Clave && IgualesSinCasoAscii(a.nombre, clave))
            return std::string(a.valor);
    }
    return std::nullopt;
}

std::string ArchivoIni::LeerTexto(std::string_view seccion, std::string_view clave,
                                  std::string_view porDefecto) const {
    return Leer(seccion, clave).value_or(std::string(porDefecto));
}

std::int32_t ArchivoIni::LeerEntero(std::string_view seccion, std::string_view clave,
                                    std::int32_t porDefecto) const {
    const auto valor = Leer(seccion, clave);
    return valor ? TextoAEntero32(*valor).value_or(porDefecto) : porDefecto;
}

std::vector<std::string> ArchivoIni::LeerClaves(std::string_view seccion) const {
    std::vector<std::string> r;
    const auto texto = LeerContenido(ruta_);
    if (!texto) return r;
    const auto lineas = Lineas(*texto);
    const auto secciones = Secciones(*texto, lineas, seccion);
    if (secciones.empty()) return r;
    for (size_t i = secciones[0].cabecera + 1; i < secciones[0].fin; ++i) {
        const Analisis a = Analizar(Texto(*texto, lineas[i]));
        if (a.tipo == Tipo::Clave) r.emplace_back(a.nombre);
    }
    return r;
}

void ArchivoIni::Escribir(std::string_view seccion, std::string_view clave,
                          std::string_view valor) const {
    Validar(seccion, clave, valor);
    const std::string texto = ContenidoParaCambiar(ruta_).value_or(std::string());
    const std::string_view salto = SaltoDeLinea(texto);
    const auto lineas = Lineas(texto);
    const auto secciones = Secciones(texto, lineas, seccion);
    std::string nuevo;
    nuevo.reserve(texto.size() + seccion.size() + clave.size() + valor.size() + 8);
    if (secciones.empty()) {
        nuevo = texto;
        if (!nuevo.empty() && nuevo.back() != '\n') nuevo += salto;
        ((((((nuevo += '[') += seccion) += ']') += salto) += clave) += '=') += valor;
        nuevo += salto;
        GrabarArchivo(ruta_, nuevo);
        return;
    }
    const Rango s = secciones[0];
    for (size_t i = s.cabecera + 1; i < s.fin; ++i) {
        const Analisis a = Analizar(Texto(texto, lineas[i]));
        if (a.tipo != Tipo::Clave || !IgualesSinCasoAscii(a.nombre, clave)) continue;
        nuevo.append(texto, 0, lineas[i].inicio + a.inicioValor);
        nuevo += valor;
        nuevo.append(texto, lineas[i].fin);
        GrabarArchivo(ruta_, nuevo);
        return;
    }
    size_t ultima = s.cabecera;
    for (size_t i = s.cabecera + 1; i < s.fin; ++i)
        if (!Recortar(Texto(texto, lineas[i])).empty()) ultima = i;
    const size_t punto = lineas[ultima].sigue;
    nuevo.append(texto, 0, punto);
    if (punto == lineas[ultima].fin) nuevo += salto; // the file's last line had no line end
    (((nuevo += clave) += '=') += valor) += salto;
    nuevo.append(texto, punto);
    GrabarArchivo(ruta_, nuevo);
}

void ArchivoIni::EscribirEntero(std::string_view seccion, std::string_view clave,
                                std::int32_t valor) const {
    Escribir(seccion, clave, std::to_string(valor));
}

void ArchivoIni::BorrarSeccion(std::string_view seccion) const {
    const auto texto = ContenidoParaCambiar(ruta_);
    if (!texto) return;
    const auto lineas = Lineas(*texto);
    const auto secciones = Secciones(*texto, lineas, seccion);
    if (secciones.empty()) return;
    std::string nuevo;
    size_t desde = 0;
    for (const Rango& s : secciones) {
        nuevo.append(*texto, desde, lineas[s.cabecera].inicio - desde);
        desde = s.fin < lineas.size() ? lineas[s.fin].inicio : texto->size();
    }
    nuevo.append(*texto, desde);
    GrabarArchivo(ruta_, nuevo);
}

} // namespace plataforma
