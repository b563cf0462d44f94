// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// vorna-cli as other tools meet it: exit status and the first line it prints; --help and
// --version of both programs.
#include "platform/Archivos.h"
#include "store/ArchivoEtm.h"
#include "store/EntradaEtym.h"
#include "store/Orden.h"

#include "tests/CarpetaPrueba.h"
#include "tests/NodosPrueba.h"
#include "tests/OtroUsuario.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using std::string;

namespace {

// Runs the built command-line tool, and also the graphical program when VORNA_PROGRAMA is defined,
// as separate processes and checks what other tools see: the exit status, the first line of the
// output or of the errors, and the exact bytes where they matter. Every run goes through Correr.
// It forks, sends the child's output into files in the fixture's folder, and reads those files
// back after the child ends. The first test feeds the commands good and bad arguments and files.
// The second checks --help and --version. The third copies the tool into a read-only folder to see
// which settings file an import reads.
struct Corrida {
    int estado = -1; // the exit status, or 128 + the signal that ended it
    string salida;
    string errores;
};

// Keeps everything before the first newline. With no newline, find returns npos and the whole text
// is kept; an empty text gives an empty line.
string PrimeraLinea(const string& texto) {
    return texto.substr(0, texto.find('\n'));
}

class Cli : public ::testing::Test {
protected:
    // Each test gets its own folder, which TearDown removes after resetting the dictionary the
    // test loaded.
    void SetUp() override { dir_ = CarpetaDePrueba("vorna_cli_"); }
    void TearDown() override {
        ReiniciarDiccionario();
        fs::remove_all(dir_);
    }
    fs::path Ruta(const string& nombre) const { return dir_ / nombre; }

    // Runs vorna-cli (or `programa`) with no display, standard output into a file, or into
    // `salida` when one is given; `preparar` runs in the child first, and false stops it there.
    Corrida Correr(const std::vector<string>& args, const char* salida = nullptr,
                   const char* programa = VORNA_CLI,
                   const std::function<bool()>& preparar = {}) const {
        // Output and errors go to fixed files that are truncated on each run, so no run sees an
        // earlier run's bytes. When salida is given (for example /dev/full), the output goes there
        // and is not read back.
        const fs::path out = salida ? fs::path(salida) : Ruta("out"), err = Ruta("err");
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::alarm(20); // kept across exec: a command that hangs is ended
            const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // A failed open or redirect ends the child with 126 before the program starts. A
            // refusing preparar gives 125 and a failed execv gives 127, so these stay apart from
            // the tool's own 0, 1 and 2.
            if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0) ::_exit(126);
            // With these variables removed the program has no display to reach, which the second
            // test relies on.
            for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
                ::unsetenv(v);
            // preparar runs after the redirection, so anything it prints is captured. It also runs
            // before execv, so the environment or user it changes holds for the program.
            if (preparar && !preparar()) ::_exit(125);
            // argv[0] is the program path. The strings in args live in the child's copy of memory
            // until execv replaces it, so the pointers handed over stay valid.
            std::vector<char*> argv{const_cast<char*>(programa)};
            for (const string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(programa, argv.data());
            ::_exit(127);
        }
        int w = 0;
        ::waitpid(pid, &w, 0);
        Corrida c;
        // A child ended by the 20-second alarm reports 128 plus the number of SIGALRM, so a hang
        // shows up as a wrong status instead of a stuck test.
        c.estado = WIFEXITED(w) ? WEXITSTATUS(w) : 128 + WTERMSIG(w);
        if (!salida) c.salida = plataforma::LeerArchivo(out);
        c.errores = plataforma::LeerArchivo(err);
        return c;
    }
    fs::path dir_;
};

