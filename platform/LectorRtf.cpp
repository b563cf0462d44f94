// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/LectorRtf.h"

#include "platform/Archivos.h"
#include "platform/cp1252.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <unordered_map>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plataforma {
namespace {

// Groups kept on the stack. Deeper groups share one state, which is put back as the stack's
// when the group where it first changed closes; their text is read as any other.
constexpr size_t kProfundidadMaxima = 1024;
// RTF control words have at most 32 letters; a longer run of letters is read and ignored.
constexpr size_t kLetrasMaximas = 32;
// Font definitions and code-page converters kept per document, so a hostile font table
// cannot grow memory without bound: later fonts take the document's code page, later code
// pages are read as Windows-1252.
constexpr size_t kFuentesMaximas = 4096;
constexpr size_t kConversoresMaximos = 32;
constexpr int kPagina1252 = 1252;
// A document read from a file comes a block at a time. A token begins with at least kMargen
// bytes after it in the block (unless the document ends sooner), so only runs of letters or
// digits far longer than any control word's can reach past a block. A block of 256 kB stays
// in the processor's cache between the read that fills it and the reader (1 MB was slower).
constexpr size_t kBloque = 1 << 18;
constexpr size_t kMargen = 4096;

enum class Tipo : uint8_t {
    FinLinea,
    Celda,
    Fila,
    PropiedadesAnidadas,
    Caracter,
    Destino,
    TablaFuentes,
    Plain,
    Oculto,
    Fuente,
    Charset,
    Cpg,
    Ansicpg,
    Pagina,
    Deff,
    Uc,
    Unicode,
    Bin,
    Upr,
    Ud,
};

struct Palabra {
    std::string_view nombre;
    Tipo tipo;
    int valor; // the character of Tipo::Caracter, the code page of Tipo::Pagina
};

// Only the words that change what text comes out; every other word is formatting.
constexpr Palabra kPalabras[] = {
    {"par", Tipo::FinLinea, 0},
    {"sect", Tipo::FinLinea, 0},
    {"page", Tipo::FinLinea, 0},
    {"line", Tipo::FinLinea, 0},
    {"cell", Tipo::Celda, 0},
    {"nestcell", Tipo::Celda, 0},
    {"row", Tipo::Fila, 0},
    {"nestrow", Tipo::Fila, 0},
    // A nested row's properties, which some writers give the nested cells' text as well.
    {"nesttableprops", Tipo::PropiedadesAnidadas, 0},
    // The paragraph marks Word adds after nested cells for readers that do not know them.
    {"nonesttables", Tipo::Destino, 0},
    {"tab", Tipo::Caracter, '\t'},
    {"emdash", Tipo::Caracter, 0x97},
    {"endash", Tipo::Caracter, 0x96},
    {"lquote", Tipo::Caracter, 0x91},
    {"rquote", Tipo::Caracter, 0x92},
    {"ldblquote", Tipo::Caracter, 0x93},
    {"rdblquote", Tipo::Caracter, 0x94},
    {"bullet", Tipo::Caracter, 0x95},
    // Windows-1252 has no em, en or quarter-em space: a plain blank keeps the words apart.
    {"emspace", Tipo::Caracter, ' '},
    {"enspace", Tipo::Caracter, ' '},
    {"qmspace", Tipo::Caracter, ' '},
    {"fonttbl", Tipo::TablaFuentes, 0},
    // Destinations: groups whose text is no part of the document, whether or not a "\\*"
    // marks them (some writers leave it out, or write "*" without its backslash).
    {"colortbl", Tipo::Destino, 0},
    {"stylesheet", Tipo::Destino, 0},
    {"info", Tipo::Destino, 0},
    {"pict", Tipo::Destino, 0},
    {"object", Tipo::Destino, 0},
    {"nonshppict", Tipo::Destino, 0},
    {"shppict", Tipo::Destino, 0},
    {"do", Tipo::Destino, 0},
    {"header", Tipo::Destino, 0},
    {"headerl", Tipo::Destino, 0},
    {"headerr", Tipo::Destino, 0},
    {"headerf", Tipo::Destino, 0},
    {"footer", Tipo::Destino, 0},
    {"footerl", Tipo::Destino, 0},
    {"footerr", Tipo::Destino, 0},
    {"footerf", Tipo::Destino, 0},
    {"footnote", Tipo::Destino, 0},
    {"ftnsep", Tipo::Destino, 0},
    {"ftnsepc", Tipo::Destino, 0},
    {"ftncn", Tipo::Destino, 0},
    {"aftnsep", Tipo::Destino, 0},
    {"aftnsepc", Tipo::Destino, 0},
    {"aftncn", Tipo::Destino, 0},
    {"annotation", Tipo::Destino, 0},
    {"atnid", Tipo::Destino, 0},
    {"atnauthor", Tipo::Destino, 0},
    {"atndate", Tipo::Destino, 0},
    {"atnicn", Tipo::Destino, 0},
    {"atnref", Tipo::Destino, 0},
    {"atntime", Tipo::Destino, 0},
    {"atnparent", Tipo::Destino, 0},
    {"atrfstart", Tipo::Destino, 0},
    {"atrfend", Tipo::Destino, 0},
    {"fldinst", Tipo::Destino, 0},
    {"fldtype", Tipo::Destino, 0},
    {"formfield", Tipo::Destino, 0},
    {"datafield", Tipo::Destino, 0},
    {"ffdeftext", Tipo::Destino, 0},
    {"ffentrymcr", Tipo::Destino, 0},
    {"ffexitmcr", Tipo::Destino, 0},
    {"ffformat", Tipo::Destino, 0},
    {"ffhelptext", Tipo::Destino, 0},
    {"ffl", Tipo::Destino, 0},
    {"ffname", Tipo::Destino, 0},
    {"ffstattext", Tipo::Destino, 0},
    {"listtext", Tipo::Destino, 0},
    {"pntext", Tipo::Destino, 0},
    {"pn", Tipo::Destino, 0},
    {"pnseclvl", Tipo::Destino, 0},
    {"pntxta", Tipo::Destino, 0},
    {"pntxtb", Tipo::Destino, 0},
    {"listtable", Tipo::Destino, 0},
    {"list", Tipo::Destino, 0},
    {"listlevel", Tipo::Destino, 0},
    {"leveltext", Tipo::Destino, 0},
    {"levelnumbers", Tipo::Destino, 0},
    {"listname", Tipo::Destino, 0},
    {"listpicture", Tipo::Destino, 0},
    {"liststylename", Tipo::Destino, 0},
    {"listoverridetable", Tipo::Destino, 0},
    {"listoverride", Tipo::Destino, 0},
    {"lfolevel", Tipo::Destino, 0},
    {"revtbl", Tipo::Destino, 0},
    {"rsidtbl", Tipo::Destino, 0},
    {"filetbl", Tipo::Destino, 0},
    {"file", Tipo::Destino, 0},
    {"template", Tipo::Destino, 0},
    {"bkmkstart", Tipo::Destino, 0},
    {"bkmkend", Tipo::Destino, 0},
    {"protstart", Tipo::Destino, 0},
    {"protend", Tipo::Destino, 0},
    {"protusertbl", Tipo::Destino, 0},
    {"xe", Tipo::Destino, 0},
    {"tc", Tipo::Destino, 0},
    {"txe", Tipo::Destino, 0},
    {"rxe", Tipo::Destino, 0},
    {"pxe", Tipo::Destino, 0},
    {"themedata", Tipo::Destino, 0},
    {"colorschememapping", Tipo::Destino, 0},
    {"datastore", Tipo::Destino, 0},
    {"latentstyles", Tipo::Destino, 0},
    {"lsdlockedexcept", Tipo::Destino, 0},
    {"generator", Tipo::Destino, 0},
    {"defchp", Tipo::Destino, 0},
    {"defpap", Tipo::Destino, 0},
    {"falt", Tipo::Destino, 0},
    {"fname", Tipo::Destino, 0},
    {"fontemb", Tipo::Destino, 0},
    {"fontfile", Tipo::Destino, 0},
    {"panose", Tipo::Destino, 0},
    {"title", Tipo::Destino, 0},
    {"subject", Tipo::Destino, 0},
    {"author", Tipo::Destino, 0},
    {"manager", Tipo::Destino, 0},
    {"company", Tipo::Destino, 0},
    {"operator", Tipo::Destino, 0},
    {"category", Tipo::Destino, 0},
    {"keywords", Tipo::Destino, 0},
    {"comment", Tipo::Destino, 0},
    {"doccomm", Tipo::Destino, 0},
    {"hlinkbase", Tipo::Destino, 0},
    {"creatim", Tipo::Destino, 0},
    {"revtim", Tipo::Destino, 0},
    {"printim", Tipo::Destino, 0},
    {"buptim", Tipo::Destino, 0},
    {"userprops", Tipo::Destino, 0},
    {"propname", Tipo::Destino, 0},
    {"staticval", Tipo::Destino, 0},
    {"docvar", Tipo::Destino, 0},
    {"keycode", Tipo::Destino, 0},
    {"private", Tipo::Destino, 0},
    {"background", Tipo::Destino, 0},
    {"pgptbl", Tipo::Destino, 0},
    {"pgp", Tipo::Destino, 0},
    {"gridtbl", Tipo::Destino, 0},
    {"fchars", Tipo::Destino, 0},
    {"lchars", Tipo::Destino, 0},
    {"hl", Tipo::Destino, 0},
    {"hlfr", Tipo::Destino, 0},
    {"hlloc", Tipo::Destino, 0},
    {"hlsrc", Tipo::Destino, 0},
    {"hsv", Tipo::Destino, 0},
    {"htmltag", Tipo::Destino, 0},
    {"mhtmltag", Tipo::Destino, 0},
    {"mailmerge", Tipo::Destino, 0},
    {"linkval", Tipo::Destino, 0},
    {"nextfile", Tipo::Destino, 0},
    {"objalias", Tipo::Destino, 0},
    {"objclass", Tipo::Destino, 0},
    {"objdata", Tipo::Destino, 0},
    {"objname", Tipo::Destino, 0},
    {"objsect", Tipo::Destino, 0},
    {"objtime", Tipo::Destino, 0},
    {"oleclsid", Tipo::Destino, 0},
    {"picprop", Tipo::Destino, 0},
    {"blipuid", Tipo::Destino, 0},
    {"sp", Tipo::Destino, 0},
    {"sn", Tipo::Destino, 0},
    {"sv", Tipo::Destino, 0},
    {"svb", Tipo::Destino, 0},
    {"oldcprops", Tipo::Destino, 0},
    {"oldpprops", Tipo::Destino, 0},
    {"oldsprops", Tipo::Destino, 0},
    {"oldtprops", Tipo::Destino, 0},
    {"password", Tipo::Destino, 0},
    {"passwordhash", Tipo::Destino, 0},
    {"writereservation", Tipo::Destino, 0},
    {"writereservhash", Tipo::Destino, 0},
    {"windowcaption", Tipo::Destino, 0},
    {"ebcstart", Tipo::Destino, 0},
    {"ebcend", Tipo::Destino, 0},
    {"factoidname", Tipo::Destino, 0},
    {"g", Tipo::Destino, 0},
    {"xform", Tipo::Destino, 0},
    {"xmlnstbl", Tipo::Destino, 0},
    {"xmlattrname", Tipo::Destino, 0},
    {"xmlattrvalue", Tipo::Destino, 0},
    {"xmlclose", Tipo::Destino, 0},
    {"xmlname", Tipo::Destino, 0},
    {"xmlopen", Tipo::Destino, 0},
    {"wgrffmtfilter", Tipo::Destino, 0},
    {"mmath", Tipo::Destino, 0},
    {"mmathPr", Tipo::Destino, 0},
    {"mmathPict", Tipo::Destino, 0},
    {"moMath", Tipo::Destino, 0},
    {"moMathPara", Tipo::Destino, 0},
    {"moMathParaPr", Tipo::Destino, 0},
    {"pgdsctbl", Tipo::Destino, 0},
    {"plain", Tipo::Plain, 0},
    {"v", Tipo::Oculto, 0},
    {"f", Tipo::Fuente, 0},
    {"fcharset", Tipo::Charset, 0},
    {"cpg", Tipo::Cpg, 0},
    {"ansicpg", Tipo::Ansicpg, 0},
    {"ansi", Tipo::Pagina, kPagina1252},
    {"mac", Tipo::Pagina, 10000},
    {"pc", Tipo::Pagina, 437},
    {"pca", Tipo::Pagina, 850},
    {"deff", Tipo::Deff, 0},
    {"uc", Tipo::Uc, 0},
    {"u", Tipo::Unicode, 0},
    {"bin", Tipo::Bin, 0},
    {"upr", Tipo::Upr, 0},
    {"ud", Tipo::Ud, 0},
};

// A word's first eight letters as one number, the first in the lowest byte, zeros after a
// shorter word.
constexpr uint64_t Prefijo(std::string_view s) {
    uint64_t v = 0;
    for (size_t i = 0; i < s.size() && i < 8; ++i)
        v |= uint64_t{static_cast<uint8_t>(s[i])} << (8 * i);
    return v;
}

// A word's slot from its prefix and length: a multiply and a shift, cheap enough for every
// control word of a document, and it spreads the listed words with few collisions.
constexpr size_t kBitsRanura = 12;
constexpr size_t kRanuras = size_t{1} << kBitsRanura;
constexpr size_t Ranura(uint64_t prefijo, size_t largo) {
    return static_cast<size_t>(((prefijo ^ largo) * 0x9E3779B97F4A7C15u) >> (64 - kBitsRanura));
}

// Open addressing over the word list, built at compile time; mostly empty, so a word off
// the list usually meets an empty slot at once.
constexpr auto kRanurasPalabras = [] {
    std::array<int16_t, kRanuras> t{};
    t.fill(-1);
    for (size_t i = 0; i < std::size(kPalabras); ++i) {
        size_t r = Ranura(Prefijo(kPalabras[i].nombre), kPalabras[i].nombre.size());
        while (t[r] >= 0)
            r = (r + 1) % kRanuras;
        t[r] = static_cast<int16_t>(i);
    }
    return t;
}();
constexpr auto kPrefijos = [] {
    std::array<uint64_t, std::size(kPalabras)> t{};
    for (size_t i = 0; i < std::size(kPalabras); ++i)
        t[i] = Prefijo(kPalabras[i].nombre);
    return t;
}();

// The bytes of the prefix of a word of n letters, n < 16.
constexpr auto kMascarasPrefijo = [] {
    std::array<uint64_t, 16> t{};
    for (size_t n = 0; n < 16; ++n)
        t[n] = n < 8 ? (uint64_t{1} << (8 * n)) - 1 : ~uint64_t{0};
    return t;
}();

// Called for every control word of a document, so kept inline. prefijo is Prefijo(nombre).
inline const Palabra* BuscarPalabra(std::string_view nombre, uint64_t prefijo) {
    for (size_t r = Ranura(prefijo, nombre.size()); kRanurasPalabras[r] >= 0;
         r = (r + 1) % kRanuras) {
        const auto i = static_cast<size_t>(kRanurasPalabras[r]);
        const Palabra& p = kPalabras[i];
        if (kPrefijos[i] != prefijo || p.nombre.size() != nombre.size()) continue;
        // Past the prefix: a loop rather than memcmp, which costs a call.
        size_t k = 8;
        while (k < nombre.size() && p.nombre[k] == nombre[k])
            ++k;
        if (k >= nombre.size()) return &p;
    }
    return nullptr;
}

inline const Palabra* BuscarPalabra(std::string_view nombre) {
    return BuscarPalabra(nombre, Prefijo(nombre));
}

// Bytes that end a run of plain text: group and control characters, line ends, and the
// bytes above 7F, which go through the code page.
constexpr auto kFinDeTexto = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 0x20; ++c)
        t[static_cast<size_t>(c)] = true;
    for (int c = 0x80; c < 0x100; ++c)
        t[static_cast<size_t>(c)] = true;
    t['\\'] = t['{'] = t['}'] = true;
    return t;
}();

