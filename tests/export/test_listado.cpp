// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "export/Listado.h"
#include "platform/Archivos.h"
#include "platform/Errores.h"
#include "platform/LectorRtf.h"
#include "store/Orden.h"
#include "tests/CarpetaPrueba.h"
#include "tests/LimiteEscritura.h"
#include "tests/store/Ayudas.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Checks the listing export in its two forms. One is CR LF text lines of word, origin and roots
// separated by tabs. The other is an RTF document whose paragraphs read back as "word (origin)
// roots". Entries are loaded through the DiccionarioLimpio fixture with the indexes rebuilt, and
// listings follow the index order, not the order of Entradas. The tests compare exact bytes, read
// RTF back with LineasRtf, drive the writer through a collecting sink to bound its writes, and
// check the status texts and that a failed write leaves an existing file as it was.
const std::string kBanner = "Listado generado por Vorn\xEB v1.0";
// The exact RTF header written before the banner; in RTF the fs size is given in half-points.
const std::string kCabeceraRtf =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 MS Sans "
    "Serif;}}\r\n\\pard\\plain\\f0\\fs16 ";
// In RTF the banner's high byte is written as a hex escape.
const std::string kBannerRtf = "Listado generado por Vorn\\'eb v1.0";

// A sink that keeps every byte handed to it and the largest single write.
struct Recolector {
    std::string bytes;
    size_t mayor = 0;
    size_t escrituras = 0;
    // The returned function holds this pointer, so the Recolector must outlive every call made
    // through it.
    SalidaListado Salida() {
        return [this](std::string_view b) {
            bytes += b;
            mayor = std::max(mayor, b.size());
            ++escrituras;
        };
    }
};

class Listado : public DiccionarioLimpio {
protected:
    void SetUp() override {
        DiccionarioLimpio::SetUp();
        dir_ = CarpetaDePrueba("vorna_listado_");
    }
    void TearDown() override {
        fs::remove_all(dir_);
        DiccionarioLimpio::TearDown();
    }
    fs::path Ruta(const std::string& nombre) const { return dir_ / nombre; }
    // The three entries, in word order in the index but not in Entradas (as after choosing
    // another order in the grid, or after deletions and imports).
    void TresEntradas() {
        Cargar({{"cam", "S", "KAM-", 0}, {"ala", "Q", "AL-", 255}, {"beleg", "S", "BEL-", 0}});
        RehacerIndices();
        // Reversing after the indexes are built leaves Entradas in an order the index does not
        // share, so an export that followed Entradas would fail the byte checks.
        std::reverse(Entradas.begin(), Entradas.end());
    }
    fs::path dir_;
};

TEST_F(Listado, TextFormByteForByte) {
    TresEntradas();
    ExportarListado(Ruta("lista.txt"));
    // The text form is the banner, an empty line, then one tab-separated line per entry; colours
    // are left out.
    EXPECT_EQ(plataforma::LeerArchivo(Ruta("lista.txt")), kBanner + "\r\n\r\n"
                                                                    "ala\tQ\tAL-\r\n"
                                                                    "beleg\tS\tBEL-\r\n"
                                                                    "cam\tS\tKAM-\r\n");
}

