// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/Orden.h"

#include "platform/MemoriaCeros.h"
#include "store/Duplicados.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// An entry's sort key: the folded, upper-cased text without its leading non-letters. Its
// first 8 bytes, big-endian and zero-padded, are the prefix, which decides most comparisons;
// the bytes past them (the tail) are kept in a shared buffer for the keys that tie on it.
struct Item {
    std::uint64_t prefijo;
    const char* cola;
    std::uint32_t largo; // of the whole key
    std::uint32_t id;    // the entry's place in the caller's table
};

size_t LargoCola(const Item& i) {
    return i.largo > 8 ? i.largo - 8 : 0;
}

// Writes the key of t at destino (room for t.size() bytes) and returns its item; only the
// tail stays at destino, so the next key may be written LargoCola bytes on.
Item ArmarItem(std::string_view t, char* destino, std::uint32_t id) {
    const size_t largo = EscribirClaveOrden(t, destino);
    std::uint64_t prefijo = 0;
    for (size_t j = 0; j < 8; ++j)
        prefijo = (prefijo << 8) | (j < largo ? static_cast<unsigned char>(destino[j]) : 0u);
    if (largo > 8) std::memmove(destino, destino + 8, largo - 8);
    return {prefijo, destino, static_cast<std::uint32_t>(largo), id};
}

// Keys with equal prefixes: when either is no longer than 8 bytes, the whole of it is the
// other's beginning, so the shorter comes first; else their tails decide.
int CompararItems(const Item& a, const Item& b) {
    if (a.prefijo != b.prefijo) return a.prefijo < b.prefijo ? -1 : 1;
    if (a.largo <= 8 || b.largo <= 8) return a.largo < b.largo ? -1 : (a.largo > b.largo ? 1 : 0);
    return CompararClaves({a.cola, LargoCola(a)}, {b.cola, LargoCola(b)});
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
    explicit PasosDirectos(std::span<Item> items) : items_(items) {}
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
    std::span<Item> items_;
};

// The same steps on items[L..R] with the items' ranks (equal keys, equal ranks) in a tree that
// keeps the largest and the smallest rank under each node: a scan finds where it stops in
// O(log n) however far that is. A partition then costs O(log n) per swap, and its swaps are
// never more than its smaller part holds, so the range takes O(n log² n) in any order.
class PasosArbol {
public:
    PasosArbol(std::span<Item> items, std::ptrdiff_t L, std::ptrdiff_t R)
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
    std::span<Item> items_;
    std::ptrdiff_t L_;
    size_t base_;
    std::vector<std::uint32_t> mayor_, menor_;
};

// The steps run as they read while the ranges stay shallow; a range deeper than 2·log2(n)
// has met an order that defeats the middle pivot (a hostile one makes the plain steps
// quadratic) and is finished by the same steps over the tree.
void Quicksort(std::span<Item> items) {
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

// Entries are often read in an order other than the one they lie in memory in (the last
// sort's): their place in Entradas this many steps on, and the entry half as many on, are
// fetched while the current one is worked.
constexpr size_t kAdelanto = 16;

// The letter index, for CampoOrden's key, of the n entries at places lugar(0), lugar(1), ...
// in key order. A group's first character is looked up only where the letter may change.
template <class Lugar> IndiceLetra ArmarIndice(size_t n, Lugar&& lugar) {
    const auto significativo = [&](size_t i) {
        return PrimerSignificativo(TextoClave(*Entradas[lugar(i)]));
    };
    std::vector<size_t> cabezas;
    cabezas.reserve(30);
    cabezas.push_back(0);
    unsigned char b = LetraInicial(TextoClave(*Entradas[lugar(0)]));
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
        for (size_t k = cabezas[h]; k < fin; ++k) {
            if (k + kAdelanto < n) __builtin_prefetch(&Entradas[lugar(k + kAdelanto)]);
            g.push_back(Entradas[lugar(k)].get());
        }
        nuevo.push_back(std::move(g));
    }
    return nuevo;
}

// Sorts the entries at places lugar(0), lugar(1), ... by their `campo` field with the
// dictionary's steps, and writes their places in the new order to orden. claves has room
// for the field's key tails and, after them, its longest text; items for all the entries.
template <class Lugar>
void OrdenarPor(int campo, Lugar&& lugar, char* claves, std::span<Item> items,
                std::span<std::uint32_t> orden) {
    const size_t n = items.size();
    for (size_t k = 0, pos = 0; k < n; ++k) {
        if (k + kAdelanto < n) __builtin_prefetch(&Entradas[lugar(k + kAdelanto)]);
        if (k + kAdelanto / 2 < n) __builtin_prefetch(Entradas[lugar(k + kAdelanto / 2)].get());
        const std::uint32_t id = lugar(k);
        items[k] = ArmarItem(CampoEntrada(*Entradas[id], campo), claves + pos, id);
        pos += LargoCola(items[k]);
    }
    Quicksort(items);
    for (size_t k = 0; k < n; ++k)
        orden[k] = items[k].id;
}

