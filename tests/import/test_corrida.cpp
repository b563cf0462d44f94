// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A whole run: the order of its steps, stopping, unreadable inputs, and the two logs.
#include "platform/Lineas.h"
#include "tests/LimiteEscritura.h"
#include "tests/import/Corrida.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

TEST_F(Importacion, StepsInOrderWithCountersAndLogs) {
    std::vector<std::string> lineas{"Titulo", "-A-"};
    for (int i = 2; i < 250; ++i)
        lineas.push_back("w" + std::to_string(i) + " (Q) R");
    lineas[150] = "(Q) R; w2 (Q) R";
    lineas[210] = "-C-";
    const Resultado r = Importar(lineas);
    const std::vector<std::string> esperados = {
        "MostrarInicio 0",
        "FijarMaximo 0 250",
        "MostrarComienzo 2",
        "MostrarProgreso 100",
        "MostrarContadores 100 98/0/0/98",
        "RegistrarError 150 1 (Q) R",
        "RegistrarDuplicado 150 w2 (Q) R",
        "MostrarProgreso 200",
        "MostrarContadores 200 197/1/1/198",
        "MostrarFin 250",
    };
    EXPECT_EQ(obs_.pasos, esperados);
    EXPECT_EQ(r.nuevas, 246);
    EXPECT_EQ(r.correctas, 247);
    EXPECT_TRUE(obs_.FallosRegistro.empty());
}

TEST_F(Importacion, StopRequestIsSeenBetweenLines) {
    // A marker, then 299 lines of three pieces each. The second and third pieces have no word of
    // their own, yet they still give entries under the line's word, as the last entry kept shows.
    std::vector<std::string> lineas{"-A-"};
    for (int i = 1; i < 300; ++i)
        lineas.push_back("a" + std::to_string(i) + " (Q) R; (S) T; (Dor) U");
    TThreadImportar hilo(Ruta("indice.rtf"), obs_, [&] { return plataforma::Lineas(lineas); });
    obs_ = Grabador();
    obs_.alProgresar = [&](const TThreadImportar& h) {
        if (h.NumLinea == 200) hilo.Terminate();
    };
    // Execute is called directly, so the stop asked for by the hook is the only thing that ends
    // the run early. Its results are read as soon as it returns.
    hilo.Execute();
    // Line 200 is finished, whole; line 201 is never begun.
    ASSERT_EQ(hilo.EntradasNuevas().size(), 3u * 200);
    EXPECT_EQ(Fila(*hilo.EntradasNuevas().back()), "a200|Dor|U|0");
    // The final step reports 201, the line the run would have read next.
    EXPECT_EQ(obs_.pasos.back(), "MostrarFin 201");
    EXPECT_TRUE(hilo.Terminated());
}

TEST_F(Importacion, StopBeforeTheMarkerReadsNothing) {
    TThreadImportar hilo(Ruta("indice.rtf"), obs_, [] {
        return plataforma::Lineas{"-A-", "a (Q) R"};
    });
    hilo.Terminate();
    Correr(hilo);
    EXPECT_TRUE(hilo.EntradasNuevas().empty());
    EXPECT_EQ(obs_.pasos.back(), "MostrarFin 1");
}

TEST_F(Importacion, UnreadableDocumentStopsTheRunAndLeavesTheLogs) {
    // Two unreadable documents are tried: one that is missing, and a folder with the document's
    // name. Each run ends with the opening error right after the first step, and no final step
    // follows.
    Escribir(Ruta("errores.txt"), "antes");
    fs::create_directories(Ruta("carpeta.rtf"));
    for (const std::string nombre : {"falta.rtf", "carpeta.rtf"}) {
        TThreadImportar hilo(Ruta(nombre), obs_);
        Correr(hilo);
        // The whole list must match on each pass, so no step from the first pass may remain when
        // the second pass is checked.
        EXPECT_EQ(obs_.pasos, (std::vector<std::string>{"MostrarInicio 0",
                                                        "AvisarErrorApertura 0 No se puede abrir " +
                                                            Ruta(nombre).string()}));
        EXPECT_TRUE(hilo.EntradasNuevas().empty());
    }
    // The log from an earlier run keeps its text, and no duplicates log is made, since no line was
    // read.
    EXPECT_EQ(Leer(Ruta("errores.txt")), "antes");
    EXPECT_FALSE(fs::exists(Ruta("dups.txt")));
}

