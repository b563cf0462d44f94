// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The .etm dictionary file: signature, flag byte, optional palette, entry records and the
// three index sections, all integers little-endian.
#include "store/ArchivoEtm.h"

#include "platform/Archivos.h"
#include "platform/Errores.h"
#include "store/Duplicados.h"

#include <algorithm>
#include <cstring>
#include <new>

std::array<TColor, 256> Paleta{};
int ColoresEnPaleta = 0;
bool UsarPaleta = false;

namespace {

constexpr char kFirma[12] = {'E', 'T', 'M', '_', 'F', 'I', 'L', 'E', 'v', '2', '1', '\x1A'};
constexpr char kDanado[] = "El archivo está dañado.";
// Files are read and written a megabyte at a time.
constexpr size_t kPieza = 1 << 20;
// What a stream's reader counts on having left: its end is unknown, so its counts pass as
// far as the bytes left go, and fail where the stream ends before what they announce.
constexpr std::uint64_t kFlujoSinFin = std::uint64_t{1} << 62;

void EscribirInt32(std::string& flujo, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    const char b[4] = {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
                       static_cast<char>((u >> 16) & 0xFF), static_cast<char>(u >> 24)};
    flujo.append(b, 4);
}

// A count read from the file, checked against what is left: each of its items needs at
// least `minimo` bytes, so a larger count cannot be real and nothing is reserved for it.
size_t LeerCuenta(LectorEtm& flujo, size_t minimo) {
    const std::int32_t n = flujo.LeerInt32();
    if (n < 0 || static_cast<size_t>(n) > flujo.Restantes() / minimo) throw ErrorDanado(kDanado);
    return static_cast<size_t>(n);
}

// Room to make now for n items of `minimo` bytes or more each: all of a file's, whose count was
// checked against its size; a piece's worth of a stream's, whose lists grow as their items
// arrive, so that a count it announces costs no memory before its bytes come.
size_t Cabida(const LectorEtm& flujo, size_t n, size_t minimo) {
    const std::uint64_t bytes =
        flujo.Restantes() >= kFlujoSinFin / 2 ? std::uint64_t{kPieza} : flujo.Restantes();
    return static_cast<size_t>(std::min<std::uint64_t>(n, bytes / minimo));
}

std::string Porcentaje(const char* prefijo, size_t i, size_t n) {
    return std::string(prefijo) + std::to_string(static_cast<unsigned long long>(i) * 75 / n) + "%";
}

// The palette slot of each colour, remembered for the last colour seen: neighbouring
// entries often share one.
class BuscadorPaleta {
public:
    std::uint8_t Indice(TColor c) {
        if (ultimo_ >= 0 && Paleta[static_cast<size_t>(ultimo_)] == c)
            return static_cast<std::uint8_t>(ultimo_);
        for (int i = 0; i < ColoresEnPaleta; ++i)
            if (Paleta[static_cast<size_t>(i)] == c) {
                ultimo_ = i;
                return static_cast<std::uint8_t>(i);
            }
        return 0;
    }

private:
    int ultimo_ = -1;
};

} // namespace

std::int32_t LectorEtm::LeerInt32() {
    unsigned char b[4];
    LeerBytes(b, 4);
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
        (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24));
}

std::uint8_t LectorEtm::LeerByte() {
    std::uint8_t b;
    LeerBytes(&b, 1);
    return b;
}

void LectorEtm::LeerBytes(void* destino, size_t n) {
    std::memcpy(destino, Tomar(n).data(), n);
}

std::string_view LectorEtm::Tomar(size_t n) {
    if (n > Restantes()) throw ErrorDanado(kDanado);
    if (datos_.size() - pos_ < n) Rellenar(n);
    const std::string_view r = datos_.substr(pos_, n);
    pos_ += n;
    return r;
}

