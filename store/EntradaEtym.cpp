#include "store/EntradaEtym.h"

#include "platform/Errores.h"
#include "platform/Texto.h"
#include "store/ReservaEntradas.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>
#include <random>
#include <unordered_set>
#include <utility>

#ifndef VORNA_SANITIZE
namespace {

// Never destroyed, so entries held by other globals can still be released at exit.
ReservaEntradas& Reserva() {
    static ReservaEntradas* const r = new ReservaEntradas(sizeof(TEntrada), 4096);
    return *r;
}

} // namespace

void* TEntrada::operator new(size_t tam) {
    return tam == sizeof(TEntrada) ? Reserva().Tomar() : ::operator new(tam);
}

void TEntrada::operator delete(void* p, size_t tam) noexcept {
    if (tam == sizeof(TEntrada))
        Reserva().Devolver(p);
    else
        ::operator delete(p);
}

ReservaEntradas* ReservaDeEntradas() {
    return &Reserva();
}
#else
ReservaEntradas* ReservaDeEntradas() {
    return nullptr;
}
#endif

std::vector<std::unique_ptr<TEntrada>> Entradas;
std::array<IndiceLetra, 3> IndiceLetras;
int CampoOrden = 0;

namespace {

std::function<void(const std::string&)> g_aviso;

// Folding table: accented Latin letters to their plain letter, C to K and c to k.
struct Tablas {
    std::array<unsigned char, 256> pliegue{};
    std::array<unsigned char, 256> pliegueMayus{};
    Tablas() {
        for (int i = 0; i < 256; ++i)
            pliegue[static_cast<size_t>(i)] = static_cast<unsigned char>(i);
        auto rango = [&](int desde, int hasta, char a) {
            for (int i = desde; i <= hasta; ++i)
                pliegue[static_cast<size_t>(i)] = static_cast<unsigned char>(a);
        };
        rango('C', 'C', 'K');
        rango('c', 'c', 'k');
        rango(0xC0, 0xC6, 'A');
        rango(0xC8, 0xCB, 'E');
        rango(0xCC, 0xCF, 'I');
        rango(0xD1, 0xD1, 'N');
        rango(0xD2, 0xD6, 'O');
        rango(0xD9, 0xDC, 'U');
        rango(0xE0, 0xE6, 'a');
        rango(0xE8, 0xEB, 'e');
        rango(0xEC, 0xEF, 'i');
        rango(0xF1, 0xF1, 'n');
        rango(0xF2, 0xF6, 'o');
        rango(0xF9, 0xFC, 'u');
        for (size_t i = 0; i < 256; ++i)
            pliegueMayus[i] =
                static_cast<unsigned char>(MayusculaAscii(static_cast<char>(pliegue[i])));
    }
};
const Tablas kTablas;

inline unsigned char Plegar(char c) {
    return kTablas.pliegue[static_cast<unsigned char>(c)];
}
inline unsigned char PlegarMayus(char c) {
    return kTablas.pliegueMayus[static_cast<unsigned char>(c)];
}
inline bool EsLetraAZ(unsigned char c) {
    return c >= 'A' && c <= 'Z';
}
inline bool EsDigito(unsigned char c) {
    return c >= '0' && c <= '9';
}

const std::string& Campo(const TEntrada& e, int campo) {
    static const std::string vacio;
    switch (campo) {
    case 0:
        return e.Palabra;
    case 1:
        return e.Origen;
    case 2:
        return e.Raices;
    default:
        return vacio;
    }
}

} // namespace

void FijarAvisoEstado(std::function<void(const std::string&)> aviso) {
    g_aviso = std::move(aviso);
}

void AvisarEstado(const std::string& texto) {
    if (g_aviso) g_aviso(texto);
}

// --- Folding ------------------------------------------------------------------------------

