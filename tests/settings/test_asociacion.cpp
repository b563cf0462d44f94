// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The .etm association in a temporary data folder: the classes store's four keys, the icon
// choice read back, and the desktop's files, with stand-ins for the desktop's tools that record
// how they were called.
#include "settings/Asociacion.h"

#include "platform/AppDir.h"
#include "platform/Archivos.h"
#include "platform/Errores.h"
#include "platform/Escritorio.h"
#include "platform/RecursoIconos.h"
#include "platform/Texto.h"

#include "tests/CarpetaPrueba.h"
#include "tests/LimiteEscritura.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using plataforma::LeerArchivo;
using std::string;
using Llamada = std::vector<string>;

namespace {

// Environment variables changed for one test and put back after it.
class Entorno {
public:
    Entorno() = default;
    Entorno(const Entorno&) = delete;
    Entorno& operator=(const Entorno&) = delete;
    // Restores in reverse order of the Fijar calls, so a variable set twice ends with the value it
    // had before the first call: Fijar("HOME", "a") then Fijar("HOME", "b") records the original
    // value and then "a", and undoing the later one first leaves the original last.
    ~Entorno() {
        for (auto it = previos_.rbegin(); it != previos_.rend(); ++it)
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
    }
    // Records the current value before changing it, with an unset variable kept as nullopt so that
    // the destructor unsets it again; a nullopt `valor` unsets the variable instead of setting it
    // empty.
    void Fijar(const string& nombre, const std::optional<string>& valor) {
        const char* previo = std::getenv(nombre.c_str());
        previos_.emplace_back(nombre, previo ? std::optional<string>(previo) : std::nullopt);
        if (valor)
            ::setenv(nombre.c_str(), valor->c_str(), 1);
        else
            ::unsetenv(nombre.c_str());
    }

private:
    // One entry for each Fijar call, in call order; the same name may appear more than once.
    std::vector<std::pair<string, std::optional<string>>> previos_;
};

// Each test gets a fresh folder under which the data, config and home folders are redirected, and
// a PATH holding only the recording scripts, so desktop tools looked up by name run those scripts.
class Asociacion : public ::testing::Test {
protected:
    void SetUp() override {
        raiz_ = CarpetaDePrueba("vorna_asociacion_");
        // The data folder's name holds a dollar sign, parentheses and both kinds of quote; file
        // contents and recorded tool arguments must still carry it byte for byte.
        datos_ = raiz_ / "datos $(x) 'y' \"z\"";
        herramientas_ = raiz_ / "herramientas";
        fs::create_directories(herramientas_);
        entorno_.Fijar("XDG_DATA_HOME", datos_.string());
        entorno_.Fijar("XDG_CONFIG_HOME", (raiz_ / "config").string());
        entorno_.Fijar("HOME", (raiz_ / "casa").string());
        entorno_.Fijar("PATH", herramientas_.string());
        // Every tool exits with status 0 unless a test rewrites it with Herramienta.
        for (const char* h : {"update-mime-database", "update-desktop-database", "xdg-mime"})
            Herramienta(h, 0);
        // The association writes this executable path into the store and the desktop entry;
        // TearDown clears it again before the folder goes.
        plataforma::FijarRutaPrograma(Programa());
    }
    void TearDown() override {
        plataforma::FijarRutaPrograma({});
        fs::remove_all(raiz_);
    }

    // The expected locations under the redirected data folder, named by the application ID.
    fs::path Programa() const { return raiz_ / "mis programas" / "vorna"; }
    fs::path Clases() const { return datos_ / "vorna" / "clases.ini"; }
    fs::path Entrada() const { return datos_ / "applications" / "org.example.Vorna.desktop"; }
    fs::path Paquete() const { return datos_ / "mime" / "packages" / "org.example.Vorna.xml"; }
    fs::path Icono(const string& nombre) const {
        return datos_ / "icons" / "hicolor" / "32x32" / nombre;
    }

