// The dictionary as a listing, one line per entry in word order: tab-separated text or RTF.
#pragma once

#include <filesystem>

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
