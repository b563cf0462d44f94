// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/Orden.h"
#include "store/Reponer.h"
#include "tests/store/Ayudas.h"

#include <algorithm>
#include <functional>
#include <random>
#include <set>

namespace {

// The dictionary by identity: the entries in list order and the three indexes.
struct Foto {
    // Pointers, not copies, so two pictures are equal only when they hold the same entry objects
    // in the same order.
    std::vector<const TEntrada*> entradas;
    // Copied by value from IndiceLetras, so later changes to the global indexes leave a taken
    // picture as it was.
    std::array<IndiceLetra, 3> indices;
    bool operator==(const Foto&) const = default;
};

// Reads Entradas and IndiceLetras as they stand now; a picture taken before and after an operation
// is compared with the defaulted ==.
Foto Tomar() {
    Foto f{{}, IndiceLetras};
    for (const auto& e : Entradas)
        f.entradas.push_back(e.get());
    return f;
}

// The picture without these entries: what taking them out must leave.
Foto Sin(Foto f, const std::set<const TEntrada*>& fuera) {
    // Drops the given entries from the list and from every group of the three indexes, keeping the
    // order of the rest. A group whose entries are all removed stays in place as an empty group,
    // so the expected picture keeps empty groups.
    std::erase_if(f.entradas, [&](const TEntrada* e) { return fuera.count(e) != 0; });
    for (IndiceLetra& indice : f.indices)
        for (Grupo& g : indice)
            std::erase_if(g, [&](const TEntrada* e) { return fuera.count(e) != 0; });
    return f;
}

// n entries of words, origins and roots drawn from a fixed seed, with RehacerIndices.
void Azar(size_t n) {
    // A fixed seed, so each call with the same n builds the same rows and every case starts from
    // the same dictionary.
    std::mt19937 rng(17);
    const char* inicios[] = {"a", "b", "-k", "C", "\xE1", "1", "[", "\xFE", "m", ""};
    std::vector<Fila> filas;
    for (size_t i = 0; i < n; ++i)
        filas.emplace_back(inicios[rng() % 10] + std::to_string(rng() % 1000),
                           inicios[rng() % 10] + std::string("q"),
                           inicios[rng() % 10] + std::to_string(i), static_cast<TColor>(i));
    // The indexes are rebuilt only after every row is loaded, so they match the final list before
    // a case picks entries.
    Cargar(filas);
    RehacerIndices();
}

// Reads every entry the picture refers to, so that the sanitizer sees one already destroyed.
size_t Leer(const Foto& f) {
    // The sum itself only matters when two calls are compared; the point is to dereference every
    // pointer held in both the list and the indexes.
    size_t total = 0;
    for (const TEntrada* e : f.entradas)
        total += e->Palabra.size() + e->Raices.size();
    for (const IndiceLetra& indice : f.indices)
        for (const Grupo& g : indice)
            for (const TEntrada* e : g)
                total += e->Origen.size();
    return total;
}

class Reponer : public DiccionarioLimpio {};

TEST_F(Reponer, EntriesGoBackToEveryPlaceTheyHeldAndOutAgain) {
    struct Caso {
        const char* nombre;
        // The entries to take out, picked from the dictionary (which it may damage first).
        std::function<std::vector<const TEntrada*>()> elegir;
    };
    // Reads Entradas when called, so each case picks from the dictionary Azar has just rebuilt,
    // not from an earlier one.
    const auto en = [](size_t i) -> const TEntrada* { return Entradas[i].get(); };
    const Caso casos[] = {
        {"one entry", [&] { return std::vector{en(5)}; }},
        {"every seventh, scattered",
         [&] {
             std::vector<const TEntrada*> r;
             for (size_t i = 3; i < Entradas.size(); i += 7)
                 r.push_back(en(i));
             return r;
         }},
        {"a whole group of the word index, left empty",
         [] {
             // Takes whatever group 1 of the first index holds; Sin then leaves that group present
             // but empty.
             const Grupo& g = IndiceLetras[0][1];
             return std::vector<const TEntrada*>(g.begin(), g.end());
         }},
        {"the first and the last entry",
         [&] {
             return std::vector{en(0), en(Entradas.size() - 1)};
         }},
        {"every entry",
         [&] {
             std::vector<const TEntrada*> r;
             for (const auto& e : Entradas)
                 r.push_back(e.get());
             return r;
         }},
        {"given twice, and a null",
         [&] {
             // The set built from this drops the second en(9), and the null is erased from it, so
             // the expected picture loses only two entries.
             return std::vector<const TEntrada*>{en(9), nullptr, en(2), en(9)};
         }},
        {"an index listing one entry twice, as a damaged file can",
         [&] {
             // Entry 4 is added at the front of the first group and the end of the last group of
             // the second index before the picture is taken, so restoring must bring back both
             // extra listings.
             IndiceLetras[1][0].insert(IndiceLetras[1][0].begin(), Entradas[4].get());
             IndiceLetras[1].back().push_back(Entradas[4].get());
             return std::vector{en(4), en(6)};
         }},
    };
    for (const Caso& c : casos) {
        Azar(300);
        // Chosen before Tomar, so any damage done by elegir is part of antes.
        const std::vector<const TEntrada*> elegidas = c.elegir();
        const Foto antes = Tomar();
        const size_t leido = Leer(antes);
        std::set<const TEntrada*> fuera(elegidas.begin(), elegidas.end());
        fuera.erase(nullptr);
        // Reset so that the value checked next can come only from constructing the record.
        CampoOrden = 0;

        // Construction takes the entries out at once: the pictures and Fuera are checked with no
        // call in between.
        EntradasQuitadas quitadas(elegidas);
        EXPECT_EQ(CampoOrden, 2) << c.nombre;
        const Foto despues = Tomar();
        EXPECT_EQ(despues, Sin(antes, fuera)) << c.nombre << ": the rest keep their order";
        std::vector<const TEntrada*> enOrden;
        // The expected list follows dictionary order, not the order given. For 9, null, 2, 9 it is
        // entry 2 then entry 9, each once.
        for (const TEntrada* e : antes.entradas)
            if (fuera.count(e)) enOrden.push_back(e);
        const std::vector<TEntrada*> lista = quitadas.Quitadas();
        EXPECT_TRUE(std::equal(lista.begin(), lista.end(), enOrden.begin(), enOrden.end()))
            << c.nombre;
        EXPECT_TRUE(quitadas.Fuera());

        // Back, out and back again, each compared with the same two pictures, so the record can be
        // used for any number of rounds.
        quitadas.Reponer();
        EXPECT_FALSE(quitadas.Fuera());
        EXPECT_EQ(Tomar(), antes) << c.nombre << ": back";
        quitadas.Quitar();
        EXPECT_EQ(Tomar(), despues) << c.nombre << ": out again";
        quitadas.Reponer();
        EXPECT_EQ(Tomar(), antes) << c.nombre << ": back again";
        // Reads through the old pointers after all rounds; an equal total shows the entries were
        // neither destroyed nor changed.
        EXPECT_EQ(Leer(antes), leido) << c.nombre << ": the same entries, unchanged";
    }
    // Once back, the record owns nothing: every entry outlives it.
    Azar(50);
    const Foto antes = Tomar();
    {
        // The record is put back before it goes out of scope, so its destructor runs while the
        // entry is in the dictionary again; the reads below show the entry survived it.
        EntradasQuitadas quitadas(std::vector<const TEntrada*>{antes.entradas[1]});
        quitadas.Reponer();
    }
    EXPECT_EQ(Tomar(), antes);
    EXPECT_GT(Leer(antes), 0u);
}

TEST_F(Reponer, DuplicateLookupsFollowEveryTakeOutAndReturn) {
    Azar(40);
    // A copy of entry 7 is found as a duplicate of the original only while the original is in the
    // dictionary.
    const TEntrada copia = *Entradas[7];
    TEntrada* encontrada = nullptr;
    ASSERT_TRUE(copia.BuscarDuplicado(encontrada));
    EXPECT_EQ(encontrada, Entradas[7].get());
    EntradasQuitadas quitadas(std::vector<const TEntrada*>{Entradas[7].get()});
    EXPECT_FALSE(copia.BuscarDuplicado(encontrada));
    quitadas.Reponer();
    ASSERT_TRUE(copia.BuscarDuplicado(encontrada));
    EXPECT_EQ(encontrada, Entradas[7].get());
    quitadas.Quitar();
    EXPECT_FALSE(copia.BuscarDuplicado(encontrada));
}

TEST_F(Reponer, AnImportComesOutAndBackExactly) {
    struct Caso {
        const char* nombre;
        size_t viejas;   // entries before the import
        bool vaciar;     // every old entry deleted first: the indexes hold empty groups
        size_t nuevas;   // entries imported
        bool reemplazar; // the answer No: the old dictionary put aside
    };
    const Caso casos[] = {
        {"added to a dictionary", 200, false, 60, false},
        {"nothing new, the dictionary sorted again", 200, false, 0, false},
        {"into a dictionary emptied by deletes, nothing new", 30, true, 0, false},
        {"into a dictionary emptied by deletes", 30, true, 12, false},
        {"into no dictionary", 0, false, 12, false},
        {"replacing a dictionary", 200, false, 60, true},
        {"replacing a dictionary with nothing", 200, false, 0, true},
    };
    for (const Caso& c : casos) {
        Azar(c.viejas);
        // A file's order and indexes, which RehacerIndices would not give back: reversed.
        std::reverse(Entradas.begin(), Entradas.end());
        // Reverses the order of the groups within each index, not the entries inside each group.
        for (IndiceLetra& indice : IndiceLetras)
            std::reverse(indice.begin(), indice.end());
        if (c.vaciar) {
            std::vector<const TEntrada*> todas;
            for (const auto& e : Entradas)
                todas.push_back(e.get());
            BorrarEntradas(todas);
        }
        const Foto antes = Tomar();
        // Left empty unless the case replaces; Reemplazo() is expected to be true exactly when one
        // is passed.
        std::optional<DiccionarioApartado> apartado;
        if (c.reemplazar) {
            apartado = ApartarDiccionario();
            RehacerIndices();
        }
        std::vector<std::unique_ptr<TEntrada>> importadas;
        std::vector<const TEntrada*> enOrden;
        for (size_t i = 0; i < c.nuevas; ++i) {
            // Words repeat every 13 imports (i = 2 gives 14 % 13 = 1, so "n1"; i = 13 gives "n0"
            // again), while each root "R" + i differs.
            importadas.push_back(std::make_unique<TEntrada>("n" + std::to_string(i * 7 % 13), "S",
                                                            "R" + std::to_string(i)));
            enOrden.push_back(importadas.back().get());
        }
        std::vector<const TEntrada*> mostradas;
        bool enEntradas = true;
        ImportacionReversible importacion(
            std::move(importadas), std::move(apartado), [&](std::span<TEntrada* const> nuevas) {
                mostradas.assign(nuevas.begin(), nuevas.end());
                for (const TEntrada* e : nuevas)
                    enEntradas &= std::any_of(Entradas.begin(), Entradas.end(),
                                              [e](const auto& p) { return p.get() == e; });
            });
        EXPECT_EQ(mostradas, enOrden) << c.nombre;
        EXPECT_TRUE(enEntradas) << c.nombre;
        EXPECT_EQ(importacion.Reemplazo(), c.reemplazar);
        const Foto despues = Tomar();
        EXPECT_EQ(despues.entradas.size(), (c.reemplazar ? 0 : antes.entradas.size()) + c.nuevas)
            << c.nombre;
        EXPECT_EQ(CampoOrden, 0);
        // With nothing to sort, the indexes stay as they were, empty groups and all.
        if (despues.entradas.empty() && !c.reemplazar) {
            EXPECT_EQ(despues.indices, antes.indices) << c.nombre;
        }

        importacion.Deshacer();
        EXPECT_EQ(Tomar(), antes) << c.nombre << ": undone";
        TEntrada* encontrada = nullptr;
        if (!antes.entradas.empty()) {
            // After undoing, a copy of the first old entry must be found again as a duplicate.
            EXPECT_TRUE(TEntrada(*antes.entradas[0]).BuscarDuplicado(encontrada)) << c.nombre;
        }
        if (c.nuevas > 0) {
            // ...and a copy of the first imported entry must not be.
            EXPECT_FALSE(TEntrada("n0", "S", "R0").BuscarDuplicado(encontrada)) << c.nombre;
        }
        // Redoing must give the same picture as despues, pointer for pointer, so undo keeps the
        // imported entries alive.
        importacion.Rehacer();
        EXPECT_EQ(Tomar(), despues) << c.nombre << ": done again";
        importacion.Deshacer();
        EXPECT_EQ(Tomar(), antes) << c.nombre << ": undone again";
        // Reads every pointer of antes again after the last undo, comparing against the entries
        // now in the dictionary.
        EXPECT_EQ(Leer(antes), Leer(Tomar()));
    }
}

} // namespace
