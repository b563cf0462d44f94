// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "info/VersionInfo.h"
#include "platform/RecursoVersion.h"
#include "tests/CarpetaPrueba.h"

#include <gtest/gtest.h>

#include <cstring>
#include <elf.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <link.h>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;
using plataforma::ConsultarValorVersion;
using plataforma::LeerBloqueVersion;
using namespace std::string_view_literals;

namespace {

// The reader is constructed without a path, yet the original-file-name case compares against the
// name of /proc/self/exe, so the values checked are those of the running test binary.
TEST(VersionInfo, ReadsTheSpanishTableOfTheRunningExecutable) {
    const TVersionInfo v;
    EXPECT_EQ(v.GetFileVersion(), "1.0.1.27");
    const struct {
        TVersionType kind;
        std::string valor;
    } casos[] = {
        {vtFileVersion, "1.0.1.27"},
        {vtProductVersion, "1.0"},
        {vtInternalName, "Vorn\xEB"},
        // The data's key is "OriginalFilename": keys match without regard to case.
        {vtOriginalFileName, fs::read_symlink("/proc/self/exe").filename().string()},
        {vtCompanyName, ""},
        {vtLegalCopyright, ""},
        {vtLegalTradeMark, ""},
        {vtProductName, ""},
    };
    // Each kind is streamed into the failure message, so a mismatch names which field failed.
    for (const auto& c : casos)
        EXPECT_EQ(v.GetValue(c.kind), c.valor) << c.kind;
    // The description and comments must come back non-empty, but their exact text is not pinned
    // here.
    EXPECT_NE(v.GetValue(vtFileDescription), "");
    EXPECT_NE(v.GetValue(vtComments), "");
    // The translation list names the table's language and code page.
    EXPECT_EQ(
        ConsultarValorVersion(LeerBloqueVersion("/proc/self/exe"), "VarFileInfo\\Translation"),
        "\x0A\x0C\xE4\x04"sv);
}

// Two string tables, keyed 0C0A04E4 and 040904E4, each defining FileVersion with a different
// value, so a lookup that picks the wrong table shows up; lookups return values with their
// trailing NUL.
std::string Bloque() {
    return plataforma::ConstruirBloqueVersion(
        {{"0C0A04E4",
          {{"OriginalFilename", "a.exe"}, {"LegalTrademarks", "TM"}, {"FileVersion", "1.2"}}},
         {"040904E4", {{"FileVersion", "9"}}}},
        {{0x0C0A, 1252}});
}

TEST(RecursoVersion, LooksUpPathsWithoutRegardToCase) {
    const std::string bloque = Bloque();
    const struct {
        std::string_view ruta;
        std::optional<std::string_view> valor;
    } casos[] = {
        {"StringFileInfo\\0C0A04E4\\OriginalFileName", "a.exe\0"sv},
        {"\\stringfileinfo\\0c0a04e4\\FILEVERSION", "1.2\0"sv},
        {"StringFileInfo\\040904E4\\FileVersion", "9\0"sv},
        {"StringFileInfo\\0C0A04E4\\LegalTrademarks", "TM\0"sv},
        {"StringFileInfo\\0C0A04E4\\LegalTradeMark", std::nullopt},
        {"StringFileInfo\\0C0A04E4\\FileVersio", std::nullopt},
        {"StringFileInfo\\0C0A04E4\\FileVersion\\x", std::nullopt},
        {"StringFileInfo\\0C0A0409\\FileVersion", std::nullopt},
        {"0C0A04E4\\FileVersion", std::nullopt},
        {"VarFileInfo\\Translation", "\x0A\x0C\xE4\x04"sv},
    };
    // The lookup accepts a leading backslash and any letter case, but not a prefix of a key, an
    // extra component, a missing StringFileInfo level or an unknown table.
    for (const auto& c : casos)
        EXPECT_EQ(ConsultarValorVersion(bloque, c.ruta), c.valor) << c.ruta;
    // A 70000-byte value makes the builder throw std::length_error.
    EXPECT_THROW(
        plataforma::ConstruirBloqueVersion({{"0C0A04E4", {{"k", std::string(70000, 'x')}}}}, {}),
        std::length_error);
}

TEST(RecursoVersion, DamagedBlocksAreReadWithinTheirBytes) {
    const std::string bloque = Bloque();
    const std::string_view ruta = "StringFileInfo\\040904E4\\FileVersion";
    // Every proper prefix of the block, down to the empty one, must fail the lookup.
    for (size_t n = 0; n < bloque.size(); ++n)
        EXPECT_EQ(ConsultarValorVersion(std::string_view(bloque).substr(0, n), ruta), std::nullopt)
            << n;
    // Each byte in turn is set to three different values; the lookup may then succeed or fail, but
    // any view it returns must lie inside the damaged buffer, since it points into the input.
    for (size_t i = 0; i < bloque.size(); ++i) {
        for (const char byte : {'\0', '\xFF', '\x05'}) {
            std::string roto = bloque;
            roto[i] = byte;
            const auto v = ConsultarValorVersion(roto, ruta);
            if (v) {
                EXPECT_GE(v->data(), roto.data());
                EXPECT_LE(v->data() + v->size(), roto.data() + roto.size());
            }
        }
    }
}

// A small executable-like file: ELF header, section names, the version section, section headers.
struct ElfMinimo {
    ElfW(Ehdr) e{};
    ElfW(Shdr) s[3]{};
    // The explicit length keeps the embedded NULs: ".shstrtab" starts at offset 1 and
    // ".vorna_version" at offset 11.
    std::string nombres = std::string("\0.shstrtab\0.vorna_version\0", 26);
    std::string datos = "datos de version";

