// The directory of the running executable, where the program keeps lang.txt, the
// special-case files and vorna.ini.
#pragma once

#include <filesystem>

namespace plataforma {

// The directory of /proc/self/exe, unless a test has set another one.
std::filesystem::path DirectorioPrograma();

// For tests and for the GUI (which knows its own directory): replaces the directory above.
void FijarDirectorioPrograma(const std::filesystem::path& dir);

} // namespace plataforma
