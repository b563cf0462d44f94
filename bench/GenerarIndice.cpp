// generar-indice N OUT.rtf: a large etymology index as word processors write it, for the
// benchmarks of the RTF reader and of the import. Deterministic: the same N gives the same
// bytes. About N entry texts: a title and a preface, the marker "-A-", letter headings, and
// entries in the index's shapes (shared words after ";", numbered roots, a word continued
// after a comma, a second language, remarks, accents, some errors and duplicates). Every
// paragraph is one line of the file, so whole paragraphs can be cut from it with line tools.
#include "platform/Archivos.h"
#include "platform/Errores.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

class Azar {
public:
    explicit Azar(uint64_t semilla) : estado_(semilla) {}
    uint64_t Siguiente() { // splitmix64
        uint64_t z = (estado_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    size_t Hasta(size_t n) { return static_cast<size_t>(Siguiente() % n); }
    bool Uno(size_t de) { return Hasta(de) == 0; } // true once in `de` times on average
    template <class T, size_t N> const T& De(const std::array<T, N>& a) { return a[Hasta(N)]; }

private:
    uint64_t estado_;
};

// Syllables of the words; accented vowels are written as the escapes of the document.
constexpr std::array<std::string_view, 40> kSilabas = {
    "a",  "ai",  "al", "am", "an", "ar", "ca", "cal", "da", "dil", "e",  "el",  "en", "er",
    "ga", "gil", "hi", "il", "in", "ir", "la", "lin", "lo", "lu",  "ma", "mir", "na", "nd",
    "ol", "on",  "or", "qu", "ri", "ro", "ta", "tar", "th", "ti",  "ul", "ya"};
constexpr std::array<std::string_view, 12> kAcentos = {
    "\\'e1", "\\'e9", "\\'ed", "\\'f3", "\\'fa",       "\\'eb",
    "\\'e2", "\\'ea", "\\'ee", "\\'f4", "\\u250\\'fa", "\\u243\\'f3"};
constexpr std::array<std::string_view, 24> kRaices = {
    "KAL", "LIN", "TIR",  "MOR", "NDOR", "\\'d1GOL", "GAL", "AY",  "SIL", "THIL", "KIR", "RAN",
    "LAS", "LOT", "MBAR", "NAR", "ROS",  "TAL",      "ULU", "WEN", "YAN", "PHEL", "BER", "DUN"};
constexpr std::array<std::string_view, 8> kLenguas = {"Q",   "S",   "N",   "T",
                                                      "Ilk", "Dor", "Dan", "ON"};
constexpr std::array<std::string_view, 6> kNotas = {
    "cf. ", "ver ", "\\ldblquote uno\\rdblquote , ", "pl. ", "\\'abarc.\\'bb ", "dial. "};
constexpr std::array<std::string_view, 4> kSesiones = {"2245716", "4537851", "10975483",
                                                       "13252231"};
constexpr std::string_view kLetras = "ABCDEFGHIKLMNOPRSTUVWY";

// The formatting Word writes before every paragraph of the body.
constexpr std::string_view kParrafo = "\\pard\\plain \\ltrpar\\ql \\li0\\ri0\\sa60\\widctlpar"
                                      "\\rin0\\lin0\\itap0 \\f0\\fs24\\lang1034\\langfe1034 ";

class Generador {
public:
    explicit Generador(size_t n) : n_(n) {}

    std::string Documento() {
        Cabecera();
        size_t letra = 0, hechas = 0;
        const size_t porLetra = n_ / kLetras.size() + 1;
        Titulo(kLetras[0]);
        while (hechas < n_) {
            if (hechas >= (letra + 1) * porLetra && letra + 1 < kLetras.size())
                Titulo(kLetras[++letra]);
            hechas += Linea(kLetras[letra]);
        }
        out_ += "}\r\n";
        return std::move(out_);
    }

private:
    void Cabecera() {
        out_ += "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\\deflang1034\\deflangfe1034"
                "{\\fonttbl{\\f0\\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}"
                "Times New Roman;}{\\f1\\fswiss\\fcharset0\\fprq2{\\*\\panose "
                "020b0604020202020204}Arial;}{\\f2\\fmodern\\fcharset0\\fprq1 Courier New;}}\r\n"
                "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red128\\green128"
                "\\blue128;}\r\n"
                "{\\stylesheet{\\ql \\li0\\ri0\\widctlpar\\rin0\\lin0\\itap0 \\fs24\\lang1034"
                "\\langfe1034 \\snext0 Normal;}{\\s1\\qc \\sb240\\sa240\\keepn\\b\\f1\\fs32 "
                "\\sbasedon0 \\snext0 heading 1;}{\\*\\cs10 \\additive Default Paragraph Font;}}"
                "\r\n"
                "{\\info{\\title \\'cdndice etimol\\'f3gico de las lenguas \\'e9lficas}{\\author "
                "Compilador}{\\operator Compilador}{\\creatim\\yr2003\\mo5\\dy12\\hr10\\min4}"
                "{\\version7}{\\edmins420}{\\nofpages2900}}\r\n"
                "\\paperw11906\\paperh16838\\margl1701\\margr1701\\margt1417\\margb1417 "
                "\\widowctrl\\ftnbj\\aenddoc\\hyphhotz425\\formshade\\viewkind1\\viewscale100 "
                "\\fet0\\sectd \\linex0\\headery709\\footery709\\colsx708\\endnhere\r\n"
                "{\\header \\pard\\plain \\qr \\f0\\fs20 \\'cdndice etimol\\'f3gico\\par}\r\n"
                "{\\footer \\pard\\plain \\qc \\f0\\fs20 {\\field{\\*\\fldinst PAGE }{\\fldrslt "
                "1}}\\par}\r\n"
                "\\pard\\plain \\s1\\qc \\sb240\\sa240\\keepn\\b\\f1\\fs32 \\'cdndice "
                "etimol\\'f3gico de las lenguas \\'e9lficas\\par\r\n";
        const std::string_view prefacio[] = {
            "Este \\'edndice re\\'fane las palabras de las lenguas \\'e9lficas con su "
            "lengua y sus ra\\'edces. Cada entrada da la palabra, la etiqueta de la lengua "
            "entre par\\'e9ntesis y la ra\\'edz o ra\\'edces de las que deriva.",
            "Las abreviaturas: {\\b Q} quenya, {\\b S} sindarin, {\\b N} noldorin, {\\b T} "
            "telerin, {\\b Ilk} ilkorin, {\\b Dor} doriathrin, {\\b Dan} danio, {\\b ON} "
            "noldorin antiguo.",
            "Las ra\\'edces numeradas se dan como {\\i (1) A (2) B}; una segunda lengua "
            "sigue a una coma.{\\footnote \\pard\\plain \\f0\\fs20 {\\super\\chftn} Notas del "
            "compilador.\\par}"};
        for (std::string_view p : prefacio) {
            out_ += kParrafo;
            out_ += p;
            out_ += "\\par\r\n";
        }
    }

    void Titulo(char letra) {
        out_ += "\\pard\\plain \\ltrpar\\qc \\sb240\\sa120\\keepn\\f1\\fs28\\b -";
        out_ += letra;
        out_ += "-\\par\r\n";
    }

    void Palabra(char inicial) {
        palabra_.clear();
        palabra_ += static_cast<char>(inicial + ('a' - 'A'));
        const size_t silabas = 1 + azar_.Hasta(3);
        for (size_t i = 0; i < silabas; ++i) {
            if (azar_.Uno(6))
                palabra_ += azar_.De(kAcentos);
            else
                palabra_ += azar_.De(kSilabas);
        }
        if (azar_.Uno(5)) palabra_ += azar_.De(kSilabas);
    }

    std::string Raiz() {
        std::string r(azar_.De(kRaices));
        if (azar_.Uno(4)) r += static_cast<char>('1' + azar_.Hasta(3));
        if (azar_.Uno(3)) r += "-";
        return r;
    }

    std::string Lengua() {
        if (azar_.Uno(12))
            return std::string(azar_.De(kLenguas)) + ", " + std::string(azar_.De(kLenguas));
        return std::string(azar_.De(kLenguas));
    }

    // One entry text in one of the index's shapes.
    std::string Entrada(bool conPalabra) {
        std::string t;
        // Word marks each run with the revision session that wrote it.
        if (conPalabra)
            t += "{\\b\\insrsid" + std::string(azar_.De(kSesiones)) + " " + palabra_ + "}";
        if (conPalabra && azar_.Uno(25)) t += " (" + std::to_string(1 + azar_.Hasta(3)) + ")";
        if (azar_.Uno(60)) { // error 2: no language group, or a label not in the list
            t += azar_.Uno(2) ? " (x) " + Raiz() : " " + Raiz();
            return t;
        }
        t += (conPalabra ? " (" : "(") + Lengua() + ")";
        switch (azar_.Hasta(20)) {
        case 0: // numbered roots
            t += " (1) " + Raiz() + " (2) " + Raiz();
            break;
        case 1: // the word goes on after the group
            t += ", " + palabra_.substr(0, 1) + std::string(azar_.De(kSilabas)) + " " + Raiz();
            break;
        case 2: // a second language with roots of its own
            t += " " + Raiz() + ", (" + std::string(azar_.De(kLenguas)) + ") " + Raiz();
            break;
        case 3: // a remark in parentheses
            t += " {\\i " + Raiz() + "} (" + std::string(azar_.De(kNotas)) + Raiz() + ")";
            break;
        case 4: // empty roots
            break;
        case 5: // two roots
            t += " " + Raiz() + ", " + Raiz();
            break;
        default:
            t += " {\\i " + Raiz() + "}";
            break;
        }
        return t;
    }

    // One paragraph; returns the number of entry texts it holds.
    size_t Linea(char inicial) {
        out_ += kParrafo;
        size_t textos = 1;
        if (!anteriores_.empty() && azar_.Uno(80)) { // a duplicate of a recent text
            out_ += anteriores_[azar_.Hasta(anteriores_.size())];
        } else if (azar_.Uno(150)) { // error 1: the line starts with its language group
            out_ += Entrada(false);
        } else if (azar_.Uno(2000)) { // an entry the import corrects by value
            out_ += "rain (S) ROS1";
        } else {
            Palabra(inicial);
            std::string texto = Entrada(true);
            if (azar_.Uno(7)) { // texts sharing the word, or a second word, after ";"
                texto += "; " + Entrada(azar_.Uno(2));
                ++textos;
                if (azar_.Uno(4)) {
                    Palabra(inicial);
                    texto += "; " + Entrada(true);
                    ++textos;
                }
            }
            out_ += texto;
            if (anteriores_.size() < 64)
                anteriores_.push_back(texto);
            else
                anteriores_[azar_.Hasta(64)] = texto;
        }
        out_ += "\\par\r\n";
        return textos;
    }

    size_t n_;
    Azar azar_{20030512};
    std::string out_;
    std::string palabra_;
    std::vector<std::string> anteriores_;
};

} // namespace

int main(int argc, char** argv) {
    size_t n = 0;
    const std::string_view cifra = argc == 3 ? argv[1] : "";
    const auto [fin, error] = std::from_chars(cifra.data(), cifra.data() + cifra.size(), n);
    if (argc != 3 || error != std::errc() || fin != cifra.data() + cifra.size() || n == 0) {
        std::fputs("uso: generar-indice N SALIDA.rtf\n", stderr);
        return 2;
    }
    try {
        plataforma::GrabarArchivo(argv[2], Generador(n).Documento());
    } catch (const ErrorVorna& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