// '\\', '{' and '}': a table, so the scan of a skipped group takes one branch per byte that
// is almost never taken (a test of the bytes' range mispredicts on hexadecimal data).
constexpr auto kEstructura = [] {
    std::array<bool, 256> t{};
    t['\\'] = t['{'] = t['}'] = true;
    return t;
}();

// ASCII letters and digits, by table: one load and one test for each byte of a control word.
constexpr uint8_t kLetra = 1, kDigito = 2;
constexpr auto kClases = [] {
    std::array<uint8_t, 256> t{};
    for (int c = 'a'; c <= 'z'; ++c)
        t[static_cast<size_t>(c)] = t[static_cast<size_t>(c - 'a' + 'A')] = kLetra;
    for (int c = '0'; c <= '9'; ++c)
        t[static_cast<size_t>(c)] = kDigito;
    return t;
}();
bool EsLetra(char c) {
    return (kClases[static_cast<unsigned char>(c)] & kLetra) != 0;
}
bool EsDigito(char c) {
    return (kClases[static_cast<unsigned char>(c)] & kDigito) != 0;
}
int ValorHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// What a run of bytes ends at.
enum class Fin {
    Estructura, // '\\', '{' or '}'
    Texto,      // a byte of kFinDeTexto
    Letras,     // a byte that is no ASCII letter
    Digitos,    // a byte that is no digit
};

