// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ArchivoIni.h"

#include "platform/Archivos.h"
#include "platform/Errores.h"
#include "platform/Texto.h"

#include <cerrno>
#include <limits>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace plataforma {
namespace {

// inicio_ skips this mark, and every search starts after it, so the mark stays in the text when it
// is written back.
constexpr std::string_view kMarcaBom = "\xEF\xBB\xBF";

// For "a=1\r\nb" read from 0, the first line has fin 3 and sigue 5; a final line with no line end
// has sigue equal to fin.
struct Linea {
    size_t inicio = 0;
    size_t fin = 0;   // where the line end begins
    size_t sigue = 0; // where the next line begins
};

bool EsFinDeLinea(char c) {
    return c == '\n' || c == '\r';
}

// The line that begins at i; it ends at CR LF, LF or a lone CR.
Linea LineaDesde(std::string_view texto, size_t i) {
    size_t fin = i;
    while (fin < texto.size() && !EsFinDeLinea(texto[fin]))
        ++fin;
    // A CR immediately followed by LF counts as one line end of two characters; a lone CR or a
    // lone LF counts as one character.
    size_t sigue = fin;
    if (sigue < texto.size())
        sigue +=
            texto[sigue] == '\r' && sigue + 1 < texto.size() && texto[sigue + 1] == '\n' ? 2 : 1;
    return {i, fin, sigue};
}

// Where the line holding position p begins, looking back no further than `desde` (a line
// start).
size_t InicioDeLinea(std::string_view texto, size_t p, size_t desde) {
    // desde is a line start already found, so the search back never crosses into text that has
    // already been scanned.
    while (p > desde && !EsFinDeLinea(texto[p - 1]))
        --p;
    return p;
}

// New lines follow the file's first line end; a file without one gets the INI files' CR LF.
std::string_view SaltoDeLinea(std::string_view texto) {
    // Only the first line end counts: "a\rb" gives "\r", "a\r\nb" gives "\r\n", and "a\r" at the
    // very end gives "\r".
    const size_t fin = texto.find_first_of("\r\n");
    if (fin == std::string_view::npos) return "\r\n";
    if (texto[fin] == '\n') return "\n";
    return fin + 1 < texto.size() && texto[fin + 1] == '\n' ? "\r\n" : "\r";
}

enum class Tipo { Otra, Seccion, Clave };

struct Analisis {
    Tipo tipo = Tipo::Otra;
    std::string_view nombre;
    std::string_view valor;
    std::string_view valorExacto; // everything after the '=', blanks included
    size_t inicioValor = 0;       // offset in the line where the value's place begins
};

// Leading blanks are skipped before the ';' and '[' tests. A header takes the text up to its last
// ']', so "[x] ; c" names "x". A '[' line with no ']' is still tried as a key.
Analisis Analizar(std::string_view linea) {
    const std::string_view t = RecortarIzq(linea);
    if (t.empty() || t.front() == ';') return {};
    if (t.front() == '[') {
        const size_t cierre = t.rfind(']');
        if (cierre != std::string_view::npos)
            return {Tipo::Seccion, Recortar(t.substr(1, cierre - 1)), {}, {}, 0};
    }
    // The key is searched in the untrimmed line, so inicioValor is an offset in the whole line.
    // For "  k = v ", igual is 4, inicioValor is 6, the name is "k" and valor is "v".
    const size_t igual = linea.find('=');
    if (igual == std::string_view::npos) return {};
    size_t inicio = igual + 1;
    while (inicio < linea.size() && EsBlanco(linea[inicio]))
        ++inicio;
    const std::string_view valor = linea.substr(igual + 1);
    return {Tipo::Clave, Recortar(linea.substr(0, igual)), Recortar(valor), valor, inicio};
}

std::string_view Texto(std::string_view texto, const Linea& l) {
    return texto.substr(l.inicio, l.fin - l.inicio);
}

// Lookups jump from one '[' or '=' to the next rather than walking every line, so blank lines
// and comments cost next to nothing, and nothing is kept per line.

struct Cabecera {
    Linea linea;
    std::string_view nombre;
};

// The first section header in the lines from `desde` (a line start) on.
std::optional<Cabecera> SiguienteCabecera(std::string_view texto, size_t desde) {
    // A '[' inside a value is found too. For "k=[x]" Analizar sees a key line, not a header, and
    // the search goes on from the next line.
    for (size_t p = desde; p < texto.size();) {
        const size_t corchete = texto.find('[', p);
        if (corchete == std::string_view::npos) break;
        const Linea l = LineaDesde(texto, InicioDeLinea(texto, corchete, p));
        const Analisis a = Analizar(Texto(texto, l));
        if (a.tipo == Tipo::Seccion) return Cabecera{l, a.nombre};
        p = l.sigue;
    }
    return std::nullopt;
}

struct Seccion {
    Linea cabecera;
    size_t fin; // where the next section's header begins, or the end of the text
};

// Hands every section of that name to `f`, in file order, until `f` returns true.
template <class F>
void ParaCadaSeccion(std::string_view texto, size_t inicio, std::string_view nombre, F&& f) {
    std::optional<Cabecera> c = SiguienteCabecera(texto, inicio);
    while (c) {
        std::optional<Cabecera> siguiente = SiguienteCabecera(texto, c->linea.sigue);
        // A section's body ends at the next header, whatever that header's name.
        const size_t fin = siguiente ? siguiente->linea.inicio : texto.size();
        // Names are compared ignoring ASCII case, so "[Opciones]" matches "opciones".
        if (IgualesSinCasoAscii(c->nombre, nombre) && f(Seccion{c->linea, fin})) return;
        c = siguiente;
    }
}

// The section that lookups use when a name appears more than once: the first.
std::optional<Seccion> PrimeraSeccion(std::string_view texto, size_t inicio,
                                      std::string_view nombre) {
    std::optional<Seccion> r;
    ParaCadaSeccion(texto, inicio, nombre, [&](const Seccion& s) {
        r = s;
        return true;
    });
    return r;
}

// Hands the key lines of a section's body to `f`, in order, until `f` returns true.
template <class F> void ParaCadaClave(std::string_view texto, const Seccion& s, F&& f) {
    // Cutting the text at the section's end keeps a later section's '=' from being found.
    const std::string_view hasta = texto.substr(0, s.fin);
    for (size_t p = s.cabecera.sigue; p < hasta.size();) {
        const size_t igual = hasta.find('=', p);
        if (igual == std::string_view::npos) return;
        const Linea l = LineaDesde(hasta, InicioDeLinea(hasta, igual, p));
        const Analisis a = Analizar(Texto(hasta, l));
        // A comment such as ";a=b" contains '=' but Analizar returns Otra for it, so it is
        // skipped.
        if (a.tipo == Tipo::Clave && f(l, a)) return;
        p = l.sigue;
    }
}

// The key line that lookups use: the first of that name in the first section of that name.
std::optional<Analisis> BuscarClave(std::string_view texto, size_t inicio, std::string_view seccion,
                                    std::string_view clave) {
    // A key found only in a later section of the same name is not seen.
    const auto s = PrimeraSeccion(texto, inicio, seccion);
    if (!s) return std::nullopt;
    std::optional<Analisis> r;
    ParaCadaClave(texto, *s, [&](const Linea&, const Analisis& a) {
        if (!IgualesSinCasoAscii(a.nombre, clave)) return false;
        r = a;
        return true;
    });
    return r;
}

bool NoExiste(const std::filesystem::path& ruta) {
    std::error_code ec;
    // A status error other than not_found, a denied permission for example, answers false, so the
    // path is treated as existing.
    return std::filesystem::status(ruta, ec).type() == std::filesystem::file_type::not_found;
}

// The file as it stands before a change: nothing when it does not exist yet. One that exists
// but cannot be read is not overwritten.
std::optional<std::string> ContenidoParaCambiar(const std::filesystem::path& ruta) {
    // A file that exists but cannot be read throws ErrorGrabacion, so a write does not replace a
    // file whose contents it could not keep.
    if (NoExiste(ruta)) return std::nullopt;
    try {
        return LeerArchivo(ruta);
    } catch (const ErrorApertura&) {
        throw ErrorGrabacion("No se pudo grabar el archivo \"" + ruta.string() +
                             "\": No puede leerse.");
    }
}

// The folder and those missing above it, each one for its owner alone; a failure names the
// file that was to be written there.
void CrearCarpetasPrivadas(const std::filesystem::path& carpeta,
                           const std::filesystem::path& archivo) {
    std::vector<std::filesystem::path> faltan;
    // The walk goes up until it reaches a folder that exists or a path with no relative part, such
    // as "/" or the empty parent of "a".
    for (auto d = carpeta; NoExiste(d) && d.has_relative_path(); d = d.parent_path())
        faltan.push_back(d);
    // Folders are created from the top down, each with mode 0700 (less whatever the umask
    // removes).
    for (auto d = faltan.rbegin(); d != faltan.rend(); ++d) {
        if (::mkdir(d->c_str(), 0700) != 0)
            throw ErrorGrabacion("No se pudo grabar el archivo \"" + archivo.string() +
                                 "\": " + RazonSistema(errno) + ".");
    }
}

bool TieneSalto(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

[[noreturn]] void NoCabe() {
    throw std::invalid_argument("nombre o valor que no cabe en una línea de INI");
}

void ValidarSeccion(std::string_view seccion) {
    // A section name must have no blanks at its ends, because Analizar trims them; no ']', which
    // would end the header early; and no line break.
    if (seccion.empty() || Recortar(seccion) != seccion || TieneSalto(seccion) ||
        seccion.find(']') != std::string_view::npos)
        NoCabe();
}

void Validar(std::string_view seccion, std::string_view clave, std::string_view valor) {
    ValidarSeccion(seccion);
    // A '=' in a key would split the line, a leading '[' would read as a header, and a leading ';'
    // as a comment.
    const bool claveMala = clave.empty() || Recortar(clave) != clave || TieneSalto(clave) ||
                           clave.find('=') != std::string_view::npos || clave.front() == '[' ||
                           clave.front() == ';';
    if (claveMala || TieneSalto(valor)) NoCabe();
}

// Appends a section header on a line of its own.
void AgregarCabecera(std::string& texto, size_t inicio, std::string_view seccion,
                     std::string_view salto) {
    // If the text after the mark does not end in a line end, one is added first, so the header
    // starts on a line of its own; an empty file, or one holding only the mark, gets the header
    // straight away.
    if (texto.size() > inicio && !EsFinDeLinea(texto.back())) texto += salto;
    ((texto += '[') += seccion) += ']';
    texto += salto;
}

int ValorHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::int32_t> TextoAEntero32(std::string_view texto) {
    // The "$" and "0x" prefixes read hexadecimal, and a sign is accepted only on decimals, so
    // "-$1" fails at the '$'.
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
            // The value is checked after each digit, so the 64-bit sum cannot overflow:
            // "$100000000" gives none.
            if (v > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
        }
        // Eight hex digits are taken as 32 bits and reinterpreted as signed: "$FFFFFFFF" gives -1.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    }
    const bool negativo = texto.starts_with('-');
    if (negativo || texto.starts_with('+')) texto.remove_prefix(1);
    if (texto.empty()) return std::nullopt;
    // A negative number may reach one more: "-2147483648" is read, while "2147483648" gives none.
    const std::int64_t tope = std::int64_t{std::numeric_limits<std::int32_t>::max()} + negativo;
    std::int64_t v = 0;
    for (char c : texto) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
        if (v > tope) return std::nullopt;
    }
    return static_cast<std::int32_t>(negativo ? -v : v);
}

ContenidoIni::ContenidoIni(std::string texto)
    : texto_(std::move(texto)), inicio_(texto_.starts_with(kMarcaBom) ? kMarcaBom.size() : 0) {}

std::optional<std::string> ContenidoIni::Leer(std::string_view seccion,
                                              std::string_view clave) const {
    const auto a = BuscarClave(texto_, inicio_, seccion, clave);
    // The value has its blanks trimmed; LeerSinRecortar returns everything after the '=' as it
    // stands.
    return a ? std::optional<std::string>(a->valor) : std::nullopt;
}

std::optional<std::string> ContenidoIni::LeerSinRecortar(std::string_view seccion,
                                                         std::string_view clave) const {
    const auto a = BuscarClave(texto_, inicio_, seccion, clave);
    return a ? std::optional<std::string>(a->valorExacto) : std::nullopt;
}

std::string ContenidoIni::LeerTexto(std::string_view seccion, std::string_view clave,
                                    std::string_view porDefecto) const {
    return Leer(seccion, clave).value_or(std::string(porDefecto));
}

std::int32_t ContenidoIni::LeerEntero(std::string_view seccion, std::string_view clave,
                                      std::int32_t porDefecto) const {
    const auto valor = Leer(seccion, clave);
    // A key that is present but does not parse also yields the default.
    return valor ? TextoAEntero32(*valor).value_or(porDefecto) : porDefecto;
}

std::vector<std::string> ContenidoIni::LeerClaves(std::string_view seccion) const {
    std::vector<std::string> r;
    if (const auto s = PrimeraSeccion(texto_, inicio_, seccion))
        ParaCadaClave(texto_, *s, [&](const Linea&, const Analisis& a) {
            r.emplace_back(a.nombre);
            return false;
        });
    return r;
}

std::string ContenidoIni::ConValor(std::string_view seccion, std::string_view clave,
                                   std::string_view valor) const {
    const std::string_view texto = texto_;
    // New lines follow the file's own line end, looked for after the mark.
    const std::string_view salto = SaltoDeLinea(texto.substr(inicio_));
    std::string nuevo;
    nuevo.reserve(texto.size() + seccion.size() + clave.size() + valor.size() + 8);
    const auto s = PrimeraSeccion(texto, inicio_, seccion);
    // When the section is missing, it is appended at the end of the file together with the key.
    if (!s) {
        nuevo = texto;
        AgregarCabecera(nuevo, inicio_, seccion, salto);
        (((nuevo += clave) += '=') += valor) += salto;
        return nuevo;
    }
    std::optional<Linea> linea;
    size_t inicioValor = 0;
    ParaCadaClave(texto, *s, [&](const Linea& l, const Analisis& a) {
        if (!IgualesSinCasoAscii(a.nombre, clave)) return false;
        linea = l;
        inicioValor = a.inicioValor;
        return true;
    });
    // An existing key keeps everything up to its value's first non-blank character, and its line
    // end. "k = old\r\n" becomes "k = new\r\n".
    if (linea) {
        nuevo.append(texto, 0, linea->inicio + inicioValor);
        nuevo += valor;
        nuevo.append(texto, linea->fin);
        return nuevo;
    }
    // A new key goes after the section's last line that is not blank.
    size_t ultimo = s->fin;
    while (ultimo > s->cabecera.sigue && EsBlanco(texto[ultimo - 1]))
        --ultimo;
    // A body holding only blanks puts the new key directly after the header line.
    const Linea ultima =
        ultimo > s->cabecera.sigue
            ? LineaDesde(texto, InicioDeLinea(texto, ultimo - 1, s->cabecera.sigue))
            : s->cabecera;
    nuevo.append(texto, 0, ultima.sigue);
    if (ultima.sigue == ultima.fin) nuevo += salto; // the file's last line had no line end
    (((nuevo += clave) += '=') += valor) += salto;
    // The blank lines and everything after the section follow the new key unchanged.
    nuevo.append(texto, ultima.sigue);
    return nuevo;
}

bool ContenidoIni::TieneSeccion(std::string_view seccion) const {
    return PrimeraSeccion(texto_, inicio_, seccion).has_value();
}

std::string ContenidoIni::ConSeccionVacia(std::string_view seccion) const {
    ValidarSeccion(seccion);
    std::string nuevo = texto_;
    // The header is appended only when no section of that name exists; the text is otherwise
    // returned unchanged.
    if (!TieneSeccion(seccion))
        AgregarCabecera(nuevo, inicio_, seccion,
                        SaltoDeLinea(std::string_view(texto_).substr(inicio_)));
    return nuevo;
}

std::optional<std::string> ContenidoIni::SinSeccion(std::string_view seccion) const {
    std::string nuevo;
    size_t desde = 0;
    bool alguna = false;
    // Every section of that name goes, each with its body up to the next header. Returning none
    // when there is none lets callers skip the write.
    ParaCadaSeccion(texto_, inicio_, seccion, [&](const Seccion& s) {
        nuevo.append(texto_, desde, s.cabecera.inicio - desde);
        desde = s.fin;
        alguna = true;
        return false;
    });
    if (!alguna) return std::nullopt;
    nuevo.append(texto_, desde);
    return nuevo;
}

std::string
ContenidoIni::ConSeccion(std::string_view seccion,
                         const std::vector<std::pair<std::string, std::string>>& claves) const {
    // Every pair is checked before anything is built, so a bad pair throws and nothing changes.
    for (const auto& [clave, valor] : claves)
        Validar(seccion, clave, valor);
    // The old sections of that name go, and the new one goes at the end of the file; with no keys,
    // the result is only the removal.
    std::string nuevo = SinSeccion(seccion).value_or(texto_);
    if (claves.empty()) return nuevo;
    const std::string_view salto = SaltoDeLinea(std::string_view(texto_).substr(inicio_));
    AgregarCabecera(nuevo, inicio_, seccion, salto);
    for (const auto& [clave, valor] : claves) {
        ((nuevo += clave) += '=') += valor;
        nuevo += salto;
    }
    return nuevo;
}

ContenidoIni ArchivoIni::Cargar() const {
    try {
        // The base file is read only when the file's own path does not exist. A file that cannot
        // be opened reads as empty, so every lookup yields its default.
        return ContenidoIni(LeerArchivo(!base_.empty() && NoExiste(ruta_) ? base_ : ruta_));
    } catch (const ErrorApertura&) {
        return {};
    }
}

std::optional<std::string> ArchivoIni::Leer(std::string_view seccion,
                                            std::string_view clave) const {
    // Each read loads the file again, so it sees changes made since the last read.
    return Cargar().Leer(seccion, clave);
}

std::string ArchivoIni::LeerTexto(std::string_view seccion, std::string_view clave,
                                  std::string_view porDefecto) const {
    return Cargar().LeerTexto(seccion, clave, porDefecto);
}

std::int32_t ArchivoIni::LeerEntero(std::string_view seccion, std::string_view clave,
                                    std::int32_t porDefecto) const {
    return Cargar().LeerEntero(seccion, clave, porDefecto);
}

std::vector<std::string> ArchivoIni::LeerClaves(std::string_view seccion) const {
    return Cargar().LeerClaves(seccion);
}

void ArchivoIni::Escribir(std::string_view seccion, std::string_view clave,
                          std::string_view valor) const {
    EscribirValores({{seccion, clave, std::string(valor)}});
}

void ArchivoIni::EscribirValores(const std::vector<ValorIni>& valores) const {
    for (const ValorIni& v : valores)
        Validar(v.seccion, v.clave, v.valor);
    // When neither file exists, the values are written into an empty text.
    std::string texto = TextoParaCambiar().value_or(std::string());
    for (const ValorIni& v : valores)
        texto = ContenidoIni(std::move(texto)).ConValor(v.seccion, v.clave, v.valor);
    Guardar(texto);
}

void ArchivoIni::ReemplazarSeccion(
    std::string_view seccion,
    const std::vector<std::pair<std::string, std::string>>& claves) const {
    auto texto = TextoParaCambiar();
    // With no file and nothing to write, no file is created.
    if (!texto && claves.empty()) return;
    std::string nuevo = ContenidoIni(texto.value_or(std::string())).ConSeccion(seccion, claves);
    // An unchanged text leaves the file untouched.
    if (texto && nuevo == *texto) return;
    Guardar(nuevo);
}

void ArchivoIni::BorrarSeccion(std::string_view seccion) const {
    auto texto = TextoParaCambiar();
    // With no file there is nothing to remove.
    if (!texto) return;
    if (const auto nuevo = ContenidoIni(std::move(*texto)).SinSeccion(seccion)) Guardar(*nuevo);
}

std::optional<std::string> ArchivoIni::TextoParaCambiar() const {
    auto texto = ContenidoParaCambiar(ruta_);
    // The file's own text comes first: an unreadable file has already thrown, so an empty result
    // here means the file is missing, and the base is read.
    if (texto || base_.empty()) return texto;
    try {
        return LeerArchivo(base_);
    } catch (const ErrorApertura&) {
        // As Cargar reads it: no text.
        return std::nullopt;
    }
}

void ArchivoIni::Guardar(const std::string& texto) const {
    // When a base is set, the file's folders are created for its owner alone before the write.
    if (!base_.empty()) CrearCarpetasPrivadas(ruta_.parent_path(), ruta_);
    GrabarArchivo(ruta_, texto);
}

} // namespace plataforma
