// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Archivos.h"
#include "platform/Errores.h"
#include "store/ArchivoEtm.h"
#include "store/Orden.h"
#include "tests/CarpetaPrueba.h"
#include "tests/LimiteEscritura.h"
#include "tests/store/Ayudas.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of the heap (its header comes with clang only).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Adds a fresh temporary folder per test; it is removed before the dictionary reset in TearDown.
class ArchivoEtm : public DiccionarioLimpio {
protected:
    void SetUp() override {
        DiccionarioLimpio::SetUp();
        dir_ = CarpetaDePrueba("vorna_etm_");
    }
    void TearDown() override {
        fs::remove_all(dir_);
        DiccionarioLimpio::TearDown();
    }
    fs::path Ruta(const std::string& nombre) const { return dir_ / nombre; }
    void Escribir(const std::string& nombre, const std::string& bytes) const {
        plataforma::GrabarArchivo(Ruta(nombre), bytes);
    }

    // A snapshot of everything loading may change.
    struct Foto {
        std::vector<std::string> filas;
        // One flattened index per letter index, three in all, as Grupos renders them.
        std::array<std::vector<std::vector<std::string>>, 3> indices;
        std::array<TColor, 256> paleta;
        bool usar;
        // The defaulted equality compares all four fields, so one comparison checks that a load
        // changed nothing at all.
        bool operator==(const Foto&) const = default;
    };
    // Reads the global Entradas, IndiceLetras, Paleta and UsarPaleta; each row carries its colour
    // as decimal text, so colour changes show even when the palette is not compared.
    static Foto Tomar() {
        Foto f;
        for (const auto& e : Entradas)
            f.filas.push_back(e->Palabra + "|" + e->Origen + "|" + e->Raices + "|" +
                              std::to_string(e->Color));
        for (size_t k = 0; k < 3; ++k)
            f.indices[k] = Grupos(IndiceLetras[k]);
        f.paleta = Paleta;
        f.usar = UsarPaleta;
        return f;
    }

    fs::path dir_;
};

// Four bytes of v in the machine's own byte order, which is how the expected layouts below are
// built.
std::string Int32(std::int32_t v) {
    std::string s(4, '\0');
    std::memcpy(s.data(), &v, 4);
    return s;
}
// A text as its 4-byte length followed by its bytes, with no terminator.
std::string Cadena(const std::string& t) {
    return Int32(static_cast<std::int32_t>(t.size())) + t;
}
// The explicit length of 12 keeps the trailing 0x1A byte; byte 10 is the digit that
// SignatureDigitAndRefusals alters, and byte 12, just after it, is the palette flag.
const std::string kFirma("ETM_FILEv21\x1A", 12);

// Six rows with only four distinct colours, so saving can use the palette; they include an empty
// word, empty roots, a non-ASCII byte and two words differing only in case.
std::vector<Fila> Muestra() {
    return {{"\xE1rbol", "Q", "GALAD", 255}, {"calma", "S", "KAL", 32896},
            {"-ando", "N", "", 255},         {"[x]", "Q", "(1) A (2) B", 0},
            {"", "Dor", "Z", 8421504},       {"Calma", "S", "kal", 32896}};
}

TEST_F(ArchivoEtm, SaveThenLoadKeepsEntriesColoursAndOrders) {
    Cargar(Muestra());
    RehacerIndices();
    BorrarEntrada(Entradas[2].get()); // leaves an empty group in the word index
    GrabarDiccionario(Ruta("d.etm"));
    // Taken after saving, so the snapshot holds the palette state as saving left it, and loading
    // must restore that too.
    const Foto antes = Tomar();
    // Resetting first means a load that did nothing could not pass the comparison.
    ReiniciarDiccionario();
    ASSERT_TRUE(CargarDiccionario(Ruta("d.etm")));
    EXPECT_EQ(Tomar(), antes);
    EXPECT_TRUE(UsarPaleta);

    // The saved file is read back to the same bytes.
    GrabarDiccionario(Ruta("e.etm"));
    EXPECT_EQ(plataforma::LeerArchivo(Ruta("d.etm")), plataforma::LeerArchivo(Ruta("e.etm")));
}

