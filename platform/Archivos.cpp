#include "platform/Archivos.h"

#include "platform/Errores.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plataforma {

namespace fs = std::filesystem;

LectorArchivo::LectorArchivo(const fs::path& ruta, Admite admite) {
    // O_NONBLOCK keeps the open of a FIFO without a writer from waiting for one.
    fd_ = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    struct stat st {};
    const bool abierto = fd_ >= 0 && ::fstat(fd_, &st) == 0;
    const bool admitido = abierto && (S_ISREG(st.st_mode) ||
                                      (admite == Admite::TambienFlujos && !S_ISDIR(st.st_mode)));
    const int estado = admitido ? ::fcntl(fd_, F_GETFL) : -1;
    if (estado < 0 || ::fcntl(fd_, F_SETFL, estado & ~O_NONBLOCK) != 0) {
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

size_t LectorArchivo::LeerCompleto(char* destino, size_t n) {
    size_t hecho = 0;
    while (hecho < n) {
        const size_t r = Leer(destino + hecho, n - hecho);
        if (r == 0) break;
        hecho += r;
    }
    return hecho;
}

std::string LeerArchivo(const fs::path& ruta) {
    LectorArchivo lector(ruta);
    return LeerTodo(lector);
}

std::string LeerTodo(LectorArchivo& lector) {
    // Room for a regular file's size is made without filling it; the pieces are copied in
    // from a small buffer, so each page of the result is touched once. What goes past that
    // size (a pipe, a file that grows meanwhile) is appended the same way.
    std::string datos;
    if (lector.Tamano() > 0) datos.reserve(static_cast<size_t>(lector.Tamano()));
    char pieza[1 << 16];
    for (size_t n; (n = lector.Leer(pieza, sizeof pieza)) > 0;)
        datos.append(pieza, n);
    return datos;
}

namespace {

// Linux gives up after 40 links in a row; so does the writer.
constexpr int kMaxEnlaces = 40;
constexpr int kIntentosNombre = 100;

// The file a path names once its symbolic links are followed (the last component only: the
// folders on the way are the kernel's to resolve). `existe` is false when nothing is there.
struct Objetivo {
    fs::path ruta;
    bool existe = false;
    struct stat st {};
};

int Resolver(fs::path ruta, Objetivo& o) {
    for (int saltos = 0; saltos <= kMaxEnlaces; ++saltos) {
        if (::lstat(ruta.c_str(), &o.st) != 0) {
            if (errno != ENOENT) return errno;
            o.ruta = std::move(ruta);
            return 0;
        }
        if (!S_ISLNK(o.st.st_mode)) {
            o.ruta = std::move(ruta);
            o.existe = true;
            return 0;
        }
        std::error_code ec;
        const fs::path enlace = fs::read_symlink(ruta, ec);
        if (ec) return ec.value();
        ruta = enlace.is_absolute() ? enlace : ruta.parent_path() / enlace;
    }
    return ELOOP;
}

std::string TipoNoRegular(mode_t modo) {
    if (S_ISDIR(modo)) return RazonSistema(EISDIR);
    if (S_ISCHR(modo) || S_ISBLK(modo)) return "Es un dispositivo, no un archivo";
    if (S_ISFIFO(modo)) return "Es una tubería, no un archivo";
    if (S_ISSOCK(modo)) return "Es un socket, no un archivo";
    return "No es un archivo común";
}

// A short name that no one else is likely to use at the same moment; whoever creates it checks
// that it is new.
std::string NombreTemporal() {
    static std::atomic<std::uint64_t> cuenta{0};
    std::uint64_t x =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        (static_cast<std::uint64_t>(::getpid()) << 40) ^ (cuenta++ << 20);
    static constexpr char kLetras[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string nombre = ".vorna-";
    for (int i = 0; i < 10; ++i) {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        nombre += kLetras[(x >> 33) % 36];
    }
    return nombre;
}

// Gives the new file the old one's owner and group: only root may give a file away, but a user
// may still set a group of their own.
void CopiarDueno(int fd, const struct stat& viejo) {
    if (::fchown(fd, viejo.st_uid, viejo.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), viejo.st_gid) != 0) {
        // Neither may be set: the new file stays the process's own, which is no failure.
    }
}

} // namespace

EscritorArchivo::EscritorArchivo(const fs::path& destino) : destino_(destino) {
    // What the path leads to, as the kernel follows it (also through the links of /proc that
    // name no path, such as a pipe's), must be a regular file or nothing; the links are then
    // walked to find that file's folder and name.
    struct stat visto {};
    const bool hay = ::stat(destino.c_str(), &visto) == 0;
    if (hay && !S_ISREG(visto.st_mode)) Fallar(TipoNoRegular(visto.st_mode));
    Objetivo o;
    if (const int err = Resolver(destino, o)) Fallar(err);
    if (o.existe && !S_ISREG(o.st.st_mode)) Fallar(TipoNoRegular(o.st.st_mode));
    // A walk that ends elsewhere followed a link that names no path (a file since deleted).
    if (hay && (!o.existe || o.st.st_dev != visto.st_dev || o.st.st_ino != visto.st_ino))
        Fallar(ENOENT);
    nombre_ = o.ruta.filename().string();
    if (nombre_.empty()) Fallar(EISDIR);
    const fs::path carpeta = o.ruta.has_parent_path() ? o.ruta.parent_path() : fs::path(".");
    carpeta_ = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (carpeta_ < 0) Fallar(errno);
    // The file starts private to the process; an existing file's mode is set once the owner
    // is, a new one gets the umask's.
    CrearTemporal(o.existe, o.existe ? 0600 : 0666);
    if (modo_ != Modo::EnSitio && o.existe) {
        CopiarDueno(fd_, o.st);
        if (::fchmod(fd_, o.st.st_mode & 07777) != 0) Fallar(errno);
    }
}

EscritorArchivo::~EscritorArchivo() {
    Cerrar();
}

void EscritorArchivo::CrearTemporal(bool existe, std::uint32_t modo) {
    fd_ = ::openat(carpeta_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, modo);
    if (fd_ >= 0) {
        modo_ = Modo::SinNombre;
        return;
    }
    int err = errno;
    // Filesystems (and kernels) without unnamed files refuse them in one of these ways.
    if (err == EOPNOTSUPP || err == EISDIR || err == EINVAL) {
        for (int intento = 0; intento < kIntentosNombre; ++intento) {
            std::string nombre = NombreTemporal();
            fd_ = ::openat(carpeta_, nombre.c_str(),
                           O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, modo);
            if (fd_ >= 0) {
                temporal_ = std::move(nombre);
                modo_ = Modo::ConNombre;
                return;
            }
            if (errno != EEXIST) break;
        }
        err = errno;
    }
    if ((err != EACCES && err != EPERM) || !existe) Fallar(err);
    // The folder is closed to the process, the file may not be: it is overwritten in place.
    fd_ = ::openat(carpeta_, nombre_.c_str(),
                   O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd_ < 0) Fallar(err);
    struct stat st {};
    if (::fstat(fd_, &st) != 0) Fallar(errno);
    if (!S_ISREG(st.st_mode)) Fallar(TipoNoRegular(st.st_mode));
    modo_ = Modo::EnSitio;
}

void EscritorArchivo::Cerrar() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporal_.empty()) ::unlinkat(carpeta_, temporal_.c_str(), 0);
    temporal_.clear();
    if (carpeta_ >= 0) ::close(carpeta_);
    carpeta_ = -1;
    std::string().swap(imagen_);
}

