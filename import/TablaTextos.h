// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A flat hash table from texts to small values, built once and then looked up by the million
// (language labels, special-case words). The table views its texts: they must outlive it.
// Cells are 8 bytes (a piece of the hash and an index), so a table of thousands of words
// stays in the processor's cache.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

template <typename V> class TablaTextos {
public:
    // Keeps the first value given for a text.
    void Agregar(std::string_view texto, V valor) {
        if (Buscar(texto)) return;
        if ((textos_.size() + 1) * 2 > celdas_.size()) Crecer();
        textos_.emplace_back(texto, valor);
        Colocar(std::hash<std::string_view>{}(texto), static_cast<std::uint32_t>(textos_.size()));
    }

    const V* Buscar(std::string_view texto) const {
        if (textos_.empty()) return nullptr;
        const size_t h = std::hash<std::string_view>{}(texto);
        const std::uint32_t trozo = Trozo(h);
        const size_t mascara = celdas_.size() - 1;
        for (size_t i = h & mascara;; i = (i + 1) & mascara) {
            const Celda c = celdas_[i];
            if (c.numero == 0) return nullptr;
            if (c.trozo == trozo && textos_[c.numero - 1].first == texto)
                return &textos_[c.numero - 1].second;
        }
    }

    void Vaciar() {
        celdas_ = {};
        textos_ = {};
    }

private:
    struct Celda {
        std::uint32_t trozo = 0;
        std::uint32_t numero = 0; // 1 + the text's index; 0 for an empty cell
    };
    static std::uint32_t Trozo(size_t h) { return static_cast<std::uint32_t>(h >> 32); }
    void Colocar(size_t h, std::uint32_t numero) {
        const size_t mascara = celdas_.size() - 1;
        size_t i = h & mascara;
        while (celdas_[i].numero != 0)
            i = (i + 1) & mascara;
        celdas_[i] = {Trozo(h), numero};
    }
    void Crecer() {
        celdas_.assign(celdas_.empty() ? 16 : celdas_.size() * 2, Celda{});
        for (std::uint32_t k = 0; k < textos_.size(); ++k)
            Colocar(std::hash<std::string_view>{}(textos_[k].first), k + 1);
    }
    std::vector<Celda> celdas_;
    std::vector<std::pair<std::string_view, V>> textos_;
};
