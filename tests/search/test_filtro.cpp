// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "search/Filtro.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Field selections in the order word, origin, roots. kPalabraYRaiz checks word and roots together.
const std::array<bool, 3> kPalabra{true, false, false}, kLengua{false, true, false},
    kRaiz{false, false, true}, kPalabraYRaiz{true, false, true};

class Filtro : public ::testing::Test {
protected:
    Filtro() {
        // The entry "a" has empty roots, for testing * and ? against an empty cell. The origins
        // "Q, S" and " q ,Dor" carry spaces and lower case, for testing how the language label is
        // matched against origin items.
        const TEntrada datos[] = {
            {"Kalen", "Q", "KAL-"},  {"E\xE4rendil", "Q, S", "AR- NDIL"}, // Eärendil
            {"\xC9lan", "S", "EL-"},                                      // Élan
            {"kal-", "N", "KAL"},    {"ala", "Q", "AL-"},
            {"a", "Ilk", ""},        {"calma", " q ,Dor", "KAL-"},
        };
        for (const TEntrada& e : datos)
            entradas_.push_back(std::make_unique<TEntrada>(e));
    }
    // The words of the entries the filter lets through, in their order.
    std::vector<std::string> Pasan(const TFiltro& filtro) const {
        std::vector<std::string> r;
        for (const auto& e : entradas_)
            if (filtro.Coincide(*e)) r.push_back(e->Palabra);
        return r;
    }
    std::vector<std::unique_ptr<TEntrada>> entradas_;
};

TEST_F(Filtro, TextFieldsAndLanguage) {
    const std::vector<std::string> todas = {"Kalen", "E\xE4rendil", "\xC9lan", "kal-",
                                            "ala",   "a",           "calma"};
    const auto nada = std::nullopt;
    // Without a wildcard the text is searched as an occurrence: "al-" on the word field passes
    // only kal-. With one, the whole cell must match: "a*" passes ala and a but not calma. "Do"
    // passes nothing, because an origin item is compared whole and Dor is not Do.
    const struct {
        const char* nota;
        std::string texto;
        std::array<bool, 3> campos;
        std::optional<std::string> lengua;
        std::vector<std::string> pasan;
    } casos[] = {
        {"an empty text lets every entry through", "", kPalabra, nada, todas},
        {"an occurrence, c taken as k", "kal", kPalabra, nada, {"Kalen", "kal-", "calma"}},
        {"case ignored, C taken as K", "CAL", kPalabra, nada, {"Kalen", "kal-", "calma"}},
        {"accents folded", "earendil", kPalabra, nada, {"E\xE4rendil"}},
        {"no such text", "zz", kPalabra, nada, {}},
        {"* is any run, also none", "*", kPalabra, nada, todas},
        {"* matches an empty cell", "*", kRaiz, nada, todas},
        {"** is *", "**", kPalabra, nada, todas},
        {"? is exactly one character", "?", kPalabra, nada, {"a"}},
        {"? never matches an empty cell", "?", kRaiz, nada, {}},
        {"a wildcard asks for the whole cell", "a*", kPalabra, nada, {"ala", "a"}},
        {"ending in a", "*a", kPalabra, nada, {"ala", "a", "calma"}},
        {"c and k inside a pattern", "c*", kPalabra, nada, {"Kalen", "kal-", "calma"}},
        {"? then an occurrence", "?al*", kPalabra, nada, {"Kalen", "kal-", "calma"}},
        {"accents inside a pattern", "\xC9*", kPalabra, nada, {"E\xE4rendil", "\xC9lan"}},
        {"going back to the last *", "*l*n", kPalabra, nada, {"Kalen", "\xC9lan"}},
        {"a wildcard text on the origin", "?", kLengua, nada, {"Kalen", "\xC9lan", "kal-", "ala"}},
        {"one of the checked fields",
         "al-",
         kPalabraYRaiz,
         nada,
         {"Kalen", "kal-", "ala", "calma"}},
        {"unchecked fields are not looked at", "al-", kPalabra, nada, {"kal-"}},
        {"a language: one item of the origin",
         "",
         kPalabra,
         "Q",
         {"Kalen", "E\xE4rendil", "ala", "calma"}},
        {"the second item", "", kPalabra, "S", {"E\xE4rendil", "\xC9lan"}},
        {"a label is an item, not a part of one", "", kPalabra, "Do", {}},
        {"a lower-case label", "", kPalabra, "ilk", {"a"}},
        {"text and language together", "kal", kPalabra, "Q", {"Kalen", "calma"}},
        {"a pattern and a language", "*a", kPalabra, "Q", {"ala", "calma"}},
    };
    for (const auto& c : casos) {
        const TFiltro filtro(c.texto, c.campos, c.lengua);
        // Activo holds exactly when there is text or a language.
        EXPECT_EQ(filtro.Activo(), !c.texto.empty() || c.lengua.has_value()) << c.nota;
        EXPECT_EQ(Pasan(filtro), c.pasan) << c.nota;
    }
    // A default filter is inactive and lets every entry through. Ninguna is active yet lets none
    // through.
    EXPECT_FALSE(TFiltro().Activo());
    EXPECT_EQ(Pasan(TFiltro()), todas);
    EXPECT_TRUE(TFiltro::Ninguna().Activo());
    EXPECT_EQ(Pasan(TFiltro::Ninguna()), std::vector<std::string>());
}