TEST_F(Listado, RtfFormReadsBackAsTheLines) {
    TresEntradas();
    ExportarListado(Ruta("lista.rtf"));
    const std::string rtf = plataforma::LeerArchivo(Ruta("lista.rtf"));
    EXPECT_TRUE(rtf.starts_with("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_NE(rtf.find("MS Sans Serif;"), std::string::npos);
    EXPECT_NE(rtf.find("\\fs16 "), std::string::npos); // 8 points
    // LineasRtf turns each paragraph back into one line and undoes the escapes.
    const auto lineas = plataforma::LineasRtf(rtf);
    EXPECT_EQ(
        std::vector<std::string>(lineas.begin(), lineas.end()),
        (std::vector<std::string>{kBanner, "", "ala (Q) AL-", "beleg (S) BEL-", "cam (S) KAM-"}));
}

// An empty dictionary: the banner and the empty line, which RTF keeps as a paragraph too.
TEST_F(Listado, EmptyDictionaryKeepsItsEmptySecondLine) {
    ExportarListado(Ruta("vacio.txt"));
    ExportarListado(Ruta("vacio.rtf"));
    EXPECT_EQ(plataforma::LeerArchivo(Ruta("vacio.txt")), kBanner + "\r\n\r\n");
    const std::string rtf = plataforma::LeerArchivo(Ruta("vacio.rtf"));
    // Each line, the empty one too, ends in a paragraph mark, and the last mark is followed by the
    // closing brace.
    EXPECT_EQ(rtf, kCabeceraRtf + kBannerRtf + "\\par\r\n\\par}\r\n");
    const auto lineas = plataforma::LineasRtf(rtf);
    EXPECT_EQ(std::vector<std::string>(lineas.begin(), lineas.end()),
              (std::vector<std::string>{kBanner, ""}));
}

// A listing many pieces long, in both forms: every byte once and in order, and no write (so
// no buffer) larger than a piece and the entry line that completed it.
TEST_F(Listado, ManyPiecesByteForByteNeverMoreThanOneHeld) {
    constexpr size_t kPieza = 512;
    constexpr size_t kLineaMasLarga = 32;   // no entry line below is longer, in either form
    const std::string letras = "abdefghij"; // no "c", which orders as "k"
    std::vector<Fila> filas;
    std::string texto = kBanner + "\r\n\r\n";
    std::string rtf = kCabeceraRtf + kBannerRtf + "\\par\r\n\\par\r\n";
    // i / 40 picks the letter and i % 40 the number, so the words run a100..a139, b100..b139, up
    // to j139: nine letters of 40 words each. The expected bytes assume the index keeps this
    // order.
    for (size_t i = 0; i < 360; ++i) {
        const std::string n = std::to_string(100 + i % 40);
        const std::string palabra = letras.substr(i / 40, 1) + n;
        filas.emplace_back(palabra, "Q", "R\xE9-" + n, 0);
        texto += palabra + "\tQ\tR\xE9-" + n + "\r\n";
        // Every RTF entry except the last ends with a paragraph mark and CR LF; the last closes
        // the group instead.
        rtf += palabra + " (Q) R\\'e9-" + n + (i + 1 < 360 ? "\\par\r\n" : "}\r\n");
    }
    Cargar(filas);
    RehacerIndices();
    // The pairs hold references to the two expected texts, not copies.
    const std::pair<bool, const std::string&> formas[] = {{true, texto}, {false, rtf}};
    for (const auto& [esTexto, esperado] : formas) {
        Recolector r;
        EscribirListado(esTexto, r.Salida(), kPieza);
        EXPECT_EQ(r.bytes, esperado) << esTexto;
        // A writer that held everything and wrote once would fail this lower bound. For example,
        // 20000 bytes must take at least 20000 / 544 = 36 writes.
        EXPECT_GE(r.escrituras, esperado.size() / (kPieza + kLineaMasLarga)) << esTexto;
        EXPECT_LE(r.mayor, kPieza + kLineaMasLarga) << esTexto;
    }
}

TEST_F(Listado, RtfKeepsEveryTextAsStored) {
    // Braces, backslashes, tabs, high bytes and empty fields must all come back unchanged after
    // the RTF escaping.
    Cargar({{"a{b}", "", "C:\\x\ty", 0},
            {"\xF1o\xEB", "Q", "\xC1R \xA9 \x80", 0},
            {"", "", "", 0},
            {"\\par x", "{\\b", "}", 0},
            // Long runs are scanned eight bytes at a time: escapes at every place of a word.
            {"abcdefgh{ijklmno}pqrstuv\\wxyz|~\xE9", "Q", "ABCDEFG}HIJKLMNO{", 0}});
    RehacerIndices();
    ExportarListado(Ruta("raros"));
    const std::vector<std::string> esperadas = {kBanner,
                                                "",
                                                " () ",
                                                "\\par x ({\\b) }",
                                                "abcdefgh{ijklmno}pqrstuv\\wxyz|~\xE9 (Q) "
                                                "ABCDEFG}HIJKLMNO{",
                                                "a{b} () C:\\x\ty",
                                                "\xF1o\xEB (Q) \xC1R \xA9 \x80"};
    const auto leidas = plataforma::LineasRtf(plataforma::LeerArchivo(Ruta("raros")));
    std::vector<std::string> lineas(leidas.begin(), leidas.end());
    // The banner and the empty line keep their places. The entries are sorted so the check does
    // not depend on how the index orders these odd words.
    std::sort(lineas.begin() + 2, lineas.end());
    EXPECT_EQ(lineas, esperadas);
}

TEST_F(Listado, RtfControlBytesAreEscaped) {
    // The literal is split because a hex escape written as \x01b would also take in the "b".
    Cargar({{"a\x01"
             "b",
             "\x7F", "01234567\x1F", 0}});
    RehacerIndices();
    ExportarListado(Ruta("control.rtf"));
    const std::string rtf = plataforma::LeerArchivo(Ruta("control.rtf"));
    // Control bytes get the same hex escape as high bytes, including one that follows a run of
    // eight plain bytes.
    EXPECT_NE(rtf.find("a\\'01b (\\'7f) 01234567\\'1f}"), std::string::npos) << rtf;
}

TEST_F(Listado, TheFormComesFromTheNameWithCase) {
    const struct {
        const char* nombre;
        bool texto;
    } casos[] = {{"lista.txt", true},      {"a.rtf.txt", true},  {"lista.TXT", false},
                 {"lista.Txt", false},     {"lista.rtf", false}, {"lista", false},
                 {"lista.txt.bak", false}, {"txt", false}};
    // Only a name ending in lowercase ".txt" gives text. Every other name gives RTF, including
    // uppercase ".TXT", mixed case and no extension.
    for (const auto& c : casos)
        EXPECT_EQ(ListadoDeTexto(c.nombre), c.texto) << c.nombre;
    TresEntradas();
    ExportarListado(Ruta("lista.TXT"));
    EXPECT_TRUE(plataforma::EsRtf(plataforma::LeerArchivo(Ruta("lista.TXT"))));
}

TEST_F(Listado, StatusTexts) {
    std::vector<std::string> estados;
    FijarAvisoEstado([&](const std::string& s) { estados.push_back(s); });
    TresEntradas(); // three groups: a, b, c
    estados.clear();
    ExportarListado(Ruta("lista.rtf"));
    // Progress is reported per group. With three groups the steps read 33, 66 and 100 percent (1/3
    // and 2/3 rounded down), and an empty text clears the status at the end.
    EXPECT_EQ(estados, (std::vector<std::string>{"Exportando...", "Exportando... 33%",
                                                 "Exportando... 66%", "Exportando... 100%", ""}));

    // Every entry deleted: the groups stay, empty, and nothing divides by zero.
    BorrarEntrada(Entradas[0].get());
    BorrarEntrada(Entradas[0].get());
    BorrarEntrada(Entradas[0].get());
    estados.clear();
    ExportarListado(Ruta("lista.txt"));
    // With no entries left, every group reports 100 percent.
    EXPECT_EQ(estados, (std::vector<std::string>{"Exportando...", "Exportando... 100%",
                                                 "Exportando... 100%", "Exportando... 100%", ""}));
    EXPECT_EQ(plataforma::LeerArchivo(Ruta("lista.txt")), kBanner + "\r\n\r\n");
}

TEST_F(Listado, AFailureKeepsTheEarlierFile) {
    plataforma::GrabarArchivo(Ruta("lista.txt"), "anterior");
    std::vector<Fila> filas;
    // 2000 entries make a file well over 4 KiB, so the limit is hit part way through.
    for (int i = 0; i < 2000; ++i)
        filas.emplace_back("palabra" + std::to_string(i), "Q", "RAIZ", 0);
    Cargar(filas);
    RehacerIndices();
    std::vector<std::string> estados;
    FijarAvisoEstado([&](const std::string& s) { estados.push_back(s); });
    {
        // Files cannot grow past 4 KiB: the write fails part way.
        const LimiteEscritura limite(4096);
        ASSERT_TRUE(limite.Activo());
        EXPECT_THROW(ExportarListado(Ruta("lista.txt")), ErrorGrabacion);
    }
    // The status is cleared even when the export throws.
    EXPECT_EQ(estados.back(), "");
    EXPECT_EQ(plataforma::LeerArchivo(Ruta("lista.txt")), "anterior");
    // After the failure only lista.txt remains in the folder, holding its earlier bytes.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
        << "the temporary file must be gone";
    // A failed export leaves the dictionary's entries as they were.
    EXPECT_EQ(Entradas.size(), 2000u);
    // A target in a missing folder fails with the same error type.
    EXPECT_THROW(ExportarListado(dir_ / "no" / "lista.rtf"), ErrorGrabacion);
}

} // namespace
