// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// File reads and crash-safe file writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct stat;

namespace plataforma {

// What a reader takes besides regular files.
enum class Admite {
    SoloRegulares, // documents, side files, settings: a device or a FIFO could read forever
    TambienFlujos, // also pipes and devices (a dictionary, read only as far as it goes)
};

// A file read piece by piece, so large files need no buffer of their own size. Opening never
// blocks, not even on a FIFO that nobody writes.
class LectorArchivo {
public:
    // Throws ErrorApertura when the file cannot be opened, is a folder, or is not a regular
    // file and `admite` does not take it.
    explicit LectorArchivo(const std::filesystem::path& ruta,
                           Admite admite = Admite::SoloRegulares);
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

// The whole of a regular file. Throws ErrorApertura when it cannot be read.
std::string LeerArchivo(const std::filesystem::path& ruta);
// What is left of an open file, to its end.
std::string LeerTodo(LectorArchivo& lector);

// Replaces a file with new contents so that it holds either the old or the whole new bytes.
//
// The target is the file behind any symbolic links; anything there but a regular file (a
// folder, device, FIFO or socket) is refused before anything is written, and so are a file
// the user may not write ("El archivo es de solo lectura") and a path through a link another
// user left in a shared sticky folder such as /tmp. The new contents
// go to an unnamed file in the target's folder, which Confirmar flushes, links in and renames
// over the target, then flushes the folder; a save that fails, is abandoned or is killed
// leaves no file behind. Where the filesystem has no unnamed files a named temporary file
// (short enough for any target name) takes its place. The new file keeps the old one's mode,
// and its owner and group where the process may set them; a new file gets the mode the umask
// gives.
//
// When the folder does not let the process create a file but the target itself is writable,
// the bytes are kept in memory and written over the target in place by Confirmar, after
// space for them has been reserved.
//
// With Copia::DeSeguridad, a target that exists is first copied, byte for byte, to the same
// name with ".bak" added, written by these same rules and given the target's mode (an earlier
// backup is replaced). A backup that cannot be made fails the writer before the target is
// touched, naming the backup and the cause.
//
// Failures throw ErrorGrabacion naming the file and the cause, in Spanish.
enum class Copia { No, DeSeguridad };

class EscritorArchivo {
public:
    explicit EscritorArchivo(const std::filesystem::path& destino, Copia copia = Copia::No);
    ~EscritorArchivo();
    EscritorArchivo(const EscritorArchivo&) = delete;
    EscritorArchivo& operator=(const EscritorArchivo&) = delete;

    void Escribir(std::string_view bytes);
    void Confirmar();

private:
    enum class Modo { SinNombre, ConNombre, EnSitio };
    // `fallo` opens the message of every failure.
    EscritorArchivo(const std::filesystem::path& destino, Copia copia, const char* fallo);
    void CrearTemporal(bool existe, std::uint32_t modo);
    // The file the target's new contents replace, `nombre` in `carpeta`, copied to the backup.
    void GuardarCopia(int carpeta, const std::string& nombre, const struct stat& st);
    // Takes the contents of that file, and its owner, group and mode.
    void CopiarDe(int carpeta, const std::string& nombre, const struct stat& st);
    // The new file gets the owner and group of `st` where the process may set them, and its mode.
    void Heredar(const struct stat& st);
    void ConfirmarEnSitio();
    [[noreturn]] void Fallar(int err);
    [[noreturn]] void Fallar(const std::string& razon);
    [[noreturn]] void FallarAMedias(int err);
    void Cerrar();

    std::filesystem::path destino_; // as given, for messages
    const char* fallo_;
    std::string nombre_; // the real file's name in its folder
    int carpeta_ = -1;   // the real file's folder
    int fd_ = -1;
    Modo modo_ = Modo::SinNombre;
    std::string temporal_; // the name of a temporary file in the folder, while there is one
    std::string imagen_;   // EnSitio: everything written so far
    // Bytes written to the file, and how many of them the disk was asked to start on.
    static constexpr std::uint64_t kTramoEnvio = 1 << 20;
    std::uint64_t escrito_ = 0;
    std::uint64_t enviado_ = 0;
};

// How the writer makes its new file. Where the system allows, an unnamed file linked in
// through /proc; tests choose the ways of other systems: linked by its descriptor (no /proc),
// or a named temporary file (no unnamed files). It holds for every writer of the process.
enum class Via { Habitual, EnlacePorDescriptor, TemporalConNombre };
void ForzarVia(Via via);

// The whole file at once, through EscritorArchivo.
void GrabarArchivo(const std::filesystem::path& ruta, std::string_view bytes);

} // namespace plataforma