template <Fin fin> bool Para(char c) {
    if constexpr (fin == Fin::Estructura) return kEstructura[static_cast<unsigned char>(c)];
    if constexpr (fin == Fin::Texto) return kFinDeTexto[static_cast<unsigned char>(c)];
    if constexpr (fin == Fin::Letras) return !EsLetra(c);
    if constexpr (fin == Fin::Digitos) return !EsDigito(c);
}

// The first byte from p on where Para<fin> holds, or limite. Runs of a word's letters or
// digits are a few bytes long and come in patterns the branch predictor learns: a byte at a
// time, on local pointers the compiler keeps in registers, measured faster there than
// 16-byte SSE2 scans, whose every step waits for the one before. (Runs of text are copied
// as they are scanned, in CopiarTexto.)
template <Fin fin> const char* Buscar(const char* p, const char* limite) {
    while (p < limite && !Para<fin>(*p))
        ++p;
    return p;
}

// How many of the 16 bytes from p on come before the first where Para<fin> holds: 16 when
// none does. The caller makes sure the 16 bytes are there, so the loop, unrolled, has no
// bound to test: one test per byte, each a branch the predictor learns from the pattern of
// a document's words (a vector test instead makes every word wait for the one before).
template <Fin fin> size_t Largo16(const char* p) {
    size_t n = 0;
#pragma GCC unroll 16
    for (; n < 16; ++n)
        if (Para<fin>(p[n])) break;
    return n;
}

