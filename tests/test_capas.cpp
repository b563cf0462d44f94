// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every #include of the sources against the layers: platform <- store <- the Qt-free units
// (import, rules, search, export, settings, info, audio) <- their forms <- mainwin <- the
// programs. A unit of the Qt-free library never includes Qt or a window-side file, and a form
// never includes a form of another folder: only mainwin wires forms together.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRaiz = VORNA_SOURCE_DIR;

std::string Leer(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Files a folder's CMakeLists.txt gives to the window side: the sources of
// target_sources(vorna_gui ...) and of every program it links with vorna_gui or Qt (the window
// program and the build tools that draw with Qt).
std::set<std::string> ArchivosDeVentana(const std::string& carpeta) {
    std::set<std::string> nombres;
    const fs::path lista = kRaiz / carpeta / "CMakeLists.txt";
    if (!fs::exists(lista)) return nombres;
    const std::string texto = Leer(lista);
    static const std::regex enlace(
        R"(target_link_libraries\(([A-Za-z0-9_-]+)[^)]*(vorna_gui|Qt6::))");
    std::set<std::string> programas;
    for (std::sregex_iterator i(texto.begin(), texto.end(), enlace), fin; i != fin; ++i)
        programas.insert((*i)[1]);
    static const std::regex llamada(
        R"((target_sources\(vorna_gui|add_executable\(([A-Za-z0-9_-]+))([^)]*)\))");
    static const std::regex nombre(R"([A-Za-z0-9_]+\.(cpp|h))");
    for (std::sregex_iterator i(texto.begin(), texto.end(), llamada), fin; i != fin; ++i) {
        if ((*i)[2].matched && programas.count((*i)[2]) == 0) continue;
        const std::string cuerpo = (*i)[3];
        for (std::sregex_iterator j(cuerpo.begin(), cuerpo.end(), nombre); j != fin; ++j)
            nombres.insert(carpeta + "/" + j->str());
    }
    return nombres;
}

const std::map<std::string, int> kNivelCarpeta = {
    {"platform", 0}, {"store", 1}, {"import", 2}, {"rules", 2},   {"search", 2}, {"export", 2},
    {"settings", 2}, {"info", 2},  {"audio", 2},  {"mainwin", 4}, {"cli", 5},    {"resources", 5}};
constexpr int kNivelFormularios = 3;

struct Fuente {
    std::string ruta; // relative to the root, with '/'
    bool ventana = false;
    int nivel = 0;
};

std::vector<Fuente> Fuentes() {
    std::set<std::string> ventana;
    for (const auto& [carpeta, nivel] : kNivelCarpeta) {
        const auto propios = ArchivosDeVentana(carpeta);
        ventana.insert(propios.begin(), propios.end());
    }
    std::vector<Fuente> fuentes;
    for (const auto& [carpeta, nivel] : kNivelCarpeta) {
        if (!fs::is_directory(kRaiz / carpeta)) continue;
        for (const auto& e : fs::directory_iterator(kRaiz / carpeta)) {
            const auto ext = e.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            Fuente f;
            f.ruta = carpeta + "/" + e.path().filename().string();
            f.ventana = ventana.count(f.ruta) > 0;
            f.nivel = nivel;
            if (f.ventana && nivel == 2) f.nivel = kNivelFormularios;
            fuentes.push_back(f);
        }
    }
    return fuentes;
}

// A window-side file of a unit's folder: one form may not reach into another folder's form
// (what it needs of it comes through a signal that mainwin connects).
bool EsFormulario(const Fuente& f) {
    return f.ventana && f.nivel == kNivelFormularios;
}

std::string Carpeta(const Fuente& f) {
    return f.ruta.substr(0, f.ruta.find('/'));
}

struct Inclusion {
    std::string texto; // what stands between the quotes or angle brackets
    bool sistema;      // <...>
};

std::vector<Inclusion> Inclusiones(const std::string& texto) {
    static const std::regex linea(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Inclusion> res;
    std::istringstream s(texto);
    std::string l;
    std::smatch m;
    while (std::getline(s, l))
        if (std::regex_search(l, m, linea)) res.push_back({m[2], m[1] == "<"});
    return res;
}

// What is wrong with one include line of `f`, or empty.
std::string Falta(const Fuente& f, const Inclusion& inc,
                  const std::map<std::string, Fuente>& por_ruta) {
    if (inc.sistema) {
        if (!f.ventana && inc.texto.rfind("Q", 0) == 0) return "Qt en el núcleo";
        return {};
    }
    const auto it = por_ruta.find(inc.texto);
    if (it == por_ruta.end())
        return inc.texto.find('/') == std::string::npos ? "ruta sin carpeta" : std::string{};
    const Fuente& destino = it->second;
    if (!f.ventana && destino.ventana) return "el núcleo incluye un archivo de ventana";
    if (destino.nivel > f.nivel) return "incluye hacia arriba";
    if (EsFormulario(f) && EsFormulario(destino) && Carpeta(f) != Carpeta(destino))
        return "un formulario incluye el de otra carpeta";
    return {};
}

std::map<std::string, Fuente> PorRuta(const std::vector<Fuente>& fuentes) {
    std::map<std::string, Fuente> m;
    for (const auto& f : fuentes)
        m[f.ruta] = f;
    return m;
}

TEST(Capas, EveryIncludeRespectsTheLayers) {
    const auto fuentes = Fuentes();
    ASSERT_GT(fuentes.size(), 20u);
    const auto por_ruta = PorRuta(fuentes);
    std::vector<std::string> faltas;
    for (const auto& f : fuentes)
        for (const auto& inc : Inclusiones(Leer(kRaiz / f.ruta))) {
            const std::string falta = Falta(f, inc, por_ruta);
            if (!falta.empty()) faltas.push_back(f.ruta + " -> " + inc.texto + ": " + falta);
        }
    std::string lista;
    for (const auto& s : faltas)
        lista += s + "\n";
    EXPECT_TRUE(faltas.empty()) << lista;
}

// The checker itself, on made-up files: each wrong include is caught, each right one passes.
TEST(Capas, TheCheckerTellsRightFromWrong) {
    const std::vector<Fuente> fuentes = {
        {"platform/Archivos.h", false, 0},
        {"platform/Dialogos.h", true, 0},
        {"store/EntradaEtym.h", false, 1},
        {"import/ThreadImportar.h", false, 2},
        {"import/Unit3.h", true, kNivelFormularios},
        {"import/HiloImportar.h", true, kNivelFormularios},
        {"rules/FiltroColor.h", false, 2},
        {"rules/FiltrosColor.h", true, kNivelFormularios},
        {"search/Buscar.h", true, kNivelFormularios},
        {"settings/util_INI.h", false, 2},
        {"settings/Opciones.cpp", true, kNivelFormularios},
        {"mainwin/Unit1.h", true, 4},
    };
    const auto por_ruta = PorRuta(fuentes);
    struct Caso {
        const char* archivo;
        Inclusion inc;
        bool bien;
    };
    const Caso casos[] = {
        {"store/EntradaEtym.h", {"platform/Archivos.h", false}, true},
        {"store/EntradaEtym.h", {"import/ThreadImportar.h", false}, false},
        {"platform/Archivos.h", {"store/EntradaEtym.h", false}, false},
        {"import/ThreadImportar.h", {"rules/FiltroColor.h", false}, true},
        {"import/ThreadImportar.h", {"import/Unit3.h", false}, false},
        {"import/ThreadImportar.h", {"platform/Dialogos.h", false}, false},
        {"import/ThreadImportar.h", {"QString", true}, false},
        {"import/ThreadImportar.h", {"string", true}, true},
        {"import/Unit3.h", {"QDialog", true}, true},
        {"import/Unit3.h", {"platform/Dialogos.h", false}, true},
        {"import/Unit3.h", {"mainwin/Unit1.h", false}, false},
        {"mainwin/Unit1.h", {"import/Unit3.h", false}, true},
        {"mainwin/Unit1.h", {"search/Buscar.h", false}, true},
        {"import/Unit3.h", {"import/HiloImportar.h", false}, true},
        {"import/Unit3.h", {"rules/FiltrosColor.h", false}, false},
        {"import/Unit3.h", {"rules/FiltroColor.h", false}, true},
        {"settings/Opciones.cpp", {"search/Buscar.h", false}, false},
        {"settings/Opciones.cpp", {"settings/util_INI.h", false}, true},
        {"search/Buscar.h", {"settings/util_INI.h", false}, true},
    };
    for (const auto& c : casos) {
        const std::string falta = Falta(por_ruta.at(c.archivo), c.inc, por_ruta);
        EXPECT_EQ(falta.empty(), c.bien) << c.archivo << " -> " << c.inc.texto << ": " << falta;
    }
}

} // namespace
