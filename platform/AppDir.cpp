// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/AppDir.h"

#include <system_error>

namespace plataforma {
namespace {
std::filesystem::path& RutaFijada() {
    static std::filesystem::path ruta;
    return ruta;
}
std::filesystem::path& DirectorioFijado() {
    static std::filesystem::path dir;
    return dir;
}
} // namespace

std::filesystem::path RutaPrograma() {
    if (!RutaFijada().empty()) return RutaFijada();
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe;
}

void FijarRutaPrograma(const std::filesystem::path& ruta) {
    RutaFijada() = ruta;
}

std::filesystem::path DirectorioPrograma() {
    if (!DirectorioFijado().empty()) return DirectorioFijado();
    const auto exe = RutaPrograma();
    std::error_code ec;
    return exe.empty() ? std::filesystem::current_path(ec) : exe.parent_path();
}

void FijarDirectorioPrograma(const std::filesystem::path& dir) {
    DirectorioFijado() = dir;
}

} // namespace plataforma
