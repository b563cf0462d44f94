// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ArchivoIni.h"
#include "platform/Archivos.h"
#include "platform/Errores.h"
#include "platform/LectorDocumento.h"

#include "tests/CarpetaPrueba.h"
#include "tests/LimiteEscritura.h"
#include "tests/NodosPrueba.h"
#include "tests/OtroUsuario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <map>
#include <set>
#include <string.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using plataforma::EscritorArchivo;
using plataforma::GrabarArchivo;
using plataforma::LeerArchivo;
using std::string;

namespace {

const plataforma::Via kVias[] = {plataforma::Via::Habitual, plataforma::Via::EnlacePorDescriptor,
                                 plataforma::Via::TemporalConNombre};

class Archivos : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = CarpetaDePrueba("vorna_archivos_");
        fs::permissions(dir_, fs::perms(0755));
        umask_ = ::umask(022);
    }
    void TearDown() override {
        plataforma::ForzarVia(plataforma::Via::Habitual);
        ::umask(umask_);
        // A folder a test closed is opened again, or it could not be emptied.
        std::error_code ec;
        fs::permissions(dir_ / "cerrada", fs::perms(0755), ec);
        fs::remove_all(dir_);
    }
    // Every name under the folder, links not followed.
    static std::vector<string> Nombres(const fs::path& carpeta) {
        std::vector<string> r;
        for (const auto& e : fs::directory_iterator(carpeta)) {
            const string nombre = e.path().filename().string();
            r.push_back(nombre);
            if (fs::symlink_status(e.path()).type() == fs::file_type::directory)
                for (const string& n : Nombres(e.path()))
                    r.push_back(nombre + "/" + n);
        }
        std::sort(r.begin(), r.end());
        return r;
    }
    // Runs probar(case, its name with the way, its folder, the path it prepared) for every
    // way the writer makes its file and every case, each in a folder of its own, and checks
    // that no temporary file is left behind.
    template <class Casos, class Probar> void CadaViaYCaso(const Casos& casos, Probar&& probar) {
        int n = 0;
        for (const plataforma::Via via : kVias) {
            plataforma::ForzarVia(via);
            for (const auto& c : casos) {
                const string que = c.que + string(", way ") + std::to_string(static_cast<int>(via));
                const fs::path d = dir_ / std::to_string(n++);
                fs::create_directory(d);
                probar(c, que, d, c.preparar(d));
                for (const string& nombre : Nombres(d))
                    EXPECT_EQ(nombre.find(".vorna-"), string::npos) << que << ": " << nombre;
            }
        }
    }
    fs::path dir_;
    mode_t umask_ = 022;
};

fs::path Socket(const fs::path& ruta) {
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un dir{};
    dir.sun_family = AF_UNIX;
    ruta.string().copy(dir.sun_path, sizeof dir.sun_path - 1);
    EXPECT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&dir), sizeof dir), 0) << ruta;
    ::close(s);
    return ruta;
}

// The message a refused save gives.
string Rechazo(const fs::path& ruta, const string& razon) {
    return "No se pudo grabar el archivo \"" + ruta.string() + "\": " + razon + ".";
}