TEST_F(Cli, StatusAndFirstLineOfEachCommand) {
    // Two entries with colours 255 and 0. dump turns the first word's single high byte into two
    // bytes by default and leaves it as is with --cp1252.
    Entradas.push_back(std::make_unique<TEntrada>("\xE1lda", "Q", "GALAD", 255));
    Entradas.push_back(std::make_unique<TEntrada>("kal", "Q", "KAL", 0));
    // The indexes are rebuilt before saving, so the file carries indexes matching these two
    // entries for dump --indexes.
    RehacerIndices();
    const string dic = Ruta("d.etm");
    GrabarDiccionario(dic);
    const string danado = Ruta("danado.etm");
    // Only the first 40 bytes of a good image: a file that starts right but is cut short, which
    // dump reports as damaged.
    plataforma::GrabarArchivo(danado, ImagenDiccionario().substr(0, 40));
    const string doc = Ruta("indice.txt");
    // An index document in CR LF lines holding a title, the -A- marker and two entries. The second
    // entry's "; x" part is what gives the "Con errores: 1" below.
    plataforma::GrabarArchivo(doc, "\xCDndice\r\n-A-\r\nkal (Q) KAL-\r\n\xE1lda (Q) GALAD-; x\r\n");
    const string lang = Ruta("lang.txt");
    plataforma::GrabarArchivo(lang, "Q=Quenya\r\nS=Sindarin\r\n");
    const string fifo = Ruta("fifo");
    // A named pipe. dump calls it an unknown format, rtf2text cannot open it, and import cannot
    // load it as the language list.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const string dispositivo = DispositivoDePrueba(dir_);
    const string carpeta = dir_.string();
    const string falta = Ruta("falta.etm");
    // Every write to /dev/full fails for lack of space. Each command must report this as its
    // single error line with status 1.
    const char* const lleno = "/dev/full";
    const string sinEspacio = "No se puede escribir la salida: No queda espacio en el dispositivo.";

    // One call: its arguments, where output goes, the expected status (2 for a wrong call, 1 for a
    // failure, 0 for success) and the first line to compare.
    struct Caso {
        std::vector<string> args;
        const char* salida; // where standard output goes; null: a file of the test
        int estado;
        // Empty for reindex, which prints nothing when it succeeds.
        string linea; // the first line of the output (status 0) or of the errors
    } casos[] = {
        {{}, nullptr, 2, "uso:"},
        {{"nada"}, nullptr, 2, "uso:"},
        {{"dump"}, nullptr, 2, "uso:"},
        {{"dump", dic, dic}, nullptr, 2, "uso:"},
        {{"dump", dic, "--nada"}, nullptr, 2, "uso:"},
        {{"reindex", dic}, nullptr, 2, "uso:"},
        {{"rtf2text"}, nullptr, 2, "uso:"},
        {{"import", doc, "--lang", lang}, nullptr, 2, "uso:"},
        {{"import", doc, "-o"}, nullptr, 2, "uso:"},

        {{"dump", dic}, nullptr, 0, "\xC3\xA1lda\tQ\tGALAD\t255"},
        {{"dump", dic, "--cp1252"}, nullptr, 0, "\xE1lda\tQ\tGALAD\t255"},
        {{"dump", "--indexes", dic}, nullptr, 0, "\xC3\xA1lda\tQ\tGALAD\t255"},
        {{"dump", falta}, nullptr, 1, "No puede abrirse el archivo."},
        {{"dump", carpeta}, nullptr, 1, "No puede abrirse el archivo."},
        {{"dump", doc}, nullptr, 1, "Formato desconocido de archivo."},
        {{"dump", "/dev/zero"}, nullptr, 1, "Formato desconocido de archivo."},
        {{"dump", fifo}, nullptr, 1, "Formato desconocido de archivo."},
        {{"dump", danado}, nullptr, 1, "El archivo está dañado."},
        {{"dump", dic}, lleno, 1, sinEspacio},

        {{"rtf2text", doc}, nullptr, 0, "\xC3\x8Dndice"},
        {{"rtf2text", doc, "--cp1252"}, nullptr, 0, "\xCDndice"},
        {{"rtf2text", doc}, lleno, 1, sinEspacio},
        {{"rtf2text", fifo}, nullptr, 1, "No puede abrirse el archivo."},
        {{"rtf2text", "/dev/zero"}, nullptr, 1, "No puede abrirse el archivo."},

        {{"reindex", dic, Ruta("r.etm")}, nullptr, 0, ""},
        {{"reindex", falta, Ruta("r2.etm")}, nullptr, 1, "No puede abrirse el archivo."},
        {{"reindex", dic, dispositivo},
         nullptr,
         1,
         "No se pudo grabar el archivo \"" + dispositivo + "\": Es un dispositivo, no un archivo."},
        {{"reindex", dic, carpeta},
         nullptr,
         1,
         "No se pudo grabar el archivo \"" + carpeta + "\": Es una carpeta."},

        {{"import", doc, "-o", Ruta("i.etm"), "--lang", lang}, nullptr, 0, "Nuevas: 2"},
        {{"import", doc, "-o", Ruta("i2.etm"), "--lang", lang}, lleno, 1, sinEspacio},
        {{"import", Ruta("falta.rtf"), "-o", Ruta("f.etm"), "--lang", lang},
         nullptr,
         1,
         "No se puede abrir " + Ruta("falta.rtf").string()},
        {{"import", doc, "-o", Ruta("l.etm"), "--lang", fifo},
         nullptr,
         1,
         "No se pudo cargar la lista de lenguajes."},
    };
    for (const auto& c : casos) {
        string comando;
        for (const string& a : c.args)
            comando += " " + a;
        // A failing case names its command line and, when the status is wrong, also prints the
        // errors.
        const Corrida r = Correr(c.args, c.salida);
        EXPECT_EQ(r.estado, c.estado) << comando << "\n" << r.errores;
        EXPECT_EQ(PrimeraLinea(r.estado == 0 ? r.salida : r.errores), c.linea) << comando;
        // A failure must be exactly one line of errors, with nothing before or after it.
        if (r.estado == 1) {
            EXPECT_EQ(r.errores, c.linea + "\n") << comando << ": one line";
        }
    }

    // What the listed commands wrote holds together.
    EXPECT_EQ(Correr({"dump", "--indexes", dic}).salida, "\xC3\xA1lda\tQ\tGALAD\t255\n"
                                                         "kal\tQ\tKAL\t0\n"
                                                         "indice 0: 2 grupos\n1: 0\n1: 1\n"
                                                         "indice 1: 1 grupos\n2: 1 0\n"
                                                         "indice 2: 2 grupos\n1: 0\n1: 1\n");
    // The listed case had reindex copy dic into r.etm; its entries and rebuilt indexes must list
    // the same as the original's.
    EXPECT_EQ(Correr({"dump", "--indexes", Ruta("r.etm")}).salida,
              Correr({"dump", "--indexes", dic}).salida);
    // Importing again over the i.etm written by the listed case succeeds and prints all four
    // counters: two new entries and one line with errors.
    EXPECT_EQ(Correr({"import", doc, "-o", Ruta("i.etm"), "--lang", lang}).salida,
              "Nuevas: 2\nCon errores: 1\nDuplicadas: 0\nCorrectas: 2\n");
    // The imported entry keeps the trailing "-" its roots have in the document and gets colour 0.
    EXPECT_EQ(PrimeraLinea(Correr({"dump", Ruta("i.etm")}).salida), "\xC3\xA1lda\tQ\tGALAD-\t0");
    // Commands that failed left no output file at all.
    for (const char* nunca : {"f.etm", "l.etm", "r2.etm"})
        EXPECT_FALSE(fs::exists(Ruta(nunca))) << nunca;
}

