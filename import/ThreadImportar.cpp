// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "import/ThreadImportar.h"

#include "platform/AppDir.h"
#include "platform/Archivos.h"
#include "platform/Colacion.h"
#include "platform/Errores.h"
#include "platform/LectorDocumento.h"
#include "platform/Lineas.h"
#include "platform/Texto.h"
#include "settings/util_INI.h"
#include "store/Duplicados.h"
#include "store/Lenguajes.h"

#include <algorithm>
#include <limits>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

// Closes each record's header line, after the bracketed record numbers.
const std::string kGuiones(27, '-');

// Only plain ASCII letters count, so in a language group any other character, an accented letter
// included, ends the label being read.
bool EsLetraAscii(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool EsDigito(char c) {
    return c >= '0' && c <= '9';
}

// Characters that may follow a word's continuation in roots that begin with a comma: they
// belong to the roots (capitals, digits, separators). An accented capital counts as its
// plain capital.
bool SigueEnRaices(char c) {
    // Only the first character of the normalised text is tested.
    const char n = NormalizarTexto(std::string_view(&c, 1), true)[0];
    return n == ' ' || n == ',' || n == '/' || EsDigito(n) || (n >= 'A' && n <= 'Z') || n == '[' ||
           n == ']';
}

// Drops the first and last characters, the parentheses, and trims the rest: "( S, Q )" gives "S,
// Q". BuscarGrupo always yields at least "()", so the substring is never taken from a text shorter
// than two.
std::string Interior(std::string_view grupo) {
    return std::string(Recortar(grupo.substr(1, grupo.size() - 2)));
}

} // namespace

// --- Logs ---------------------------------------------------------------------------------

namespace {

// What a log holds in memory before it goes to its file; a longer text goes straight there.
constexpr size_t kPendienteMaximo = 1 << 16;

} // namespace

// Makes the file lazily, on the first flush, so a log that never overflows its buffer gets its
// writer only in Grabar. The held bytes go before the new ones, which keeps the records in order.
// On a write failure the message is kept, the writer is dropped and the buffer's memory is
// released; every later call returns at once.
void RegistroImportacion::Volcar(Archivo& a, const TThreadImportar& hilo, std::string_view bytes) {
    if (!a.fallo.empty()) return;
    try {
        if (!a.escritor)
            a.escritor =
                std::make_unique<plataforma::EscritorArchivo>(hilo.CarpetaRegistros() / a.nombre);
        a.escritor->Escribir(a.pendiente);
        a.pendiente.clear();
        a.escritor->Escribir(bytes);
    } catch (const ErrorGrabacion& e) {
        a.fallo = e.what();
        a.escritor.reset();
        a.pendiente = {};
    }
}

// Example: with 65,000 bytes held, 600 more make 65,600, above 65,536, so Volcar writes the 65,000
// and then the 600 straight to the file, and the buffer is empty again.
void RegistroImportacion::Escribir(Archivo& a, const TThreadImportar& hilo,
                                   std::string_view bytes) {
    if (!a.fallo.empty()) return;
    if (a.pendiente.size() + bytes.size() <= kPendienteMaximo)
        a.pendiente += bytes;
    else
        Volcar(a, hilo, bytes);
}

// The record's size is weighed before any of it is written, so a record is kept whole or not at
// all. Example: with a limit of 1,200, 1,000 bytes kept and a record of 300, the record and every
// one after it are only counted.
bool RegistroImportacion::Cabe(Archivo& a, const TThreadImportar& hilo, std::uintmax_t bytes) {
    // Once one record is left out, the later ones are too: the log never has a gap.
    if (a.omitidos > 0 || a.escritos + bytes > hilo.LimiteRegistro()) {
        ++a.omitidos;
        return false;
    }
    a.escritos += bytes;
    return true;
}

