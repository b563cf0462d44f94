// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A folder of the running GoogleTest test's own (see CarpetaNombrada.h); in a suite's set-up,
// of the suite's own.
#pragma once

#include "tests/CarpetaNombrada.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

inline std::filesystem::path CarpetaDePrueba(const std::string& prefijo) {
    const ::testing::UnitTest& unidad = *::testing::UnitTest::GetInstance();
    const ::testing::TestInfo* prueba = unidad.current_test_info();
    return CarpetaNombrada(prefijo, prueba ? prueba->name() : unidad.current_test_suite()->name());
}
