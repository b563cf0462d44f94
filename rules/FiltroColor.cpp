// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rules/FiltroColor.h"

#include "platform/Texto.h"
#include "settings/util_INI.h"

// The rules are held through unique_ptr, so a pointer taken from an element stays valid while the
// vector grows; erasing an element destroys its rule.
std::vector<std::unique_ptr<TFiltroColor>> ListaFiltros;

void ReiniciarFiltros() {
    ListaFiltros.clear();
}

namespace {

// 96, 28 and 3 cover bits 5–6, 2–4 and 0–1; each field, operator and case code lies inside its own
// mask, so the three share one byte.
constexpr std::uint8_t kMascaraCampo = 96;
constexpr std::uint8_t kMascaraOperador = 28;
constexpr std::uint8_t kMascaraCaso = 3;

bool EsLetraAscii(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// "comienza con" an empty text: does the field begin with a lower-case (1) or upper-case (2)
// letter, looking past one leading non-letter and the marks before the first letter.
bool PrimeraLetraEnCaso(std::string_view campo, std::uint8_t caso) {
    if (campo.empty()) return false;
    // One leading byte that is not an ASCII letter is skipped: "-abc" is tested from "abc", while
    // "-" leaves nothing and fails.
    if (!EsLetraAscii(campo[0])) campo.remove_prefix(1);
    if (campo.empty()) return false;
    const char c = NormalizarTexto(campo, true)[0];
    if (caso == TFiltroColor::Minusculas) return c >= 'a' && c <= 'z';
    if (caso == TFiltroColor::Mayusculas) return c >= 'A' && c <= 'Z';
    return false;
}

// Holds the loop once for both list types; regla turns an element into the rule it holds. The
// first active rule that matches sets the colour and ends the search, so earlier rules win over
// later ones.
template <typename Regla, typename Lista>
void AplicarPrimera(TEntrada& entrada, const Lista& lista, const Regla& regla) {
    for (const auto& r : lista) {
        const TFiltroColor& f = regla(r);
        if (f.Activo && f.Coincide(entrada)) {
            entrada.Color = f.Color;
            return;
        }
    }
}

} // namespace

void TFiltroColor::SetNombre(std::string_view nombre) {
    // A longer value is dropped and the previous name stays.
    if (nombre.size() <= 30) nombre_ = nombre;
}

void TFiltroColor::SetTexto(std::string_view texto) {
    if (texto.size() <= 40) texto_ = texto;
}

void TFiltroColor::SetCampo(std::uint8_t codigo) {
    if (codigo == CampoPalabra || codigo == CampoLenguaje || codigo == CampoRaiz)
        codigos_ = static_cast<std::uint8_t>((codigos_ & ~kMascaraCampo) | codigo);
}

void TFiltroColor::SetOperador(std::uint8_t codigo) {
    // Accepts only multiples of 4 from 4 to 24, the six operator codes. Example: codigos_ 105
    // (palabra, comienza con, minúsculas) set to Contiene gives (105 & ~28) | 24 = 121, with field
    // and case kept.
    if (codigo >= TerminaCon && codigo <= Contiene && codigo % 4 == 0)
        codigos_ = static_cast<std::uint8_t>((codigos_ & ~kMascaraOperador) | codigo);
}

void TFiltroColor::SetCaso(std::uint8_t codigo) {
    if (codigo == Minusculas || codigo == Mayusculas)
        codigos_ = static_cast<std::uint8_t>((codigos_ & ~kMascaraCaso) | codigo);
}

bool TFiltroColor::Coincide(const TEntrada& entrada) const {
    const std::string* campo = nullptr;
    // A field code of 0, as in a rule whose field was never set, matches no entry.
    switch (GetCampo()) {
    case CampoPalabra:
        campo = &entrada.Palabra;
        break;
    case CampoLenguaje:
        campo = &entrada.Origen;
        break;
    case CampoRaiz:
        campo = &entrada.Raices;
        break;
    default:
        return false;
    }
    const std::string_view t = *campo;
    switch (GetOperador()) {
    // With an empty text Contiene and TerminaCon never match and NoContiene always does; with "ar"
    // and the word "amar", Contiene and TerminaCon pass and ComienzaCon fails.
    case Contiene:
        return !texto_.empty() && t.find(texto_) != std::string_view::npos;
    case NoContiene:
        return texto_.empty() || t.find(texto_) == std::string_view::npos;
    case Es:
        return t == texto_;
    case NoEs:
        return t != texto_;
    case ComienzaCon:
        // An empty text turns ComienzaCon into the first-letter test, the only place the case code
        // is read.
        return texto_.empty() ? PrimeraLetraEnCaso(t, GetCaso()) : t.starts_with(texto_);
    case TerminaCon:
        return !texto_.empty() && t.ends_with(texto_);
    default:
        return false;
    }
}

void AplicarFiltros(TEntrada& entrada, std::span<const TFiltroColor> lista) {
    AplicarPrimera(entrada, lista, [](const TFiltroColor& f) -> const TFiltroColor& { return f; });
}

void AplicarFiltros(TEntrada& entrada, const std::vector<std::unique_ptr<TFiltroColor>>& lista) {
    AplicarPrimera(
        entrada, lista,
        [](const std::unique_ptr<TFiltroColor>& f) -> const TFiltroColor& { return *f; });
}

DocumentoConocido ReconocerDocumento(const std::filesystem::path& archivo) {
    const std::string nombre = MinusculasAscii(archivo.filename().string());
    if (nombre == "index.rtf") return DocumentoConocido::Index;
    if (nombre == "index2t.rtf") return DocumentoConocido::Index2t;
    return DocumentoConocido::Ninguno;
}

std::array<TFiltroColor, 2> ParEspecial(DocumentoConocido documento) {
    std::array<TFiltroColor, 2> par;
    // Both rules test the headword's first letter (palabra, ComienzaCon, empty text) and differ
    // only in case and colour, so at most one of them matches a given word.
    for (TFiltroColor& f : par) {
        f.SetCampo(TFiltroColor::CampoPalabra);
        f.SetOperador(TFiltroColor::ComienzaCon);
    }
    par[0].SetCaso(TFiltroColor::Minusculas);
    // The colours are copied now; a later change to Configuracion needs a new pair.
    par[0].Color = documento == DocumentoConocido::Index ? Configuracion.ColorIngles
                                                         : Configuracion.ColorElfico;
    par[1].SetCaso(TFiltroColor::Mayusculas);
    par[1].Color = Configuracion.ColorElfico;
    return par;
}