void EscritorArchivo::Fallar(int err) {
    Fallar(RazonSistema(err));
}

void EscritorArchivo::Fallar(const std::string& razon) {
    Cerrar();
    throw ErrorGrabacion("No se pudo grabar el archivo \"" + destino_.string() + "\": " + razon +
                         ".");
}

void EscritorArchivo::Escribir(std::string_view bytes) {
    if (modo_ == Modo::EnSitio) {
        imagen_.append(bytes);
        return;
    }
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            Fallar(errno);
        }
        bytes.remove_prefix(static_cast<size_t>(n));
        escrito_ += static_cast<std::uint64_t>(n);
    }
    // The disk starts on what is written while the caller prepares the next piece, so that
    // Confirmar's fsync finds little left to wait for. Only a start: whatever fails here,
    // that fsync reports.
    if (escrito_ - enviado_ >= kTramoEnvio) {
        ::sync_file_range(fd_, static_cast<off_t>(enviado_),
                          static_cast<off_t>(escrito_ - enviado_), SYNC_FILE_RANGE_WRITE);
        enviado_ = escrito_;
    }
}

void EscritorArchivo::Confirmar() {
    if (modo_ == Modo::EnSitio) {
        ConfirmarEnSitio();
        return;
    }
    if (::fsync(fd_) != 0) Fallar(errno);
    if (modo_ == Modo::SinNombre) {
        // Linked in under a temporary name only now that it is complete, then renamed over
        // the target: the rename is what replaces the file in one step.
        const std::string propio = "/proc/self/fd/" + std::to_string(fd_);
        for (int intento = 0;; ++intento) {
            std::string nombre = NombreTemporal();
            int r = ::linkat(AT_FDCWD, propio.c_str(), carpeta_, nombre.c_str(), AT_SYMLINK_FOLLOW);
            if (r != 0 && errno == ENOENT) // no /proc: the kernel may still link it by its fd
                r = ::linkat(fd_, "", carpeta_, nombre.c_str(), AT_EMPTY_PATH);
            if (r == 0) {
                temporal_ = std::move(nombre);
                break;
            }
            if (errno != EEXIST || intento + 1 == kIntentosNombre) Fallar(errno);
        }
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) Fallar(errno);
    if (::renameat(carpeta_, temporal_.c_str(), carpeta_, nombre_.c_str()) != 0) Fallar(errno);
    temporal_.clear();
    // The rename lasts only once the folder is on disk too.
    if (::fsync(carpeta_) != 0 && errno != EINVAL) Fallar(errno);
    Cerrar();
}