std::string NormalizarTexto(std::string_view texto, bool SoloInicial) {
    std::string r(texto);
    if (SoloInicial) {
        if (r.empty()) return r;
        size_t i = 0;
        while (i < r.size() && static_cast<unsigned char>(r[i]) < 65)
            ++i;
        if (i < r.size()) r.erase(0, i);
        r[0] = static_cast<char>(Plegar(r[0]));
    } else {
        for (char& c : r)
            c = static_cast<char>(Plegar(c));
    }
    return r;
}

unsigned char PrimerSignificativo(std::string_view texto) {
    for (char c : texto) {
        const unsigned char u = PlegarMayus(c);
        if (EsLetraAZ(u) || EsDigito(u)) return u;
    }
    return 0;
}

unsigned char LetraInicial(std::string_view texto) {
    if (texto.empty()) return 0;
    size_t i = 0;
    while (i < texto.size() && static_cast<unsigned char>(texto[i]) < 65)
        ++i;
    if (i == texto.size()) i = 0;
    return PlegarMayus(texto[i]);
}

std::string ClaveOrden(std::string_view texto) {
    size_t i = 0;
    while (i < texto.size() && !EsLetraAZ(PlegarMayus(texto[i])))
        ++i;
    std::string r(texto.size() - i, '\0');
    for (size_t j = i; j < texto.size(); ++j)
        r[j - i] = static_cast<char>(PlegarMayus(texto[j]));
    return r;
}

const std::string& TextoClave(const TEntrada& e) {
    static const std::string espacio = " ";
    const std::string& t = Campo(e, CampoOrden);
    return t.empty() ? espacio : t;
}

