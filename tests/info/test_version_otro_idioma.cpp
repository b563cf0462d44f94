// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "info/VersionInfo.h"
#include "platform/RecursoVersion.h"

#include <gtest/gtest.h>

using namespace std::string_view_literals;

// This binary's only string table is keyed 040904E4, with a matching translation, so the raw block
// holds FileVersion. TVersionInfo still returns empty for every kind.
TEST(VersionInfo, ATableForAnotherLanguageOnlyGivesEmptyFields) {
    const std::string bloque = plataforma::LeerBloqueVersion("/proc/self/exe");
    ASSERT_EQ(plataforma::ConsultarValorVersion(bloque, "StringFileInfo\\040904E4\\FileVersion"),
              "1.0.1.27\0"sv);
    EXPECT_EQ(plataforma::ConsultarValorVersion(bloque, "VarFileInfo\\Translation"),
              "\x09\x04\xE4\x04"sv);
    const TVersionInfo v;
    // Iterates the enum's values from vtCompanyName to vtComments as consecutive integers.
    for (int k = vtCompanyName; k <= vtComments; ++k)
        EXPECT_EQ(v.GetValue(static_cast<TVersionType>(k)), "") << k;
}
