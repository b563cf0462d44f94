// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/util_INI.h"

#include "platform/AppDir.h"
#include "platform/ArchivoIni.h"
#include "platform/Archivos.h"
#include "platform/Errores.h"

#include "tests/CarpetaPrueba.h"
#include "tests/LimiteEscritura.h"
#include "tests/OtroUsuario.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using std::string;

// Google Test uses this overload to print a TConfiguracion in failure messages. It prints the
// fields in declaration order, separated by spaces.
void PrintTo(const TConfiguracion& c, std::ostream* os) {
    *os << c.TratarCasosEspeciales << ' ' << c.MostrarErrorLang << ' ' << c.VerHints << ' '
        << c.TiempoHint << ' ' << c.AlmacenarBusquedas << ' ' << c.CantMaxBusquedas << ' '
        << c.ColorElfico << ' ' << c.ColorIngles << ' ' << c.ColorInglesAntiguo << ' '
        << c.CopiaSeguridad;
}

namespace {

// The record a program without settings file works with, field by field.
TConfiguracion SinArchivo() {
    // Every field of the record used when there is no settings file. The first test checks that
    // this equals ConfiguracionPorDefecto.
    return {.TratarCasosEspeciales = true,
            .MostrarErrorLang = true,
            .VerHints = false,
            .TiempoHint = 60,
            .AlmacenarBusquedas = true,
            .CantMaxBusquedas = 10,
            .ColorElfico = 0,
            .ColorIngles = 8421504,
            .ColorInglesAntiguo = 32896,
            .CopiaSeguridad = false};
}
// A record whose every field differs from SinArchivo, the numbers at their limits.
TConfiguracion Otra() {
    // TiempoHint 360 and CantMaxBusquedas 2 are the upper and lower ends of their ranges, and
    // ColorElfico -1 checks that a negative colour survives a save and a read.
    return {.TratarCasosEspeciales = false,
            .MostrarErrorLang = false,
            .VerHints = true,
            .TiempoHint = 360,
            .AlmacenarBusquedas = false,
            .CantMaxBusquedas = 2,
            .ColorElfico = -1,
            .ColorIngles = 255,
            .ColorInglesAntiguo = 0x123456,
            .CopiaSeguridad = true};
}

// Environment variables set for one test, as they were afterwards.
class Entorno {
public:
    // Puts every variable touched back to the value it had before its first Fijar, unsetting it if
    // it had none.
    ~Entorno() {
        for (const auto& [nombre, valor] : antes_) {
            if (valor)
                ::setenv(nombre.c_str(), valor->c_str(), 1);
            else
                ::unsetenv(nombre.c_str());
        }
    }
    // Null unsets it.
    void Fijar(const char* nombre, const char* valor) {
        // Only the first call for a given name records the value, so later calls for the same
        // variable cannot overwrite the true original.
        if (!antes_.count(nombre)) {
            const char* v = std::getenv(nombre);
            antes_[nombre] = v ? std::optional<string>(v) : std::nullopt;
        }
        if (valor)
            ::setenv(nombre, valor, 1);
        else
            ::unsetenv(nombre);
    }

private:
    std::map<string, std::optional<string>> antes_;
};

// The program in the test's folder; the user's home there too, so that no test writes the
// real one.
class Ajustes : public ::testing::Test {
protected:
    // Each test gets a new folder that serves as both the program folder and HOME, with
    // XDG_CONFIG_HOME inside it. ReiniciarConfiguracion clears whatever state an earlier test
    // left.
    void SetUp() override {
        dir_ = CarpetaDePrueba("vorna_ajustes_");
        casa_ = dir_ / "casa";
        entorno_.Fijar("HOME", casa_.c_str());
        entorno_.Fijar("XDG_CONFIG_HOME", (casa_ / "config").c_str());
        plataforma::FijarDirectorioPrograma(dir_);
        ReiniciarConfiguracion();
    }
    // The program folder is cleared and the settings reset before the folder is removed.
    void TearDown() override {
        plataforma::FijarDirectorioPrograma({});
        ReiniciarConfiguracion();
        fs::remove_all(dir_);
    }
    fs::path Ini() const { return dir_ / "vorna.ini"; }
    void Escribir(const string& contenido) const { plataforma::GrabarArchivo(Ini(), contenido); }
    string Contenido() const { return plataforma::LeerArchivo(Ini()); }
    // Counts the entries in the test folder. casa_ exists only if something created it, so a count
    // of 1 after a save means no temporary file or extra folder was left behind.
    size_t Archivos() const {
        return static_cast<size_t>(
            std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }
    fs::path dir_;
    fs::path casa_;
    Entorno entorno_;
};

TEST_F(Ajustes, NoFileGivesTheDefaultsAndCreatesNothing) {
    EXPECT_EQ(ArchivoConfiguracion(), Ini());
    LeerConfiguracion();
    EXPECT_EQ(Configuracion, SinArchivo());
    EXPECT_EQ(ConfiguracionPorDefecto(), SinArchivo());
    EXPECT_EQ(Archivos(), 0u);
}

// Each case is the whole file content. The expected record is the defaults with the case's change
// applied. cant_max outside 2..50 keeps the default 10, while "$14" is read as hex and gives 20.
// tiempo_hint outside 2..360 gives 10, while an empty value keeps 60. Booleans take nonzero
// numbers as true and ignore words. Section names are case-insensitive, spaces around keys are
// ignored, and a leading BOM and CR-only line ends are accepted.
TEST_F(Ajustes, ValuesRangesAndFallBacks) {
    struct Caso {
        const char* contenido;
        std::function<void(TConfiguracion&)> cambio;
    } casos[] = {
        {"[busquedas]\ncant_max=1\n", [](auto&) {}},
        {"[busquedas]\ncant_max=51\n", [](auto&) {}},
        {"[busquedas]\ncant_max=-3\n", [](auto&) {}},
        {"[busquedas]\ncant_max=2\n", [](auto& c) { c.CantMaxBusquedas = 2; }},
        {"[busquedas]\ncant_max=50\n", [](auto& c) { c.CantMaxBusquedas = 50; }},
        {"[busquedas]\ncant_max=$14\n", [](auto& c) { c.CantMaxBusquedas = 20; }},
        {"[busquedas]\ncant_max=veinte\n", [](auto&) {}},
        {"[general]\ntiempo_hint=1\n", [](auto& c) { c.TiempoHint = 10; }},
        {"[general]\ntiempo_hint=361\n", [](auto& c) { c.TiempoHint = 10; }},
        {"[general]\ntiempo_hint=0\n", [](auto& c) { c.TiempoHint = 10; }},
        {"[general]\ntiempo_hint=2\n", [](auto& c) { c.TiempoHint = 2; }},
        {"[general]\ntiempo_hint=360\n", [](auto& c) { c.TiempoHint = 360; }},
        {"[general]\ntiempo_hint=\n", [](auto&) {}},
        {"[casos_especiales]\ntiempo_hint=5\n", [](auto&) {}},
        {"[casos_especiales]\ntratarlos=5\n", [](auto&) {}},
        {"[casos_especiales]\ntratarlos=0\n", [](auto& c) { c.TratarCasosEspeciales = false; }},
        {"[casos_especiales]\ntratarlos=si\n", [](auto&) {}},
        {"[general]\nmostrar_lang_err=0\n", [](auto& c) { c.MostrarErrorLang = false; }},
        {"[general]\nver_hints=-1\n", [](auto& c) { c.VerHints = true; }},
        {"[GENERAL]\r\n  Ver_Hints = 0x1 \r\n", [](auto& c) { c.VerHints = true; }},
        {"[busquedas]\nalmacenar=0\n", [](auto& c) { c.AlmacenarBusquedas = false; }},
        {"[casos_especiales]\ncolor_oe=0xFF\n", [](auto& c) { c.ColorInglesAntiguo = 255; }},
        {"[casos_especiales]\ncolor_oe=$FF\n", [](auto& c) { c.ColorInglesAntiguo = 255; }},
        {"[casos_especiales]\ncolor_oe=0x\n", [](auto&) {}},
        {"[casos_especiales]\ncolor_elfico=16711680\n", [](auto& c) { c.ColorElfico = 0xFF0000; }},
        {"[casos_especiales]\ncolor_ingles=-1\n", [](auto& c) { c.ColorIngles = -1; }},
        {"[casos_especiales]\ncolor_ingles=4294967295\n", [](auto&) {}},
        {"[general]\ncopia_seguridad=1\n", [](auto& c) { c.CopiaSeguridad = true; }},
        {"[general]\ncopia_seguridad=0\n", [](auto&) {}},
        {"[general]\ncopia_seguridad=si\n", [](auto&) {}},
        {"[busquedas]\ncopia_seguridad=1\n", [](auto&) {}},
        {"\xEF\xBB\xBF[casos_especiales]\r\ntratarlos=0\r\n",
         [](auto& c) { c.TratarCasosEspeciales = false; }},
        {"[general]\rver_hints=1\rtiempo_hint=5\r",
         [](auto& c) {
             c.VerHints = true;
             c.TiempoHint = 5;
         }},
    };
    for (const auto& c : casos) {
        Escribir(c.contenido);
        // Reset before every read so each case starts from the same state, not from the previous
        // case's values.
        ReiniciarConfiguracion();
        LeerConfiguracion();
        TConfiguracion esperada = SinArchivo();
        c.cambio(esperada);
        EXPECT_EQ(Configuracion, esperada) << c.contenido;
    }
}

TEST_F(Ajustes, HintPauseIsTheSecondsInMilliseconds) {
    Escribir("[general]\ntiempo_hint=360\n");
    LeerConfiguracion();
    // 360 seconds give 360000 ms. With the file removed, the default 60 gives 60000.
    EXPECT_EQ(PausaOcultarHintMs(Configuracion), 360000);
    fs::remove(Ini());
    LeerConfiguracion();
    EXPECT_EQ(PausaOcultarHintMs(Configuracion), 60000);
}

TEST_F(Ajustes, FreshSaveWritesTheSectionsAndKeysInTheirOrder) {
    Configuracion = SinArchivo();
    GrabarConfiguracion();
    // With no file beforehand, a save writes the three sections and their keys in this fixed
    // order, with CRLF line ends.
    EXPECT_EQ(Contenido(), "[casos_especiales]\r\n"
                           "tratarlos=1\r\n"
                           "color_elfico=0\r\n"
                           "color_ingles=8421504\r\n"
                           "color_oe=32896\r\n"
                           "[general]\r\n"
                           "mostrar_lang_err=1\r\n"
                           "ver_hints=0\r\n"
                           "tiempo_hint=60\r\n"
                           "copia_seguridad=0\r\n"
                           "[busquedas]\r\n"
                           "almacenar=1\r\n"
                           "cant_max=10\r\n");
    // Only the settings file remains, with no temporary file beside it.
    EXPECT_EQ(Archivos(), 1u);

    const TConfiguracion otra = Otra();
    Configuracion = otra;
    GrabarConfiguracion();
    ReiniciarConfiguracion();
    LeerConfiguracion();
    EXPECT_EQ(Configuracion, otra);
}

TEST_F(Ajustes, SaveKeepsEverythingItDoesNotRewrite) {
    // The file mixes comments, a foreign section, a section named in a different case, keys with
    // spaces, bytes that are not UTF-8, both line ends and no final newline.
    Escribir("; ajustes de Vorn\xEB\n"
             "[ventana]\n"
             "ancho=800\n"
             "\n"
             "[General]\n"
             "  Tiempo_Hint = 99\n"
             "# no es clave\n"
             "ver_hints=1\n"
             "\n"
             "[items_busquedas]\n"
             "cadena1=kal\n"
             "cadena3=  l\xF3t\xEB\n"
             "[casos_especiales]\r\n"
             "color_oe = $FF\r\n"
             "tratarlos=0");
    LeerConfiguracion();
    EXPECT_EQ(Configuracion.TiempoHint, 99);
    EXPECT_EQ(Configuracion.ColorInglesAntiguo, 255);
    Configuracion.CantMaxBusquedas = 25;
    GrabarConfiguracion();
    // Lines the save does not change stay byte for byte. "color_oe = $FF" keeps its spacing but is
    // rewritten as 255. Missing keys are appended after the last key line of their section, before
    // any blank line, and the section that was missing goes at the end.
    EXPECT_EQ(Contenido(), "; ajustes de Vorn\xEB\n"
                           "[ventana]\n"
                           "ancho=800\n"
                           "\n"
                           "[General]\n"
                           "  Tiempo_Hint = 99\n"
                           "# no es clave\n"
                           "ver_hints=1\n"
                           "mostrar_lang_err=1\n"
                           "copia_seguridad=0\n"
                           "\n"
                           "[items_busquedas]\n"
                           "cadena1=kal\n"
                           "cadena3=  l\xF3t\xEB\n"
                           "[casos_especiales]\r\n"
                           "color_oe = 255\r\n"
                           "tratarlos=0\n"
                           "color_elfico=0\n"
                           "color_ingles=8421504\n"
                           "[busquedas]\n"
                           "almacenar=1\n"
                           "cant_max=25\n");
}

TEST_F(Ajustes, FailedSaveNamesTheFileAndLeavesTheOldOne) {
    // The old file is 8 KB, larger than the write limit below.
    const string previo = "[general]\nrelleno=" + string(8192, 'x') + "\n";
    Escribir(previo);
    Configuracion = SinArchivo();
    string mensaje;
    {
        const LimiteEscritura limite(4096);
        ASSERT_TRUE(limite.Activo());
        try {
            GrabarConfiguracion();
        } catch (const ErrorGrabacion& e) {
            mensaje = e.what();
        }
    }
    // The error names the settings file's path. The old bytes remain, and only one file stays in
    // the folder.
    EXPECT_NE(mensaje.find(Ini().string()), string::npos) << mensaje;
    EXPECT_EQ(Contenido(), previo);
    EXPECT_EQ(Archivos(), 1u);

    // With the program folder missing, the save throws rather than creating that folder.
    plataforma::FijarDirectorioPrograma(dir_ / "no");
    EXPECT_THROW(GrabarConfiguracion(), ErrorGrabacion);
    EXPECT_FALSE(fs::exists(dir_ / "no"));
}

// The save as ten writes of one value each, in the order of the file's keys: the bytes a save
// must leave.
void GrabarValorPorValor(const fs::path& ini, const TConfiguracion& c) {
    // The reference file is built by ten single-key writes in the order of the file's keys.
    // SaveLeavesTheBytesOfTenWritesInTurn requires GrabarConfiguracion to leave exactly these
    // bytes.
    const plataforma::ArchivoIni a(ini);
    const auto logico = [](bool v) { return v ? "1" : "0"; };
    a.Escribir("casos_especiales", "tratarlos", logico(c.TratarCasosEspeciales));
    a.Escribir("general", "mostrar_lang_err", logico(c.MostrarErrorLang));
    a.Escribir("general", "ver_hints", logico(c.VerHints));
    a.Escribir("general", "tiempo_hint", std::to_string(c.TiempoHint));
    a.Escribir("busquedas", "almacenar", logico(c.AlmacenarBusquedas));
    a.Escribir("busquedas", "cant_max", std::to_string(c.CantMaxBusquedas));
    a.Escribir("casos_especiales", "color_elfico", std::to_string(c.ColorElfico));
    a.Escribir("casos_especiales", "color_ingles", std::to_string(c.ColorIngles));
    a.Escribir("casos_especiales", "color_oe", std::to_string(c.ColorInglesAntiguo));
    a.Escribir("general", "copia_seguridad", logico(c.CopiaSeguridad));
}

TEST_F(Ajustes, SaveLeavesTheBytesOfTenWritesInTurn) {
    // The starting contents cover null (no file), an empty file, a BOM alone, no final newline,
    // CR-only line ends, a section and key in a different case, a repeated section, a key before
    // any section, runs of blank lines and a complete CRLF file.
    const char* inicios[] = {
        nullptr,
        "",
        "\xEF\xBB\xBF",
        "[general]\nver_hints=1",
        "[general]\rtiempo_hint=5\r\r[otra]\rk=v\r",
        "\xEF\xBB\xBF[Busquedas]\r\nCANT_MAX = 7 \r\n\r\n[general]\r\n",
        "; nota\n[casos_especiales]\ncolor_oe=$FF\n[general]\nx=1\n[casos_especiales]\n"
        "tratarlos=0\n",
        "[items_busquedas]\ncadena1=kal\ncadena3=  l\xF3t\xEB\n",
        "suelta=1\n[general]\n\n\n[busquedas]\nalmacenar=0\n\n",
        "[casos_especiales]\r\ntratarlos=1\r\ncolor_elfico=0\r\ncolor_ingles=8421504\r\n"
        "color_oe=32896\r\n[general]\r\nmostrar_lang_err=1\r\nver_hints=0\r\n"
        "tiempo_hint=60\r\n[busquedas]\r\nalmacenar=1\r\ncant_max=10\r\n",
    };
    const fs::path referencia = dir_ / "referencia.ini";
    for (const TConfiguracion& c : {SinArchivo(), Otra()}) {
        for (const char* inicio : inicios) {
            fs::remove(Ini());
            fs::remove(referencia);
            if (inicio) {
                Escribir(inicio);
                plataforma::GrabarArchivo(referencia, inicio);
            }
            Configuracion = c;
            GrabarConfiguracion();
            GrabarValorPorValor(referencia, c);
            EXPECT_EQ(Contenido(), plataforma::LeerArchivo(referencia))
                << (inicio ? inicio : "(no file)");
        }
    }
}

TEST_F(Ajustes, SaveThatFailsMidwayLeavesTheOldFileWhole) {
    // Room for the first value, not for all ten.
    const size_t limite = 4096;
    // "[general]\nrelleno=" is 18 bytes and the final "\n" adds 1, which makes 19, so the file is
    // exactly 40 bytes under the limit, as the ASSERT checks.
    const string previo = "[general]\nrelleno=" + string(limite - 40 - 19, 'x') + "\n";
    ASSERT_EQ(previo.size(), limite - 40);
    Escribir(previo);
    Configuracion = SinArchivo();
    {
        const LimiteEscritura limiteEscritura(limite);
        ASSERT_TRUE(limiteEscritura.Activo());
        // The save fails part way through, yet the old file is left whole and no temporary file is
        // left beside it.
        EXPECT_THROW(GrabarConfiguracion(), ErrorGrabacion);
    }
    EXPECT_EQ(Contenido(), previo);
    EXPECT_EQ(Archivos(), 1u);
}

TEST_F(Ajustes, ASettingsFileThatIsNoRegularFileGivesTheDefaultsAndStays) {
    // Reading a FIFO that nobody writes would end the test here instead of hanging it.
    ::alarm(20);
    ASSERT_EQ(::mkfifo(Ini().c_str(), 0666), 0);
    LeerConfiguracion();
    EXPECT_EQ(Configuracion, SinArchivo());
    EXPECT_THROW(GrabarConfiguracion(), ErrorGrabacion);
    // The failed save must not have replaced the FIFO with a regular file.
    EXPECT_EQ(fs::symlink_status(Ini()).type(), fs::file_type::fifo);
    EXPECT_EQ(Archivos(), 1u);
    ::alarm(0);
}

// --- Search history ---------------------------------------------------------------------

using Lista = std::vector<string>;

TEST_F(Ajustes, HistoryIsWrittenWithGapsForBlankTextsAndUntrimmed) {
    Escribir("[general]\r\nver_hints=1\r\n[items_busquedas]\r\ncadena7=viejo\r\n");
    LeerConfiguracion();
    // Each text keeps its position, counting from 1. The blank second and fourth texts leave
    // cadena2 and cadena4 unwritten, and the old cadena7 goes because the whole section is
    // rewritten.
    GrabarBusquedas({"kal", "", "  l\xF3t\xEB ", " \t", "kal"});
    EXPECT_EQ(Contenido(), "[general]\r\nver_hints=1\r\n"
                           "[items_busquedas]\r\ncadena1=kal\r\ncadena3=  l\xF3t\xEB \r\n"
                           "cadena5=kal\r\n");
    // Read back: the blank texts are not there; the others come back as they were written.
    Lista leida;
    LeerBusquedas(leida);
    EXPECT_EQ(leida, (Lista{"kal", "  l\xF3t\xEB ", "kal"}));
}

TEST_F(Ajustes, HistoryReadingTable) {
    struct Caso {
        const char* nombre;
        string archivo;
        int maximo;
        Lista antes;
        Lista esperada;
    };
    // The keys are written from cadena20 down to cadena1, yet reading goes by key number and stops
    // at the limit, giving t1 to t10.
    string veinte = "[items_busquedas]\n";
    for (int n = 20; n >= 1; --n)
        veinte += "cadena" + std::to_string(n) + "=t" + std::to_string(n) + "\n";
    // Reading appends to the list's existing contents. Texts made only of blanks are skipped,
    // other texts are kept untrimmed, and only keys named exactly cadenaN, in any case, are read
    // from items_busquedas.
    const Caso casos[] = {
        {"no file", "", 10, {}, {}},
        {"gaps and blanks",
         "[items_busquedas]\ncadena2=b\ncadena3= \ncadena5=e\n",
         10,
         {},
         {"b", "e"}},
        {"only keys up to the limit",
         veinte,
         10,
         {},
         {"t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9", "t10"}},
        {"appended to what the list holds", "[items_busquedas]\ncadena1=x\n", 2, {"y"}, {"y", "x"}},
        {"blanks around a text kept, a blank line skipped",
         "[items_busquedas]\r\ncadena1=   kal  \r\ncadena2=\t \r\ncadena3=\tl\xF3t\xEB \r\n",
         10,
         {},
         {"   kal  ", "\tl\xF3t\xEB "}},
        {"other keys and sections ignored",
         "[busquedas]\ncadena1=no\n[items_busquedas]\ncadena01=no\nCADENA1=si\n",
         10,
         {},
         {"si"}},
    };
    for (const Caso& c : casos) {
        fs::remove(Ini());
        if (!c.archivo.empty()) Escribir(c.archivo);
        Configuracion.CantMaxBusquedas = c.maximo;
        Lista lista = c.antes;
        LeerBusquedas(lista);
        EXPECT_EQ(lista, c.esperada) << c.nombre;
    }
}

TEST_F(Ajustes, HistoryNotStoredOrErasedLeavesNoSection) {
    Escribir("[items_busquedas]\r\ncadena1=a\r\n[general]\r\nver_hints=1\r\n");
    LeerConfiguracion();
    Configuracion.AlmacenarBusquedas = false;
    // When searches are not stored, a write removes the items_busquedas section instead of writing
    // the texts.
    GrabarBusquedas({"a", "b"});
    EXPECT_EQ(Contenido(), "[general]\r\nver_hints=1\r\n");

    Configuracion.AlmacenarBusquedas = true;
    GrabarBusquedas({"a"});
    Configuracion.AlmacenarBusquedas = false;
    Lista lista{"a", "b"};
    // Erasing empties the list and removes the section even though AlmacenarBusquedas is false.
    BorrarBusquedas(lista);
    EXPECT_TRUE(lista.empty());
    EXPECT_EQ(Contenido(), "[general]\r\nver_hints=1\r\n");

    // Nothing to erase and no file: nothing is created.
    fs::remove(Ini());
    BorrarBusquedas(lista);
    EXPECT_FALSE(fs::exists(Ini()));
}

TEST_F(Ajustes, AddingATextDropsOnlyTheOldestOneAtTheLimit) {
    Lista lista{"a", "b", "c"};
    // A list of 3 under a limit of 4 just grows. At 4 the oldest, "a", goes before "c" is added,
    // and the duplicate is kept.
    AgregarBusqueda(lista, "", 4);
    EXPECT_EQ(lista, (Lista{"a", "b", "c", ""}));
    AgregarBusqueda(lista, "c", 4);
    EXPECT_EQ(lista, (Lista{"b", "c", "", "c"}));
    // A limit lowered below the list's length: one out, one in.
    AgregarBusqueda(lista, "d", 2);
    EXPECT_EQ(lista, (Lista{"c", "", "c", "d"}));
}

TEST_F(Ajustes, HistoryWriteThatFailsLeavesTheFile) {
    Escribir("[items_busquedas]\r\ncadena1=a\r\n");
    LeerConfiguracion();
    const string previo = Contenido();
    {
        const LimiteEscritura limite(8);
        ASSERT_TRUE(limite.Activo());
        // Under an 8-byte limit, writing the history fails and the file keeps its earlier bytes.
        EXPECT_THROW(GrabarBusquedas({"uno", "dos"}), ErrorGrabacion);
    }
    EXPECT_EQ(Contenido(), previo);
}

// --- Where the settings live --------------------------------------------------------------

class AjustesDelUsuario : public Ajustes {
protected:
    void SetUp() override {
        Ajustes::SetUp();
        // SetUp makes the program folder count as not writable, and TearDown puts back the real
        // check before the base teardown.
        plataforma::FijarDirectorioProgramaEscribible(false);
    }
    void TearDown() override {
        plataforma::FijarDirectorioProgramaEscribible(std::nullopt);
        Ajustes::TearDown();
    }
    // The user's own file under the XDG_CONFIG_HOME that SetUp set.
    fs::path Propio() const { return casa_ / "config" / "vorna" / "vorna.ini"; }
};

// XDG_CONFIG_HOME is used only if it is absolute and not empty. Otherwise HOME/.config is used,
// and if HOME is relative or unset, the file beside the program is used.
TEST_F(AjustesDelUsuario, TheFileBesideTheProgramWhereItIsWritableElseTheUsersOwn) {
    const struct {
        const char* que;
        bool escribible;
        const char* xdg;  // null: unset
        const char* casa; // null: unset
        fs::path esperado;
    } casos[] = {
        {"writable folder", true, "/cfg", "/home/u", dir_ / "vorna.ini"},
        {"XDG_CONFIG_HOME", false, "/cfg", "/home/u", "/cfg/vorna/vorna.ini"},
        {"XDG_CONFIG_HOME not absolute", false, "cfg", "/home/u",
         "/home/u/.config/vorna/vorna.ini"},
        {"XDG_CONFIG_HOME empty", false, "", "/home/u", "/home/u/.config/vorna/vorna.ini"},
        {"XDG_CONFIG_HOME unset", false, nullptr, "/home/u", "/home/u/.config/vorna/vorna.ini"},
        {"no home of the user's", false, nullptr, "casa", dir_ / "vorna.ini"},
        {"no home at all", false, nullptr, nullptr, dir_ / "vorna.ini"},
    };
    for (const auto& c : casos) {
        plataforma::FijarDirectorioProgramaEscribible(c.escribible);
        entorno_.Fijar("XDG_CONFIG_HOME", c.xdg);
        entorno_.Fijar("HOME", c.casa);
        EXPECT_EQ(ArchivoConfiguracion(), c.esperado) << c.que;
    }
}

TEST_F(AjustesDelUsuario, OwnSettingsStartAsTheShippedOnesWhichStayAsTheyAre) {
    const string enviado = "[general]\r\nver_hints=1\r\n[busquedas]\r\ncant_max=5\r\n"
                           "[items_busquedas]\r\ncadena1=kal\r\n";
    Escribir(enviado);
    // With no file of the user's own yet, the path is the user's, but the next read still takes
    // the file shipped beside the program.
    EXPECT_EQ(ArchivoConfiguracion(), Propio());
    LeerConfiguracion();
    EXPECT_TRUE(Configuracion.VerHints);
    EXPECT_EQ(Configuracion.CantMaxBusquedas, 5);
    Lista historia;
    LeerBusquedas(historia);
    EXPECT_EQ(historia, Lista{"kal"});
    // Nothing changed, nothing written: the program's end leaves no folder behind.
    GrabarBusquedas(historia);
    EXPECT_FALSE(fs::exists(casa_));

    Configuracion.TiempoHint = 30;
    GrabarConfiguracion();
    // The save goes to the user's copy, built from the shipped file plus the changes; the shipped
    // file stays exactly as it was.
    EXPECT_EQ(Contenido(), enviado);
    EXPECT_EQ(plataforma::LeerArchivo(Propio()),
              "[general]\r\nver_hints=1\r\nmostrar_lang_err=1\r\ntiempo_hint=30\r\n"
              "copia_seguridad=0\r\n"
              "[busquedas]\r\ncant_max=5\r\nalmacenar=1\r\n"
              "[items_busquedas]\r\ncadena1=kal\r\n"
              "[casos_especiales]\r\ntratarlos=1\r\ncolor_elfico=0\r\n"
              "color_ingles=8421504\r\ncolor_oe=32896\r\n");
    // Each folder created on the way to the user's file gets mode 0700.
    for (const fs::path& d : {casa_, casa_ / "config", casa_ / "config" / "vorna"}) {
        struct stat st {};
        ASSERT_EQ(::stat(d.c_str(), &st), 0) << d;
        EXPECT_EQ(st.st_mode & 07777, 0700u) << d;
    }

    // From now on the shipped file is not read.
    Escribir("[busquedas]\r\ncant_max=7\r\n");
    ReiniciarConfiguracion();
    LeerConfiguracion();
    // 5 and 30 come from the user's file, not from the 7 now written beside the program.
    EXPECT_EQ(Configuracion.CantMaxBusquedas, 5);
    EXPECT_EQ(Configuracion.TiempoHint, 30);
    historia.push_back("l\xF3t\xEB");
    GrabarBusquedas(historia);
    Lista leida;
    LeerBusquedas(leida);
    EXPECT_EQ(leida, (Lista{"kal", "l\xF3t\xEB"}));
    EXPECT_EQ(Contenido(), "[busquedas]\r\ncant_max=7\r\n");
}

TEST_F(AjustesDelUsuario, OwnSettingsThatCannotBeWrittenNameTheirFile) {
    Escribir("[general]\r\nver_hints=1\r\n");
    // A regular file where the home folder should be means the user's folder cannot be made.
    plataforma::GrabarArchivo(casa_, "no es carpeta");
    LeerConfiguracion();
    EXPECT_TRUE(Configuracion.VerHints);
    string mensaje;
    try {
        GrabarConfiguracion();
    } catch (const ErrorGrabacion& e) {
        mensaje = e.what();
    }
    // The error quotes the path of the user's file, both writes throw, and neither the shipped
    // file nor the blocking file is touched.
    EXPECT_NE(mensaje.find("\"" + Propio().string() + "\""), string::npos) << mensaje;
    EXPECT_THROW(GrabarBusquedas({"kal"}), ErrorGrabacion);
    EXPECT_EQ(Contenido(), "[general]\r\nver_hints=1\r\n");
    EXPECT_EQ(plataforma::LeerArchivo(casa_), "no es carpeta");
}

// The system's own answer, for a user the program's folder is closed to (as root, a child
// that drops to an unprivileged user): the settings go to the user's folder.
TEST_F(AjustesDelUsuario, AFolderTheUserMayNotWriteSendsTheSettingsHome) {
    // Here the real system check decides writability. The program folder is made 0555, so only a
    // user without root privileges is refused.
    plataforma::FijarDirectorioProgramaEscribible(std::nullopt);
    const fs::path programa = dir_ / "programa";
    fs::create_directory(programa);
    plataforma::GrabarArchivo(programa / "vorna.ini", "[general]\r\nver_hints=1\r\n");
    fs::create_directory(casa_);
    const bool root = ::geteuid() == 0;
    fs::permissions(dir_, fs::perms(0755));
    fs::permissions(programa, fs::perms(0555));
    // As root, casa_ is handed to kNadie and the child must pass SerNadie; if it does not, it
    // exits with 3 and the test is skipped. Exit codes 4 and 5 mean the folder still counted as
    // writable or the shipped file was not read.
    if (root) {
        ASSERT_EQ(::chown(casa_.c_str(), kNadie, kNadie), 0);
    }
    const Fin fin = EnHijo([&](int tubo) {
        if (root && !SerNadie()) return 3;
        plataforma::FijarDirectorioPrograma(programa);
        if (plataforma::DirectorioProgramaEscribible()) return 4;
        LeerConfiguracion();
        if (!Configuracion.VerHints) return 5;
        Configuracion.TiempoHint = 30;
        try {
            GrabarConfiguracion();
        } catch (const ErrorGrabacion& e) {
            Contar(tubo, e.what());
            return 1;
        }
        return 0;
    });
    // The folder's permissions are restored so that TearDown can remove the folder and the checks
    // below can read it.
    fs::permissions(programa, fs::perms(0755));
    if (fin.estado == 3) GTEST_SKIP() << "running as root without the right to change user";
    ASSERT_EQ(fin.estado, 0) << fin.mensaje;
    EXPECT_EQ(plataforma::LeerArchivo(programa / "vorna.ini"), "[general]\r\nver_hints=1\r\n");
    plataforma::FijarDirectorioPrograma(programa);
    LeerConfiguracion();
    // Read with the folder counted as writable, the shipped file has no tiempo_hint, so the value
    // is 60. Only the user's file, read once the folder counts as not writable, holds the child's
    // 30.
    EXPECT_EQ(Configuracion.TiempoHint, 60) << "beside the program, as root sees it";
    plataforma::FijarDirectorioProgramaEscribible(false);
    LeerConfiguracion();
    EXPECT_TRUE(Configuracion.VerHints);
    EXPECT_EQ(Configuracion.TiempoHint, 30);
}

} // namespace
