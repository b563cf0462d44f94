// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Archivos.h"
#include "platform/EscritorRtf.h"
#include "platform/LectorDocumento.h"
#include "platform/LectorRtf.h"
#include "platform/Lineas.h"
#include "tests/CarpetaPrueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Lineas = std::vector<std::string>;

Lineas Vector(const plataforma::Lineas& lineas) {
    return {lineas.begin(), lineas.end()};
}

// The reader gets a buffer of exactly the document's size, so a read past the end is caught
// by AddressSanitizer instead of landing on a string's terminator.
Lineas Leer(const std::string& bytes) {
    const auto copia = std::make_unique<char[]>(bytes.size() + (bytes.empty() ? 1 : 0));
    std::copy(bytes.begin(), bytes.end(), copia.get());
    return Vector(plataforma::LineasDocumento({copia.get(), bytes.size()}));
}

// The same document written to a file and read from there, a block at a time.
Lineas LeerDeArchivo(const std::string& bytes) {
    const std::filesystem::path dir = CarpetaDePrueba("vorna_rtf_");
    const std::filesystem::path ruta = dir / "documento.rtf";
    std::ofstream(ruta, std::ios::binary) << bytes;
    Lineas lineas = Vector(plataforma::LeerLineasDocumento(ruta));
    std::filesystem::remove_all(dir);
    return lineas;
}

std::string Doc(const std::string& cuerpo) {
    return "{\\rtf1\\ansi " + cuerpo + "}";
}

struct Caso {
    std::string rtf;
    Lineas esperadas;
};

// Bytes after an RTF document's outer group are not read, but the reader sees them ahead:
// with this many, it reads the document by its path for long documents (most tokens on
// local pointers, several kilobytes from the end) instead of one token at a time. Braces
// close what a damaged document leaves open and give no text.
std::string Lejos(const std::string& rtf) {
    return rtf + std::string(10'000, '}');
}

// Every RTF case is read both near the end of the bytes and far from it (but one that ends
// in a backslash, which would make the first brace a character).
void Comprobar(const std::vector<Caso>& casos) {
    for (const Caso& c : casos) {
        EXPECT_EQ(Leer(c.rtf), c.esperadas) << c.rtf;
        if (plataforma::EsRtf(c.rtf) && !c.rtf.ends_with('\\')) {
            EXPECT_EQ(Leer(Lejos(c.rtf)), c.esperadas) << c.rtf;
        }
    }
}

TEST(LectorRtf, ParagraphsLineBreaksAndTabs) {
    Comprobar({
        {Doc(R"r(a\par b\par)r"), {"a", "b"}},
        {Doc(R"r(a\par\par b)r"), {"a", "", "b"}},
        {Doc(R"r(a\line b\sect c\page d)r"), {"a", "b", "c", "d"}},
        {Doc(R"r(a\tab b)r"), {"a\tb"}},
        {Doc("a\tb"), {"a\tb"}},
        {Doc("a\r\nb\rc\nd\\par"), {"abcd"}},    // line ends in the file are not text
        {Doc("a\\\nb\\\r\nc"), {"a", "b", "c"}}, // a backslash before a line end is \par
        {Doc(R"r(\pard\plain\s1\ql\li-720\fs24\b a \b0 b\par)r"), {"a b"}},
        {Doc(R"r(\fs24x\fs24 y\fs24  z)r"), {"xy z"}}, // one blank ends a word, the next is text
        {Doc(R"r(a\\b\{c\}d)r"), {"a\\b{c}d"}},
        {Doc(R"r(\foo a\zzz123 b\UnknownWord c)r"), {"abc"}},
        {Doc(R"r(\par)r"), {""}},
        {Doc(""), {}},
        {Doc(std::string("a\0b\x01"
                         "c",
                         5)),
         {"abc"}},
    });
}

// What the writer makes, read back by our reader: the same lines, empty ones included
// wherever they stand; a document whose last paragraph has text ends right after it.
TEST(EscritorRtf, ParagraphsReadBackAsWritten) {
    const std::string cabecera =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 "
        "F;}}\r\n\\pard\\plain\\f0\\fs16 ";
    const struct {
        Lineas lineas;
        std::string rtf; // the whole document where given
    } casos[] = {
        {{}, cabecera + "}\r\n"},
        {{""}, cabecera + "\\par}\r\n"},
        {{"a"}, cabecera + "a}\r\n"},
        {{"a", ""}, cabecera + "a\\par\r\n\\par}\r\n"},
        {{"a", "", "b"}, cabecera + "a\\par\r\n\\par\r\nb}\r\n"},
        {{"", ""}, ""},
        {{"a", "", ""}, ""},
        {{"", "a"}, ""},
        {{"\t", "{\\}", "\xE9"}, ""},
    };
    for (const auto& c : casos) {
        std::string rtf;
        plataforma::EscritorRtf escritor(rtf, "F", 8);
        for (const std::string& l : c.lineas)
            escritor.Parrafo({l});
        escritor.Terminar();
        if (!c.rtf.empty()) {
            EXPECT_EQ(rtf, c.rtf);
        }
        EXPECT_EQ(Leer(rtf), c.lineas) << rtf;
    }
}

