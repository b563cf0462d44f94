// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// vorna-cli export, find, filtrar and relaciones on a small dictionary: exit statuses and output.
#include "platform/Archivos.h"
#include "platform/LectorRtf.h"
#include "store/ArchivoEtm.h"
#include "store/EntradaEtym.h"
#include "store/Orden.h"
#include "tests/CarpetaPrueba.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What one vorna-cli run left behind: its exit status (-1 when it did not exit normally, for
// instance when a signal ended it) and the bytes it wrote to standard output and standard error.
struct Resultado {
    int estado;
    std::string salida;
    std::string error;
};

// All tests of the suite share one folder and one dictionary file, written once in SetUpTestSuite;
// each test reads that file only through separate vorna-cli processes.
class BusquedaCli : public ::testing::Test {
protected:
    // Called during suite set-up, where no test is running, so CarpetaDePrueba names the folder
    // after the suite. The dictionary is reset first so that Entradas starts empty.
    static void SetUpTestSuite() {
        dir_ = CarpetaDePrueba("vorna_cli_busqueda_");
        ReiniciarDiccionario();
        // The words are held here as single Windows-1252 bytes; the CLI's arguments and output use
        // UTF-8 (see kNgol).
        const TEntrada datos[] = {{"kalma", "Q", "KAL-", 0},
                                  {"Calen", "S", "KAL-, GAL-", 255},
                                  {"\xF1gol", "N", "\xD1GOL", 8421504}, // ñgol, ÑGOL
                                  {"ala", "Q", "AL-", 0},
                                  {"galad", "S", "GAL- (cf. KAL)", 0}};
        // Entradas holds owning pointers, so each entry is copied into a new unique_ptr.
        for (const TEntrada& e : datos)
            Entradas.push_back(std::make_unique<TEntrada>(e));
        RehacerIndices(); // word order: ala, galad, Calen, kalma, ñgol
        // The indexes are rebuilt before saving. The in-memory dictionary is then reset, so the
        // tests see the entries only through the file.
        GrabarDiccionario(dir_ / "d.etm");
        ReiniciarDiccionario();
    }
    // Removes d.etm together with out, err and the exported lists.
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    // Runs vorna-cli with the arguments (none holds a quote); "@/" stands for the folder.
    static Resultado Correr(std::vector<std::string> args) {
        // The shell command quotes each piece in single quotes, so no argument may contain one.
        std::string orden = "'" VORNA_CLI "'";
        for (std::string& a : args) {
            // For example, "@/d.etm" becomes dir_/"d.etm".
            if (a.starts_with("@/")) a = (dir_ / a.substr(2)).string();
            orden += " '" + a + "'";
        }
        // Each run overwrites out and err, so a Resultado holds only that run's output.
        orden += " >'" + (dir_ / "out").string() + "' 2>'" + (dir_ / "err").string() + "'";
        // std::system returns a wait status, which the WIF macros decode.
        const int r = std::system(orden.c_str());
        return {WIFEXITED(r) ? WEXITSTATUS(r) : -1, plataforma::LeerArchivo(dir_ / "out"),
                plataforma::LeerArchivo(dir_ / "err")};
    }
    // A command line, the status it ends with and what it prints on each output.
    struct Caso {
        std::vector<std::string> args;
        int estado;
        std::string salida;
        std::string error;
    };
    // A failure names the case by its text and its number of arguments.
    static void Comprobar(std::initializer_list<Caso> casos) {
        for (const Caso& c : casos) {
            const Resultado r = Correr(c.args);
            // Every case needs at least three arguments; the third is the searched text.
            const std::string caso = c.args[2] + " " + std::to_string(c.args.size());
            EXPECT_EQ(r.estado, c.estado) << caso;
            EXPECT_EQ(r.salida, c.salida) << caso;
            EXPECT_EQ(r.error, c.error) << caso;
        }
    }
    // This member is static because both the static set-up and Correr use it.
    static inline fs::path dir_;
};

