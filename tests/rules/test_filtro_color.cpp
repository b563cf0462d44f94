// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rules/FiltroColor.h"
#include "settings/util_INI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using F = TFiltroColor;

// A new rule has the default name, an empty text, all codes zero, is active and has colour 0. The
// name setter takes at most 30 characters and the text setter at most 40; a longer value is
// refused and the value before it stays.
TEST(FiltroColor, NewRuleAndSettersKeepTheOldValueOnBadInput) {
    F f;
    EXPECT_EQ(f.Nombre(), "sin t\xEDtulo");
    EXPECT_EQ(f.Texto(), "");
    EXPECT_EQ(f.Codigos(), 0);
    EXPECT_TRUE(f.Activo);
    EXPECT_EQ(f.Color, 0);

    f.SetNombre(std::string(30, 'n'));
    f.SetNombre(std::string(31, 'x'));
    EXPECT_EQ(f.Nombre(), std::string(30, 'n'));
    f.SetTexto(std::string(40, 't'));
    f.SetTexto(std::string(41, 'x'));
    EXPECT_EQ(f.Texto(), std::string(40, 't'));

    f.SetCampo(F::CampoLenguaje);
    f.SetOperador(F::NoContiene);
    f.SetCaso(F::Mayusculas);
    // The three parts sit in separate bits, so the code is their sum: field 64, operator 20 and
    // case 2 give 86.
    EXPECT_EQ(f.Codigos(), 64 + 20 + 2);
    // None of these values is a field, operator or case the setters know, so each is refused and
    // the code must still be 86 afterwards.
    for (int malo : {0, 1, 31, 33, 63, 65, 97, 128, 160, 224, 255})
        f.SetCampo(static_cast<uint8_t>(malo));
    for (int malo : {0, 2, 3, 6, 28, 32, 36, 255})
        f.SetOperador(static_cast<uint8_t>(malo));
    for (int malo : {0, 3, 4, 255})
        f.SetCaso(static_cast<uint8_t>(malo));
    EXPECT_EQ(f.Codigos(), 64 + 20 + 2);

    // Each setter replaces its own bits only.
    f.SetCampo(F::CampoPalabra);
    EXPECT_EQ(f.Codigos(), 96 + 20 + 2);
    f.SetOperador(F::TerminaCon);
    // Then 96 + 4 + 2 = 102 and 96 + 4 + 1 = 101, and the getters hand back each part alone,
    // without the other bits.
    EXPECT_EQ(f.Codigos(), 96 + 4 + 2);
    f.SetCaso(F::Minusculas);
    EXPECT_EQ(f.Codigos(), 96 + 4 + 1);
    EXPECT_EQ(f.GetCampo(), 96);
    EXPECT_EQ(f.GetOperador(), 4);
    EXPECT_EQ(f.GetCaso(), 1);
}

// One row of the Coincide table: the rule's three parts and text, the value the entry gets, and
// whether the rule should pass.
struct CasoRegla {
    uint8_t campo, operador, caso;
    const char* texto;
    const char* valor; // put into the tested field; the other two fields hold "ZZ"
    bool pasa;
};

// Builds a rule through the setters, so a part a setter refuses would silently leave the default
// of a new rule.
F Regla(uint8_t campo, uint8_t operador, uint8_t caso, const std::string& texto) {
    F f;
    f.SetCampo(campo);
    f.SetOperador(operador);
    f.SetCaso(caso);
    f.SetTexto(texto);
    return f;
}

TEST(FiltroColor, CoincideByOperator) {
    const uint8_t P = F::CampoPalabra, L = F::CampoLenguaje, R = F::CampoRaiz;
    const uint8_t mi = F::Minusculas, ma = F::Mayusculas;
    const CasoRegla casos[] = {
        {P, F::Contiene, mi, "", "kal", false},
        {P, F::Contiene, mi, "al", "kal", true},
        {P, F::Contiene, mi, "kal", "Kal", false},
        {P, F::Contiene, ma, "al", "kal", true}, // the case code counts only for the first letter
        {P, F::NoContiene, mi, "", "kal", true},
        {P, F::NoContiene, mi, "al", "kal", false},
        {P, F::NoContiene, mi, "kal", "Kal", true},
        {R, F::Es, mi, "", "", true},
        {R, F::Es, mi, "", "KAL", false},
        {R, F::Es, mi, "KAL", "KAL", true},
        {R, F::Es, mi, "KAL", "KAL ", false},
        {R, F::NoEs, mi, "KAL", "kal", true},
        {R, F::NoEs, mi, "", "", false},
        {L, F::TerminaCon, mi, "a", "lasselanta", true},
        {L, F::TerminaCon, mi, "ta", "t", false},
        {L, F::TerminaCon, mi, "", "t", false},
        {L, F::TerminaCon, mi, "\xEB", "lass\xEB", true}, // ë
        {P, F::ComienzaCon, mi, "Ka", "kal", false},
        {P, F::ComienzaCon, mi, "ka", "kal", true},
        {P, F::ComienzaCon, ma, "ka", "kal", true},
        // The first-letter test (empty text).
        {P, F::ComienzaCon, mi, "", "kal", true},
        {P, F::ComienzaCon, mi, "", "*kal", true},
        {P, F::ComienzaCon, mi, "", "Kal", false},
        {P, F::ComienzaCon, mi, "", "", false},
        {P, F::ComienzaCon, mi, "", "*", false},
        {P, F::ComienzaCon, ma, "", "*", false},
        {P, F::ComienzaCon, ma, "", "Aman", true},
        {P, F::ComienzaCon, ma, "", "-3 Oioloss\xEB", true},
        {P, F::ComienzaCon, mi, "",
         "\xCB"
         "ar",
         true}, // Ëar: Ë goes, 'a' decides
        {P, F::ComienzaCon, ma, "",
         "\xCB"
         "ar",
         false},
        {P, F::ComienzaCon, ma, "",
         "*\xC9"
         "a",
         true}, // *Éa: É folds to E
        {P, F::ComienzaCon, mi, "",
         "*\xE9"
         "a",
         true},                                       // *éa
        {P, F::ComienzaCon, mi, "", "**kal", true},   // the second '*' is below 'A': skipped
        {P, F::ComienzaCon, mi, "", "*_kal", false},  // only one character is removed
        {P, F::ComienzaCon, ma, "", "(1) Kal", true}, // marks before the letter are skipped
        {P, F::ComienzaCon, ma, "",
         "\xC7"
         "al",
         false}, // Ç: neither removed letter nor folded
    };
    // Every entry starts with "ZZ" in all three fields and only the tested field gets the value,
    // so a pass can come only from the field the rule names.
    for (const auto& c : casos) {
        TEntrada e("ZZ", "ZZ", "ZZ");
        (c.campo == P ? e.Palabra : c.campo == L ? e.Origen : e.Raices) = c.valor;
        const F f = Regla(c.campo, c.operador, c.caso, c.texto);
        // The message names the failing row, since the table rows have no names of their own.
        EXPECT_EQ(f.Coincide(e), c.pasa)
            << "campo " << int(c.campo) << " op " << int(c.operador) << " caso " << int(c.caso)
            << " texto '" << c.texto << "' valor '" << c.valor << "'";
    }
}

