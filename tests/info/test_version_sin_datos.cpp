// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "info/VersionInfo.h"
#include "platform/RecursoVersion.h"

#include <gtest/gtest.h>

TEST(VersionInfo, WithoutVersionDataEveryFieldIsEmpty) {
    // Built without version data, the binary yields an empty block, so every field must come back
    // empty.
    ASSERT_EQ(plataforma::LeerBloqueVersion("/proc/self/exe"), "");
    const TVersionInfo v;
    for (int k = vtCompanyName; k <= vtComments; ++k)
        EXPECT_EQ(v.GetValue(static_cast<TVersionType>(k)), "") << k;
}
