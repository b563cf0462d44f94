#include "platform/Archivos.h"

#include "platform/Errores.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plataforma {

LectorArchivo::LectorArchivo(const std::filesystem::path& ruta) {
    fd_ = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) {
        if (fd_ >= 0) ::close(fd_);
        throw ErrorApertura("No puede abrirse el archivo.");
    }
    if (S_ISREG(st.st_mode)) tamano_ = st.st_size;
}

LectorArchivo::~LectorArchivo() {
    ::close(fd_);
}

size_t LectorArchivo::Leer(char* destino, size_t n) {
    for (;;) {
        const ssize_t r = ::read(fd_, destino, n);
        if (r >= 0) return static_cast<size_t>(r);
        if (errno != EINTR) throw ErrorApertura("No puede abrirse el archivo.");
    }
}

std::string LeerArchivo(const std::filesystem::path& ruta) {
    LectorArchivo lector(ruta);
    return LeerTodo(lector);
}

std::string LeerTodo(LectorArchivo& lector) {
    // A regular file is read straight into a buffer of its size; what goes past it (a pipe,
    // a file that grows meanwhile) is appended in pieces until the end.
    std::string datos(lector.Tamano() > 0 ? static_cast<size_t>(lector.Tamano()) : 0, '\0');
    size_t hecho = 0;
    char pieza[1 << 16];
    for (;;) {
        const bool dentro = hecho < datos.size();
        const size_t n = dentro ? lector.Leer(datos.data() + hecho, datos.size() - hecho)
                                : lector.Leer(pieza, sizeof pieza);
        if (n == 0) break;
        if (!dentro) datos.append(pieza, n);
        hecho += n;
    }
    datos.resize(hecho);
    return datos;
}

EscritorArchivo::EscritorArchivo(const std::filesystem::path& destino) : destino_(destino) {
    const auto carpeta =
        destino.has_parent_path() ? destino.parent_path() : std::filesystem::path(".");
    std::string plantilla = (carpeta / ("." + destino.filename().string() + ".XXXXXX")).string();
    fd_ = ::mkstemp(plantilla.data());
    if (fd_ < 0) Fallar(errno);
    temporal_ = plantilla;
    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    struct stat st {};
    const mode_t modo = ::stat(destino.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    if (::fchmod(fd_, modo) != 0) Fallar(errno);
}

EscritorArchivo::~EscritorArchivo() {
    if (fd_ >= 0) ::close(fd_);
    if (!temporal_.empty()) ::unlink(temporal_.c_str());
}

void EscritorArchivo::Fallar(int err) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporal_.empty()) ::unlink(temporal_.c_str());
    temporal_.clear();
    throw ErrorGrabacion("No se pudo grabar el archivo \"" + destino_.string() +
                         "\": " + std::strerror(err));
}

void EscritorArchivo::Escribir(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            Fallar(errno);
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

void EscritorArchivo::Confirmar() {
    if (::fsync(fd_) != 0) Fallar(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) Fallar(errno);
    if (::rename(temporal_.c_str(), destino_.c_str()) != 0) Fallar(errno);
    temporal_.clear();
}

void GrabarArchivo(const std::filesystem::path& ruta, std::string_view bytes) {
    EscritorArchivo escritor(ruta);
    escritor.Escribir(bytes);
    escritor.Confirmar();
}

} // namespace plataforma