#if defined(__SSE2__)
// The bytes of v that are '\\', '{' or '}' (kEstructura), as 0xFF.
__m128i Estructurales(__m128i v) {
    const auto iguales = [&](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    return _mm_or_si128(iguales('\\'), _mm_or_si128(iguales('{'), iguales('}')));
}
#endif

// The next '\\', '{' or '}' from p on, or limite. Skipped groups and hidden text can run for
// megabytes (a picture's hexadecimal data): past their first 16 bytes, where SSE2 is there
// (always on x86-64), 16 bytes are tested at a time.
const char* SiguienteEstructura(const char* p, const char* limite) {
    const char* corto = limite - p > 16 ? p + 16 : limite;
    p = Buscar<Fin::Estructura>(p, corto);
    if (p < corto) return p;
#if defined(__SSE2__)
    for (; limite - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int bits = _mm_movemask_epi8(Estructurales(v));
        if (bits != 0) return p + __builtin_ctz(static_cast<unsigned>(bits));
    }
#endif
    return Buscar<Fin::Estructura>(p, limite);
}

// The Windows code page of a \fcharset value.
int PaginaDeCharset(int32_t charset, int paginaDocumento) {
    switch (charset) {
    case 0:
        return kPagina1252;
    case 77:
        return 10000;
    case 78:
        return 10001;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return paginaDocumento; // 1 is "the default", 2 a symbol font without one
    }
}

std::string NombreIconv(int pagina) {
    switch (pagina) {
    case 10000:
        return "MACINTOSH";
    case 10001:
        return "SJIS";
    case 10007:
        return "MAC-CYRILLIC";
    case 10029:
        return "MAC-CENTRALEUROPE";
    case 10079:
        return "MAC-IS";
    default:
        return "CP" + std::to_string(pagina);
    }
}

// One code page's bytes in Windows-1252: a table for single bytes, iconv for the two-byte
// characters of the East Asian pages. A page iconv does not know is taken as Windows-1252.
class Conversor {
public:
    explicit Conversor(int pagina) : pagina_(pagina) {
        for (size_t b = 0; b < 256; ++b)
            tabla_[b] = static_cast<char>(b);
        if (pagina == kPagina1252) return;
        cd_ = iconv_open("UTF-32LE", NombreIconv(pagina).c_str());
        if (cd_ == kCerrado) return;
        for (size_t b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            char32_t cp = 0;
            switch (Convertir(&byte, 1, cp)) {
            case Resultado::Hecho:
                tabla_[b] = static_cast<char>(cp1252::DesdeUnicode(cp));
                break;
            case Resultado::Incompleto:
                lideres_.set(b);
                break;
            case Resultado::Invalido:
                tabla_[b] = '?';
                break;
            }
        }
    }
    ~Conversor() {
        if (cd_ != kCerrado) iconv_close(cd_);
    }
    Conversor(const Conversor&) = delete;
    Conversor& operator=(const Conversor&) = delete;

    int Pagina() const { return pagina_; }
    bool EsLider(unsigned char b) const { return lideres_.test(b); }
    char Byte(unsigned char b) const { return tabla_[b]; }
    char Par(unsigned char lider, unsigned char segundo) {
        const char par[2] = {static_cast<char>(lider), static_cast<char>(segundo)};
        char32_t cp = 0;
        return Convertir(par, 2, cp) == Resultado::Hecho
                   ? static_cast<char>(cp1252::DesdeUnicode(cp))
                   : '?';
    }

private:
    enum class Resultado { Hecho, Incompleto, Invalido };
    static inline const iconv_t kCerrado = reinterpret_cast<iconv_t>(-1);

    Resultado Convertir(const char* bytes, size_t n, char32_t& cp) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* entrada = const_cast<char*>(bytes);
        size_t quedan = n;
        unsigned char salida[16];
        char* escritura = reinterpret_cast<char*>(salida);
        size_t libres = sizeof salida;
        if (iconv(cd_, &entrada, &quedan, &escritura, &libres) == static_cast<size_t>(-1))
            return errno == EINVAL ? Resultado::Incompleto : Resultado::Invalido;
        if (sizeof salida - libres < 4) return Resultado::Invalido;
        cp = static_cast<char32_t>(salida[0] | salida[1] << 8 | salida[2] << 16 |
                                   static_cast<uint32_t>(salida[3]) << 24);
        return Resultado::Hecho;
    }

    int pagina_;
    iconv_t cd_ = kCerrado;
    std::array<char, 256> tabla_{};
    std::bitset<256> lideres_;
};

struct Grupo {
    int32_t fuente = -1;         // -1: the document's default font
    int32_t uc = 1;              // fallback characters after \uN
    bool saltar = false;         // a destination that gives no text
    bool saltarFueraUpr = false; // what \ud goes back to: the skipping outside \upr
    bool oculto = false;
    bool tablaFuentes = false;
    bool operator==(const Grupo&) const = default;
};

struct DatosFuente {
    int32_t charset = -1;
    int32_t pagina = -1;
};

class Lector {
public:
    // A document in memory.
    explicit Lector(std::string_view rtf)
        : p_(rtf.data()), fin_(rtf.data() + rtf.size()), agotado_(true) {
        Empezar(rtf.size());
    }

    // A document read from a file: its first bytes, from "{\rtf" on, are already in the block.
    Lector(std::unique_ptr<char[]> bloque, size_t inicio, size_t leidos, LectorArchivo& archivo)
        : p_(bloque.get() + inicio), fin_(bloque.get() + leidos), archivo_(&archivo),
          bloque_(std::move(bloque)) {
        Empezar(archivo.Tamano() > 0 ? static_cast<size_t>(archivo.Tamano()) : leidos);
    }