TEST(Comodines, WholeCellByteForByteThroughTheTable) {
    // With this table "a" does not match "A", so these cases compare bytes as they are. "a*c"
    // matches "abcbc" with the star taking "bcb", but fails on "abcb" because the cell must end in
    // c. "?*?" needs at least two bytes.
    const TablaBytes igual = TablaBusqueda(false, true);
    const struct {
        std::string patron, celda;
        bool coincide;
    } casos[] = {
        {"", "", true},         {"", "a", false},     {"*", "", true},       {"?", "", false},
        {"a?c", "abc", true},   {"a?c", "ac", false}, {"a*c", "ac", true},   {"a*c", "abcbc", true},
        {"a*c", "abcb", false}, {"*b*", "abc", true}, {"*b*", "acd", false}, {"**a**", "a", true},
        {"a", "A", false},      {"?*?", "a", false},  {"?*?", "ab", true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CoincideComodines(c.patron, c.celda, igual), c.coincide)
            << c.patron << " / " << c.celda;
}

// Many stars against a long cell that almost matches: a matcher that tries every way to share
// the cell among the stars would not end.
TEST(Comodines, ManyStarsOnALongCell) {
    const TablaBytes igual = TablaBusqueda(false, true);
    // Twelve "*a" pieces, then b. On 20000 bytes of a with no b the match must fail, and must do
    // so in bounded time. Appending b makes it match.
    const std::string patron = "*a*a*a*a*a*a*a*a*a*a*a*a*b";
    const std::string larga(20000, 'a');
    EXPECT_FALSE(CoincideComodines(patron, larga, igual));
    EXPECT_TRUE(CoincideComodines(patron, larga + "b", igual));
}

TEST(Lengua, ItemsOfTheOrigin) {
    const struct {
        std::string origen, etiqueta;
        bool es;
    } casos[] = {
        {"Q", "Q", true},         {"Q, S", "S", true},         {"Q,S", "Q", true},
        {" q ,Dor", "Q", true},   {"Dor", "Do", false},        {"Dor", "DOR", true},
        {"QS", "Q", false},       {"Q S", "Q", false},         {"", "Q", false},
        {"\tON ,\r", "on", true}, {"\xC9ru", "\xE9ru", false}, // only a-z and A-Z alike
    };
    for (const auto& c : casos)
        EXPECT_EQ(EsDeLengua(c.origen, c.etiqueta), c.es) << c.origen << " / " << c.etiqueta;
}

TEST_F(Filtro, WorkedOutInSlicesAsAtOnce) {
    std::vector<TEntrada*> filas;
    for (const auto& e : entradas_) {
        filas.push_back(e.get());
        filas.push_back(nullptr); // blank rows never pass, even through an empty text
    }
    // "?a*" asks for any first character, then a after folding: Kalen, Eärendil, kal- and calma
    // pass. ala and Élan have l second, and "a" is too short.
    const TFiltro filtro("?a*", kPalabra, std::nullopt);
    // The 14 rows are worked out in slices of 1, 3 and all 14. Avanzar returns true on the call
    // that finishes, so vueltas is the rows divided by the slice, rounded up: 14, 5 and 1.
    for (const size_t tramo : {size_t{1}, size_t{3}, filas.size()}) {
        TFiltrado filtrado(filtro, filas);
        size_t vueltas = 1;
        while (!filtrado.Avanzar(tramo))
            ++vueltas;
        EXPECT_EQ(vueltas, (filas.size() + tramo - 1) / tramo) << tramo;
        const std::vector<TEntrada*> pasan = filtrado.Tomar();
        std::vector<std::string> palabras;
        for (const TEntrada* e : pasan)
            palabras.push_back(e->Palabra);
        EXPECT_EQ(palabras, (std::vector<std::string>{"Kalen", "E\xE4rendil", "kal-", "calma"}))
            << tramo;
        // Tomar hands back a vector with no spare capacity.
        EXPECT_EQ(pasan.capacity(), pasan.size()) << tramo;
    }
    // An empty filter still drops the 7 blank rows, leaving the 7 entries, and finishes in one
    // call when the slice covers every row.
    TFiltrado vacio(TFiltro(), filas);
    EXPECT_TRUE(vacio.Avanzar(filas.size()));
    EXPECT_EQ(vacio.Tomar().size(), entradas_.size());
}

} // namespace