// Moves the unread bytes to the front of the buffer and reads on until n bytes are there: a
// whole piece when the file has it, so that most reads need no refill. A stream gives what it
// has, so it is read only until the n bytes are there, into a buffer that grows as they come.
void LectorEtm::Rellenar(size_t n) {
    const bool flujo = archivo_->Tamano() < 0;
    const size_t quedan = datos_.size() - pos_;
    const size_t quiero =
        static_cast<size_t>(std::min<std::uint64_t>(std::max(n, kPieza), quedan + pendientes_));
    const auto Agrandar = [this](size_t cabida, const char* desde, size_t cuantos) {
        std::string nuevo(cabida, '\0');
        if (cuantos) std::memcpy(nuevo.data(), desde, cuantos);
        buf_.swap(nuevo);
    };
    const size_t primero = flujo ? std::min(quiero, std::max(kPieza, quedan)) : quiero;
    if (buf_.size() < primero)
        Agrandar(primero, datos_.data() + pos_, quedan);
    else if (quedan)
        std::memmove(buf_.data(), datos_.data() + pos_, quedan);
    size_t hay = quedan;
    while (hay < (flujo ? n : quiero)) {
        if (hay == buf_.size()) Agrandar(std::min(quiero, 2 * hay), buf_.data(), hay);
        const size_t r = archivo_->Leer(buf_.data() + hay, std::min(buf_.size(), quiero) - hay);
        if (r == 0) throw ErrorDanado(kDanado); // the file ended before its contents
        hay += r;
        pendientes_ -= r;
    }
    datos_ = std::string_view(buf_.data(), hay);
    pos_ = 0;
}

std::string LeerCadena(LectorEtm& flujo) {
    const std::string_view bytes = flujo.Tomar(LeerCuenta(flujo, 1));
    // A zero byte ends the text; the whole length is consumed all the same.
    return std::string(bytes.substr(0, std::min(bytes.size(), bytes.find('\0'))));
}

void GrabarCadena(std::string& flujo, std::string_view texto) {
    EscribirInt32(flujo, static_cast<std::int32_t>(texto.size()));
    flujo.append(texto);
}

std::unique_ptr<TEntrada> TEntrada::CrearDesdeFlujo(LectorEtm& flujo) {
    auto e = std::make_unique<TEntrada>();
    e->Palabra = LeerCadena(flujo);
    e->Origen = LeerCadena(flujo);
    e->Raices = LeerCadena(flujo);
    e->Color = UsarPaleta ? Paleta[flujo.LeerByte()] : flujo.LeerInt32();
    return e;
}

namespace {
void EscribirRegistro(std::string& flujo, const TEntrada& e, BuscadorPaleta& buscador) {
    GrabarCadena(flujo, e.Palabra);
    GrabarCadena(flujo, e.Origen);
    GrabarCadena(flujo, e.Raices);
    if (UsarPaleta)
        flujo += static_cast<char>(buscador.Indice(e.Color));
    else
        EscribirInt32(flujo, e.Color);
}
} // namespace

void TEntrada::GrabarEnFlujo(std::string& flujo) const {
    BuscadorPaleta buscador;
    EscribirRegistro(flujo, *this, buscador);
}

void LeerIndice(LectorEtm& flujo, IndiceLetra& indice,
                const std::vector<std::unique_ptr<TEntrada>>& entradas) {
    const size_t grupos = LeerCuenta(flujo, 4);
    indice.clear();
    // A group takes 4 bytes of the file but more in memory: room is made for no more groups
    // than the rest of the file could fill, so a damaged count cannot reserve more memory
    // than the file's size.
    indice.reserve(Cabida(flujo, grupos, sizeof(Grupo)));
    for (size_t g = 0; g < grupos; ++g) {
        const size_t m = LeerCuenta(flujo, 4);
        Grupo grupo;
        grupo.reserve(Cabida(flujo, m, 4));
        for (size_t k = 0; k < m; ++k) {
            const std::int32_t p = flujo.LeerInt32();
            if (p < 0 || static_cast<size_t>(p) >= entradas.size()) throw ErrorDanado(kDanado);
            grupo.push_back(entradas[static_cast<size_t>(p)].get());
        }
        indice.push_back(std::move(grupo));
    }
}