// The record number advances even for a record that is left out, so numbers stay consecutive and
// the count includes omitted records. CodigoError is read here, which is why Error sets it before
// reporting.
void RegistroImportacion::AgregarError(const TThreadImportar& hilo) {
    static constexpr std::string_view kError = "\r\n-Error-\r\n", kFin = "\r\n\r\n";
    const std::string cabecera = "--[" + std::to_string(hilo.CodigoError) + "]-[" +
                                 std::to_string(errores_.cantidad++) + "]" + kGuiones +
                                 "\r\n-Entrada-\r\n";
    if (!Cabe(errores_, hilo,
              std::uintmax_t{cabecera.size()} + hilo.TextoLinea.size() + kError.size() +
                  hilo.TextoEntrada.size() + kFin.size()))
        return;
    Escribir(errores_, hilo, cabecera);
    Escribir(errores_, hilo, hilo.TextoLinea);
    Escribir(errores_, hilo, kError);
    Escribir(errores_, hilo, hilo.TextoEntrada);
    Escribir(errores_, hilo, kFin);
}

// Same shape as an error record, without the error code, the line or the error text.
void RegistroImportacion::AgregarDuplicado(const TThreadImportar& hilo) {
    static constexpr std::string_view kFin = "\r\n\r\n";
    const std::string cabecera =
        "----[" + std::to_string(duplicados_.cantidad++) + "]" + kGuiones + "\r\n-Entrada-\r\n";
    if (!Cabe(duplicados_, hilo,
              std::uintmax_t{cabecera.size()} + hilo.TextoEntrada.size() + kFin.size()))
        return;
    Escribir(duplicados_, hilo, cabecera);
    Escribir(duplicados_, hilo, hilo.TextoEntrada);
    Escribir(duplicados_, hilo, kFin);
}

// Messages come back in file order, errors then duplicates.
std::vector<std::string> RegistroImportacion::Grabar(const TThreadImportar& hilo) {
    std::vector<std::string> fallos;
    for (Archivo* a : {&errores_, &duplicados_}) {
        std::error_code ec;
        // A log is skipped only when nothing failed, it holds no records and no file of its name
        // is there; an existing file with no new records is replaced by an empty log. If the
        // existence check itself fails it counts as absent.
        if (a->fallo.empty() && a->cantidad == 0 &&
            !fs::exists(hilo.CarpetaRegistros() / a->nombre, ec))
            continue;
        // This closing line goes through Escribir, not Cabe, so it is written even once the limit
        // is reached.
        if (a->omitidos == 1)
            Escribir(*a, hilo, "... 1 registro m\xE1s no se escribi\xF3.\r\n");
        else if (a->omitidos > 1)
            Escribir(*a, hilo,
                     "... " + std::to_string(a->omitidos) +
                         " registros m\xE1s no se escribieron.\r\n");
        // Flushes what is held; with no writer yet, this is where the file is made, even for an
        // empty log.
        Volcar(*a, hilo, {});
        if (a->fallo.empty()) {
            try {
                // Confirmar is what replaces the old file with the new one; a failure here keeps
                // its message like any other write failure.
                a->escritor->Confirmar();
            } catch (const ErrorGrabacion& e) {
                a->fallo = e.what();
            }
            a->escritor.reset();
        }
        if (!a->fallo.empty()) fallos.push_back(a->fallo);
    }
    return fallos;
}

// Rebuilds each log from its name alone, which drops its writer, buffer, counts and failure.
void RegistroImportacion::Vaciar() {
    for (Archivo* a : {&errores_, &duplicados_})
        *a = Archivo(a->nombre);
}

void ObservadorConRegistro::RegistrarError(const TThreadImportar& hilo) {
    Registro.AgregarError(hilo);
}

void ObservadorConRegistro::RegistrarDuplicado(const TThreadImportar& hilo) {
    Registro.AgregarDuplicado(hilo);
}

// Completing the logs is this step's only work; the messages replace those of any earlier run.
void ObservadorConRegistro::MostrarFin(const TThreadImportar& hilo) {
    FallosRegistro = Registro.Grabar(hilo);
}

void ObservadorConRegistro::AvisarErrorApertura(const TThreadImportar&,
                                                const std::string& mensaje) {
    MensajeApertura = mensaje;
}

// --- Groups -------------------------------------------------------------------------------