// Both programs answer --help and --version on standard output, before anything needs a
// display; a full output is a failure.
TEST_F(Cli, HelpAndVersionWithoutADisplay) {
    struct Programa {
        const char* ruta;
        string nombre;
    };
    // The graphical program is checked only when its path is given at build time.
    std::vector<Programa> programas{{VORNA_CLI, "vorna-cli"}};
#ifdef VORNA_PROGRAMA
    programas.push_back({VORNA_PROGRAMA, "vorna"});
#endif
    for (const Programa& p : programas) {
        const Corrida ayuda = Correr({"--help"}, nullptr, p.ruta);
        EXPECT_EQ(ayuda.estado, 0) << p.nombre << ": " << ayuda.errores;
        EXPECT_EQ(ayuda.errores, "") << p.nombre;
        EXPECT_EQ(PrimeraLinea(ayuda.salida), "uso:") << p.nombre;
        for (const char* opcion : {" --help\n", " --version\n"})
            EXPECT_NE(ayuda.salida.find("\n  " + p.nombre + opcion), string::npos)
                << p.nombre << opcion;

        // x.etm does not exist, so a success shows that the file argument goes unused once
        // --version is seen.
        const Corrida version = Correr({"--version", "x.etm"}, nullptr, p.ruta);
        EXPECT_EQ(version.estado, 0) << p.nombre << ": " << version.errores;
        // Adjacent string literals join the name, a space and the expected version into one exact
        // output.
        EXPECT_EQ(version.salida, p.nombre + " " VERSION_ESPERADA "\nLicencia: GPL-3.0-or-later\n");
        EXPECT_EQ(version.errores, "") << p.nombre;

        for (const char* opcion : {"--help", "--version"}) {
            // With output sent to /dev/full the text cannot be written, and the program must say
            // so and exit 1 instead of 0.
            const Corrida llena = Correr({opcion}, "/dev/full", p.ruta);
            EXPECT_EQ(llena.estado, 1) << p.nombre << " " << opcion;
            EXPECT_EQ(llena.errores,
                      "No se puede escribir la salida: No queda espacio en el dispositivo.\n")
                << p.nombre << " " << opcion;
        }
    }
    // The help is the usage a wrong call prints, and it names every command the tool runs.
    const string uso = Correr({}).errores;
    // The usage that a call with no arguments prints to the errors is the same text --help prints
    // to the output.
    EXPECT_EQ(Correr({"--help"}).salida, uso);
    // Each command's usage line starts on a new line with two spaces, the tool's name, the command
    // and a space.
    for (const char* comando :
         {"dump", "reindex", "export", "find", "relaciones", "rtf2text", "import"})
        EXPECT_NE(uso.find(string("\n  vorna-cli ") + comando + " "), string::npos) << comando;
#ifdef VORNA_PROGRAMA
    EXPECT_NE(Correr({"--help"}, nullptr, VORNA_PROGRAMA).salida.find("\n  vorna [DICT.etm]\n"),
              string::npos);
#endif
}