namespace {

// Entries lie in memory in the order they were made, not in the orders they are written in:
// the one this many places on is fetched while the current one is written.
constexpr size_t kAdelanto = 8;

// Appends one index section; `vaciar` may take the bytes written so far after each group.
// Each entry's Posicion must hold its place in the entry sequence written before.
template <class Vaciar>
void EscribirIndice(std::string& flujo, const IndiceLetra& indice, Vaciar&& vaciar) {
    EscribirInt32(flujo, static_cast<std::int32_t>(indice.size()));
    for (const Grupo& g : indice) {
        EscribirInt32(flujo, static_cast<std::int32_t>(g.size()));
        for (size_t k = 0; k < g.size(); ++k) {
            if (k + kAdelanto < g.size()) __builtin_prefetch(&g[k + kAdelanto]->Posicion);
            EscribirInt32(flujo, g[k]->Posicion);
        }
        vaciar(flujo);
    }
}

void NoVaciar(std::string&) {}

} // namespace

void GrabarIndice(std::string& flujo, const IndiceLetra& indice) {
    EscribirIndice(flujo, indice, NoVaciar);
}

void ArmarPaleta() {
    ColoresEnPaleta = 0;
    for (size_t k = 0; k < Entradas.size(); ++k) {
        if (k + kAdelanto < Entradas.size()) __builtin_prefetch(&Entradas[k + kAdelanto]->Color);
        const auto& e = Entradas[k];
        bool esta = false;
        for (int i = 0; i < ColoresEnPaleta && !esta; ++i)
            esta = Paleta[static_cast<size_t>(i)] == e->Color;
        if (esta) continue;
        if (ColoresEnPaleta == 256) break;
        Paleta[static_cast<size_t>(ColoresEnPaleta++)] = e->Color;
    }
    UsarPaleta = ColoresEnPaleta <= 255;
}

namespace {

// The whole dictionary read from a file image into new lists, swapped in only when complete.
struct Diccionario {
    std::vector<std::unique_ptr<TEntrada>> entradas;
    std::array<IndiceLetra, 3> indices;
    std::array<TColor, 256> paleta{};
    bool usarPaleta = false;
};

// The first 12 bytes of a file: any digit may stand in the version's last place.
bool FirmaValida(std::string_view inicio) {
    if (inicio.size() < 12) return false;
    std::array<char, 12> firma;
    std::memcpy(firma.data(), inicio.data(), 12);
    if (firma[10] < '0' || firma[10] > '9') return false;
    firma[10] = '1';
    return std::memcmp(firma.data(), kFirma, 12) == 0;
}

constexpr char kFormatoDesconocido[] = "Formato desconocido de archivo.";

Diccionario LeerImagen(LectorEtm& flujo) {
    // What ends before a whole signature is of no known type.
    std::string_view firma;
    try {
        firma = flujo.Tomar(12);
    } catch (const ErrorDanado&) {
        throw ErrorFormato(kFormatoDesconocido);
    }
    if (!FirmaValida(firma)) throw ErrorFormato(kFormatoDesconocido);
    Diccionario d;
    d.usarPaleta = (flujo.LeerByte() & 1) != 0;
    if (d.usarPaleta)
        for (TColor& c : d.paleta)
            c = flujo.LeerInt32();

    // CrearDesdeFlujo reads colours by the global palette: set it for the read, and put the
    // old one back if the file turns out damaged.
    const auto paletaAntes = Paleta;
    const bool usarAntes = UsarPaleta;
    try {
        Paleta = d.paleta;
        UsarPaleta = d.usarPaleta;
        const size_t registro = 12 + (d.usarPaleta ? 1 : 4);
        const size_t n = LeerCuenta(flujo, registro);
        d.entradas.reserve(Cabida(flujo, n, registro));
        for (size_t i = 1; i <= n; ++i) {
            if (i % 200 == 0) AvisarEstado(Porcentaje("Cargando datos... ", i, n));
            d.entradas.push_back(TEntrada::CrearDesdeFlujo(flujo));
        }
        static const char* const kTextos[] = {"Cargando datos... 84%", "Cargando datos... 91%",
                                              "Cargando datos... 100%"};
        for (size_t k = 0; k < 3; ++k) {
            LeerIndice(flujo, d.indices[k], d.entradas);
            AvisarEstado(kTextos[k]);
        }
    } catch (...) {
        Paleta = paletaAntes;
        UsarPaleta = usarAntes;
        throw;
    }
    return d;
}

} // namespace