void EscritorArchivo::ConfirmarEnSitio() {
    // Everything that can fail without touching the file is tried first: the size limit and
    // the space the new contents need.
    const auto total = static_cast<off_t>(imagen_.size());
    struct rlimit limite {};
    if (::getrlimit(RLIMIT_FSIZE, &limite) == 0 && limite.rlim_cur != RLIM_INFINITY &&
        imagen_.size() > limite.rlim_cur)
        Fallar(EFBIG);
    if (total > 0 && ::fallocate(fd_, FALLOC_FL_KEEP_SIZE, 0, total) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS)
        Fallar(errno);
    size_t hecho = 0;
    while (hecho < imagen_.size()) {
        const ssize_t n = ::pwrite(fd_, imagen_.data() + hecho, imagen_.size() - hecho,
                                   static_cast<off_t>(hecho));
        if (n < 0) {
            if (errno == EINTR) continue;
            FallarAMedias(errno);
        }
        hecho += static_cast<size_t>(n);
    }
    if (::ftruncate(fd_, total) != 0 || ::fsync(fd_) != 0) FallarAMedias(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) FallarAMedias(errno);
    Cerrar();
}

void EscritorArchivo::FallarAMedias(int err) {
    Fallar(RazonSistema(err) + "; el archivo puede haber quedado a medio escribir");
}

void GrabarArchivo(const fs::path& ruta, std::string_view bytes) {
    EscritorArchivo escritor(ruta);
    escritor.Escribir(bytes);
    escritor.Confirmar();
}

} // namespace plataforma