TEST_F(ArchivoEtm, LargeFilesAreReadAndWrittenInPieces) {
    // Several megabytes, with one text longer than a reading piece.
    std::vector<Fila> filas;
    // 40000 rows with colours i % 300 give 300 distinct colours, more than the 255 a palette
    // holds.
    for (int i = 0; i < 40000; ++i)
        filas.emplace_back("w" + std::to_string(i), "Q",
                           std::string(60, static_cast<char>('A' + i % 26)), i % 300);
    // A 3 MiB roots text in one entry, longer than one reading piece.
    std::get<2>(filas[123]) = std::string(3 << 20, 'R');
    Cargar(filas);
    RehacerIndices();
    GrabarDiccionario(Ruta("d.etm"));
    const Foto antes = Tomar();
    const std::string b = plataforma::LeerArchivo(Ruta("d.etm"));
    // The in-memory image must match the file byte for byte.
    EXPECT_EQ(b, ImagenDiccionario());
    ReiniciarDiccionario();
    ASSERT_TRUE(CargarDiccionario(Ruta("d.etm")));
    EXPECT_EQ(Tomar().filas, antes.filas); // 300 colours: no palette
    EXPECT_EQ(Tomar().indices, antes.indices);

    // Cuts one byte short, at half, and at 5 MiB, all inside the file; each must be refused as
    // damaged and leave the dictionary loaded just before untouched.
    for (size_t corte : {b.size() - 1, b.size() / 2, size_t{5 << 20}}) {
        Escribir("t.etm", b.substr(0, corte));
        EXPECT_THROW(CargarDiccionario(Ruta("t.etm")), ErrorDanado) << corte;
        EXPECT_EQ(Tomar().filas, antes.filas) << corte;
    }
}

TEST_F(ArchivoEtm, LayoutWithPalette) {
    Cargar({{"a", "Q", "R", 255}, {"b", "S", "", 128}, {"c", "", "", 255}});
    RehacerIndices();
    GrabarDiccionario(Ruta("d.etm"));
    const std::string b = plataforma::LeerArchivo(Ruta("d.etm"));
    // Signature, palette flag 1, then 256 four-byte palette slots: 255 and 128 in the first two,
    // the other 254 slots (1016 bytes) zero.
    std::string esperado = kFirma + "\x01" + Int32(255) + Int32(128) + std::string(1016, '\0');
    esperado += Int32(3);
    // Each record is three texts and one palette byte: colour 255 is slot 0, colour 128 slot 1.
    esperado += Cadena("a") + Cadena("Q") + Cadena("R") + '\0';
    esperado += Cadena("b") + Cadena("S") + Cadena("") + '\x01';
    esperado += Cadena("c") + Cadena("") + Cadena("") + '\0';
    ASSERT_GE(b.size(), esperado.size());
    EXPECT_EQ(b.substr(0, esperado.size()), esperado);
    // Word index: a|b|c, one group each; origin index: ""|Q|S, that is c, a, b.
    const std::string palabras =
        Int32(3) + Int32(1) + Int32(0) + Int32(1) + Int32(1) + Int32(1) + Int32(2);
    // Each index is a group count, then per group its member count and entry positions; three
    // groups of one entry are 7 ints, 28 bytes. Sorted by origin, c (empty) comes first, then a
    // (Q), then b (S), giving positions 2, 0, 1.
    const std::string origenes =
        Int32(3) + Int32(1) + Int32(2) + Int32(1) + Int32(0) + Int32(1) + Int32(1);
    EXPECT_EQ(b.substr(esperado.size(), 28), palabras);
    EXPECT_EQ(b.substr(esperado.size() + 28, 28), origenes);
    // Roots: the two empty ones make two groups (' ' heads the first, 0 the second), then R.
    EXPECT_EQ(b.size(), esperado.size() + 3 * 28);

    // An empty record with a palette is 13 bytes.
    std::string uno;
    UsarPaleta = true;
    // Three empty texts of 4 bytes each plus one palette byte make 13.
    TEntrada().GrabarEnFlujo(uno);
    EXPECT_EQ(uno, std::string(13, '\0'));
}