// Each expected line holds the word, language, roots and colour, separated by tabs.
const std::string kCalen = "Calen\tS\tKAL-, GAL-\t255\n";
const std::string kKalma = "kalma\tQ\tKAL-\t0\n";
const std::string kGalad = "galad\tS\tGAL- (cf. KAL)\t0\n";
const std::string kNgol = "\xC3\xB1gol\tN\t\xC3\x91GOL\t8421504\n"; // UTF-8
const std::string kAla = "ala\tQ\tAL-\t0\n";
const std::string kNoEncontrada = "Cadena no encontrada\n";
const std::string kNingunaCoincide = "Ninguna entrada coincide.\n";

// By default "cal" also finds kalma; --sin-inteligente keeps only the literal match. The hits come
// in word order. An empty text, a root search that is not exact, and a missing file all end with
// status 1 and a message on stderr.
TEST_F(BusquedaCli, Find) {
    Comprobar({
        {{"find", "@/d.etm", "cal"}, 0, kCalen + kKalma, ""},
        {{"find", "@/d.etm", "cal", "--sin-inteligente"}, 0, kCalen, ""},
        {{"find", "@/d.etm", "Cal", "--mayusculas", "--sin-inteligente"}, 0, kCalen, ""},
        {{"find", "@/d.etm", "cal", "--mayusculas"}, 0, kKalma, ""}, // c folds to k, C to K
        {{"find", "@/d.etm", "gal", "--campos", "palabra,raiz"}, 0, kGalad + kCalen, ""},
        {{"find", "@/d.etm", "s", "--campos", "lengua", "--exacta"}, 0, kGalad + kCalen, ""},
        {{"find", "@/d.etm", "kal", "--campos", "raiz", "--exacta"}, 1, "", kNoEncontrada},
        {{"find", "@/d.etm", "\xC3\x91GOL", "--campos", "raiz", "--mayusculas"}, 0, kNgol, ""},
        {{"find", "@/d.etm", ""}, 1, "", kNoEncontrada},
        {{"find", "@/no.etm", "cal"}, 1, "", "No puede abrirse el archivo.\n"},
    });
}

// A plain text matches part of a cell; a pattern with * or ? must match the whole cell. --lengua
// ignores case but must match the whole code, so "Sin" does not match S. When no entry matches,
// the command ends with status 1.
TEST_F(BusquedaCli, Filtrar) {
    Comprobar({
        {{"filtrar", "@/d.etm", "cal"}, 0, kCalen + kKalma, ""},
        {{"filtrar", "@/d.etm", "LA"}, 0, kAla + kGalad, ""}, // case ignored
        {{"filtrar", "@/d.etm", "*a"}, 0, kAla + kKalma, ""}, // the whole cell
        {{"filtrar", "@/d.etm", "?al*"}, 0, kGalad + kCalen + kKalma, ""},
        {{"filtrar", "@/d.etm", "\xC3\x91*"}, 0, kNgol, ""}, // Ñ* folds to n*
        {{"filtrar", "@/d.etm", "gal", "--campos", "palabra,raiz"}, 0, kGalad + kCalen, ""},
        {{"filtrar", "@/d.etm", "?", "--campos", "lengua"},
         0,
         kAla + kGalad + kCalen + kKalma + kNgol,
         ""},
        {{"filtrar", "@/d.etm", "", "--lengua", "s"}, 0, kGalad + kCalen, ""},
        {{"filtrar", "@/d.etm", "k", "--lengua", "Q"}, 0, kKalma, ""},
        {{"filtrar", "@/d.etm", ""}, 0, kAla + kGalad + kCalen + kKalma + kNgol, ""},
        {{"filtrar", "@/d.etm", "zz"}, 1, "", kNingunaCoincide},
        // Outside Windows-1252 no entry holds it: it stands for itself, not for "?".
        {{"filtrar", "@/d.etm", "\xC5\x9D*"}, 1, "", kNingunaCoincide},
        {{"filtrar", "@/d.etm", "\xC5\x9D", "--campos", "lengua"}, 1, "", kNingunaCoincide},
        {{"filtrar", "@/d.etm", "", "--lengua", "Sin"}, 1, "", kNingunaCoincide},
        {{"filtrar", "@/no.etm", "cal"}, 1, "", "No puede abrirse el archivo.\n"},
    });
}

