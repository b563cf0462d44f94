// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Colacion.h"
#include "store/Orden.h"
#include "store/Raices.h"
#include "tests/store/Ayudas.h"

#include <algorithm>
#include <random>

namespace {

TEST(Raices, PalabrasDeRaices) {
    const struct {
        std::string texto;
        std::vector<std::string> palabras;
    } casos[] = {
        // "(" is ended by the folded "c" and followed by "f": dropped; ")" stays with ÑGOL.
        {"KAL-, GAL- (cf. \xD1GOL)", {"KAL", "GAL", "\xD1GOL)"}},
        {"NDER 2", {}}, // NDER is followed by a digit; "2" has no letter
        {"", {}},
        {"Quenya", {}},
        {"Il\xFAvatar", {}}, // Ilúvatar: the folded ú is a lower-case letter
        {"Ea", {"E"}},       // the last word ends at the appended space
        {"KAL KAL", {"KAL", "KAL"}},
        {"CAL", {"CAL"}}, // C folds to K to classify; the word keeps its C
        {"\xC1RA (2)", {"\xC1RA"}},
        {"KAL2 BEL1", {"KAL2", "BEL1"}},
        {"THOP + YIS1", {"THOP", "YIS1"}},
        {"AB-cd", {}},      // the c after the hyphen folds to k, a lower-case letter
        {"\xC7OL", {"OL"}}, // Ç is no letter A-Z
        {"kal", {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(PalabrasDeRaices(c.texto), c.palabras) << c.texto;
}

class Relaciones : public DiccionarioLimpio {
protected:
    void SetUp() override {
        Cargar({{"ala", "Q", "AL-", 0},
                {"calma", "Q", "KAL-, GAL-", 0},
                {"galad", "S", "GAL- (cf. KAL)", 0},
                {"kalta", "Q", "KAL KAL", 0},
                {"ngol", "S", "NGOL", 0},
                {"\xF1gol", "N", "\xD1GOL", 0},
                {"golo", "N", "(\xD1GOL)", 0},
                {"quenya", "Q", "quenya", 0},
                {"kal", "Q", "CAL", 0}});
        RehacerIndices();
    }
};

TEST_F(Relaciones, InTheRootsOrderEachOnce) {
    const struct {
        std::string raices;
        std::vector<std::string> palabras;
    } casos[] = {
        // galad shares GAL ("KAL)" is another word), kalta KAL twice; CAL is not KAL.
        {"KAL-, GAL-", {"galad", "kalta", "calma"}},
        {"\xD1GOL", {"\xF1gol"}}, // ÑGOL is neither NGOL nor (ÑGOL)
        {"NGOL", {"ngol"}},
        {"AL-", {"ala"}},
        {"quenya", {}},
        {"", {}},
    };
    for (const auto& c : casos) {
        std::vector<std::string> palabras;
        for (const TEntrada* e : BuscarRelaciones(c.raices))
            palabras.push_back(e->Palabra);
        EXPECT_EQ(palabras, c.palabras) << c.raices;
    }
}

// Against the plain definition, every entry's roots in turn as the query, and all the root
// words at once: many words to an entry, the shared one anywhere among them, repeats, words
// that differ only by an accent, a number or a parenthesis, and remarks in lower case.
TEST_F(Relaciones, AsDefined) {
    const std::string vocabulario[] = {
        "KAL",  "GAL",   "CAL", "\xD1GOL", "NGOL", "(\xD1GOL)", "\xD1GOL)", "AL",  "\xC1L", "KAL2",
        "KAL1", "\xC6L", "AEL", "TH\xC9L", "THEL", "SUL",       "YAN",      "MOR", "MORN",  "RAN"};
    std::mt19937 rng(20240611);
    auto al = [&](size_t k) { return static_cast<size_t>(rng() % k); };
    std::vector<Fila> filas;
    std::string todas;
    for (const std::string& v : vocabulario)
        todas += v + " ";
    for (size_t i = 0; i < 150; ++i) {
        std::string raices;
        const size_t cuantas = al(6);
        for (size_t k = 0; k < cuantas; ++k) {
            raices += (k ? ", " : "") + vocabulario[al(std::size(vocabulario))];
            if (al(3) == 0) raices += "-";
        }
        if (al(5) == 0) raices += " (cf. quenya)";
        filas.emplace_back("p" + std::to_string(i), "Q", raices, 0);
    }
    Cargar(filas);
    RehacerIndices();

    auto definicion = [](const std::string& raices) {
        const std::vector<std::string> buscadas = PalabrasDeRaices(raices);
        std::vector<const TEntrada*> r;
        for (const Grupo& g : IndiceLetras[2])
            for (const TEntrada* e : g) {
                const std::vector<std::string> suyas = PalabrasDeRaices(e->Raices);
                if (std::any_of(suyas.begin(), suyas.end(), [&](const std::string& s) {
                        return std::any_of(buscadas.begin(), buscadas.end(),
                                           [&](const std::string& b) {
                                               return plataforma::CompararSinCaso(s, b) == 0;
                                           });
                    }))
                    r.push_back(e);
            }
        return r;
    };
    std::vector<std::string> consultas{todas};
    for (const auto& e : Entradas)
        consultas.push_back(e->Raices);
    for (const std::string& q : consultas) {
        const std::vector<TEntrada*> r = BuscarRelaciones(q);
        EXPECT_EQ(std::vector<const TEntrada*>(r.begin(), r.end()), definicion(q)) << q;
    }
    // The query with every word finds every entry that has one.
    EXPECT_GT(BuscarRelaciones(todas).size(), 100u);
}

} // namespace
