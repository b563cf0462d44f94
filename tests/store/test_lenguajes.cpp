// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/Lenguajes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class NombresLenguajes : public ::testing::Test {
protected:
    void SetUp() override {
        // Two labels that differ only in case: the first line is the one named.
        Lenguajes = {"Q=Quenya",
                     "OS=Sindarin antiguo",
                     "Qe=Qenya, el quenya temprano",
                     "ab=Primera",
                     "AB=Segunda",
                     "\xD1=\xD1oldorin", // Ñ=Ñoldorin
                     "Sin igual",
                     "V=",
                     "v=Vanyarin",
                     "T= Telerin\t"};
    }
    void TearDown() override { Lenguajes.clear(); }
};

TEST_F(NombresLenguajes, EachLabelOfTheOriginByItsName) {
    const struct {
        std::string origen, nombres;
    } casos[] = {
        {"Q, OS", "Quenya, Sindarin antiguo"},
        {"Q", "Quenya"},
        {"OS,Q", "Sindarin antiguo, Quenya"},
        // ASCII case does not count; blanks and control codes around a label go.
        {"q, os", "Quenya, Sindarin antiguo"},
        {" \tQ ,\r OS  ", "Quenya, Sindarin antiguo"},
        {"Ab", "Primera"},
        // A label is the whole item: no prefix, no part, and blanks inside stay.
        {"Qe", "Qenya, el quenya temprano"},
        {"Q e", "Q e"},
        {"Q OS", "Q OS"},
        // Unknown labels as they are written, among known ones.
        {"X, Q, xY", "X, Quenya, xY"},
        // Only ASCII letters change case: ñ is not Ñ.
        {"\xD1", "\xD1oldorin"},
        {"\xF1", "\xF1"},
        // A line without "=" has no label; an empty name names nothing, and blanks around a
        // name go.
        {"Sin igual", "Sin igual"},
        {"V, Q", "Vanyarin, Quenya"},
        {"T", "Telerin"},
        // Empty items are left out.
        {"", ""},
        {" , ,", ""},
        {"Q,,OS,", "Quenya, Sindarin antiguo"},
        {"Q, Q", "Quenya, Quenya"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NombresDeLenguajes(c.origen), c.nombres) << "origen: " << c.origen;
}

TEST_F(NombresLenguajes, WithoutAListEveryLabelStays) {
    Lenguajes.clear();
    EXPECT_EQ(NombresDeLenguajes(" Q ,OS"), "Q, OS");
}

} // namespace
