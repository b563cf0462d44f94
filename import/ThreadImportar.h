// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The import engine: reads an etymology index document from its start marker on, parses each
// entry text into a new entry, reshapes the special cases, colours new entries, tells them
// from duplicates, and reports every step to an observer. Runs on any thread; the caller
// stops it with Terminate, which is seen between lines.
#pragma once

#include "import/TablaTextos.h"
#include "platform/Archivos.h"
#include "platform/Lineas.h"
#include "rules/FiltroColor.h"
#include "store/Duplicados.h"
#include "store/EntradaEtym.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TThreadImportar;

// The error and duplicate logs of one run, "errores.txt" and "dups.txt" in the engine's folder
// (CR LF, Windows-1252). Records go to their file as they come, through a small buffer, so
// the logs take no memory however many records a run makes and however long their lines:
// each file is written beside its old one, which it replaces only when the run completes its
// logs (Grabar); a run that ends otherwise leaves the old files as they were.
// Each record repeats its whole line, so a line of many rejected texts would make a log
// quadratic in the line's length: a log keeps its records, whole, while they fit in the
// engine's LimiteRegistro; from the first that does not, records are counted but not
// written, and the log ends with one line that says how many were left out.
class RegistroImportacion {
public:
    // One record, from the engine's fields at rest.
    void AgregarError(const TThreadImportar& hilo);
    void AgregarDuplicado(const TThreadImportar& hilo);
    int CantErrores() const { return errores_.cantidad; }
    int CantDuplicados() const { return duplicados_.cantidad; }

    // Completes the run's logs: each file is written when it already exists or its log holds
    // records. Returns the message of each file that could not be written (that file is left
    // as it was); empty when all went well. The counts stay until Vaciar.
    std::vector<std::string> Grabar(const TThreadImportar& hilo);
    // Forgets the run: files not completed are dropped, the old ones stay.
    void Vaciar();

private:
    struct Archivo {
        explicit Archivo(const char* n) : nombre(n) {}
        const char* nombre;
        int cantidad = 0;
        std::uintmax_t escritos = 0; // bytes of the records kept
        int omitidos = 0;            // records left out, the last ones of the run
        std::string pendiente;       // bytes not yet handed to the file
        std::unique_ptr<plataforma::EscritorArchivo> escritor;
        std::string fallo; // why the file cannot be written; nothing more goes to it
    };
    // Whether a record of `bytes` bytes is kept; counts it as left out otherwise.
    static bool Cabe(Archivo& a, const TThreadImportar& hilo, std::uintmax_t bytes);
    static void Escribir(Archivo& a, const TThreadImportar& hilo, std::string_view bytes);
    static void Volcar(Archivo& a, const TThreadImportar& hilo, std::string_view bytes);
    Archivo errores_{"errores.txt"};
    Archivo duplicados_{"dups.txt"};
};

// The steps of a run, called on the engine's thread in this order: MostrarInicio,
// FijarMaximo, MostrarComienzo, then MostrarProgreso and MostrarContadores every 100 lines
// with RegistrarError and RegistrarDuplicado as they occur, then MostrarFin; or MostrarInicio
// followed by AvisarErrorApertura. Each step reads the engine's fields while it runs; the
// engine waits for it to return.
class ObservadorImportacion {
public:
    virtual ~ObservadorImportacion() = default;
    virtual void MostrarInicio(const TThreadImportar& hilo) = 0;
    virtual void FijarMaximo(const TThreadImportar& hilo) = 0;
    virtual void MostrarComienzo(const TThreadImportar& hilo) = 0;
    virtual void MostrarProgreso(const TThreadImportar& hilo) = 0;
    virtual void MostrarContadores(const TThreadImportar& hilo) = 0;
    virtual void RegistrarError(const TThreadImportar& hilo) = 0;
    virtual void RegistrarDuplicado(const TThreadImportar& hilo) = 0;
    virtual void MostrarFin(const TThreadImportar& hilo) = 0;
    // The run stopped before reading any line; mensaje says why ("No se puede abrir ...").
    virtual void AvisarErrorApertura(const TThreadImportar& hilo, const std::string& mensaje) = 0;
};

// Writes the logs next to the document as the run goes and completes them when it ends;
// shows nothing. The command line uses it as it is, the import dialog derives from it.
class ObservadorConRegistro : public ObservadorImportacion {
public:
    void MostrarInicio(const TThreadImportar&) override {}
    void FijarMaximo(const TThreadImportar&) override {}
    void MostrarComienzo(const TThreadImportar&) override {}
    void MostrarProgreso(const TThreadImportar&) override {}
    void MostrarContadores(const TThreadImportar&) override {}
    void RegistrarError(const TThreadImportar& hilo) override;
    void RegistrarDuplicado(const TThreadImportar& hilo) override;
    void MostrarFin(const TThreadImportar& hilo) override;
    void AvisarErrorApertura(const TThreadImportar& hilo, const std::string& mensaje) override;

