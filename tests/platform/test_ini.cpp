// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ArchivoIni.h"
#include "platform/Archivos.h"
#include "platform/Errores.h"
#include "platform/Texto.h"

#include "tests/CarpetaPrueba.h"
#include "tests/LimiteEscritura.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using plataforma::ArchivoIni;
using plataforma::LeerArchivo;
using std::optional;
using std::string;

namespace {

// Each test works in its own folder from CarpetaDePrueba with the prefix "vorna_ini_", and
// TearDown removes that folder with everything in it, so no file one test writes is seen by
// another.
class Ini : public ::testing::Test {
protected:
    void SetUp() override { dir_ = CarpetaDePrueba("vorna_ini_"); }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path Ruta() const { return dir_ / "prueba.ini"; }
    // The text is written to Ruta() before the ArchivoIni is built, so every reading in the test
    // sees exactly these bytes.
    ArchivoIni Con(const string& contenido) const {
        plataforma::GrabarArchivo(Ruta(), contenido);
        return ArchivoIni(Ruta());
    }
    // Counts every entry in the test folder. Tests expect 1 after a write, which shows that no
    // temporary file was left beside prueba.ini.
    size_t Archivos() const {
        return static_cast<size_t>(
            std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }
    fs::path dir_;
};

// The cases below show the reading rules. Keys before the first section, lines without '=' and
// lines starting with ';' give nothing. A repeated key gives its first value. Blanks around names
// and values are dropped, but quotes stay. Section and key names match without case. Only the
// first of two sections with the same name is searched. The last line may lack a line break.
TEST_F(Ini, ReadsValuesByCaseInsensitiveNamesWithBlanksAroundRemoved) {
    const ArchivoIni ini = Con("; comentario=no es clave\r\n"
                               "suelta=fuera de secciones\r\n"
                               "[General]\r\n"
                               "  Ver = 1 \r\n"
                               "vacia=\r\n"
                               "sin igual\r\n"
                               ";comentada=5\r\n"
                               "dup=primero\r\n"
                               "dup=segundo\r\n"
                               "texto=\t a  b  \r\n"
                               "comillas=\"x\"\r\n"
                               "[ espacios ]\r\n"
                               "k=v\r\n"
                               "[general]\r\n"
                               "otra=2\r\n"
                               "[acentos]\n"
                               "Clave=\xE9l\n"
                               "ultima=sin salto");
    // An empty valor means the key must read as missing, not as an empty string.
    struct Caso {
        const char* seccion;
        const char* clave;
        optional<string> valor;
    } casos[] = {
        {"general", "VER", "1"},
        {"GENERAL", "vacia", ""},
        {"general", "dup", "primero"},
        {"general", "texto", "a  b"},
        {"general", "comillas", "\"x\""},
        {"espacios", "k", "v"},
        {"acentos", "clave", "\xE9l"},
        {"acentos", "ultima", "sin salto"},
        {"general", "comentada", {}},
        {"general", ";comentada", {}},
        {"general", "sin igual", {}},
        {"general", "otra", {}}, // only the first [general] counts
        {"general", "suelta", {}},
        {"", "suelta", {}},
        {"nada", "k", {}},
        {"general", "k", {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ini.Leer(c.seccion, c.clave), c.valor) << c.seccion << "/" << c.clave;
    // LeerClaves keeps file order and names as written ("Ver", not "ver"). It also lists both
    // "dup" lines, where Leer returns only the first.
    EXPECT_EQ(ini.LeerClaves("GENERAL"),
              (std::vector<string>{"Ver", "vacia", "dup", "dup", "texto", "comillas"}));
    EXPECT_TRUE(ini.LeerClaves("nada").empty());
    // LeerTexto uses the default only when the key is missing. LeerEntero also uses it when the
    // text is not a number, so "a  b" gives 7.
    EXPECT_EQ(ini.LeerTexto("general", "falta", "def"), "def");
    EXPECT_EQ(ini.LeerEntero("general", "ver", 7), 1);
    EXPECT_EQ(ini.LeerEntero("general", "texto", 7), 7);
}

// ContenidoIni reads text held in memory. Only the first '=' splits a line, so "e=x=y " gives "x=y
// ". A value ends at "\r\n", "\n", a lone "\r" or the end of the text.
TEST(ContenidoIni, UntrimmedReadKeepsEverythingAfterTheEqualsSign) {
    const plataforma::ContenidoIni ini("[h]\r\n"
                                       "a=   kal  \r\n"
                                       "  B =\t l\xF3t\xEB \t\r\n"
                                       "c=\r\n"
                                       "d= \n"
                                       "e=x=y \r"
                                       "f=sin salto  ");
    struct Caso {
        const char* clave;
        optional<string> exacto;
        optional<string> recortado;
    } casos[] = {
        {"a", "   kal  ", "kal"},
        {"b", "\t l\xF3t\xEB \t", "l\xF3t\xEB"},
        {"c", "", ""},
        {"d", " ", ""},
        {"e", "x=y ", "x=y"},
        {"f", "sin salto  ", "sin salto"},
        {"g", {}, {}},
    };
    for (const auto& c : casos) {
        // LeerSinRecortar returns every byte after '='. Leer trims blanks and tabs from both ends,
        // so "\t lótë \t" becomes "lótë".
        EXPECT_EQ(ini.LeerSinRecortar("H", c.clave), c.exacto) << c.clave;
        EXPECT_EQ(ini.Leer("h", c.clave), c.recortado) << c.clave;
    }
    // A missing section gives nullopt, the same as a missing key.
    EXPECT_EQ(ini.LeerSinRecortar("otra", "a"), std::nullopt);
}

// A missing file reads as empty, and BorrarSeccion on it creates nothing. A path that names a
// folder also reads as empty, without throwing.
TEST_F(Ini, MissingFileReadsAsEmptyAndIsNotCreated) {
    const ArchivoIni ini(Ruta());
    EXPECT_EQ(ini.Leer("a", "b"), std::nullopt);
    EXPECT_EQ(ini.LeerEntero("a", "b", -3), -3);
    EXPECT_TRUE(ini.LeerClaves("a").empty());
    ini.BorrarSeccion("a");
    EXPECT_FALSE(fs::exists(Ruta()));
    EXPECT_EQ(ArchivoIni(dir_).Leer("a", "b"), std::nullopt) << "a folder is no file";
}

// A decimal number may have one sign. Hex starts with "$", "0x" or "0X" and takes no sign. Hex is
// read as 32 unsigned bits, so "$FFFFFFFF" is -1 and "0x80000000" is the lowest int32. Leading
// zeros are not counted against the limit, so "$00000000ff" is 255, while "$100000000" is refused.
// Blanks, trailing letters and a prefix with no digits give nothing.
TEST(TextoAEntero32, DecimalAndHexWithinThirtyTwoBits) {
    struct Caso {
        const char* texto;
        optional<std::int32_t> valor;
    } casos[] = {
        {"0", 0},
        {"-5", -5},
        {"+7", 7},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", {}},
        {"-2147483649", {}},
        {"99999999999999999999999", {}},
        {"$FF", 255},
        {"0xff", 255},
        {"0XfF", 255},
        {"$00000000ff", 255},
        {"$FFFFFFFF", -1},
        {"0x80000000", -2147483647 - 1},
        {"$100000000", {}},
        {"$", {}},
        {"0x", {}},
        {"0X", {}},
        {"0x1G", {}},
        {"-$5", {}},
        {"12a", {}},
        {"", {}},
        {"-", {}},
        {"+", {}},
        {" 5", {}},
        {"si", {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(plataforma::TextoAEntero32(c.texto), c.valor) << c.texto;
}

// An existing key's line is replaced whole by "key=value" and keeps that line's own ending. A new
// key goes after the last non-blank line of the first matching section, which may be a comment,
// and before any blank lines. A new section is added at the end. New lines take the file's first
// line ending, or "\r\n" when the file has none. A ";k" comment or a key above the first section
// is not the key being written.
TEST_F(Ini, WritesInPlaceOrAppendsAndKeepsEveryOtherByte) {
    struct Caso {
        const char* antes; // nullptr: no file
        const char* seccion;
        const char* clave;
        const char* valor;
        const char* despues;
    } casos[] = {
        {"[a]\r\nk = 1  \r\n; nota\r\n", "A", "K", "22", "[a]\r\nk = 22\r\n; nota\r\n"},
        {"[a]\nx=1\n\n[b]\ny=2\n", "a", "z", "3", "[a]\nx=1\nz=3\n\n[b]\ny=2\n"},
        {"[a]\nx=1\n;fin\n", "a", "z", "3", "[a]\nx=1\n;fin\nz=3\n"},
        {"[a]\r\nx=1", "b", "y", "2", "[a]\r\nx=1\r\n[b]\r\ny=2\r\n"},
        {"[a]\nx=1", "a", "y", "2", "[a]\nx=1\ny=2\n"},
        {"[a]", "a", "k", "1", "[a]\r\nk=1\r\n"},
        {"[a]\n\n\n", "a", "k", "1", "[a]\nk=1\n\n\n"},
        {"", "s", "k", "v", "[s]\r\nk=v\r\n"},
        {nullptr, "s", "k", "v", "[s]\r\nk=v\r\n"},
        {"[a]\nk=1\n", "a", "k", "  x ", "[a]\nk=  x \n"},
        {"[a]\nk=1\n", "a", "k", "", "[a]\nk=\n"},
        {"[a]\n;k=1\n", "a", "k", "2", "[a]\n;k=1\nk=2\n"},
        {"k=1\n[a]\n", "a", "k", "2", "k=1\n[a]\nk=2\n"},
        {"[a]\nx=1\n[A]\nk=1\n", "a", "k", "2", "[a]\nx=1\nk=2\n[A]\nk=1\n"},
        {"[b]\r\nk=1\n", "b", "k", "\xE9", "[b]\r\nk=\xE9\n"},
    };
    for (const auto& c : casos) {
        // Removing the file first gives the nullptr case a missing file and gives every other case
        // a clean start.
        fs::remove(Ruta());
        const ArchivoIni ini = c.antes ? Con(c.antes) : ArchivoIni(Ruta());
        ini.Escribir(c.seccion, c.clave, c.valor);
        EXPECT_EQ(LeerArchivo(Ruta()), c.despues) << (c.antes ? c.antes : "(no file)");
        // The value is stored as given but read back trimmed, so "  x " reads as "x".
        EXPECT_EQ(ini.Leer(c.seccion, c.clave), string(Recortar(c.valor)));
    }
    EXPECT_EQ(Archivos(), 1u) << "no temporary file left behind";
}

// ConSeccionVacia appends an empty header only if no section of that name exists, matched without
// case. A name inside a comment does not count. Text that is only a byte order mark counts as
// empty, so "\r\n" is used. A backslash is allowed in a name, but ']' throws.
TEST(ContenidoIni, EmptySectionAddedOnlyWhenMissing) {
    struct Caso {
        const char* antes;
        const char* despues; // with section "a\\b"
    } casos[] = {
        {"", "[a\\b]\r\n"},
        {"[x]\nk=1", "[x]\nk=1\n[a\\b]\n"},
        {"\xEF\xBB\xBF", "\xEF\xBB\xBF[a\\b]\r\n"},
        {"[A\\B]\n", "[A\\B]\n"},
        {"; [a\\b]\n", "; [a\\b]\n[a\\b]\n"},
    };
    for (const auto& c : casos) {
        const plataforma::ContenidoIni ini(c.antes);
        const string despues = ini.ConSeccionVacia("a\\b");
        EXPECT_EQ(despues, c.despues) << c.antes;
        EXPECT_TRUE(plataforma::ContenidoIni(despues).TieneSeccion("a\\b")) << c.antes;
    }
    // TieneSeccion matches whole names, so "[ab]" is not section "a".
    EXPECT_FALSE(plataforma::ContenidoIni("[ab]\n").TieneSeccion("a"));
    EXPECT_THROW(plataforma::ContenidoIni().ConSeccionVacia("a]"), std::invalid_argument);
}

// A leading UTF-8 byte order mark is skipped when reading and kept when writing. Only the whole
// three bytes count as a mark: in the last case "[a]" shares its line with stray bytes, so a new
// [a] is appended. In the fourth case the new line ends with "\r", the file's first ending, not
// the "\n" the section uses. The unfinished "k=4" line also gets that ending.
TEST_F(Ini, ByteOrderMarkAndLoneCarriageReturnsAreReadAsLinesAndKeptOnWriting) {
    struct Caso {
        const char* antes;
        optional<string> k;  // the value of a/k as read
        const char* despues; // after writing a/z=2
    } casos[] = {
        {"\xEF\xBB\xBF[a]\r\nk=1\r\n", "1", "\xEF\xBB\xBF[a]\r\nk=1\r\nz=2\r\n"},
        {"\xEF\xBB\xBF  [A]\nk=1", "1", "\xEF\xBB\xBF  [A]\nk=1\nz=2\n"},
        {"[a]\rk=1\r\r[b]\rk=3\r", "1", "[a]\rk=1\rz=2\r\r[b]\rk=3\r"},
        {"[b]\rk=1\r\n[a]\nk=4", "4", "[b]\rk=1\r\n[a]\nk=4\rz=2\r"},
        {"\xEF\xBB\xBF[b]\rk=1", {}, "\xEF\xBB\xBF[b]\rk=1\r[a]\rz=2\r"},
        {"\xEF\xBB\xBF", {}, "\xEF\xBB\xBF[a]\r\nz=2\r\n"},
        {"\xEF\xBB[a]\nk=1\n", {}, "\xEF\xBB[a]\nk=1\n[a]\nz=2\n"}, // no mark: a foreign line
    };
    for (const auto& c : casos) {
        const ArchivoIni ini = Con(c.antes);
        EXPECT_EQ(ini.Leer("a", "k"), c.k) << c.antes;
        ini.Escribir("a", "z", "2");
        EXPECT_EQ(LeerArchivo(Ruta()), c.despues) << c.antes;
        EXPECT_EQ(ini.Leer("a", "z"), "2") << c.antes;
    }
}

// Every section whose name matches without case is removed, from its header up to the next header,
// along with its comments and blank lines. Lines above the first header stay.
TEST_F(Ini, ErasesEverySectionOfTheNameAndNothingElse) {
    struct Caso {
        const char* antes;
        const char* despues;
    } casos[] = {
        {"[a]\nx=1\n[items]\nc1=q\n; nota\n\n[b]\ny=2\n", "[a]\nx=1\n[b]\ny=2\n"},
        {"[ITEMS]\n1=a\n[x]\n[Items]\n2=b", "[x]\n"},
        {"; cabecera\r\n[a]\r\n[items]\r\nk=v\r\n", "; cabecera\r\n[a]\r\n"},
    };
    for (const auto& c : casos) {
        const ArchivoIni ini = Con(c.antes);
        ini.BorrarSeccion("items");
        EXPECT_EQ(LeerArchivo(Ruta()), c.despues) << c.antes;
    }

    // Without such a section the file is not even rewritten.
    const ArchivoIni ini = Con("[a]\nx=1\n");
    struct stat antes {};
    ASSERT_EQ(::stat(Ruta().c_str(), &antes), 0);
    ini.BorrarSeccion("items");
    struct stat despues {};
    ASSERT_EQ(::stat(Ruta().c_str(), &despues), 0);
    // An unchanged inode number shows that the file was not replaced by a new one.
    EXPECT_EQ(antes.st_ino, despues.st_ino);
}

// Each of these would read back as something else: an empty name, blanks at a name's edge, a line
// break anywhere, ']' in a section name, '=' in a key, or a key starting with ';' or '['. Escribir
// must throw invalid_argument for each, and the file must stay byte for byte as before.
TEST_F(Ini, RefusesNamesAndValuesThatWouldNotReadBack) {
    const string previo = "[a]\nk=1\n";
    const ArchivoIni ini = Con(previo);
    struct Caso {
        const char* seccion;
        const char* clave;
        const char* valor;
    } casos[] = {
        {"a]", "k", "v"}, {"", "k", "v"},    {" a", "k", "v"},   {"a\r", "k", "v"},
        {"a", "k=", "v"}, {"a", "", "v"},    {"a", "k ", "v"},   {"a", ";k", "v"},
        {"a", "[k", "v"}, {"a", "k\n", "v"}, {"a", "k", "v\nw"}, {"a", "k", "v\r"},
    };
    for (const auto& c : casos)
        EXPECT_THROW(ini.Escribir(c.seccion, c.clave, c.valor), std::invalid_argument)
            << c.seccion << "/" << c.clave << "/" << c.valor;
    EXPECT_EQ(LeerArchivo(Ruta()), previo);
}

// EscribirValores must give the same bytes as calling Escribir for each value in turn on a
// reference file. For example, "B"/"K" after "b"/"k" overwrites that key with 3, because names
// match without case.
TEST_F(Ini, SeveralValuesGiveWhatWritingThemInTurnGivesOrNothing) {
    using plataforma::ValorIni;
    const std::vector<ValorIni> valores = {
        {"b", "k", "1"}, {"a", "nueva", "2"}, {"B", "K", "3"}, {"c", "k", " 4 "}, {"c", "j", ""}};
    const fs::path referencia = dir_ / "referencia.ini";
    for (const char* antes : {"", "[a]\r\nx=1", "\xEF\xBB\xBF[b]\rk=0\r\r[a]\r"}) {
        plataforma::GrabarArchivo(referencia, antes);
        for (const ValorIni& v : valores)
            ArchivoIni(referencia).Escribir(v.seccion, v.clave, v.valor);
        Con(antes).EscribirValores(valores);
        EXPECT_EQ(LeerArchivo(Ruta()), LeerArchivo(referencia)) << antes;
    }

    // One value that could not be read back, even the last: nothing is written.
    const string previo = "[a]\nk=1\n";
    const ArchivoIni ini = Con(previo);
    EXPECT_THROW(ini.EscribirValores({{"a", "k", "2"}, {"a", "j", "3"}, {"a", "k", "v\nw"}}),
                 std::invalid_argument);
    EXPECT_EQ(LeerArchivo(Ruta()), previo);
    // With the file removed, a bad value must throw before anything is created.
    fs::remove(Ruta());
    EXPECT_THROW(ini.EscribirValores({{"a", "k", "2"}, {"a]", "k", "3"}}), std::invalid_argument);
    EXPECT_FALSE(fs::exists(Ruta()));
}

TEST_F(Ini, FailedWriteNamesTheFileAndLeavesItAsItWas) {
    // The text is larger than the 4096 given to LimiteEscritura, so rewriting it must fail while
    // the guard is in scope. If nothing is thrown, mensaje stays empty and the check on the path
    // fails.
    const string previo = "[a]\nk=" + string(8192, 'x') + "\n";
    const ArchivoIni ini = Con(previo);
    string mensaje;
    {
        const LimiteEscritura limite(4096);
        ASSERT_TRUE(limite.Activo());
        try {
            ini.Escribir("a", "otra", "1");
        } catch (const ErrorGrabacion& e) {
            mensaje = e.what();
        }
    }
    // The error must name the file, the old text must remain, and no temporary file may be left.
    EXPECT_NE(mensaje.find(Ruta().string()), string::npos) << mensaje;
    EXPECT_EQ(LeerArchivo(Ruta()), previo);
    EXPECT_EQ(Archivos(), 1u);

    // A missing parent folder is not created for a file without a base. The write throws instead.
    EXPECT_THROW(ArchivoIni(dir_ / "no" / "x.ini").Escribir("a", "k", "v"), ErrorGrabacion);
    EXPECT_FALSE(fs::exists(dir_ / "no"));

    // Something there that cannot be read is not replaced by a file holding only the new key.
    fs::create_directory(dir_ / "carpeta.ini");
    EXPECT_THROW(ArchivoIni(dir_ / "carpeta.ini").Escribir("a", "k", "v"), ErrorGrabacion);
    EXPECT_TRUE(fs::is_directory(dir_ / "carpeta.ini"));
}

// --- A user's own copy of a shipped file ------------------------------------------------------

// The mode of a folder's permission bits.
mode_t Modo(const fs::path& ruta) {
    struct stat st {};
    // A failed stat gives 0, which never equals 0700. The mask 07777 keeps the permission, setuid,
    // setgid and sticky bits and drops the file-type bits.
    return ::stat(ruta.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A copy built with a base reads the base's text until a change alters that text. The first such
// change writes the base's text plus the change to the copy's own path. Any folders that path
// lacks are created with mode 0700.
TEST_F(Ini, OwnCopyReadsAsItsBaseUntilItsFirstWriteMakesIt) {
    const fs::path base = dir_ / "base.ini";
    const string enviado = "; de la instalaci\xF3n\r\n[a]\r\nk=base\r\n[h]\r\nc1=kal\r\n";
    plataforma::GrabarArchivo(base, enviado);
    const fs::path casa = dir_ / "casa";
    const fs::path propio = casa / "config" / "vorna" / "v.ini";
    const ArchivoIni copia(propio, base);
    EXPECT_EQ(copia.Ruta(), propio);
    EXPECT_EQ(copia.Leer("a", "k"), "base");
    EXPECT_EQ(copia.LeerClaves("h"), std::vector<string>{"c1"});

    // Changes that leave the text as the base has it write nothing and make no folder.
    copia.ReemplazarSeccion("h", {{"c1", "kal"}});
    copia.BorrarSeccion("otra");
    EXPECT_FALSE(fs::exists(casa));

    const mode_t antes = Modo(dir_);
    // With umask 0, the 0700 checked below must come from the code itself and cannot come from a
    // restrictive umask.
    const mode_t mascara = ::umask(0);
    copia.Escribir("a", "k", "propio");
    ::umask(mascara);
    EXPECT_EQ(LeerArchivo(propio),
              "; de la instalaci\xF3n\r\n[a]\r\nk=propio\r\n[h]\r\nc1=kal\r\n");
    EXPECT_EQ(LeerArchivo(base), enviado);
    for (const fs::path& d : {casa, casa / "config", casa / "config" / "vorna"})
        EXPECT_EQ(Modo(d), 0700u) << d;
    EXPECT_EQ(Modo(dir_), antes) << "a folder that was there is left as it was";

    // From now on only the copy is read: a key only the base has is not there.
    plataforma::GrabarArchivo(base, "[a]\r\nk=base\r\nnueva=1\r\n");
    EXPECT_EQ(copia.Leer("a", "nueva"), std::nullopt);
    EXPECT_EQ(copia.Leer("a", "k"), "propio");
    copia.BorrarSeccion("h");
    EXPECT_EQ(LeerArchivo(propio), "; de la instalaci\xF3n\r\n[a]\r\nk=propio\r\n");
}

// The copy starts from what the base reads as. A missing base, or a folder at the base path, reads
// as empty. A change with no effect creates neither the copy nor its folder.
TEST_F(Ini, OwnCopyStartsFromWhatItsBaseReadsAs) {
    const fs::path base = dir_ / "base.ini";
    const fs::path propio = dir_ / "propia" / "v.ini";
    struct Caso {
        const char* que;
        const char* enviado; // the base's text; null: no base file, "/": a folder there
        std::function<void(const ArchivoIni&)> cambio;
        optional<string> copia; // what the copy holds after the change; nothing: no copy
    } casos[] = {
        {"a section only the base has, erased", "[a]\nk=1\n[b]\nx=2\n",
         [](const ArchivoIni& i) { i.BorrarSeccion("a"); }, "[b]\nx=2\n"},
        {"the base's history replaced by none", "[h]\nc1=x\n[a]\nk=1\n",
         [](const ArchivoIni& i) { i.ReemplazarSeccion("h", {}); }, "[a]\nk=1\n"},
        {"several values over the base", "[a]\nk=1\n",
         [](const ArchivoIni& i) {
             i.EscribirValores({{"a", "k", "2"}, {"b", "j", "3"}});
         },
         "[a]\nk=2\n[b]\nj=3\n"},
        {"no base", nullptr, [](const ArchivoIni& i) { i.Escribir("a", "k", "v"); },
         "[a]\r\nk=v\r\n"},
        {"no base, nothing to erase", nullptr, [](const ArchivoIni& i) { i.BorrarSeccion("a"); },
         std::nullopt},
        {"a base that cannot be read", "/", [](const ArchivoIni& i) { i.Escribir("a", "k", "v"); },
         "[a]\r\nk=v\r\n"},
    };
    for (const Caso& c : casos) {
        fs::remove_all(base);
        fs::remove_all(propio.parent_path());
        // The value "/" means a folder is created at the base path instead of a file.
        if (c.enviado && string(c.enviado) == "/")
            fs::create_directory(base);
        else if (c.enviado)
            plataforma::GrabarArchivo(base, c.enviado);
        const ArchivoIni copia(propio, base);
        c.cambio(copia);
        if (c.copia) {
            EXPECT_EQ(LeerArchivo(propio), *c.copia) << c.que;
        } else {
            EXPECT_FALSE(fs::exists(propio.parent_path())) << c.que;
        }
        // The base file itself must never change.
        if (c.enviado && string(c.enviado) != "/") {
            EXPECT_EQ(LeerArchivo(base), c.enviado) << c.que;
        }
    }
}

// The copy's folders are made below the current directory. The base "falta.ini" does not exist, so
// the copy starts empty.
TEST_F(Ini, OwnCopyAtARelativePathMakesItsFoldersThere) {
    const fs::path antes = fs::current_path();
    fs::current_path(dir_);
    // A walk up the path that never ended would end the test here.
    ::alarm(20);
    ArchivoIni(fs::path("rel") / "vorna" / "v.ini", "falta.ini").Escribir("a", "k", "v");
    ::alarm(0);
    // The working directory is restored before the checks, so a failed expectation cannot leave it
    // inside the fixture folder.
    fs::current_path(antes);
    EXPECT_EQ(LeerArchivo(dir_ / "rel" / "vorna" / "v.ini"), "[a]\r\nk=v\r\n");
}

TEST_F(Ini, OwnCopyWhoseFolderCannotBeMadeNamesTheFile) {
    const fs::path base = dir_ / "base.ini";
    plataforma::GrabarArchivo(base, "[a]\nk=1\n");
    plataforma::GrabarArchivo(dir_ / "archivo", "no es carpeta");
    const fs::path propio = dir_ / "archivo" / "vorna" / "v.ini";
    string mensaje;
    try {
        ArchivoIni(propio, base).Escribir("a", "k", "2");
    } catch (const ErrorGrabacion& e) {
        mensaje = e.what();
    }
    // rfind with position 0 tests a prefix: the message must begin with exactly this text,
    // including the copy's path.
    EXPECT_EQ(mensaje.rfind("No se pudo grabar el archivo \"" + propio.string() + "\": ", 0), 0u)
        << mensaje;
    // Neither the base nor the file blocking the folder path may change.
    EXPECT_EQ(LeerArchivo(base), "[a]\nk=1\n");
    EXPECT_EQ(LeerArchivo(dir_ / "archivo"), "no es carpeta");
}

} // namespace