// AplicarFiltros gives the entry the colour of the first active rule that passes, and leaves the
// colour alone when none passes or the list is empty.
TEST(FiltroColor, AplicarFiltrosTakesTheFirstActiveRuleThatPasses) {
    // Each rule tests the word field in lower case, with its colour and whether it is active set
    // after it is built.
    auto nueva = [](uint8_t op, const char* texto, TColor color, bool activo = true) {
        auto f = std::make_unique<F>(Regla(F::CampoPalabra, op, F::Minusculas, texto));
        f->Color = color;
        f->Activo = activo;
        return f;
    };
    std::vector<std::unique_ptr<F>> lista;
    // The fourth argument is the entry's colour before the rules run; 7 must survive when nothing
    // passes.
    TEntrada e("kal", "Q", "KAL", 7);
    AplicarFiltros(e, lista);
    EXPECT_EQ(e.Color, 7); // empty list

    lista.push_back(nueva(F::Es, "tir", 1));
    AplicarFiltros(e, lista);
    EXPECT_EQ(e.Color, 7); // no rule passes

    lista.push_back(nueva(F::Contiene, "a", 2, false));
    lista.push_back(nueva(F::ComienzaCon, "k", 3));
    lista.push_back(nueva(F::TerminaCon, "l", 4));
    // Trace: Es "tir" fails on "kal", the inactive Contiene "a" is skipped although it would pass,
    // and ComienzaCon "k" passes and gives 3, so TerminaCon "l" is never reached.
    AplicarFiltros(e, lista);
    EXPECT_EQ(e.Color, 3); // the inactive rule is passed over, the later one does not count
    // The list itself is left as it was: the same four rules, the inactive one with its colour
    // untouched.
    EXPECT_EQ(lista.size(), 4u);
    EXPECT_EQ(lista[1]->Color, 2);
}

TEST(FiltroColor, KnownDocumentsAndTheirPair) {
    EXPECT_EQ(ReconocerDocumento("/x/y/index.rtf"), DocumentoConocido::Index);
    EXPECT_EQ(ReconocerDocumento("Index.RTF"), DocumentoConocido::Index);
    EXPECT_EQ(ReconocerDocumento("/x/INDEX2T.RTF"), DocumentoConocido::Index2t);
    EXPECT_EQ(ReconocerDocumento("/x/index.txt"), DocumentoConocido::Ninguno);
    EXPECT_EQ(ReconocerDocumento("/index.rtf/indice.rtf"), DocumentoConocido::Ninguno);
    EXPECT_EQ(ReconocerDocumento("xindex.rtf"), DocumentoConocido::Ninguno);

    // Configuracion is global and the pair takes its colours from it, so known values are put in
    // and the old settings are put back at the end for the tests that follow.
    const TConfiguracion antes = Configuracion;
    Configuracion.ColorElfico = 11;
    Configuracion.ColorIngles = 22;
    Configuracion.ColorInglesAntiguo = 33;
    // Expected colours: for index.rtf a lower-case word gets 22 and an upper-case one 11, a
    // leading '*' is passed over, and a word with no letter keeps its 5; for index2t.rtf both
    // cases get 11 and an empty word keeps 5.
    struct Caso {
        DocumentoConocido doc;
        const char* palabra;
        TColor color;
    } casos[] = {
        {DocumentoConocido::Index, "kal", 22},   {DocumentoConocido::Index, "Kal", 11},
        {DocumentoConocido::Index, "*kal", 22},  {DocumentoConocido::Index, "*", 5},
        {DocumentoConocido::Index2t, "kal", 11}, {DocumentoConocido::Index2t, "Kal", 11},
        {DocumentoConocido::Index2t, "", 5},
    };
    for (const auto& c : casos) {
        const auto par = ParEspecial(c.doc);
        // The first rule of each pair keeps the default name of a new rule, and both rules are
        // active.
        EXPECT_EQ(par[0].Nombre(), "sin t\xEDtulo");
        EXPECT_TRUE(par[0].Activo && par[1].Activo);
        TEntrada e(c.palabra, "Q", "", 5);
        AplicarFiltros(e, par);
        EXPECT_EQ(e.Color, c.color) << c.palabra;
    }
    Configuracion = antes;
}

} // namespace