TEST_F(Importacion, UnreadableSpecialCaseFileStopsTheRunBeforeAnyLine) {
    // The document itself is readable and has one entry, so only the special-case files can end
    // these runs.
    Escribir(Ruta("indice.rtf"), "-A-\r\na (Q) R\r\n");
    for (const char* nombre : {"especial1.txt", "especial2.txt"}) {
        const fs::path especial = dir_ / "programa" / nombre;
        fs::create_directories(especial); // exists, cannot be read
        TThreadImportar hilo(Ruta("indice.rtf"), obs_);
        Correr(hilo);
        EXPECT_EQ(obs_.pasos, (std::vector<std::string>{"MostrarInicio 0",
                                                        "AvisarErrorApertura 0 No se puede leer " +
                                                            especial.string()}));
        EXPECT_TRUE(hilo.EntradasNuevas().empty());
        // The folder is removed before the next pass, so each special-case file is shown to end
        // the run on its own, not only the first.
        fs::remove(especial);
    }
    // The run stopped before any line, so no error log was created.
    EXPECT_FALSE(fs::exists(Ruta("errores.txt")));
}

TEST_F(Importacion, LogRecordsExactText) {
    // The first line gives a new entry and two pieces logged with code 2. The second gives a
    // duplicate of that entry, even with no space after its ";", and then a piece that is neither
    // an error nor a duplicate. The third gives two errors, code 2 and then code 1.
    ImportarTextos({"a (Q) R; (x) y; z", "a (Q) R;b (S) T", "A (q) \xE1 ; (Q) r"});
    // Error records are numbered 0 to 3 in the order found, across both codes. Each record repeats
    // the whole line under -Entrada- and gives only the failing piece under -Error-, trailing
    // space included. The duplicates log numbers its own records from 0, and its -Entrada- holds
    // only the repeated piece.
    const std::vector<std::string> errores = {"--[2]-[0]---------------------------",
                                              "-Entrada-",
                                              "a (Q) R; (x) y; z",
                                              "-Error-",
                                              "(x) y",
                                              "",
                                              "--[2]-[1]---------------------------",
                                              "-Entrada-",
                                              "a (Q) R; (x) y; z",
                                              "-Error-",
                                              "z",
                                              "",
                                              "--[2]-[2]---------------------------",
                                              "-Entrada-",
                                              "A (q) \xE1 ; (Q) r",
                                              "-Error-",
                                              "A (q) \xE1 ",
                                              "",
                                              "--[1]-[3]---------------------------",
                                              "-Entrada-",
                                              "A (q) \xE1 ; (Q) r",
                                              "-Error-",
                                              "(Q) r",
                                              ""};
    // Both files beside the document, CR LF, bytes as they are.
    std::string esperado;
    for (const auto& l : errores)
        esperado += l + "\r\n";
    EXPECT_EQ(Leer(Ruta("errores.txt")), esperado);
    EXPECT_EQ(Leer(Ruta("dups.txt")),
              "----[0]---------------------------\r\n-Entrada-\r\na (Q) R\r\n\r\n");
}

TEST_F(Importacion, LogFilesAreWrittenWhenTheyExistOrHaveLines) {
    // No errors, no duplicates, no earlier files: no file is made.
    ImportarTextos({"a (Q) R"});
    EXPECT_FALSE(fs::exists(Ruta("errores.txt")));
    EXPECT_FALSE(fs::exists(Ruta("dups.txt")));

    // Earlier files are emptied by a clean run.
    Escribir(Ruta("errores.txt"), "viejo");
    Escribir(Ruta("dups.txt"), "viejo");
    ImportarTextos({"a (Q) R"});
    EXPECT_EQ(Leer(Ruta("errores.txt")), "");
    EXPECT_EQ(Leer(Ruta("dups.txt")), "");

    // A second run logs only its own records, numbered from 0.
    ImportarTextos({"(Q) R"});
    // A lone piece without a word gives a record with code 1 and number 0. The same text appears
    // as the line and as the piece.
    EXPECT_EQ(Leer(Ruta("errores.txt")),
              "--[1]-[0]---------------------------\r\n-Entrada-\r\n(Q) R\r\n-Error-\r\n(Q) "
              "R\r\n\r\n");
}

