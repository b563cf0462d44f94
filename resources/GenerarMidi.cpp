// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Build tool: writes the About box's credits music, a tune of our own in D minor, as a Standard
// MIDI File: format 1, six tracks (tempo, flute, harp, strings, cello, timpani), 192 ticks per
// quarter note.
//   vorna-midi-gen OUT.mid
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kNegra = 192;
constexpr int kCorchea = kNegra / 2;
constexpr int kCompas = 4 * kNegra;
constexpr int kMicrosPorNegra = 750000; // 80 beats a minute

struct Acorde {
    int raiz;    // MIDI note, around the third octave
    int tercera; // 3 minor, 4 major
};

// One chord a bar: Dm Bb F C | Dm Gm C A | Bb F Gm Dm | Bb C A Dm.
const std::vector<Acorde> kAcordes = {{50, 3}, {46, 4}, {53, 4}, {48, 4}, {50, 3}, {55, 3},
                                      {48, 4}, {45, 4}, {46, 4}, {53, 4}, {55, 3}, {50, 3},
                                      {46, 4}, {48, 4}, {45, 4}, {50, 3}};

// The flute's tune, bar by bar: note name and octave, colon, length in eighths; R rests.
const std::vector<std::string> kMelodia = {
    "A4:2 D5:3 E5:1 F5:2",  "F5:3 E5:1 D5:2 Bb4:2", "C5:3 A4:1 C5:2 F5:2",  "E5:6 C5:2",
    "A4:2 D5:3 E5:1 F5:2",  "G5:3 F5:1 D5:2 Bb4:2", "C5:2 E5:2 G5:2 E5:2",  "E5:4 C#5:4",
    "D5:3 F5:1 Bb5:2 A5:2", "A5:4 F5:2 C5:2",       "D5:2 G5:3 F5:1 E5:2",  "F5:4 D5:4",
    "D5:2 F5:2 Bb5:3 A5:1", "G5:3 F5:1 E5:2 G5:2",  "A5:2 G5:2 E5:2 C#5:2", "D5:8"};

struct Evento {
    int tick;
    int orden; // at one tick: settings, then notes off, then notes on
    std::vector<std::uint8_t> bytes;
};

class Pista {
public:
    Pista(const std::string& nombre, int canal) : canal_(canal) {
        std::vector<std::uint8_t> meta = {0xFF, 0x03, std::uint8_t(nombre.size())};
        meta.insert(meta.end(), nombre.begin(), nombre.end());
        eventos_.push_back({0, 0, meta});
    }
    void Meta(std::vector<std::uint8_t> bytes) { eventos_.push_back({0, 0, std::move(bytes)}); }
    void Programa(int programa) { Canal(0xC0, {std::uint8_t(programa)}); }
    void Control(int control, int valor) {
        Canal(0xB0, {std::uint8_t(control), std::uint8_t(valor)});
    }
    void Nota(int tick, int nota, int duracion, int fuerza) {
        const auto c = std::uint8_t(canal_);
        eventos_.push_back(
            {tick, 2, {std::uint8_t(0x90 | c), std::uint8_t(nota), std::uint8_t(fuerza)}});
        eventos_.push_back({tick + duracion, 1, {std::uint8_t(0x80 | c), std::uint8_t(nota), 0}});
    }
    // The chunk, with every time as the delta from the event before.
    std::string Bytes() {
        std::stable_sort(eventos_.begin(), eventos_.end(), [](const Evento& a, const Evento& b) {
            return a.tick != b.tick ? a.tick < b.tick : a.orden < b.orden;
        });
        std::string datos;
        int antes = 0;
        for (const Evento& e : eventos_) {
            Variable(datos, e.tick - antes);
            antes = e.tick;
            datos.append(e.bytes.begin(), e.bytes.end());
        }
        datos += std::string("\x00\xFF\x2F\x00", 4);
        return "MTrk" + Entero(datos.size(), 4) + datos;
    }
    static std::string Entero(std::uint64_t valor, int bytes) {
        std::string r;
        for (int i = bytes - 1; i >= 0; --i)
            r += char((valor >> (8 * i)) & 0xFF);
        return r;
    }

private:
    void Canal(int estado, std::vector<std::uint8_t> datos) {
        datos.insert(datos.begin(), std::uint8_t(estado | canal_));
        eventos_.push_back({0, 0, std::move(datos)});
    }
    static void Variable(std::string& datos, int valor) {
        std::string r(1, char(valor & 0x7F));
        while (valor >>= 7)
            r.insert(r.begin(), char(0x80 | (valor & 0x7F)));
        datos += r;
    }

    int canal_;
    std::vector<Evento> eventos_;
};

