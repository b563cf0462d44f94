// The document reader on arbitrary bytes: RTF or plain text, it must give lines and never
// crash, hang or read outside the input. Every line is Windows-1252 text without line ends.
#include "platform/LectorDocumento.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, size_t n) {
    const std::string_view bytes(reinterpret_cast<const char*>(datos), n);
    size_t total = 0;
    for (const std::string& linea : plataforma::LineasDocumento(bytes)) {
        if (linea.find_first_of("\r\n") != std::string::npos) std::abort();
        total += linea.size();
    }
    // Every character comes from at least one input byte (a cell mark gives one tab, a
    // \'hh or a \uN with its fallback one character).
    if (total > n) std::abort();
    return 0;
}
