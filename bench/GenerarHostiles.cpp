// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// generar-hostiles: inputs built to defeat the dictionary's sort and its duplicate table, each
// with a peer of the same size and an ordinary shape, for bench/hostiles.sh. Deterministic.
//   generar-hostiles orden N HOSTIL.etm EMPATES.etm BARAJADO.etm
//       N entries with distinct words, stored so that the word sort of RehacerIndices meets
//       them in the order McIlroy's adversary gives for the middle pivot (every partition
//       splits off one entry only); the same with the thousand highest words equal in pairs
//       (the ranges that go deep then hold equal keys); and the first entries shuffled.
//   generar-hostiles colisiones N HOSTIL.rtf AZAR.rtf
//       an index of N distinct entries whose fields all give one value in the fixed,
//       unkeyed mix the duplicate table hashed with before its key, and an index of N random
//       entries of the same shape.
#include "platform/Archivos.h"
#include "platform/Errores.h"
#include "platform/Texto.h"
#include "store/ArchivoEtm.h"
#include "store/EntradaEtym.h"
#include "store/Orden.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Orden(size_t n, const char* hostil, const char* empates, const char* barajado) {
    std::mt19937_64 azar(20261216);
    std::set<std::string> vistas;
    std::vector<std::string> palabras;
    while (palabras.size() < n) {
        std::string w(10, ' ');
        for (char& c : w)
            c = static_cast<char>('a' + azar() % 26);
        if (vistas.insert(ClaveOrden(w)).second) palabras.push_back(w);
    }
    std::sort(palabras.begin(), palabras.end(), [](const std::string& a, const std::string& b) {
        return ClaveOrden(a) < ClaveOrden(b);
    });

    // rango[i]: the rank of the word the word sort must find at position i.
    std::vector<size_t> lugar(n), rango(n);
    std::iota(lugar.begin(), lugar.end(), size_t{0});
    for (size_t L = 0; L < n; ++L) {
        const size_t m = (L + n - 1) / 2;
        rango[lugar[m]] = L;
        std::swap(lugar[L], lugar[m]);
    }

    // The roots and origins are all equal, so their two sorts only move entries around in a
    // way fixed by n: find where each stored entry reaches before the word sort.
    ReiniciarDiccionario();
    for (size_t i = 0; i < n; ++i)
        Entradas.push_back(std::make_unique<TEntrada>("", "Q", "KAL", static_cast<TColor>(i)));
    CampoOrden = 2;
    OrdenarEntradas();
    CampoOrden = 1;
    OrdenarEntradas();
    std::vector<size_t> guardada(n); // the stored place of the entry at each position
    for (size_t p = 0; p < n; ++p)
        guardada[p] = static_cast<size_t>(Entradas[p]->Color);

    auto grabar = [&](const std::vector<size_t>& rangoGuardado, const char* archivo) {
        ReiniciarDiccionario();
        for (size_t i = 0; i < n; ++i)
            Entradas.push_back(std::make_unique<TEntrada>(palabras[rangoGuardado[i]], "Q", "KAL"));
        Grupo todas;
        for (const auto& e : Entradas)
            todas.push_back(e.get());
        for (IndiceLetra& indice : IndiceLetras)
            indice = {todas};
        GrabarDiccionario(archivo);
    };
    std::vector<size_t> rangoGuardado(n);
    for (size_t p = 0; p < n; ++p)
        rangoGuardado[guardada[p]] = rango[p];
    grabar(rangoGuardado, hostil);
    std::vector<size_t> pares = rangoGuardado;
    for (size_t& r : pares)
        if (r + 1000 >= n && (n - 1 - r) % 2 == 1) ++r;
    grabar(pares, empates);
    std::shuffle(rangoGuardado.begin(), rangoGuardado.end(), azar);
    grabar(rangoGuardado, barajado);
}

// The fixed mix: each field upper-cased, eight bytes at a time, the last piece with the
// field's length in its top byte.
constexpr std::uint64_t kPor = 0xBF58476D1CE4E5B9ULL;
std::uint64_t Mezclar(std::uint64_t h, std::uint64_t v) {
    h = (h ^ v) * kPor;
    return h ^ (h >> 31);
}
std::uint64_t Desmezclar(std::uint64_t y) { // the x with Mezclar(0, x) == y
    y ^= (y >> 31) ^ (y >> 62);
    std::uint64_t inverso = kPor; // Newton's iteration for the inverse modulo 2^64
    for (int i = 0; i < 5; ++i)
        inverso *= 2 - kPor * inverso;
    return y * inverso;
}
std::uint64_t Bytes(std::string_view s) {
    std::uint64_t v = 0;
    for (size_t k = 0; k < s.size(); ++k)
        v |= static_cast<std::uint64_t>(static_cast<unsigned char>(MayusculaAscii(s[k])))
             << (8 * k);
    return v;
}

