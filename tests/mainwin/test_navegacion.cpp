// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwin/Navegacion.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

class Navegacion : public ::testing::Test {
protected:
    Navegacion() {
        for (size_t i = 0; i < e.size(); ++i)
            e[i].Palabra = std::string(1, static_cast<char>('a' + i));
    }
    // Where Atrás (or Adelante) goes from `actual`, by word; "" for nowhere. The current entry
    // becomes the one gone to.
    std::string Atras() { return Ir(n.Atras(actual)); }
    std::string Adelante() { return Ir(n.Adelante(actual)); }
    std::string Ir(TEntrada* destino) {
        if (!destino) return "";
        actual = destino;
        return destino->Palabra;
    }
    // A jump of the current row to `hacia`.
    void Saltar(TEntrada& hacia) {
        n.Salto(actual);
        actual = &hacia;
    }
    std::array<TEntrada, 6> e;
    TEntrada* actual = nullptr;
    TNavegacion n;
};

TEST_F(Navegacion, BackAndForthAlongTheJumps) {
    EXPECT_FALSE(n.PuedeAtras(actual));
    EXPECT_EQ(Atras(), "");
    actual = &e[0];
    Saltar(e[1]);
    Saltar(e[2]);
    EXPECT_TRUE(n.PuedeAtras(actual));
    EXPECT_FALSE(n.PuedeAdelante(actual));
    EXPECT_EQ(Atras(), "b");
    EXPECT_TRUE(n.PuedeAdelante(actual));
    EXPECT_EQ(Atras(), "a");
    EXPECT_FALSE(n.PuedeAtras(actual));
    EXPECT_EQ(Atras(), "");
    EXPECT_EQ(Adelante(), "b");
    EXPECT_EQ(Adelante(), "c");
    EXPECT_EQ(Adelante(), "");
    // A jump after going back forgets the way forward.
    EXPECT_EQ(Atras(), "b");
    Saltar(e[3]);
    EXPECT_FALSE(n.PuedeAdelante(actual));
    EXPECT_EQ(Atras(), "b");
    EXPECT_EQ(Atras(), "a");
}

TEST_F(Navegacion, StepsToTheEntryShownAreNoSteps) {
    actual = &e[0];
    Saltar(e[1]);
    // The user walks back to "a" by hand, and jumps from there: "a" is held once.
    actual = &e[0];
    Saltar(e[2]);
    EXPECT_EQ(Atras(), "a");
    EXPECT_FALSE(n.PuedeAtras(actual));
    // From "a" the user walks to "b" by hand: Adelante still goes to "c", and Atrás back to "b".
    actual = &e[1];
    EXPECT_TRUE(n.PuedeAdelante(actual));
    EXPECT_EQ(Adelante(), "c");
    EXPECT_EQ(Atras(), "b");
    // From no entry (a blank row) nothing is recorded.
    actual = nullptr;
    Saltar(e[4]);
    EXPECT_EQ(Atras(), "");
}

TEST_F(Navegacion, DeletedEntriesAreSkipped) {
    actual = &e[0];
    Saltar(e[1]);
    Saltar(e[0]);
    Saltar(e[2]);
    Saltar(e[3]);
    EXPECT_EQ(Atras(), "c");
    // Back: a, b, a; forward: d. Deleting b and d leaves a (once) behind, nothing ahead.
    const TEntrada* borradas[] = {&e[5], &e[1], &e[3]};
    n.Olvidar(borradas);
    EXPECT_FALSE(n.PuedeAdelante(actual));
    EXPECT_EQ(Atras(), "a");
    EXPECT_FALSE(n.PuedeAtras(actual));
    // A row picked by hand is no jump: the two steps that met around b were one, already taken.
    actual = &e[4];
    EXPECT_FALSE(n.PuedeAtras(actual));
    EXPECT_EQ(Atras(), "");
    EXPECT_EQ(Adelante(), "c");
    EXPECT_EQ(Adelante(), "");
}

TEST_F(Navegacion, AtMostAHundredStepsAndEmptiedByANewDictionary) {
    std::vector<TEntrada> muchas(TNavegacion::kPasosMaximos + 20);
    actual = &muchas[0];
    for (size_t i = 1; i < muchas.size(); ++i)
        Saltar(muchas[i]);
    size_t pasos = 0;
    TEntrada* ultimo = nullptr;
    while (TEntrada* destino = n.Atras(actual)) {
        ultimo = actual = destino;
        ++pasos;
    }
    EXPECT_EQ(pasos, TNavegacion::kPasosMaximos);
    EXPECT_EQ(ultimo, &muchas[muchas.size() - 1 - TNavegacion::kPasosMaximos]);
    pasos = 0;
    while (TEntrada* destino = n.Adelante(actual)) {
        actual = destino;
        ++pasos;
    }
    EXPECT_EQ(pasos, TNavegacion::kPasosMaximos);
    EXPECT_EQ(actual, &muchas.back());

    n.Vaciar();
    EXPECT_FALSE(n.PuedeAtras(actual));
    EXPECT_FALSE(n.PuedeAdelante(nullptr));
    EXPECT_EQ(Atras(), "");
}

} // namespace
