// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Lineas.h"

#include <cstring>

namespace plataforma {
namespace {

const char* FinDeLinea(const char* inicio, const char* limite) {
    const void* fin = std::memchr(inicio, '\n', static_cast<size_t>(limite - inicio));
    return fin != nullptr ? static_cast<const char*>(fin) : limite;
}

} // namespace

Lineas::Iterador::Iterador(const char* inicio, const char* limite)
    : inicio_(inicio), fin_(FinDeLinea(inicio, limite)), limite_(limite) {}

Lineas::Iterador& Lineas::Iterador::operator++() {
    inicio_ = fin_ + 1;
    fin_ = FinDeLinea(inicio_, limite_);
    return *this;
}

Lineas::Lineas(std::initializer_list<std::string_view> lineas) {
    for (std::string_view l : lineas)
        Agregar(l);
}

std::string_view Lineas::operator[](size_t i) const {
    const char* limite = texto_.data() + texto_.size();
    Iterador it(texto_.data() + marcas_[i / kPaso], limite);
    for (size_t k = i % kPaso; k > 0; --k)
        ++it;
    return *it;
}

void Lineas::Agregar(std::string_view linea) {
    if (cantidad_ % kPaso == 0) marcas_.push_back(texto_.size());
    texto_ += linea;
    texto_ += '\n';
    ++cantidad_;
}

} // namespace plataforma
