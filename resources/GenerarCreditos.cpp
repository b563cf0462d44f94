// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Build tool: draws the About box's credits pictures as 256-colour BMP files: N_CRED.bmp
// (100 x 225, a tower by the sea under the moon) and the two frames 30000.bmp and 30001.bmp
// (116 x 32, a boat rocking on the waves).
//   vorna-creditos-gen CARPETA
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// The defaulted comparison orders colours by r, then g, then b, which lets GrabarBmp use them as
// std::map keys.
struct Color {
    std::uint8_t r, g, b;
    auto operator<=>(const Color&) const = default;
};

// Between two colours, at t from 0 to 1.
Color Mezcla(Color a, Color b, double t) {
    // Each channel is rounded to the nearest integer: mixing 8 and 70 at t = 0.5 gives 8 + 31 =
    // 39.
    auto m = [t](int x, int y) { return std::uint8_t(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

struct Punto {
    double x, y;
};

// Pixels are kept row by row from the top, at y * ancho_ + x, and every drawing call goes through
// Pixel, so shapes running past the edges are clipped rather than wrapped.
class Lienzo {
public:
    Lienzo(int ancho, int alto, Color fondo)
        : ancho_(ancho), alto_(alto), px_(size_t(ancho * alto), fondo) {}

    void Pixel(int x, int y, Color c) {
        if (x >= 0 && y >= 0 && x < ancho_ && y < alto_) px_[size_t(y * ancho_ + x)] = c;
    }
    // Half-open bounds: x1 and y1 are not filled, so Rectangulo(0, y, 100, y + 1) paints exactly
    // one row.
    void Rectangulo(int x0, int y0, int x1, int y1, Color c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                Pixel(x, y, c);
    }
    void Circulo(double cx, double cy, double radio, Color c) {
        // The scan covers the bounding box plus one pixel on each side and fills a pixel when its
        // centre lies within the radius.
        for (int y = int(cy - radio) - 1; y <= int(cy + radio) + 1; ++y)
            for (int x = int(cx - radio) - 1; x <= int(cx + radio) + 1; ++x)
                if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= radio) Pixel(x, y, c);
    }
    // Every pixel whose centre lies inside the polygon (even-odd rule).
    void Poligono(const std::vector<Punto>& p, Color c) {
        for (int y = 0; y < alto_; ++y) {
            const double cy = y + 0.5;
            std::vector<double> cortes;
            // j trails i and starts at the last vertex, so the closing edge is included. An edge
            // counts only when its ends lie strictly on opposite sides of the row centre, so
            // horizontal edges are never used and the division cannot be by zero. An empty polygon
            // runs no iterations and draws nothing.
            for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
                if ((p[i].y > cy) != (p[j].y > cy))
                    cortes.push_back(p[i].x +
                                     (cy - p[i].y) * (p[j].x - p[i].x) / (p[j].y - p[i].y));
            std::sort(cortes.begin(), cortes.end());
            // Sorted crossings pair up into spans. ceil(a - 0.5) is the first x whose centre x +
            // 0.5 reaches a: for a = 10.2, ceil(9.7) = 10 and the centre 10.5 is inside.
            for (size_t k = 0; k + 1 < cortes.size(); k += 2)
                for (int x = int(std::ceil(cortes[k] - 0.5)); x + 0.5 < cortes[k + 1]; ++x)
                    Pixel(x, y, c);
        }
    }
    void Linea(int x0, int y0, int x1, int y1, Color c) {
        // The step count follows the longer axis, giving one pixel per step along it; max(pasos,
        // 1) keeps equal endpoints from dividing by zero, and they draw a single pixel.
        const int pasos = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= pasos; ++i)
            Pixel(x0 + (x1 - x0) * i / std::max(pasos, 1), y0 + (y1 - y0) * i / std::max(pasos, 1),
                  c);
    }

    // An uncompressed 8-bit BMP; fails when the picture has more than 256 colours.
    bool GrabarBmp(const std::filesystem::path& ruta) const {
        // The map collects each distinct colour once and keeps them sorted, so indices are handed
        // out in colour order and the same picture always gives the same palette.
        std::map<Color, int> paleta;
        for (const Color& c : px_)
            paleta.emplace(c, 0);
        if (paleta.size() > 256) {
            std::cerr << "vorna-creditos-gen: " << ruta.filename().string() << " tiene "
                      << paleta.size() << " colores\n";
            return false;
        }
        int indice = 0;
        for (auto& [c, i] : paleta)
            i = indice++;
        // BMP rows are padded to a multiple of 4 bytes: a width of 101 would take 104 bytes, while
        // 100 and 116 need no padding.
        const int fila = (ancho_ + 3) / 4 * 4;
        // Pixel data starts after the 14-byte file header, the 40-byte info header and 256
        // four-byte palette entries, at offset 1078.
        const std::uint32_t datos = 14 + 40 + 256 * 4;
        const std::uint32_t total = datos + std::uint32_t(fila * alto_);
        std::string b;
        // n writes v in little-endian order, as BMP fields are stored.
        auto n = [&b](std::uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i)
                b += char((v >> (8 * i)) & 0xFF);
        };
        b += "BM";
        n(total, 4), n(0, 4), n(datos, 4);
        // The info header: its own size, width, a positive height (rows stored bottom-up), 1 plane
        // and 8 bits per pixel; then no compression, the data size, 2835 pixels per metre both
        // ways, 256 colours used and 0 important.
        n(40, 4), n(std::uint32_t(ancho_), 4), n(std::uint32_t(alto_), 4), n(1, 2), n(8, 2);
        n(0, 4), n(std::uint32_t(fila * alto_), 4), n(2835, 4), n(2835, 4), n(256, 4), n(0, 4);
        // Palette slots past the picture's colours stay black and are never referenced.
        std::vector<Color> colores(256, Color{0, 0, 0});
        for (const auto& [c, i] : paleta)
            colores[size_t(i)] = c;
        // Each palette entry is written as blue, green, red and a zero byte.
        for (const Color& c : colores)
            b += {char(c.b), char(c.g), char(c.r), 0};
        // Rows go from the bottom of the picture up, matching the positive height.
        for (int y = alto_ - 1; y >= 0; --y) {
            for (int x = 0; x < ancho_; ++x)
                b += char(paleta.at(px_[size_t(y * ancho_ + x)]));
            b.append(size_t(fila - ancho_), '\0');
        }
        // Write errors are checked only after close, which flushes the stream and sets its failbit
        // on failure.
        std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
        f.write(b.data(), std::streamsize(b.size()));
        f.close();
        if (!f) std::cerr << "vorna-creditos-gen: no se pudo escribir " << ruta.string() << '\n';
        return bool(f);
    }

private:
    int ancho_, alto_;
    std::vector<Color> px_;
};

