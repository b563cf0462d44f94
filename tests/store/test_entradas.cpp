// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/Duplicados.h"
#include "store/Orden.h"
#include "tests/store/Ayudas.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <numeric>
#include <random>

namespace {

struct CasoPliegue {
    std::string entrada;
    bool soloInicial;
    std::string esperado;
};

TEST(Pliegue, NormalizarTexto) {
    const CasoPliegue casos[] = {
        {"\xD1"
         "and\xFA",
         false, "Nandu"},               // Ñandú
        {"acci\xF3n", false, "akkion"}, // acción
        {"\xC7\xE0", false,
         "\xC7"
         "a"},                      // Çà: Ç stays
        {"  (\xF1)x", true, "n)x"}, // '  (ñ)x'
        {"123", true, "123"},
        {"", true, ""},
        {"", false, ""},
        {"\xC1rbol \xC1", true, "Arbol \xC1"}, // only the first character folds
        {"\xDE\xFE\xDF\xFF\xD7\xF7", false, "\xDE\xFE\xDF\xFF\xD7\xF7"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NormalizarTexto(c.entrada, c.soloInicial), c.esperado) << c.entrada;
}

TEST(Pliegue, FirstCharacters) {
    EXPECT_EQ(PrimerSignificativo("-(\xF1)"), 'N');
    EXPECT_EQ(PrimerSignificativo("--"), 0);
    EXPECT_EQ(PrimerSignificativo("1a"), '1');
    EXPECT_EQ(PrimerSignificativo("\xFE"
                                  "calma"),
              'K');
    EXPECT_EQ(LetraInicial("1a"), 'A');
    EXPECT_EQ(LetraInicial(""), 0);
    EXPECT_EQ(LetraInicial(" "), ' ');
    EXPECT_EQ(LetraInicial("[x"), '[');
    EXPECT_EQ(LetraInicial("\xE7"
                           "a"),
              0xE7); // ç is not folded nor upper-cased
}

TEST(Orden, CompararEntradasByWord) {
    CampoOrden = 0;
    auto cmp = [](const char* a, const char* b) {
        return CompararEntradas(TEntrada(a, "", ""), TEntrada(b, "", ""));
    };
    EXPECT_EQ(cmp("\xE9"
                  "a",
                  "EA"),
              0);
    EXPECT_EQ(cmp("amar", "-ando"), -1);
    EXPECT_EQ(cmp("-ando", "an\xED"), -1);
    EXPECT_EQ(cmp("", "a"), -1);
    EXPECT_EQ(cmp("(n)dor", "nda"), -1); // the key is 'N)DOR'
    EXPECT_EQ(cmp("Calma", "kal"), 1);
    EXPECT_EQ(cmp("1 ala", "ALA"), 0);
    CampoOrden = 7; // any other key: both texts are empty
    EXPECT_EQ(cmp("a", "b"), 0);
    CampoOrden = 0;
}

// The sort exactly as the dictionary defines it, on the entries themselves.
void OrdenLiteral(std::vector<TEntrada*>& v, long L, long R) {
    long I;
    do {
        I = L;
        long J = R;
        TEntrada* P = v[static_cast<size_t>((L + R) / 2)];
        do {
            while (CompararEntradas(*v[static_cast<size_t>(I)], *P) < 0)
                ++I;
            while (CompararEntradas(*v[static_cast<size_t>(J)], *P) > 0)
                --J;
            if (I <= J) {
                std::swap(v[static_cast<size_t>(I)], v[static_cast<size_t>(J)]);
                ++I;
                --J;
            }
        } while (I <= J);
        if (L < J) OrdenLiteral(v, L, J);
        L = I;
    } while (I < R);
}

TEST(Orden, SortKeepsTheQuicksortOrderOfEqualEntries) {
    // Many equal keys ('ka', 'Ca', 'ká', '-ka' all fold to 'KA') so the order among them
    // shows whether the steps are the defined ones.
    const char* palabras[] = {"ka", "Ca", "k\xE1", "-ka", "kb", "a", "", "[ka", "1ka", "\xFEka"};
    std::mt19937 rng(7);
    for (int ronda = 0; ronda < 20; ++ronda) {
        std::vector<Fila> filas;
        const int n = 1 + static_cast<int>(rng() % 300);
        for (int i = 0; i < n; ++i)
            filas.emplace_back(palabras[rng() % 10], std::to_string(i), "", 0);
        Cargar(filas);
        std::vector<TEntrada*> esperado;
        for (auto& e : Entradas)
            esperado.push_back(e.get());
        CampoOrden = 0;
        OrdenLiteral(esperado, 0, static_cast<long>(esperado.size()) - 1);
        OrdenarEntradas();
        for (size_t i = 0; i < esperado.size(); ++i)
            ASSERT_EQ(Entradas[i].get(), esperado[i]) << "ronda " << ronda << " posicion " << i;
    }
}

// Keys longer than 8 bytes that share their first 8 or more, in the three fields at once: the
// indexes and the final order are those of the steps run on roots, then origin, then word,
// each from the order the one before left.
TEST(Orden, RehacerIndicesRunsTheStepsOnEveryFieldWithLongKeys) {
    const char* textos[] = {"abcdefghij",
                            "ABCDEFGHIK",
                            "abcdefgh",
                            "abcdefghi",
                            "abcdefghijklmnopz",
                            "abcdefghijklmnopa",
                            "-abcdefghij",
                            "\xE1"
                            "bcdefghij",
                            "abcdefg",
                            "ka",
                            "",
                            "abcdefghijklmnopa1"};
    constexpr size_t kTextos = std::size(textos);
    std::mt19937 rng(11);
    for (int ronda = 0; ronda < 20; ++ronda) {
        std::vector<Fila> filas;
        const int n = 1 + static_cast<int>(rng() % 300);
        for (int i = 0; i < n; ++i)
            filas.emplace_back(textos[rng() % kTextos], textos[rng() % kTextos],
                               textos[rng() % kTextos], i);
        Cargar(filas);
        std::vector<TEntrada*> esperado;
        for (auto& e : Entradas)
            esperado.push_back(e.get());
        std::array<std::vector<TEntrada*>, 3> porCampo;
        for (int campo = 2; campo >= 0; --campo) {
            CampoOrden = campo;
            OrdenLiteral(esperado, 0, static_cast<long>(esperado.size()) - 1);
            porCampo[static_cast<size_t>(campo)] = esperado;
        }
        RehacerIndices();
        for (size_t i = 0; i < esperado.size(); ++i)
            ASSERT_EQ(Entradas[i].get(), esperado[i]) << "ronda " << ronda << " posicion " << i;
        for (size_t campo = 0; campo < 3; ++campo) {
            std::vector<TEntrada*> indice;
            for (const Grupo& g : IndiceLetras[campo])
                indice.insert(indice.end(), g.begin(), g.end());
            EXPECT_EQ(indice, porCampo[campo]) << "ronda " << ronda << " campo " << campo;
        }
    }
}

// The order in which every partition of the steps splits off one entry only (what the
// adversary of the middle pivot builds): rango[i] is the rank of the key at position i.
std::vector<int> OrdenAdverso(int n) {
    std::vector<int> lugar(static_cast<size_t>(n)), rango(static_cast<size_t>(n));
    std::iota(lugar.begin(), lugar.end(), 0);
    for (int L = 0; L < n; ++L) {
        const auto m = static_cast<size_t>((L + n - 1) / 2);
        rango[static_cast<size_t>(lugar[m])] = L;
        std::swap(lugar[static_cast<size_t>(L)], lugar[m]);
    }
    return rango;
}

TEST(Orden, DeepRangesEndInTheOrderOfTheSteps) {
    // Ranges that go deep are finished by the same steps run another way: the result must
    // still be the plain steps' own, with and without equal keys.
    std::mt19937 rng(5);
    auto azar = [&](int n) {
        std::vector<int> r(static_cast<size_t>(n));
        std::iota(r.begin(), r.end(), 0);
        std::shuffle(r.begin(), r.end(), rng);
        return r;
    };
    struct Caso {
        const char* nombre;
        std::vector<int> rangos;
        int desde, porClave; // from rank `desde` on, `porClave` ranks share one key
    } casos[] = {
        {"random, distinct", azar(3000), 0, 1},
        {"random, ties", azar(3000), 0, 40},
        {"hostile, distinct", OrdenAdverso(1500), 0, 1},
        // The highest keys come last in the hostile order, so the deep ranges hold the ties.
        {"hostile, ties", OrdenAdverso(1500), 1300, 2},
    };
    for (Caso& c : casos) {
        std::vector<Fila> filas;
        for (size_t i = 0; i < c.rangos.size(); ++i) {
            const int r = c.rangos[i];
            char clave[16];
            std::snprintf(clave, sizeof clave, "w%05d",
                          r < c.desde ? r : c.desde + (r - c.desde) / c.porClave);
            filas.emplace_back(clave, std::to_string(i), "", 0);
        }
        Cargar(filas);
        std::vector<TEntrada*> esperado;
        for (auto& e : Entradas)
            esperado.push_back(e.get());
        CampoOrden = 0;
        OrdenLiteral(esperado, 0, static_cast<long>(esperado.size()) - 1);
        OrdenarEntradas();
        for (size_t i = 0; i < esperado.size(); ++i)
            ASSERT_EQ(Entradas[i].get(), esperado[i]) << c.nombre << ", position " << i;
    }
}

TEST(Orden, RehacerIndicesEqualsTheThreeSortsAndIndexesOneByOne) {
    // Keys with equal folds, empty fields, leading digits and marks, unfolded letters.
    const char* textos[] = {"ka", "Ca", "k\xE1", "-ka", "", "[x", "1a", "\xFEka", "b", " ", "kb"};
    std::mt19937 rng(11);
    for (int ronda = 0; ronda < 10; ++ronda) {
        std::vector<Fila> filas;
        const int n = 1 + static_cast<int>(rng() % 700);
        for (int i = 0; i < n; ++i)
            filas.emplace_back(textos[rng() % 11], textos[rng() % 11], textos[rng() % 11], i);
        Cargar(filas);
        for (int k = 2; k >= 0; --k) {
            CampoOrden = k;
            OrdenarEntradas();
            ConstruirIndice(IndiceLetras[static_cast<size_t>(k)]);
        }
        std::vector<const TEntrada*> orden;
        for (const auto& e : Entradas)
            orden.push_back(e.get());
        const auto indices = IndiceLetras;

        // The same entries in their first order again, through RehacerIndices.
        std::vector<std::unique_ptr<TEntrada>> mismas(Entradas.size());
        for (auto& e : Entradas)
            mismas[static_cast<size_t>(e->Color)] = std::move(e);
        Entradas = std::move(mismas);
        for (auto& indice : IndiceLetras)
            indice.clear();
        RehacerIndices();
        ASSERT_EQ(CampoOrden, 0);
        for (size_t i = 0; i < orden.size(); ++i)
            ASSERT_EQ(Entradas[i].get(), orden[i]) << "ronda " << ronda;
        ASSERT_EQ(IndiceLetras, indices) << "ronda " << ronda;
    }
}

TEST(Indice, GroupsByFirstSignificantCharacter) {
    Cargar({{"a", "", "", 0}, {"b", "", "", 0}, {"c", "", "", 0}});
    CampoOrden = 0;
    ConstruirIndice(IndiceLetras[0]);
    EXPECT_EQ(Grupos(IndiceLetras[0]),
              (std::vector<std::vector<std::string>>{{"a||"}, {"b||"}, {"c||"}}));

    Cargar({{"1a", "", "", 0}, {"ab", "", "", 0}}); // '1' differs from LetraInicial 'A'? no: same
    ConstruirIndice(IndiceLetras[0]);
    EXPECT_EQ(IndiceLetras[0].size(), 1u);

    Cargar({{"\xFE"
             "a",
             "", "", 0},
            {"\xFE"
             "b",
             "", "", 0}}); // þa then þb
    ConstruirIndice(IndiceLetras[0]);
    EXPECT_EQ(IndiceLetras[0].size(), 2u);

    ReiniciarDiccionario();
    IndiceLetras[0].push_back({});
    ConstruirIndice(IndiceLetras[0]); // no entries: the index keeps what it had
    EXPECT_EQ(IndiceLetras[0].size(), 1u);
}

TEST(Indice, LooksAheadTwoHundredEntries) {
    // A 'b' inside a run of 'a' that the look-ahead steps over stays in the 'a' group.
    std::vector<Fila> filas(301, Fila{"a", "", "", 0});
    std::get<0>(filas[100]) = "b";
    Cargar(filas);
    CampoOrden = 0;
    ConstruirIndice(IndiceLetras[0]);
    ASSERT_EQ(IndiceLetras[0].size(), 1u);
    EXPECT_EQ(IndiceLetras[0][0].size(), 301u);

    // Near the end the walk goes one by one and sees the change.
    std::get<0>(filas[100]) = "a";
    std::get<0>(filas[250]) = "b";
    Cargar(filas);
    ConstruirIndice(IndiceLetras[0]);
    EXPECT_EQ(IndiceLetras[0].size(), 3u);
}

class Rehacer : public DiccionarioLimpio {};

TEST_F(Rehacer, SortsAllThreeKeysAndReportsProgress) {
    std::vector<std::string> estados;
    FijarAvisoEstado([&](const std::string& s) { estados.push_back(s); });
    // The three keys give three different orders, so an index built on the wrong key shows.
    Cargar({{"b", "S", "Y", 0}, {"a", "Q", "Z", 0}, {"c", "N", "X", 0}});
    RehacerIndices();
    EXPECT_EQ(estados, (std::vector<std::string>{"Ordenando... 0%", "Ordenando... 33%",
                                                 "Ordenando... 66%", ""}));
    EXPECT_EQ(CampoOrden, 0);
    EXPECT_EQ(Palabras(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Grupos(IndiceLetras[0]),
              (std::vector<std::vector<std::string>>{{"a|Q|Z"}, {"b|S|Y"}, {"c|N|X"}}));
    EXPECT_EQ(Grupos(IndiceLetras[1]),
              (std::vector<std::vector<std::string>>{{"c|N|X"}, {"a|Q|Z"}, {"b|S|Y"}}));
    EXPECT_EQ(Grupos(IndiceLetras[2]),
              (std::vector<std::vector<std::string>>{{"c|N|X"}, {"b|S|Y"}, {"a|Q|Z"}}));

    estados.clear();
    ReiniciarDiccionario();
    RehacerIndices(); // empty: nothing to sort, the texts still come
    EXPECT_EQ(estados.size(), 4u);
}

class Borrar : public DiccionarioLimpio {};

TEST_F(Borrar, RemovesFromListAndEveryIndexKeepingEmptyGroups) {
    Cargar({{"a", "Q", "R", 0}, {"b", "S", "T", 0}, {"[x", "N", "[y", 0}, {"c", "Q", "U", 0}});
    RehacerIndices();
    TEntrada* b = nullptr;
    for (auto& e : Entradas)
        if (e->Palabra == "b") b = e.get();
    CampoOrden = 1;
    BorrarEntrada(b);
    EXPECT_EQ(CampoOrden, 2); // the roots, the last index the deletion walks
    EXPECT_EQ(Entradas.size(), 3u);
    for (const auto& indice : IndiceLetras) {
        size_t total = 0;
        for (const Grupo& g : indice) {
            total += g.size();
            for (const TEntrada* e : g)
                EXPECT_NE(e, b);
        }
        EXPECT_EQ(total, 3u);
    }
    // The 'b' group stays, empty.
    EXPECT_EQ(Grupos(IndiceLetras[0]),
              (std::vector<std::vector<std::string>>{{"a|Q|R"}, {}, {"c|Q|U"}, {"[x|N|[y"}}));

    // An entry whose key starts with '[' is found wherever its group is.
    TEntrada* corchete = nullptr;
    for (auto& e : Entradas)
        if (e->Palabra == "[x") corchete = e.get();
    BorrarEntrada(corchete);
    for (const auto& indice : IndiceLetras)
        for (const Grupo& g : indice)
            for (const TEntrada* e : g)
                EXPECT_NE(e, corchete);

    TEntrada* encontrada = nullptr;
    EXPECT_FALSE(TEntrada("b", "S", "T").BuscarDuplicado(encontrada));
    ASSERT_TRUE(TEntrada("C", "q", "u").BuscarDuplicado(encontrada));
    EXPECT_EQ(encontrada->Palabra, "c");
}

class Duplicados : public DiccionarioLimpio {};

TEST_F(Duplicados, EqualityIgnoresOnlyAsciiCase) {
    Cargar({{"CALMA", "q", "kal", 0}, {"C\xE1lma", "Q", "KAL", 0}, {"x", "Q", "", 0}});
    RehacerIndices();
    TEntrada* encontrada = nullptr;
    ASSERT_TRUE(TEntrada("Calma", "Q", "KAL").BuscarDuplicado(encontrada));
    EXPECT_EQ(encontrada->Palabra, "CALMA");
    EXPECT_FALSE(TEntrada("Calma", "Q", "KA").BuscarDuplicado(encontrada));
    EXPECT_FALSE(TEntrada("x", "Q", " ").BuscarDuplicado(encontrada));
    ASSERT_TRUE(TEntrada("C\xE1lma", "q", "kal").BuscarDuplicado(encontrada));
    EXPECT_EQ(encontrada->Palabra, "C\xE1lma");

    // Every byte but the capitals, at every place of an 8-byte piece and past it: a-z are
    // found written as capitals; every other byte is its own case.
    std::vector<Fila> filas;
    for (int b = 1; b < 256; ++b)
        for (size_t lugar : {size_t{0}, size_t{7}, size_t{8}, size_t{12}})
            if (b < 'A' || b > 'Z')
                filas.emplace_back(std::string(lugar, '-') + static_cast<char>(b), "-", "-", b);
    Cargar(filas);
    RehacerIndices();
    for (const Fila& f : filas) {
        std::string otra = std::get<0>(f);
        if (otra.back() < 'a' || otra.back() > 'z') continue;
        otra.back() = static_cast<char>(otra.back() - 32);
        ASSERT_TRUE(TEntrada(otra, "-", "-").BuscarDuplicado(encontrada)) << otra;
        EXPECT_EQ(encontrada->Palabra, std::get<0>(f));
    }
}

TEST_F(Duplicados, FindsWordsOutsideTheLetterGroups) {
    // Words the letter walk could never reach: þ, ç and [ sort after Z or fold nowhere.
    Cargar({{"\xFE"
             "ar",
             "S", "", 0},
            {"\xE7"
             "a",
             "Q", "", 0},
            {"[ab]", "Q", "", 0},
            {"1a", "Q", "", 0}});
    RehacerIndices();
    for (const char* w : {"\xFE"
                          "ar",
                          "\xE7"
                          "a",
                          "[ab]", "1a"}) {
        TEntrada* encontrada = nullptr;
        const std::string origen = w[0] == '\xFE' ? "S" : "Q";
        EXPECT_TRUE(TEntrada(w, origen, "").BuscarDuplicado(encontrada)) << w;
    }
}

TEST_F(Duplicados, AnswersTheFirstEqualEntryInWordOrder) {
    Cargar({{"kal", "Q", "R", 1}, {"KAL", "q", "r", 2}, {"Kal", "Q", "R", 3}});
    RehacerIndices();
    TEntrada* encontrada = nullptr;
    ASSERT_TRUE(TEntrada("kal", "Q", "R").BuscarDuplicado(encontrada));
    EXPECT_EQ(encontrada, IndiceLetras[0][0][0]);

    // Deleting that one makes the next equal entry the answer.
    const TEntrada* primera = IndiceLetras[0][0][0];
    const TEntrada* segunda = IndiceLetras[0][0][1];
    BorrarEntrada(primera);
    ASSERT_TRUE(TEntrada("kal", "Q", "R").BuscarDuplicado(encontrada));
    EXPECT_EQ(encontrada, segunda);
}

TEST_F(Duplicados, AgainstAListKeepsTheListOrder) {
    std::vector<std::unique_ptr<TEntrada>> nuevas;
    TablaDuplicados tabla;
    TEntrada* encontrada = nullptr;
    EXPECT_FALSE(TEntrada("a", "Q", "").BuscarDuplicado(encontrada, &tabla));
    for (int i = 0; i < 5000; ++i) {
        nuevas.push_back(std::make_unique<TEntrada>("w" + std::to_string(i % 1000), "Q", "R", i));
        tabla.Agregar(nuevas.back().get());
    }
    EXPECT_EQ(tabla.Cantidad(), 1000u);
    ASSERT_TRUE(TEntrada("W7", "q", "r").BuscarDuplicado(encontrada, &tabla));
    EXPECT_EQ(encontrada->Color, 7);
    EXPECT_FALSE(TEntrada("W7", "q", "").BuscarDuplicado(encontrada, &tabla));
    // The empty dictionary answers no at once.
    EXPECT_FALSE(TEntrada("w7", "Q", "R").BuscarDuplicado(encontrada));
}

TEST_F(Duplicados, PuttingTheDictionaryAsideAndBackKeepsLookupsRight) {
    Cargar({{"kal", "Q", "R", 1}});
    RehacerIndices();
    TEntrada* encontrada = nullptr;
    ASSERT_TRUE(TEntrada("kal", "Q", "R").BuscarDuplicado(encontrada));
    DiccionarioApartado apartado = ApartarDiccionario();
    EXPECT_TRUE(Entradas.empty());
    for (const auto& indice : IndiceLetras)
        EXPECT_TRUE(indice.empty());
    EXPECT_FALSE(TEntrada("kal", "Q", "R").BuscarDuplicado(encontrada));
    Entradas.push_back(std::make_unique<TEntrada>("otra", "S", "", 0));
    RehacerIndices();
    EXPECT_FALSE(TEntrada("kal", "Q", "R").BuscarDuplicado(encontrada));
    RestaurarDiccionario(std::move(apartado));
    ASSERT_EQ(Entradas.size(), 1u);
    ASSERT_TRUE(TEntrada("KAL", "q", "r").BuscarDuplicado(encontrada));
    EXPECT_EQ(encontrada, Entradas[0].get());
    EXPECT_FALSE(TEntrada("otra", "S", "").BuscarDuplicado(encontrada));
}

} // namespace