// Every way the writer makes its file meets every kind of target the same way.
TEST_F(Archivos, SaveTargets) {
    struct Caso {
        const char* que;
        std::function<fs::path(const fs::path&)> preparar; // the path saved to
        string real;       // the file that gets the bytes, in the case's folder; empty: refused
        const char* razon; // the refusal's reason
    };
    const auto archivo = [](const fs::path& ruta) {
        GrabarArchivo(ruta, "viejo");
        return ruta;
    };
    const auto soloLectura = [&](const fs::path& ruta) {
        archivo(ruta);
        fs::permissions(ruta, fs::perms(0444));
        return ruta;
    };
    const auto enlace = [](const fs::path& destino, const fs::path& ruta) {
        fs::create_symlink(destino, ruta);
        return ruta;
    };
    std::vector<int> tubos;
    const Caso casos[] = {
        {"absent", [](const fs::path& d) { return d / "d.etm"; }, "d.etm", nullptr},
        {"regular", [&](const fs::path& d) { return archivo(d / "d.etm"); }, "d.etm", nullptr},
        {"link to a file",
         [&](const fs::path& d) {
             archivo(d / "real.etm");
             return enlace("real.etm", d / "l.etm");
         },
         "real.etm", nullptr},
        {"relative link from another folder",
         [&](const fs::path& d) {
             fs::create_directories(d / "a");
             fs::create_directories(d / "b");
             archivo(d / "b" / "real.etm");
             return enlace("../b/real.etm", d / "a" / "l.etm");
         },
         "b/real.etm", nullptr},
        {"chain of links",
         [&](const fs::path& d) {
             archivo(d / "real.etm");
             enlace(d / "real.etm", d / "l2");
             return enlace("l2", d / "l1");
         },
         "real.etm", nullptr},
        {"link to a folder on the way",
         [&](const fs::path& d) {
             fs::create_directories(d / "b");
             archivo(d / "b" / "real.etm");
             return enlace("b", d / "a") / "real.etm";
         },
         "b/real.etm", nullptr},
        {"dangling link", [&](const fs::path& d) { return enlace("nuevo.etm", d / "l.etm"); },
         "nuevo.etm", nullptr},
        {"long name", [&](const fs::path& d) { return archivo(d / string(NAME_MAX, 'n')); },
         string(NAME_MAX, 'n'), nullptr},
        {"read-only file", [&](const fs::path& d) { return soloLectura(d / "d.etm"); }, "",
         "El archivo es de solo lectura"},
        {"link to a read-only file",
         [&](const fs::path& d) {
             soloLectura(d / "real.etm");
             return enlace("real.etm", d / "l.etm");
         },
         "", "El archivo es de solo lectura"},
        {"device", [](const fs::path& d) { return DispositivoDePrueba(d); }, "",
         "Es un dispositivo, no un archivo"},
        {"link to a device",
         [&](const fs::path& d) { return enlace(DispositivoDePrueba(d), d / "l.etm"); }, "",
         "Es un dispositivo, no un archivo"},
        {"link to a pipe through /proc",
         [&](const fs::path& d) {
             int tubo[2];
             EXPECT_EQ(::pipe(tubo), 0);
             tubos.insert(tubos.end(), {tubo[0], tubo[1]});
             return enlace("/proc/self/fd/" + std::to_string(tubo[1]), d / "l.etm");
         },
         "", "Es una tubería, no un archivo"},
        {"FIFO",
         [](const fs::path& d) {
             ::mkfifo((d / "fifo").c_str(), 0666);
             return d / "fifo";
         },
         "", "Es una tubería, no un archivo"},
        {"socket", [](const fs::path& d) { return Socket(d / "sock"); }, "",
         "Es un socket, no un archivo"},
        {"folder",
         [](const fs::path& d) {
             fs::create_directory(d / "carpeta");
             return d / "carpeta";
         },
         "", "Es una carpeta"},
        {"loop of links",
         [&](const fs::path& d) {
             enlace("b", d / "a");
             return enlace("a", d / "b");
         },
         "", "Demasiados niveles de enlaces simbólicos"},
        {"missing folder", [](const fs::path& d) { return d / "no" / "d.etm"; }, "",
         "No existe el archivo o la carpeta"},
        {"file on the way", [&](const fs::path& d) { return archivo(d / "f") / "d.etm"; }, "",
         "Una parte de la ruta no es una carpeta"},
    };
    CadaViaYCaso(casos, [&](const Caso& c, const string& que, const fs::path& d,
                            const fs::path& ruta) {
        std::error_code ec;
        const auto tipoAntes = fs::symlink_status(ruta).type();
        const auto destinoAntes = fs::status(ruta, ec).type();
        const string contenidoAntes =
            destinoAntes == fs::file_type::regular ? LeerArchivo(ruta) : "";
        const auto nombresAntes = Nombres(d);
        try {
            GrabarArchivo(ruta, "nuevo");
            EXPECT_FALSE(c.real.empty()) << que << ": saved";
        } catch (const ErrorGrabacion& e) {
            EXPECT_TRUE(c.real.empty()) << que << ": " << e.what();
            if (c.razon) {
                EXPECT_EQ(e.what(), Rechazo(ruta, c.razon)) << que;
            }
        }
        EXPECT_EQ(fs::symlink_status(ruta).type(),
                  !c.real.empty() && tipoAntes == fs::file_type::not_found ? fs::file_type::regular
                                                                           : tipoAntes)
            << que << ": what the path names stays what it was";
        if (!c.real.empty()) {
            EXPECT_EQ(LeerArchivo(d / c.real), "nuevo") << que;
        } else {
            EXPECT_EQ(fs::status(ruta, ec).type(), destinoAntes) << que;
            if (destinoAntes == fs::file_type::regular) {
                EXPECT_EQ(LeerArchivo(ruta), contenidoAntes) << que;
            }
            EXPECT_EQ(Nombres(d), nombresAntes) << que << ": nothing written";
        }
    });
    for (int fd : tubos)
        ::close(fd);
}

