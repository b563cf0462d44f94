// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "search/Coincidencia.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Grid rows 1 to 6; row 4 is blank.
class Filas : public ::testing::Test {
protected:
    // Position 0 of filas_ is grid row 1. The blank row 4 is the nullptr at position 3, so kal-
    // and ala at positions 4 and 5 are rows 5 and 6, as the cases below expect.
    Filas() {
        const TEntrada datos[] = {
            {"Kalen", "Q", "KAL-"},  {"E\xE4rendil", "Q", "AR- NDIL"}, // Eärendil
            {"\xC9lan", "S", "EL-"},                                   // Élan
            {"kal-", "N", "KAL"},    {"ala", "Q", "AL-"},
        };
        // Each entry is copied to the heap, so the pointers taken into filas_ keep pointing at the
        // same objects while entradas_ grows.
        for (const TEntrada& e : datos)
            entradas_.push_back(std::make_unique<TEntrada>(e));
        filas_ = {entradas_[0].get(), entradas_[1].get(), entradas_[2].get(), nullptr,
                  entradas_[3].get(), entradas_[4].get()};
    }
    // Owns the entries. filas_ only borrows them, so the fixture must keep entradas_ alive for as
    // long as filas_ is used.
    std::vector<std::unique_ptr<TEntrada>> entradas_;
    std::vector<TEntrada*> filas_;
};

// One search: the text, the row to start from, the options, and the row expected to match, or
// nullopt when none should. nota is streamed into the failure message.
struct Caso {
    const char* nota;
    std::string texto;
    size_t desde;
    OpcionesBusqueda opciones;
    std::optional<size_t> esperada;
};