TEST(LectorRtf, TableCellsAreTabSeparatedAndRowsEndLines) {
    Comprobar({
        {Doc(R"r(\trowd\cellx1\cellx2\pard\intbl a\cell b\cell\row)r"), {"a\tb"}},
        {Doc(R"r(\trowd a\cell b\cell\row\trowd c\cell d\cell\row)r"), {"a\tb", "c\td"}},
        {Doc(R"r(\trowd\cell b\cell\cell\row)r"), {"\tb"}}, // empty cells; none after the last
        {Doc(R"r(\trowd a\par b\cell c\cell\row after)r"), {"a", "b\tc", "after"}},
        // A nested row ends inside its hidden properties group; the paragraph marks kept
        // for older readers give nothing.
        {Doc(R"r(\trowd\pard\intbl\itap2 x\nestcell{\nonesttables\par}y\nestcell{\nonesttables\par})r"
             R"r({\*\nesttableprops\trowd\cellx1\nestrow}{\nonesttables\par}\pard\intbl z\cell\row)r"),
         {"x\ty", "z"}},
        {Doc(R"r({\header x\nestcell{\*\nesttableprops\nestrow}}body)r"), {"body"}},
        // Text in a nested row's properties is shown as the table around it is.
        {Doc(R"r(\intbl\itap2 a\nestcell{\*\nesttableprops\trowd b\nestcell\nestrow}c\cell\row)r"),
         {"a\tb", "c"}},
        {Doc(R"r({\v{\*\nesttableprops x\nestrow}}y)r"), {"", "y"}},
    });
}

TEST(LectorRtf, DestinationsAndHiddenTextGiveNothing) {
    Comprobar({
        {Doc(R"r({\fonttbl{\f0\froman\fcharset0 Times;}{\f1 Arial;}}a)r"), {"a"}},
        {Doc(R"r({\fonttbl\f0\fswiss Helvetica;\f1 Times;}a)r"), {"a"}},
        {Doc(R"r({\colortbl;\red0\green0\blue0;}{\stylesheet{\s0 Normal;}}a)r"), {"a"}},
        {Doc(R"r({\info{\title T}{\author A}}a)r"), {"a"}},
        {Doc(R"r({\pict\pngblip 89504e470d0a}a{\object{\objdata 0102}{\result r}})r"), {"a"}},
        {Doc(R"r({\header h}{\footerl f}a{\footnote note\par more}b)r"), {"ab"}},
        {Doc(R"r({\field{\*\fldinst HYPERLINK "x"}{\fldrslt shown}} text)r"), {"shown text"}},
        {Doc(R"r({\field{\fldinst PAGE}{\fldrslt 3}})r"), {"3"}},
        {Doc(R"r({\listtext 1.\tab}item\par{\pntext \'b7\tab}other)r"), {"item", "other"}},
        {Doc(R"r({\*\unknown x{\inner y}{\*\deeper{z}}}a)r"), {"a"}},
        {Doc(R"r(a{\*\bkmkstart m}b{\*\bkmkend m}c)r"), {"abc"}},
        {Doc(R"r({*\generator Broken writer;}a)r"), {"*a"}},
        {Doc(R"r(a{\v hidden}b)r"), {"ab"}},
        {Doc(R"r(a\v hidden\v0 b)r"), {"ab"}},
        {Doc(R"r(\v x\plain y)r"), {"y"}},
        {Doc(R"r(a{\v b\par}c)r"), {"a", "c"}}, // a hidden paragraph mark still ends the line
        // \upr holds the same text twice: its \ud half, in Unicode, is the one shown.
        {Doc(R"r({\upr{ansi}{\*\ud{uni\u233?}}}!)r"), {"uni\xE9!"}},
        {Doc(R"r({\header{\upr{x}{\*\ud{y}}}}z)r"), {"z"}},
    });
}

