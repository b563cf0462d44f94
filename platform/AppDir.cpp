// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/AppDir.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace plataforma {
namespace {
// Each setting lives in a function-local static for the whole process; an empty path, or an empty
// optional, means nothing was set.
std::filesystem::path& RutaFijada() {
    static std::filesystem::path ruta;
    return ruta;
}
std::filesystem::path& DirectorioFijado() {
    static std::filesystem::path dir;
    return dir;
}
std::optional<bool>& EscribibleFijado() {
    static std::optional<bool> escribible;
    return escribible;
}

// The variable's value when it is an absolute path; empty otherwise.
std::filesystem::path RutaDeEntorno(const char* variable) {
    const char* valor = std::getenv(variable);
    // An unset or relative value counts as unset; HOME=home/x, for example, gives an empty path.
    if (!valor || valor[0] != '/') return {};
    return valor;
}
} // namespace

std::filesystem::path RutaPrograma() {
    if (!RutaFijada().empty()) return RutaFijada();
    std::error_code ec;
    // If the link cannot be read, ec is set and the result is empty, which tells callers the
    // system gave no answer.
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
    // With the executable unknown, the current directory is used; if that also fails,
    // current_path(ec) returns an empty path.
    return exe.empty() ? std::filesystem::current_path(ec) : exe.parent_path();
}

void FijarDirectorioPrograma(const std::filesystem::path& dir) {
    DirectorioFijado() = dir;
}

bool DirectorioProgramaEscribible() {
    if (EscribibleFijado()) return *EscribibleFijado();
    if (::access(DirectorioPrograma().c_str(), W_OK) == 0) return true;
    // Only these refusals answer false; any other failure, ENOENT for instance, answers true.
    return errno != EACCES && errno != EPERM && errno != EROFS;
}

void FijarDirectorioProgramaEscribible(std::optional<bool> escribible) {
    EscribibleFijado() = escribible;
}

std::filesystem::path CarpetaConfiguracionUsuario() {
    // XDG_CONFIG_HOME wins over HOME when both are absolute.
    if (auto xdg = RutaDeEntorno("XDG_CONFIG_HOME"); !xdg.empty()) return xdg / "vorna";
    if (auto casa = RutaDeEntorno("HOME"); !casa.empty()) return casa / ".config" / "vorna";
    return {};
}

} // namespace plataforma
