// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "info/VersionInfo.h"

#include "platform/RecursoVersion.h"

#include <iterator>

namespace {
// Each member's name without its "vt".
constexpr const char* kClaves[] = {
    "CompanyName",    "FileDescription",  "FileVersion", "InternalName",   "LegalCopyright",
    "LegalTradeMark", "OriginalFileName", "ProductName", "ProductVersion", "Comments",
};
// kClaves and TVersionType must stay in the same order and count, since FValues[k] is looked up
// under kClaves[k].
static_assert(std::size(kClaves) == vtComments + 1);
} // namespace

TVersionInfo::TVersionInfo() {
    ReadInfo();
}

std::string TVersionInfo::GetValue(TVersionType kind) const {
    // `kind` must be one of TVersionType's enumerators; it indexes FValues directly.
    return FValues[kind];
}

std::string TVersionInfo::GetFileVersion() const {
    return GetValue(vtFileVersion);
}

void TVersionInfo::ReadInfo() {
    // /proc/self/exe is the running process's own executable, whatever its name or path.
    const std::string bloque = plataforma::LeerBloqueVersion("/proc/self/exe");
    for (size_t k = 0; k < FValues.size(); ++k) {
        const auto valor = plataforma::ConsultarValorVersion(
            bloque, std::string("StringFileInfo\\0C0A04E4\\") + kClaves[k]);
        // A value is cut at its first null character, so a stored terminator is dropped; a missing
        // value leaves the field empty.
        FValues[k] = valor ? std::string(valor->substr(0, valor->find('\0'))) : std::string();
    }
}