// A fixed sequence of numbers, so that every build draws the same stars.
class Azar {
public:
    // A linear congruential step; the result takes the state's bits from 16 upward modulo n, so n
    // must be positive. Each call advances the one state, so adding, removing or reordering calls
    // in Credito moves every star and ripple drawn after it.
    int Menor(int n) {
        estado_ = estado_ * 1103515245u + 12345u;
        return int((estado_ >> 16) % std::uint32_t(n));
    }

private:
    std::uint32_t estado_ = 20000;
};

constexpr Color kNegro{0, 0, 0};
constexpr Color kCieloAlto{8, 8, 36};
constexpr Color kCieloBajo{70, 44, 92};
constexpr Color kLuna{240, 232, 176};
constexpr Color kLuz{255, 216, 96};
constexpr Color kMarAlto{16, 30, 64};
constexpr Color kMarBajo{4, 10, 24};

// The sky in 24 bands, from the top down to the horizon.
Color Cielo(int y, int horizonte) {
    // Band index y * 24 / horizonte, clamped to 23 and divided by 23, so the top band is
    // kCieloAlto and the last is kCieloBajo: with a horizon of 176, y = 88 gives band 12 and t =
    // 12/23.
    return Mezcla(kCieloAlto, kCieloBajo, std::min(23, y * 24 / horizonte) / 23.0);
}

