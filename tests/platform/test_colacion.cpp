#include "platform/Colacion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every pair of these texts: equal keys exactly when the comparison finds them equal, and the
// keys in the comparison's order. One buffer serves them all, long keys and short ones in turn.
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
        std::string(300, 'W') + "\xC9", // a key longer than any before it
        std::string(300, 'w') + "\xE9",
        std::string(300, 'W') + "E",
    };
    std::string clave, otra;
    for (const std::string& a : textos) {
        for (const std::string& b : textos) {
            plataforma::ClaveColacion(a, clave);
            plataforma::ClaveColacion(b, otra);
            const int comparacion = plataforma::CompararSinCaso(a, b);
            const int claves = clave.compare(otra);
            EXPECT_EQ(claves < 0 ? -1 : claves > 0, comparacion) << a << " / " << b;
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