    RegistroImportacion Registro;
    // Why a log file could not be written, one message per file (the run's entries stand).
    std::vector<std::string> FallosRegistro;
    // Set by AvisarErrorApertura.
    std::string MensajeApertura;
};

class TThreadImportar {
public:
    // Gives the document's lines; by default the document is read from ArchivoFuente.
    using FuenteLineas = std::function<plataforma::Lineas()>;

    TThreadImportar(std::filesystem::path archivoFuente, ObservadorImportacion& observador,
                    FuenteLineas fuente = {});

    // One run: reads Lenguajes, Entradas with its word index, ListaFiltros and Configuracion,
    // which must not change until it returns. Exceptions other than a document or a
    // special-case file that cannot be read leave it; the run's entries are then incomplete.
    void Execute();

    void Terminate() { terminado_.store(true, std::memory_order_relaxed); }
    bool Terminated() const { return terminado_.load(std::memory_order_relaxed); }

    const std::filesystem::path& ArchivoFuente() const { return archivoFuente_; }
    // The folder the logs go to: the document's.
    std::filesystem::path CarpetaRegistros() const;
    // The number of lines of the document, once loaded.
    int CantLineas() const { return static_cast<int>(lineas_.size()); }
    // The most bytes of records each log keeps: 16 times the document's size plus 1 MiB
    // (LimiteRegistroDe), or what FijarLimiteRegistro set. The document's size is its file's,
    // or that of its lines when they come from elsewhere; known once the document is loaded.
    std::uintmax_t LimiteRegistro() const;
    void FijarLimiteRegistro(std::uintmax_t bytes) { limiteRegistro_ = bytes; }

    // The entries the run made, in order of creation.
    const std::vector<std::unique_ptr<TEntrada>>& EntradasNuevas() const { return nuevas_; }
    // Hands them over to the caller.
    std::vector<std::unique_ptr<TEntrada>> TomarEntradasNuevas();

    // The worker's fields; only the engine writes them, the observer reads them. The texts
    // view the document's lines, so they hold only while a step runs.
    std::int32_t NumLinea = 0;
    std::int32_t CodigoError = 0;
    std::string_view TextoLinea;
    std::string_view TextoEntrada;
    std::int32_t CantNuevas = 0;
    std::int32_t CantCorrectas = 0;
    std::int32_t CantErrores = 0;
    std::int32_t CantDuplicadas = 0;

private:
    enum class Clase : std::uint8_t { Ingles, Elfico, InglesAntiguo, Otra };

    bool LeerEspeciales(std::string& fallo);
    void Preparar();
    void LeerLineas();
    void CortarLinea(std::string_view s);
    TEntrada* ProcesarEntrada(std::string_view texto, TEntrada* anterior);
    bool EsGrupoDeLenguajes(std::string_view grupo) const;
    int IndiceLenguaje(std::string_view etiqueta) const;
    bool BuscarGrupoDeLenguajes(std::string_view texto, size_t& posicion, std::string_view& antes,
                                std::string_view& grupo, std::string_view& despues) const;
    TEntrada* AgregarEntrada(std::string_view texto, std::unique_ptr<TEntrada> entrada);
    TEntrada* CasosEspeciales(std::string_view texto, TEntrada& entrada);
    TEntrada* SepararNumeradas(std::string_view texto, TEntrada& entrada);
    TEntrada* PalabraConComa(std::string_view texto, TEntrada& entrada);
    TEntrada* SepararSegundoLenguaje(std::string_view texto, TEntrada& entrada);
    void ClasificarEspecial(TEntrada& entrada) const;
    void AplicarColores(TEntrada& entrada) const;
    void Error(int codigo);
    void Liberar();

    std::filesystem::path archivoFuente_;
    ObservadorImportacion& obs_;
    FuenteLineas fuente_;
    DocumentoConocido documento_;
    std::atomic<bool> terminado_{false};
    std::uintmax_t tamanoDocumento_ = 0;
    std::optional<std::uintmax_t> limiteRegistro_;

    plataforma::Lineas lineas_;
    std::vector<std::string> especiales1_;
    std::vector<std::string> especiales2_;
    std::vector<std::unique_ptr<TEntrada>> nuevas_;
    TablaDuplicados tablaNuevas_;
    // Label -> its first line in Lenguajes, and word -> class of its first line in the
    // document's special-case list; both view texts that do not change during the run.
    TablaTextos<int> etiquetas_;
    TablaTextos<Clase> clases_;
};

// 16 times the document's size plus 1 MiB, at most the largest size there is.
std::uintmax_t LimiteRegistroDe(std::uintmax_t tamanoDocumento);

// Finds the next top-level parenthesised group at or after posicion (0-based), which it
// advances past the group. antes is the text from the start of texto to the group and
// despues the text after it, both trimmed; grupo includes its parentheses. All three view
// texto; they are empty when nothing is found.
bool BuscarGrupo(std::string_view texto, size_t& posicion, std::string_view& antes,
                 std::string_view& grupo, std::string_view& despues);