// Each way shows as it should while the bytes are written (only a named temporary file has a
// name before it is complete), and a save that fails half way leaves the old file and nothing
// else.
// Settings are written through the same writer: a read-only settings file is not replaced.
TEST_F(Archivos, ReadOnlySettingsFileIsLeftAsItWas) {
    const fs::path ini = dir_ / "vorna.ini";
    GrabarArchivo(ini, "[general]\nver_hints=0\n");
    fs::permissions(ini, fs::perms(0444));
    try {
        plataforma::ArchivoIni(ini).Escribir("general", "ver_hints", "1");
        ADD_FAILURE() << "written";
    } catch (const ErrorGrabacion& e) {
        EXPECT_EQ(e.what(), Rechazo(ini, "El archivo es de solo lectura"));
    }
    EXPECT_EQ(LeerArchivo(ini), "[general]\nver_hints=0\n");
    EXPECT_EQ(fs::status(ini).permissions(), fs::perms(0444));
}

TEST_F(Archivos, EveryWayLeavesTheOldFileWhenASaveFails) {
    const fs::path ruta = dir_ / "d.etm";
    for (const plataforma::Via via : kVias) {
        plataforma::ForzarVia(via);
        const string que = "way " + std::to_string(static_cast<int>(via));
        GrabarArchivo(ruta, "viejo");
        {
            EscritorArchivo escritor(ruta);
            escritor.Escribir("a medias");
            EXPECT_EQ(Nombres(dir_).size(), via == plataforma::Via::TemporalConNombre ? 2u : 1u)
                << que;
        }
        EXPECT_EQ(Nombres(dir_), std::vector<string>{"d.etm"}) << que << ": abandoned";
        {
            const LimiteEscritura limite(4096);
            ASSERT_TRUE(limite.Activo());
            EXPECT_THROW(GrabarArchivo(ruta, string(8192, 'x')), ErrorGrabacion) << que;
        }
        EXPECT_EQ(LeerArchivo(ruta), "viejo") << que;
        EXPECT_EQ(Nombres(dir_), std::vector<string>{"d.etm"}) << que << ": failed";
        GrabarArchivo(ruta, "nuevo");
        EXPECT_EQ(LeerArchivo(ruta), "nuevo") << que;
        EXPECT_EQ(Nombres(dir_), std::vector<string>{"d.etm"}) << que;
    }
}

TEST_F(Archivos, SavedFileKeepsModeOwnerAndGroupANewOneTakesTheUmask) {
    struct Caso {
        mode_t umask;
        mode_t esperado;
    } nuevos[] = {{022, 0644}, {027, 0640}, {077, 0600}};
    for (const auto& c : nuevos) {
        fs::remove(dir_ / "nuevo");
        ::umask(c.umask);
        GrabarArchivo(dir_ / "nuevo", "x");
        struct stat st {};
        ASSERT_EQ(::stat((dir_ / "nuevo").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.esperado) << std::oct << c.umask;
    }

    ::umask(077);
    const fs::path viejo = dir_ / "viejo";
    GrabarArchivo(viejo, "x");
    ASSERT_EQ(::chmod(viejo.c_str(), 0664), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(viejo.c_str(), kNadie, kNadie), 0);
    }
    struct stat antes {};
    ASSERT_EQ(::stat(viejo.c_str(), &antes), 0);
    GrabarArchivo(viejo, "otro");
    struct stat despues {};
    ASSERT_EQ(::stat(viejo.c_str(), &despues), 0);
    EXPECT_NE(despues.st_ino, antes.st_ino) << "replaced, not rewritten";
    EXPECT_EQ(despues.st_mode & 07777, 0664u);
    EXPECT_EQ(despues.st_uid, antes.st_uid);
    EXPECT_EQ(despues.st_gid, antes.st_gid);
}

