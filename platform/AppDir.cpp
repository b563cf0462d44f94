#include "platform/AppDir.h"

#include <system_error>

namespace plataforma {
namespace {
std::filesystem::path& Fijado() {
    static std::filesystem::path dir;
    return dir;
}
} // namespace

std::filesystem::path DirectorioPrograma() {
    if (!Fijado().empty()) return Fijado();
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path(ec) : exe.parent_path();
}

void FijarDirectorioPrograma(const std::filesystem::path& dir) {
    Fijado() = dir;
}

} // namespace plataforma