TEST_F(ArchivoEtm, PaletteUpTo255ColoursAndFourBytesBeyond) {
    // 255 distinct colours still fit the palette and 256 do not, which byte 12 records; i * 7919
    // keeps every colour distinct.
    for (int colores : {255, 256}) {
        std::vector<Fila> filas;
        for (int i = 0; i < colores; ++i)
            filas.emplace_back("w" + std::to_string(i), "Q", "", i * 7919);
        Cargar(filas);
        RehacerIndices();
        GrabarDiccionario(Ruta("d.etm"));
        const std::string b = plataforma::LeerArchivo(Ruta("d.etm"));
        EXPECT_EQ(b[12], colores == 255 ? 1 : 0) << colores;
        const Foto antes = Tomar();

        // Load a palette file first, so a stale palette would show.
        Cargar({{"x", "Q", "", 42}});
        RehacerIndices();
        GrabarDiccionario(Ruta("p.etm"));
        ASSERT_TRUE(CargarDiccionario(Ruta("p.etm")));
        // For 256 colours d.etm has no palette, so its colours must come from each record's own
        // four bytes and not from the palette p.etm left behind.
        ASSERT_TRUE(CargarDiccionario(Ruta("d.etm")));
        EXPECT_EQ(Tomar().filas, antes.filas) << colores;
    }
}

TEST_F(ArchivoEtm, SignatureDigitAndRefusals) {
    Cargar(Muestra());
    RehacerIndices();
    GrabarDiccionario(Ruta("d.etm"));
    std::string b = plataforma::LeerArchivo(Ruta("d.etm"));
    const Foto cargado = Tomar();

    // Byte 10 is the signature's digit; another digit there still loads the same dictionary.
    b[10] = '7';
    Escribir("siete.etm", b);
    ReiniciarDiccionario();
    ASSERT_TRUE(CargarDiccionario(Ruta("siete.etm")));
    EXPECT_EQ(Tomar(), cargado);

    // A letter there, a file shorter than the signature and plain text are each refused as an
    // unknown format, leaving the dictionary loaded before.
    b[10] = 'x';
    Escribir("letra.etm", b);
    Escribir("corto.etm", "ETM_F");
    Escribir("otro.etm", "Hola, esto es un texto.\n");
    for (const char* nombre : {"letra.etm", "corto.etm", "otro.etm"}) {
        try {
            CargarDiccionario(Ruta(nombre));
            ADD_FAILURE() << nombre;
        } catch (const ErrorFormato& e) {
            EXPECT_STREQ(e.what(), "Formato desconocido de archivo.");
        }
        EXPECT_EQ(Tomar(), cargado) << nombre;
    }
    // A missing file and a folder both fail on opening, before any reading.
    EXPECT_THROW(CargarDiccionario(Ruta("no-existe.etm")), ErrorApertura);
    EXPECT_THROW(CargarDiccionario(dir_), ErrorApertura);
    EXPECT_EQ(Tomar(), cargado);
}

TEST_F(ArchivoEtm, EveryTruncationIsRefusedAndChangesNothing) {
    Cargar(Muestra());
    RehacerIndices();
    GrabarDiccionario(Ruta("d.etm"));
    const std::string b = plataforma::LeerArchivo(Ruta("d.etm"));
    // A different dictionary is loaded, so any partial load would show in the snapshot.
    Cargar({{"previo", "Q", "", 5}});
    RehacerIndices();
    const Foto antes = Tomar();
    for (size_t n = 0; n < b.size(); ++n) {
        Escribir("t.etm", b.substr(0, n));
        // Prefixes shorter than the 12-byte signature are unknown formats; from 12 bytes on the
        // signature matches, so a short file is damaged, even at exactly 12, where the flag byte
        // is missing.
        if (n < 12)
            EXPECT_THROW(CargarDiccionario(Ruta("t.etm")), ErrorFormato) << n;
        else
            EXPECT_THROW(CargarDiccionario(Ruta("t.etm")), ErrorDanado) << n;
        ASSERT_EQ(Tomar(), antes) << n;
    }
}