TEST_F(Filas, BuscarDesde) {
    // Each array checks one field, in the order word, origin, roots, which is how Campos is read
    // by the cases below.
    const std::array<bool, 3> palabra{true, false, false}, lengua{false, true, false},
        raiz{false, false, true};
    const auto nada = std::nullopt;
    // The defaults find "calen" at row 1 when starting from row 6, so they search from row 1 on
    // and take c as k. With DesdeElPrincipio false, the search begins at the start row itself and
    // goes down without wrapping: "kalen" from row 2 finds nothing, because Kalen is row 1. Exacta
    // compares the whole cell but still ignores case by default: "KAL-" matches kal- in row 5.
    const Caso casos[] = {
        {"the dialog's defaults", "calen", 6, OpcionesBusqueda{}, 1},
        {"c and k fold alike", "calen", 1, {.Inteligente = true}, 1},
        {"accents fold", "earendil", 1, {.Inteligente = true}, 2},
        {"folded text still needs case",
         "kalen",
         1,
         {.Mayusculas = true, .Inteligente = true},
         nada},
        {"folded with case counting", "Calen", 1, {.Mayusculas = true, .Inteligente = true}, 1},
        {"no folding: c is not k", "calen", 1, {.Inteligente = false}, nada},
        {"no folding: only a-z change case", "\xE9", 1, {.Inteligente = false}, nada},
        {"no folding, same byte", "\xC9", 1, {.Inteligente = false}, 3},
        {"folding é finds É", "\xE9", 3, {.DesdeElPrincipio = false, .Inteligente = true}, 3},
        {"occurrence finds kal-", "kal", 5, {.DesdeElPrincipio = false}, 5},
        {"exact does not find kal-", "kal", 5, {.DesdeElPrincipio = false, .Exacta = true}, nada},
        {"exact whole cell", "KAL-", 5, {.DesdeElPrincipio = false, .Exacta = true}, 5},
        {"starts at the start row itself", "ala", 6, {.DesdeElPrincipio = false}, 6},
        {"no wrap-around", "kalen", 2, {.DesdeElPrincipio = false}, nada},
        {"past the last row", "ala", 7, {.DesdeElPrincipio = false}, nada},
        {"row 0 is the heading: from row 1", "kalen", 0, {.DesdeElPrincipio = false}, 1},
        {"from the start ignores the start row", "kal", 6, {.DesdeElPrincipio = true}, 1},
        {"origin column", "q", 2, {.Campos = lengua, .DesdeElPrincipio = false, .Exacta = true}, 2},
        {"origin with case", "q", 1, {.Campos = lengua, .Mayusculas = true}, nada},
        {"words are not searched for origins",
         "s",
         3,
         {.Campos = palabra, .DesdeElPrincipio = false, .Exacta = true},
         nada},
        {"roots column", "ndil", 1, {.Campos = raiz}, 2},
        {"any checked field matches", "el-", 1, {.Campos = {true, false, true}}, 3},
        {"empty text matches nothing", "", 1, {.Campos = {true, true, true}}, nada},
        {"empty text, exact",
         "",
         4,
         {.Campos = {true, true, true},
          .DesdeElPrincipio = false,
          .Exacta = true,
          .Inteligente = false},
         nada},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(BuscarDesde(filas_, c.desde, c.texto, c.opciones), c.esperada) << c.nota;
}

// Cells longer than the matcher transforms on its stack: a match that lies past the cell's
// 256th byte is found, whichever table (folding, case) the options make, or none.
TEST(CeldaLarga, MatchesPastTheStartOfTheCell) {
    // 300 bytes of padding put every match past the 256th byte. In the "across byte 256" case, 254
    // padding bytes place Kalen at bytes 254 to 258, so the match straddles that boundary.
    const std::string x(300, 'x');
    const struct {
        const char* nota;
        std::string celda, texto;
        OpcionesBusqueda opciones;
        bool halla;
    } casos[] = {
        {"accents fold", x + "E\xE4rendil", "earendil", {.Inteligente = true}, true},
        {"c and k fold alike", x + "Kalen", "calen", {.Inteligente = true}, true},
        {"case only", x + "Kalen", "kalen", {.Inteligente = false}, true},
        {"no table at all", x + "Kalen", "Kalen", {.Mayusculas = true, .Inteligente = false}, true},
        {"across byte 256",
         std::string(254, 'x') + "Kalen" + x,
         "calen",
         {.Inteligente = true},
         true},
        {"exact, the whole cell", x + "Kalen", x + "calen", {.Exacta = true}, true},
        {"a different tail", x + "Kalen", "kalem", {.Inteligente = true}, false},
    };
    for (const auto& c : casos) {
        // A one-element array serves as the grid, so its only entry is row 1 and each case expects
        // either 1 or nullopt.
        TEntrada e{c.celda, "Q", "R"};
        TEntrada* const filas[] = {&e};
        EXPECT_EQ(BuscarDesde(filas, 1, c.texto, c.opciones),
                  c.halla ? std::optional<size_t>(1) : std::nullopt)
            << c.nota;
    }
}

TEST_F(Filas, BuscarSiguienteStartsBelowTheCurrentRow) {
    OpcionesBusqueda o; // "Desde el principio" checked: F3 does not start at row 1 for it
    // From row 1 the search starts at row 2, so Kalen is skipped and kal- in row 5 is found. From
    // row 5 nothing further down contains "kal", and the search does not wrap. From row 0 it
    // begins at row 1.
    EXPECT_EQ(BuscarSiguiente(filas_, 1, "kal", o), 5u);
    EXPECT_EQ(BuscarSiguiente(filas_, 5, "kal", o), std::nullopt);
    EXPECT_EQ(BuscarSiguiente(filas_, 0, "kal", o), 1u);
    // The three calls leave DesdeElPrincipio set in o.
    EXPECT_TRUE(o.DesdeElPrincipio);
}

// AsegurarCampo receives the boxes as they stand after a click, plus the index of the clicked box.
// It rechecks the clicked box only when the click left none checked: with none checked and index
// 2, roots ends up checked. Any other state is left as it was.
TEST(Campos, NeverAllUnchecked) {
    // The boxes "Palabra", "Lengua" and "Raíz", in that order.
    const std::array<bool, 3> ninguna{}, palabra{true, false, false}, lengua{false, true, false},
        raiz{false, false, true}, palabraYRaiz{true, false, true};
    struct {
        std::array<bool, 3> antes;
        size_t pulsada;
        std::array<bool, 3> despues;
    } casos[] = {
        {ninguna, 0, palabra},
        {ninguna, 2, raiz},
        {lengua, 0, lengua},
        {palabraYRaiz, 1, palabraYRaiz},
    };
    for (auto& c : casos) {
        AsegurarCampo(c.antes, c.pulsada);
        EXPECT_EQ(c.antes, c.despues) << c.pulsada;
    }
}

// Each step feeds back the TextoPrevio of the step before. Text that is a prefix of that previous
// text counts as a deletion: there is no completion, and the previous text becomes what was typed.
// Text that no history item begins with leaves the previous text unchanged. Seleccion is the typed
// length, where the selected completed tail starts: "k" gives "kalma" with 1.
TEST(Completar, TypingAndDeleting) {
    const std::vector<std::string> historia = {"kalma", "kalta", "Kalmar"};
    struct Paso {
        std::string tecleado;
        std::optional<std::string> caja;
        size_t seleccion;
        std::string previo;
    } pasos[] = {
        {"k", "kalma", 1, "k"},
        {"kal", "kalma", 3, "kal"},
        {"kalt", "kalta", 4, "kalt"},      // "t" typed over the selected "ma"
        {"kalt", std::nullopt, 0, "kalt"}, // the completion deleted: no new completion
        {"kal", std::nullopt, 0, "kal"},   // deleting further only shortens it
        {"kalx", std::nullopt, 0, "kal"},  // nothing begins with it: nothing changes
        {"KAL", std::nullopt, 0, "kal"},   // case counts
        {"Kal", "Kalmar", 3, "Kal"},
        {"", std::nullopt, 0, ""},
    };
    // previo stands in for what the box remembered between keystrokes.
    std::string previo;
    for (const Paso& p : pasos) {
        const Completado r = CompletarBusqueda(historia, previo, p.tecleado);
        EXPECT_EQ(r.Texto, p.caja) << p.tecleado;
        EXPECT_EQ(r.Seleccion, p.seleccion) << p.tecleado;
        EXPECT_EQ(r.TextoPrevio, p.previo) << p.tecleado;
        previo = r.TextoPrevio;
    }
}

// With no history there is nothing to complete, and TextoPrevio is not advanced to the typed text.
TEST(Completar, EmptyHistoryNeverCompletes) {
    const Completado r = CompletarBusqueda({}, "", "kal");
    EXPECT_EQ(r.Texto, std::nullopt);
    EXPECT_EQ(r.TextoPrevio, "");
}

} // namespace
