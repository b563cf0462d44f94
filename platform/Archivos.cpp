#include "platform/Archivos.h"

#include "platform/Errores.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plataforma {
namespace {

struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

[[noreturn]] void FallaGrabacion(const std::filesystem::path& ruta, int err) {
    throw ErrorGrabacion("No se pudo grabar el archivo \"" + ruta.string() +
                         "\": " + std::strerror(err));
}

} // namespace

std::string LeerArchivo(const std::filesystem::path& ruta) {
    Descriptor d;
    d.fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (d.fd < 0 || ::fstat(d.fd, &st) != 0 || S_ISDIR(st.st_mode))
        throw ErrorApertura("No puede abrirse el archivo.");
    // Regular files are read straight into a buffer of their size; what goes past it (a pipe,
    // a file that grows meanwhile) is appended in pieces until the end.
    std::string datos(S_ISREG(st.st_mode) ? static_cast<size_t>(st.st_size) : 0, '\0');
    size_t hecho = 0;
    char pieza[1 << 16];
    for (;;) {
        const bool dentro = hecho < datos.size();
        const ssize_t n = dentro ? ::read(d.fd, datos.data() + hecho, datos.size() - hecho)
                                 : ::read(d.fd, pieza, sizeof pieza);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw ErrorApertura("No puede abrirse el archivo.");
        }
        if (n == 0) break;
        if (!dentro) datos.append(pieza, static_cast<size_t>(n));
        hecho += static_cast<size_t>(n);
    }
    datos.resize(hecho);
    return datos;
}

void GrabarArchivo(const std::filesystem::path& ruta, std::string_view bytes) {
    const auto carpeta = ruta.has_parent_path() ? ruta.parent_path() : std::filesystem::path(".");
    std::string plantilla = (carpeta / ("." + ruta.filename().string() + ".XXXXXX")).string();
    Descriptor d;
    d.fd = ::mkstemp(plantilla.data());
    if (d.fd < 0) FallaGrabacion(ruta, errno);
    const std::filesystem::path temporal = plantilla;
    auto fallar = [&](int err) {
        ::close(d.fd);
        d.fd = -1;
        ::unlink(temporal.c_str());
        FallaGrabacion(ruta, err);
    };
    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    struct stat st {};
    const mode_t modo = ::stat(ruta.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    if (::fchmod(d.fd, modo) != 0) fallar(errno);
    size_t hecho = 0;
    while (hecho < bytes.size()) {
        const ssize_t n = ::write(d.fd, bytes.data() + hecho, bytes.size() - hecho);
        if (n < 0) {
            if (errno == EINTR) continue;
            fallar(errno);
        }
        hecho += static_cast<size_t>(n);
    }
    if (::fsync(d.fd) != 0) fallar(errno);
    if (::close(d.fd) != 0) {
        d.fd = -1;
        const int err = errno;
        ::unlink(temporal.c_str());
        FallaGrabacion(ruta, err);
    }
    d.fd = -1;
    if (::rename(temporal.c_str(), ruta.c_str()) != 0) {
        const int err = errno;
        ::unlink(temporal.c_str());
        FallaGrabacion(ruta, err);
    }
}

} // namespace plataforma
