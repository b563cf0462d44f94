// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Escritorio.h"

#include "platform/Archivos.h"
#include "platform/Errores.h"

#include <cerrno>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>

extern char** environ;

namespace plataforma {
namespace fs = std::filesystem;

namespace {

// Every string value of a desktop entry escapes these; it is undone before Exec is parsed.
std::string EscaparValor(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    for (char c : s) {
        switch (c) {
        case '\\':
            r += "\\\\";
            break;
        case '\n':
            r += "\\n";
            break;
        case '\t':
            r += "\\t";
            break;
        case '\r':
            r += "\\r";
            break;
        default:
            r += c;
        }
    }
    return r;
}

std::string EscaparXml(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    for (char c : s) {
        switch (c) {
        case '&':
            r += "&amp;";
            break;
        case '<':
            r += "&lt;";
            break;
        case '>':
            r += "&gt;";
            break;
        case '"':
            r += "&quot;";
            break;
        case '\'':
            r += "&apos;";
            break;
        default:
            r += c;
        }
    }
    return r;
}

std::string IconoDocumento(const TipoDeArchivo& tipo, size_t indice) {
    return tipo.id + "-documento-" + std::to_string(indice + 1);
}

std::string EntradaEscritorio(const TipoDeArchivo& tipo) {
    std::string r = "[Desktop Entry]\nType=Application\n";
    auto valor = [&r](std::string_view clave, std::string_view texto) {
        (((r += clave) += '=') += EscaparValor(texto)) += '\n';
    };
    valor("Name", tipo.nombre);
    valor("GenericName", tipo.nombreGenerico);
    valor("Comment", tipo.comentario);
    valor("Icon", tipo.id);
    ((r += "Exec=") += LineaExec(tipo.programa, "%f")) += '\n';
    r += "Terminal=false\n";
    valor("MimeType", tipo.tipoMime + ';');
    valor("Categories", tipo.categorias);
    return r;
}

std::string PaqueteMime(const TipoDeArchivo& tipo) {
    std::string r = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    r += "  <mime-type type=\"" + EscaparXml(tipo.tipoMime) + "\">\n";
    r += "    <comment>" + EscaparXml(tipo.descripcion) + "</comment>\n";
    r += "    <icon name=\"" + EscaparXml(IconoDocumento(tipo, tipo.iconoElegido)) + "\"/>\n";
    r += "    <glob pattern=\"" + EscaparXml(tipo.patron) + "\"/>\n";
    r += "  </mime-type>\n</mime-info>\n";
    return r;
}

// Every file of the type under `datos`, with its bytes.
std::vector<std::pair<fs::path, std::string>> ContenidoTipo(const TipoDeArchivo& tipo,
                                                            const fs::path& datos) {
    const fs::path iconos = datos / "icons" / "hicolor" / "32x32";
    std::vector<std::pair<fs::path, std::string>> archivos = {
        {datos / "applications" / (tipo.id + ".desktop"), EntradaEscritorio(tipo)},
        {datos / "mime" / "packages" / (tipo.id + ".xml"), PaqueteMime(tipo)},
        {iconos / "apps" / (tipo.id + ".png"), std::string(tipo.iconoPrograma)},
    };
    for (size_t i = 0; i < tipo.iconosDocumento.size(); ++i)
        archivos.emplace_back(iconos / "mimetypes" / (IconoDocumento(tipo, i) + ".png"),
                              tipo.iconosDocumento[i]);
    return archivos;
}

void CrearCarpeta(const fs::path& carpeta) {
    std::error_code ec;
    fs::create_directories(carpeta, ec);
    if (ec)
        throw ErrorGrabacion("No se pudo crear la carpeta \"" + carpeta.string() +
                             "\": " + RazonSistema(ec.value()));
}

// A file that already holds these bytes is left alone.
void GrabarSiCambia(const fs::path& ruta, std::string_view bytes) {
    CrearCarpeta(ruta.parent_path());
    std::error_code ec;
    if (fs::is_regular_file(ruta, ec)) {
        try {
            if (LeerArchivo(ruta) == bytes) return;
        } catch (const ErrorApertura&) {
            // Unreadable: replaced below like any other file that differs.
        }
    }
    GrabarArchivo(ruta, bytes);
}

} // namespace

fs::path DirectorioDatosUsuario() {
    const char* datos = std::getenv("XDG_DATA_HOME");
    if (datos && fs::path(datos).is_absolute()) return datos;
    const char* casa = std::getenv("HOME");
    if (!casa || !*casa) return {};
    return fs::path(casa) / ".local" / "share";
}

std::string LineaExec(const fs::path& programa, std::string_view codigos) {
    // Quotes only where the format requires them: launchers that split Exec on blanks
    // themselves (xdg-open with no desktop detected) take a quote as part of the program's name.
    constexpr std::string_view kReservados = " \t\n\"'\\><~|&;$*?#()`";
    const std::string& ruta = programa.native();
    const bool citar = ruta.find_first_of(kReservados) != std::string::npos;
    std::string linea = citar ? "\"" : "";
    for (char c : ruta) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') linea += '\\';
        if (c == '%') linea += '%';
        linea += c;
    }
    if (citar) linea += '"';
    (linea += ' ') += codigos;
    return EscaparValor(linea);
}

std::vector<fs::path> ArchivosDeTipo(const TipoDeArchivo& tipo, const fs::path& datos) {
    std::vector<fs::path> rutas;
    for (const auto& archivo : ContenidoTipo(tipo, datos))
        rutas.push_back(archivo.first);
    return rutas;
}

std::vector<fs::path> EscribirTipoDeArchivo(const TipoDeArchivo& tipo, const fs::path& datos) {
    std::vector<fs::path> rutas;
    for (const auto& [ruta, bytes] : ContenidoTipo(tipo, datos)) {
        GrabarSiCambia(ruta, bytes);
        rutas.push_back(ruta);
    }
    return rutas;
}

void ActualizarBasesEscritorio(const fs::path& datos) {
    EjecutarSiExiste({"update-mime-database", (datos / "mime").string()});
    EjecutarSiExiste({"update-desktop-database", (datos / "applications").string()});
}

void HacerPredeterminado(const TipoDeArchivo& tipo) {
    EjecutarSiExiste({"xdg-mime", "default", tipo.id + ".desktop", tipo.tipoMime});
}

bool EjecutarSiExiste(const std::vector<std::string>& argumentos) {
    std::vector<char*> argv;
    for (const std::string& a : argumentos)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const std::string& programa = argumentos.front();
    pid_t pid = 0;
    const int error = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error == ENOENT) return false;
    if (error != 0)
        throw ErrorVorna("No se pudo ejecutar \"" + programa + "\": " + RazonSistema(error));
    int estado = 0;
    while (::waitpid(pid, &estado, 0) < 0)
        if (errno != EINTR)
            throw ErrorVorna("No se supo cómo terminó \"" + programa +
                             "\": " + RazonSistema(errno));
    if (WIFEXITED(estado) && WEXITSTATUS(estado) == 0) return true;
    throw ErrorVorna("\"" + programa + "\" " +
                     (WIFEXITED(estado)
                          ? "terminó con el estado " + std::to_string(WEXITSTATUS(estado))
                          : "terminó por la señal " + std::to_string(WTERMSIG(estado))) +
                     ".");
}

} // namespace plataforma
