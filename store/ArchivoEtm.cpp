// The .etm dictionary file: signature, flag byte, optional palette, entry records and the
// three index sections, all integers little-endian.
#include "store/ArchivoEtm.h"

#include "platform/Archivos.h"
#include "platform/Errores.h"
#include "store/Duplicados.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>

std::array<TColor, 256> Paleta{};
int ColoresEnPaleta = 0;
bool UsarPaleta = false;

namespace {

constexpr char kFirma[12] = {'E', 'T', 'M', '_', 'F', 'I', 'L', 'E', 'v', '2', '1', '\x1A'};
constexpr char kDanado[] = "El archivo está dañado.";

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

// Moves the unread bytes to the front of the buffer and reads on until n bytes are there (a
// whole piece when the file has it, so most reads need no refill).
void LectorEtm::Rellenar(size_t n) {
    constexpr size_t kPieza = 1 << 20;
    const size_t quedan = datos_.size() - pos_;
    const size_t quiero =
        static_cast<size_t>(std::min<std::uint64_t>(std::max(n, kPieza), quedan + pendientes_));
    if (buf_.size() < quiero) {
        std::string nuevo(quiero, '\0');
        if (quedan) std::memcpy(nuevo.data(), datos_.data() + pos_, quedan);
        buf_.swap(nuevo);
    } else if (quedan) {
        std::memmove(buf_.data(), datos_.data() + pos_, quedan);
    }
    size_t hay = quedan;
    while (hay < quiero) {
        const size_t r = archivo_->Leer(buf_.data() + hay, quiero - hay);
        if (r == 0) throw ErrorDanado(kDanado); // the file got shorter while it was read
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
    indice.reserve(std::min<std::uint64_t>(grupos, flujo.Restantes() / sizeof(Grupo)));
    for (size_t g = 0; g < grupos; ++g) {
        const size_t m = LeerCuenta(flujo, 4);
        Grupo grupo;
        grupo.reserve(m);
        for (size_t k = 0; k < m; ++k) {
            const std::int32_t p = flujo.LeerInt32();
            if (p < 0 || static_cast<size_t>(p) >= entradas.size()) throw ErrorDanado(kDanado);
            grupo.push_back(entradas[static_cast<size_t>(p)].get());
        }
        indice.push_back(std::move(grupo));
    }
}

namespace {

// Appends one index section; `vaciar` may take the bytes written so far after each group.
// Each entry's Posicion must hold its place in the entry sequence written before.
template <class Vaciar>
void EscribirIndice(std::string& flujo, const IndiceLetra& indice, Vaciar&& vaciar) {
    EscribirInt32(flujo, static_cast<std::int32_t>(indice.size()));
    for (const Grupo& g : indice) {
        EscribirInt32(flujo, static_cast<std::int32_t>(g.size()));
        for (const TEntrada* e : g)
            EscribirInt32(flujo, e->Posicion);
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
    for (const auto& e : Entradas) {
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
    if (flujo.Restantes() < 12 || !FirmaValida(flujo.Tomar(12)))
        throw ErrorFormato(kFormatoDesconocido);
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
        const size_t n = LeerCuenta(flujo, 12 + (d.usarPaleta ? 1 : 4));
        d.entradas.reserve(n);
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
    // A regular file is read piece by piece; anything else (a pipe) whole, once its first
    // bytes have shown a dictionary: a device that never ends is refused there.
    std::string entero;
    std::optional<LectorEtm> flujo;
    if (fuente.Tamano() >= 0) {
        flujo.emplace(fuente, static_cast<std::uint64_t>(fuente.Tamano()));
    } else {
        std::array<char, 12> firma;
        const size_t leidos = fuente.LeerCompleto(firma.data(), firma.size());
        if (!FirmaValida({firma.data(), leidos})) throw ErrorFormato(kFormatoDesconocido);
        entero = plataforma::LeerTodo(fuente);
        entero.insert(0, firma.data(), leidos);
        flujo.emplace(entero);
    }
    AvisarEstado("Cargando datos...");
    try {
        Diccionario d = LeerImagen(*flujo);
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
    for (size_t i = 0; i < n; ++i)
        Entradas[i]->Posicion = static_cast<std::int32_t>(i);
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

void GrabarDiccionario(const std::filesystem::path& archivo) {
    AvisarEstado("Grabando...");
    try {
        // The image goes to the temporary file a piece at a time, so saving needs no buffer
        // the size of the file; the target is replaced only once all of it is on disk.
        constexpr size_t kPieza = 1 << 20;
        plataforma::EscritorArchivo escritor(archivo);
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