// A save that keeps a backup first copies the file it replaces, byte for byte, to the name
// saved to with ".bak" added; a backup that cannot be made stops the save before the file is
// touched. The backup is written by the rules of any save.
TEST_F(Archivos, BackupHoldsTheOldBytesOrTheSaveStops) {
    string viejo(2'500'007, '\0');
    for (size_t i = 0; i < viejo.size(); i += 3)
        viejo[i] = static_cast<char>(i % 251);
    struct Caso {
        const char* que;
        // Makes the files in folder d and gives the path saved to.
        std::function<fs::path(const fs::path& d)> preparar;
        string real;            // the file the save replaces
        string copia;           // where the old bytes go; empty: nowhere
        const char* razon;      // a refusal's reason; null: saved
        bool deLaCopia = false; // the refusal is the backup's
    };
    const auto dic = [&](const fs::path& ruta) {
        GrabarArchivo(ruta, viejo);
        fs::permissions(ruta, fs::perms(0640));
        return ruta;
    };
    const auto con = [](const fs::path& ruta, const string& bytes) {
        GrabarArchivo(ruta, bytes);
        return ruta;
    };
    const Caso casos[] = {
        {"no file yet", [](const fs::path& d) { return d / "d.etm"; }, "d.etm", "", nullptr},
        {"a dictionary", [&](const fs::path& d) { return dic(d / "d.etm"); }, "d.etm", "d.etm.bak",
         nullptr},
        {"an earlier backup",
         [&](const fs::path& d) {
             con(d / "d.etm.bak", "la anterior");
             return dic(d / "d.etm");
         },
         "d.etm", "d.etm.bak", nullptr},
        {"a link to the dictionary",
         [&](const fs::path& d) {
             dic(d / "real.etm");
             fs::create_symlink("real.etm", d / "l.etm");
             return d / "l.etm";
         },
         "real.etm", "l.etm.bak", nullptr},
        {"the backup's name a link",
         [&](const fs::path& d) {
             con(d / "otra", "la anterior");
             fs::create_symlink("otra", d / "d.etm.bak");
             return dic(d / "d.etm");
         },
         "d.etm", "otra", nullptr},
        {"a read-only backup",
         [&](const fs::path& d) {
             con(d / "d.etm.bak", "la anterior");
             fs::permissions(d / "d.etm.bak", fs::perms(0444));
             return dic(d / "d.etm");
         },
         "", "", "El archivo es de solo lectura", true},
        {"a folder in the backup's place",
         [&](const fs::path& d) {
             fs::create_directory(d / "d.etm.bak");
             return dic(d / "d.etm");
         },
         "", "", "Es una carpeta", true},
        {"a FIFO in the backup's place",
         [&](const fs::path& d) {
             ::mkfifo((d / "d.etm.bak").c_str(), 0666);
             return dic(d / "d.etm");
         },
         "", "", "Es una tubería, no un archivo", true},
        {"a read-only dictionary",
         [&](const fs::path& d) {
             dic(d / "d.etm");
             fs::permissions(d / "d.etm", fs::perms(0444));
             return d / "d.etm";
         },
         "", "", "El archivo es de solo lectura", false},
    };
    CadaViaYCaso(
        casos, [&](const Caso& c, const string& que, const fs::path& d, const fs::path& ruta) {
            std::map<string, string> antes;
            for (const string& nombre : Nombres(d))
                if (fs::symlink_status(d / nombre).type() == fs::file_type::regular)
                    antes[nombre] = LeerArchivo(d / nombre);
            try {
                EscritorArchivo escritor(ruta, plataforma::Copia::DeSeguridad);
                escritor.Escribir("nuevo");
                escritor.Confirmar();
                EXPECT_EQ(c.razon, nullptr) << que << ": saved";
            } catch (const ErrorGrabacion& e) {
                ASSERT_NE(c.razon, nullptr) << que << ": " << e.what();
                fs::path bak = ruta;
                bak += ".bak";
                EXPECT_EQ(e.what(), c.deLaCopia ? "No se pudo hacer la copia de seguridad \"" +
                                                      bak.string() + "\": " + c.razon + "."
                                                : Rechazo(ruta, c.razon))
                    << que;
            }
            if (!c.razon) {
                EXPECT_TRUE(LeerArchivo(d / c.real) == "nuevo") << que;
                antes.erase(c.real);
                if (!c.copia.empty()) {
                    EXPECT_TRUE(LeerArchivo(d / c.copia) == viejo) << que << ": the old bytes";
                    EXPECT_EQ(fs::status(d / c.copia).permissions(), fs::perms(0640))
                        << que << ": the backup is as private as the file";
                    antes.erase(c.copia);
                }
            }
            for (const auto& [nombre, bytes] : antes)
                EXPECT_TRUE(LeerArchivo(d / nombre) == bytes) << que << ": " << nombre;
            const bool copia =
                fs::symlink_status(ruta.string() + ".bak").type() != fs::file_type::not_found;
            EXPECT_EQ(copia, !c.copia.empty() || c.deLaCopia) << que;
        });
    // Without a backup asked for, none is made.
    fs::create_directory(dir_ / "sin");
    dic(dir_ / "sin" / "d.etm");
    GrabarArchivo(dir_ / "sin" / "d.etm", "nuevo");
    EXPECT_EQ(Nombres(dir_ / "sin"), std::vector<string>{"d.etm"});
}