namespace {

int CompararClaves(std::string_view a, std::string_view b) {
    const int c = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
    if (c != 0) return c < 0 ? -1 : 1;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

} // namespace

int CompararEntradas(const TEntrada& a, const TEntrada& b) {
    return CompararClaves(ClaveOrden(Campo(a, CampoOrden)), ClaveOrden(Campo(b, CampoOrden)));
}

// --- Sorting and indexes -------------------------------------------------------------------

namespace {

// An entry's sort key: the folded, upper-cased text without its leading non-letters, kept in
// a shared buffer. The first 8 bytes, big-endian and zero-padded, decide most comparisons
// without touching the buffer; when they tie, the whole keys are compared.
struct Item {
    std::uint64_t prefijo;
    const char* clave;
    std::uint32_t largo;
    std::uint32_t id; // the entry's place in the caller's table
};

// Writes the key of t at destino (room for t.size() bytes) and returns its item.
Item ArmarItem(std::string_view t, char* destino, std::uint32_t id) {
    size_t i = 0;
    while (i < t.size() && !EsLetraAZ(PlegarMayus(t[i])))
        ++i;
    for (size_t j = i; j < t.size(); ++j)
        destino[j - i] = static_cast<char>(PlegarMayus(t[j]));
    const size_t largo = t.size() - i;
    std::uint64_t prefijo = 0;
    for (size_t j = 0; j < 8; ++j)
        prefijo = (prefijo << 8) | (j < largo ? static_cast<unsigned char>(destino[j]) : 0u);
    return {prefijo, destino, static_cast<std::uint32_t>(largo), id};
}

int CompararItems(const Item& a, const Item& b) {
    if (a.prefijo != b.prefijo) return a.prefijo < b.prefijo ? -1 : 1;
    if (a.largo <= 8 && b.largo <= 8) return a.largo < b.largo ? -1 : (a.largo > b.largo ? 1 : 0);
    return CompararClaves({a.clave, a.largo}, {b.clave, b.largo});
}

// The quicksort of the dictionary, with its exact steps: they decide the order of equal keys.
// `pasos` holds the items, answers where each scan stops and swaps two items. Sub-ranges are
// independent, so an explicit stack replaces the recursion without changing the result.
// `hondo(L, R, nivel)` may take a range over before it is partitioned (and answers true);
// nivel counts the partitions above the range.
template <class Pasos, class Hondo>
void PasosQuicksort(Pasos& pasos, std::ptrdiff_t L0, std::ptrdiff_t R0, Hondo&& hondo) {
    struct Rango {
        std::ptrdiff_t L, R;
        size_t nivel;
    };
    std::vector<Rango> pendientes{{L0, R0, 0}};
    while (!pendientes.empty()) {
        auto [L, R, nivel] = pendientes.back();
        pendientes.pop_back();
        std::ptrdiff_t I;
        do {
            if (hondo(L, R, nivel)) break;
            ++nivel;
            I = L;
            std::ptrdiff_t J = R;
            const auto P = pasos.Pivote((L + R) / 2);
            do {
                I = pasos.Subir(I, P);
                J = pasos.Bajar(J, P);
                if (I <= J) {
                    pasos.Cambiar(I, J);
                    ++I;
                    --J;
                }
            } while (I <= J);
            if (L < J) pendientes.push_back({L, J, nivel});
            L = I;
        } while (I < R);
    }
}

// The steps as they read: each scan compares item after item with the pivot.
class PasosDirectos {
public:
    explicit PasosDirectos(std::vector<Item>& items) : items_(items) {}
    Item Pivote(std::ptrdiff_t p) const { return items_[static_cast<size_t>(p)]; }
    std::ptrdiff_t Subir(std::ptrdiff_t I, const Item& P) const {
        while (CompararItems(items_[static_cast<size_t>(I)], P) < 0)
            ++I;
        return I;
    }
    std::ptrdiff_t Bajar(std::ptrdiff_t J, const Item& P) const {
        while (CompararItems(items_[static_cast<size_t>(J)], P) > 0)
            --J;
        return J;
    }
    void Cambiar(std::ptrdiff_t I, std::ptrdiff_t J) {
        std::swap(items_[static_cast<size_t>(I)], items_[static_cast<size_t>(J)]);
    }

private:
    std::vector<Item>& items_;
};

// The same steps on items[L..R] with the items' ranks (equal keys, equal ranks) in a tree that
// keeps the largest and the smallest rank under each node: a scan finds where it stops in
// O(log n) however far that is. A partition then costs O(log n) per swap, and its swaps are
// never more than its smaller part holds, so the range takes O(n log² n) in any order.
class PasosArbol {
public:
    PasosArbol(std::vector<Item>& items, std::ptrdiff_t L, std::ptrdiff_t R)
        : items_(items), L_(L), base_(std::bit_ceil(static_cast<size_t>(R - L + 1))),
          mayor_(2 * base_, 0), menor_(2 * base_, UINT32_MAX) {
        const auto m = static_cast<std::uint32_t>(R - L + 1);
        std::vector<std::uint32_t> orden(m);
        std::iota(orden.begin(), orden.end(), 0u);
        auto item = [&](std::uint32_t k) { return items_[static_cast<size_t>(L_) + k]; };
        std::sort(orden.begin(), orden.end(), [&](std::uint32_t a, std::uint32_t b) {
            return CompararItems(item(a), item(b)) < 0;
        });
        std::uint32_t rango = 0;
        for (std::uint32_t k = 0; k < m; ++k) {
            if (k == 0 || CompararItems(item(orden[k - 1]), item(orden[k])) != 0) ++rango;
            mayor_[base_ + orden[k]] = menor_[base_ + orden[k]] = rango;
        }
        for (size_t v = base_ - 1; v > 0; --v)
            Actualizar(v);
    }
    std::uint32_t Pivote(std::ptrdiff_t p) const { return mayor_[Hoja(p)]; }
    // The first position from I whose rank is not below P.
    std::ptrdiff_t Subir(std::ptrdiff_t I, std::uint32_t P) const {
        size_t v = Hoja(I);
        if (mayor_[v] < P) {
            while ((v & 1) != 0 || mayor_[v + 1] < P)
                v >>= 1;
            for (++v; v < base_;)
                v = mayor_[2 * v] >= P ? 2 * v : 2 * v + 1;
        }
        return L_ + static_cast<std::ptrdiff_t>(v - base_);
    }
    // The last position up to J whose rank is not above P.
    std::ptrdiff_t Bajar(std::ptrdiff_t J, std::uint32_t P) const {
        size_t v = Hoja(J);
        if (menor_[v] > P) {
            while ((v & 1) == 0 || menor_[v - 1] > P)
                v >>= 1;
            for (--v; v < base_;)
                v = menor_[2 * v + 1] <= P ? 2 * v + 1 : 2 * v;
        }
        return L_ + static_cast<std::ptrdiff_t>(v - base_);
    }
    void Cambiar(std::ptrdiff_t I, std::ptrdiff_t J) {
        std::swap(items_[static_cast<size_t>(I)], items_[static_cast<size_t>(J)]);
        const size_t a = Hoja(I), b = Hoja(J);
        std::swap(mayor_[a], mayor_[b]);
        std::swap(menor_[a], menor_[b]);
        for (size_t v = a / 2; v > 0; v /= 2)
            Actualizar(v);
        for (size_t v = b / 2; v > 0; v /= 2)
            Actualizar(v);
    }

private:
    size_t Hoja(std::ptrdiff_t p) const { return base_ + static_cast<size_t>(p - L_); }
    void Actualizar(size_t v) {
        mayor_[v] = std::max(mayor_[2 * v], mayor_[2 * v + 1]);
        menor_[v] = std::min(menor_[2 * v], menor_[2 * v + 1]);
    }
    std::vector<Item>& items_;
    std::ptrdiff_t L_;
    size_t base_;
    std::vector<std::uint32_t> mayor_, menor_;
};

// The steps run as they read while the ranges stay shallow; a range deeper than 2·log2(n)
// has met an order that defeats the middle pivot (a hostile one makes the plain steps
// quadratic) and is finished by the same steps over the tree.
void Quicksort(std::vector<Item>& items) {
    if (items.empty()) return;
    const auto ultimo = static_cast<std::ptrdiff_t>(items.size()) - 1;
    const size_t hondo = 2 * static_cast<size_t>(std::bit_width(items.size()));
    PasosDirectos directos(items);
    PasosQuicksort(directos, 0, ultimo, [&](std::ptrdiff_t L, std::ptrdiff_t R, size_t nivel) {
        if (nivel <= hondo) return false;
        PasosArbol arbol(items, L, R);
        PasosQuicksort(arbol, L, R, [](std::ptrdiff_t, std::ptrdiff_t, size_t) { return false; });
        return true;
    });
}

// The letter index of n entries in key order: inicial is LetraInicial of the first key,
// significativo(i) PrimerSignificativo of the i-th, entrada(i) the i-th entry.
template <class Significativo, class Entrada>
IndiceLetra ArmarIndice(size_t n, unsigned char inicial, Significativo&& significativo,
                        Entrada&& entrada) {
    std::vector<size_t> cabezas;
    cabezas.reserve(30);
    cabezas.push_back(0);
    unsigned char b = inicial;
    size_t i = 0;
    while (i < n) {
        if (i + 200 < n && significativo(i + 200) == b) {
            i += 200;
            continue;
        }
        ++i;
        if (i < n) {
            const unsigned char c = significativo(i);
            if (c != b) {
                cabezas.push_back(i);
                b = c;
            }
        }
    }
    IndiceLetra nuevo;
    nuevo.reserve(cabezas.size());
    for (size_t h = 0; h < cabezas.size(); ++h) {
        const size_t fin = h + 1 < cabezas.size() ? cabezas[h + 1] : n;
        Grupo g;
        g.reserve(fin - cabezas[h]);
        for (size_t k = cabezas[h]; k < fin; ++k)
            g.push_back(entrada(k));
        nuevo.push_back(std::move(g));
    }
    return nuevo;
}

// Puts Entradas in the given order of the entries' current places.
void Reordenar(const std::vector<std::uint32_t>& orden) {
    std::vector<TEntrada*> antes(Entradas.size());
    for (size_t k = 0; k < Entradas.size(); ++k)
        antes[k] = Entradas[k].release();
    for (size_t k = 0; k < orden.size(); ++k)
        Entradas[k].reset(antes[orden[k]]);
}

} // namespace

void OrdenarEntradas() {
    const size_t n = Entradas.size();
    size_t total = 0;
    for (const auto& e : Entradas)
        total += Campo(*e, CampoOrden).size();
    std::string claves(total, '\0');
    std::vector<Item> items(n);
    for (size_t k = 0, pos = 0; k < n; ++k) {
        items[k] = ArmarItem(Campo(*Entradas[k], CampoOrden), claves.data() + pos,
                             static_cast<std::uint32_t>(k));
        pos += Campo(*Entradas[k], CampoOrden).size();
    }
    Quicksort(items);
    std::vector<std::uint32_t> orden(n);
    for (size_t k = 0; k < n; ++k)
        orden[k] = items[k].id;
    Reordenar(orden);
}

void ConstruirIndice(IndiceLetra& indice) {
    const size_t n = Entradas.size();
    if (n == 0) return;
    indice = ArmarIndice(
        n, LetraInicial(TextoClave(*Entradas[0])),
        [](size_t i) { return PrimerSignificativo(TextoClave(*Entradas[i])); },
        [](size_t i) { return Entradas[i].get(); });
}

namespace {
bool g_tablaValida = false;
TablaDuplicados g_tablaDiccionario;
} // namespace

void InvalidarBusquedaDuplicados() {
    g_tablaValida = false;
    g_tablaDiccionario.Vaciar();
}

// The three sorts and indexes of OrdenarEntradas and ConstruirIndice, with every entry read
// once: its three keys and first characters are taken in one pass, and the sorts and indexes
// then work on those compact tables (entries lie scattered in memory; their keys need not).
void RehacerIndices() {
    static const char* const kTextos[] = {"Ordenando... 0%", "Ordenando... 33%",
                                          "Ordenando... 66%"};
    const size_t n = Entradas.size();
    AvisarEstado(kTextos[0]);
    if (n > 0) {
        struct Campos {
            std::array<Item, 3> item;
            std::array<unsigned char, 3> significativo;
            std::array<unsigned char, 3> inicial;
        };
        std::array<size_t, 3> total{};
        for (const auto& e : Entradas)
            for (int f = 0; f < 3; ++f)
                total[static_cast<size_t>(f)] += Campo(*e, f).size();
        std::array<std::string, 3> claves;
        for (size_t f = 0; f < 3; ++f)
            claves[f].assign(total[f], '\0');
        std::vector<Campos> tabla(n);
        std::array<size_t, 3> pos{};
        for (size_t k = 0; k < n; ++k) {
            for (int f = 0; f < 3; ++f) {
                const auto uf = static_cast<size_t>(f);
                const std::string& t = Campo(*Entradas[k], f);
                tabla[k].item[uf] =
                    ArmarItem(t, claves[uf].data() + pos[uf], static_cast<std::uint32_t>(k));
                pos[uf] += t.size();
                const std::string_view clave = t.empty() ? std::string_view(" ") : t;
                tabla[k].significativo[uf] = PrimerSignificativo(clave);
                tabla[k].inicial[uf] = LetraInicial(clave);
            }
        }
        std::vector<std::uint32_t> orden(n);
        for (size_t k = 0; k < n; ++k)
            orden[k] = static_cast<std::uint32_t>(k);
        std::vector<Item> items(n);
        for (int paso = 0; paso < 3; ++paso) {
            if (paso > 0) AvisarEstado(kTextos[paso]);
            CampoOrden = 2 - paso;
            const auto f = static_cast<size_t>(CampoOrden);
            for (size_t k = 0; k < n; ++k)
                items[k] = tabla[orden[k]].item[f];
            Quicksort(items);
            for (size_t k = 0; k < n; ++k)
                orden[k] = items[k].id;
            IndiceLetras[f] = ArmarIndice(
                n, tabla[orden[0]].inicial[f],
                [&](size_t i) { return tabla[orden[i]].significativo[f]; },
                [&](size_t i) { return Entradas[orden[i]].get(); });
        }
        Reordenar(orden);
    } else {
        AvisarEstado(kTextos[1]);
        AvisarEstado(kTextos[2]);
    }
    CampoOrden = 0;
    InvalidarBusquedaDuplicados();
    AvisarEstado("");
}

void QuitarDeIndice(const TEntrada* entrada, IndiceLetra& indice) {
    for (Grupo& g : indice)
        g.erase(std::remove(g.begin(), g.end(), entrada), g.end());
}

void BorrarEntradas(std::span<const TEntrada* const> entradas) {
    if (entradas.empty()) return;
    const std::unordered_set<const TEntrada*> quitar(entradas.begin(), entradas.end());
    auto enQuitar = [&](const TEntrada* e) { return quitar.count(e) != 0; };
    for (int k = 0; k < 3; ++k) {
        CampoOrden = k;
        for (Grupo& g : IndiceLetras[static_cast<size_t>(k)])
            g.erase(std::remove_if(g.begin(), g.end(), enQuitar), g.end());
    }
    Entradas.erase(
        std::remove_if(Entradas.begin(), Entradas.end(),
                       [&](const std::unique_ptr<TEntrada>& e) { return enQuitar(e.get()); }),
        Entradas.end());
    InvalidarBusquedaDuplicados();
}

void BorrarEntrada(const TEntrada* entrada) {
    const TEntrada* una[] = {entrada};
    BorrarEntradas(una);
}

DiccionarioApartado ApartarDiccionario() {
    DiccionarioApartado a{std::move(Entradas), std::move(IndiceLetras)};
    Entradas.clear();
    for (auto& indice : IndiceLetras)
        indice.clear();
    InvalidarBusquedaDuplicados();
    return a;
}

void RestaurarDiccionario(DiccionarioApartado&& apartado) {
    Entradas = std::move(apartado.entradas);
    IndiceLetras = std::move(apartado.indices);
    InvalidarBusquedaDuplicados();
}

void ReiniciarDiccionario() {
    Entradas.clear();
    for (auto& indice : IndiceLetras)
        indice.clear();
    CampoOrden = 0;
    Paleta.fill(0);
    ColoresEnPaleta = 0;
    UsarPaleta = false;
    InvalidarBusquedaDuplicados();
}

// --- Duplicate lookup ---------------------------------------------------------------------

namespace {

// SipHash-1-3, a hash keyed with a secret: without the key nobody can choose entries that
// collide, so the table stays fast on any document. The key is drawn once per process; which
// entries are equal never depends on it, only where they sit in the table.
class SipHash {
public:
    SipHash() {
        static const std::array<std::uint64_t, 2> clave = [] {
            std::random_device azar;
            std::array<std::uint64_t, 2> k{};
            for (std::uint64_t& x : k)
                x = (static_cast<std::uint64_t>(azar()) << 32) ^ azar();
            return k;
        }();
        v0_ = clave[0] ^ 0x736F6D6570736575ULL;
        v1_ = clave[1] ^ 0x646F72616E646F6DULL;
        v2_ = clave[0] ^ 0x6C7967656E657261ULL;
        v3_ = clave[1] ^ 0x7465646279746573ULL;
    }
    void Bloque(std::uint64_t m) {
        v3_ ^= m;
        Ronda();
        v0_ ^= m;
        bytes_ += 8;
    }
    std::uint64_t Final() {
        const std::uint64_t b = bytes_ << 56;
        v3_ ^= b;
        Ronda();
        v0_ ^= b;
        v2_ ^= 0xFF;
        Ronda();
        Ronda();
        Ronda();
        return v0_ ^ v1_ ^ v2_ ^ v3_;
    }

private:
    void Ronda() {
        v0_ += v1_;
        v1_ = std::rotl(v1_, 13) ^ v0_;
        v0_ = std::rotl(v0_, 32);
        v2_ += v3_;
        v3_ = std::rotl(v3_, 16) ^ v2_;
        v0_ += v3_;
        v3_ = std::rotl(v3_, 21) ^ v0_;
        v2_ += v1_;
        v1_ = std::rotl(v1_, 17) ^ v2_;
        v2_ = std::rotl(v2_, 32);
    }
    std::uint64_t v0_, v1_, v2_, v3_;
    std::uint64_t bytes_ = 0;
};

// The upper-cased fields, each as its length and then its bytes eight at a time (the last
// piece padded with zeros): different entries always give different sequences.
std::uint64_t HashEntrada(const TEntrada& e) {
    SipHash h;
    for (const std::string* s : {&e.Palabra, &e.Origen, &e.Raices}) {
        h.Bloque(s->size());
        for (size_t i = 0; i < s->size(); i += 8) {
            std::uint64_t v = 0;
            for (size_t k = 0; k < 8 && i + k < s->size(); ++k)
                v |= static_cast<std::uint64_t>(
                         static_cast<unsigned char>(MayusculaAscii((*s)[i + k])))
                     << (8 * k);
            h.Bloque(v);
        }
    }
    return h.Final();
}

bool Iguales(const TEntrada& a, const TEntrada& b) {
    return IgualesSinCasoAscii(a.Palabra, b.Palabra) && IgualesSinCasoAscii(a.Origen, b.Origen) &&
           IgualesSinCasoAscii(a.Raices, b.Raices);
}

} // namespace

void TablaDuplicados::Reservar(size_t n) {
    size_t cap = 16;
    while (cap < n * 2)
        cap *= 2;
    if (cap <= celdas_.size()) return;
    plataforma::ArregloCeros<Celda> viejas(cap);
    std::swap(viejas, celdas_);
    const size_t mascara = celdas_.size() - 1;
    for (const Celda& c : viejas) {
        if (!c.entrada) continue;
        size_t i = c.hash & mascara;
        while (celdas_[i].entrada)
            i = (i + 1) & mascara;
        celdas_[i] = c;
    }
}

void TablaDuplicados::Crecer() {
    Reservar(celdas_.size());
}

TEntrada* TablaDuplicados::BuscarOAgregar(TEntrada* e) {
    if ((cantidad_ + 1) * 2 > celdas_.size()) Crecer();
    const std::uint64_t h = HashEntrada(*e);
    const size_t mascara = celdas_.size() - 1;
    for (size_t i = h & mascara;; i = (i + 1) & mascara) {
        Celda& c = celdas_[i];
        if (!c.entrada) {
            c = {h, e};
            ++cantidad_;
            return nullptr;
        }
        if (c.hash == h && Iguales(*c.entrada, *e)) return c.entrada; // the first one stays
    }
}

TEntrada* TablaDuplicados::Buscar(const TEntrada& e) const {
    if (cantidad_ == 0) return nullptr;
    const std::uint64_t h = HashEntrada(e);
    const size_t mascara = celdas_.size() - 1;
    for (size_t i = h & mascara;; i = (i + 1) & mascara) {
        const Celda& c = celdas_[i];
        if (!c.entrada) return nullptr;
        if (c.hash == h && Iguales(*c.entrada, e)) return c.entrada;
    }
}

void TablaDuplicados::Vaciar() {
    celdas_ = {};
    cantidad_ = 0;
}

void PrepararBusquedaDuplicados() {
    if (g_tablaValida) return;
    g_tablaDiccionario.Vaciar();
    g_tablaDiccionario.Reservar(Entradas.size());
    for (const Grupo& g : IndiceLetras[0])
        for (TEntrada* e : g)
            g_tablaDiccionario.Agregar(e);
    g_tablaValida = true;
}

bool TEntrada::BuscarDuplicado(TEntrada*& Encontrada, const TablaDuplicados* Lista) const {
    const TablaDuplicados* tabla = Lista;
    if (!tabla) {
        if (Entradas.empty()) return false;
        PrepararBusquedaDuplicados();
        tabla = &g_tablaDiccionario;
    }
    TEntrada* e = tabla->Buscar(*this);
    if (!e) return false;
    Encontrada = e;
    return true;
}