    // A stand-in for a desktop tool: appends its name and arguments, one per line, to the
    // record, then a line "==", and ends with `estado`.
    void Herramienta(const string& nombre, int estado) const {
        const fs::path ruta = herramientas_ / nombre;
        plataforma::GrabarArchivo(ruta, "#!/bin/sh\nfor a in \"${0##*/}\" \"$@\"; do printf "
                                        "'%s\\n' \"$a\"; done >> '" +
                                            Registro().string() + "'\nprintf '==\\n' >> '" +
                                            Registro().string() + "'\nexit " +
                                            std::to_string(estado) + "\n");
        // Without execute permission the lookup through PATH could not run the script.
        fs::permissions(ruta, fs::perms::owner_all);
    }
    fs::path Registro() const { return raiz_ / "llamadas"; }
    // Splits the record into calls: lines gather until a "==" line closes one call. With no
    // record, because no tool ran, the result is empty; lines after the last "==" are dropped.
    std::vector<Llamada> Llamadas() const {
        std::vector<Llamada> r;
        if (!fs::exists(Registro())) return r;
        Llamada actual;
        const string texto = LeerArchivo(Registro());
        for (size_t p = 0, fin; (fin = texto.find('\n', p)) != string::npos; p = fin + 1) {
            const string linea = texto.substr(p, fin - p);
            if (linea == "==") {
                r.push_back(actual);
                actual.clear();
            } else {
                actual.push_back(linea);
            }
        }
        return r;
    }

    static ino_t Inodo(const fs::path& ruta) {
        struct stat st {};
        // A file that cannot be stat'ed yields 0, which the first test counts to require that all
        // six files exist.
        return ::stat(ruta.c_str(), &st) == 0 ? st.st_ino : 0;
    }
    // The identity of the store and of every desktop file: a file rewritten is a new one.
    std::vector<ino_t> Inodos() const {
        // Order follows the list below, so two results compare file by file.
        std::vector<ino_t> r;
        for (const fs::path& p :
             {Clases(), Entrada(), Paquete(), Icono("apps/org.example.Vorna.png"),
              Icono("mimetypes/org.example.Vorna-documento-1.png"),
              Icono("mimetypes/org.example.Vorna-documento-2.png")})
            r.push_back(Inodo(p));
        return r;
    }

    // The store as an association for `programa` and icon index `indice` writes it.
    static string Almacen(const fs::path& programa, int indice) {
        // Lines end in CRLF; "@=" is each key's default value. DefaultIcon holds the path, a comma
        // and the icon index, and the open command quotes the path and passes "%1".
        const string p = programa.string();
        return "[.etm]\r\n@=Vorna.File\r\n[Vorna.File]\r\n@=Archivo de etimologías\r\n"
               "[Vorna.File\\DefaultIcon]\r\n@=" +
               p + "," + std::to_string(indice) + "\r\n[Vorna.File\\shell\\open\\command]\r\n@=\"" +
               p + "\" \"%1\"\r\n";
    }

