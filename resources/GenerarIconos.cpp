// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Build tool: turns the executable's icons, drawn as XPM pictures, into PNG files and writes
// the C++ source that carries them in the core (plataforma::IconoPng), in the order given.
//   vorna-iconos-gen OUT.cpp ICON.xpm...
// It stands apart from the core, which is built from its output.
#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Every icon must be exactly this size; LeerXpm enforces it and Png relies on it without checking.
constexpr int kLado = 32;

struct Rgba {
    // The all-zero default is fully transparent black, which is what "None" sets.
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// The quoted strings of an XPM file, in order.
std::vector<std::string> Cadenas(const std::string& texto) {
    std::vector<std::string> r;
    // After each closing quote the search restarts past it, so quotes pair off in order; an
    // opening quote with no partner throws.
    for (size_t p = texto.find('"'); p != std::string::npos; p = texto.find('"', p)) {
        const size_t fin = texto.find('"', p + 1);
        if (fin == std::string::npos) throw std::runtime_error("comillas sin cerrar");
        r.push_back(texto.substr(p + 1, fin - p - 1));
        p = fin + 1;
    }
    return r;
}

std::uint8_t Hex2(std::string_view s) {
    // stoi in base 16 throws on non-hex text, which main catches as std::exception.
    return static_cast<std::uint8_t>(std::stoi(std::string(s), nullptr, 16));
}

// A 32 × 32 picture of one character per pixel, whose colours are "None" or "#RRGGBB".
std::vector<Rgba> LeerXpm(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    if (!f) throw std::runtime_error("no puede leerse");
    const std::string texto{std::istreambuf_iterator<char>(f), {}};
    const auto cadenas = Cadenas(texto);
    if (cadenas.empty()) throw std::runtime_error("no es una imagen XPM");
    int ancho = 0, alto = 0, colores = 0, porPixel = 0;
    // The header string holds width, height, colour count and characters per pixel; missing fields
    // stay 0 and fail the checks below.
    std::istringstream(cadenas[0]) >> ancho >> alto >> colores >> porPixel;
    if (ancho != kLado || alto != kLado || porPixel != 1)
        throw std::runtime_error("se espera una imagen de 32 × 32 con un carácter por píxel");
    // Exactly one header, one string per colour and one per row are accepted: 4 colours need 37
    // strings.
    if (colores < 1 || cadenas.size() != static_cast<size_t>(1 + colores + alto))
        throw std::runtime_error("cantidad de líneas equivocada");
    std::map<char, Rgba> tabla;
    for (int i = 1; i <= colores; ++i) {
        const std::string& c = cadenas[static_cast<size_t>(i)];
        // The key is the first character and the value follows the first " c " after it; a
        // repeated key keeps the last definition.
        const size_t clave = c.find(" c ", 1);
        if (c.empty() || clave == std::string::npos)
            throw std::runtime_error("color sin clave c: " + c);
        const std::string valor = c.substr(clave + 3);
        if (valor == "None")
            tabla[c[0]] = {};
        else if (valor.size() == 7 && valor[0] == '#')
            tabla[c[0]] = {Hex2(valor.substr(1, 2)), Hex2(valor.substr(3, 2)),
                           Hex2(valor.substr(5, 2)), 255};
        else
            throw std::runtime_error("color no admitido: " + valor);
    }
    std::vector<Rgba> pixeles;
    // Pixels are appended row by row from the top, 1024 in all, the order Png reads them in.
    for (int y = 0; y < alto; ++y) {
        const std::string& fila = cadenas[static_cast<size_t>(1 + colores + y)];
        if (fila.size() != static_cast<size_t>(ancho))
            throw std::runtime_error("fila de largo equivocado");
        for (char c : fila) {
            const auto it = tabla.find(c);
            if (it == tabla.end()) throw std::runtime_error(std::string("píxel sin color: ") + c);
            pixeles.push_back(it->second);
        }
    }
    return pixeles;
}

std::uint32_t Crc32(std::string_view datos) {
    // The table is built once on first call, using the reflected polynomial and the start and
    // final inversion that PNG chunk CRCs need.
    static const auto tabla = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : datos)
        c = tabla[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(std::string_view datos) {
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : datos) {
        // Both sums are taken modulo 65521 and a starts at 1, as zlib's checksum requires.
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

void Agregar32(std::string& s, std::uint32_t v) {
    // Most significant byte first, the byte order PNG uses.
    for (int corrimiento = 24; corrimiento >= 0; corrimiento -= 8)
        s += static_cast<char>(v >> corrimiento & 0xFF);
}

void Trozo(std::string& png, std::string_view tipo, std::string_view datos) {
    // The length counts only the data, while the CRC covers the type and the data but not the
    // length.
    Agregar32(png, static_cast<std::uint32_t>(datos.size()));
    std::string cuerpo(tipo);
    cuerpo += datos;
    png += cuerpo;
    Agregar32(png, Crc32(cuerpo));
}

// An 8-bit RGBA PNG; the pixels go in one stored (uncompressed) deflate block, which a
// 32 × 32 picture fits.
std::string Png(const std::vector<Rgba>& pixeles) {
    std::string filas;
    for (int y = 0; y < kLado; ++y) {
        // Each row is a filter byte plus 32 × 4 bytes, 129 bytes; the 32 rows total 4128, within
        // the 65535 a stored block and the 16-bit cast allow.
        filas += '\0'; // no filter
        for (int x = 0; x < kLado; ++x) {
            const Rgba& p = pixeles[static_cast<size_t>(y * kLado + x)];
            filas += {static_cast<char>(p.r), static_cast<char>(p.g), static_cast<char>(p.b),
                      static_cast<char>(p.a)};
        }
    }
    const auto largo = static_cast<std::uint16_t>(filas.size());
    // 0x78 0x01 is a zlib header for deflate with a 32 KB window; 0x7801 is a multiple of 31, as
    // the header check requires.
    std::string zlib = "\x78\x01";
    // Bit 0 marks the final block and the next two bits, 00, mean stored; the rest of the byte is
    // padding, so LEN starts on the next byte.
    zlib += '\x01'; // the last block, stored
    // LEN little-endian, then NLEN, its ones' complement.
    zlib += {static_cast<char>(largo & 0xFF), static_cast<char>(largo >> 8),
             static_cast<char>(~largo & 0xFF), static_cast<char>((~largo >> 8) & 0xFF)};
    zlib += filas;
    // The Adler-32 of the uncompressed rows ends the zlib stream, big-endian.
    Agregar32(zlib, Adler32(filas));

    std::string cabecera;
    Agregar32(cabecera, kLado);
    Agregar32(cabecera, kLado);
    // Colour type 6 means RGBA; the three zeros are compression method, filter method and
    // interlace.
    cabecera += {8, 6, 0, 0, 0}; // 8 bits, RGBA, deflate, adaptive filters, no interlace
    std::string png = "\x89PNG\r\n\x1A\n";
    Trozo(png, "IHDR", cabecera);
    Trozo(png, "IDAT", zlib);
    Trozo(png, "IEND", {});
    return png;
}

} // namespace

// Icon i is the i-th picture after the output name. Any bad picture stops the run before the
// output is opened, leaving an existing OUT.cpp untouched; exit code 2 means bad usage.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "uso: vorna-iconos-gen SALIDA.cpp ICONO.xpm...\n";
        return 2;
    }
    std::ostringstream fuente;
    fuente << "// Generated by vorna-iconos-gen from the pictures in resources/.\n"
              "#include \"platform/RecursoIconos.h\"\n\n"
              "namespace plataforma {\nnamespace {\n";
    const int iconos = argc - 2;
    for (int i = 0; i < iconos; ++i) {
        std::string png;
        try {
            png = Png(LeerXpm(argv[i + 2]));
        } catch (const std::exception& e) {
            std::cerr << "vorna-iconos-gen: " << argv[i + 2] << ": " << e.what() << '\n';
            return 1;
        }
        fuente << "constexpr unsigned char kIcono" << i << "[] = {";
        // Bytes are written as decimal numbers, 16 to a line.
        for (size_t j = 0; j < png.size(); ++j)
            fuente << (j % 16 == 0 ? "\n    " : " ")
                   << static_cast<int>(static_cast<unsigned char>(png[j])) << ',';
        fuente << "\n};\n";
    }
    // IconoPng returns a view over the static array for its index and an empty view for any other
    // index.
    fuente << "} // namespace\n\nstd::string_view IconoPng(int indice) {\n    switch (indice) {\n";
    for (int i = 0; i < iconos; ++i)
        fuente << "    case " << i << ":\n        return {reinterpret_cast<const char*>(kIcono" << i
               << "), sizeof kIcono" << i << "};\n";
    fuente << "    default:\n        return {};\n    }\n}\n\n} // namespace plataforma\n";

    std::ofstream salida(argv[1], std::ios::binary | std::ios::trunc);
    salida << fuente.str();
    // The whole source is written at once; a failed flush reports the file and exits with 1.
    if (!salida.flush()) {
        std::cerr << "vorna-iconos-gen: no puede escribirse " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
