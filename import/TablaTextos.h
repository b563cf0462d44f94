// A flat hash table from texts to small values, built once and then looked up by the million
// (language labels, special-case words). The table views its texts: they must outlive it.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

template <typename V> class TablaTextos {
public:
    // Keeps the first value given for a text.
    void Agregar(std::string_view texto, V valor) {
        if ((cantidad_ + 1) * 2 > celdas_.size()) Crecer();
        const size_t h = std::hash<std::string_view>{}(texto);
        for (size_t i = h & (celdas_.size() - 1);; i = (i + 1) & (celdas_.size() - 1)) {
            Celda& c = celdas_[i];
            if (!c.usada) {
                c = {h, texto, valor, true};
                ++cantidad_;
                return;
            }
            if (c.hash == h && c.texto == texto) return;
        }
    }

    const V* Buscar(std::string_view texto) const {
        if (cantidad_ == 0) return nullptr;
        const size_t h = std::hash<std::string_view>{}(texto);
        for (size_t i = h & (celdas_.size() - 1);; i = (i + 1) & (celdas_.size() - 1)) {
            const Celda& c = celdas_[i];
            if (!c.usada) return nullptr;
            if (c.hash == h && c.texto == texto) return &c.valor;
        }
    }

    void Vaciar() {
        celdas_ = {};
        cantidad_ = 0;
    }

private:
    struct Celda {
        size_t hash = 0;
        std::string_view texto;
        V valor{};
        bool usada = false;
    };
    void Crecer() {
        std::vector<Celda> viejas(celdas_.empty() ? 16 : celdas_.size() * 2);
        viejas.swap(celdas_);
        for (const Celda& c : viejas)
            if (c.usada)
                for (size_t i = c.hash & (celdas_.size() - 1);; i = (i + 1) & (celdas_.size() - 1))
                    if (!celdas_[i].usada) {
                        celdas_[i] = c;
                        break;
                    }
    }
    std::vector<Celda> celdas_;
    size_t cantidad_ = 0;
};
