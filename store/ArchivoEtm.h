// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The .etm dictionary file: signature, flag byte, optional palette, entry records and the
// three index sections, all integers little-endian.
#pragma once

#include "platform/Archivos.h"
#include "platform/TColor.h"
#include "store/EntradaEtym.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Reads the fields of a .etm dictionary file, from memory or from the file piece by piece,
// refusing anything that would read past its end.
class LectorEtm {
public:
    explicit LectorEtm(std::string_view datos) : datos_(datos) {}
    // The file's `total` bytes, read as they are needed.
    LectorEtm(plataforma::LectorArchivo& archivo, std::uint64_t total)
        : pendientes_(total), archivo_(&archivo) {}
    std::int32_t LeerInt32();
    std::uint8_t LeerByte();
    void LeerBytes(void* destino, size_t n);
    // The next n bytes; valid until the next read.
    std::string_view Tomar(size_t n);
    std::uint64_t Restantes() const { return datos_.size() - pos_ + pendientes_; }

private:
    void Rellenar(size_t n);
    std::string_view datos_;
    size_t pos_ = 0;
    std::uint64_t pendientes_ = 0; // bytes of the file not read yet
    plataforma::LectorArchivo* archivo_ = nullptr;
    std::string buf_;
};

// The palette entry colours are written by when UsarPaleta is set: ColoresEnPaleta slots in
// use. ArmarPaleta fills it before a save; a load takes it from the file.
extern std::array<TColor, 256> Paleta;
extern int ColoresEnPaleta;
extern bool UsarPaleta;

std::string LeerCadena(LectorEtm& flujo);
void GrabarCadena(std::string& flujo, std::string_view texto);
void LeerIndice(LectorEtm& flujo, IndiceLetra& indice,
                const std::vector<std::unique_ptr<TEntrada>>& entradas);
void GrabarIndice(std::string& flujo, const IndiceLetra& indice);
void ArmarPaleta();

// Replaces the dictionary with the file's. Throws ErrorApertura (cannot be read),
// ErrorFormato (not a dictionary file) or ErrorDanado; on any failure the dictionary in
// memory is exactly as it was. Returns true.
bool CargarDiccionario(const std::filesystem::path& archivo);
// The file image of the dictionary as it stands (updates the palette).
std::string ImagenDiccionario();
// Writes the dictionary; throws ErrorGrabacion and leaves an existing file intact on failure.
// With Copia::DeSeguridad an existing file is first kept beside it, as NAME.bak (see
// plataforma::EscritorArchivo).
void GrabarDiccionario(const std::filesystem::path& archivo,
                       plataforma::Copia copia = plataforma::Copia::No);
