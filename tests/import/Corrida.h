// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs the import engine on given lines or files and records what it reports.
#pragma once

#include "import/ThreadImportar.h"
#include "platform/AppDir.h"
#include "platform/Archivos.h"
#include "platform/Lineas.h"
#include "rules/FiltroColor.h"
#include "settings/util_INI.h"
#include "store/EntradaEtym.h"
#include "store/Lenguajes.h"
#include "tests/CarpetaPrueba.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

// Every step as a line "Paso NumLinea [details]"; the logs through the default observer.
class Grabador : public ObservadorConRegistro {
public:
    // Test support for the import engine. The Grabador observer turns each callback of a
    // TThreadImportar run into a text step and keeps the reported error codes. The Importacion
    // fixture sets up a program folder, a language list and three known colours, then runs an
    // import over lines handed to it in memory. Importar or ImportarTextos builds the run, and
    // Correr executes it and copies the new entries and counters into a Resultado. The error,
    // duplicate, end and open-failure callbacks also pass on to ObservadorConRegistro, whose logs
    // LineasRegistro reads back.
    std::vector<std::string> pasos;
    std::vector<int> codigos;
    // This is called after each progress step is noted, so a test can act in the middle of a run.
    std::function<void(const TThreadImportar&)> alProgresar;

    void MostrarInicio(const TThreadImportar& h) override { Anotar("MostrarInicio", h); }
    void FijarMaximo(const TThreadImportar& h) override {
        // The step records how many lines the run will work through.
        Anotar("FijarMaximo", h, std::to_string(h.CantLineas()));
    }
    void MostrarComienzo(const TThreadImportar& h) override { Anotar("MostrarComienzo", h); }
    void MostrarProgreso(const TThreadImportar& h) override {
        Anotar("MostrarProgreso", h);
        if (alProgresar) alProgresar(h);
    }
    void MostrarContadores(const TThreadImportar& h) override {
        Anotar("MostrarContadores", h,
               std::to_string(h.CantNuevas) + "/" + std::to_string(h.CantErrores) + "/" +
                   std::to_string(h.CantDuplicadas) + "/" + std::to_string(h.CantCorrectas));
    }
    void RegistrarError(const TThreadImportar& h) override {
        Anotar("RegistrarError", h,
               std::to_string(h.CodigoError) + " " + std::string(h.TextoEntrada));
        // Codes are kept in the order they are reported, and Resultado::errores copies them in
        // that order.
        codigos.push_back(h.CodigoError);
        ObservadorConRegistro::RegistrarError(h);
    }
    void RegistrarDuplicado(const TThreadImportar& h) override {
        Anotar("RegistrarDuplicado", h, std::string(h.TextoEntrada));
        ObservadorConRegistro::RegistrarDuplicado(h);
    }
    void MostrarFin(const TThreadImportar& h) override {
        Anotar("MostrarFin", h);
        ObservadorConRegistro::MostrarFin(h);
    }
    void AvisarErrorApertura(const TThreadImportar& h, const std::string& mensaje) override {
        Anotar("AvisarErrorApertura", h, mensaje);
        ObservadorConRegistro::AvisarErrorApertura(h, mensaje);
    }

private:
    void Anotar(const std::string& paso, const TThreadImportar& h, const std::string& mas = "") {
        pasos.push_back(paso + " " + std::to_string(h.NumLinea) + (mas.empty() ? "" : " " + mas));
    }
};

// What a run left: its entries as "word|origin|roots|colour", its error codes, its counters.
struct Resultado {
    std::vector<std::string> entradas;
    std::vector<int> errores;
    // These are copied from the run's own counters once it has finished.
    int nuevas = 0, conErrores = 0, duplicadas = 0, correctas = 0;
};

inline std::string Fila(const TEntrada& e) {
    // The colour is written in decimal, so an entry with no colour reads like "word|Q|ROOT|0".
    return e.Palabra + "|" + e.Origen + "|" + e.Raices + "|" + std::to_string(e.Color);
}

