// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// piso-rtf FILE: the floor of the RTF reader's benchmark. It reads the whole file into memory
// and counts its backslashes and braces in one pass: the least work any reader of the
// document must do. The buffer is left unwritten until the file fills it, and the bytes are
// counted without branches, so the floor is as low as a one-pass scan in C gets.
#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("uso: piso-rtf ARCHIVO\n", stderr);
        return 2;
    }
    std::FILE* f = std::fopen(argv[1], "rb");
    if (f == nullptr || std::fseek(f, 0, SEEK_END) != 0) {
        std::fputs("No puede abrirse el archivo.\n", stderr);
        return 1;
    }
    const long largo = std::ftell(f);
    std::rewind(f);
    const auto n = static_cast<size_t>(largo > 0 ? largo : 0);
    const auto bytes = std::unique_ptr<unsigned char[]>(new unsigned char[n + 1]);
    if (std::fread(bytes.get(), 1, n, f) != n) {
        std::fputs("No puede leerse el archivo.\n", stderr);
        return 1;
    }
    std::fclose(f);
    size_t marcas = 0;
    for (size_t i = 0; i < n; ++i)
        marcas += static_cast<size_t>((bytes[i] == '{') | (bytes[i] == '}') | (bytes[i] == '\\'));
    std::printf("%zu\n", marcas);
    return 0;
}