// Shapes are painted back to front, later ones covering earlier ones, so the order of these calls
// is the picture's depth order.
void Credito(const std::filesystem::path& ruta, bool& bien) {
    constexpr int kAncho = 100, kAlto = 225, kHorizonte = 176;
    Lienzo l(kAncho, kAlto, kNegro);
    for (int y = 0; y < kHorizonte; ++y)
        l.Rectangulo(0, y, kAncho, y + 1, Cielo(y, kHorizonte));
    Azar azar;
    // 45 stars in the top 130 rows, two in three pale blue; about one in six gets four neighbours
    // blended 60% towards the sky.
    for (int i = 0; i < 45; ++i) {
        const int x = azar.Menor(kAncho), y = azar.Menor(130);
        const Color c = azar.Menor(3) ? Color{200, 200, 230} : Color{255, 250, 210};
        l.Pixel(x, y, c);
        if (azar.Menor(6) == 0) {
            l.Pixel(x - 1, y, Mezcla(c, Cielo(y, kHorizonte), 0.6));
            l.Pixel(x + 1, y, Mezcla(c, Cielo(y, kHorizonte), 0.6));
            l.Pixel(x, y - 1, Mezcla(c, Cielo(y, kHorizonte), 0.6));
            l.Pixel(x, y + 1, Mezcla(c, Cielo(y, kHorizonte), 0.6));
        }
    }
    // A crescent moon: a disc with the sky laid over most of it.
    l.Circulo(74, 34, 13, kLuna);
    // A second disc of radius 12 around (68, 30) is repainted in the sky colour of each row,
    // leaving a rim of the first disc to the lower right.
    for (int y = 16; y < 52; ++y)
        for (int x = 56; x < 90; ++x)
            if (std::hypot(x + 0.5 - 68, y + 0.5 - 30) <= 12) l.Pixel(x, y, Cielo(y, kHorizonte));

    l.Poligono(
        {{0, 150}, {22, 128}, {38, 140}, {60, 118}, {84, 138}, {100, 126}, {100, 176}, {0, 176}},
        {42, 32, 64});
    l.Poligono({{40, 176}, {58, 156}, {70, 164}, {86, 150}, {100, 160}, {100, 176}}, {24, 20, 40});

    // The sea's 49 rows change shade every 6 rows, clamped at 7, giving 8 shades.
    for (int y = kHorizonte; y < kAlto; ++y)
        l.Rectangulo(0, y, kAncho, y + 1,
                     Mezcla(kMarAlto, kMarBajo, std::min(7, (y - kHorizonte) / 6) / 7.0));
    // The moon's path on the water.
    for (int y = kHorizonte + 2; y < kAlto; y += 3) {
        // The stripe widens with depth: at y = 178 it is 2 to 7 pixels, and the x is jittered by
        // up to 2 either side of the moon's column, 74.
        const int ancho = 2 + azar.Menor(6) + (y - kHorizonte) / 10;
        const int x = 74 - ancho / 2 + azar.Menor(5) - 2;
        l.Rectangulo(x, y, x + ancho, y + 1, Mezcla(kLuna, kMarAlto, 0.35));
    }

    // The cliff and the tower on it, its window and its beacon lit.
    l.Poligono({{0, 140}, {30, 138}, {44, 150}, {50, 176}, {56, 225}, {0, 225}}, {18, 14, 26});
    l.Rectangulo(16, 62, 32, 140, {184, 176, 200});
    // The right part of the tower in a darker shade, with mortar lines every 11 rows below.
    l.Rectangulo(26, 62, 32, 140, {138, 130, 152});
    for (int y = 74; y < 140; y += 11)
        l.Rectangulo(16, y, 32, y + 1, {110, 104, 124});
    l.Poligono({{12, 62}, {24, 36}, {36, 62}}, {90, 58, 106});
    l.Rectangulo(14, 60, 34, 64, {70, 46, 84});
    // A dimmed halo first, then the bright core of the beacon over it.
    l.Circulo(24, 32, 5, Mezcla(kLuz, kCieloAlto, 0.55));
    l.Circulo(24, 32, 3, kLuz);
    l.Rectangulo(21, 84, 25, 92, kLuz);
    l.Rectangulo(21, 108, 25, 116, Mezcla(kLuz, kNegro, 0.3));
    l.Rectangulo(12, 138, 36, 141, {70, 60, 80});
    // GrabarBmp is called before && bien, so it runs even after an earlier failure and every file
    // is attempted.
    bien = l.GrabarBmp(ruta) && bien;
}

