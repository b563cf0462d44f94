// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// generar-indice [--libreoffice] N OUT.rtf: a large etymology index as word processors write
// it, for the benchmarks of the RTF reader and of the import. Deterministic: the same
// arguments give the same bytes. About N entry texts: a title and a preface, the marker "-A-",
// letter headings, and entries in the index's shapes (shared words after ";", numbered roots,
// a word continued after a comma, a second language, remarks, accents, some errors and
// duplicates).
// By default the document is written as Word writes it, every paragraph on one line of the
// file, so whole paragraphs can be cut from it with line tools. With --libreoffice it is
// written as LibreOffice writes it: every paragraph's full formatting, every run of text in a
// group of its own that begins a new line of the file.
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

// The formatting each writer puts before every paragraph of the body.
constexpr std::string_view kParrafo = "\\pard\\plain \\ltrpar\\ql \\li0\\ri0\\sa60\\widctlpar"
                                      "\\rin0\\lin0\\itap0 \\f0\\fs24\\lang1034\\langfe1034 ";
constexpr std::string_view kParrafoLibre =
    "\\pard\\plain \\s0\\ql\\widctlpar\\hyphpar0{\\*\\hyphen2\\hyphlead2\\hyphtrail2\\hyphmax0}"
    "\\cf0\\kerning1\\dbch\\af5\\langfe2052\\dbch\\af6\\afs24\\alang1081\\loch\\f3\\hich\\af3"
    "\\fs24\\lang3082\\sb0\\sa60\\ltrpar";

enum class Estilo { Word, LibreOffice };

class Generador {
public:
    Generador(size_t n, Estilo estilo) : n_(n), estilo_(estilo) {}

    std::string Documento() {
        if (estilo_ == Estilo::Word)
            Cabecera();
        else
            CabeceraLibre();
        Prefacio();
        size_t letra = 0, hechas = 0;
        const size_t porLetra = n_ / kLetras.size() + 1;
        Titulo(kLetras[0]);
        while (hechas < n_) {
            if (hechas >= (letra + 1) * porLetra && letra + 1 < kLetras.size())
                Titulo(kLetras[++letra]);
            hechas += Linea(kLetras[letra]);
        }
        out_ += estilo_ == Estilo::Word ? "}\r\n" : "}";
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
    }

    void CabeceraLibre() {
        out_ += "{\\rtf1\\ansi\\deff3\\adeflang1025\n"
                "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f1\\froman\\fprq2"
                "\\fcharset2 Symbol;}{\\f2\\fswiss\\fprq2\\fcharset0 Arial;}{\\f3\\froman\\fprq2"
                "\\fcharset0 Liberation Serif{\\*\\falt Times New Roman};}{\\f4\\fswiss\\fprq2"
                "\\fcharset0 Liberation Sans{\\*\\falt Arial};}{\\f5\\fnil\\fprq2\\fcharset0 Noto "
                "Sans CJK SC;}{\\f6\\fnil\\fprq2\\fcharset0 Lohit Devanagari;}}\n"
                "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red128\\green128"
                "\\blue128;}\n"
                "{\\stylesheet{\\s0\\snext0\\ql\\widctlpar\\hyphpar0\\cf0\\kerning1\\dbch\\af5"
                "\\langfe2052\\dbch\\af6\\afs24\\alang1081\\loch\\f3\\hich\\af3\\fs24\\lang3082 "
                "Normal;}\n{\\s1\\sbasedon15\\snext16\\qc\\sb240\\sa120\\keepn\\b\\dbch\\af5"
                "\\dbch\\af6\\afs36\\ab\\loch\\f4\\fs36 Heading 1;}\n}"
                "{\\*\\generator LibreOffice/7.4.7.2$Linux_X86_64 LibreOffice_project/40$Build-2}"
                "{\\info{\\title \\'cdndice etimol\\'f3gico de las lenguas \\'e9lficas}{\\author "
                "Compilador}{\\creatim\\yr2003\\mo5\\dy12\\hr10\\min4}{\\revtim\\yr2023\\mo1"
                "\\dy9\\hr18\\min2}{\\printim\\yr0\\mo0\\dy0\\hr0\\min0}}{\\*\\userprops}"
                "\\deftab709\n\\hyphauto1\\viewscale100\n{\\*\\pgdsctbl\n{\\pgdsc0\\pgdscuse451"
                "\\pgwsxn11906\\pghsxn16838\\marglsxn1701\\margrsxn1701\\margtsxn1417"
                "\\margbsxn1417\\pgdscnxt0 Default Page Style;}}\n"
                "\\formshade\\paperh16838\\paperw11906\\margl1701\\margr1701\\margt1417"
                "\\margb1417\\sectd\\sbknone\\sectunlocked1\\pgndec\\pgwsxn11906\\pghsxn16838"
                "\\marglsxn1701\\margrsxn1701\\margtsxn1417\\margbsxn1417\\ftnbj\\ftnstart1"
                "\\ftnrstcont\\ftnnar\\aenddoc\\aftnrstcont\\aftnstart1\\aftnnrlc\n"
                "{\\*\\ftnsep\\chftnsep}\\pgndec\\pard\\plain \\s1\\qc\\sb240\\sa120\\keepn\\b"
                "\\dbch\\af5\\dbch\\af6\\afs36\\ab\\loch\\f4\\fs36\\ltrpar";
        Llano("\\'cdndice etimol\\'f3gico de las lenguas \\'e9lficas");
        FinParrafo();
    }

