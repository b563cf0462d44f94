// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/RecursoVersion.h"

#include "platform/Texto.h"

#include <cerrno>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace plataforma {
namespace {

// A node's header is two 16-bit words: the node's whole length, then its value's length.
constexpr size_t kCabeceraNodo = 4;
// Version data is small; a larger section is not ours.
constexpr std::uint64_t kMaxBloque = 0xFFFF;
// Caps the section-name table read from the file at 1 MiB.
constexpr std::uint64_t kMaxNombres = 1 << 20;

// Writes v little-endian at pos. The throw is how ConstruirBloqueVersion reports a node too long
// for 16 bits.
void PonerPalabra(std::string& s, size_t pos, size_t v) {
    if (v > 0xFFFF) throw std::length_error("datos de versión demasiado largos");
    s[pos] = static_cast<char>(v & 0xFF);
    s[pos + 1] = static_cast<char>(v >> 8);
}

std::uint16_t Palabra(std::string_view s, size_t pos) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(s[pos]) |
                                      static_cast<unsigned char>(s[pos + 1]) << 8);
}

// The header is filled in last, once the total length is known. Example: key "A", value "xy", no
// children gives 4 + 2 + 2 = 8 bytes: 08 00 02 00 'A' 00 'x' 'y'.
std::string Nodo(std::string_view clave, std::string_view valor,
                 const std::vector<std::string>& hijos = {}) {
    std::string n(kCabeceraNodo, '\0');
    (n += clave) += '\0';
    n += valor;
    for (const auto& h : hijos)
        n += h;
    PonerPalabra(n, 0, n.size());
    PonerPalabra(n, 2, valor.size());
    return n;
}

// Views into the parsed bytes. longitud is the whole node's length, used to step to the next
// sibling.
struct NodoLeido {
    std::string_view clave;
    std::string_view valor;
    std::string_view hijos;
    size_t longitud;
};

// The node at the start of the bytes, or nothing when its lengths do not hold together.
std::optional<NodoLeido> LeerNodo(std::string_view datos) {
    if (datos.size() < kCabeceraNodo) return std::nullopt;
    const size_t longitud = Palabra(datos, 0);
    const size_t largoValor = Palabra(datos, 2);
    // The length must cover more than the header and fit within the bytes given, so a zero length
    // cannot stall a sibling walk.
    if (longitud <= kCabeceraNodo || longitud > datos.size()) return std::nullopt;
    const std::string_view nodo = datos.substr(0, longitud);
    const size_t cero = nodo.find('\0', kCabeceraNodo);
    // The key's zero byte must lie inside the node, and the value must fit between it and the
    // node's end; whatever follows the value is the children.
    if (cero == std::string_view::npos || largoValor > longitud - (cero + 1)) return std::nullopt;
    return NodoLeido{nodo.substr(kCabeceraNodo, cero - kCabeceraNodo),
                     nodo.substr(cero + 1, largoValor), nodo.substr(cero + 1 + largoValor),
                     longitud};
}

// Closes the file on every return path of LeerBloqueVersion.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// The range is checked against the file size as n > tam - pos, which cannot overflow. The loop
// resumes after partial reads, retries on EINTR, and fails on error or early end of file.
bool LeerEn(int fd, std::uint64_t tam, std::uint64_t pos, void* destino, std::uint64_t n) {
    if (pos > tam || n > tam - pos) return false;
    auto* p = static_cast<char*>(destino);
    while (n > 0) {
        const ssize_t leido = ::pread(fd, p, n, static_cast<off_t>(pos));
        if (leido < 0 && errno == EINTR) continue;
        if (leido <= 0) return false;
        p += leido;
        pos += static_cast<std::uint64_t>(leido);
        n -= static_cast<std::uint64_t>(leido);
    }
    return true;
}

// The section's bytes, when they lie within the file and are not too many.
std::optional<std::string> Contenido(int fd, std::uint64_t tam, const ElfW(Shdr) & s,
                                     std::uint64_t maximo) {
    // A SHT_NOBITS section has no bytes in the file.
    if (s.sh_type == SHT_NOBITS || s.sh_size > maximo) return std::nullopt;
    std::string r(s.sh_size, '\0');
    if (!LeerEn(fd, tam, s.sh_offset, r.data(), r.size())) return std::nullopt;
    return r;
}

// The headers are read raw into ElfW structs, so only files of this machine's class and byte order
// can be parsed.
constexpr unsigned char kClaseNativa = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kOrdenNativo =
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

} // namespace

