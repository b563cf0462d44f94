// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The language list: lines "label=name" from lang.txt, sorted once without regard to case.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

extern std::vector<std::string> Lenguajes;

// Replaces Lenguajes with the file's lines (Windows-1252, or UTF-8 converted; any line
// ending). Throws ErrorApertura when the file cannot be read or is not a regular file; the list
// is then left empty.
void CargarLenguajes(const std::filesystem::path& archivo);
// Sorts Lenguajes line by line, case ignored, as the locale orders text.
void OrdenarLenguajes();
// The label of a line: the text before its first "=", empty when there is none.
std::string_view EtiquetaLenguaje(std::string_view linea);
// The language's name: the text after the first "=", the whole line when there is none.
std::string_view NombreLenguaje(std::string_view linea);
// The names of the languages an origin lists, joined with ", " ("Q, OS" gives "Quenya, Sindarin
// antiguo"): the origin is split at commas, blanks around each label are removed, and a label
// takes the name (without blanks around it) of the first line of Lenguajes whose label equals it
// ignoring ASCII case and whose name is not empty. An unknown label stays as it is; an empty one
// is left out.
std::string NombresDeLenguajes(std::string_view origen);
