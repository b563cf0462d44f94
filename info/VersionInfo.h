// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The string fields of the running executable's own version data.
#pragma once

#include <array>
#include <string>

enum TVersionType {
    vtCompanyName,
    vtFileDescription,
    vtFileVersion,
    vtInternalName,
    vtLegalCopyright,
    vtLegalTradeMark,
    vtOriginalFileName,
    vtProductName,
    vtProductVersion,
    vtComments,
};

class TVersionInfo {
public:
    // Reads the fields at once.
    TVersionInfo();
    virtual ~TVersionInfo() = default;

    // Windows-1252 text; empty when the executable has no such value in its Spanish table.
    virtual std::string GetValue(TVersionType kind) const;
    std::string GetFileVersion() const;
    // Looks only in the table of language and code page 0C0A04E4, never at the translations.
    virtual void ReadInfo();

protected:
    std::array<std::string, vtComments + 1> FValues;
};