TEST(LectorRtf, SymbolsGiveTheirCharacters) {
    Comprobar({
        {Doc(R"r(a\~b\-c\_d)r"),
         {"a\xA0"
          "b\xAD"
          "c-d"}},
        {Doc(R"r(\emdash\endash\lquote\rquote\ldblquote\rdblquote\bullet)r"),
         {"\x97\x96\x91\x92\x93\x94\x95"}},
        {Doc(R"r(a\emspace b\enspace c\qmspace d)r"), {"a b c d"}},
        {Doc(R"r(a\zwj\zwnj\ltrmark\|\:b)r"), {"ab"}},
    });
}

TEST(LectorRtf, UnicodeAndItsFallback) {
    Comprobar({
        {Doc(R"r(caf\u233?)r"), {"caf\xE9"}},
        {Doc(R"r(\uc0\u233 x)r"), {"\xE9x"}},
        {Doc(R"r(\uc2\u233 ab c)r"), {"\xE9 c"}},
        {Doc(R"r(\uc2\u12371\'82\'b1x)r"), {"?x"}},         // not in Windows-1252
        {Doc(R"r(\u8220\'93q\u8221\'94)r"), {"\x93q\x94"}}, // in it at another code
        {Doc(R"r(\u-10179?\u-8704?x)r"), {"?x"}},           // one surrogate pair, one "?"
        {Doc(R"r(\u-10179?x\u-8704?)r"), {"?x?"}},          // halves apart
        {Doc(R"r({\uc3\u233 a}b)r"),
         {"\xE9"
          "b"}},                                          // skipping stops at the group's end
        {Doc(R"r(\u233\bullet x)r"), {"\xE9x"}},          // a control word is one character
        {Doc(R"r(\uc2\u233\loch\f0 xy)r"), {"\xE9xy"}},   // a word for formatting too
        {Doc(R"r({\uc0\u233 }\u233?x)r"), {"\xE9\xE9x"}}, // \uc belongs to its group
        {Doc(R"r(\uc0{\b\u233 x})r"), {"\xE9x"}},         // and the groups inside it
        {Doc(R"r(\uc1\u233\'e9\'e9)r"), {"\xE9\xE9"}},
        {Doc(R"r(\u99999999999?x)r"), {"?x"}},
        {Doc(R"r({\uc999999999\u233 abc}def)r"),
         {"\xE9"
          "def"}},
    });
}

TEST(LectorRtf, CodePagesAreConvertedToWindows1252) {
    const std::string fuentes =
        R"r({\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset204 Arial Cyr;}{\f2\cpg10000 Mac;})r"
        R"r({\f3\fcharset238 Arial CE;}{\f4\fcharset1 Default;}})r";
    Comprobar({
        {Doc(R"r(\'e9\'80\'81)r"), {"\xE9\x80\x81"}},
        // Control characters are no text, whatever their escape; a tab stays a tab.
        {Doc(R"r(a\'0d\'0a\'00\'07\u10?\u13?b\'09c)r"), {"ab\tc"}},
        {R"r({\rtf1\pc a\'0a\'0d\'01b})r", {"ab"}},
        {R"r({\rtf1\mac \'8e\'d2\'a5})r", {"\xE9\x93\x95"}},
        {"{\\rtf1\\mac Caf\x8e}", {"Caf\xE9"}},
        {R"r({\rtf1\ansi\ansicpg10000 \'8e})r", {"\xE9"}},
        {R"r({\rtf1\ansi\ansicpg1250 \'e8\'e9})r", {"?\xE9"}},
        {R"r({\rtf1\ansi\ansicpg1251 \'88\'c0})r", {"\x80?"}},
        {R"r({\rtf1\pc \'82\'9b})r", {"\xE9\xA2"}},
        {R"r({\rtf1\pca \'82\'9b})r", {"\xE9\xF8"}},
        {R"r({\rtf1\ansi\ansicpg99999 \'e9})r", {"\xE9"}}, // a page iconv lacks: as 1252
        // Shift-JIS: one "?" per two-byte character; the second byte may be plain text.
        {R"r({\rtf1\ansi\ansicpg932 \'82\'a0A\'81\'7e\'81~\'b1})r", {"?A\xD7\xD7?"}},
        {R"r({\rtf1\ansi\ansicpg932 \'82})r", {"?"}},
        {"{\\rtf1\\ansi\\ansicpg932 \x82\xa0"
         "A}",
         {"?A"}},
        // A font's character set wins over the document's code page.
        {Doc(fuentes + R"r(\f1\'c0\'88\f0\'c0\f2\'8e\f3\'e8)r"), {"?\x80\xC0\xE9?"}},
        {R"r({\rtf1\ansi\ansicpg932\deff0{\fonttbl{\f0\fcharset0 T;}}\'e9})r", {"\xE9"}},
        {R"r({\rtf1\ansi\ansicpg1251{\fonttbl{\f4\fcharset1 D;}}\f4\'88})r", {"\x80"}},
        {R"r({\rtf1\ansi\ansicpg1251\deff9{\fonttbl{\f9\fcharset0 D;}}\'88})r", {"\x88"}},
        {Doc(fuentes + R"r(\f3\'e8\plain\'e8{\f1\'c0}\'c0)r"), {"?\xE8?\xC0"}},
    });
}

