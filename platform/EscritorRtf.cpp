#include "platform/EscritorRtf.h"

namespace plataforma {

EscritorRtf::EscritorRtf(std::string& salida, std::string_view fuente, int puntos)
    : salida_(salida) {
    salida_ += "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 ";
    salida_ += fuente;
    salida_ += ";}}\r\n\\pard\\plain\\f0\\fs";
    salida_ += std::to_string(puntos * 2); // half-points
    salida_ += ' ';
}

void EscritorRtf::Parrafo() {
    // Paragraphs are separated, not terminated: a \par after the last one would add an
    // empty paragraph at the end of the document.
    if (!primero_) salida_ += "\\par\r\n";
    primero_ = false;
}

void EscritorRtf::Texto(std::string_view texto) {
    static const char kHex[] = "0123456789abcdef";
    for (const char c : texto) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\' || c == '{' || c == '}') {
            salida_ += '\\';
            salida_ += c;
        } else if (c == '\t') {
            salida_ += "\\tab ";
        } else if (u < 0x20 || u > 0x7E) {
            salida_ += "\\'";
            salida_ += kHex[u >> 4];
            salida_ += kHex[u & 15];
        } else {
            salida_ += c;
        }
    }
}

void EscritorRtf::Terminar() {
    salida_ += "}\r\n";
}

} // namespace plataforma