std::string ConstruirBloqueVersion(const std::vector<TablaVersion>& tablas,
                                   const std::vector<Traduccion>& traducciones) {
    std::vector<std::string> nodosTablas;
    for (const auto& t : tablas) {
        std::vector<std::string> cadenas;
        for (const auto& [clave, valor] : t.cadenas)
            cadenas.push_back(Nodo(clave, valor + std::string(1, '\0')));
        nodosTablas.push_back(Nodo(t.idioma, "", cadenas));
    }
    std::string pares;
    for (const auto& tr : traducciones) {
        std::string par(4, '\0');
        // Each translation is two words, language then code page; all pairs together form the
        // value of "Translation".
        PonerPalabra(par, 0, tr.idioma);
        PonerPalabra(par, 2, tr.paginaCodigos);
        pares += par;
    }
    return Nodo("VersionVorna", "",
                {Nodo("StringFileInfo", "", nodosTablas),
                 Nodo("VarFileInfo", "", {Nodo("Translation", pares)})});
}

// The path walk starts from the root whatever its key. Each key is searched linearly among the
// current node's children. An empty path gives the root's own value. Example:
// "\StringFileInfo\0C0A04E4\ProductName" descends three levels.
std::optional<std::string_view> ConsultarValorVersion(std::string_view bloque,
                                                      std::string_view ruta) {
    auto nodo = LeerNodo(bloque);
    while (nodo && !ruta.empty()) {
        const size_t barra = ruta.find('\\');
        const std::string_view clave = ruta.substr(0, barra);
        ruta = barra == std::string_view::npos ? std::string_view() : ruta.substr(barra + 1);
        // Empty keys, from a leading or doubled '\', are skipped without descending.
        if (clave.empty()) continue;
        std::string_view resto = nodo->hijos;
        std::optional<NodoLeido> hallado;
        // The search stops at the first child whose lengths do not hold together, so a damaged
        // child hides its later siblings.
        while (auto hijo = LeerNodo(resto)) {
            if (IgualesSinCasoAscii(hijo->clave, clave)) {
                hallado = hijo;
                break;
            }
            resto.remove_prefix(hijo->longitud);
        }
        nodo = hallado;
    }
    if (!nodo) return std::nullopt;
    return nodo->valor;
}

std::string LeerBloqueVersion(const std::filesystem::path& ejecutable) {
    Descriptor d;
    d.fd = ::open(ejecutable.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (d.fd < 0 || ::fstat(d.fd, &st) != 0 || !S_ISREG(st.st_mode)) return {};
    const auto tam = static_cast<std::uint64_t>(st.st_size);

    ElfW(Ehdr) e{};
    // e_shentsize must be at least the struct size so each header read stays inside its entry. The
    // table's extent is computed in 64 bits and must lie within the file.
    if (!LeerEn(d.fd, tam, 0, &e, sizeof e) || std::memcmp(e.e_ident, ELFMAG, SELFMAG) != 0 ||
        e.e_ident[EI_CLASS] != kClaseNativa || e.e_ident[EI_DATA] != kOrdenNativo ||
        e.e_shentsize < sizeof(ElfW(Shdr)) || e.e_shstrndx >= e.e_shnum || e.e_shoff > tam ||
        std::uint64_t{e.e_shnum} * e.e_shentsize > tam - e.e_shoff)
        return {};
    const auto cabecera = [&](std::uint64_t i) -> std::optional<ElfW(Shdr)> {
        ElfW(Shdr) s{};
        if (!LeerEn(d.fd, tam, e.e_shoff + i * e.e_shentsize, &s, sizeof s)) return std::nullopt;
        return s;
    };

    const auto tablaNombres = cabecera(e.e_shstrndx);
    if (!tablaNombres) return {};
    const auto nombres = Contenido(d.fd, tam, *tablaNombres, kMaxNombres);
    if (!nombres) return {};
    const std::string_view buscado = kSeccionVersion;
    for (std::uint64_t i = 0; i < e.e_shnum; ++i) {
        const auto s = cabecera(i);
        if (!s) return {};
        if (s->sh_name >= nombres->size()) continue;
        // The std::string ends in a null, so even a final name without its own zero stops at the
        // table's end.
        const std::string_view nombre = nombres->c_str() + s->sh_name;
        if (nombre != buscado) continue;
        // The first section with the name decides; if it is too large or unreadable, the result is
        // empty.
        return Contenido(d.fd, tam, *s, kMaxBloque).value_or(std::string());
    }
    return {};
}

} // namespace plataforma