// The records of errors 1 and 2 and of duplicates, formatted as the logs hold them.
std::string RegistroError(int codigo, int n, const std::string& linea, const std::string& entrada) {
    // Builds the header "--[code]-[n]" followed by dashes, then the whole line under -Entrada- and
    // the piece under -Error-, each ended by CR LF, with an empty line closing the record.
    // RegistroError(1, 0, "(Q) R", "(Q) R") has the shape of the record expected at the end of the
    // previous test.
    return "--[" + std::to_string(codigo) + "]-[" + std::to_string(n) +
           "]---------------------------\r\n-Entrada-\r\n" + linea + "\r\n-Error-\r\n" + entrada +
           "\r\n\r\n";
}
// A duplicate's record has no code: four dashes come before [n], and it holds only the repeated
// piece.
std::string RegistroDuplicado(int n, const std::string& entrada) {
    return "----[" + std::to_string(n) + "]---------------------------\r\n-Entrada-\r\n" + entrada +
           "\r\n\r\n";
}

TEST_F(Importacion, LogsOfManyAndLongRecordsKeepEveryByteInOrder) {
    // Texts longer than what a log keeps in memory, between runs of short records that fill
    // it again and again.
    const std::string largo = "w (x) " + std::string(70000, 'y');
    // The first text gives error 0, the 70,006-byte piece with code 2, and then error 1, the
    // wordless "(Q) R" after it, with code 1. "a (Q) R" is new here, and every later copy of it is
    // a duplicate.
    std::vector<std::string> textos{largo + "; (Q) R", "a (Q) R"};
    std::string errores =
                    RegistroError(2, 0, textos[0], largo) + RegistroError(1, 1, textos[0], "(Q) R"),
                dups;
    // Each of the 3000 turns adds one short error, numbered 2 to 3001, and one duplicate, numbered
    // 0 to 2999. The two logs therefore get long and short records in turn.
    for (int i = 0; i < 3000; ++i) {
        textos.push_back("(Q) r" + std::to_string(i));
        errores += RegistroError(1, i + 2, textos.back(), textos.back());
        textos.push_back("a (Q) R");
        dups += RegistroDuplicado(i, "a (Q) R");
    }
    // A second long text ends the run. Its long piece is error 3002 and its "a (Q) R" is duplicate
    // 3000, each coming after thousands of short records.
    textos.push_back(largo + "; a (Q) R");
    errores += RegistroError(2, 3002, textos.back(), largo);
    dups += RegistroDuplicado(3000, "a (Q) R");
    ImportarTextos(textos);
    EXPECT_TRUE(obs_.FallosRegistro.empty());
    EXPECT_EQ(Leer(Ruta("errores.txt")), errores);
    EXPECT_EQ(Leer(Ruta("dups.txt")), dups);
}

// A bound small enough to be reached by a few records: each log keeps its records whole
// while they fit, leaves out the rest (counted all the same) and ends with a line that says
// how many; a record that does not fit is never followed by one that would.
TEST_F(Importacion, LogsKeepTheRecordsThatFitTheirBoundAndCountTheRest) {
    // largo is 206 bytes, and its record holds it twice. That makes e[1] far longer than e[2] and
    // e[3] together, which the third case relies on.
    const std::string largo = "w (x) " + std::string(200, 'y');
    // Four errors, numbered 0 to 3, and "d (Q) R" once new and twice repeated, giving duplicates 0
    // and 1.
    const std::vector<std::string> textos = {"(Q) a",   largo,     "(Q) b",  "(Q) c",
                                             "d (Q) R", "d (Q) R", "d (Q) R"};
    const std::string e[] = {
        RegistroError(1, 0, "(Q) a", "(Q) a"), RegistroError(2, 1, largo, largo),
        RegistroError(1, 2, "(Q) b", "(Q) b"), RegistroError(1, 3, "(Q) c", "(Q) c")};
    const std::string d[] = {RegistroDuplicado(0, "d (Q) R"), RegistroDuplicado(1, "d (Q) R")};
    const std::string todos = e[0] + e[1] + e[2] + e[3];
    const std::string uno = "... 1 registro m\xE1s no se escribi\xF3.\r\n";
    const auto varios = [](int n) {
        return "... " + std::to_string(n) + " registros m\xE1s no se escribieron.\r\n";
    };
    const struct {
        const char* nota;
        std::uintmax_t limite;
        std::string errores, dups;
    } casos[] = {
        {"the whole log fits exactly", todos.size(), todos, d[0] + d[1]},
        {"one byte short: the last record is left out", todos.size() - 1, e[0] + e[1] + e[2] + uno,
         d[0] + d[1]},
        {"no record written after one left out", e[0].size() + e[2].size() + e[3].size(),
         e[0] + varios(3), d[0] + d[1]},
        {"each log has its own bound", d[0].size() + d[1].size() - 1, e[0] + varios(3), d[0] + uno},
        {"nothing fits", 0, varios(4), varios(2)},
    };
    // Each case imports the same lines again with its own bound, so every log is rewritten from
    // the start.
    for (const auto& c : casos) {
        std::vector<std::string> lineas{"-A-"};
        lineas.insert(lineas.end(), textos.begin(), textos.end());
        TThreadImportar hilo(Ruta("indice.rtf"), obs_, [&] { return plataforma::Lineas(lineas); });
        // The bound is set before the run, and it applies to each log on its own.
        hilo.FijarLimiteRegistro(c.limite);
        const Resultado r = Correr(hilo);
        EXPECT_EQ(Leer(Ruta("errores.txt")), c.errores) << c.nota;
        EXPECT_EQ(Leer(Ruta("dups.txt")), c.dups) << c.nota;
        // The counters, the dialog's numbers and its log buttons count every record.
        EXPECT_EQ(r.conErrores, 4) << c.nota;
        EXPECT_EQ(r.duplicadas, 2) << c.nota;
        EXPECT_EQ(obs_.Registro.CantErrores(), 4) << c.nota;
        EXPECT_EQ(obs_.Registro.CantDuplicados(), 2) << c.nota;
        EXPECT_TRUE(obs_.FallosRegistro.empty()) << c.nota;
    }
}

