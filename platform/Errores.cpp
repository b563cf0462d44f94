// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Errores.h"

#include <cerrno>
#include <string.h>

namespace plataforma {

namespace {

// One errno value and its fixed Spanish reason.
struct Razon {
    int codigo;
    const char* texto;
};

// Every reason an open, read, write, fsync, link, rename or close of the file writer and
// readers can give.
constexpr Razon kRazones[] = {
    {EACCES, "Permiso denegado"},
    {EAGAIN, "El recurso no está disponible por ahora"},
    {EBADF, "Descriptor de archivo no válido"},
    {EBUSY, "El dispositivo o recurso está ocupado"},
    {EDESTADDRREQ, "Falta la dirección de destino"},
    {EDQUOT, "Se ha excedido la cuota de disco"},
    {EEXIST, "El archivo ya existe"},
    {EFAULT, "Dirección de memoria no válida"},
    {EFBIG, "El archivo es demasiado grande"},
    {EINTR, "Llamada al sistema interrumpida"},
    {EINVAL, "Argumento no válido"},
    {EIO, "Error de entrada/salida"},
    {EISDIR, "Es una carpeta"},
    {ELOOP, "Demasiados niveles de enlaces simbólicos"},
    {EMFILE, "Demasiados archivos abiertos"},
    {EMLINK, "Demasiados enlaces"},
    {ENAMETOOLONG, "El nombre es demasiado largo"},
    {ENFILE, "Demasiados archivos abiertos en el sistema"},
    {ENODEV, "No existe el dispositivo"},
    {ENOENT, "No existe el archivo o la carpeta"},
    {ENOMEM, "No queda memoria"},
    {ENOSPC, "No queda espacio en el dispositivo"},
    {ENOSYS, "Función no implementada"},
    {ENOTDIR, "Una parte de la ruta no es una carpeta"},
    {ENOTEMPTY, "La carpeta no está vacía"},
    {ENXIO, "No existe el dispositivo o la dirección"},
    {EOPNOTSUPP, "Operación no admitida"},
    {EOVERFLOW, "Valor demasiado grande para el tipo de datos"},
    {EPERM, "Operación no permitida"},
    {EPIPE, "Tubería rota"},
    {EROFS, "Sistema de archivos de solo lectura"},
    {ESPIPE, "Desplazamiento no válido"},
    {ESTALE, "Referencia caducada a un archivo de red"},
    {ETXTBSY, "El archivo es un programa en ejecución"},
    {EXDEV, "No puede enlazarse entre sistemas de archivos distintos"},
};

} // namespace

std::string RazonSistema(int codigo) {
    // A linear search of the table; the first entry with the code wins, so an errno with the same
    // value as one listed earlier (EAGAIN and EWOULDBLOCK on some systems) takes that entry's
    // text.
    for (const Razon& r : kRazones)
        if (r.codigo == codigo) return r.texto;
    // The GNU call may return either this buffer or a static text of its own; both are copied into
    // the returned string before buf goes out of scope, so codes outside the table still get the
    // system's wording.
    char buf[256];
    return ::strerror_r(codigo, buf, sizeof buf); // the GNU form: returns the text
}

} // namespace plataforma
