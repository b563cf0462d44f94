// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The dictionary as a listing, one line per entry in word order: tab-separated text or RTF.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>

// Whether a listing of that name is written as text: its name ends exactly in ".txt" (".TXT"
// and any other ending give RTF).
bool ListadoDeTexto(const std::filesystem::path& archivo);

// Writes the listing of the dictionary in the order of IndiceLetras[0]: the banner "Listado
// generado por Vornë v1.0", an empty line, then per entry its word, origin and roots, as
// "word TAB origin TAB roots" lines ended by CR LF in text, as paragraphs "word (origin)
// roots" in 8-point "MS Sans Serif" in RTF. Reports "Exportando..." and then, after each
// letter group, "Exportando... N%" through AvisarEstado, and clears the status at the end.
// The file is replaced only once the listing is written whole; on failure it throws
// ErrorGrabacion and leaves an earlier file as it was. The dictionary is not changed.
void ExportarListado(const std::filesystem::path& archivo);

// Where a listing goes: each call hands on its next bytes.
using SalidaListado = std::function<void(std::string_view)>;

// The same listing, as text when `texto` and as RTF otherwise, handed to `salida` a piece at a
// time: a piece ends with the first entry line that brings it to `pieza` bytes, so no more
// than a piece and one entry line are ever held; the last piece is what remains. Reports
// "Exportando... N%" after each letter group.
void EscribirListado(bool texto, const SalidaListado& salida, std::size_t pieza);
