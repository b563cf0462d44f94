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

// posix_spawnp is handed this process's own environment, so each program it starts sees the same
// PATH and desktop variables.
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
        // A backslash is doubled before anything else, so the escapes this function adds can be
        // told apart from backslashes that were in the text.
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

// Escapes all five special characters, so the result fits both element text and double-quoted
// attributes, which PaqueteMime uses for each.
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
    // Numbered from 1: index 0 gives "<id>-documento-1". PaqueteMime and ContenidoTipo both name
    // icons through this, so the name in the MIME package matches an icon's file name.
    return tipo.id + "-documento-" + std::to_string(indice + 1);
}

std::string EntradaEscritorio(const TipoDeArchivo& tipo) {
    std::string r = "[Desktop Entry]\nType=Application\n";
    auto valor = [&r](std::string_view clave, std::string_view texto) {
        (((r += clave) += '=') += EscaparValor(texto)) += '\n';
    };
    // A key with no text is left out; an English text goes under <key>[en].
    auto texto = [&](std::string_view clave, const TextoEscritorio& t) {
        // With no Spanish text the key is left out entirely, even if an English text is set.
        if (t.espanol.empty()) return;
        valor(clave, t.espanol);
        if (!t.ingles.empty()) valor(std::string(clave) + "[en]", t.ingles);
    };
    valor("Name", tipo.nombre);
    texto("GenericName", tipo.nombreGenerico);
    texto("Comment", tipo.comentario);
    // Exec comes next and is added directly: LineaExec already runs its result through
    // EscaparValor, and passing it through valor would double its backslashes a second time.
    valor("Icon", tipo.id);
    ((r += "Exec=") += LineaExec(tipo.programa, "%f")) += '\n';
    r += "Terminal=false\n";
    // MimeType is a list whose items each end in ";": "application/x-a" is written as
    // "application/x-a;".
    valor("MimeType", tipo.tipoMime + ';');
    valor("Categories", tipo.categorias);
    texto("Keywords", tipo.palabrasClave);
    return r;
}

std::string PaqueteMime(const TipoDeArchivo& tipo) {
    std::string r = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    r += "  <mime-type type=\"" + EscaparXml(tipo.tipoMime) + "\">\n";
    r += "    <comment>" + EscaparXml(tipo.descripcion) + "</comment>\n";
    // Names only the document icon at iconoElegido, numbered the same way as the icon files.
    r += "    <icon name=\"" + EscaparXml(IconoDocumento(tipo, tipo.iconoElegido)) + "\"/>\n";
    r += "    <glob pattern=\"" + EscaparXml(tipo.patron) + "\"/>\n";
    r += "  </mime-type>\n</mime-info>\n";
    return r;
}

// Every file of the type under `datos`, with its bytes.
std::vector<std::pair<fs::path, std::string>> ContenidoTipo(const TipoDeArchivo& tipo,
                                                            const fs::path& datos) {
    // The order here is the order EscribirTipoDeArchivo writes in and ArchivosDeTipo reports:
    // desktop entry, MIME package, program icons, document icons, then metainfo. Writing and
    // removing both build their bytes here, so removal compares against exactly what was written.
    std::vector<std::pair<fs::path, std::string>> archivos = {
        {datos / "applications" / (tipo.id + ".desktop"), EntradaEscritorio(tipo)},
        {datos / "mime" / "packages" / (tipo.id + ".xml"), PaqueteMime(tipo)},
    };
    auto icono = [&](const std::vector<VersionIcono>& versiones, std::string_view contexto,
                     const std::string& nombre) {
        // One file per version, in that version's size folder: carpeta "32x32" and extension "png"
        // for the name "x" give icons/hicolor/32x32/<contexto>/x.png.
        for (const VersionIcono& v : versiones)
            archivos.emplace_back(datos / "icons" / "hicolor" / v.carpeta / contexto /
                                      (nombre + '.' + v.extension),
                                  v.bytes);
    };
    icono(tipo.iconoPrograma, "apps", tipo.id);
    for (size_t i = 0; i < tipo.iconosDocumento.size(); ++i)
        icono(tipo.iconosDocumento[i], "mimetypes", IconoDocumento(tipo, i));
    if (!tipo.metainfo.empty())
        archivos.emplace_back(datos / "metainfo" / (tipo.id + ".metainfo.xml"), tipo.metainfo);
    return archivos;
}

void CrearCarpeta(const fs::path& carpeta) {
    std::error_code ec;
    // A folder that already exists is no error; any failure becomes ErrorGrabacion with the
    // system's reason.
    fs::create_directories(carpeta, ec);
    if (ec)
        throw ErrorGrabacion("No se pudo crear la carpeta \"" + carpeta.string() +
                             "\": " + RazonSistema(ec.value()));
}

