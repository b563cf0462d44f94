#include "platform/Errores.h"

#include <cerrno>
#include <string.h>

namespace plataforma {

std::string RazonSistema(int codigo) {
    switch (codigo) {
    case ENOENT:
        return "No existe el archivo o la carpeta";
    case EACCES:
        return "Permiso denegado";
    case EPERM:
        return "Operación no permitida";
    case ENOSPC:
        return "No queda espacio en el dispositivo";
    case EDQUOT:
        return "Se ha excedido la cuota de disco";
    case EFBIG:
        return "El archivo es demasiado grande";
    case EROFS:
        return "Sistema de archivos de solo lectura";
    case EISDIR:
        return "Es una carpeta";
    case ENOTDIR:
        return "Una parte de la ruta no es una carpeta";
    case ENAMETOOLONG:
        return "El nombre es demasiado largo";
    case ELOOP:
        return "Demasiados niveles de enlaces simbólicos";
    default:
        break;
    }
    char buf[256];
    return ::strerror_r(codigo, buf, sizeof buf); // the GNU form: returns the text
}

} // namespace plataforma