    Lineas Leer() && {
        for (;;) {
            Hay(kMargen);
            Corrido();
            Hay(kMargen);
            if (p_ == fin_) break;
            switch (*p_) {
            case '\\':
                ++p_;
                Control();
                break;
            case '{':
                ++p_;
                Abrir();
                break;
            case '}':
                ++p_;
                Cerrar();
                break;
            case '\r':
            case '\n':
                ++p_;
                break;
            default:
                Texto();
                break;
            }
        }
        if (escritura_ != lineas_.Escritura() || lider_ >= 0) FinLinea();
        return std::move(lineas_);
    }

private:
    // The tokens most of a document is made of, read on local pointers the compiler keeps in
    // registers (p_ is written back only around calls that use it): control words off the
    // list, braces, line ends in the source, and runs of visible text. Returns with p_ at
    // the first other token, or where the block's margin begins; Leer's switch reads the
    // rest the same way, one token at a time.
    void Corrido() {
        if (static_cast<size_t>(fin_ - p_) <= kMargen) return;
        const char* p = p_;
        const char* limite = fin_ - kMargen;
        while (p < limite) {
            switch (*p) {
            case '\\': {
                const char* q = p + 1;
                const Palabra* w = nullptr;
                bool conParametro = false;
                int32_t parametro = 0;
                if (!EsLetra(*q) || !PalabraCorta<true>(q, fin_, w, conParametro, parametro)) break;
                if (w == nullptr && !asterisco_ && saltarQuedan_ == 0) {
                    p = q;
                    continue;
                }
                // Words on the list may skip a group or read past the block.
                p_ = q;
                AplicarPalabra(w, conParametro, parametro);
                if (static_cast<size_t>(fin_ - p_) <= kMargen) return;
                p = p_;
                limite = fin_ - kMargen;
                continue;
            }
            case '{':
                ++p;
                Abrir();
                continue;
            case '}':
                p_ = ++p;
                Cerrar();
                if (p_ != p) return; // the document's outer group closed
                continue;
            case '\r':
            case '\n':
                ++p;
                continue;
            default:
                if (Para<Fin::Texto>(*p) || lider_ >= 0 || saltarQuedan_ > 0 || !Visible()) break;
                p = CopiarTexto(p);
                continue;
            }
            break;
        }
        p_ = p;
    }

    // Copies the run of plain text that starts at p into the line; returns its end.
    const char* CopiarTexto(const char* p) {
        Preparar();
        // The run is copied as it is scanned. The room asked for holds the rest of the block,
        // so the loop needs no check of its own; it is almost always there already, since the
        // line buffer is as large as the document and no byte gives more than one. Local
        // pointers: a store through a char* could alias any member.
        const char* const fin = fin_;
        char* w = Sitio(static_cast<size_t>(fin - p));
#if defined(__SSE2__)
        // Sixteen bytes at a time while sixteen are left: all are copied, and the line takes
        // them up to the first that ends the run (below 0x20 as signed: the control bytes and
        // those above 0x7F). Runs are a few letters long, so the run's end costs one test
        // instead of a mispredicted branch after its last letter.
        while (fin - p >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(w), v);
            const int fines = _mm_movemask_epi8(
                _mm_or_si128(_mm_cmplt_epi8(v, _mm_set1_epi8(0x20)), Estructurales(v)));
            if (fines != 0) {
                const auto n = static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(fines)));
                escritura_ = w + n;
                return p + n;
            }
            p += 16;
            w += 16;
        }
