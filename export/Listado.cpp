// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "export/Listado.h"

#include "platform/Archivos.h"
#include "platform/EscritorRtf.h"
#include "store/EntradaEtym.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The banner is Windows-1252 text, like the entry texts, and is written as it stands.
constexpr std::string_view kBanner = "Listado generado por Vorn\xEB v1.0";
// The listing reaches the file a piece at a time: no buffer the size of the listing.
constexpr size_t kPieza = 1 << 20;

// ListadoTexto appends to the caller's buffer, one CR LF line per call. Terminar has nothing to
// close for plain text.
class ListadoTexto {
public:
    explicit ListadoTexto(std::string& salida) : salida_(salida) {}
    void Linea(std::string_view texto) {
        salida_ += texto;
        salida_ += "\r\n";
    }
    void Entrada(const TEntrada& e) {
        salida_ += e.Palabra;
        salida_ += '\t';
        salida_ += e.Origen;
        salida_ += '\t';
        salida_ += e.Raices;
        salida_ += "\r\n";
    }
    void Terminar() {}

private:
    std::string& salida_;
};

// ListadoRtf writes through EscritorRtf into the same buffer. Its Terminar closes the document, so
// it must come after the last entry.
class ListadoRtf {
public:
    explicit ListadoRtf(std::string& salida) : rtf_(salida, "MS Sans Serif", 8) {}
    void Linea(std::string_view texto) { rtf_.Parrafo({texto}); }
    void Entrada(const TEntrada& e) { rtf_.Parrafo({e.Palabra, " (", e.Origen, ") ", e.Raices}); }
    void Terminar() { rtf_.Terminar(); }

private:
    plataforma::EscritorRtf rtf_;
};

// Both formats share this loop through the same Linea, Entrada and Terminar members. The buffer
// reserves twice a piece because it is handed on only after an entry line brings it to at least
// pieza bytes.
template <class Formato> void Escribir(const SalidaListado& salida, size_t pieza) {
    std::string buffer;
    buffer.reserve(2 * pieza);
    Formato formato(buffer);
    formato.Linea(kBanner);
    formato.Linea("");
    const std::uint64_t total = Entradas.size();
    std::uint64_t escritas = 0;
    for (const Grupo& g : IndiceLetras[0]) {
        for (const TEntrada* e : g) {
            formato.Entrada(*e);
            // The size is checked only after a whole entry line. With pieza 100 and a buffer at
            // 95, a 20-byte entry makes a 115-byte piece.
            if (buffer.size() >= pieza) {
                salida(buffer);
                buffer.clear();
            }
        }
        // Progress is counted per letter group against Entradas.size(). For example, 250 entries
        // written out of 1000 reports 25%.
        escritas += g.size();
        // An empty dictionary (groups emptied by deletions) counts as all written.
        const std::uint64_t porcentaje = total == 0 ? 100 : escritas * 100 / total;
        AvisarEstado("Exportando... " + std::to_string(porcentaje) + "%");
    }
    // Terminar runs before the last hand-on so that the RTF closing goes out in the final piece.
    // That last piece may be empty.
    formato.Terminar();
    salida(buffer);
}

} // namespace

bool ListadoDeTexto(const std::filesystem::path& archivo) {
    // The comparison is case-sensitive, so "x.TXT" gives RTF.
    return archivo.filename().string().ends_with(".txt");
}

void EscribirListado(bool texto, const SalidaListado& salida, size_t pieza) {
    if (texto)
        Escribir<ListadoTexto>(salida, pieza);
    else
        Escribir<ListadoRtf>(salida, pieza);
}

void ExportarListado(const std::filesystem::path& archivo) {
    AvisarEstado("Exportando...");
    try {
        // Confirmar runs only after every piece has been written. An exception skips it and leaves
        // any earlier file in place.
        plataforma::EscritorArchivo escritor(archivo);
        EscribirListado(
            ListadoDeTexto(archivo), [&](std::string_view bytes) { escritor.Escribir(bytes); },
            kPieza);
        escritor.Confirmar();
    } catch (...) {
        AvisarEstado("");
        throw;
    }
    AvisarEstado("");
}
