#include "platform/Colacion.h"

#include "platform/cp1252.h"

#include <algorithm>
#include <memory>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace plataforma {
namespace {

icu::UnicodeString AUnicodeIcu(std::string_view s) {
    icu::UnicodeString u;
    for (char c : s)
        u.append(static_cast<UChar32>(cp1252::AUnicode(static_cast<unsigned char>(c))));
    return u;
}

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

int CompararSinCaso(std::string_view a, std::string_view b) {
    UErrorCode estado = U_ZERO_ERROR;
    const auto r = Colador().compare(AUnicodeIcu(a), AUnicodeIcu(b), estado);
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

void OrdenarSinCaso(std::vector<std::string>& lineas) {
    std::stable_sort(lineas.begin(), lineas.end(), [](const std::string& a, const std::string& b) {
        return CompararSinCaso(a, b) < 0;
    });
}

} // namespace plataforma
