#include "platform/Colacion.h"

#include "platform/cp1252.h"

#include <algorithm>
#include <memory>
#include <unicode/coll.h>
#include <unicode/locid.h>

namespace plataforma {
namespace {

// ICU collators are not safe to share between threads; each thread gets its own.
const icu::Collator& Colador() {
    thread_local const std::unique_ptr<icu::Collator> colador = [] {
        UErrorCode estado = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale("es"), estado));
        if (U_FAILURE(estado) || !c) {
            estado = U_ZERO_ERROR;
            c.reset(icu::Collator::createInstance(icu::Locale::getRoot(), estado));
        }
        c->setStrength(icu::Collator::SECONDARY);
        return c;
    }();
    return *colador;
}

} // namespace

void AgregarParaColacion(std::u16string& destino, std::string_view texto) {
    // Every Windows-1252 character lies in the Basic Multilingual Plane: one unit each.
    for (char c : texto)
        destino += static_cast<char16_t>(cp1252::AUnicode(static_cast<unsigned char>(c)));
}

std::u16string ParaColacion(std::string_view texto) {
    std::u16string u;
    u.reserve(texto.size());
    AgregarParaColacion(u, texto);
    return u;
}

int CompararSinCaso(std::u16string_view a, std::u16string_view b) {
    UErrorCode estado = U_ZERO_ERROR;
    const auto r = Colador().compare(a.data(), static_cast<int32_t>(a.size()), b.data(),
                                     static_cast<int32_t>(b.size()), estado);
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

int CompararSinCaso(std::string_view a, std::string_view b) {
    return CompararSinCaso(ParaColacion(a), ParaColacion(b));
}

void OrdenarSinCaso(std::vector<std::string>& lineas) {
    std::stable_sort(lineas.begin(), lineas.end(), [](const std::string& a, const std::string& b) {
        return CompararSinCaso(a, b) < 0;
    });
}

} // namespace plataforma