std::uint32_t MismoLugar(size_t k) {
    return static_cast<std::uint32_t>(k);
}

// Puts Entradas in the given order of the entries' current places: entry orden[k] goes to
// place k. Moves each cycle of the permutation in place, so it takes no second list; orden is
// used up.
void Reordenar(std::span<std::uint32_t> orden) {
    for (size_t i = 0; i < orden.size(); ++i) {
        if (orden[i] == i) continue;
        std::unique_ptr<TEntrada> primera = std::move(Entradas[i]);
        for (size_t j = i;;) {
            const size_t k = std::exchange(orden[j], static_cast<std::uint32_t>(j));
            if (k == i) {
                Entradas[j] = std::move(primera);
                break;
            }
            Entradas[j] = std::move(Entradas[k]);
            j = k;
        }
    }
}

} // namespace

void OrdenarEntradas() {
    const size_t n = Entradas.size();
    size_t total = 0;
    for (const auto& e : Entradas)
        total += CampoEntrada(*e, CampoOrden).size();
    std::string claves(total, '\0');
    std::vector<Item> items(n);
    std::vector<std::uint32_t> orden(n);
    OrdenarPor(CampoOrden, MismoLugar, claves.data(), items, orden);
    Reordenar(orden);
}

void ConstruirIndice(IndiceLetra& indice) {
    const size_t n = Entradas.size();
    if (n == 0) return;
    indice = ArmarIndice(n, MismoLugar);
}

// The three sorts and indexes of OrdenarEntradas and ConstruirIndice. Each pass sorts one
// field's keys, from the order the pass before left, in one buffer the passes share; the
// indexes follow. The memory it takes is one field's keys and a few words per entry, from
// the system's huge pages where it offers them (millions of entries would otherwise fault it
// in a small page at a time).
void RehacerIndices() {
    static const char* const kTextos[] = {"Ordenando... 0%", "Ordenando... 33%",
                                          "Ordenando... 66%"};
    const size_t n = Entradas.size();
    AvisarEstado(kTextos[0]);
    if (n > 0) {
        // Room for every field's tails and, after them, its longest text written whole.
        std::array<size_t, 3> colas{}, mayor{};
        for (const auto& e : Entradas) {
            for (int f = 0; f < 3; ++f) {
                const size_t largo = CampoEntrada(*e, f).size();
                const auto uf = static_cast<size_t>(f);
                colas[uf] += largo > 8 ? largo - 8 : 0;
                mayor[uf] = std::max(mayor[uf], largo);
            }
        }
        size_t espacio = 0;
        for (size_t f = 0; f < 3; ++f)
            espacio = std::max(espacio, colas[f] + mayor[f]);
        // The order each sort leaves, by field; each pass starts from the one before's.
        std::array<plataforma::ArregloCeros<std::uint32_t>, 3> ordenes;
        {
            plataforma::ArregloCeros<char> claves(espacio);
            plataforma::ArregloCeros<Item> items(n);
            for (int paso = 0; paso < 3; ++paso) {
                if (paso > 0) AvisarEstado(kTextos[paso]);
                const auto f = static_cast<size_t>(2 - paso);
                const auto lugar = [&](size_t k) {
                    return paso == 0 ? MismoLugar(k) : ordenes[f + 1][k];
                };
                ordenes[f] = plataforma::ArregloCeros<std::uint32_t>(n);
                OrdenarPor(static_cast<int>(f), lugar, claves.begin(), {items.begin(), n},
                           {ordenes[f].begin(), n});
            }
        }
        // The indexes are built once the sorts' arrays are gone: the memory they free is what
        // the indexes take.
        for (int campo = 2; campo >= 0; --campo) {
            CampoOrden = campo;
            const auto& orden = ordenes[static_cast<size_t>(campo)];
            IndiceLetras[static_cast<size_t>(campo)] =
                ArmarIndice(n, [&](size_t i) { return orden[i]; });
            if (campo > 0) ordenes[static_cast<size_t>(campo)] = {};
        }
        Reordenar({ordenes[0].begin(), n});
    } else {
        AvisarEstado(kTextos[1]);
        AvisarEstado(kTextos[2]);
    }
    CampoOrden = 0;
    InvalidarBusquedaDuplicados();
    AvisarEstado("");
}