TEST(LectorRtf, BinarySkipsItsBytes) {
    Comprobar({
        {Doc(R"r(a\bin3 {\}b)r"), {"ab"}},
        {Doc(R"r({\pict\bin2 }}}x)r"), {"x"}},
        {Doc(R"r(a\bin-5 b)r"), {"ab"}},
        {R"r({\rtf1 a\bin99 xyz)r", {"a"}},
    });
}

TEST(LectorRtf, DamagedDocumentsGiveWhatTextTheyCan) {
    Comprobar({
        {R"r({\rtf1 a\par b)r", {"a", "b"}},
        {R"r({\rtf1 {a\par {b)r", {"a", "b"}},
        {R"r({\rtf1 a}}\par b})r", {"a"}}, // a stray "}" closes the document
        {R"r({\rtf1 a}junk)r", {"a"}},
        {std::string("{\\rtf1 a}\r\n\0\0", 13), {"a"}},
        {R"r({\rtf1 a\)r", {"a"}},
        {R"r({\rtf1 a\')r", {"a"}},
        {R"r({\rtf1 a\'4)r", {"a"}},
        {R"r({\rtf1 a\'zz)r", {"azz"}},
        {R"r({\rtf1 a\u)r", {"a"}},
        {R"r({\rtf1 a\u-)r", {"a-"}},
        {R"r({\rtf1 a\fs-)r", {"a-"}},
        {R"r({\rtf1 \*)r", {}},
        {"{\\rtf1 \\" + std::string(10'000'000, 'a') + " x}", {"x"}},
        {"{\\rtf1 \\fs" + std::string(100'000, '9') + " x}", {"x"}},
    });
}

// Past the group stack's bound, groups share one state: their text is kept, a destination
// among them is skipped to its end, and a change of formatting lasts until the group where
// it was made closes.
TEST(LectorRtf, TextNestedBeyondTheStackIsKept) {
    const auto anidado = [](size_t n, const std::string& dentro) {
        return std::string(n, '{') + dentro + std::string(n, '}');
    };
    const size_t n = 200'000;
    Comprobar({
        {Doc("a" + anidado(n, "kept") + "b\\par c"), {"akeptb", "c"}},
        {Doc(anidado(500, "kept")), {"kept"}},
        {Doc(anidado(n, "x{\\*\\unknown {y}z}{\\header h}{w}")), {"xw"}},
        {Doc(anidado(n, "{\\v hidden}shown{x{\\v y}}z")), {"shownxz"}},
        {Doc(anidado(n, "a\\par b") + "c"), {"a", "bc"}},
        {Doc(anidado(n, "{\\uc0\\u233 x}\\u233 y")), {"\xE9x\xE9"}},
        {Doc(anidado(n, "\\v a{b}c") + "d"), {"d"}},
        // Never closed: nothing to crash on.
        {"{\\rtf1 a\\par " + std::string(n, '{') + "\\v x", {"a"}},
    });
}

// Faults seen on real documents, each with the line LibreOffice gives for it.
TEST(LectorRtf, FaultsFoundInRealDocuments) {
    Comprobar({
        // A mail program's RTF made from HTML nests its text thousands of groups deep.
        {"{\\rtf1\\ansi " + std::string(1100, '{') + "kal (Q) KAL-" + std::string(1100, '}') +
             "\\par}",
         {"kal (Q) KAL-"}},
        // Text written inside a nested row's properties.
        {R"r({\rtf1\ansi \trowd\cellx3000\intbl\itap2{\*\nesttableprops\trowd\cellx1000 )r"
         R"r(kal (Q) KAL-\nestcell\nestrow}\itap1\cell\row})r",
         {"kal (Q) KAL-", ""}},
        // Reading ends where the document's outer group closes.
        {"{\\rtf1\\ansi kal (Q) KAL-\\par}\r\nText2:\r\n{\\rtf1\\ansi mar (S) MAR-\\par}",
         {"kal (Q) KAL-"}},
        // Known destinations give nothing even without their "\*".
        {R"r({\rtf1\ansi {*\xmlnstbl {\xmlns1 http://x}}kal (Q) KAL-\par})r", {"*kal (Q) KAL-"}},
    });
}

TEST(LectorRtf, KnownDestinationsWhateverTheirMarker) {
    Comprobar({
        {Doc(R"r({\wgrffmtfilter 2450}{\*\wgrffmtfilter 2450}a)r"), {"a"}},
        {Doc(R"r({\mmathPr\mbrkBin0 x}{\mmath{\moMath{\mr y}}}a)r"), {"a"}},
        {Doc(R"r({\xmlnstbl{\xmlns1 http://x}}{\*\xmlopen{\xmlname p}}a)r"), {"a"}},
        {Doc(R"r({\docvar {name}{value}}{\*\pgdsctbl{\pgdsc0 Default Style;}}a)r"), {"a"}},
        {Doc(R"r({\fonttbl{\f0 Times{\falt Arial};}}{\*\userprops{\propname p}{\staticval v}}a)r"),
         {"a"}},
        // Words that are no destination keep the text of their group.
        {Doc(R"r({\b bold}{\fs20 small}{\xmlns1 kept})r"), {"boldsmallkept"}},
    });
}

TEST(LectorDocumento, DetectsRtfAfterBlanksAndByteOrderMark) {
    EXPECT_TRUE(plataforma::EsRtf("{\\rtf1}"));
    EXPECT_TRUE(plataforma::EsRtf("\xEF\xBB\xBF \r\n\t{\\rtf1}"));
    EXPECT_FALSE(plataforma::EsRtf("{\\RTF1}"));
    EXPECT_FALSE(plataforma::EsRtf("x{\\rtf1}"));
    EXPECT_FALSE(plataforma::EsRtf("{\\rt"));
    EXPECT_FALSE(plataforma::EsRtf(""));
    Comprobar({
        {"\xEF\xBB\xBF\r\n{\\rtf1 a\\par b}", {"a", "b"}},
        {"{\\RTF1 a}", {"{\\RTF1 a}"}},
        {"not rtf {\\rtf1 a}", {"not rtf {\\rtf1 a}"}},
    });
}

TEST(LectorDocumento, PlainTextIsReadLineByLine) {
    Comprobar({
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        // Control characters are no text, as in RTF: a NUL would cut the saved field.
        {std::string("a\0b\x01\tc\x1f\r\n\x7f\0", 11), {"ab\tc", "\x7f"}},
        {std::string("\xEF\xBB\xBFw\0x", 6), {"wx"}},
        {"a\r\n\r\nb\n", {"a", "", "b"}},
        {"\n\n", {"", ""}},
        {"", {}},
        {"\xEF\xBB\xBF"
         "caf\xC3\xA9 \xE2\x82\xAC \xCE\xB1",
         {"caf\xE9 \x80 ?"}},
        {"L\xC3\xBAthien", {"L\xFAthien"}},
        {"L\xFAthien \x80", {"L\xFAthien \x80"}}, // not UTF-8: Windows-1252 as it is
    });
}

TEST(LectorDocumento, LinesAreReachedByNumberAndInOrder) {
    plataforma::Lineas lineas;
    Lineas esperadas;
    for (int i = 0; i < 200; ++i) {
        esperadas.push_back(
            i % 3 == 0 ? "" : std::string(static_cast<size_t>(i), static_cast<char>('a' + i % 26)));
        lineas.Agregar(esperadas.back());
    }
    ASSERT_EQ(lineas.size(), esperadas.size());
    EXPECT_EQ(Vector(lineas), esperadas);
    for (const size_t i : {0, 1, 63, 64, 65, 127, 128, 199})
        EXPECT_EQ(lineas[i], esperadas[i]) << i;
    const plataforma::Lineas vacia;
    EXPECT_TRUE(vacia.begin() == vacia.end());
    EXPECT_EQ(vacia.Texto(), "");
    EXPECT_EQ((plataforma::Lineas{"a", "", "b"}.Texto()), "a\n\nb\n");
}

// The buffer grows from nothing, from a reservation too small, and under a line written in
// place; copies are whole and independent; a moved-from list is empty and takes new lines.
TEST(LectorDocumento, LinesKeptWhileTheirBufferGrowsMovesAndIsCopied) {
    const std::string larga(100'000, 'l');
    for (const size_t reserva : {0, 1, 7, 1000}) {
        plataforma::Lineas lineas;
        lineas.Reservar(reserva);
        Lineas esperadas;
        for (int i = 0; i < 70; ++i) {
            esperadas.push_back(i % 10 == 9 ? larga : std::string(static_cast<size_t>(i), 'a'));
            lineas.Agregar(esperadas.back());
        }
        // A line written in place a piece at a time, the buffer moving between the pieces.
        char* escrito = lineas.Escritura();
        for (const std::string_view pieza : {"en ", "su ", "sitio"}) {
            escrito = lineas.Ampliar(escrito, lineas.Libre() + pieza.size() + 1);
            lineas.Anticipar(escrito, 1 << 20);
            std::copy(pieza.begin(), pieza.end(), escrito);
            escrito += pieza.size();
        }
        lineas.Terminar(escrito);
        esperadas.push_back("en su sitio");
        lineas.Agregar("tras");
        esperadas.push_back("tras");
        ASSERT_EQ(Vector(lineas), esperadas) << reserva;
        EXPECT_EQ(lineas[70], "en su sitio") << reserva;
        EXPECT_EQ(lineas[64], std::string(64, 'a')) << reserva;

        plataforma::Lineas copia = lineas;
        copia.Agregar("solo en la copia");
        EXPECT_EQ(Vector(lineas), esperadas) << reserva;
        EXPECT_EQ(copia.size(), esperadas.size() + 1) << reserva;
        EXPECT_EQ(copia[esperadas.size()], "solo en la copia") << reserva;
        copia = lineas;
        EXPECT_EQ(Vector(copia), esperadas) << reserva;

        plataforma::Lineas movidas = std::move(lineas);
        EXPECT_EQ(Vector(movidas), esperadas) << reserva;
        EXPECT_EQ(lineas.size(), 0u) << reserva; // NOLINT(bugprone-use-after-move)
        EXPECT_EQ(lineas.Texto(), "") << reserva;
        lineas.Agregar("otra vez");
        EXPECT_EQ(Vector(lineas), Lineas{"otra vez"}) << reserva;
        lineas = std::move(movidas);
        EXPECT_EQ(Vector(lineas), esperadas) << reserva;
    }
}

// The lines' room is taken from the file's size when it is opened: a file that grows while
// it is read (or whose size is not known) still gives all of its lines.
TEST(LectorDocumento, FileThatGrowsWhileReadGivesAllItsLines) {
    const std::filesystem::path dir = CarpetaDePrueba("vorna_rtf_");
    const std::filesystem::path ruta = dir / "documento.rtf";
    std::string despues;
    Lineas esperadas{"a"};
    for (int i = 0; i < 30'000; ++i) {
        const std::string linea = "entrada " + std::to_string(i) + std::string(60, 'x');
        despues += "{\\b " + linea + "}\\par ";
        esperadas.push_back(linea);
    }
    despues += "}";
    std::ofstream(ruta, std::ios::binary) << "{\\rtf1 a\\par ";
    plataforma::LectorArchivo archivo(ruta);
    std::ofstream(ruta, std::ios::binary | std::ios::app) << despues;
    std::string leido;
    const std::optional<plataforma::Lineas> lineas = plataforma::LeerLineasRtf(archivo, leido);
    ASSERT_TRUE(lineas.has_value());
    EXPECT_EQ(Vector(*lineas), esperadas);
    std::filesystem::remove_all(dir);
}

// A file is read a block at a time: tokens, text runs, skipped groups and \bin data that
// run past a block read as they do from memory.
TEST(LectorDocumento, FilesReadAsTheSameBytesInMemory) {
    const size_t m = 1'200'000; // past the reader's first block
    const std::string relleno(m, 'x');
    const auto repetir = [](const std::string& s, size_t veces) {
        std::string r;
        for (size_t i = 0; i < veces; ++i)
            r += s;
        return r;
    };
    const std::vector<std::string> documentos = {
        "{\\rtf1 " + repetir("a\\'e9\\par {\\b b}\\u233?{\\*\\x y}\\tab ", 40'000) + "}",
        "{\\rtf1 a" + relleno + "\\par b}",
        "{\\rtf1 a\\bin" + std::to_string(m) + " " + std::string(m, '}') + "b}",
        "{\\rtf1 a{\\*\\x \\bin" + std::to_string(m) + " " + std::string(m, '}') + "}b}",
        "{\\rtf1 a{\\pict " + relleno + "{" + relleno + "}}b}",
        "{\\rtf1 a\\" + relleno + " b}",
        "{\\rtf1 a\\fs" + std::string(m, '7') + " b}",
        "{\\rtf1 a{\\*\\x\\" + relleno + "}b}",
        // Not RTF: read on to its end as plain text; RTF after blanks past the first block.
        repetir("x\r\n", m / 3),
        std::string(m, ' ') + "{\\rtf1 a}",
    };
    for (const std::string& d : documentos) {
        const Lineas enMemoria = Leer(d);
        EXPECT_EQ(LeerDeArchivo(d), enMemoria) << d.substr(0, 40);
        EXPECT_FALSE(enMemoria.empty());
    }
    EXPECT_EQ(Leer(documentos[1]), (Lineas{"a" + relleno, "b"}));
    for (size_t i = 2; i < 8; ++i)
        EXPECT_EQ(Leer(documentos[i]), Lineas{"ab"}) << i;
}

// Runs of text and of a control word's letters and digits are scanned many bytes at a time,
// and a short word is read straight from the block: every construct reads the same at every
// offset from the scans' start, with the document's end near it or far from it.
TEST(LectorRtf, ConstructsReadTheSameAtEveryOffset) {
    const auto letras = [](size_t n) {
        std::string s;
        for (size_t i = 0; i < n; ++i)
            s += static_cast<char>((i % 2 != 0 ? 'A' : 'a') + static_cast<char>(i % 26));
        return s;
    };
    const std::string digitos15 = "123456789012345";
    std::vector<std::pair<std::string, std::string>> casos = {
        // Formatting words of 1 to 33 letters, with and without a parameter.
        {"\\" + letras(1) + "7 t", "t"},
        {"\\" + letras(15) + "7 t", "t"},
        {"\\" + letras(16) + "-7 t", "t"},
        {"\\" + letras(17) + " t", "t"},
        {"\\" + letras(31) + "7t", "t"},
        {"\\" + letras(32) + "7  t", " t"},
        {"\\" + letras(33) + "7 t", "t"},
        {"\\fs-x", "-x"},
        {"\\fs24\\fs24 x\\fs24  y", "x y"},
        // Known words and their parameters, of up to 17 digits.
        {"a\\tab b", "a\tb"},
        {"\\u8364?t", "\x80t"},
        {"\\u-3913?t", "?t"},
        {"\\u" + digitos15 + "?t", "?t"},
        {"\\u" + digitos15 + "6?t", "?t"},
        {"\\u" + digitos15 + "67?t", "?t"},
        {"\\u-" + digitos15 + "?t", "t"},
        {"\\u-" + digitos15 + "6?t", "t"},
        {"\\uc2\\u233ab t", "\xE9 t"},
        {"\\TAB t", "t"},
        // Plain text with bytes that end its runs.
        {"ab\xE9"
         "cd\x01"
         "e\tf\x7F"
         "g",
         "ab\xE9"
         "cde\tf\x7F"
         "g"},
        {"a\\{b\\}c\\\\d{e}f", "a{b}c\\def"},
        // Hidden text and skipped groups, whose braces and \bin data still count.
        {"{\\v hidden \\} text{ in }}t", "t"},
        {"{\\*\\x a\\binx b\\bin3 }}}c{d}}t", "t"},
        {"{\\*\\x \\bin}t", "t"},
    };
    // Skipped groups and hidden text whose brace or backslash comes after runs of every length
    // around the 16-byte steps of their scan.
    for (const size_t n : {0, 1, 15, 16, 17, 31, 32, 33, 47, 48, 49, 100}) {
        casos.push_back({"{\\*\\x " + letras(n) + "}t", "t"});
        casos.push_back({"{\\*\\x " + letras(n) + "{" + letras(n) + "\\}}}t", "t"});
        casos.push_back({"{\\v " + letras(n) + "\\b}t", "t"});
    }
    // Visible text up to each kind of byte that ends its run, the runs (with the bytes put
    // before them below) of every length around the 16-byte steps of their copy.
    for (const size_t n : {1, 15, 16, 17, 31, 32, 33, 47, 48, 49, 100}) {
        casos.push_back({letras(n), letras(n)}); // up to the document's closing brace
        casos.push_back({letras(n) + "{y}z", letras(n) + "yz"});
        casos.push_back({letras(n) + "\\'e9z", letras(n) + "\xE9z"});
        casos.push_back({letras(n) + "\x01z", letras(n) + "z"});
        casos.push_back({letras(n) + "\xE9z", letras(n) + "\xE9z"});
    }
    // A damaged document that ends inside a word: nothing is read past its last byte.
    for (const size_t n : {1, 15, 16, 17})
        for (const size_t m : {0, 1, 15, 16})
            for (const std::string signo : {"", "-"}) {
                if (m == 0 && !signo.empty()) continue; // a '-' without digits is text
                const std::string palabra =
                    "\\" + letras(n) + signo + digitos15.substr(0, m) + (m == 16 ? "6" : "");
                EXPECT_EQ(Leer("{\\rtf1 x" + palabra), Lineas{"x"}) << palabra;
                EXPECT_EQ(Leer("{\\rtf1 x" + palabra + " "), Lineas{"x"}) << palabra;
            }
    for (const auto& [rtf, esperado] : casos)
        for (size_t antes = 0; antes <= 40; ++antes)
            for (const std::string& despues : {std::string(), std::string(60, 'z')}) {
                const std::string relleno(antes, 'x');
                const std::string doc = Doc(relleno + rtf + despues);
                const Lineas esperadas{relleno + esperado + despues};
                EXPECT_EQ(Leer(doc), esperadas) << rtf << " after " << antes << " bytes";
                EXPECT_EQ(Leer(Lejos(doc)), esperadas) << rtf << " after " << antes << " bytes";
            }
}

// A small index as word processors write it: tables, style sheet, info, paragraph
// formatting on every paragraph, escapes in the document's code page.
TEST(LectorRtf, IndexAsWordProcessorsWriteIt) {
    const std::string rtf =
        R"r({\rtf1\ansi\ansicpg1252\uc1\deff0\deflang1034{\fonttbl{\f0\froman\fcharset0\fprq2)r"
        R"r({\*\panose 02020603050405020304}Times New Roman;}{\f1\fswiss\fcharset238 Arial CE;}})r"
        "\r\n"
        R"r({\colortbl;\red0\green0\blue0;}{\stylesheet{\ql \f0\fs24 Normal;}{\s1 heading 1;}})r"
        R"r({\*\generator Writer 1.0;}{\info{\title \'cdndice}{\author E.}})r"
        R"r(\paperw11906\sectd{\header \pard\plain Cabecera\par})r"
        "\r\n"
        R"r(\pard\plain \s1\qc\f0\fs32\b \'cdndice etimol\'f3gico\par)r"
        "\r\n"
        R"r(\pard\plain \ql\f0\fs24 -A-\par)r"
        "\r\n"
        R"r(\pard\plain \ql\f0\fs24 {\b a}\~(Q) {\i AY-}; ailin{\v oculto} (Q) AY-, LIN\par)r"
        "\r\n"
        R"r(\pard\plain \ql\f0\fs24 \u243\'f3r{\field{\*\fldinst REF x}{\fldrslt e}} (S) OR\par)r"
        "\r\n"
        R"r(\pard\plain \ql\f1\fs24 \'e8{\*\bkmkstart b}\par}})r";
    EXPECT_EQ(Leer(rtf), (Lineas{"\xCDndice etimol\xF3gico", "-A-",
                                 "a\xA0(Q) AY-; ailin (Q) AY-, LIN", "\xF3re (S) OR", "?"}));
}

// The real documents of ../shared/testdata/rtf (word processors of many kinds), when present.
TEST(LectorRtf, RealDocumentsFromWordProcessors) {
    const std::filesystem::path raiz = VORNA_CORPUS_RTF;
    if (!std::filesystem::is_directory(raiz / "corpus"))
        GTEST_SKIP() << "no real documents in " << (raiz / "corpus").string();
    int documentos = 0;
    for (const auto& f : std::filesystem::recursive_directory_iterator(raiz / "corpus")) {
        if (f.path().extension() != ".rtf") continue;
        ++documentos;
        SCOPED_TRACE(f.path().string());
        const Lineas lineas = Vector(plataforma::LeerLineasDocumento(f.path()));
        bool conTexto = false;
        for (const std::string& l : lineas) {
            for (char c : l) {
                EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\t') << int(c);
                conTexto |= c != ' ' && c != '\t' && c != '\xA0';
            }
        }
        // The LibreOffice text beside each document says whether it holds any text.
        const auto relativa = std::filesystem::relative(f.path(), raiz / "corpus");
        std::ifstream ref(raiz / "ref-libreoffice" / relativa.parent_path() /
                          (relativa.stem().string() + ".txt"));
        const std::string texto{std::istreambuf_iterator<char>(ref), {}};
        if (texto.find_first_not_of(" \t\r\n\xEF\xBB\xBF") != std::string::npos) {
            EXPECT_TRUE(conTexto);
        }
    }
    EXPECT_GT(documentos, 50);
}

} // namespace
