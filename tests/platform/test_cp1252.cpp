// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, EveryByteSurvivesUtf8RoundTrip) {
    std::string todos;
    for (int b = 0; b < 256; ++b)
        todos += static_cast<char>(b);
    const std::string utf8 = cp1252::AUtf8(todos);
    EXPECT_TRUE(cp1252::EsUtf8Valido(utf8));
    EXPECT_EQ(cp1252::DesdeUtf8(utf8), todos);
}

// Runs of ASCII are copied whole between the bytes that are converted one by one.
TEST(Cp1252, TextMixingAsciiAndOtherBytesBecomesUtf8) {
    EXPECT_EQ(cp1252::AUtf8(""), "");
    EXPECT_EQ(cp1252::AUtf8("\xE9"), "\xC3\xA9");
    EXPECT_EQ(cp1252::AUtf8("caf\xE9 y \x80"), "caf\xC3\xA9 y \xE2\x82\xAC");
    EXPECT_EQ(cp1252::AUtf8("\xD1"
                            "and\xFA\xFA!"),
              "\xC3\x91"
              "and\xC3\xBA\xC3\xBA!");
}

// ASCII is looked for eight bytes at a time: a byte to convert is found wherever it lies in
// a run, and appending keeps what the buffer held.
TEST(Cp1252, ByteToConvertFoundAnywhereInALongRun) {
    for (const size_t largo : {1, 7, 8, 9, 16, 17, 31})
        for (size_t i = 0; i < largo; ++i) {
            std::string texto(largo, 'a');
            texto[i] = '\xE9';
            const std::string esperado = texto.substr(0, i) + "\xC3\xA9" + texto.substr(i + 1);
            EXPECT_EQ(cp1252::AUtf8(texto), esperado) << largo << " " << i;
            std::string anexado = "ya";
            cp1252::AnexarUtf8(anexado, texto);
            EXPECT_EQ(anexado, "ya" + esperado) << largo << " " << i;
        }
}

TEST(Cp1252, MapsTheHighRowAndUndefinedCodes) {
    struct Caso {
        unsigned char byte;
        char32_t cp;
    } casos[] = {{0x80, 0x20AC}, {0x81, 0x81},   {0x8D, 0x8D},   {0x8F, 0x8F}, {0x90, 0x90},
                 {0x9D, 0x9D},   {0x9F, 0x178},  {0x96, 0x2013}, {0xE9, 0xE9}, {0xA0, 0xA0},
                 {0x41, 0x41},   {0x99, 0x2122}, {0x8C, 0x152}};
    for (const auto& c : casos) {
        EXPECT_EQ(cp1252::AUnicode(c.byte), c.cp) << int(c.byte);
        EXPECT_EQ(cp1252::DesdeUnicode(c.cp), c.byte) << int(c.byte);
    }
}

TEST(Cp1252, UnrepresentableAndInvalidBecomeQuestionMarks) {
    EXPECT_EQ(cp1252::DesdeUnicode(0x3B1), '?'); // Greek alpha
    EXPECT_FALSE(cp1252::Representable(0x3B1));
    EXPECT_EQ(cp1252::DesdeUtf8("a\xCE\xB1"
                                "b"),
              "a?b");
    EXPECT_EQ(cp1252::DesdeUtf8("\xF0\x9F\x98\x80"), "?"); // outside the BMP
    EXPECT_EQ(cp1252::DesdeUtf8("\xC3"), "?");             // cut short
    EXPECT_EQ(cp1252::DesdeUtf8("\xC0\xAF"), "??");        // overlong
    EXPECT_EQ(cp1252::DesdeUtf8("\xED\xA0\x80"), "???");   // surrogate
    EXPECT_EQ(cp1252::DesdeUtf8("Ñandú"), "\xD1"
                                          "and\xFA");
}

TEST(Cp1252, Utf8Validity) {
    EXPECT_TRUE(cp1252::EsUtf8Valido(""));
    EXPECT_TRUE(cp1252::EsUtf8Valido("plain ascii"));
    EXPECT_TRUE(cp1252::EsUtf8Valido("Lúthien \xE2\x82\xAC"));
    EXPECT_FALSE(cp1252::EsUtf8Valido("L\xFAthien"));
    EXPECT_FALSE(cp1252::EsUtf8Valido("\xE2\x82"));
}