bool BuscarGrupo(std::string_view texto, size_t& posicion, std::string_view& antes,
                 std::string_view& grupo, std::string_view& despues) {
    // Cleared first, so a failed search leaves all three empty. Only outermost groups are
    // returned: in "a (b (c)) d" the group is "(b (c))". antes always starts at texto's start, not
    // at posicion, so it holds earlier groups: in "x (S) y (Q) z" the second call gives antes "x
    // (S) y", grupo "(Q)", despues "z".
    antes = grupo = despues = {};
    std::ptrdiff_t profundidad = 0;
    size_t inicio = 0;
    for (size_t i = posicion; i < texto.size(); ++i) {
        if (texto[i] == '(') {
            if (++profundidad == 1) inicio = i;
        } else if (texto[i] == ')') {
            if (--profundidad == 0) {
                antes = Recortar(texto.substr(0, inicio));
                grupo = texto.substr(inicio, i - inicio + 1);
                despues = Recortar(texto.substr(i + 1));
                posicion = i + 1;
                return true;
            }
        }
    }
    return false;
}

// --- The run ------------------------------------------------------------------------------

TThreadImportar::TThreadImportar(fs::path archivoFuente, ObservadorImportacion& observador,
                                 FuenteLineas fuente)
    : archivoFuente_(std::move(archivoFuente)), obs_(observador), fuente_(std::move(fuente)),
      documento_(ReconocerDocumento(archivoFuente_)) {}

// The comparison keeps 16 * size + 1 MiB from wrapping around. Example: a 2,000,000-byte document
// gives 32,000,000 + 1,048,576 = 33,048,576 bytes.
std::uintmax_t LimiteRegistroDe(std::uintmax_t tamanoDocumento) {
    constexpr std::uintmax_t kMiB = 1 << 20;
    constexpr std::uintmax_t kMaximo = std::numeric_limits<std::uintmax_t>::max();
    return tamanoDocumento > (kMaximo - kMiB) / 16 ? kMaximo : 16 * tamanoDocumento + kMiB;
}

// Before the document is loaded, tamanoDocumento_ is 0, so the derived limit is 1 MiB.
std::uintmax_t TThreadImportar::LimiteRegistro() const {
    return limiteRegistro_ ? *limiteRegistro_ : LimiteRegistroDe(tamanoDocumento_);
}

fs::path TThreadImportar::CarpetaRegistros() const {
    // A bare file name has no parent path, so the logs then go to the current folder.
    return archivoFuente_.has_parent_path() ? archivoFuente_.parent_path() : fs::path(".");
}

std::vector<std::unique_ptr<TEntrada>> TThreadImportar::TomarEntradasNuevas() {
    // The duplicate table holds pointers to these entries (it takes entrada.get()), so it is
    // emptied before they change hands.
    tablaNuevas_.Vaciar();
    return std::exchange(nuevas_, {});
}

void TThreadImportar::Execute() {
    // Everything a run writes is reset, so one engine can run again.
    CantNuevas = CantCorrectas = CantErrores = CantDuplicadas = 0;
    NumLinea = CodigoError = 0;
    TextoLinea = TextoEntrada = {};
    tablaNuevas_.Vaciar();
    nuevas_.clear();

    // Frees the run's working data on every way out: each early return and any exception that
    // leaves Execute.
    struct AlSalir {
        TThreadImportar& hilo;
        ~AlSalir() { hilo.Liberar(); }
    } alSalir{*this};

    obs_.MostrarInicio(*this);
    std::string fallo;
    // The special-case lists are read before the document, so their failure is reported before any
    // line is loaded; Preparar depends on them.
    if (!LeerEspeciales(fallo)) {
        obs_.AvisarErrorApertura(*this, fallo);
        return;
    }
    try {
        lineas_ = fuente_ ? fuente_() : plataforma::LeerLineasDocumento(archivoFuente_);
    } catch (const ErrorVorna&) {
        obs_.AvisarErrorApertura(*this, "No se puede abrir " + archivoFuente_.string());
        return;
    }
    std::error_code ec;
    // file_size with an error code returns -1 cast to its unsigned type on failure, hence the
    // fallback to the loaded text's size.
    tamanoDocumento_ = fuente_ ? lineas_.Texto().size() : fs::file_size(archivoFuente_, ec);
    if (ec) tamanoDocumento_ = lineas_.Texto().size();
    // Called after loading, so the observer can read CantLineas.
    obs_.FijarMaximo(*this);
    Preparar();
    LeerLineas();
}