// Results follow the order of the roots, not word order. The word must match byte for byte, so
// "calen" fails. Standard error is empty exactly when the status is 0.
TEST_F(BusquedaCli, Relaciones) {
    const struct {
        std::string palabra;
        int estado;
        std::string salida;
    } casos[] = {
        {"kalma", 0, kKalma + kCalen}, // the roots order
        {"Calen", 0, kGalad + kKalma + kCalen},
        {"\xC3\xB1gol", 0, kNgol},
        {"calen", 1, ""}, // byte for byte
    };
    for (const auto& c : casos) {
        const Resultado r = Correr({"relaciones", "@/d.etm", c.palabra});
        EXPECT_EQ(r.estado, c.estado) << c.palabra;
        EXPECT_EQ(r.salida, c.salida) << c.palabra;
        EXPECT_EQ(r.error.empty(), c.estado == 0) << c.palabra;
    }
}

// A ".txt" name gives a header and CRLF lines in Windows-1252, in word order and without colours.
// ".TXT" gives RTF instead, whose third line is the first entry. An unwritable path ends with
// status 1 and names that path.
TEST_F(BusquedaCli, Export) {
    ASSERT_EQ(Correr({"export", "@/d.etm", "@/l.txt"}).estado, 0);
    EXPECT_EQ(plataforma::LeerArchivo(dir_ / "l.txt"), "Listado generado por Vorn\xEB v1.0\r\n\r\n"
                                                       "ala\tQ\tAL-\r\n"
                                                       "galad\tS\tGAL- (cf. KAL)\r\n"
                                                       "Calen\tS\tKAL-, GAL-\r\n"
                                                       "kalma\tQ\tKAL-\r\n"
                                                       "\xF1gol\tN\t\xD1GOL\r\n");
    ASSERT_EQ(Correr({"export", "@/d.etm", "@/l.TXT"}).estado, 0);
    const auto rtf = plataforma::LineasRtf(plataforma::LeerArchivo(dir_ / "l.TXT"));
    EXPECT_EQ(std::vector<std::string>(rtf.begin(), rtf.end()).at(2), "ala (Q) AL-");
    const Resultado fallo = Correr({"export", "@/d.etm", "@/no/l.txt"});
    EXPECT_EQ(fallo.estado, 1);
    EXPECT_NE(fallo.error.find("no/l.txt"), std::string::npos) << fallo.error;
}

// Each of these command lines ends with status 2: a missing text or value, an unknown field or
// option, a repeated option, --exacta given to filtrar, or an extra argument.
TEST_F(BusquedaCli, Usage) {
    const std::vector<std::string> casos[] = {
        {"find", "@/d.etm"},
        {"find", "@/d.etm", "cal", "--campos", "palabra,nada"},
        {"find", "@/d.etm", "cal", "--campos"},
        {"find", "@/d.etm", "cal", "--otra"},
        {"filtrar", "@/d.etm"},
        {"filtrar", "@/d.etm", "cal", "--campos", "palabra", "--campos", "raiz"},
        {"filtrar", "@/d.etm", "cal", "--lengua"},
        {"filtrar", "@/d.etm", "cal", "--lengua", "Q", "--lengua", "S"},
        {"filtrar", "@/d.etm", "cal", "--exacta"},
        {"filtrar", "@/d.etm", "cal", "otro"},
        {"relaciones", "@/d.etm"},
        {"export", "@/d.etm"},
        {"export", "@/d.etm", "@/l.txt", "@/m.txt"},
    };
    for (const auto& args : casos)
        EXPECT_EQ(Correr(args).estado, 2) << args.size();
}

} // namespace
