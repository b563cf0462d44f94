// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Files of other kinds for tests of what readers and writers refuse.
#pragma once

#include <filesystem>
#include <sys/stat.h>
#include <sys/sysmacros.h>

// A character device: a node of the test's own where the test may make one (as root, where a
// writer that wrongly replaced it would only replace that node), else /dev/null, which a user
// cannot replace.
inline std::filesystem::path DispositivoDePrueba(const std::filesystem::path& carpeta) {
    const std::filesystem::path nodo = carpeta / "disp";
    if (::mknod(nodo.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) return nodo;
    return "/dev/null";
}