TEST_F(ArchivoEtm, DamagedCountsAndPositionsAreRefused) {
    // Signature with palette flag 0, so records carry four-byte colours.
    const std::string cabecera = kFirma + '\0';
    // 16 bytes: three texts, of which two are one byte long, and a colour, which makes
    // 1+4+4+1+4+0+4 on top of no padding.
    const std::string registro = Cadena("a") + Cadena("Q") + Cadena("") + Int32(0);
    // One group holding one entry at position 0.
    const std::string indiceBueno = Int32(1) + Int32(1) + Int32(0);
    // Each case breaks one count or position: N entries, text lengths, G groups, M members,
    // positions past the single entry or negative, and a file holding only the first of the three
    // indices.
    struct Caso {
        const char* que;
        std::string bytes;
    } casos[] = {
        {"negative N", cabecera + Int32(-1)},
        {"huge N", cabecera + Int32(0x7FFFFFFF) + registro},
        {"negative length", cabecera + Int32(1) + Int32(-5)},
        {"length past end", cabecera + Int32(1) + Int32(1000) + "abc"},
        {"negative G", cabecera + Int32(1) + registro + Int32(-1)},
        {"huge G", cabecera + Int32(1) + registro + Int32(0x10000000)},
        {"negative M", cabecera + Int32(1) + registro + Int32(1) + Int32(-3)},
        {"position out", cabecera + Int32(1) + registro + Int32(1) + Int32(1) + Int32(1)},
        {"negative position", cabecera + Int32(1) + registro + Int32(1) + Int32(1) + Int32(-1)},
        {"missing sections", cabecera + Int32(1) + registro + indiceBueno},
    };
    Cargar({{"previo", "Q", "", 5}});
    RehacerIndices();
    const Foto antes = Tomar();
    // Every refusal must report damage with the same message and keep the previous dictionary as
    // it was.
    for (const auto& c : casos) {
        Escribir("x.etm", c.bytes);
        try {
            CargarDiccionario(Ruta("x.etm"));
            ADD_FAILURE() << c.que;
        } catch (const ErrorDanado& e) {
            EXPECT_STREQ(e.what(), "El archivo está dañado.") << c.que;
        }
        EXPECT_EQ(Tomar(), antes) << c.que;
    }

    // The same file with sound sections loads; a zero byte ends a text.
    Escribir("ok.etm", cabecera + Int32(1) + Cadena("ab\0cd"s) + Cadena("Q") + Cadena("") +
                           Int32(0) + indiceBueno + indiceBueno + indiceBueno);
    // The full five bytes are still consumed, since the origin, roots and indices after them
    // parse.
    ASSERT_TRUE(CargarDiccionario(Ruta("ok.etm")));
    ASSERT_EQ(Entradas.size(), 1u);
    EXPECT_EQ(Entradas[0]->Palabra, "ab");
}

TEST_F(ArchivoEtm, ProgressTextsFor1000Entries) {
    std::vector<Fila> filas;
    // 1000 entries, all of colour 0.
    for (int i = 0; i < 1000; ++i)
        filas.emplace_back("w" + std::to_string(i), "Q", "", 0);
    Cargar(filas);
    RehacerIndices();
    std::vector<std::string> estados;
    FijarAvisoEstado([&](const std::string& s) { estados.push_back(s); });
    GrabarDiccionario(Ruta("d.etm"));
    // Saving reports these exact steps and clears the status with an empty text at the end.
    EXPECT_EQ(estados, (std::vector<std::string>{"Grabando...", "Grabando... 0%", "Grabando... 15%",
                                                 "Grabando... 30%", "Grabando... 45%",
                                                 "Grabando... 60%", "Grabando... 84%",
                                                 "Grabando... 91%", "Grabando... 100%", ""}));
    estados.clear();
    CargarDiccionario(Ruta("d.etm"));
    // Loading reports its own steps: no 0% step, and a 75% step that saving lacks.
    EXPECT_EQ(estados, (std::vector<std::string>{"Cargando datos...", "Cargando datos... 15%",
                                                 "Cargando datos... 30%", "Cargando datos... 45%",
                                                 "Cargando datos... 60%", "Cargando datos... 75%",
                                                 "Cargando datos... 84%", "Cargando datos... 91%",
                                                 "Cargando datos... 100%", ""}));
}

