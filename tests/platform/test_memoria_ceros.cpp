// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/MemoriaCeros.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>

namespace {

// Both ways the memory is taken (small arrays from the allocator, large ones from the system on
// huge-page boundaries): zero at first, every element usable, moved without a copy.
TEST(MemoriaCeros, ArraysAreZeroAndUsableWhateverTheirSize) {
    for (const size_t n : {size_t{1}, size_t{1000}, size_t{3} << 20, (size_t{5} << 20) + 7}) {
        plataforma::ArregloCeros<std::uint64_t> a(n);
        ASSERT_EQ(a.size(), n);
        EXPECT_EQ(std::accumulate(a.begin(), a.end(), std::uint64_t{0}), 0u) << n;
        for (size_t i = 0; i < n; ++i)
            a[i] = i;
        EXPECT_EQ(a[n - 1], n - 1);
        const std::uint64_t* datos = a.begin();
        plataforma::ArregloCeros<std::uint64_t> b(std::move(a));
        EXPECT_EQ(b.begin(), datos);
        EXPECT_EQ(a.size(), 0u);
        if (n * sizeof(std::uint64_t) >= (size_t{8} << 20)) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(datos) % (size_t{2} << 20), 0u) << n;
        }
    }
}

} // namespace
