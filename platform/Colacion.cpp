// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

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

// Every Windows-1252 character lies in the Basic Multilingual Plane: one unit each.
void AUnicode(std::string_view texto, std::u16string& destino) {
    destino.clear();
    for (char c : texto)
        destino += static_cast<char16_t>(cp1252::AUnicode(static_cast<unsigned char>(c)));
}

} // namespace

int CompararSinCaso(std::string_view a, std::string_view b) {
    std::u16string ua, ub;
    AUnicode(a, ua);
    AUnicode(b, ub);
    UErrorCode estado = U_ZERO_ERROR;
    const auto r = Colador().compare(ua.data(), static_cast<int32_t>(ua.size()), ub.data(),
                                     static_cast<int32_t>(ub.size()), estado);
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

void ClaveColacion(std::string_view texto, std::string& destino) {
    thread_local std::u16string u;
    AUnicode(texto, u);
    // The whole buffer is offered; a key that does not fit is asked for again, its size known.
    destino.resize(destino.capacity());
    for (;;) {
        const int32_t largo = Colador().getSortKey(u.data(), static_cast<int32_t>(u.size()),
                                                   reinterpret_cast<uint8_t*>(destino.data()),
                                                   static_cast<int32_t>(destino.size()));
        // At least the closing zero, which the key goes without.
        const size_t necesario = static_cast<size_t>(std::max<int32_t>(largo, 1));
        if (necesario <= destino.size()) {
            destino.resize(necesario - 1);
            return;
        }
        destino.resize(necesario);
    }
}

void OrdenarSinCaso(std::vector<std::string>& lineas) {
    std::stable_sort(lineas.begin(), lineas.end(), [](const std::string& a, const std::string& b) {
        return CompararSinCaso(a, b) < 0;
    });
}

} // namespace plataforma