int Nota(const std::string& nombre) {
    static const std::string letras = "CDEFGAB";
    static const int semitonos[] = {0, 2, 4, 5, 7, 9, 11};
    int n = semitonos[letras.find(nombre[0])];
    size_t i = 1;
    if (nombre[i] == '#') ++n, ++i;
    if (nombre[i] == 'b') --n, ++i;
    return 12 * (std::stoi(nombre.substr(i)) + 1) + n;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "uso: vorna-midi-gen SALIDA.mid\n";
        return 2;
    }
    const int compases = int(kAcordes.size());
    const int ultimo = (compases - 1) * kCompas;

    Pista tempo("Vorna: creditos", 0);
    tempo.Meta({0xFF, 0x51, 0x03, std::uint8_t(kMicrosPorNegra >> 16),
                std::uint8_t(kMicrosPorNegra >> 8), std::uint8_t(kMicrosPorNegra)});
    tempo.Meta({0xFF, 0x58, 0x04, 4, 2, 24, 8}); // 4/4
    tempo.Meta({0xFF, 0x59, 0x02, 0xFF, 0x01});  // one flat, minor

    // Each instrument on its own channel, with its General MIDI program and its place between the
    // speakers.
    Pista flauta("Flauta", 0), arpa("Arpa", 1), cuerdas("Cuerdas", 2), cello("Cello", 3),
        timbal("Timbales", 4);
    const struct {
        Pista& pista;
        int programa, paneo;
    } instrumentos[] = {
        {flauta, 73, 64}, {arpa, 46, 40}, {cuerdas, 48, 88}, {cello, 42, 56}, {timbal, 47, 72}};
    for (const auto& i : instrumentos) {
        i.pista.Programa(i.programa);
        i.pista.Control(7, 100);
        i.pista.Control(10, i.paneo);
        i.pista.Control(91, 70);
    }

    for (int c = 0; c < compases; ++c) {
        const int t = c * kCompas;
        const Acorde& a = kAcordes[size_t(c)];
        const int triada[] = {a.raiz, a.raiz + a.tercera + 12, a.raiz + 19};

        std::istringstream notas(kMelodia[size_t(c)]);
        int tick = t;
        for (std::string n; notas >> n;) {
            const size_t dos = n.find(':');
            const int duracion = std::stoi(n.substr(dos + 1)) * kCorchea;
            if (n[0] != 'R') flauta.Nota(tick, Nota(n.substr(0, dos)), duracion - 8, 88);
            tick += duracion;
        }

        if (t == ultimo) {
            // The last chord rolled once and left to ring.
            for (int i = 0; i < 5; ++i)
                arpa.Nota(t + 24 * i, triada[i % 3] + 12 * (i / 3), kCompas, 64);
        } else {
            const int arpegio[] = {0, 7, 12, 12 + a.tercera, 19, 12 + a.tercera, 12, 7};
            for (int i = 0; i < 8; ++i)
                arpa.Nota(t + i * kCorchea, a.raiz + arpegio[i], kCorchea * 2, 58 + (i == 0) * 8);
        }

        // The strings come in with the second phrase.
        if (c >= 4)
            for (int n : {a.raiz + 12, a.raiz + 12 + a.tercera, a.raiz + 19})
                cuerdas.Nota(t, n > 74 ? n - 12 : n, kCompas - 4, 46);

        int bajo = a.raiz - 12;
        if (bajo < 36) bajo += 12;
        if (t == ultimo) {
            cello.Nota(t, bajo, kCompas, 72);
        } else {
            cello.Nota(t, bajo, 2 * kNegra - 8, 72);
            cello.Nota(t + 2 * kNegra, bajo + 7, 2 * kNegra - 8, 64);
        }

        // The timpani mark each phrase and roll into the last chord.
        const int golpe = bajo + 12 > 52 ? bajo : bajo + 12;
        if (c % 4 == 0) timbal.Nota(t, golpe, kNegra, 84);
        if (t == ultimo)
            for (int i = 0; i < 4; ++i)
                timbal.Nota(t + i * kCorchea / 2, golpe, kCorchea / 2, 60 + 8 * i);
    }

    std::string midi = "MThd" + Pista::Entero(6, 4) + Pista::Entero(1, 2) + Pista::Entero(6, 2) +
                       Pista::Entero(kNegra, 2);
    for (Pista* p : {&tempo, &flauta, &arpa, &cuerdas, &cello, &timbal})
        midi += p->Bytes();

    std::ofstream salida(argv[1], std::ios::binary | std::ios::trunc);
    salida.write(midi.data(), std::streamsize(midi.size()));
    salida.close();
    if (!salida) {
        std::cerr << "vorna-midi-gen: no se pudo escribir " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