TEST_F(ArchivoEtm, FailedSaveLeavesThePreviousFileAndTheDictionary) {
    Cargar({{"viejo", "Q", "", 0}});
    RehacerIndices();
    GrabarDiccionario(Ruta("d.etm"));
    const std::string previo = plataforma::LeerArchivo(Ruta("d.etm"));

    std::vector<Fila> filas;
    // 2000 entries make a file well over 4 KiB.
    for (int i = 0; i < 2000; ++i)
        filas.emplace_back("palabra" + std::to_string(i), "Q", "RAIZ", i % 3);
    Cargar(filas);
    RehacerIndices();
    const Foto antes = Tomar();

    // Files larger than 4 KiB cannot be written: the write fails part way.
    {
        const LimiteEscritura limite(4096);
        // Checks that the limit took effect; otherwise the save would succeed and the test would
        // mean nothing.
        ASSERT_TRUE(limite.Activo());
        EXPECT_THROW(GrabarDiccionario(Ruta("d.etm")), ErrorGrabacion);
    }

    // The previous file is intact, so the save did not write into d.etm directly.
    EXPECT_EQ(plataforma::LeerArchivo(Ruta("d.etm")), previo);
    // Exactly one item left in the folder means only d.etm remains.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
        << "the temporary file must be gone";
    EXPECT_EQ(Tomar().filas, antes.filas);

    // A folder that does not exist fails the same way.
    EXPECT_THROW(GrabarDiccionario(dir_ / "no" / "d.etm"), ErrorGrabacion);

    // So does a file made read-only, which stays as it was.
    fs::permissions(Ruta("d.etm"), fs::perms(0444));
    try {
        GrabarDiccionario(Ruta("d.etm"));
        ADD_FAILURE() << "a read-only file was replaced";
    } catch (const ErrorGrabacion& e) {
        // The message names the path in quotes and gives the reason after a colon.
        EXPECT_EQ(e.what(), "No se pudo grabar el archivo \"" + Ruta("d.etm").string() +
                                "\": El archivo es de solo lectura.");
    }
    EXPECT_EQ(plataforma::LeerArchivo(Ruta("d.etm")), previo);
    EXPECT_EQ(Tomar().filas, antes.filas);
    EXPECT_EQ(Tomar().indices, antes.indices);
}

TEST_F(ArchivoEtm, APipeIsReadToItsEndAnEndlessDeviceIsRefusedAtItsSignature) {
    // A reader that waited on the FIFO or read /dev/zero on would end the test here.
    ::alarm(20);
    Cargar(Muestra());
    RehacerIndices();
    const std::string imagen = ImagenDiccionario();
    const Foto guardado = Tomar();

    int tubo[2];
    ASSERT_EQ(::pipe(tubo), 0);
    // The image goes in 7-byte writes, so the loader sees many short reads.
    std::thread escritor([&] {
        for (size_t i = 0; i < imagen.size();) {
            const ssize_t n =
                ::write(tubo[1], imagen.data() + i, std::min<size_t>(7, imagen.size() - i));
            if (n <= 0) break;
            i += static_cast<size_t>(n);
        }
        ::close(tubo[1]);
    });
    ReiniciarDiccionario();
    // The read end is opened by its /dev/fd path, like any file.
    const bool cargado = CargarDiccionario("/dev/fd/" + std::to_string(tubo[0]));
    // Joined after loading: the loader only reaches the end once the writer closes its end.
    escritor.join();
    ::close(tubo[0]);
    ASSERT_TRUE(cargado);
    EXPECT_EQ(Tomar(), guardado);

    ASSERT_EQ(::mkfifo(Ruta("fifo").c_str(), 0666), 0);
    // /dev/zero never ends and a FIFO has no writer; both must be refused as unknown formats, with
    // the dictionary kept, and the alarm ends the test if either hangs.
    for (const fs::path& ruta : {fs::path("/dev/zero"), Ruta("fifo")}) {
        EXPECT_THROW(CargarDiccionario(ruta), ErrorFormato) << ruta;
        EXPECT_EQ(Tomar(), guardado) << ruta;
    }
    ::alarm(0);
}

