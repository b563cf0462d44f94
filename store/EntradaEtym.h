// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The in-memory dictionary: entries, the three letter indexes, the text folding and ordering
// every lookup shares, and deletion. Sorting and building the indexes are in store/Orden.h,
// the duplicate table in store/Duplicados.h, the .etm file in store/ArchivoEtm.h.
#pragma once

#include "platform/TColor.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class LectorEtm;
class ReservaEntradas;
class TEntrada;
class TablaDuplicados;

class TEntrada {
public:
    std::string Palabra;
    std::string Origen;
    std::string Raices;
    TColor Color = 0;
    // The entry's place in the sequence being written; set by the file writer only (it sits
    // in the object's padding, so it costs no memory).
    mutable std::int32_t Posicion = 0;

    TEntrada() = default;
    TEntrada(std::string palabra, std::string origen, std::string raices, TColor color = 0)
        : Palabra(std::move(palabra)), Origen(std::move(origen)), Raices(std::move(raices)),
          Color(color) {}

#ifndef VORNA_SANITIZE
    // Entries come by the million: they are carved from large blocks instead of one heap
    // allocation each. (Sanitizer builds keep the plain heap so they can check every entry.)
    static void* operator new(size_t tam);
    static void operator delete(void* p, size_t tam) noexcept;
#endif

    // Reads one entry record (the colour by UsarPaleta, store/ArchivoEtm.h). Throws
    // ErrorDanado on a short record.
    static std::unique_ptr<TEntrada> CrearDesdeFlujo(LectorEtm& flujo);
    // Appends one entry record (the colour by UsarPaleta).
    void GrabarEnFlujo(std::string& flujo) const;

    // Looks for an entry equal to this one (the three fields equal after a-z -> A-Z): in
    // Lista when given (store/Duplicados.h), else in the dictionary. The answer is the first equal
    // entry in the list's order, or in word-index order for the dictionary.
    bool BuscarDuplicado(TEntrada*& Encontrada, const TablaDuplicados* Lista = nullptr) const;
};

// The pool entries are carved from; null where they come from the plain heap (sanitizer
// builds, so that every entry is checked).
ReservaEntradas* ReservaDeEntradas();

using Grupo = std::vector<TEntrada*>;
using IndiceLetra = std::vector<Grupo>;

extern std::vector<std::unique_ptr<TEntrada>> Entradas;
extern std::array<IndiceLetra, 3> IndiceLetras;
// The key TextoClave, CompararEntradas, OrdenarEntradas and ConstruirIndice use: 0 word,
// 1 origin, 2 roots. RehacerIndices leaves it 0.
extern int CampoOrden;

// Empties the dictionary, the indexes and the palette, and sets CampoOrden to 0.
void ReiniciarDiccionario();

// The entries and indexes put aside while an import that replaces them runs.
struct DiccionarioApartado {
    std::vector<std::unique_ptr<TEntrada>> entradas;
    std::array<IndiceLetra, 3> indices;
};
// Moves the entries and indexes out, leaving both empty.
DiccionarioApartado ApartarDiccionario();
// Puts them back, replacing (and destroying) whatever is there.
void RestaurarDiccionario(DiccionarioApartado&& apartado);

// Long operations report their status texts ("Ordenando... 33%", "Cargando datos... 84%")
// here; an empty text clears the status.
void FijarAvisoEstado(std::function<void(const std::string&)> aviso);
void AvisarEstado(const std::string& texto);

// --- Folding and ordering --------------------------------------------------------------

std::string NormalizarTexto(std::string_view texto, bool SoloInicial);
unsigned char PrimerSignificativo(std::string_view texto);
unsigned char LetraInicial(std::string_view texto);
// The ordering key of a text: folded, upper-cased, leading non-letters removed. Two entries
// compare as the byte order of their keys.
std::string ClaveOrden(std::string_view texto);
// The same key written at destino (room for texto.size() bytes); answers its length.
size_t EscribirClaveOrden(std::string_view texto, char* destino);
// Two keys byte by byte as unsigned codes, a prefix before the longer text: -1, 0 or 1.
int CompararClaves(std::string_view a, std::string_view b);

// The field of a key: 0 Palabra, 1 Origen, 2 Raices; an empty text for any other key.
const std::string& CampoEntrada(const TEntrada& e, int campo);
const std::string& TextoClave(const TEntrada& e);
int CompararEntradas(const TEntrada& a, const TEntrada& b);

// Removes the entry from the three indexes and from Entradas (which destroys it); the rest
// keep their order, a group left empty stays, and CampoOrden is left at 2.
void BorrarEntrada(const TEntrada* entrada);
// The same for several entries at once, in one pass over each list.
void BorrarEntradas(std::span<const TEntrada* const> entradas);
