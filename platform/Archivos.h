// File reads and crash-safe file writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace plataforma {

// A file read piece by piece, so large files need no buffer of their own size.
class LectorArchivo {
public:
    // Throws ErrorApertura when the file cannot be opened (or is a folder).
    explicit LectorArchivo(const std::filesystem::path& ruta);
    ~LectorArchivo();
    LectorArchivo(const LectorArchivo&) = delete;
    LectorArchivo& operator=(const LectorArchivo&) = delete;

    // Up to n bytes into destino; 0 at the end. Throws ErrorApertura on a read error.
    size_t Leer(char* destino, size_t n);
    // The size the file had when it was opened; -1 when it is not a regular file.
    std::int64_t Tamano() const { return tamano_; }

private:
    int fd_ = -1;
    std::int64_t tamano_ = -1;
};

// The whole file. Throws ErrorApertura when it cannot be read.
std::string LeerArchivo(const std::filesystem::path& ruta);
// What is left of an open file, to its end.
std::string LeerTodo(LectorArchivo& lector);

// Writes a new file beside the target; Confirmar flushes it to disk and renames it over the
// target. On any failure, or when destroyed unconfirmed, the target is left untouched and
// the temporary file removed; failures throw ErrorGrabacion naming the file and the cause.
class EscritorArchivo {
public:
    explicit EscritorArchivo(const std::filesystem::path& destino);
    ~EscritorArchivo();
    EscritorArchivo(const EscritorArchivo&) = delete;
    EscritorArchivo& operator=(const EscritorArchivo&) = delete;

    void Escribir(std::string_view bytes);
    void Confirmar();

private:
    [[noreturn]] void Fallar(int err);
    std::filesystem::path destino_;
    std::filesystem::path temporal_;
    int fd_ = -1;
};

// The whole file at once, through EscritorArchivo.
void GrabarArchivo(const std::filesystem::path& ruta, std::string_view bytes);

} // namespace plataforma