// A link in a sticky folder everyone may write (such as /tmp) is followed only when it belongs
// to the one who saves or to the folder's owner: another user may have planted it there to
// have the save replace a file of the victim's. Every link on the way counts.
TEST_F(Archivos, LinksOthersLeftInASharedStickyFolderAreNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
    struct Caso {
        const char* que;
        mode_t modo;  // the shared folder's
        uid_t dueno;  // the shared folder's owner
        bool seSigue; // whether the save reaches the victim's file
        // Makes the links in folder c (the shared one) and gives the path saved to.
        std::function<fs::path(const fs::path& d, const fs::path& c)> preparar;
    };
    // A link owned by `uid`, in a group no one else is in.
    const auto enlace = [](const fs::path& destino, const fs::path& ruta, uid_t uid) {
        fs::create_symlink(destino, ruta);
        EXPECT_EQ(::lchown(ruta.c_str(), uid, 4321), 0) << ruta;
        return ruta;
    };
    const auto ajeno = [&](const fs::path& d, const fs::path& c) {
        return enlace(d / "victima.txt", c / "listado.rtf", kNadie);
    };
    const Caso casos[] = {
        {"another user's link", 01777, 0, false, ajeno},
        {"own link to another user's link", 01777, 0, false,
         [&](const fs::path& d, const fs::path& c) {
             enlace(d / "victima.txt", c / "l2", kNadie);
             return enlace("l2", c / "l1", 0);
         }},
        {"link from elsewhere to another user's link", 01777, 0, false,
         [&](const fs::path& d, const fs::path& c) {
             enlace(d / "victima.txt", c / "l2", kNadie);
             return enlace(c / "l2", d / "l1", 0);
         }},
        {"another user's link to a folder on the way", 01777, 0, false,
         [&](const fs::path& d, const fs::path& c) {
             return enlace(d, c / "sub", kNadie) / "victima.txt";
         }},
        {"own link", 01777, 0, true,
         [&](const fs::path& d, const fs::path& c) {
             return enlace(d / "victima.txt", c / "listado.rtf", 0);
         }},
        {"the folder owner's link", 01777, kNadie, true, ajeno},
        {"sticky folder only its group may write", 01775, 0, true, ajeno},
        {"folder everyone may write, not sticky", 0777, 0, true, ajeno},
    };
    int n = 0;
    for (const auto& c : casos) {
        const fs::path d = dir_ / std::to_string(n++);
        const fs::path compartida = d / "compartida";
        fs::create_directories(compartida);
        ASSERT_EQ(::chown(compartida.c_str(), c.dueno, c.dueno), 0);
        ASSERT_EQ(::chmod(compartida.c_str(), c.modo), 0);
        GrabarArchivo(d / "victima.txt", "de la victima");
        const fs::path ruta = c.preparar(d, compartida);
        const auto nombresAntes = Nombres(d);
        try {
            GrabarArchivo(ruta, "nuevo");
            EXPECT_TRUE(c.seSigue) << c.que << ": followed";
        } catch (const ErrorGrabacion& e) {
            EXPECT_FALSE(c.seSigue) << c.que << ": " << e.what();
            EXPECT_EQ(e.what(),
                      Rechazo(ruta, "Es un enlace simbólico de otro usuario en una carpeta "
                                    "compartida"))
                << c.que;
        }
        EXPECT_EQ(LeerArchivo(d / "victima.txt"), c.seSigue ? "nuevo" : "de la victima") << c.que;
        EXPECT_EQ(Nombres(d), nombresAntes) << c.que;
    }
}

