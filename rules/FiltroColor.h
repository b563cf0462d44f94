// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Colour rules: a test on one text field of an entry and the colour an entry that passes it
// takes; the user's list of them and the fixed pair the two known index documents use.
#pragma once

#include "store/EntradaEtym.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TFiltroColor {
public:
    // Field codes (bits 5 and 6 of Codigos).
    static constexpr std::uint8_t CampoPalabra = 96;
    static constexpr std::uint8_t CampoLenguaje = 64;
    static constexpr std::uint8_t CampoRaiz = 32;
    // Operator codes (bits 2 to 4).
    static constexpr std::uint8_t Contiene = 24;
    static constexpr std::uint8_t NoContiene = 20;
    static constexpr std::uint8_t Es = 12;
    static constexpr std::uint8_t NoEs = 16;
    static constexpr std::uint8_t ComienzaCon = 8;
    static constexpr std::uint8_t TerminaCon = 4;
    // Letter-case codes (bits 0 and 1), used only by the first-letter test.
    static constexpr std::uint8_t Minusculas = 1;
    static constexpr std::uint8_t Mayusculas = 2;

    bool Activo = true;
    TColor Color = 0;

    const std::string& Nombre() const { return nombre_; }
    const std::string& Texto() const { return texto_; }
    std::uint8_t Codigos() const { return codigos_; }

    // Longer texts (30 and 40 characters at most) and codes out of range are ignored.
    void SetNombre(std::string_view nombre);
    void SetTexto(std::string_view texto);
    void SetCampo(std::uint8_t codigo);
    void SetOperador(std::uint8_t codigo);
    void SetCaso(std::uint8_t codigo);

    std::uint8_t GetCampo() const { return codigos_ & 96; }
    std::uint8_t GetOperador() const { return codigos_ & 28; }
    std::uint8_t GetCaso() const { return codigos_ & 3; }

    // Whether the entry passes the test: byte for byte, case and accents count.
    bool Coincide(const TEntrada& entrada) const;

private:
    std::uint8_t codigos_ = 0;
    std::string nombre_ = "sin t\xEDtulo";
    std::string texto_;
};

// The user's rules, in the order they were made; empty at start.
extern std::vector<std::unique_ptr<TFiltroColor>> ListaFiltros;
void ReiniciarFiltros();

// Gives the entry the colour of the first active rule it passes; otherwise leaves it.
void AplicarFiltros(TEntrada& entrada, std::span<const TFiltroColor> lista);
void AplicarFiltros(TEntrada& entrada, const std::vector<std::unique_ptr<TFiltroColor>>& lista);

// The two index documents the program knows by name.
enum class DocumentoConocido { Ninguno, Index, Index2t };

// By the name part of the path in ASCII lower case: "index.rtf" or "index2t.rtf".
DocumentoConocido ReconocerDocumento(const std::filesystem::path& archivo);

// The pair of first-letter rules for a known document (not Ninguno), coloured from
// Configuracion as it stands: lower-case headwords ColorIngles for "index.rtf" and
// ColorElfico for "index2t.rtf", upper-case headwords ColorElfico.
std::array<TFiltroColor, 2> ParEspecial(DocumentoConocido documento);