// Heap memory in use now.
size_t MemoriaEnUso() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = ::mallinfo2();
    // Bytes in use in the malloc arena plus bytes in blocks mapped on their own.
    return m.uordblks + m.hblkhd;
#endif
}

// The most memory the process has ever had in use, in bytes.
size_t PicoResidente() {
    struct rusage uso {};
    ::getrusage(RUSAGE_SELF, &uso);
    // ru_maxrss is in kilobytes here, hence the factor 1024.
    return static_cast<size_t>(uso.ru_maxrss) * 1024;
}

// Hands `cargar` a pipe that a thread writes `bytes` into, then `cola` bytes of `relleno`,
// then ends; returns how many bytes the thread got into the pipe before the loader was done
// with it (what the loader read, and at most the pipe's own buffer more).
size_t DesdeTubo(const std::string& bytes, size_t cola, char relleno,
                 const std::function<void(const fs::path&)>& cargar) {
    int tubo[2];
    EXPECT_EQ(::pipe(tubo), 0);
    // Counted by the writer thread and read after the join.
    std::atomic<size_t> escritos{0};
    std::thread escritor([&] {
        // The tail goes in 64 KiB pieces, so the writer stops soon after the reader closes its
        // end.
        const std::string pieza(1 << 16, relleno);
        const auto Poner = [&](const char* p, size_t n) {
            while (n > 0) {
                const ssize_t r = ::write(tubo[1], p, n);
                if (r <= 0) return false; // the reader is gone
                p += r;
                n -= static_cast<size_t>(r);
                escritos += static_cast<size_t>(r);
            }
            return true;
        };
        bool sigue = Poner(bytes.data(), bytes.size());
        for (size_t hecho = 0; sigue && hecho < cola; hecho += pieza.size())
            sigue = Poner(pieza.data(), std::min(pieza.size(), cola - hecho));
        ::close(tubo[1]);
    });
    // The exception is held until the read end is closed: a writer blocked on a full pipe only
    // returns once it is, so joining first could hang.
    std::exception_ptr error;
    try {
        cargar("/dev/fd/" + std::to_string(tubo[0]));
    } catch (...) {
        error = std::current_exception();
    }
    ::close(tubo[0]);
    escritor.join();
    // Rethrown only after the join, so the thread is never left running.
    if (error) std::rethrow_exception(error);
    return escritos;
}