// A program in a folder its user may not write (as root, run as an unprivileged user) reads the
// settings from the user's own file once there is one, and the shipped file until then; where
// the folder is writable, the shipped file alone.
TEST_F(Cli, ImportReadsTheUsersOwnSettingsWhereTheProgramsFolderIsClosed) {
    // As root, the runs can drop to an unprivileged user. Otherwise they keep the current user,
    // for whom the 0555 program folder is already closed.
    const bool root = ::geteuid() == 0;
    const fs::path programa = Ruta("programa"), casa = Ruta("casa"), doc = Ruta("doc");
    for (const fs::path& d : {programa, casa, doc})
        fs::create_directory(d);
    // The folder must be traversable by the unprivileged user so it can reach the copied program
    // and the files beside it.
    fs::permissions(dir_, fs::perms(0755));
    const fs::path cli = programa / "vorna-cli";
    // The tool is copied so that the folder beside it, holding lang.txt and vorna.ini, is one the
    // test controls.
    fs::copy_file(VORNA_CLI, cli);
    plataforma::GrabarArchivo(programa / "lang.txt", "Q=Quenya\r\n");
    // The shipped settings give the elvish colour 255, so that value marks a result as coming from
    // this file.
    plataforma::GrabarArchivo(programa / "vorna.ini", "[casos_especiales]\r\ncolor_elfico=255\r\n");
    // The known index, whose special-case file gives the word its colour.
    plataforma::GrabarArchivo(programa / "especial1.txt", "kal=elfico\r\n");
    plataforma::GrabarArchivo(doc / "index.rtf", "-A-\r\nkal (Q) KAL-\r\n");
    // The program folder is closed only after every file has been written into it.
    fs::permissions(programa, fs::perms(0555));
    if (root) {
        // These folders must belong to the user who runs the import, so that user can write the
        // output dictionary.
        for (const fs::path& d : {casa, doc})
            ASSERT_EQ(::chown(d.c_str(), kNadie, kNadie), 0);
    }
    const string config = (casa / "config").string();
    const string dic = (doc / "i.etm").string();
    // ajeno runs the import as the unprivileged user when the test is root. The old output is
    // removed first so a failed run cannot leave an earlier dictionary to be dumped.
    const auto importar = [&](bool ajeno) {
        fs::remove(dic);
        const Corrida r =
            Correr({"import", (doc / "index.rtf").string(), "-o", dic}, nullptr, cli.c_str(), [&] {
                ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
                // This is false only when switching user fails; the child then ends with 125 and
                // the status check fails.
                return !ajeno || !root || SerNadie();
            });
        EXPECT_EQ(r.estado, 0) << r.errores;
        // The dump runs as the test's own user, and only its first line, the single entry, is
        // compared.
        return PrimeraLinea(Correr({"dump", dic}).salida);
    };
    EXPECT_EQ(importar(true), "kal\tQ\tKAL-\t255") << "the shipped settings";
    // Reading settings while XDG_CONFIG_HOME points at a missing folder must not create that
    // folder.
    EXPECT_FALSE(fs::exists(casa / "config")) << "reading makes nothing";
    fs::create_directories(casa / "config" / "vorna");
    plataforma::GrabarArchivo(casa / "config" / "vorna" / "vorna.ini",
                              "[casos_especiales]\r\ncolor_elfico=65280\r\n");
    // Once the user's file exists, its colour 65280 replaces the shipped 255.
    EXPECT_EQ(importar(true), "kal\tQ\tKAL-\t65280") << "the user's own settings";
    if (root) {
        // Root can write into the 0555 folder, so it reads the shipped file even though the user's
        // file exists.
        EXPECT_EQ(importar(false), "kal\tQ\tKAL-\t255") << "root may write beside the program";
    }
    // The folder is reopened so that TearDown's remove_all can delete the files inside it.
    fs::permissions(programa, fs::perms(0755));
}

} // namespace