TEST_F(Importacion, LogBoundComesFromTheDocumentsSize) {
    const std::uintmax_t kMiB = 1 << 20, kMaximo = std::numeric_limits<std::uintmax_t>::max();
    // The bound is 16 bytes per byte of document plus 1 MiB, and it stops at the largest value
    // instead of wrapping. So 16 × 1000 + 1,048,576 = 1,064,576. But 16 × (max / 16) is max − 15,
    // with no room left for 1 MiB, so that case gives max.
    const std::pair<std::uintmax_t, std::uintmax_t> casos[] = {
        {0, kMiB}, {1000, 16000 + kMiB}, {kMaximo / 16, kMaximo}, {kMaximo, kMaximo}};
    for (const auto& [tamano, limite] : casos)
        EXPECT_EQ(LimiteRegistroDe(tamano), limite) << tamano;

    // Lines given by the caller: their bytes, each with its line end.
    TThreadImportar dada(Ruta("indice.rtf"), obs_, [] { return plataforma::Lineas{"-A-", "ab"}; });
    Correr(dada);
    // The given lines count 3 + 2 bytes of text and one byte for each of their two line ends, 7 in
    // all, so the bound is 16 × 7 + 1 MiB.
    EXPECT_EQ(dada.LimiteRegistro(), 16 * 7 + kMiB);
}

// One line of ";" asks for a record per ";", each repeating the whole line: quadratic. Files
// cannot grow past 32 MiB here, so a log that ignores its bound fails instead of filling the
// disk (25,600 records of 25 KiB).
TEST_F(Importacion, ALineOfSemicolonsKeepsItsLogWithinTheBound) {
    // The document is 5 + 25,600 + 2 = 25,607 bytes, so the bound is 16 × 25,607 + 1,048,576 =
    // 1,458,288 bytes. That is room for a few dozen records of about 25.6 KB.
    const std::string documento = "-A-\r\n" + std::string(25600, ';') + "\r\n";
    Escribir(Ruta("puntos.txt"), documento);
    const std::uintmax_t limite = 16 * documento.size() + (1 << 20);
    TThreadImportar hilo(Ruta("puntos.txt"), obs_);
    Resultado r;
    {
        // Writes past 32 MiB fail while cota lives. The braces end it before the log is read back.
        const LimiteEscritura cota(32 << 20);
        // Without the cap in force, an unbounded log would not be caught, so the test stops here
        // if the cap cannot be set.
        ASSERT_TRUE(cota.Activo());
        r = Correr(hilo);
    }
    EXPECT_EQ(hilo.LimiteRegistro(), limite);
    EXPECT_EQ(r.conErrores, 25600);
    // The failure text is built only when the assertion fails, so [0] is read only when there is
    // an element.
    ASSERT_TRUE(obs_.FallosRegistro.empty()) << obs_.FallosRegistro[0];
    // The records that fit, whole, then the line that counts the others.
    const std::string linea(25600, ';');
    std::string esperado;
    int n = 0;
    // n ends as the count of whole records whose total stays within the bound, the rule the log is
    // expected to follow. The closing line counts the other 25,600 − n.
    for (;; ++n) {
        const std::string siguiente = RegistroError(2, n, linea, "");
        if (esperado.size() + siguiente.size() > limite) break;
        esperado += siguiente;
    }
    const std::string cierre =
        "... " + std::to_string(25600 - n) + " registros m\xE1s no se escribieron.\r\n";
    const std::string registro = Leer(Ruta("errores.txt"));
    // Only the closing line may take the log past the bound.
    EXPECT_LE(registro.size(), limite + cierre.size());
    EXPECT_GT(n, 0);
    // The comparison uses == so that a mismatch prints two sizes rather than megabytes of text.
    EXPECT_TRUE(registro == esperado + cierre)
        << registro.size() << " bytes instead of " << esperado.size() + cierre.size();
}