// A pipe is read a piece at a time and checked as it comes, like a file: no further than the
// dictionary's end, and with no memory for what its counts announce before their bytes come.
TEST_F(ArchivoEtm, APipeIsReadOnlyAsFarAsTheDictionaryAndCheckedAsItComes) {
    ::alarm(120);
    // With SIGPIPE ignored, writing into a pipe whose reader is gone returns an error instead of
    // ending the process.
    const auto sigpipe = std::signal(SIGPIPE, SIG_IGN);
    // A 64 MiB tail, far more than a loader that stopped at the end would read.
    constexpr size_t kLargo = size_t{64} << 20;
    constexpr size_t kAcotado = size_t{4} << 20; // two reading pieces and a pipe's buffer
    const std::string cabecera = kFirma + '\0';
    // Header, zero entries and three indices of zero groups: 13 + 16 bytes.
    const std::string vacio = cabecera + Int32(0) + Int32(0) + Int32(0) + Int32(0);
    ASSERT_EQ(vacio.size(), 29u);
    Cargar(Muestra());
    RehacerIndices();
    const std::string imagen = ImagenDiccionario();
    const Foto muestra = Tomar();

    struct Bueno {
        const char* que;
        std::string bytes;
        char relleno;
        Foto esperado;
    } buenos[] = {
        {"an empty dictionary, then zeros", vacio, '\0', Foto{}},
        {"a dictionary, then more bytes", imagen, 'x', muestra},
    };
    for (const auto& c : buenos) {
        Cargar({{"previo", "Q", "", 5}});
        // Checked inside the callback, since DesdeTubo returns only the byte count.
        const size_t escritos = DesdeTubo(c.bytes, kLargo, c.relleno, [](const fs::path& ruta) {
            EXPECT_TRUE(CargarDiccionario(ruta));
        });
        EXPECT_EQ(Tomar().filas, c.esperado.filas) << c.que;
        EXPECT_EQ(Tomar().indices, c.esperado.indices) << c.que;
        // Fewer than 4 MiB past the dictionary reached the pipe, so the loader stopped long before
        // the 64 MiB tail.
        EXPECT_LT(escritos, c.bytes.size() + kAcotado) << c.que << ": read past the end";
    }

    // Streams whose counts announce far more than they bring: refused where they end, with
    // room made only for what came.
    std::string registros;
    // 400 empty records of 16 bytes each.
    for (int i = 0; i < 400; ++i)
        registros += Cadena("") + Cadena("") + Cadena("") + Int32(0);
    // A text announcing 0x7FFFFFFF bytes with 8 MiB sent; 0x7FFFFFFF entries with 400 sent;
    // 0x7FFFFFFF groups with one sent; and one entry whose single group announces 0x7FFFFFFF
    // positions with one sent.
    struct Malo {
        const char* que;
        std::string bytes;
        size_t cola;
    } malos[] = {
        {"2 GB text, 8 MB sent", cabecera + Int32(1) + Int32(0x7FFFFFFF), size_t{8} << 20},
        {"2^31 entries, 400 sent", cabecera + Int32(0x7FFFFFFF) + registros, 0},
        {"2^31 groups, 1 sent", cabecera + Int32(0) + Int32(0x7FFFFFFF) + Int32(0), 0},
        {"2^31 positions, 1 sent",
         cabecera + Int32(1) + registros.substr(0, 16) + Int32(1) + Int32(0x7FFFFFFF) + Int32(0),
         0},
    };
    Cargar({{"previo", "Q", "", 5}});
    RehacerIndices();
    const Foto antes = Tomar();
    for (const auto& c : malos) {
        size_t mayor = 0;
        const size_t base = MemoriaEnUso();
        const size_t pico = PicoResidente();
        // Heap use is sampled at every progress step, keeping the highest seen.
        FijarAvisoEstado([&](const std::string&) { mayor = std::max(mayor, MemoriaEnUso()); });
        EXPECT_THROW(
            DesdeTubo(c.bytes, c.cola, 'a', [](const fs::path& ruta) { CargarDiccionario(ruta); }),
            ErrorDanado)
            << c.que;
        FijarAvisoEstado(nullptr);
        EXPECT_EQ(Tomar(), antes) << c.que;
        // Heap in use at every progress step stays within 64 MiB of where it started.
        EXPECT_LT(mayor, base + (size_t{64} << 20)) << c.que << ": memory in use while loading";
        // The peak resident size grows by less than 256 MiB, so no announced size was allocated
        // and touched.
        EXPECT_LT(PicoResidente(), pico + (size_t{256} << 20)) << c.que << ": memory touched";
    }
    // Restores the handler that was in place before.
    std::signal(SIGPIPE, sigpipe);
    ::alarm(0);
}

TEST_F(ArchivoEtm, GroupRoomIsBoundedByTheBytesLeft) {
    // A group count that the bytes left could hold as counts, followed by one group that
    // takes them all: the second group is missing.
    constexpr std::int32_t kGrupos = 1 << 16;
    // After the count, 262144 bytes remain, exactly enough for 65536 group counts, so the count
    // alone fits; the first group then declares 65535 members and uses up all the bytes.
    std::string bytes = Int32(kGrupos) + Int32(kGrupos - 1);
    for (std::int32_t i = 0; i < kGrupos - 1; ++i)
        bytes += Int32(0);
    Cargar({{"a", "Q", "", 0}});
    // Reads the bytes as a stream, starting straight at an index with no signature.
    LectorEtm flujo(bytes);
    IndiceLetra indice;
    EXPECT_THROW(LeerIndice(flujo, indice, Entradas), ErrorDanado);
    // The room reserved for groups is bounded by the input's size, not by the announced count.
    EXPECT_LE(indice.capacity() * sizeof(Grupo), bytes.size());
}

} // namespace