// The backup's name is saved to like any other: a link another user left there in a shared
// sticky folder stops the save, and neither file is touched.
TEST_F(Archivos, BackupIsNoWayAroundTheLinksOthersLeftInASharedStickyFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
    const fs::path compartida = dir_ / "compartida";
    fs::create_directory(compartida);
    ASSERT_EQ(::chmod(compartida.c_str(), 01777), 0);
    GrabarArchivo(dir_ / "victima.txt", "de la victima");
    GrabarArchivo(compartida / "d.etm", "viejo");
    fs::create_symlink(dir_ / "victima.txt", compartida / "d.etm.bak");
    ASSERT_EQ(::lchown((compartida / "d.etm.bak").c_str(), kNadie, kNadie), 0);
    try {
        EscritorArchivo escritor(compartida / "d.etm", plataforma::Copia::DeSeguridad);
        ADD_FAILURE() << "the save went on";
    } catch (const ErrorGrabacion& e) {
        EXPECT_EQ(e.what(), "No se pudo hacer la copia de seguridad \"" +
                                (compartida / "d.etm.bak").string() +
                                "\": Es un enlace simbólico de otro usuario en una carpeta "
                                "compartida.");
    }
    EXPECT_EQ(LeerArchivo(dir_ / "victima.txt"), "de la victima");
    EXPECT_EQ(LeerArchivo(compartida / "d.etm"), "viejo");
}