TEST_F(Importacion, RunThatFailsMidwayLeavesTheOldLogsAndNoOtherFile) {
    Escribir(Ruta("errores.txt"), "antes");
    std::vector<std::string> lineas{"-A-"};
    // Each of the 3000 lines gives an error of over 100 bytes and the entry "a (Q) R". That entry
    // is new on the first line and a duplicate on every later one.
    for (int i = 0; i < 3000; ++i)
        lineas.push_back("(Q) " + std::string(100, 'r') + "; a (Q) R");
    TThreadImportar hilo(Ruta("indice.rtf"), obs_, [&] { return plataforma::Lineas(lineas); });
    obs_ = Grabador();
    // Past the records that no longer fit in memory.
    obs_.alProgresar = [](const TThreadImportar& h) {
        if (h.NumLinea == 2000) throw std::runtime_error("fallo");
    };
    EXPECT_THROW(hilo.Execute(), std::runtime_error);
    // The recorder's log is emptied after the failure, and the old file and the folder are checked
    // only after this call.
    obs_.Registro.Vaciar();
    EXPECT_EQ(Leer(Ruta("errores.txt")), "antes");
    std::vector<std::string> archivos;
    // directory_iterator gives the names in no set order, so they are sorted before the
    // comparison. Only the earlier log and the program folder may be there.
    for (const auto& e : fs::directory_iterator(dir_))
        archivos.push_back(e.path().filename().string());
    std::sort(archivos.begin(), archivos.end());
    EXPECT_EQ(archivos, (std::vector<std::string>{"errores.txt", "programa"}));
}

TEST_F(Importacion, LogThatCannotBeWrittenIsReportedAndTheRunStands) {
    // A folder with something inside stands where the error log would go.
    fs::create_directories(Ruta("errores.txt") / "ocupado");
    // One new entry, one error that needs the blocked log, and one duplicate.
    const Resultado r = ImportarTextos({"a (Q) R", "(Q) R", "a (Q) R"});
    EXPECT_EQ(r.entradas.size(), 1u);
    ASSERT_EQ(obs_.FallosRegistro.size(), 1u);
    EXPECT_NE(obs_.FallosRegistro[0].find("errores.txt"), std::string::npos);
    EXPECT_EQ(Leer(Ruta("dups.txt")).substr(0, 7), "----[0]"); // the other log is still written
}

TEST_F(Importacion, LogThatFillsTheDiskMidwayIsReportedAndTheOldFileStays) {
    Escribir(Ruta("errores.txt"), "antes");
    std::vector<std::string> textos;
    for (int i = 0; i < 2000; ++i)
        textos.push_back("(Q) " + std::string(100, 'r')); // 2000 errors of 250 bytes
    // The last line gives one new entry and then its own duplicate.
    textos.push_back("b (S) T; b (S) T");
    Resultado r;
    {
        // The 2000 error records come to about 500,000 bytes, five times what the 100,000-byte cap
        // lets be written, so the error log fails partway.
        const LimiteEscritura limite(100000);
        ASSERT_TRUE(limite.Activo());
        r = ImportarTextos(textos);
    }
    EXPECT_EQ(r.conErrores, 2000);
    EXPECT_EQ(r.entradas, std::vector<std::string>{"b|S|T|0"});
    ASSERT_EQ(obs_.FallosRegistro.size(), 1u);
    EXPECT_NE(obs_.FallosRegistro[0].find("errores.txt"), std::string::npos);
    // The failed log keeps its old text, while the small duplicates log is written in full.
    EXPECT_EQ(Leer(Ruta("errores.txt")), "antes");
    EXPECT_EQ(Leer(Ruta("dups.txt")), RegistroDuplicado(0, "b (S) T"));
}

} // namespace
