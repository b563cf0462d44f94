// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A document's lines as the readers give them: Windows-1252 text, one line per paragraph.
#pragma once

#include "platform/MemoriaCeros.h"

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

namespace plataforma {

// What a line may hold: control characters other than the tab are no text (a NUL would cut
// a field of the dictionary file), and a line end ends the line instead. The rule of both
// readers, for bytes of Windows-1252 and for Unicode code points alike.
constexpr bool EsTextoDeLinea(char32_t c) {
    return c >= 0x20 || c == '\t';
}

// A document's lines held compactly: one buffer with every line followed by "\n" (a line
// never holds one), and where every 64th line begins. A line costs its bytes and one more;
// reaching a line by its number walks at most 63 others, walking them in order none.
class Lineas {
public:
    class Iterador {
    public:
        using iterator_concept = std::forward_iterator_tag;
        using iterator_category = std::input_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;

        Iterador() = default;
        std::string_view operator*() const {
            return {inicio_, static_cast<size_t>(fin_ - inicio_)};
        }
        Iterador& operator++();
        Iterador operator++(int) {
            Iterador antes = *this;
            ++*this;
            return antes;
        }
        bool operator==(const Iterador& otro) const { return inicio_ == otro.inicio_; }

    private:
        friend class Lineas;
        Iterador(const char* inicio, const char* limite);
        const char* inicio_ = nullptr; // the line's first byte
        const char* fin_ = nullptr;    // its "\n"
        const char* limite_ = nullptr; // the end of the buffer
    };

    Lineas() = default;
    Lineas(const Lineas& otras);
    Lineas(Lineas&& otras) noexcept;
    Lineas& operator=(Lineas otras) noexcept;
    ~Lineas() = default;
    Lineas(std::initializer_list<std::string_view> lineas);
    template <std::ranges::input_range R>
    requires std::convertible_to<std::ranges::range_reference_t<const R>, std::string_view>
    explicit Lineas(const R& lineas) {
        for (std::string_view l : lineas)
            Agregar(l);
    }

    size_t size() const { return cantidad_; }
    // Line i, i < size().
    std::string_view operator[](size_t i) const;
    Iterador begin() const { return {texto_.begin(), texto_.begin() + tamano_}; }
    Iterador end() const {
        const char* fin = texto_.begin() + tamano_;
        return {fin, fin};
    }

    // The lines, each followed by "\n", as one text.
    std::string_view Texto() const { return {texto_.begin(), tamano_}; }

    // Appends a line; it must not hold "\n".
    void Agregar(std::string_view linea);
    // Room for this many bytes of lines and line ends, so the buffer is not moved while it
    // grows; room never written costs no memory.
    void Reservar(size_t bytes);

    // A line written in place, for a reader that makes it of many short pieces and would
    // otherwise copy it twice: its bytes go from Escritura() on, within Libre() bytes;
    // Ampliar gives room for n more bytes after escrito (a pointer past Escritura()), keeping
    // those written, and returns where escrito now is; Terminar(fin) makes the bytes from
    // Escritura() to fin the next line and needs one byte of room at fin for its "\n".
    char* Escritura() { return texto_.begin() + tamano_; }
    size_t Libre() const { return texto_.size() - tamano_; }
    char* Ampliar(char* escrito, size_t n);
    // Makes the room from escrito on, up to n bytes, ready to be written, in one call to the
    // system rather than one page fault per page (each costly where the system is itself
    // virtual). Only a hint: it changes no byte and may do nothing.
    void Anticipar(const char* escrito, size_t n) const;
    void Terminar(char* fin) {
        if (cantidad_ % kPaso == 0) marcas_.push_back(tamano_);
        *fin = '\n';
        tamano_ = static_cast<size_t>(fin - texto_.begin()) + 1;
        ++cantidad_;
    }

private:
    static constexpr size_t kPaso = 64;
    // A buffer of this capacity holding the first bytes used; returns the end of those.
    char* Mover(size_t usados, size_t capacidad);
    // Memory straight from the system when large (on huge pages where it offers them): the
    // pages of room no line reached cost nothing, the others fault in 2 MB at a time.
    ArregloCeros<char> texto_;
    size_t tamano_ = 0;
    std::vector<size_t> marcas_; // where lines 0, 64, 128, ... begin
    size_t cantidad_ = 0;
};

} // namespace plataforma