void TThreadImportar::Liberar() {
    // Both texts view the lines freed below, so they are cleared first. nuevas_, tablaNuevas_ and
    // the counters stay for the caller.
    TextoLinea = TextoEntrada = {};
    // Assigning an empty value would leave the lines' buffer allocated (a string keeps its
    // room); the exchanged-out value frees it before the dictionary is sorted and written.
    std::exchange(lineas_, {});
    // clases_ views these lists' texts, so both are released together with it.
    especiales1_ = {};
    especiales2_ = {};
    etiquetas_.Vaciar();
    clases_.Vaciar();
}

// A missing file is skipped and its list keeps what it held; any other status is read, and a read
// that fails stops the run with a message.
bool TThreadImportar::LeerEspeciales(std::string& fallo) {
    const std::pair<const char*, std::vector<std::string>*> archivos[] = {
        {"especial1.txt", &especiales1_}, {"especial2.txt", &especiales2_}};
    for (const auto& [nombre, lista] : archivos) {
        const fs::path ruta = plataforma::DirectorioPrograma() / nombre;
        std::error_code ec;
        if (fs::status(ruta, ec).type() == fs::file_type::not_found) continue;
        try {
            const plataforma::Lineas leidas =
                plataforma::LineasTextoPlano(plataforma::LeerArchivo(ruta));
            // Cleared only once the file has been read, so a failed read does not alter the list.
            lista->clear();
            for (const std::string_view linea : leidas)
                lista->emplace_back(linea);
        } catch (const ErrorApertura&) {
            fallo = "No se puede leer " + ruta.string();
            return false;
        }
        // The case-insensitive order decides which line wins when a word repeats, since the table
        // keeps the first.
        plataforma::OrdenarSinCaso(*lista);
    }
    return true;
}

// Label lookups return the label's first index in Lenguajes; empty labels are never entered.
void TThreadImportar::Preparar() {
    PrepararBusquedaDuplicados();

    for (size_t i = 0; i < Lenguajes.size(); ++i) {
        const std::string_view etiqueta = EtiquetaLenguaje(Lenguajes[i]);
        if (!etiqueta.empty()) etiquetas_.Agregar(etiqueta, static_cast<int>(i));
    }

    if (documento_ == DocumentoConocido::Ninguno) return;
    // Only known documents get classes: the Index document uses especial1.txt, any other known one
    // especial2.txt.
    const auto& lista = documento_ == DocumentoConocido::Index ? especiales1_ : especiales2_;
    for (const std::string& linea : lista) {
        // The word runs to the last "=", so it may hold "=" itself; no "=": no class.
        const size_t igual = linea.rfind('=');
        const std::string_view palabra = igual == std::string::npos
                                             ? std::string_view(linea)
                                             : std::string_view(linea).substr(0, igual);
        const std::string clase =
            igual == std::string::npos
                ? std::string()
                : MinusculasAscii(Recortar(std::string_view(linea).substr(igual + 1)));
        // Examples: "a=b=ingles" gives word "a=b" and class Ingles; "word" with no "=" gives class
        // Otra. The word itself is not trimmed.
        const Clase c = clase == "ingles"           ? Clase::Ingles
                        : clase == "elfico"         ? Clase::Elfico
                        : clase == "ingles antiguo" ? Clase::InglesAntiguo
                                                    : Clase::Otra;
        clases_.Agregar(palabra, c); // the first line in sorted order wins
    }
}

