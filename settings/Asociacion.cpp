// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/Asociacion.h"

#include "platform/AppDir.h"
#include "platform/ArchivoIni.h"
#include "platform/Archivos.h"
#include "platform/RecursoIconos.h"
#include "platform/Texto.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kValor = "@";

// One key of the classes store, opened for one step: it exists once the object does.
class Clave {
public:
    // Each object reads the whole file once. When its section is missing it writes the section
    // straight away, so a key exists as soon as a Clave for it has been built. An empty
    // ArchivoClases, meaning there is no user data folder, cannot hold keys and is refused up
    // front.
    explicit Clave(std::string_view nombre) : nombre_(nombre), archivo_(ArchivoClases()) {
        if (archivo_.empty()) throw ErrorRegistro();
        std::error_code ec;
        // The error_code overload keeps a folder that cannot be made from throwing
        // filesystem_error; it becomes ErrorRegistro instead.
        fs::create_directories(archivo_.parent_path(), ec);
        if (ec) throw ErrorRegistro();
        std::string texto;
        try {
            // A missing file reads as empty text, so the first Clave ever built writes a file
            // holding only its own section.
            if (fs::status(archivo_, ec).type() != fs::file_type::not_found)
                texto = plataforma::LeerArchivo(archivo_);
            const plataforma::ContenidoIni ini(std::move(texto));
            if (!ini.TieneSeccion(nombre_))
                plataforma::GrabarArchivo(archivo_, ini.ConSeccionVacia(nombre_));
            // A section without "@" reads as an empty value, the same as a section just created.
            valor_ = ini.Leer(nombre_, kValor).value_or(std::string());
        } catch (const ErrorApertura&) {
            throw ErrorRegistro();
        } catch (const ErrorGrabacion&) {
            throw ErrorRegistro();
        }
    }

    // The default value; empty when it is missing.
    const std::string& Valor() const { return valor_; }

    // This sits outside the constructor's catch, so a failed write here is not turned into
    // ErrorRegistro. It opens the file again by path, which picks up a section the constructor may
    // have just added.
    void Escribir(std::string_view valor) const {
        plataforma::ArchivoIni(archivo_).Escribir(nombre_, kValor, valor);
    }

private:
    std::string nombre_;
    fs::path archivo_;
    std::string valor_;
};

} // namespace

ErrorRegistro::ErrorRegistro() : ErrorVorna("Error accediendo al registro.") {}

fs::path ArchivoClases() {
    const fs::path datos = plataforma::DirectorioDatosUsuario();
    // An empty path here is what makes every Clave throw ErrorRegistro.
    return datos.empty() ? fs::path() : datos / "vorna" / "clases.ini";
}

namespace {

// The icon of that index as the executable carries it.
std::vector<plataforma::VersionIcono> Icono(int indice) {
    return {{"32x32", "png", std::string(plataforma::IconoPng(indice))}};
}

// The type as earlier versions registered it, under the name "vorna" and without the texts
// added since, for choice `eleccion`: their files, where still as written, go.
plataforma::TipoDeArchivo TipoEtmAnterior(const fs::path& programa, int eleccion) {
    // Only the fields an earlier version lacked differ from the current type, so removal compares
    // against what that version wrote.
    plataforma::TipoDeArchivo tipo = TipoEtm(programa, eleccion);
    tipo.id = "vorna";
    tipo.nombreGenerico.ingles.clear();
    tipo.comentario.ingles.clear();
    tipo.palabrasClave = {};
    return tipo;
}

} // namespace

plataforma::TipoDeArchivo TipoEtm(const fs::path& programa, int eleccion) {
    plataforma::TipoDeArchivo tipo;
    tipo.id = "org.example.Vorna";
    tipo.nombre = "Vornë";
    tipo.nombreGenerico = {"Diccionario etimológico", "Etymological dictionary"};
    tipo.comentario = {"Diccionario etimológico de las lenguas élficas",
                       "Etymological dictionary of the Elvish languages"};
    tipo.palabrasClave = {"diccionario;etimología;élfico;lenguas;raíces;",
                          "dictionary;etymology;Elvish;languages;roots;"};
    tipo.categorias = "Office;Dictionary;";
    tipo.programa = programa;
    tipo.tipoMime = "application/x-vorna-etm";
    tipo.descripcion = "Archivo de etimologías";
    tipo.patron = "*.etm";
    tipo.iconoPrograma = Icono(0);
    tipo.iconosDocumento = {Icono(1), Icono(2)};
    // Any value other than 1, negatives included, picks the first document icon. For example 5
    // gives 0, which is N_ETM01.
    tipo.iconoElegido = eleccion == 1 ? 1 : 0;
    return tipo;
}

void AsociarEtm(int eleccion) {
    const fs::path programa = plataforma::RutaPrograma();
    const std::string ruta = programa.string();
    // The index is built in 64 bits so that eleccion + 1 cannot overflow. For example, 1 gives
    // "<program>,2". The open command quotes both the program and "%1", so a path with spaces
    // stays one argument.
    const std::pair<std::string_view, std::string> claves[] = {
        {".etm", "Vorna.File"},
        {"Vorna.File", "Archivo de etimologías"},
        {"Vorna.File\\DefaultIcon", ruta + ',' + std::to_string(std::int64_t{eleccion} + 1)},
        {"Vorna.File\\shell\\open\\command", '"' + ruta + "\" \"%1\""},
    };
    for (const auto& [nombre, valor] : claves) {
        const Clave clave(nombre);
        // Equal values, ignoring the case of a-z, cause no write. For example "vorna.file" stored
        // for .etm is left as it is.
        if (!IgualesSinCasoAscii(clave.Valor(), valor)) clave.Escribir(valor);
    }
    const plataforma::TipoDeArchivo tipo = TipoEtm(programa, eleccion);
    const fs::path datos = plataforma::DirectorioDatosUsuario();
    plataforma::EscribirTipoDeArchivo(tipo, datos);
    // Both choices are tried because an earlier version may have registered either icon.
    for (int anterior : {0, 1})
        plataforma::QuitarTipoDeArchivo(TipoEtmAnterior(programa, anterior), datos);
    plataforma::ActualizarBasesEscritorio(datos);
    plataforma::HacerPredeterminado(tipo);
}

int LeerIconoEtm() {
    std::string valor;
    try {
        // Building the Clave creates the key's empty section when it is missing, even though this
        // function only reads.
        valor = Clave("Vorna.File\\DefaultIcon").Valor();
    } catch (const ErrorRegistro&) {
        return 0;
    }
    const size_t coma = valor.find(',');
    if (coma == std::string::npos) return 0;
    // A value such as "<program>,2" gives 2 here, and the function returns 1.
    const auto indice = plataforma::TextoAEntero32(std::string_view(valor).substr(coma + 1));
    if (!indice) return 0;
    // One below the smallest index stays the smallest integer, which the dialog shows as 0.
    return std::max(*indice, std::numeric_limits<std::int32_t>::min() + 1) - 1;
}
