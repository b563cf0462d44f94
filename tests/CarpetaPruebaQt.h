// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A folder of the running Qt Test function's own (see CarpetaNombrada.h); called from a test
// function, init or initTestCase.
#pragma once

#include "tests/CarpetaNombrada.h"

#include <QTest>

#include <filesystem>
#include <string>

inline std::filesystem::path CarpetaDePruebaQt(const std::string& prefijo) {
    return CarpetaNombrada(prefijo, QTest::currentTestFunction());
}