#endif
        for (; p < fin && !Para<Fin::Texto>(*p); ++p)
            *w++ = *p;
        escritura_ = w;
        return p;
    }

    void Empezar(size_t tamano) {
        pila_.reserve(32);
        pila_.emplace_back();
        // Every character of a line, and every line end, comes from a byte of the document.
        lineas_.Reservar(tamano);
        escritura_ = lineas_.Escritura();
        finEscritura_ = escritura_ + lineas_.Libre();
    }

    // True when n more bytes are at hand: when fewer are left in the block, what is left
    // moves to its start and the file is read after it.
    bool Hay(size_t n) {
        while (static_cast<size_t>(fin_ - p_) < n && !agotado_) {
            const auto quedan = static_cast<size_t>(fin_ - p_);
            std::memmove(bloque_.get(), p_, quedan);
            p_ = bloque_.get();
            const size_t leidos = archivo_->Leer(bloque_.get() + quedan, kBloque - quedan);
            fin_ = p_ + quedan + leidos;
            agotado_ = leidos == 0;
            // The most text these bytes can give.
            lineas_.Anticipar(escritura_, leidos);
            // \bin data that went on past the last block.
            const size_t binario = std::min(binQuedan_, static_cast<size_t>(fin_ - p_));
            p_ += binario;
            binQuedan_ -= binario;
        }
        return static_cast<size_t>(fin_ - p_) >= n;
    }

    // Nothing after this point is read.
    void Terminar() {
        p_ = fin_;
        agotado_ = true;
    }

    Grupo& Actual() {
        return desbordados_ > 0 ? desborde_ : pila_.back();
    }
    bool Visible() {
        const Grupo& g = Actual();
        return !g.saltar && !g.oculto;
    }

    void Abrir() {
        asterisco_ = false;
        saltarQuedan_ = 0;
        if (desbordados_ == 0 && pila_.size() < kProfundidadMaxima) {
            pila_.push_back(pila_.back());
            return;
        }
        if (desbordados_ == 0) desborde_ = pila_.back();
        ++desbordados_;
    }

    void Cerrar() {
        asterisco_ = false;
        saltarQuedan_ = 0;
        if (desbordados_ > 0) {
            if (desbordados_ == cambioDesde_) {
                desborde_ = pila_.back();
                cambioDesde_ = 0;
            }
            --desbordados_;
            return;
        }
        if (pila_.size() > 1) pila_.pop_back();
        // The document's outer group has closed: what follows is not part of it.
        if (pila_.size() == 1) {
            SoltarLider();
            Terminar();
        }
    }

    // After a word that may have changed the group: a deep group's shared state is put back
    // when the group where it first changed closes, and a destination that can give no more
    // text is passed over to its end.
    void TrasCambio() {
        if (desbordados_ > 0 && cambioDesde_ == 0 && !(desborde_ == pila_.back()))
            cambioDesde_ = desbordados_;
        const Grupo& g = Actual();
        if (g.saltar && g.saltarFueraUpr && !g.tablaFuentes) SaltarGrupo();
    }

    // Skips to the end of the current group and closes it. Only braces and \bin data count:
    // nothing inside can show text or end a line.
    void SaltarGrupo() {
        size_t profundidad = 0;
        for (;;) {
            p_ = SiguienteEstructura(p_, fin_);
            if (p_ == fin_) {
                if (!Hay(1)) return; // the document ends inside the group
                continue;
            }
            // Whatever the byte starts has the block's margin after it, as in Leer.
            Hay(kMargen);
            const char c = *p_++;
            if (c == '{') {
                ++profundidad;
            } else if (c == '}') {
                if (profundidad == 0) {
                    Cerrar();
                    return;
                }
                --profundidad;
            } else if (c == '\\' && p_ < fin_) {
                if (!EsLetra(*p_)) {
                    ++p_;
                    continue;
                }
                // Only \bin counts; the letters of any other word hold no brace and are
                // scanned over with the rest. A longer word that starts with "bin" has no
                // digits after those letters, so it skips nothing either.
                if (fin_ - p_ < 3 || std::string_view(p_, 3) != "bin") continue;
                p_ += 3;
                bool conParametro = false;
                int32_t parametro = 0;
                LeerParametro(conParametro, parametro);
                if (Hay(1) && *p_ == ' ') ++p_;
                SaltarBinario(conParametro, parametro);
            }
        }
    }

    void SaltarBinario(bool conParametro, int32_t parametro) {
        const auto n = static_cast<size_t>(conParametro ? std::max(parametro, 0) : 0);
        const size_t aqui = std::min(n, static_cast<size_t>(fin_ - p_));
        p_ += aqui;
        binQuedan_ = n - aqui;
    }

    // The run of letters of a control word, from p_ on. A run that reaches past the block is
    // far longer than any control word and comes back empty.
    std::string_view Letras() {
        const char* inicio = p_;
        p_ = Buscar<Fin::Letras>(p_, fin_);
        if (p_ < fin_ || agotado_) return {inicio, static_cast<size_t>(p_ - inicio)};
        while (Hay(1) && EsLetra(*p_))
            p_ = Buscar<Fin::Letras>(p_, fin_);
        return {};
    }

    // A byte that is not a control character or a group brace.
    void Texto() {
        const auto c = static_cast<unsigned char>(*p_);
        if (saltarQuedan_ > 0) {
            --saltarQuedan_;
            ++p_;
            return;
        }
        if (!Visible()) {
            p_ = SiguienteEstructura(p_ + 1, fin_);
            return;
        }
        if (lider_ >= 0 || c >= 0x80) {
            ++p_;
            Codificado(c);
            return;
        }
        if (c < 0x20) {
            ++p_;
            if (EsTextoDeLinea(c)) Agregar(static_cast<char>(c));
            return;
        }
        p_ = CopiarTexto(p_);
    }

    void Control() {
        if (!Hay(1)) return;
        if (!EsLetra(*p_)) {
            Simbolo(*p_++);
            return;
        }
        const Palabra* w = nullptr;
        bool conParametro = false;
        int32_t parametro = 0;
        if (!PalabraCorta(p_, fin_, w, conParametro, parametro)) {
            const std::string_view nombre = Letras();
            // Looked up before the parameter is read, which may move the block under the name.
            w = !nombre.empty() && nombre.size() <= kLetrasMaximas ? BuscarPalabra(nombre)
                                                                   : nullptr;
            LeerParametro(conParametro, parametro);
            if (Hay(1) && *p_ == ' ') ++p_;
        }
        AplicarPalabra(w, conParametro, parametro);
    }

    // A control word read, p_ past it.
    void AplicarPalabra(const Palabra* w, bool conParametro, int32_t parametro) {
        if (w != nullptr && w->tipo == Tipo::Bin) SaltarBinario(conParametro, parametro);
        const bool asterisco = std::exchange(asterisco_, false);
        if (Consumido()) return;
        // Most words are formatting: only "\*" before them makes a difference.
        if (w == nullptr && !asterisco) return;
        Ejecutar(w, asterisco, conParametro, parametro);
        TrasCambio();
    }

    // The usual control word at p, with fewer than 16 letters and fewer than 16 digits, read
    // from the block as it is, without a refill check at each step; p goes past it. False,
    // with nothing read, for any other word (Letras and LeerParametro read those).
    // Corrido, which keeps the block's margin ahead, says so: nothing left to check.
    template <bool kConMargen = false>
    static bool PalabraCorta(const char*& p, const char* fin, const Palabra*& w, bool& conParametro,
                             int32_t& parametro) {
        constexpr size_t kCorta = 16;
        static_assert(kMargen >= 3 * kCorta);
        const char* letras = p;
        // The letters, a '-', the digits and a blank all lie within these bytes.
        if (!kConMargen && static_cast<size_t>(fin - letras) < 3 * kCorta) return false;
        const size_t nLetras = Largo16<Fin::Letras>(letras);
        if (nLetras == kCorta) return false;
        const char* finLetras = letras + nLetras;
        const bool negativo = *finLetras == '-' && EsDigito(finLetras[1]);
        const char* digitos = finLetras + negativo;
        const size_t nDigitos = Largo16<Fin::Digitos>(digitos);
        if (nDigitos == kCorta) return false;
        const char* finDigitos = digitos + nDigitos;
        p = finDigitos + (*finDigitos == ' ');
        // The eight bytes from the word's first letter in one load (they are in the block),
        // less those past its letters: Prefijo without a loop.
        uint64_t prefijo = 0;
        std::memcpy(&prefijo, letras, sizeof prefijo);
        if constexpr (std::endian::native == std::endian::big) prefijo = __builtin_bswap64(prefijo);
        prefijo &= kMascarasPrefijo[nLetras];
        w = BuscarPalabra({letras, nLetras}, prefijo);
        // Only the words on the list use their parameter.
        if (w == nullptr) return true;
        // At most 15 digits: no overflow before the value is held at the limit.
        int64_t v = 0;
        for (const char* d = digitos; d < finDigitos; ++d)
            v = v * 10 + (*d - '0');
        v = std::min<int64_t>(v, INT32_MAX);
        conParametro = finDigitos != digitos;
        parametro = static_cast<int32_t>(negativo ? -v : v);
        return true;
    }

    // An optional signed number; values beyond 32 bits are held at the limit.
    void LeerParametro(bool& conParametro, int32_t& parametro) {
        const bool negativo = Hay(2) && *p_ == '-' && EsDigito(p_[1]);
        if (negativo) ++p_;
        if (!Hay(1) || !EsDigito(*p_)) return;
        int64_t v = 0;
        do {
            const char* digitos = p_;
            p_ = Buscar<Fin::Digitos>(p_, fin_);
            for (; digitos < p_; ++digitos)
                v = std::min<int64_t>(v * 10 + (*digitos - '0'), INT32_MAX);
        } while (p_ == fin_ && Hay(1));
        conParametro = true;
        parametro = static_cast<int32_t>(negativo ? -v : v);
    }

    // True when the control word or symbol is one of the fallback characters of a \uN.
    bool Consumido() {
        if (saltarQuedan_ == 0) return false;
        --saltarQuedan_;
        return true;
    }

    void Ejecutar(const Palabra* w, bool asterisco, bool conParametro, int32_t parametro) {
        Grupo& g = Actual();
        // "\*" makes the group a destination that gives no text, unless what follows is the
        // Unicode half of a \upr group or a nested row's properties.
        if (asterisco &&
            (w == nullptr || (w->tipo != Tipo::Ud && w->tipo != Tipo::PropiedadesAnidadas))) {
            g.saltarFueraUpr = true;
            g.tablaFuentes = false;
        }
        if (w == nullptr) return;
        switch (w->tipo) {
        case Tipo::FinLinea:
        case Tipo::Fila:
            if (!g.saltar) FinLinea();
            break;
        case Tipo::Celda:
            if (!g.saltar) ++celdasPendientes_;
            break;
        case Tipo::PropiedadesAnidadas:
            if (asterisco) g.saltar = saltarAntesDeAsterisco_;
            break;
        case Tipo::Caracter:
            if (Visible()) Agregar(static_cast<char>(w->valor));
            break;
        case Tipo::TablaFuentes:
            g.tablaFuentes = true;
            g.saltar = g.saltarFueraUpr = true;
            break;
        case Tipo::Destino:
            g.saltar = g.saltarFueraUpr = true;
            g.tablaFuentes = false;
            break;
        case Tipo::Plain:
            g.oculto = false;
            g.fuente = -1;
            break;
        case Tipo::Oculto:
            g.oculto = !conParametro || parametro != 0;
            break;
        case Tipo::Fuente:
            if (!conParametro) break;
            if (g.tablaFuentes)
                DefinirFuente(parametro);
            else
                g.fuente = parametro;
            break;
        case Tipo::Charset:
            if (g.tablaFuentes && conParametro && fuenteDefinida_ != nullptr) {
                fuenteDefinida_->charset = parametro;
                ++version_;
            }
            break;
        case Tipo::Cpg:
            if (g.tablaFuentes && conParametro && fuenteDefinida_ != nullptr) {
                fuenteDefinida_->pagina = parametro;
                ++version_;
            }
            break;
        case Tipo::Ansicpg:
            if (!g.saltar && conParametro && parametro > 0) FijarPagina(parametro);
            break;
        case Tipo::Pagina:
            if (!g.saltar) FijarPagina(w->valor);
            break;
        case Tipo::Deff:
            if (!g.saltar && conParametro) {
                deff_ = parametro;
                ++version_;
            }
            break;
        case Tipo::Uc:
            if (conParametro) g.uc = std::max(parametro, 0);
            break;
        case Tipo::Unicode:
            if (conParametro) Unicode(parametro);
            break;
        case Tipo::Bin:
            break;
        case Tipo::Upr:
            g.saltarFueraUpr = g.saltar;
            g.saltar = true;
            break;
        case Tipo::Ud:
            g.saltar = g.saltarFueraUpr;
            break;
        }
    }

    void Simbolo(char c) {
        if (c == '\'') {
            Hex();
            return;
        }
        const bool asterisco = std::exchange(asterisco_, false);
        if (Consumido()) return;
        Grupo& g = Actual();
        if (asterisco) {
            g.saltarFueraUpr = true;
            g.tablaFuentes = false;
        }
        switch (c) {
        case '\\':
        case '{':
        case '}':
            if (Visible()) Agregar(c);
            break;
        case '~':
            if (Visible()) Agregar('\xA0');
            break;
        case '-':
            if (Visible()) Agregar('\xAD');
            break;
        // Windows-1252 has no non-breaking hyphen; a hyphen keeps the word as written.
        case '_':
            if (Visible()) Agregar('-');
            break;
        case '*':
            saltarAntesDeAsterisco_ = g.saltar;
            g.saltar = true;
            asterisco_ = true;
            break;
        case '\r':
        case '\n': // a backslash before a line end is a paragraph mark
            if (!g.saltar) FinLinea();
            break;
        default:
            break;
        }
        TrasCambio();
    }

    void Hex() {
        int valor = 0, digitos = 0;
        Hay(2);
        for (; digitos < 2 && p_ < fin_ && ValorHex(*p_) >= 0; ++digitos, ++p_)
            valor = valor * 16 + ValorHex(*p_);
        asterisco_ = false;
        if (Consumido() || digitos < 2 || !Visible()) return;
        Codificado(static_cast<unsigned char>(valor));
    }

    void Unicode(int32_t n) {
        // \uN is a signed 16-bit value: negative N stands for N + 65536.
        const int64_t v = n < 0 ? int64_t{n} + 65536 : int64_t{n};
        saltarQuedan_ = static_cast<uint32_t>(Actual().uc);
        if (!Visible()) return;
        const auto cp = static_cast<char32_t>(std::max<int64_t>(v, 0));
        const bool alto = cp >= 0xD800 && cp <= 0xDBFF;
        const bool bajo = cp >= 0xDC00 && cp <= 0xDFFF;
        if (bajo && altoPrevio_) { // the pair already gave its "?"
            altoPrevio_ = false;
            return;
        }
        if (!EsTextoDeLinea(cp)) return;
        Agregar(static_cast<char>(cp1252::DesdeUnicode(cp)));
        altoPrevio_ = alto;
    }

    void Codificado(unsigned char b) {
        Conversor& c = ConversorActual();
        if (lider_ >= 0) {
            const auto lider = static_cast<unsigned char>(lider_);
            lider_ = -1;
            AgregarSiTexto(c.Par(lider, b));
        } else if (c.EsLider(b)) {
            Preparar();
            lider_ = b;
        } else {
            AgregarSiTexto(c.Byte(b));
        }
    }

    void AgregarSiTexto(char c) {
        if (EsTextoDeLinea(static_cast<unsigned char>(c))) Agregar(c);
    }

    // Before text goes into the line: a lead byte left without its second byte becomes "?",
    // and the tabs of the cells that ended before this text are written.
    void Preparar() {
        SoltarLider();
        if (celdasPendientes_ > 0) {
            char* w = Sitio(celdasPendientes_);
            std::memset(w, '\t', celdasPendientes_);
            escritura_ = w + celdasPendientes_;
            celdasPendientes_ = 0;
        }
        altoPrevio_ = false;
    }

    void SoltarLider() {
        if (lider_ < 0) return;
        lider_ = -1;
        Escribir('?');
    }

    void Agregar(char c) {
        Preparar();
        Escribir(c);
    }

    void Escribir(char c) {
        char* w = Sitio(1);
        *w = c;
        escritura_ = w + 1;
    }

    // Where n more bytes of the line go, with room for the line's "\n" after them.
    char* Sitio(size_t n) {
        if (static_cast<size_t>(finEscritura_ - escritura_) <= n) {
            escritura_ = lineas_.Ampliar(escritura_, n + 1);
            finEscritura_ = lineas_.Escritura() + lineas_.Libre();
        }
        return escritura_;
    }

    // Cells that end a row give no tab: cells are separated, not terminated.
    void FinLinea() {
        SoltarLider();
        celdasPendientes_ = 0;
        altoPrevio_ = false;
        char* fin = Sitio(0);
        lineas_.Terminar(fin);
        escritura_ = fin + 1;
    }

    void DefinirFuente(int32_t numero) {
        auto it = fuentes_.find(numero);
        if (it == fuentes_.end()) {
            if (fuentes_.size() >= kFuentesMaximas) {
                fuenteDefinida_ = nullptr;
                return;
            }
            it = fuentes_.emplace(numero, DatosFuente{}).first;
        }
        fuenteDefinida_ = &it->second;
        ++version_;
    }

    void FijarPagina(int pagina) {
        paginaDocumento_ = pagina;
        ++version_;
    }

    int PaginaDeFuente(int32_t numero) const {
        const auto it = fuentes_.find(numero);
        if (it == fuentes_.end()) return paginaDocumento_;
        if (it->second.pagina > 0) return it->second.pagina;
        if (it->second.charset >= 0) return PaginaDeCharset(it->second.charset, paginaDocumento_);
        return paginaDocumento_;
    }

    Conversor& ConversorActual() {
        const int32_t fuente = Actual().fuente < 0 ? deff_ : Actual().fuente;
        if (conversor_ != nullptr && fuente == fuenteConversor_ && version_ == versionConversor_)
            return *conversor_;
        fuenteConversor_ = fuente;
        versionConversor_ = version_;
        int pagina = PaginaDeFuente(fuente);
        for (;;) {
            for (const auto& c : conversores_)
                if (c->Pagina() == pagina) return *(conversor_ = c.get());
            if (conversores_.size() < kConversoresMaximos || pagina == kPagina1252) break;
            pagina = kPagina1252;
        }
        conversores_.push_back(std::make_unique<Conversor>(pagina));
        return *(conversor_ = conversores_.back().get());
    }

    const char* p_;
    const char* fin_;
    LectorArchivo* archivo_ = nullptr;
    std::unique_ptr<char[]> bloque_;
    bool agotado_ = false; // no more bytes to read than those in the block
    size_t binQuedan_ = 0; // \bin data still to skip in the blocks to come
    std::vector<Grupo> pila_;
    // Groups open beyond the stack, their shared state, and the depth among them where that
    // state first changed (0: it is still the state of the stack's last group).
    size_t desbordados_ = 0;
    Grupo desborde_;
    size_t cambioDesde_ = 0;
    bool asterisco_ = false;
    bool saltarAntesDeAsterisco_ = false; // the group's skipping before its "\*"
    uint32_t saltarQuedan_ = 0;           // fallback characters of the last \uN still to skip
    bool altoPrevio_ = false; // the last character was the high half of a surrogate pair
    int lider_ = -1;          // a lead byte waiting for its second byte
    size_t celdasPendientes_ = 0;
    Lineas lineas_;
    // The line being read is written in place, after the lines before it.
    char* escritura_ = nullptr;
    char* finEscritura_ = nullptr;

    int paginaDocumento_ = kPagina1252;
    int32_t deff_ = 0;
    std::unordered_map<int32_t, DatosFuente> fuentes_;
    DatosFuente* fuenteDefinida_ = nullptr;
    uint32_t version_ = 0; // changes whenever a font or the document's code page does
    std::vector<std::unique_ptr<Conversor>> conversores_;
    Conversor* conversor_ = nullptr;
    int32_t fuenteConversor_ = 0;
    uint32_t versionConversor_ = 0;
};