// n is the 0-based index of the current line.
void TThreadImportar::LeerLineas() {
    const size_t total = lineas_.size();
    size_t n = 0;
    auto linea = lineas_.begin();
    // The marker must match the whole line, blanks included. Example: lines "title", "-A-", "x
    // (S)": the search stops at n = 1, then reading starts at n = 2.
    for (; !Terminated() && n < total && *linea != "-A-"; ++linea)
        ++n;
    // With no marker, linea is already at the end; n becomes total + 1 and no line is read.
    if (n < total) ++linea;
    ++n;
    // Room for a little more than one new entry per line that will be read: the table then
    // seldom grows (a growth hashes every entry anew), nor does the list (a growth copies it,
    // on memory that holds both copies at once).
    size_t aLeer = 0;
    for (auto k = linea; k != lineas_.end(); ++k) {
        const std::string_view s = Recortar(*k);
        aLeer += !s.empty() && s[0] != '-';
    }
    tablaNuevas_.Reservar(aLeer + aLeer / 4);
    nuevas_.reserve(aLeer + aLeer / 4);
    NumLinea = static_cast<std::int32_t>(n);
    obs_.MostrarComienzo(*this);

    for (; !Terminated() && n < total; ++n, ++linea) {
        NumLinea = static_cast<std::int32_t>(n);
        // Every 100th index, counting from the document's first line, not from the marker.
        if (n % 100 == 0) {
            obs_.MostrarProgreso(*this);
            obs_.MostrarContadores(*this);
        }
        const std::string_view s = Recortar(*linea);
        TextoLinea = s;
        // TextoLinea is set even for a skipped line, so it always shows the line just reached.
        if (s.empty() || s[0] == '-') continue;
        CortarLinea(s);
    }
    // Clamped so a document without a marker reports total + 1 rather than more.
    NumLinea = static_cast<std::int32_t>(std::min(n, total + 1));
    obs_.MostrarFin(*this);
}

// Splits on semicolons outside parentheses. The entry each text yields is passed on, so a later
// text with no word of its own takes that entry's word: "amar (Q) LOV; (S) LUV" gives two entries
// with the word "amar". After a failed text, nullptr is passed, and a following wordless text
// fails too.
void TThreadImportar::CortarLinea(std::string_view s) {
    TEntrada* anterior = nullptr;
    std::ptrdiff_t profundidad = 0;
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '(') {
            ++profundidad;
        } else if (c == ')') {
            --profundidad;
        } else if (c == ';' && profundidad == 0) {
            anterior = ProcesarEntrada(s.substr(0, i), anterior);
            s = RecortarIzq(s.substr(i + 1));
            i = 0;
            continue;
        }
        ++i;
    }
    // A trailing ";" leaves an empty rest, which makes no entry.
    if (!s.empty()) ProcesarEntrada(s, anterior);
}

// The counter rises after the observer's step, so that step still sees the earlier count.
void TThreadImportar::Error(int codigo) {
    CodigoError = codigo;
    obs_.RegistrarError(*this);
    ++CantErrores;
}

bool TThreadImportar::BuscarGrupoDeLenguajes(std::string_view texto, size_t& posicion,
                                             std::string_view& antes, std::string_view& grupo,
                                             std::string_view& despues) const {
    // Each group trims the text after it; without the text's trailing blanks, which no group
    // can include, that costs only the blanks right after the group, not those at the end
    // again for every group.
    const std::string_view recortado = Recortar(texto);
    // Cut at the end only; the leading blanks stay, so posicion keeps counting from texto's real
    // start.
    texto =
        texto.substr(0, static_cast<size_t>(recortado.data() - texto.data()) + recortado.size());
    // Groups that are not language groups are passed over and the search goes on after them.
    while (BuscarGrupo(texto, posicion, antes, grupo, despues))
        if (EsGrupoDeLenguajes(grupo)) return true;
    return false;
}

// Example: "word (Q) ROOT" gives the word "word", the languages "Q" and the roots "ROOT". Error 2:
// no language group; error 1: no word and no entry before it on the line.
TEntrada* TThreadImportar::ProcesarEntrada(std::string_view texto, TEntrada* anterior) {
    TextoEntrada = texto;
    size_t posicion = 0;
    std::string_view antes, grupo, despues;
    if (!BuscarGrupoDeLenguajes(texto, posicion, antes, grupo, despues)) {
        Error(2);
        return nullptr;
    }
    std::string palabra;
    if (!antes.empty()) {
        palabra = antes;
    } else if (anterior) {
        palabra = anterior->Palabra;
    } else {
        Error(1);
        return nullptr;
    }
    auto entrada =
        std::make_unique<TEntrada>(std::move(palabra), Interior(grupo), std::string(despues));
    if (Configuracion.TratarCasosEspeciales)
        if (TEntrada* r = CasosEspeciales(texto, *entrada)) return r;
    return AgregarEntrada(texto, std::move(entrada));
}