// Another user's rights, as a child that drops to that user: a file they may not write is
// not replaced, however open its folder; one they may write keeps its mode, and its owner and
// group as far as they may set them.
TEST_F(Archivos, AnotherUserReplacesOnlyWhatTheyMayWriteKeepingModeAndGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can play another user";
    constexpr gid_t kSuyo = 4321; // a group the user belongs to besides their own
    struct Caso {
        const char* que;
        uid_t dueno;
        gid_t grupo;
        mode_t modo;
        bool grabado;
        uid_t duenoDespues; // of the new file
    } casos[] = {
        {"root's file others may only read", 0, 0, 0644, false, 0},
        {"root's file the user's group may write", 0, kSuyo, 0664, true, kNadie},
        {"the user's file in another of their groups", kNadie, kSuyo, 0640, true, kNadie},
        {"the user's file, setgid", kNadie, kSuyo, 02660, true, kNadie},
    };
    const fs::path abierta = dir_ / "abierta";
    fs::create_directory(abierta);
    fs::permissions(abierta, fs::perms(0777));
    for (const auto& c : casos) {
        const fs::path ruta = abierta / "d.etm";
        fs::remove(ruta);
        GrabarArchivo(ruta, "viejo");
        ASSERT_EQ(::chown(ruta.c_str(), c.dueno, c.grupo), 0);
        ASSERT_EQ(::chmod(ruta.c_str(), c.modo), 0);
        const Fin fin = EnHijo([&](int tubo) {
            if (!SerNadie({kSuyo})) return 3;
            try {
                GrabarArchivo(ruta, "nuevo");
            } catch (const ErrorGrabacion& e) {
                Contar(tubo, e.what());
                return 1;
            }
            return 0;
        });
        if (fin.estado == 3) GTEST_SKIP() << "no right to change user";
        EXPECT_EQ(fin.estado, c.grabado ? 0 : 1) << c.que << ": " << fin.mensaje;
        if (!c.grabado) {
            EXPECT_EQ(fin.mensaje, Rechazo(ruta, "El archivo es de solo lectura")) << c.que;
        }
        EXPECT_EQ(LeerArchivo(ruta), c.grabado ? "nuevo" : "viejo") << c.que;
        struct stat st {};
        ASSERT_EQ(::stat(ruta.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, c.grabado ? c.duenoDespues : c.dueno) << c.que;
        EXPECT_EQ(st.st_gid, c.grupo) << c.que;
        EXPECT_EQ(st.st_mode & 07777, c.modo) << c.que;
    }
}

// A writable file in a folder the user may not write: saved in place. Root writes any folder,
// so as root the child drops to an unprivileged user the folder is closed to.
TEST_F(Archivos, ClosedFolderWritableFileIsOverwrittenInPlace) {
    const fs::path carpeta = dir_ / "cerrada";
    fs::create_directory(carpeta);
    const fs::path ruta = carpeta / "d.etm";
    GrabarArchivo(ruta, "un contenido viejo, más largo que el nuevo");
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(ruta.c_str(), kNadie, kNadie), 0);
    } else {
        fs::permissions(carpeta, fs::perms(0555));
    }
    struct stat antes {};
    ASSERT_EQ(::stat(ruta.c_str(), &antes), 0);

    const Fin fin = EnHijo([&](int tubo) {
        if (root && !SerNadie()) return 3;
        try {
            GrabarArchivo(ruta, "nuevo");
        } catch (const ErrorGrabacion& e) {
            Contar(tubo, e.what());
            return 1;
        }
        try {
            GrabarArchivo(carpeta / "otro.etm", "x");
        } catch (const ErrorGrabacion& e) {
            Contar(tubo, e.what());
            return 0;
        }
        return 2;
    });
    if (fin.estado == 3) GTEST_SKIP() << "running as root without the right to change user";
    ASSERT_EQ(fin.estado, 0) << fin.mensaje;
    EXPECT_EQ(fin.mensaje, "No se pudo grabar el archivo \"" + (carpeta / "otro.etm").string() +
                               "\": Permiso denegado.")
        << "a new file needs the folder";
    EXPECT_EQ(LeerArchivo(ruta), "nuevo");
    struct stat despues {};
    ASSERT_EQ(::stat(ruta.c_str(), &despues), 0);
    EXPECT_EQ(despues.st_ino, antes.st_ino);
    EXPECT_EQ(Nombres(carpeta), std::vector<string>{"d.etm"});
}

// A save killed half way leaves the old file and nothing else.
TEST_F(Archivos, KilledSaveLeavesNothingBehind) {
    struct Caso {
        const char* que;
        int senal;
    } casos[] = {{"SIGTERM while writing", SIGTERM}, {"file size limit", SIGXFSZ}};
    const fs::path ruta = dir_ / "d.etm";
    for (const auto& c : casos) {
        GrabarArchivo(ruta, "viejo");
        const Fin fin = EnHijo(
            [&](int tubo) {
                const struct rlimit sinNucleo {};
                ::setrlimit(RLIMIT_CORE, &sinNucleo);
                EscritorArchivo escritor(ruta);
                const string pieza(1 << 16, 'x');
                if (c.senal == SIGXFSZ) {
                    std::signal(SIGXFSZ, SIG_DFL);
                    struct rlimit limite {};
                    ::getrlimit(RLIMIT_FSIZE, &limite);
                    limite.rlim_cur = 1 << 18;
                    ::setrlimit(RLIMIT_FSIZE, &limite);
                    for (int i = 0; i < 64; ++i)
                        escritor.Escribir(pieza);
                    return 2;
                }
                escritor.Escribir(pieza);
                Contar(tubo, "a medias");
                ::pause();
                return 2;
            },
            [&](pid_t pid, int tubo) {
                if (c.senal != SIGTERM) return;
                char b;
                if (::read(tubo, &b, 1) == 1) ::kill(pid, SIGTERM);
            });
        EXPECT_EQ(fin.senal, c.senal) << c.que;
        EXPECT_EQ(LeerArchivo(ruta), "viejo") << c.que;
        EXPECT_EQ(Nombres(dir_), std::vector<string>{"d.etm"}) << c.que;
    }
}

