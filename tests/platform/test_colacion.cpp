// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Colacion.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

// Every pair of these texts: equal keys exactly when the comparison finds them equal, and the
// keys in the comparison's order.
TEST(Colacion, KeysMatchTheComparison) {
    const std::string textos[] = {
        "",
        "KAL",
        "kal",
        "Kal",
        "CAL",
        "\xD1GOL", // ÑGOL
        "NGOL",
        "\xF1gol", // ñgol
        "\xD1GOL)",
        "(\xD1GOL)",
        "\xC6L", // ÆL
        "\xE6l", // æl
        "AEL",
        "A\xAD", // a soft hyphen, which the comparison passes over
        "A",
        "\xC1RA", // ÁRA
        "ARA",
        "KAL2",
        "KAL1",
        "TAR\xC9", // TARÉ, TARÈ: keys that part only at their last byte
        "TAR\xC8",
        "TARE",
        std::string(300, 'W') + "\xC9", // a key longer than any before it
        std::string(300, 'w') + "\xE9",
        std::string(300, 'W') + "E",
    };
    // Each key into a new buffer, too small for the long ones, and into one buffer that has
    // held every key before: the same bytes.
    std::vector<std::string> claves;
    std::string reusada;
    for (const std::string& t : textos) {
        std::string nueva;
        plataforma::ClaveColacion(t, nueva);
        plataforma::ClaveColacion(t, reusada);
        EXPECT_EQ(reusada, nueva) << t;
        claves.push_back(nueva);
    }
    for (size_t i = 0; i < std::size(textos); ++i) {
        for (size_t j = 0; j < std::size(textos); ++j) {
            const int comparacion = plataforma::CompararSinCaso(textos[i], textos[j]);
            const int orden = claves[i].compare(claves[j]);
            EXPECT_EQ(orden < 0 ? -1 : orden > 0, comparacion) << textos[i] << " / " << textos[j];
        }
    }
}

TEST(Colacion, CaseIgnoredAccentsCount) {
    const struct {
        std::string a, b;
        bool iguales;
    } casos[] = {
        {"KAL", "kal", true},       {"\xD1GOL", "\xF1gol", true}, // ÑGOL, ñgol
        {"\xD1GOL", "NGOL", false}, {"\xD1GOL)", "\xD1GOL", false},
        {"KAL", "CAL", false},      {"", "", true},
    };
    std::string ka, kb;
    for (const auto& c : casos) {
        plataforma::ClaveColacion(c.a, ka);
        plataforma::ClaveColacion(c.b, kb);
        EXPECT_EQ(ka == kb, c.iguales) << c.a << " / " << c.b;
    }
}

} // namespace
