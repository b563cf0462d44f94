// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Archivos.h"

#include "platform/Errores.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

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
constexpr char kSoloLectura[] = "El archivo es de solo lectura";
constexpr char kEnlaceAjeno[] = "Es un enlace simbólico de otro usuario en una carpeta compartida";

std::atomic<Via> gVia{Via::Habitual};

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&& otro) noexcept {
        std::swap(fd_, otro.fd_);
        return *this;
    }
    int Fd() const { return fd_; }

private:
    int fd_;
};

// The file a path names: its folder, held open, and its name there. `existe` is false when
// nothing is there.
struct Objetivo {
    Descriptor carpeta;
    std::string nombre;
    bool existe = false;
    struct stat st {};
};

// Puts a path's names on the stack of names still to walk, its first name on top. A path
// that ends in a slash names a folder, which the "." left last stands for.
void Apilar(std::vector<std::string>& pendientes, std::string_view ruta) {
    std::vector<std::string> nombres;
    for (size_t i = 0; i < ruta.size();) {
        const size_t fin = std::min(ruta.find('/', i), ruta.size());
        if (fin > i) nombres.emplace_back(ruta.substr(i, fin - i));
        i = fin + 1;
    }
    if (!ruta.empty() && ruta.back() == '/') nombres.emplace_back(".");
    pendientes.insert(pendientes.end(), nombres.rbegin(), nombres.rend());
}

// In a folder where anyone may add names but only their owners take them away (sticky and
// world-writable, such as /tmp), a link is followed only when it is the process's own or the
// folder owner's: anyone else may have planted it to turn a save onto another user's file.
// This is the kernel's rule where fs.protected_symlinks is on; the writer walks the links
// itself, so it applies the rule itself, whatever that setting.
bool PuedeSeguirse(const struct stat& carpeta, const struct stat& enlace) {
    constexpr mode_t kCompartida = S_ISVTX | S_IWOTH;
    return enlace.st_uid == ::geteuid() || (carpeta.st_mode & kCompartida) != kCompartida ||
           enlace.st_uid == carpeta.st_uid;
}