// A file that already holds these bytes is left alone.
void GrabarSiCambia(const fs::path& ruta, std::string_view bytes) {
    CrearCarpeta(ruta.parent_path());
    std::error_code ec;
    // If the status cannot be read, the path counts as no regular file, so it is written without
    // comparing.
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
    // An unset, empty or relative XDG_DATA_HOME falls back to the home folder.
    if (datos && fs::path(datos).is_absolute()) return datos;
    const char* casa = std::getenv("HOME");
    // Unset or empty HOME gives an empty path, which callers must check before joining folders
    // onto it.
    if (!casa || !*casa) return {};
    return fs::path(casa) / ".local" / "share";
}

std::string LineaExec(const fs::path& programa, std::string_view codigos) {
    // Quotes only where the format requires them: launchers that split Exec on blanks
    // themselves (xdg-open with no desktop detected) take a quote as part of the program's name.
    constexpr std::string_view kReservados = " \t\n\"'\\><~|&;$*?#()`";
    const std::string& ruta = programa.native();
    // Any reserved character quotes the whole path. "%" is not reserved, so "/a%b" stays unquoted
    // and becomes "/a%%b", leaving it from being read as a field code.
    const bool citar = ruta.find_first_of(kReservados) != std::string::npos;
    std::string linea = citar ? "\"" : "";
    for (char c : ruta) {
        // Only reached in quoted form, since these four characters all force quoting: "/tmp/a$b"
        // becomes "\"/tmp/a\\$b\" %f". The backslash is doubled once more by EscaparValor below.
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
        // GrabarSiCambia throws on the first failure; files written before it stay in place.
        GrabarSiCambia(ruta, bytes);
        rutas.push_back(ruta);
    }
    return rutas;
}

std::vector<fs::path> QuitarTipoDeArchivo(const TipoDeArchivo& tipo, const fs::path& datos) {
    std::vector<fs::path> quitados;
    for (const auto& [ruta, bytes] : ContenidoTipo(tipo, datos)) {
        std::error_code ec;
        // symlink_status does not follow links, so a symbolic link, or a path whose status cannot
        // be read, is skipped and neither the link nor its target is removed.
        if (!fs::is_regular_file(fs::symlink_status(ruta, ec))) continue;
        try {
            // A file whose bytes differ from what would be written is left alone, since it was
            // changed or belongs to other contents.
            if (LeerArchivo(ruta) != bytes) continue;
        } catch (const ErrorApertura&) {
            continue; // unreadable: not known to be ours
        }
        // If remove returns false with no error code, the file was already gone; it is still
        // reported as removed.
        if (!fs::remove(ruta, ec) && ec)
            throw ErrorGrabacion("No se pudo borrar \"" + ruta.string() +
                                 "\": " + RazonSistema(ec.value()));
        quitados.push_back(ruta);
    }
    return quitados;
}

void ActualizarBasesEscritorio(const fs::path& datos) {
    // A missing tool is passed over silently. A run that fails throws ErrorVorna, and the desktop
    // database update after it does not happen.
    EjecutarSiExiste({"update-mime-database", (datos / "mime").string()});
    EjecutarSiExiste({"update-desktop-database", (datos / "applications").string()});
}

void HacerPredeterminado(const TipoDeArchivo& tipo) {
    // The result is ignored: without xdg-mime, no default is set and no error is raised.
    EjecutarSiExiste({"xdg-mime", "default", tipo.id + ".desktop", tipo.tipoMime});
}

bool EjecutarSiExiste(const std::vector<std::string>& argumentos) {
    std::vector<char*> argv;
    for (const std::string& a : argumentos)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const std::string& programa = argumentos.front();
    pid_t pid = 0;
    // posix_spawnp returns its error number instead of setting errno; ENOENT means PATH holds no
    // such program.
    const int error = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error == ENOENT) return false;
    if (error != 0)
        throw ErrorVorna("No se pudo ejecutar \"" + programa + "\": " + RazonSistema(error));
    int estado = 0;
    // waitpid is retried when a signal interrupts it; any other failure throws.
    while (::waitpid(pid, &estado, 0) < 0)
        if (errno != EINTR)
            throw ErrorVorna("No se supo cómo terminó \"" + programa +
                             "\": " + RazonSistema(errno));
    // Only a normal exit with status 0 succeeds: exit status 2 throws "terminó con el estado 2.",
    // a kill throws the signal's number.
    if (WIFEXITED(estado) && WEXITSTATUS(estado) == 0) return true;
    throw ErrorVorna("\"" + programa + "\" " +
                     (WIFEXITED(estado)
                          ? "terminó con el estado " + std::to_string(WEXITSTATUS(estado))
                          : "terminó por la señal " + std::to_string(WTERMSIG(estado))) +
                     ".");
}

} // namespace plataforma
