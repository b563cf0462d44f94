// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Entry texts -> entries and errors: the parse, the special cases, the colours.
#include "platform/Lineas.h"
#include "store/Orden.h"
#include "tests/import/Corrida.h"

namespace {

// Checks how the importer turns entry texts into entries, error codes and colours. Each case runs
// through ImportarTextos, and Comprobar compares the entries as word|origin|roots|colour, the
// codes in the order reported, and whether the counters agree. The tests cover the "word (label)
// roots" parse with ";"-separated parts, the -A- start marker, the special cases that split
// numbered roots and join variants, duplicates against the run and the dictionary, and colours
// from the especialN.txt files, the user's rules and the default pair. Turning
// Configuracion.TratarCasosEspeciales off isolates the plain parse.
struct Caso {
    std::vector<std::string> textos;
    std::vector<std::string> entradas; // word|origin|roots|colour
    std::vector<int> errores;
};

// Beyond the lists, every run must keep its counters consistent: one error per code, one new entry
// per entry listed, and the correct count equal to new plus duplicate.
void Comprobar(const Caso& c, const Resultado& r) {
    std::string donde;
    for (const auto& t : c.textos)
        donde += "[" + t + "] ";
    EXPECT_EQ(r.entradas, c.entradas) << donde;
    EXPECT_EQ(r.errores, c.errores) << donde;
    EXPECT_EQ(r.conErrores, static_cast<int>(c.errores.size())) << donde;
    EXPECT_EQ(r.nuevas, static_cast<int>(r.entradas.size())) << donde;
    EXPECT_EQ(r.correctas, r.nuevas + r.duplicadas) << donde;
}

TEST_F(Importacion, ParseOfEntryTexts) {
    Configuracion.TratarCasosEspeciales = false;
    // Code 1 marks a part with a group but no word before it. Code 2 marks a part whose group is
    // not a known label, or which has no group at all, as the empty parts between ";;" show.
    const Caso casos[] = {
        {{"word (Q) ROOT; (S) OTHER"}, {"word|Q|ROOT|0", "word|S|OTHER|0"}, {}},
        {{"(Q) ROOT"}, {}, {1}},
        {{"word ROOT"}, {}, {2}},
        {{"word (x) ROOT"}, {}, {2}},
        {{"word (x) ROOT; (S) OTHER"}, {}, {2, 1}},
        {{"word (1) (Q) ROOT"}, {"word (1)|Q|ROOT|0"}, {}},
        {{"w (1) (x) (Q) R (2) \t ; (2) (S) T"}, {"w (1) (x)|Q|R (2)|0", "(2)|S|T|0"}, {}},
        {{"w (cf. x) (Q) R"}, {"w (cf. x)|Q|R|0"}, {}},
        {{"word (Q, S) ROOT"}, {"word|Q, S|ROOT|0"}, {}},
        {{"word ( Q ) ROOT"}, {"word|Q|ROOT|0"}, {}},
        {{"word (Q x) ROOT"}, {}, {2}},
        {{"word (q) ROOT"}, {}, {2}},      // labels keep their case
        {{"word (Qu\xE9) ROOT"}, {}, {2}}, // 'Qu' is not a label; é ends the run
        {{"word (Q\xE9) ROOT"}, {"word|Q\xE9|ROOT|0"}, {}},
        {{"word (X) ROOT"}, {}, {2}},                 // a line without "=" holds no label
        {{"word (NS) ROOT"}, {"word|NS|ROOT|0"}, {}}, // after "Nan" in the list's order
        {{"word (Nan) ROOT"}, {"word|Nan|ROOT|0"}, {}},
        {{"word () ROOT"}, {}, {2}},
        {{"word (Q) ROOT (note; more)"}, {"word|Q|ROOT (note; more)|0"}, {}},
        {{"word (Q)"}, {"word|Q||0"}, {}},
        {{"word (Q (S)) ROOT"}, {"word|Q (S)|ROOT|0"}, {}},
        {{"word) (Q) ROOT"}, {}, {2}},
        {{"w) x; y (Q) R"}, {}, {2}}, // below depth 0 a ";" does not cut
        {{"a (Q) R;; b (S) T"}, {"a|Q|R|0", "b|S|T|0"}, {2}},
        {{"a (Q) R ;  ; (S) T"}, {"a|Q|R|0"}, {2, 1}},
        {{"a (Q) R;"}, {"a|Q|R|0"}, {}},
        {{"  \tword   (Q)   ROOT  "}, {"word|Q|ROOT|0"}, {}},
        {{"a (Q) R; (S) T; (Dor) U"}, {"a|Q|R|0", "a|S|T|0", "a|Dor|U|0"}, {}},
        {{"a (Q) R", "(S) T"}, {"a|Q|R|0"}, {1}}, // the word is shared within a line only
        {{"", "   ", "-B-", "  - a (Q) R", "b (Q) R"}, {"b|Q|R|0"}, {}},
    };
    for (const auto& c : casos)
        Comprobar(c, ImportarTextos(c.textos));
}

TEST_F(Importacion, ReadingStartsAfterTheMarker) {
    Configuracion.TratarCasosEspeciales = false;
    // Only a line that is exactly -A- starts reading. Anything before it, errors included, is
    // ignored, and with no such line nothing is imported.
    struct Doc {
        std::vector<std::string> lineas;
        std::vector<std::string> entradas;
    } docs[] = {
        {{"Titulo (Q) X", "(Q) error", "-A-", "b (Q) R"}, {"b|Q|R|0"}},
        {{"a (Q) R", "-A- ", "b (Q) R"}, {}},
        {{"a (Q) R", " -A-", "b (Q) R"}, {}},
        {{"a (Q) R", "-a-", "b (Q) R"}, {}},
        {{"a (Q) R"}, {}},
        {{}, {}},
        {{"-A-"}, {}},
        {{"-A-", "-A-", "b (Q) R"}, {"b|Q|R|0"}},
    };
    for (const auto& d : docs) {
        const Resultado r = Importar(d.lineas);
        EXPECT_EQ(r.entradas, d.entradas) << d.lineas.size();
        EXPECT_TRUE(r.errores.empty());
        ASSERT_FALSE(obs_.pasos.empty());
        // Every run, empty ones included, ends with the MostrarFin step.
        EXPECT_TRUE(obs_.pasos.back().starts_with("MostrarFin")) << obs_.pasos.back();
    }
}

TEST_F(Importacion, SpecialCases) {
    // With special cases on, roots numbered from (1) split into one entry each, and a ", variant"
    // after the group joins the word. A ", (label)" group makes a second entry that is listed
    // first. A few listed words get roots added, such as "rain" but not "Rain".
    const Caso casos[] = {
        {{"word (Q) (1) ROOT1 (2) ROOT2"}, {"word|Q|ROOT1|0", "word|Q|ROOT2|0"}, {}},
        {{"word (Q) (1) A (cf. B) (2) C"}, {"word|Q|A (cf. B)|0", "word|Q|C|0"}, {}},
        {{"word (Q) (1)"}, {"word|Q||0"}, {}},
        {{"word (Q) (2) A (3) B"}, {"word|Q|(2) A (3) B|0"}, {}},
        {{"word (Q) (1) A (7) B"}, {"word|Q|A|0", "word|Q|B|0"}, {}},
        {{"word (Q) (1) A () B (x1) C"}, {"word|Q|A|0", "word|Q|B (x1) C|0"}, {}},
        {{"word (Q) (1) A ((2) B"}, {"word|Q|A (|0", "word|Q|B|0"}, {}},
        {{"w (Q) (1) A; (S) B"}, {"w|Q|A|0", "w|S|B|0"}, {}},
        {{"word (Q), variant ROOT"}, {"word, variant|Q|ROOT|0"}, {}},
        {{"word (Q), variant ROOT (note)"}, {"word, variant|Q|ROOT (note)|0"}, {}},
        {{"word (Q), variant ROOT (a (b))"}, {"word, variant|Q|ROOT (a (b))|0"}, {}},
        {{"word (Q), ROOT"}, {"word|Q|ROOT|0"}, {}},
        {{"word (Q), v \xC1LTA/2 [K]"}, {"word, v|Q|\xC1LTA/2 [K]|0"}, {}}, // Á counts as A
        {{"word (Q), ala KAL"}, {"word, ala|Q|KAL|0"}, {}},
        {{"word (Q),)"}, {"word|Q|)|0"}, {}},
        {{"word (Q), )"}, {"word|Q|, )|0"}, {}},
        {{"word (Q), (S) X"}, {"word|S|X|0", "word|Q||0"}, {}},
        {{"word (Q) ROOT1, (S) ROOT2"}, {"word|S|ROOT2|0", "word|Q|ROOT1|0"}, {}},
        {{"w (Q) A, (S) B, (Dor) C"}, {"w|S|B, (Dor) C|0", "w|Q|A|0"}, {}},
        {{"w (Q) A (S) B, C"}, {"w|Q|A (S) B, C|0"}, {}}, // no "," before the group
        {{"w (Q) A, (x) B"}, {"w|Q|A, (x) B|0"}, {}},
        {{"word (Q) A, B"}, {"word|Q|A, B|0"}, {}},
        {{"L\xFAthien, Luithien, Luthien (S, Dor, A)"},
         {"L\xFAthien, Luithien, Luthien|S, Dor, A|LUK|0"},
         {}},
        {{"L\xFAthien, Luithien, Luthien (S, Dor, A) TIN"},
         {"L\xFAthien, Luithien, Luthien|S, Dor, A|TIN|0"},
         {}},
        {{"Luthien (S, Dor, A)"}, {"Luthien|S, Dor, A||0"}, {}},
        {{"rain (S) ROS1"}, {"rain|S|ROS1, ULU|0"}, {}},
        {{"rain (S) ROS1, ROS2"}, {"rain|S|ROS1, ROS2|0"}, {}},
        {{"Rain (S) ROS1"}, {"Rain|S|ROS1|0"}, {}},
    };
    for (const auto& c : casos)
        Comprobar(c, ImportarTextos(c.textos));

    // The same kinds of text with special cases off stay whole.
    Configuracion.TratarCasosEspeciales = false;
    const Caso sinEspeciales[] = {
        {{"word (Q) (1) ROOT1 (2) ROOT2"}, {"word|Q|(1) ROOT1 (2) ROOT2|0"}, {}},
        {{"word (Q), variant ROOT"}, {"word|Q|, variant ROOT|0"}, {}},
        {{"word (Q) ROOT1, (S) ROOT2"}, {"word|Q|ROOT1, (S) ROOT2|0"}, {}},
        {{"rain (S) ROS1"}, {"rain|S|ROS1|0"}, {}},
    };
    for (const auto& c : sinEspeciales)
        Comprobar(c, ImportarTextos(c.textos));
}

TEST_F(Importacion, SplitEntriesCountOnceEachAndShareTheDuplicateTest) {
    // The parts are A, A and B. The second A duplicates the first within the run, and the next
    // line's B duplicates the split's B: 2 new and 2 duplicates, 4 correct.
    const Resultado r = ImportarTextos({"word (Q) (1) A (2) A (3) B", "word (Q) B"});
    EXPECT_EQ(r.entradas, (std::vector<std::string>{"word|Q|A|0", "word|Q|B|0"}));
    EXPECT_EQ(r.nuevas, 2);
    EXPECT_EQ(r.duplicadas, 2);
    EXPECT_EQ(r.correctas, 4);
    // A duplicate made by a split is logged with the whole entry text.
    const std::vector<std::string> dups = LineasRegistro("dups.txt");
    // Two duplicates take eight lines, four each, with the entry text as the third of each four.
    ASSERT_EQ(dups.size(), 8u);
    EXPECT_EQ(dups[2], "word (Q) (1) A (2) A (3) B");
    EXPECT_EQ(dups[6], "word (Q) B");
}

TEST_F(Importacion, DuplicatesAgainstTheRunAndTheDictionary) {
    Configuracion.TratarCasosEspeciales = false;
    Entradas.push_back(std::make_unique<TEntrada>("Kalma", "Q", "KAL", 5));
    Entradas.push_back(std::make_unique<TEntrada>("tir", "S", "TIR", 6));
    RehacerIndices();

    // The duplicates are the second "word", the case-blind "Word ... root", "kalma (Q) kal"
    // against the dictionary's Kalma, and "tir (S) TIR ". That makes four, and 3 new plus 4 gives
    // 7 correct.
    const Resultado r = ImportarTextos({
        "word (Q) ROOT", "word (Q) ROOT", "Word (Q) root", "w\xF3rd (Q) ROOT", // ó is not ó-blind
        "kalma (Q) kal; (S) X", // a dictionary duplicate lends its own word
        "tir (S) TIR ",         // trailing blanks are not part of the roots
    });
    EXPECT_EQ(r.entradas,
              (std::vector<std::string>{"word|Q|ROOT|0", "w\xF3rd|Q|ROOT|0", "Kalma|S|X|0"}));
    EXPECT_EQ(r.duplicadas, 4);
    EXPECT_EQ(r.correctas, 7);
    EXPECT_EQ(Entradas.size(), 2u); // the run itself never changes the dictionary
    // The dictionary's colours 5 and 6 stay untouched.
    EXPECT_EQ(Entradas[0]->Color + Entradas[1]->Color, 11);
}

TEST_F(Importacion, ColoursBySpecialCaseFilesAndRules) {
    // especial1 holds a key with a trailing blank, a key with two "=", a line with no "=", an
    // unknown colour name, a repeated key, and a padded upper-case value.
    Especial(1, "kal=Ingles\r\nKal=ingles antiguo\r\nmel =elfico\r\na=b=elfico\r\nsolo\r\n"
                "tir=ingl\xE9s\r\nvar=ingles\r\nvar=elfico\r\nnim=  ELFICO  \r\n");
    Especial(2, "kal=ingles\r\n");
    const std::vector<std::string> textos = {"kal (Q) K",  "Kal (Q) K2", "mel (Q) M", "a=b (Q) B",
                                             "solo (Q) S", "tir (Q) T",  "var (Q) V", "nim (Q) N",
                                             "Otro (Q) O", "*x (Q) X"};
    auto colores = [&](const std::string& nombre) {
        std::vector<TColor> r;
        TThreadImportar hilo(Ruta(nombre), obs_, [&] {
            plataforma::Lineas l{"-A-"};
            for (const std::string& t : textos)
                l.Agregar(t);
            return l;
        });
        Correr(hilo);
        for (const auto& e : hilo.EntradasNuevas())
            r.push_back(e->Color);
        return r;
    };
    const TColor I = kIngles, E = kElfico, V = kAntiguo, rojo = 255;
    // kal Kal mel a=b solo tir var nim Otro *x
    EXPECT_EQ(colores("index.rtf"), (std::vector<TColor>{I, V, I, E, rojo, rojo, E, E, E, I}));
    // The document's name is matched without regard to case.
    EXPECT_EQ(colores("INDEX.RTF"), (std::vector<TColor>{I, V, I, E, rojo, rojo, E, E, E, I}));
    // Index2t uses especial2, where only kal is listed, and every other word gets the elvish
    // colour.
    EXPECT_EQ(colores("Index2t.rtf"), (std::vector<TColor>{I, E, E, E, E, E, E, E, E, E}));
    // A .txt document gives no colour at all.
    EXPECT_EQ(colores("index.txt"), (std::vector<TColor>(10, 0)));

    // Special cases off: the user's rules, whatever the name.
    Configuracion.TratarCasosEspeciales = false;
    auto regla = std::make_unique<TFiltroColor>();
    regla->SetCampo(TFiltroColor::CampoPalabra);
    regla->SetOperador(TFiltroColor::Contiene);
    regla->SetTexto("a");
    regla->Color = 99;
    ListaFiltros.push_back(std::move(regla));
    // Only the words containing "a" (kal, Kal, a=b, var) get 99; the rest keep 0.
    EXPECT_EQ(colores("index.rtf"), (std::vector<TColor>{99, 99, 0, 99, 0, 0, 99, 0, 0, 0}));

    // Neither file: the pair alone.
    Configuracion.TratarCasosEspeciales = true;
    fs::remove(dir_ / "programa" / "especial1.txt");
    // Without especial1, a word starting with a capital letter gets the elvish colour and every
    // other word the English one.
    EXPECT_EQ(colores("index.rtf"), (std::vector<TColor>{I, E, I, I, I, I, I, I, E, I}));
}

} // namespace