bool CargarDiccionario(const std::filesystem::path& archivo) {
    plataforma::LectorArchivo fuente(archivo, plataforma::Admite::TambienFlujos);
    // A stream (a pipe, a device) is read a piece at a time like a file, its bytes checked as
    // they come; nothing past the dictionary's end is read, so a stream that goes on after it
    // (or never ends) is left there.
    LectorEtm flujo(fuente, fuente.Tamano() >= 0 ? static_cast<std::uint64_t>(fuente.Tamano())
                                                 : kFlujoSinFin);
    AvisarEstado("Cargando datos...");
    try {
        Diccionario d = LeerImagen(flujo);
        Entradas = std::move(d.entradas);
        IndiceLetras = std::move(d.indices);
        InvalidarBusquedaDuplicados();
    } catch (...) {
        AvisarEstado("");
        throw;
    }
    AvisarEstado("");
    return true;
}

namespace {

// Writes the whole file image into `flujo`, handing it to `vaciar` now and then, which may
// take the bytes out.
template <class Vaciar> void EscribirImagen(std::string& flujo, Vaciar&& vaciar) {
    ArmarPaleta();
    const size_t n = Entradas.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + kAdelanto < n) __builtin_prefetch(&Entradas[i + kAdelanto]->Posicion, 1);
        Entradas[i]->Posicion = static_cast<std::int32_t>(i);
    }
    flujo.append(kFirma, 12);
    flujo += static_cast<char>(UsarPaleta ? 1 : 0);
    if (UsarPaleta)
        for (TColor c : Paleta)
            EscribirInt32(flujo, c);
    EscribirInt32(flujo, static_cast<std::int32_t>(n));
    BuscadorPaleta buscador;
    for (size_t i = 0; i < n; ++i) {
        if (i % 200 == 0) {
            AvisarEstado(Porcentaje("Grabando... ", i, n));
            vaciar(flujo);
        }
        if (i + kAdelanto < n) {
            __builtin_prefetch(Entradas[i + kAdelanto].get());
            __builtin_prefetch(&Entradas[i + kAdelanto]->Posicion);
        }
        EscribirRegistro(flujo, *Entradas[i], buscador);
    }
    static const char* const kTextos[] = {"Grabando... 84%", "Grabando... 91%", "Grabando... 100%"};
    for (size_t k = 0; k < 3; ++k) {
        EscribirIndice(flujo, IndiceLetras[k], vaciar);
        AvisarEstado(kTextos[k]);
    }
}

} // namespace

std::string ImagenDiccionario() {
    std::string flujo;
    EscribirImagen(flujo, NoVaciar);
    return flujo;
}

void GrabarDiccionario(const std::filesystem::path& archivo, plataforma::Copia copia) {
    AvisarEstado("Grabando...");
    try {
        // The image goes to the temporary file a piece at a time, so saving needs no buffer
        // the size of the file; the target is replaced only once all of it is on disk.
        plataforma::EscritorArchivo escritor(archivo, copia);
        std::string flujo;
        flujo.reserve(2 * kPieza);
        EscribirImagen(flujo, [&](std::string& f) {
            if (f.size() < kPieza) return;
            escritor.Escribir(f);
            f.clear();
        });
        escritor.Escribir(flujo);
        escritor.Confirmar();
    } catch (...) {
        AvisarEstado("");
        throw;
    }
    AvisarEstado("");
}