// Where the document's "{\rtf" starts, past a UTF-8 byte-order mark and blanks; npos if not RTF.
size_t InicioRtf(std::string_view bytes) {
    const size_t bom = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    const size_t inicio = bytes.find_first_not_of(" \t\r\n", bom);
    return inicio != std::string_view::npos && bytes.substr(inicio).starts_with("{\\rtf")
               ? inicio
               : std::string_view::npos;
}

} // namespace

bool EsRtf(std::string_view bytes) {
    return InicioRtf(bytes) != std::string_view::npos;
}

Lineas LineasRtf(std::string_view rtf) {
    const size_t inicio = InicioRtf(rtf);
    return Lector(inicio == std::string_view::npos ? rtf : rtf.substr(inicio)).Leer();
}

std::optional<Lineas> LeerLineasRtf(LectorArchivo& archivo, std::string& leido) {
    // new char[] leaves the block unwritten: its pages cost nothing until the file fills them.
    auto bloque = std::unique_ptr<char[]>(new char[kBloque]);
    size_t n = 0;
    while (n < kBloque) {
        const size_t r = archivo.Leer(bloque.get() + n, kBloque - n);
        if (r == 0) break;
        n += r;
    }
    const size_t inicio = InicioRtf({bloque.get(), n});
    if (inicio == std::string_view::npos) {
        leido.assign(bloque.get(), n);
        return std::nullopt;
    }
    return Lector(std::move(bloque), inicio, n, archivo).Leer();
}

} // namespace plataforma
