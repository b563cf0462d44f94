// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/EntradaEtym.h"
#include "store/ReservaEntradas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace {

TEST(ReservaEntradas, FreedObjectsAreReusedAndBlocksGrowOnlyWhenFull) {
    ReservaEntradas r(48, 4);
    std::vector<void*> p;
    for (int i = 0; i < 4; ++i)
        p.push_back(r.Tomar());
    EXPECT_EQ(r.Bloques(), 1u);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(static_cast<char*>(p[i]) - static_cast<char*>(p[i - 1]), 48);

    r.Devolver(p[1]);
    EXPECT_EQ(r.Tomar(), p[1]);
    EXPECT_EQ(r.Bloques(), 1u);
    void* quinto = r.Tomar();
    EXPECT_EQ(r.Bloques(), 2u);
    EXPECT_EQ(std::count(p.begin(), p.end(), quinto), 0);
    EXPECT_EQ(r.Vivas(), 5u);
    for (void* q : p)
        r.Devolver(q);
    r.Devolver(quinto);
    EXPECT_EQ(r.Vivas(), 0u);

    // Everything returned: handed out again from the first block, in address order, with no
    // new block.
    std::vector<void*> otra;
    for (int i = 0; i < 8; ++i)
        otra.push_back(r.Tomar());
    EXPECT_EQ(otra[0], p[0]);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(otra[i], p[i]);
    EXPECT_EQ(r.Bloques(), 2u);
    for (void* q : otra)
        r.Devolver(q);
}

TEST(ReservaEntradas, AfterTheFirstBlockBlocksOfTheOtherSize) {
    ReservaEntradas r(48, 2, 4);
    std::vector<char*> p;
    const size_t bloques[] = {1, 1, 2, 2, 2, 2, 3};
    for (size_t esperado : bloques) {
        p.push_back(static_cast<char*>(r.Tomar()));
        EXPECT_EQ(r.Bloques(), esperado) << p.size();
    }
    for (size_t i = 3; i < 6; ++i)
        EXPECT_EQ(p[i] - p[i - 1], 48); // the second block holds four
    for (char* q : p)
        r.Devolver(q);
    // Handed out again from the first block: the sizes stay with their blocks.
    for (size_t i = 0; i < p.size(); ++i)
        EXPECT_EQ(r.Tomar(), p[i]);
    EXPECT_EQ(r.Bloques(), 3u);
    for (char* q : p)
        r.Devolver(q);
}

// Objects made on one thread and freed on another, both at once, as the import worker and the
// interface thread do: no object handed out twice, every one returned at the end.
TEST(ReservaEntradas, ObjectsFreedFromAnotherThread) {
    ReservaEntradas r(32, 64);
    constexpr int kVueltas = 20000;
    std::vector<void*> hechos(kVueltas);
    std::atomic<int> listos{0};
    std::thread productor([&] {
        for (int i = 0; i < kVueltas; ++i) {
            hechos[i] = r.Tomar();
            *static_cast<int*>(hechos[i]) = i;
            listos.store(i + 1, std::memory_order_release);
        }
    });
    std::set<void*> vivos;
    int devueltos = 0;
    while (devueltos < kVueltas) {
        const int hasta = listos.load(std::memory_order_acquire);
        for (; devueltos < hasta; ++devueltos) {
            ASSERT_EQ(*static_cast<int*>(hechos[devueltos]), devueltos);
            // Keep every other object alive for a while, so reuse and fresh carving mix.
            if (devueltos % 2 == 0) {
                r.Devolver(hechos[devueltos]);
            } else {
                ASSERT_TRUE(vivos.insert(hechos[devueltos]).second);
            }
        }
    }
    productor.join();
    for (void* p : vivos)
        r.Devolver(p);
    EXPECT_EQ(r.Vivas(), 0u);
}

// The entries of the shipped program come from the pool, and every one goes back to it.
TEST(ReservaEntradas, EntriesUseThePoolWhenItIsBuiltIn) {
    ReservaEntradas* r = ReservaDeEntradas();
    if (!r) GTEST_SKIP() << "entries use the plain heap in sanitizer builds";
    const size_t antes = r->Vivas();
    std::vector<std::unique_ptr<TEntrada>> e;
    for (int i = 0; i < 10000; ++i)
        e.push_back(std::make_unique<TEntrada>("a", "b", "c", i));
    EXPECT_EQ(r->Vivas(), antes + 10000);
    std::thread([&] { e.clear(); }).join();
    EXPECT_EQ(r->Vivas(), antes);
}

} // namespace
