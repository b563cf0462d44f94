// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Replays every file of one folder through a fuzz target's entry point.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, size_t n);

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    int cuantos = 0;
    for (const auto& f : std::filesystem::directory_iterator(argv[1])) {
        std::ifstream in(f.path(), std::ios::binary);
        const std::string datos{std::istreambuf_iterator<char>(in), {}};
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(datos.data()), datos.size());
        ++cuantos;
    }
    std::printf("%d entradas reproducidas\n", cuantos);
    return cuantos > 0 ? 0 : 1;
}