    Entorno entorno_;
    fs::path raiz_, datos_, herramientas_;
};

TEST_F(Asociacion, KeysAreWrittenOnlyWhenTheyDifferBeyondTheCaseOfLetters) {
    // The stored index is the argument plus one: AsociarEtm(0) writes ",1", and AsociarEtm(1)
    // later writes ",2".
    AsociarEtm(0);
    EXPECT_EQ(LeerArchivo(Clases()), Almacen(Programa(), 1));

    // Twice in a row: neither the store nor any desktop file is written again.
    const auto inodos = Inodos();
    EXPECT_EQ(std::count(inodos.begin(), inodos.end(), ino_t{0}), 0);
    AsociarEtm(0);
    EXPECT_EQ(Inodos(), inodos);

    // Values that differ only in the case of a-z stay as they are.
    string otroCaso = Almacen(Programa(), 1);
    // The first "Vorna.File\r\n" is the value under [.etm] (the section header has "]" after it);
    // its ten letters are replaced with their case swapped.
    otroCaso.replace(otroCaso.find("Vorna.File\r\n"), 10, "vORNA.fILE");
    const size_t orden = otroCaso.find("@=\"");
    // Uppercases everything from the open command's value to the end, program path included.
    otroCaso.replace(orden, string::npos, MayusculasAscii(otroCaso.substr(orden)));
    plataforma::GrabarArchivo(Clases(), otroCaso);
    const ino_t almacen = Inodo(Clases());
    AsociarEtm(0);
    // Same inode and same bytes: the store was not rewritten, so the case changes survive.
    EXPECT_EQ(Inodo(Clases()), almacen);
    EXPECT_EQ(LeerArchivo(Clases()), otroCaso);

    // Another icon rewrites DefaultIcon alone, from ",1" to ",2".
    AsociarEtm(1);
    string conIcono = otroCaso;
    // Only the DefaultIcon index changes; the swapped-case value and the uppercased command
    // written above are kept.
    conIcono.replace(conIcono.find(",1\r\n"), 2, ",2");
    EXPECT_EQ(LeerArchivo(Clases()), conIcono);
    // The MIME package follows the new choice: index 1 names the second document icon.
    EXPECT_NE(LeerArchivo(Paquete()).find("<icon name=\"org.example.Vorna-documento-2\"/>"),
              string::npos);

    // A moved executable rewrites DefaultIcon and the open command with its new path.
    const fs::path movido = raiz_ / "otro sitio" / "vorna";
    plataforma::FijarRutaPrograma(movido);
    AsociarEtm(1);
    // Both path-bearing values now differ beyond case and are rewritten, while the .etm value
    // still differs only in case and keeps its swapped letters.
    string esperado = Almacen(movido, 2);
    esperado.replace(esperado.find("Vorna.File\r\n"), 10, "vORNA.fILE");
    EXPECT_EQ(LeerArchivo(Clases()), esperado);
    // The entry's Exec quotes the moved path because "otro sitio" holds a space.
    EXPECT_NE(LeerArchivo(Entrada()).find("\nExec=\"" + movido.string() + "\" %f\n"), string::npos);
}

TEST_F(Asociacion, IconChoiceIsTheIndexAfterTheFirstCommaMinusOne) {
    // With no association the key is created, empty, and the choice is 0.
    EXPECT_EQ(LeerIconoEtm(), 0);
    // Reading with no store creates the DefaultIcon key, empty, and reports 0.
    EXPECT_EQ(LeerArchivo(Clases()), "[Vorna.File\\DefaultIcon]\r\n");

    const struct Caso {
        const char* valor;
        int eleccion;
    } casos[] = {
        {"/p/vorna,1", 0},
        {"/p/vorna,2", 1},
        {"/p/vorna,5", 4},
        {"/p/vorna,0", -1},
        {"/p,q/vorna,2", 0},
        {"/p/vorna", 0},
        {"/p/vorna,", 0},
        {"/p/vorna,dos", 0},
        {"/p/vorna,-2147483648", INT_MIN},
        {"/p/vorna,-1", -2},
        {"", 0},
    };
    for (const Caso& c : casos) {
        // Written with LF line ends, unlike the CRLF the association writes; the reader must
        // accept both.
        plataforma::GrabarArchivo(Clases(),
                                  "[Vorna.File\\DefaultIcon]\n@=" + string(c.valor) + "\n");
        EXPECT_EQ(LeerIconoEtm(), c.eleccion) << c.valor;
    }

    AsociarEtm(1);
    EXPECT_EQ(LeerIconoEtm(), 1);
    // An executable whose path holds a comma cannot be read back.
    plataforma::FijarRutaPrograma(raiz_ / "a,b" / "vorna");
    AsociarEtm(1);
    // The comma in "a,b" comes first, so the text after it is not a number and the choice reads as
    // 0, although the store holds ",2".
    EXPECT_EQ(LeerIconoEtm(), 0);
}

// Three ways the store cannot be opened. Each must throw ErrorRegistro with the same message
// before any desktop file is written or any tool runs.
TEST_F(Asociacion, StoreThatCannotBeOpenedStopsTheAssociation) {
    const struct Caso {
        const char* nombre;
        void (*preparar)(const fs::path& raiz, const fs::path& clases, Entorno& entorno);
    } casos[] = {
        {"the data folder is a file",
         [](const fs::path& raiz, const fs::path&, Entorno& entorno) {
             plataforma::GrabarArchivo(raiz / "archivo", "x");
             entorno.Fijar("XDG_DATA_HOME", (raiz / "archivo").string());
         }},
        {"the store is a folder",
         [](const fs::path&, const fs::path& clases, Entorno&) { fs::create_directories(clases); }},
        {"no data folder",
         [](const fs::path&, const fs::path&, Entorno& entorno) {
             entorno.Fijar("XDG_DATA_HOME", std::nullopt);
             entorno.Fijar("HOME", std::nullopt);
         }},
    };
    for (const Caso& c : casos) {
        // Each case starts with no data folder, so no file from an earlier case is seen.
        fs::remove_all(datos_);
        // Scoped to one iteration: the variables it changes go back to the fixture's values before
        // the next case.
        Entorno entorno;
        c.preparar(raiz_, Clases(), entorno);
        string mensaje;
        try {
            AsociarEtm(1);
        } catch (const ErrorRegistro& e) {
            mensaje = e.what();
        }
        EXPECT_EQ(mensaje, "Error accediendo al registro.") << c.nombre;
        // Called outside the try: reading the icon choice must not throw when the store cannot be
        // opened, and it reports 0.
        EXPECT_EQ(LeerIconoEtm(), 0) << c.nombre;
        EXPECT_FALSE(fs::exists(Entrada())) << c.nombre;
        EXPECT_TRUE(Llamadas().empty()) << c.nombre;
    }
}

TEST_F(Asociacion, FailedWriteIsReportedAndLeavesTheStoreAsItWas) {
    // Keys with no values, so the store the association writes is longer than this one.
    const string previo = "[.etm]\r\n[Vorna.File]\r\n[Vorna.File\\DefaultIcon]\r\n"
                          "[Vorna.File\\shell\\open\\command]\r\n";
    fs::create_directories(Clases().parent_path());
    plataforma::GrabarArchivo(Clases(), previo);
    {
        // While `limite` is in scope the association's write must fail with ErrorGrabacion; ASSERT
        // stops the test if the limit could not be put in place, so the test cannot pass without a
        // failed write.
        const LimiteEscritura limite(previo.size() + 4);
        ASSERT_TRUE(limite.Activo());
        EXPECT_THROW(AsociarEtm(0), ErrorGrabacion);
    }
    // The old bytes are intact and no tool ran: a failed write stops the association before the
    // desktop steps.
    EXPECT_EQ(LeerArchivo(Clases()), previo);
    EXPECT_TRUE(Llamadas().empty());
}

TEST_F(Asociacion, DesktopFilesForTheChosenIconAndToolsRunWithoutAShell) {
    // The path holds quotes and a dollar sign, which force Exec quoting.
    const fs::path programa = raiz_ / "dir \"con\" $x" / "vorna";
    plataforma::FijarRutaPrograma(programa);
    AsociarEtm(1);

    // In Exec, `"` first becomes `\"` under the desktop entry's quoting rules, and the backslash
    // is then doubled by its string escaping, giving `\\"` in the file; `$` becomes `\\$` the same
    // way.
    EXPECT_EQ(LeerArchivo(Entrada()), "[Desktop Entry]\n"
                                      "Type=Application\n"
                                      "Name=Vornë\n"
                                      "GenericName=Diccionario etimológico\n"
                                      "GenericName[en]=Etymological dictionary\n"
                                      "Comment=Diccionario etimológico de las lenguas élficas\n"
                                      "Comment[en]=Etymological dictionary of the Elvish "
                                      "languages\n"
                                      "Icon=org.example.Vorna\n"
                                      "Exec=\"" +
                                          raiz_.string() +
                                          "/dir \\\\\"con\\\\\" \\\\$x/vorna\" %f\n"
                                          "Terminal=false\n"
                                          "MimeType=application/x-vorna-etm;\n"
                                          "Categories=Office;Dictionary;\n"
                                          "Keywords=diccionario;etimología;élfico;lenguas;"
                                          "raíces;\n"
                                          "Keywords[en]=dictionary;etymology;Elvish;languages;"
                                          "roots;\n");
    EXPECT_EQ(LeerArchivo(Paquete()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
              "  <mime-type type=\"application/x-vorna-etm\">\n"
              "    <comment>Archivo de etimologías</comment>\n"
              "    <icon name=\"org.example.Vorna-documento-2\"/>\n"
              "    <glob pattern=\"*.etm\"/>\n"
              "  </mime-type>\n"
              "</mime-info>\n");
    // Index 0 is the application icon and indices 1 and 2 are the two document icons, each written
    // as the PNG resource of that index.
    const std::pair<const char*, int> iconos[] = {
        {"apps/org.example.Vorna.png", 0},
        {"mimetypes/org.example.Vorna-documento-1.png", 1},
        {"mimetypes/org.example.Vorna-documento-2.png", 2}};
    for (const auto& [archivo, indice] : iconos) {
        // Checks the resource begins with the PNG file signature, so the comparison below cannot
        // pass on two empty strings.
        EXPECT_TRUE(plataforma::IconoPng(indice).starts_with("\x89PNG\r\n\x1A\n")) << indice;
        EXPECT_EQ(LeerArchivo(Icono(archivo)), plataforma::IconoPng(indice)) << archivo;
    }
    // Exactly three calls in this order, each argument arriving as a single word even where the
    // data folder's name holds spaces, quotes and a dollar sign.
    EXPECT_EQ(Llamadas(),
              (std::vector<Llamada>{{"update-mime-database", (datos_ / "mime").string()},
                                    {"update-desktop-database", (datos_ / "applications").string()},
                                    {"xdg-mime", "default", "org.example.Vorna.desktop",
                                     "application/x-vorna-etm"}}));
}

TEST_F(Asociacion, ListOfTheTypesFilesIsWhatWritingThemGivesAndWritesNothing) {
    // Only the type description is built here; the data folder does not exist yet.
    const plataforma::TipoDeArchivo tipo = TipoEtm(Programa(), 1);
    const std::vector<fs::path> lista = plataforma::ArchivosDeTipo(tipo, datos_);
    // Listing the files creates nothing, not even the data folder.
    EXPECT_FALSE(fs::exists(datos_));
    EXPECT_EQ(lista,
              (std::vector<fs::path>{Entrada(), Paquete(), Icono("apps/org.example.Vorna.png"),
                                     Icono("mimetypes/org.example.Vorna-documento-1.png"),
                                     Icono("mimetypes/org.example.Vorna-documento-2.png")}));
    // Writing returns the same paths in the same order; writing the type alone runs none of the
    // tools.
    EXPECT_EQ(plataforma::EscribirTipoDeArchivo(tipo, datos_), lista);
    EXPECT_TRUE(Llamadas().empty());
}

// The files the version before the application's ID wrote for `programa` (a path that needs
// quoting) and icon index `indice`, with their bytes.
std::vector<std::pair<fs::path, string>> RegistroAnterior(const fs::path& datos,
                                                          const fs::path& programa, int indice) {
    // The desktop entry always quotes the program path here, and the icon files hold the same
    // bytes as the current ones.
    const fs::path iconos = datos / "icons" / "hicolor" / "32x32";
    return {
        {datos / "applications" / "vorna.desktop",
         "[Desktop Entry]\nType=Application\nName=Vornë\nGenericName=Diccionario etimológico\n"
         "Comment=Diccionario etimológico de las lenguas élficas\nIcon=vorna\nExec=\"" +
             programa.string() +
             "\" %f\nTerminal=false\nMimeType=application/x-vorna-etm;\n"
             "Categories=Office;Dictionary;\n"},
        {datos / "mime" / "packages" / "vorna.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
         "  <mime-type type=\"application/x-vorna-etm\">\n"
         "    <comment>Archivo de etimologías</comment>\n"
         "    <icon name=\"vorna-documento-" +
             std::to_string(indice) +
             "\"/>\n"
             "    <glob pattern=\"*.etm\"/>\n"
             "  </mime-type>\n"
             "</mime-info>\n"},
        {iconos / "apps" / "vorna.png", string(plataforma::IconoPng(0))},
        {iconos / "mimetypes" / "vorna-documento-1.png", string(plataforma::IconoPng(1))},
        {iconos / "mimetypes" / "vorna-documento-2.png", string(plataforma::IconoPng(2))},
    };
}

// The renamed registration takes the place of the earlier one: each of its files goes while it
// holds what that version wrote for this program, and stays once anyone changed it.
TEST_F(Asociacion, AnEarlierRegistrationGoesWhereItIsStillAsItWasWritten) {
    // The desktop entry named vorna.desktop, the only file the cases below change.
    const fs::path entrada = datos_ / "applications" / "vorna.desktop";
    const struct Caso {
        const char* nombre;
        int indice;
        // Changes one of the files after they are written; returns the file that must stay.
        fs::path (*cambiar)(const fs::path& entrada, const fs::path& raiz);
    } casos[] = {
        {"as written, icon 1", 1, [](const fs::path&, const fs::path&) { return fs::path(); }},
        {"as written, icon 2", 2, [](const fs::path&, const fs::path&) { return fs::path(); }},
        {"the user added a line", 1,
         [](const fs::path& e, const fs::path&) {
             // A line added at the end makes the entry differ, so it must stay.
             plataforma::GrabarArchivo(e, LeerArchivo(e) + "X-Mio=1\n");
             return e;
         }},
        {"written for another program", 2,
         [](const fs::path& e, const fs::path&) {
             string texto = LeerArchivo(e);
             // "mis programas" is 13 characters; after the swap the Exec names a different
             // program.
             texto.replace(texto.find("mis programas"), 13, "otros");
             plataforma::GrabarArchivo(e, texto);
             return e;
         }},
        {"a link to the same bytes", 1,
         [](const fs::path& e, const fs::path& raiz) {
             fs::copy_file(e, raiz / "copia.desktop");
             fs::remove(e);
             // A symlink whose target holds the same bytes must still stay: the link itself is not
             // a file as written.
             fs::create_symlink(raiz / "copia.desktop", e);
             return e;
         }},
    };
    for (const Caso& c : casos) {
        fs::remove_all(datos_);
        // Removes the copy from the previous case, or copy_file would fail on the existing file.
        fs::remove(raiz_ / "copia.desktop");
        const auto anterior = RegistroAnterior(datos_, Programa(), c.indice);
        for (const auto& [ruta, bytes] : anterior) {
            fs::create_directories(ruta.parent_path());
            plataforma::GrabarArchivo(ruta, bytes);
        }
        const fs::path queda = c.cambiar(entrada, raiz_);
        // Icon choice 0, which differs from the index each case wrote with, so removal does not
        // depend on the current icon choice.
        AsociarEtm(0);
        for (const auto& [ruta, bytes] : anterior)
            EXPECT_EQ(fs::exists(fs::symlink_status(ruta)), ruta == queda)
                << c.nombre << ": " << ruta;
        EXPECT_TRUE(fs::exists(Entrada())) << c.nombre;
    }
    // The desktop learns of the change after the removal: its databases are built last.
    EXPECT_EQ(Llamadas().back().front(), "xdg-mime");
}

// desktop-file-validate has nothing to say about the entry, even with a program path that must
// be quoted and escaped.
TEST_F(Asociacion, TheEntryPassesTheDesktopFileValidator) {
    plataforma::FijarRutaPrograma(raiz_ / "dir \"con\" $x" / "vorna");
    AsociarEtm(1);
    // The copy's path lies outside the data folder, whose name holds a single quote that would
    // break the single-quoted shell command below.
    const fs::path copia = raiz_ / "org.example.Vorna.desktop";
    fs::copy_file(Entrada(), copia);
    FILE* validador =
        ::popen(("/usr/bin/desktop-file-validate '" + copia.string() + "' 2>&1").c_str(), "r");
    ASSERT_NE(validador, nullptr);
    string informe;
    char trozo[256];
    // Reads all the validator's output, warnings included, until end of file.
    for (size_t n; (n = std::fread(trozo, 1, sizeof trozo, validador)) > 0;)
        informe.append(trozo, n);
    EXPECT_EQ(::pclose(validador), 0) << informe << "(scripts/bootstrap installs the validator)";
    // An exit status of 0 is not enough: any output, even a hint, fails the test.
    EXPECT_EQ(informe, "");
}

TEST_F(Asociacion, MissingToolsAreSkippedAndAFailingOneIsReported) {
    // An empty tools folder: no tool can be found at all.
    fs::remove_all(herramientas_);
    fs::create_directories(herramientas_);
    EXPECT_NO_THROW(AsociarEtm(0));
    EXPECT_TRUE(fs::exists(Entrada()));

    // Exits with status 3; update-mime-database is still missing, so only the two rewritten tools
    // can run.
    Herramienta("update-desktop-database", 3);
    Herramienta("xdg-mime", 0);
    string mensaje;
    try {
        AsociarEtm(0);
    } catch (const ErrorVorna& e) {
        mensaje = e.what();
    }
    // The message names the tool and its exit status.
    EXPECT_EQ(mensaje, "\"update-desktop-database\" terminó con el estado 3.");
    // update-mime-database is absent and skipped, and xdg-mime never runs after the failure, so a
    // failing tool stops the tools after it.
    EXPECT_EQ(Llamadas(), (std::vector<Llamada>{
                              {"update-desktop-database", (datos_ / "applications").string()}}));
}

// xdg-open where no desktop is detected reads Exec itself, word by word: the association must
// still start the program with the file.
TEST_F(Asociacion, PlainXdgOpenStartsTheProgramWithTheFile) {
    // A data folder without quotes or dollar signs, separate from the fixture's.
    const fs::path datos = raiz_ / "datos";
    const fs::path argumentos = raiz_ / "argumentos";
    const fs::path programa = raiz_ / "programas" / "vorna";
    fs::create_directories(programa.parent_path());
    // The program writes each argument it receives on its own line, replacing the file each time.
    plataforma::GrabarArchivo(programa,
                              "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + argumentos.string() + "'\n");
    fs::permissions(programa, fs::perms::owner_all);
    plataforma::FijarRutaPrograma(programa);
    entorno_.Fijar("XDG_DATA_HOME", datos.string());
    // A real PATH, so the system's xdg-open and the tools the association calls are found.
    entorno_.Fijar("PATH", "/usr/local/bin:/usr/bin:/bin");
    entorno_.Fijar("DISPLAY", ":0");
    // Points the session bus at a socket that does not exist.
    entorno_.Fijar("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (raiz_ / "sin-bus").string());
    for (const char* v : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                          "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID", "WAYLAND_DISPLAY",
                          "XDG_DATA_DIRS", "XDG_CONFIG_DIRS", "BROWSER"})
        entorno_.Fijar(v, std::nullopt);
    AsociarEtm(0);

    const fs::path diccionario = raiz_ / "mi diccionario.etm";
    plataforma::GrabarArchivo(diccionario, "ETM_FILEv21\x1A");
    string fallo;
    bool instalado = false;
    try {
        // The false result means xdg-open was not found; a thrown ErrorVorna is kept to be
        // reported by the ASSERT below.
        instalado = plataforma::EjecutarSiExiste({"xdg-open", diccionario.string()});
    } catch (const ErrorVorna& e) {
        fallo = e.what();
    }
    ASSERT_EQ(fallo, "");
    ASSERT_TRUE(instalado) << "xdg-open is missing: scripts/bootstrap installs it";
    ASSERT_TRUE(fs::exists(argumentos));
    // Exactly one argument, the file's full path, space included.
    EXPECT_EQ(LeerArchivo(argumentos), diccionario.string() + "\n");
}

// `%` is doubled in every case; quoting happens only for the reserved characters, and inside
// quotes a `"`, `$`, backtick or backslash gets a backslash, which the string escaping then
// doubles: one backslash in the path gives four in the line.
TEST(LineaExec, QuotesTheProgramOnlyWhenItHoldsAReservedCharacter) {
    const struct Caso {
        const char* programa;
        const char* exec;
    } casos[] = {
        {"/usr/lib/vorna/vorna", "/usr/lib/vorna/vorna %f"},
        {"/opt/v-1.0_x+y,z@[a]{b}:!^/vorna", "/opt/v-1.0_x+y,z@[a]{b}:!^/vorna %f"},
        {"/home/élfico/vorna", "/home/élfico/vorna %f"},
        {"/x/50%/v", "/x/50%%/v %f"},
        {"/home/a b/vorna", R"("/home/a b/vorna" %f)"},
        {"/x/\"q\"/vorna", R"("/x/\\"q\\"/vorna" %f)"},
        {"/x/$HOME/`id`/vorna", R"("/x/\\$HOME/\\`id\\`/vorna" %f)"},
        {"/x/a\\b", R"("/x/a\\\\b" %f)"},
        {"/x/50% b/v", R"("/x/50%% b/v" %f)"},
        {"/x/a\nb\tc", R"("/x/a\nb\tc" %f)"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(plataforma::LineaExec(c.programa, "%f"), c.exec) << c.programa;
    // Each character the desktop entry format reserves, alone in a path, makes it quoted.
    for (const char c : std::string_view(" \t\n\"'\\><~|&;$*?#()`")) {
        const string exec = plataforma::LineaExec(string("/x/a") + c + "b", "%f");
        EXPECT_TRUE(exec.starts_with("\"/x/a") && exec.ends_with("b\" %f")) << exec;
    }
}

// The software centre's metadata names what the association registers: the same ID, its
// desktop entry, the type it opens; and this version.
TEST(Metainfo, NamesTheRegisteredEntryAndTypeAndThisVersion) {
    // VORNA_SOURCE_DIR and VORNA_VERSION come from the build.
    const string metainfo =
        LeerArchivo(fs::path(VORNA_SOURCE_DIR) / "resources" / "vorna.metainfo.xml");
    // Any program path and icon index will do: only the ID and the MIME type are read.
    const plataforma::TipoDeArchivo tipo = TipoEtm("/usr/bin/vorna", 0);
    for (const string& parte :
         {"<id>" + tipo.id + "</id>",
          "<launchable type=\"desktop-id\">" + tipo.id + ".desktop</launchable>",
          "<mediatype>" + tipo.tipoMime + "</mediatype>",
          "<release version=\"" + string(VORNA_VERSION) + "\" "})
        EXPECT_NE(metainfo.find(parte), string::npos) << parte;
}

TEST(DirectorioDatosUsuario, AbsoluteXdgDataHomeElseTheHomeFolder) {
    const struct Caso {
        std::optional<string> xdg, casa;
        const char* datos;
    } casos[] = {
        {"/d/x", "/h", "/d/x"},        {"relativa", "/h", "/h/.local/share"},
        {"", "/h", "/h/.local/share"}, {std::nullopt, "/h", "/h/.local/share"},
        {std::nullopt, "", ""},        {std::nullopt, std::nullopt, ""},
    };
    for (const Caso& c : casos) {
        // Restores both variables after each case, so the next case starts from the fixture-free
        // process values.
        Entorno entorno;
        entorno.Fijar("XDG_DATA_HOME", c.xdg);
        entorno.Fijar("HOME", c.casa);
        EXPECT_EQ(plataforma::DirectorioDatosUsuario(), fs::path(c.datos))
            << c.xdg.value_or("(none)") << " " << c.casa.value_or("(none)");
    }
}

} // namespace