    void Prefacio() {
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
            InicioParrafo();
            Llano(p);
            FinParrafo();
        }
    }

    void InicioParrafo() { out_ += estilo_ == Estilo::Word ? kParrafo : kParrafoLibre; }
    void FinParrafo() { out_ += estilo_ == Estilo::Word ? "\\par\r\n" : "\n\\par "; }

    // Runs of text: Word writes plain text as it is and a formatted run in a group; LibreOffice
    // gives every run a group of its own and starts its text on a new line.
    void Llano(std::string_view t) {
        if (estilo_ == Estilo::Word) {
            out_ += t;
            return;
        }
        out_ += "{\\rtlch \\ltrch\\loch\n";
        out_ += t;
        out_ += '}';
    }
    void Negrita(std::string_view t) {
        // Word marks each run with the revision session that wrote it.
        const std::string_view sesion = azar_.De(kSesiones);
        out_ += estilo_ == Estilo::Word ? "{\\b\\insrsid" : "{\\b\\ab\\rtlch \\ltrch\\loch\n";
        if (estilo_ == Estilo::Word) {
            out_ += sesion;
            out_ += ' ';
        }
        out_ += t;
        out_ += '}';
    }
    void Cursiva(std::string_view t) {
        out_ += estilo_ == Estilo::Word ? "{\\i " : "{\\i\\ai\\rtlch \\ltrch\\loch\n";
        out_ += t;
        out_ += '}';
    }

    void Titulo(char letra) {
        if (estilo_ == Estilo::Word) {
            out_ += "\\pard\\plain \\ltrpar\\qc \\sb240\\sa120\\keepn\\f1\\fs28\\b -";
            out_ += letra;
            out_ += "-\\par\r\n";
            return;
        }
        out_ += "\\pard\\plain \\s1\\qc\\sb240\\sa120\\keepn\\b\\dbch\\af5\\dbch\\af6\\afs28\\ab"
                "\\loch\\f4\\fs28\\ltrpar";
        Llano(std::string{'-', letra, '-'});
        FinParrafo();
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
        if (azar_.Uno(12)) {
            std::string primera(azar_.De(kLenguas));
            return primera + ", " + std::string(azar_.De(kLenguas));
        }
        return std::string(azar_.De(kLenguas));
    }

    // One entry text in one of the index's shapes, written at the end of the document.
    void Entrada(bool conPalabra) {
        if (conPalabra) Negrita(palabra_);
        if (conPalabra && azar_.Uno(25)) Llano(" (" + std::to_string(1 + azar_.Hasta(3)) + ")");
        if (azar_.Uno(60)) { // error 2: no language group, or a label not in the list
            const bool etiqueta = azar_.Uno(2);
            Llano((etiqueta ? " (x) " : " ") + Raiz());
            return;
        }
        Llano((conPalabra ? " (" : "(") + Lengua() + ")");
        switch (azar_.Hasta(20)) {
        case 0: { // numbered roots
            const std::string r1 = Raiz();
            Llano(" (1) " + r1 + " (2) " + Raiz());
            break;
        }
        case 1: { // the word goes on after the group
            const std::string silaba(azar_.De(kSilabas));
            Llano(", " + palabra_.substr(0, 1) + silaba + " " + Raiz());
            break;
        }
        case 2: { // a second language with roots of its own
            const std::string r1 = Raiz();
            const std::string lengua(azar_.De(kLenguas));
            Llano(" " + r1 + ", (" + lengua + ") " + Raiz());
            break;
        }
        case 3: { // a remark in parentheses
            Llano(" ");
            Cursiva(Raiz());
            const std::string nota(azar_.De(kNotas));
            Llano(" (" + nota + Raiz() + ")");
            break;
        }
        case 4: // empty roots
            break;
        case 5: { // two roots
            const std::string r1 = Raiz();
            Llano(" " + r1 + ", " + Raiz());
            break;
        }
        default:
            Llano(" ");
            Cursiva(Raiz());
            break;
        }
    }

    // One paragraph; returns the number of entry texts it holds.
    size_t Linea(char inicial) {
        InicioParrafo();
        size_t textos = 1;
        if (!anteriores_.empty() && azar_.Uno(80)) { // a duplicate of a recent text
            out_ += anteriores_[azar_.Hasta(anteriores_.size())];
        } else if (azar_.Uno(150)) { // error 1: the line starts with its language group
            Entrada(false);
        } else if (azar_.Uno(2000)) { // an entry the import corrects by value
            Llano("rain (S) ROS1");
        } else {
            const size_t inicio = out_.size();
            Palabra(inicial);
            Entrada(true);
            if (azar_.Uno(7)) { // texts sharing the word, or a second word, after ";"
                Llano("; ");
                Entrada(azar_.Uno(2));
                ++textos;
                if (azar_.Uno(4)) {
                    Palabra(inicial);
                    Llano("; ");
                    Entrada(true);
                    ++textos;
                }
            }
            std::string texto = out_.substr(inicio);
            if (anteriores_.size() < 64)
                anteriores_.push_back(std::move(texto));
            else
                anteriores_[azar_.Hasta(64)] = std::move(texto);
        }
        FinParrafo();
        return textos;
    }

    size_t n_;
    Estilo estilo_;
    Azar azar_{20030512};
    std::string out_;
    std::string palabra_;
    std::vector<std::string> anteriores_;
};

} // namespace

int main(int argc, char** argv) {
    const bool libre = argc == 4 && std::string_view(argv[1]) == "--libreoffice";
    const int primero = libre ? 2 : 1;
    size_t n = 0;
    const std::string_view cifra = argc == primero + 2 ? argv[primero] : "";
    const auto [fin, error] = std::from_chars(cifra.data(), cifra.data() + cifra.size(), n);
    if (argc != primero + 2 || error != std::errc() || fin != cifra.data() + cifra.size() ||
        n == 0) {
        std::fputs("uso: generar-indice [--libreoffice] N SALIDA.rtf\n", stderr);
        return 2;
    }
    try {
        plataforma::GrabarArchivo(
            argv[primero + 1],
            Generador(n, libre ? Estilo::LibreOffice : Estilo::Word).Documento());
    } catch (const ErrorVorna& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