// Walks a path a name at a time from folders held open, as the kernel does, checking every
// symbolic link before it is followed, the folders' on the way as well as the file's.
// Returns why the path cannot be followed, or nothing.
std::string Resolver(const std::string& ruta, Objetivo& o) {
    if (ruta.empty()) return RazonSistema(ENOENT);
    Descriptor carpeta;
    // Moves to a folder: below the current one, or "/" or "." from the start.
    const auto Entrar = [&carpeta](int base, const char* nombre) {
        const int fd = ::openat(base, nombre, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return errno;
        carpeta = Descriptor(fd);
        return 0;
    };
    if (const int err = Entrar(AT_FDCWD, ruta[0] == '/' ? "/" : ".")) return RazonSistema(err);
    std::vector<std::string> pendientes;
    Apilar(pendientes, ruta);
    for (int enlaces = 0;;) {
        const std::string nombre = std::move(pendientes.back());
        pendientes.pop_back();
        const bool ultimo = pendientes.empty();
        if (nombre == "." || nombre == "..") {
            if (ultimo) return RazonSistema(EISDIR);
            if (nombre == "..")
                if (const int err = Entrar(carpeta.Fd(), "..")) return RazonSistema(err);
            continue;
        }
        struct stat st {};
        if (::fstatat(carpeta.Fd(), nombre.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT || !ultimo) return RazonSistema(errno);
            o.carpeta = std::move(carpeta);
            o.nombre = nombre;
            return {};
        }
        if (S_ISLNK(st.st_mode)) {
            struct stat sc {};
            if (::fstat(carpeta.Fd(), &sc) != 0) return RazonSistema(errno);
            if (!PuedeSeguirse(sc, st)) return kEnlaceAjeno;
            if (++enlaces > kMaxEnlaces) return RazonSistema(ELOOP);
            char destino[PATH_MAX];
            const ssize_t n = ::readlinkat(carpeta.Fd(), nombre.c_str(), destino, sizeof destino);
            if (n < 0) return RazonSistema(errno);
            if (n == 0) return RazonSistema(ENOENT);
            if (static_cast<size_t>(n) == sizeof destino) return RazonSistema(ENAMETOOLONG);
            if (destino[0] == '/')
                if (const int err = Entrar(AT_FDCWD, "/")) return RazonSistema(err);
            Apilar(pendientes, {destino, static_cast<size_t>(n)});
            continue;
        }
        if (ultimo) {
            o.carpeta = std::move(carpeta);
            o.nombre = nombre;
            o.existe = true;
            o.st = st;
            return {};
        }
        if (!S_ISDIR(st.st_mode)) return RazonSistema(ENOTDIR);
        if (const int err = Entrar(carpeta.Fd(), nombre.c_str())) return RazonSistema(err);
    }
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

EscritorArchivo::EscritorArchivo(const fs::path& destino, Copia copia)
    : EscritorArchivo(destino, copia, "No se pudo grabar el archivo") {}

EscritorArchivo::EscritorArchivo(const fs::path& destino, Copia copia, const char* fallo)
    : destino_(destino), fallo_(fallo) {
    Objetivo o;
    if (const std::string razon = Resolver(destino.string(), o); !razon.empty()) Fallar(razon);
    if (o.existe && !S_ISREG(o.st.st_mode)) Fallar(TipoNoRegular(o.st.st_mode));
    // The kernel's own walk must end at the same file: it also follows the links of /proc
    // that name no path, such as a pipe's, which the walk above sees as names of nothing.
    struct stat visto {};
    const bool hay = ::stat(destino.c_str(), &visto) == 0;
    if (hay && !S_ISREG(visto.st_mode)) Fallar(TipoNoRegular(visto.st_mode));
    if (hay && (!o.existe || o.st.st_dev != visto.st_dev || o.st.st_ino != visto.st_ino))
        Fallar(ENOENT);
    nombre_ = o.nombre;
    carpeta_ = ::openat(o.carpeta.Fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (carpeta_ < 0) Fallar(errno);
    if (o.existe) {
        // Root may write any file, so a file that no one may write counts as read-only, as
        // editors take it: its owner made it so to keep it. Anyone else, by their own rights.
        if ((o.st.st_mode & 0222) == 0) Fallar(kSoloLectura);
        if (::faccessat(carpeta_, nombre_.c_str(), W_OK, 0) != 0) {
            const int err = errno;
            Fallar(err == EACCES || err == EPERM ? kSoloLectura : RazonSistema(err));
        }
        if (copia == Copia::DeSeguridad) {
            try {
                GuardarCopia(carpeta_, nombre_, o.st);
            } catch (...) {
                Cerrar();
                throw;
            }
        }
    }
    // The file starts private to the process; an existing file's mode is set once the owner
    // is, a new one gets the umask's.
    CrearTemporal(o.existe, o.existe ? 0600 : 0666);
    if (modo_ != Modo::EnSitio && o.existe) Heredar(o.st);
}

void EscritorArchivo::Heredar(const struct stat& st) {
    CopiarDueno(fd_, st);
    if (::fchmod(fd_, st.st_mode & 07777) != 0) Fallar(errno);
}

void EscritorArchivo::GuardarCopia(int carpeta, const std::string& nombre, const struct stat& st) {
    fs::path ruta = destino_;
    ruta += ".bak";
    EscritorArchivo copia(ruta, Copia::No, "No se pudo hacer la copia de seguridad");
    copia.CopiarDe(carpeta, nombre, st);
    copia.Confirmar();
}

void EscritorArchivo::CopiarDe(int carpeta, const std::string& nombre, const struct stat& st) {
    // The very file the walk found, read from the folder it found it in.
    const Descriptor origen(::openat(carpeta, nombre.c_str(),
                                     O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK));
    if (origen.Fd() < 0) Fallar(errno);
    struct stat visto {};
    if (::fstat(origen.Fd(), &visto) != 0) Fallar(errno);
    if (!S_ISREG(visto.st_mode)) Fallar(TipoNoRegular(visto.st_mode));
    std::vector<char> pieza(1 << 20);
    for (;;) {
        const ssize_t n = ::read(origen.Fd(), pieza.data(), pieza.size());
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            Fallar(errno);
        }
        Escribir({pieza.data(), static_cast<size_t>(n)});
    }
    // A copy of the file is as private as the file.
    if (modo_ != Modo::EnSitio) Heredar(st);
}

EscritorArchivo::~EscritorArchivo() {
    Cerrar();
}

void EscritorArchivo::CrearTemporal(bool existe, std::uint32_t modo) {
    const bool sinNombre = gVia != Via::TemporalConNombre;
    if (sinNombre) fd_ = ::openat(carpeta_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, modo);
    if (fd_ >= 0) {
        modo_ = Modo::SinNombre;
        return;
    }
    int err = sinNombre ? errno : EOPNOTSUPP;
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
    throw ErrorGrabacion(std::string(fallo_) + " \"" + destino_.string() + "\": " + razon + ".");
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
            int r = -1;
            errno = ENOENT;
            if (gVia != Via::EnlacePorDescriptor)
                r = ::linkat(AT_FDCWD, propio.c_str(), carpeta_, nombre.c_str(), AT_SYMLINK_FOLLOW);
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

void ForzarVia(Via via) {
    gVia = via;
}

void GrabarArchivo(const fs::path& ruta, std::string_view bytes) {
    EscritorArchivo escritor(ruta);
    escritor.Escribir(bytes);
    escritor.Confirmar();
}

} // namespace plataforma