// Bytes a root can hold that reach the entry unchanged: no blanks or controls, nothing that
// cuts or groups an entry text, no small letters (the hash upper-cases them).
bool Valido(unsigned char c) {
    if (c <= 0x20 || c == 0x7F || (c >= 0x80 && c <= 0xA0) || c == 0xAD) return false;
    if (c >= 'a' && c <= 'z') return false;
    return c != '(' && c != ')' && c != ';' && c != ',';
}

std::string Rtf(const std::vector<std::string>& raices) {
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Times New Roman;}}\r\n"
                      "\\pard -A-\\par\r\n";
    char hex[8];
    for (const std::string& r : raices) {
        out += "kal (Q) ";
        for (char c : r) {
            const auto u = static_cast<unsigned char>(c);
            if (u >= 0x80) {
                std::snprintf(hex, sizeof hex, "\\'%02x", u);
                out += hex;
            } else {
                if (c == '\\' || c == '{' || c == '}') out += '\\';
                out += c;
            }
        }
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

void Colisiones(size_t n, const char* hostil, const char* aleatorio) {
    std::vector<unsigned char> validos;
    for (int c = 0; c < 256; ++c)
        if (Valido(static_cast<unsigned char>(c))) validos.push_back(static_cast<unsigned char>(c));

    // Word "kal", origin "Q", roots of 15 bytes: a free first piece of 8, then the 7 that
    // bring the mix to the same value every time.
    std::uint64_t antes = 0x9E3779B97F4A7C15ULL;
    antes = Mezclar(antes, Bytes("kal") ^ (std::uint64_t{3} << 56));
    antes = Mezclar(antes, Bytes("Q") ^ (std::uint64_t{1} << 56));
    const std::uint64_t objetivo = Desmezclar(0x0123456789ABCDEFULL) ^ (std::uint64_t{15} << 56);
    std::vector<std::string> raices;
    std::array<size_t, 8> cifras{}; // the free piece, counted in the valid bytes
    std::string r(15, static_cast<char>(validos[0]));
    while (raices.size() < n) {
        for (size_t k = 0; k < 8; ++k) {
            if (++cifras[k] < validos.size()) {
                r[k] = static_cast<char>(validos[cifras[k]]);
                break;
            }
            cifras[k] = 0;
            r[k] = static_cast<char>(validos[0]);
        }
        const std::uint64_t cola =
            Mezclar(antes, Bytes(std::string_view(r).substr(0, 8))) ^ objetivo;
        if (cola >> 56) continue;
        bool bien = true;
        for (size_t k = 0; k < 7 && bien; ++k) {
            r[8 + k] = static_cast<char>(cola >> (8 * k));
            bien = Valido(static_cast<unsigned char>(r[8 + k]));
        }
        if (bien) raices.push_back(r);
    }
    plataforma::GrabarArchivo(hostil, Rtf(raices));

    std::mt19937_64 azar(20261216);
    std::set<std::string> vistas;
    raices.clear();
    while (raices.size() < n) {
        std::string otra(15, '\0');
        for (char& c : otra)
            c = static_cast<char>(validos[azar() % validos.size()]);
        if (vistas.insert(otra).second) raices.push_back(otra);
    }
    plataforma::GrabarArchivo(aleatorio, Rtf(raices));
}

} // namespace

int main(int argc, char** argv) {
    const std::string modo = argc > 1 ? argv[1] : "";
    const long n = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 0;
    if (!((modo == "orden" && argc == 6) || (modo == "colisiones" && argc == 5)) || n <= 0) {
        std::fputs("uso: generar-hostiles orden N HOSTIL EMPATES BARAJADO\n"
                   "     generar-hostiles colisiones N HOSTIL AZAR\n",
                   stderr);
        return 2;
    }
    try {
        if (modo == "orden")
            Orden(static_cast<size_t>(n), argv[3], argv[4], argv[5]);
        else
            Colisiones(static_cast<size_t>(n), argv[3], argv[4]);
    } catch (const ErrorVorna& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