// One frame of the boat; `fase` 0 or 1.
void Cuadro(const std::filesystem::path& ruta, int fase, bool& bien) {
    constexpr int kAncho = 116, kAlto = 32;
    Lienzo l(kAncho, kAlto, kNegro);
    const Color olaAlta{60, 96, 160}, espuma{150, 180, 220};
    // Frame 1 shifts the wave by a quarter period; the crest stays between rows 20 and 24.
    const double desfase = fase * 3.14159265358979 / 2;
    auto cresta = [desfase](int x) { return 22 + 2 * std::sin(x / 5.0 + desfase); };
    for (int x = 0; x < kAncho; ++x) {
        const int y = int(std::lround(cresta(x)));
        l.Rectangulo(x, y, x + 1, kAlto, kMarAlto);
        // The crest pixel is foam on 2 of every 9 columns, moved 4 columns between frames; dots
        // every third row below ripple the water.
        l.Pixel(x, y, (x + fase * 4) % 9 < 2 ? espuma : olaAlta);
        for (int yy = y + 3; yy < kAlto; yy += 3)
            if ((x + yy + fase * 2) % 7 == 0) l.Pixel(x, yy, olaAlta);
    }
    // The boat rides the wave under its middle.
    const double base = cresta(58) - 1;
    // The hull tilts one pixel the opposite way in each frame, raising the bow in one and the
    // stern in the other.
    const double inclina = fase ? 1 : -1;
    l.Poligono({{42, base - 4 - inclina},
                {76, base - 4 + inclina},
                {70, base + 2 + inclina},
                {48, base + 2 - inclina}},
               {96, 58, 34});
    l.Linea(43, int(base - 5 - inclina), 75, int(base - 5 + inclina), {150, 100, 60});
    const int mastil = int(std::lround(base - 5));
    l.Linea(59, mastil, 59 + int(inclina), mastil - 15, {200, 180, 150});
    l.Poligono(
        {{61, double(mastil - 14)}, {61, double(mastil - 2)}, {72 + inclina, double(mastil - 3)}},
        {232, 226, 206});
    l.Poligono(
        {{57, double(mastil - 12)}, {57, double(mastil - 3)}, {48 + inclina, double(mastil - 4)}},
        {196, 190, 176});
    // The lantern at the stern flickers.
    l.Pixel(46, int(base - 8), fase ? kLuz : Mezcla(kLuz, kNegro, 0.4));
    // The pixel under the lantern, dimmed in both frames.
    l.Pixel(46, int(base - 7), Mezcla(kLuz, kNegro, 0.5));
    bien = l.GrabarBmp(ruta) && bien;
}

} // namespace

// Exit code 2 for bad usage, 1 when any of the three files fails to write.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "uso: vorna-creditos-gen CARPETA\n";
        return 2;
    }
    const std::filesystem::path carpeta = argv[1];
    bool bien = true;
    Credito(carpeta / "N_CRED.bmp", bien);
    Cuadro(carpeta / "30000.bmp", 0, bien);
    Cuadro(carpeta / "30001.bmp", 1, bien);
    return bien ? 0 : 1;
}