// Each run of letters between other characters must be a known label, and there must be at least
// one: "(S, Q)" is a group when S and Q are labels, "(1)" never is. The closing parenthesis ends
// the last run.
bool TThreadImportar::EsGrupoDeLenguajes(std::string_view grupo) const {
    if (grupo.empty() || grupo.front() != '(' || grupo.back() != ')') return false;
    bool visto = false;
    size_t inicio = 0;
    for (size_t i = 1; i < grupo.size(); ++i) {
        if (EsLetraAscii(grupo[i])) continue;
        if (i > inicio + 1) {
            visto = true;
            if (IndiceLenguaje(grupo.substr(inicio + 1, i - inicio - 1)) < 0) return false;
        }
        inicio = i;
    }
    return visto;
}

int TThreadImportar::IndiceLenguaje(std::string_view etiqueta) const {
    const int* i = etiquetas_.Buscar(etiqueta);
    return i ? *i : -1;
}

// A duplicate counts as correct too, and the existing entry is returned so later texts on the line
// take its word; the new entry is then destroyed.
TEntrada* TThreadImportar::AgregarEntrada(std::string_view texto,
                                          std::unique_ptr<TEntrada> entrada) {
    TEntrada* existente = nullptr;
    // Against the dictionary first; against the run's own entries the lookup also takes the
    // entry in when it is new (its colour plays no part in the comparison).
    if (!entrada->BuscarDuplicado(existente))
        existente = tablaNuevas_.BuscarOAgregar(entrada.get());
    if (existente) {
        TextoEntrada = texto;
        obs_.RegistrarDuplicado(*this);
        ++CantDuplicadas;
        ++CantCorrectas;
        return existente;
    }
    AplicarColores(*entrada);
    TEntrada* e = entrada.get();
    nuevas_.push_back(std::move(entrada));
    ++CantNuevas;
    ++CantCorrectas;
    return e;
}

// --- Special cases ------------------------------------------------------------------------

TEntrada* TThreadImportar::CasosEspeciales(std::string_view texto, TEntrada& entrada) {
    // nullptr means the entry was at most changed in place and the caller adds it; a non-null
    // entry has already been added. The checks run in order: numbered roots, a leading comma, then
    // any comma.
    std::string& raices = entrada.Raices;
    if (raices.empty()) {
        if (entrada.Palabra == "L\xFAthien, Luithien, Luthien" && entrada.Origen == "S, Dor, A")
            raices = "LUK";
        return nullptr;
    }
    if (raices.starts_with("(1)")) return SepararNumeradas(texto, entrada);
    if (raices.front() == ',') return PalabraConComa(texto, entrada);
    if (raices.find(',') != std::string::npos) return SepararSegundoLenguaje(texto, entrada);
    if (entrada.Palabra == "rain" && entrada.Origen == "S" && raices == "ROS1") raices += ", ULU";
    return nullptr;
}

// Digit-only groups mark where roots split, and each piece becomes its own entry. Example: "(1)
// KAL (2) KAR" gives "KAL" and "KAR", with the same word and languages. The last piece's entry is
// returned, and the original entry is dropped by the caller.
TEntrada* TThreadImportar::SepararNumeradas(std::string_view texto, TEntrada& entrada) {
    const std::string_view r = entrada.Raices;
    auto agregar = [&](std::string_view raices) {
        return AgregarEntrada(texto, std::make_unique<TEntrada>(entrada.Palabra, entrada.Origen,
                                                                std::string(Recortar(raices))));
    };
    size_t abre = std::string_view::npos;
    bool hayMarca = false;
    size_t finMarca = 0;
    for (size_t i = 0; i < r.size(); ++i) {
        if (r[i] == '(') {
            abre = i;
        } else if (r[i] == ')' && abre != std::string_view::npos) {
            bool marca = true;
            for (size_t k = abre + 1; k < i && marca; ++k)
                marca = EsDigito(r[k]);
            if (marca) {
                if (hayMarca) agregar(r.substr(finMarca, abre - finMarca));
                hayMarca = true;
                finMarca = i + 1;
            }
            abre = std::string_view::npos;
        }
    }
    return agregar(r.substr(finMarca));
}