TEST_F(Archivos, ReadsOpenWithoutBlockingAndTakeOnlyRegularFiles) {
    // A reader that waited on the FIFO would end the test here instead of hanging it.
    ::alarm(20);
    const fs::path fifo = dir_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    GrabarArchivo(dir_ / "regular.txt", "[a]\nk=v\n");
    const std::function<string(const fs::path&)> lectores[] = {
        [](const fs::path& r) { return LeerArchivo(r); },
        [](const fs::path& r) { return string(plataforma::LeerLineasDocumento(r).Texto()); },
        [](const fs::path& r) {
            plataforma::LectorArchivo lector(r);
            return plataforma::LeerTodo(lector);
        },
    };
    for (const auto& leer : lectores) {
        EXPECT_EQ(leer(dir_ / "regular.txt"), "[a]\nk=v\n");
        for (const fs::path& r : {fifo, fs::path("/dev/zero"), dir_})
            EXPECT_THROW(leer(r), ErrorApertura) << r;
    }
    EXPECT_EQ(plataforma::ArchivoIni(dir_ / "regular.txt").Leer("a", "k"), "v");
    EXPECT_EQ(plataforma::ArchivoIni(fifo).Leer("a", "k"), std::nullopt);
    EXPECT_EQ(plataforma::ArchivoIni("/dev/zero").Leer("a", "k"), std::nullopt);

    // Where streams are taken, a FIFO nobody writes opens and reads as empty.
    plataforma::LectorArchivo lector(fifo, plataforma::Admite::TambienFlujos);
    EXPECT_EQ(lector.Tamano(), -1);
    EXPECT_EQ(plataforma::LeerTodo(lector), "");
    EXPECT_THROW(plataforma::LectorArchivo(dir_, plataforma::Admite::TambienFlujos), ErrorApertura);
    ::alarm(0);
}

// Every failure open, read, write, fsync, link, rename or close can report (their manual pages)
// gets a reason in Spanish, each its own.
TEST(Errores, SystemReasonsOfFileCallsAreInSpanish) {
    const int codigos[] = {EACCES, EAGAIN,  EBADF,        EBUSY,   EDESTADDRREQ, EDQUOT,    EEXIST,
                           EFAULT, EFBIG,   EINTR,        EINVAL,  EIO,          EISDIR,    ELOOP,
                           EMFILE, EMLINK,  ENAMETOOLONG, ENFILE,  ENODEV,       ENOENT,    ENOMEM,
                           ENOSPC, ENOTDIR, ENOTEMPTY,    ENXIO,   EOPNOTSUPP,   EOVERFLOW, EPERM,
                           EPIPE,  EROFS,   ESTALE,       ETXTBSY, EXDEV};
    std::set<string> vistas;
    for (int codigo : codigos) {
        const string razon = plataforma::RazonSistema(codigo);
        EXPECT_NE(razon, ::strerror(codigo)) << codigo << ": the system's English";
        EXPECT_FALSE(razon.empty()) << codigo;
        EXPECT_TRUE(vistas.insert(razon).second) << codigo << ": " << razon << " twice";
    }
    EXPECT_EQ(plataforma::RazonSistema(EPIPE), "Tubería rota");
    EXPECT_EQ(plataforma::RazonSistema(EBADF), "Descriptor de archivo no válido");
}

} // namespace
