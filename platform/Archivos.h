// Whole-file reads and crash-safe whole-file writes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace plataforma {

// The whole file. Throws ErrorApertura when it cannot be read.
std::string LeerArchivo(const std::filesystem::path& ruta);

// Writes the bytes to a new file beside the target, flushes it to disk and renames it over
// the target. On any failure the target is left untouched, the temporary file is removed,
// and ErrorGrabacion is thrown naming the file and the cause.
void GrabarArchivo(const std::filesystem::path& ruta, std::string_view bytes);

} // namespace plataforma