class Importacion : public ::testing::Test {
protected:
    // Three distinct colours, so a test can tell which rule coloured a word.
    static constexpr TColor kElfico = 0x111111, kIngles = 0x222222, kAntiguo = 0x333333;

    void SetUp() override {
        dir_ = CarpetaDePrueba("vorna_imp_");
        fs::create_directories(dir_ / "programa");
        // The special-case files are written into this folder, and the run looks for them there.
        plataforma::FijarDirectorioPrograma(dir_ / "programa");
        ReiniciarDiccionario();
        ReiniciarFiltros();
        // "X" has no "=" and "=sin etiqueta" has an empty label; the parse tests show that neither
        // gives a label a text can use.
        Lenguajes = {"Q=Quenya",
                     "S=Sindarin",
                     "Dor=Doriathrin",
                     "A=Ad\xFBnaico",
                     "Nan=Nandorin",
                     "NS=Sindarin del norte",
                     "X",
                     "=sin etiqueta"};
        // The parse tests depend on the sorted order, for example for NS next to Nan.
        OrdenarLenguajes();
        Configuracion = ConfiguracionPorDefecto();
        Configuracion.ColorElfico = kElfico;
        Configuracion.ColorIngles = kIngles;
        Configuracion.ColorInglesAntiguo = kAntiguo;
    }
    void TearDown() override {
        // Every global set in SetUp is reset so the next test starts from the defaults.
        plataforma::FijarDirectorioPrograma({});
        ReiniciarDiccionario();
        ReiniciarFiltros();
        Lenguajes.clear();
        Configuracion = {};
        fs::remove_all(dir_);
    }

    fs::path Ruta(const std::string& nombre) const { return dir_ / nombre; }
    static std::string Leer(const fs::path& ruta) {
        std::ifstream in(ruta, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The lines of a log beside the document, without their CR LF.
    std::vector<std::string> LineasRegistro(const std::string& nombre) const {
        std::vector<std::string> r;
        const std::string t = Leer(Ruta(nombre));
        // Only complete CR LF lines are taken; any bytes after the last CR LF are dropped.
        for (size_t i = 0, fin; (fin = t.find("\r\n", i)) != std::string::npos; i = fin + 2)
            r.push_back(t.substr(i, fin - i));
        return r;
    }
    void Escribir(const fs::path& ruta, const std::string& bytes) const {
        plataforma::GrabarArchivo(ruta, bytes);
    }
    void Especial(int n, const std::string& bytes) const {
        Escribir(dir_ / "programa" / ("especial" + std::to_string(n) + ".txt"), bytes);
    }

    // One run over the lines, as if they were the document of that name.
    Resultado Importar(std::vector<std::string> lineas, const std::string& nombre = "indice.rtf") {
        // The lambda captures lineas by reference, which stays valid because the run executes
        // inside Correr before Importar returns.
        TThreadImportar hilo(Ruta(nombre), obs_, [&] { return plataforma::Lineas(lineas); });
        return Correr(hilo);
    }
    // The entry texts, one line each, after the start marker.
    Resultado ImportarTextos(const std::vector<std::string>& textos,
                             const std::string& nombre = "indice.rtf") {
        // Lines before the -A- marker are not read as entries, so the texts are placed after it.
        std::vector<std::string> lineas{"-A-"};
        lineas.insert(lineas.end(), textos.begin(), textos.end());
        return Importar(lineas, nombre);
    }
    Resultado Correr(TThreadImportar& hilo) {
        // The steps and codes of any earlier run are cleared so a test sees only this run.
        obs_ = Grabador();
        hilo.Execute();
        Resultado r;
        // Only the entries this run made; Entradas itself is left unchanged, as the duplicates
        // test checks.
        for (const auto& e : hilo.EntradasNuevas())
            r.entradas.push_back(Fila(*e));
        r.errores = obs_.codigos;
        r.nuevas = hilo.CantNuevas;
        r.conErrores = hilo.CantErrores;
        r.duplicadas = hilo.CantDuplicadas;
        r.correctas = hilo.CantCorrectas;
        return r;
    }

    fs::path dir_;
    Grabador obs_;
};