TEntrada* TThreadImportar::PalabraConComa(std::string_view texto, TEntrada& entrada) {
    // A copy: entrada.Raices is reassigned from views into r below, which would otherwise view the
    // string being replaced.
    const std::string r = entrada.Raices;
    size_t posicion = 0;
    std::string_view antes, grupo, despues;
    // Roots holding a language group are a second-language case instead.
    if (BuscarGrupoDeLenguajes(r, posicion, antes, grupo, despues))
        return SepararSegundoLenguaje(texto, entrada);

    // p is 1-based: the character at p is r[p - 1]. A trailing parenthesised part stays
    // with the roots.
    size_t p = r.size();
    // Walks back over the trailing groups and the blanks between them; if that reaches the start,
    // the entry is left unchanged.
    if (r.back() == ')') {
        p = r.size() - 1;
        std::ptrdiff_t profundidad = 1;
        while (p > 2) {
            const char c = r[p - 1];
            if (c == ')')
                ++profundidad;
            else if (c == '(' && profundidad > 0)
                --profundidad;
            else if (profundidad == 0 && c != ' ')
                break;
            --p;
        }
        if (p == 2) return nullptr;
    }
    // The first character from the end that does not belong to roots ends the word's continuation.
    // Example: word "foo", roots ", bar BAZ": "r" stops the walk, giving word "foo, bar" and roots
    // "BAZ".
    for (; p > 1; --p) {
        if (!SigueEnRaices(r[p - 1])) {
            entrada.Palabra = Recortar(entrada.Palabra + r.substr(0, p));
            entrada.Raices = Recortar(std::string_view(r).substr(p));
            return nullptr;
        }
    }
    // Every character belongs to the roots, so only the leading comma is dropped.
    entrada.Raices = Recortar(std::string_view(r).substr(1));
    return nullptr;
}

TEntrada* TThreadImportar::SepararSegundoLenguaje(std::string_view texto, TEntrada& entrada) {
    // Copied for the same reason as in PalabraConComa: antes, grupo and despues view r while
    // Raices is reassigned.
    const std::string r = entrada.Raices;
    size_t posicion = 0;
    std::string_view antes, grupo, despues;
    while (BuscarGrupoDeLenguajes(r, posicion, antes, grupo, despues)) {
        // Only a group right after a comma starts a second language. Example: roots "KAL, (Q) KAR"
        // keep "KAL", and a new entry gets languages "Q" and roots "KAR".
        if (antes.empty() || antes.back() != ',') continue;
        entrada.Raices = Recortar(antes.substr(0, antes.size() - 1));
        AgregarEntrada(texto, std::make_unique<TEntrada>(entrada.Palabra, Interior(grupo),
                                                         std::string(despues)));
        // The new entry is added before the caller adds the original one, so it comes first in the
        // run's entries.
        return nullptr;
    }
    return nullptr;
}

// --- Colours ------------------------------------------------------------------------------

void TThreadImportar::ClasificarEspecial(TEntrada& entrada) const {
    // An exact, case-sensitive match on the whole word.
    const Clase* clase = clases_.Buscar(entrada.Palabra);
    if (!clase) return;
    switch (*clase) {
    case Clase::Ingles:
        entrada.Color = Configuracion.ColorIngles;
        break;
    case Clase::Elfico:
        entrada.Color = Configuracion.ColorElfico;
        break;
    case Clase::InglesAntiguo:
        entrada.Color = Configuracion.ColorInglesAntiguo;
        break;
    case Clase::Otra:
        entrada.Color = 255;
        break;
    }
}

// Without special-case handling only ListaFiltros applies; with it, an unknown document gets no
// colour at all, and a known one gets its document's filters and then the class colour of its
// word.
void TThreadImportar::AplicarColores(TEntrada& entrada) const {
    if (!Configuracion.TratarCasosEspeciales) {
        AplicarFiltros(entrada, ListaFiltros);
        return;
    }
    if (documento_ == DocumentoConocido::Ninguno) return;
    AplicarFiltros(entrada, ParEspecial(documento_));
    ClasificarEspecial(entrada);
}
