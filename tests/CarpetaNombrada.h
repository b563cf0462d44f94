// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The folder both test frameworks give a test: under the temporary directory, empty, named after
// the process and the test, so tests run in parallel never share one.
#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>

inline std::filesystem::path CarpetaNombrada(const std::string& prefijo,
                                             const std::string& prueba) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      (prefijo + std::to_string(::getpid()) + "_" + prueba);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
