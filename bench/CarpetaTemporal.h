// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The benchmark's own folder under the temporary directory, made on first use.
#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>

inline std::filesystem::path CarpetaTemporal(const std::string& prefijo) {
    static const std::filesystem::path dir = [&] {
        auto d = std::filesystem::temp_directory_path() / (prefijo + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}