    ElfMinimo() {
        std::memcpy(e.e_ident, ELFMAG, SELFMAG);
        // Class and byte order follow the host so that only the fields the cases change can make
        // the reader reject the file.
        e.e_ident[EI_CLASS] = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
        e.e_ident[EI_DATA] = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;
        e.e_ident[EI_VERSION] = EV_CURRENT;
        e.e_type = ET_EXEC;
        e.e_ehsize = sizeof e;
        e.e_shentsize = sizeof(ElfW(Shdr));
        e.e_shnum = 3;
        e.e_shstrndx = 1;
        // s[0] stays all zero as the null section; the name table sits right after the header.
        s[1] = {1, SHT_STRTAB, 0, 0, sizeof e, nombres.size(), 0, 0, 1, 0};
        s[2] = {11, SHT_PROGBITS, SHF_ALLOC, 0, sizeof e + nombres.size(), datos.size(), 0, 0, 1,
                0};
        // On a 64-bit host the header is 64 bytes, so the names start at 64, the data at 90 (16
        // bytes), and the section headers at 106.
        e.e_shoff = sizeof e + nombres.size() + datos.size();
    }
    // The pieces are appended in the order the offsets above assume.
    std::string Bytes() const {
        std::string r(reinterpret_cast<const char*>(&e), sizeof e);
        r += nombres;
        r += datos;
        r.append(reinterpret_cast<const char*>(s), sizeof s);
        return r;
    }
};

void Grabar(const fs::path& ruta, const std::string& bytes) {
    std::ofstream(ruta, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(RecursoVersion, ExecutableFilesAreCheckedBeforeTheirSectionIsRead) {
    const fs::path dir = CarpetaDePrueba("vorna_elf_");
    const fs::path ruta = dir / "exe";
    const struct {
        const char* nombre;
        std::function<void(ElfMinimo&)> cambio;
        bool hallado;
    } casos[] = {
        {"intacto", [](ElfMinimo&) {}, true},
        {"firma", [](ElfMinimo& m) { m.e.e_ident[1] = 'X'; }, false},
        {"clase", [](ElfMinimo& m) { m.e.e_ident[EI_CLASS] = ELFCLASSNONE; }, false},
        {"orden", [](ElfMinimo& m) { m.e.e_ident[EI_DATA] = ELFDATANONE; }, false},
        {"entrada corta", [](ElfMinimo& m) { m.e.e_shentsize = 8; }, false},
        {"sin secciones", [](ElfMinimo& m) { m.e.e_shnum = 0; }, false},
        {"nombres fuera", [](ElfMinimo& m) { m.e.e_shstrndx = 3; }, false},
        {"tabla fuera", [](ElfMinimo& m) { m.e.e_shoff = ~0ull; }, false},
        {"tabla larga", [](ElfMinimo& m) { m.e.e_shnum = 0xFFFF; }, false},
        {"nombres lejos", [](ElfMinimo& m) { m.s[1].sh_offset = 1ull << 40; }, false},
        {"nombres enormes", [](ElfMinimo& m) { m.s[1].sh_size = ~0ull; }, false},
        {"nombre fuera", [](ElfMinimo& m) { m.s[2].sh_name = 4000; }, false},
        {"otro nombre", [](ElfMinimo& m) { m.nombres[12] = 'w'; }, false},
        {"datos lejos", [](ElfMinimo& m) { m.s[2].sh_offset = ~0ull - 4; }, false},
        {"datos enormes", [](ElfMinimo& m) { m.s[2].sh_size = 1ull << 32; }, false},
        {"sin bytes", [](ElfMinimo& m) { m.s[2].sh_type = SHT_NOBITS; }, false},
    };
    // Each case starts from a fresh file and changes one field; only the untouched file yields the
    // section's bytes.
    for (const auto& c : casos) {
        ElfMinimo m;
        c.cambio(m);
        Grabar(ruta, m.Bytes());
        EXPECT_EQ(LeerBloqueVersion(ruta), c.hallado ? m.datos : "") << c.nombre;
    }
    const std::string bytes = ElfMinimo().Bytes();
    Grabar(ruta, bytes);
    // Every length from size-1 down to 0 is tried; each shortened file loses the section headers
    // at the end and must read as empty.
    for (size_t n = bytes.size(); n-- > 0;) {
        ASSERT_EQ(::truncate(ruta.c_str(), static_cast<off_t>(n)), 0);
        EXPECT_EQ(LeerBloqueVersion(ruta), "") << n;
    }
    // A missing path and a directory also read as empty rather than failing.
    EXPECT_EQ(LeerBloqueVersion(dir / "falta"), "");
    EXPECT_EQ(LeerBloqueVersion(dir), "");
    fs::remove_all(dir);
}

} // namespace
