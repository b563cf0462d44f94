// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwin/Grilla.h"
#include "store/Orden.h"
#include "tests/store/Ayudas.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// One hint case: a name printed when the case fails, the text given to TextoHint, and the lines
// its result must split into.
struct CasoHint {
    const char* nombre;
    std::string texto;
    std::vector<std::string> lineas;
};

// Splits a hint at each '\r', and every other character, '\n' included, stays in the current line.
// Starting with one empty line makes "" give {""} and a trailing '\r' give a trailing empty line;
// "ab\rc" gives {"ab", "c"}.
std::vector<std::string> Lineas(const std::string& hint) {
    std::vector<std::string> r(1);
    for (const char c : hint) {
        if (c == '\r')
            r.emplace_back();
        else
            r.back() += c;
    }
    return r;
}

// The cases pin the rule: a space breaks the line only once the current line holds 40 or more
// characters, and the space then starts the next line. Traced on the nine-character words, four
// words and their spaces make 39 characters, so the fourth space stays; the fifth word brings the
// line to 49, so the next space breaks. The second line, " " plus a word four times, reaches 40,
// so it breaks there too. A word with no space is never cut.
TEST(Hint, LineBreaking) {
    const std::string a40(40, 'a');
    const std::string a39(39, 'a');
    const std::string w = "123456789";
    const CasoHint casos[] = {
        {"empty", "", {""}},
        {"short", "kal", {"kal"}},
        {"no spaces, however long", std::string(100, 'x'), {std::string(100, 'x')}},
        {"space after 39 stays", a39 + " b", {a39 + " b"}},
        {"space after 40 breaks", a40 + " b", {a40, " b"}},
        {"two spaces: the second is early in its line", a40 + "  b", {a40, "  b"}},
        {"100 characters in words of nine",
         w + " " + w + " " + w + " " + w + " " + w + " " + w + " " + w + " " + w + " " + w + " " +
             w + "0",
         {w + " " + w + " " + w + " " + w + " " + w, " " + w + " " + w + " " + w + " " + w,
          " " + w + "0"}},
        {"a long word ends its line at the next space",
         a39 + std::string(20, 'b') + " c " + a40 + " d",
         {a39 + std::string(20, 'b'), " c " + a40, " d"}},
    };
    // The case name goes into the failure message, so a failing case can be told apart from the
    // others in the loop.
    for (const auto& c : casos)
        EXPECT_EQ(Lineas(TextoHint(c.texto)), c.lineas) << c.nombre;
}

// Applies the notifications to a row count of its own; a wrong range shows as a difference.
class Espejo : public ObservadorFilas {
public:
    // Starts at the grid's minimum row count, the count the grid is expected to begin with. Row 0
    // is never removed, as the check in AntesDeQuitar requires.
    size_t filas = TFilasGrilla::kFilasMinimas;
    // Set by the fixture's SetUp and read only after a reset, so it is null until then.
    const TFilasGrilla* grilla = nullptr;
    // Nothing needs keeping here, since the count is read again once the reset is over.
    void AntesDeReiniciar() override {}
    // As a view would, it asks the count anew after a reset.
    void DespuesDeReiniciar() override { filas = grilla->Cantidad(); }
    // The removed range must start at row 1 or later and end inside the mirrored rows. Its size is
    // kept until the matching "after" call, so removing rows 3 to 5 takes 3 off the count only
    // then.
    void AntesDeQuitar(size_t primera, size_t ultima) override {
        EXPECT_GE(primera, 1u);
        EXPECT_LT(ultima, filas);
        quitar = ultima - primera + 1;
    }
    void DespuesDeQuitar() override { filas -= quitar; }
    // Rows may only be appended, so the first new row must equal the current count. With 24 rows,
    // adding rows 24 to 33 brings the count to 34 in DespuesDeAgregar.
    void AntesDeAgregar(size_t primera, size_t ultima) override {
        EXPECT_EQ(primera, filas);
        agregar = ultima - primera + 1;
    }
    void DespuesDeAgregar() override { filas += agregar; }
    // A change leaves the count alone, but its range must be non-empty and lie within the mirrored
    // rows.
    void Cambiadas(size_t primera, size_t ultima) override {
        EXPECT_LE(primera, ultima);
        EXPECT_LT(ultima, filas);
    }

private:
    // Range sizes kept between each "before" notification and its "after" notification.
    size_t quitar = 0, agregar = 0;
};

// Builds dictionaries through the base fixture's Cargar and RehacerIndices, and checks the grid
// both through its own queries and through the mirror's row count.
class FilasGrilla : public DiccionarioLimpio {
protected:
    // Words run w100, w101 and so on, all with three digits for n up to 900, so word order is the
    // same as load order. Every entry has origin "Q".
    void Dictionary(size_t n) {
        std::vector<Fila> filas;
        for (size_t i = 0; i < n; ++i)
            filas.emplace_back("w" + std::to_string(100 + i), "Q", "R", 0);
        Cargar(filas);
        RehacerIndices();
    }
    // Words of rows 1 to Cantidad() - 1, with "" for a blank row; row 0 is not listed.
    std::vector<std::string> Mostradas() const {
        std::vector<std::string> r;
        for (size_t f = 1; f < grilla.Cantidad(); ++f)
            r.push_back(grilla.Entrada(f) ? grilla.Entrada(f)->Palabra : "");
        return r;
    }
    // The base setup runs first; the mirror then gets the grid it reads its count from after a
    // reset.
    void SetUp() override {
        DiccionarioLimpio::SetUp();
        espejo.grilla = &grilla;
    }
    // A dictionary of these words, in word order, shown; each origin is its word's last letter.
    void Mostrar(const std::vector<std::string>& palabras) {
        std::vector<Fila> filas;
        for (const std::string& p : palabras)
            filas.emplace_back(p, p.substr(p.size() - 1), "R", 0);
        Cargar(filas);
        RehacerIndices();
        grilla.MostrarEntradas(Entradas);
    }
    // The rows shown through a filter on the word once it is worked out, a row at a time.
    void Filtrar(const std::string& texto) {
        // Filtrar answering false means the filter is not yet worked out. Each AvanzarFiltro(1)
        // call looks at one more row, and while it has not finished, a filter must still be
        // pending.
        ASSERT_FALSE(grilla.Filtrar(TFiltro(texto, {true, false, false}, std::nullopt)));
        while (!grilla.AvanzarFiltro(1))
            ASSERT_TRUE(grilla.FiltroPendiente());
        EXPECT_FALSE(grilla.FiltroPendiente());
        // Once the filter is done, the notifications must have carried the mirror to the grid's
        // own count.
        EXPECT_EQ(espejo.filas, grilla.Cantidad());
    }
    // Pads to filas - 1 strings to match Mostradas, which skips row 0. Five words in 24 rows give
    // 23 strings, 18 of them "".
    static std::vector<std::string> ConBlancas(std::vector<std::string> palabras, size_t filas) {
        palabras.resize(filas - 1);
        return palabras;
    }
    // Every entry, including rows hidden by a filter, in the order Todas gives them, with "" for
    // null.
    std::vector<std::string> TodasLasPalabras() const {
        std::vector<std::string> r;
        for (const TEntrada* e : grilla.Todas())
            r.push_back(e ? e->Palabra : "");
        return r;
    }
    // Declared before grilla, so the mirror exists when the grid is built with its address.
    Espejo espejo;
    TFilasGrilla grilla{&espejo};
};

// Thirty entries are cut to 10 rows, so rows 1 to 9 hold entries, and then the grid is filled back
// up to the minimum. Filling from the first row blanks every row from 1 on; otherwise rows 1 to 9
// keep their entries and blanks start at row 10.
TEST_F(FilasGrilla, RellenarBlanksFromTheRightRow) {
    struct Caso {
        bool desdePrimera;
        size_t primeraEnBlanco;
    };
    for (const Caso c : {Caso{true, 1}, Caso{false, 10}}) {
        Dictionary(30);
        grilla.MostrarEntradas(Entradas);
        grilla.FijarCantidad(10);
        grilla.RellenarGrilla(c.desdePrimera);
        ASSERT_EQ(grilla.Cantidad(), TFilasGrilla::kFilasMinimas);
        EXPECT_EQ(espejo.filas, grilla.Cantidad());
        for (size_t f = 1; f < grilla.Cantidad(); ++f)
            EXPECT_EQ(grilla.Entrada(f) == nullptr, f >= c.primeraEnBlanco) << f;
    }
    // Uses the dictionary left by the last case.
    grilla.FijarCantidad(40);
    grilla.RellenarGrilla(true);
    EXPECT_EQ(grilla.Cantidad(), 40u) << "a grid of 24 rows or more is left alone";
}

// A load gives the entries plus row 0, but never fewer than 24 rows. Zero, five or 23 entries all
// give 24 rows; 250 entries give 251 rows, with progress reported at rows 100 and 200.
TEST_F(FilasGrilla, LoadShowsEntriesThenPadsAndReportsProgressEvery100Rows) {
    struct Caso {
        size_t entradas, filas;
        std::vector<size_t> avances;
    };
    for (const Caso& c :
         {Caso{0, 24, {}}, Caso{5, 24, {}}, Caso{23, 24, {}}, Caso{250, 251, {100, 200}}}) {
        Dictionary(c.entradas);
        std::vector<size_t> avances;
        grilla.MostrarEntradas(Entradas, [&](size_t f) { avances.push_back(f); });
        EXPECT_EQ(grilla.Cantidad(), c.filas) << c.entradas;
        EXPECT_EQ(espejo.filas, c.filas);
        EXPECT_EQ(avances, c.avances);
        for (size_t f = 1; f < grilla.Cantidad(); ++f)
            EXPECT_EQ(grilla.Entrada(f), f <= c.entradas ? Entradas[f - 1].get() : nullptr);
    }
}

// New entries are written from row `primera` on. Rows before it keep what they showed and rows
// after the new ones are blanked. The count is cut to what is shown, but never below 24: 3 entries
// from row 6 in a 40-row grid leave 24 rows. 250 entries from row 31 end at row 280, so the count
// is 281, and progress comes every 100 written rows, at 130 and 230.
TEST_F(FilasGrilla, ImportedEntriesFollowTheRowsThatStayInOneReset) {
    struct Caso {
        const char* nombre;
        size_t mostradas, filasAntes, primera, nuevas, filas;
        std::vector<size_t> avances;
    };
    const Caso casos[] = {
        {"empty grid", 0, 24, 1, 10, 24, {}},
        {"after five shown entries", 5, 24, 6, 10, 24, {}},
        {"replacing: written from row 1, nothing new", 5, 24, 1, 0, 24, {}},
        {"a longer grid is cut to what it shows", 5, 40, 6, 3, 24, {}},
        {"grows past the minimum, progress every 100", 30, 31, 31, 250, 281, {130, 230}},
    };
    for (const Caso& c : casos) {
        Dictionary(c.mostradas);
        grilla.MostrarEntradas(Entradas);
        grilla.FijarCantidad(c.filasAntes);
        std::vector<std::unique_ptr<TEntrada>> nuevas;
        std::vector<TEntrada*> agregadas;
        for (size_t i = 0; i < c.nuevas; ++i) {
            nuevas.push_back(std::make_unique<TEntrada>("n" + std::to_string(i), "S", "R"));
            agregadas.push_back(nuevas.back().get());
        }
        std::vector<size_t> avances;
        grilla.AgregarEntradas(c.primera, agregadas, [&](size_t f) { avances.push_back(f); });
        EXPECT_EQ(grilla.Cantidad(), c.filas) << c.nombre;
        EXPECT_EQ(espejo.filas, c.filas) << c.nombre;
        EXPECT_EQ(avances, c.avances) << c.nombre;
        for (size_t f = 1; f < grilla.Cantidad(); ++f) {
            // Expected entry: the shown one before `primera`, the new one after it, blank past the
            // new ones.
            const TEntrada* esperada = f < c.primera              ? Entradas[f - 1].get()
                                       : f < c.primera + c.nuevas ? nuevas[f - c.primera].get()
                                                                  : nullptr;
            EXPECT_EQ(grilla.Entrada(f), esperada) << c.nombre << ", row " << f;
        }
    }
}

TEST_F(FilasGrilla, DamagedIndexNeitherOverrunsTheRowsNorLeavesARowOnADeletedEntry) {
    Dictionary(3);
    grilla.MostrarEntradas(Entradas);
    grilla.FijarCantidad(4);
    // Entry w100 listed twice and one more than the rows can take, as a damaged file can give.
    TEntrada* a = Entradas[0].get();
    // Two groups give five rows, w100, w101, w100, w102, w100, for a grid that can show only rows
    // 1 to 3.
    IndiceLetras[0] = {{a, Entradas[1].get()}, {a, Entradas[2].get(), a}};
    grilla.MostrarOrdenado(IndiceLetras[0]);
    EXPECT_EQ(Mostradas(), (std::vector<std::string>{"w100", "w101", "w100"}));

    // Deleting row 1 deletes entry w100, so row 3, which showed it as well, must go too. The grid
    // then shows w101 and blanks, back at the minimum count.
    grilla.BorrarFilas(1, 1);
    EXPECT_NE(grilla.Entrada(1), nullptr);
    EXPECT_EQ(Entradas.size(), 2u);
    ASSERT_EQ(grilla.Cantidad(), TFilasGrilla::kFilasMinimas);
    EXPECT_EQ(espejo.filas, grilla.Cantidad());
    std::vector<std::string> esperadas{"w101", ""};
    esperadas.resize(TFilasGrilla::kFilasMinimas - 1);
    EXPECT_EQ(Mostradas(), esperadas);
}

// Every row's entry, blank rows null.
std::vector<const TEntrada*> Filas(const TFilasGrilla& grilla) {
    std::vector<const TEntrada*> r;
    for (size_t f = 1; f < grilla.Cantidad(); ++f)
        r.push_back(grilla.Entrada(f));
    return r;
}

// Each case deletes rows, puts the entries back and then the rows, and expects the same rows and
// the same version as before the delete. It then removes the rows again by entry and puts them
// back once more.
TEST_F(FilasGrilla, DeletedRowsComeBackAsTheyWereUnlessTheRowsChangedSince) {
    struct Caso {
        const char* nombre;
        size_t entradas, arriba, abajo;
        bool repetida; // row 2 shows entry 1 again, as a damaged file's index can
    };
    const Caso casos[] = {
        {"rows 3 to 5 of 30", 30, 3, 5, false},
        {"the last rows of 30", 30, 28, 30, false},
        {"rows 4 to 23 of 5, blank rows too", 5, 4, 23, false},
        {"every row of 5", 5, 1, 23, false},
        {"every row of 30", 30, 1, 30, false},
        {"an entry shown twice", 30, 1, 1, true},
    };
    for (const Caso& c : casos) {
        Dictionary(c.entradas);
        grilla.MostrarEntradas(Entradas);
        // Row 2 now shows entry 1 as well as row 1.
        if (c.repetida) grilla.Poner(2, Entradas[0].get());
        const auto antes = Filas(grilla);
        // Kept so the test can show that putting the rows back also restores the version the
        // delete changed.
        const auto version = grilla.Version();

        BorradoFilas borrado = grilla.BorrarFilas(c.arriba, c.abajo);
        const auto despues = Filas(grilla);
        EXPECT_NE(grilla.Version(), version) << c.nombre;
        EXPECT_EQ(espejo.filas, grilla.Cantidad()) << c.nombre;
        // In each restore here, the entries come back before the rows that point at them.
        borrado.entradas.Reponer();
        ASSERT_TRUE(grilla.ReponerFilas(borrado.filas)) << c.nombre;
        EXPECT_EQ(Filas(grilla), antes) << c.nombre;
        EXPECT_EQ(grilla.Version(), version) << c.nombre;
        EXPECT_EQ(espejo.filas, grilla.Cantidad()) << c.nombre;

        // Taken out again by entry, the rows are as the delete left them, and come back again.
        const FilasQuitadas otra = grilla.QuitarFilasDe(borrado.entradas.Quitadas());
        borrado.entradas.Quitar();
        // Skipped for the repeated entry.
        if (!c.repetida) {
            EXPECT_EQ(Filas(grilla), despues) << c.nombre;
        }
        borrado.entradas.Reponer();
        ASSERT_TRUE(grilla.ReponerFilas(otra)) << c.nombre;
        EXPECT_EQ(Filas(grilla), antes) << c.nombre;
        EXPECT_EQ(espejo.filas, grilla.Cantidad()) << c.nombre;
    }
}

TEST_F(FilasGrilla, RowsChangedSinceAreLeftAsTheyAre) {
    Dictionary(30);
    grilla.MostrarEntradas(Entradas);
    BorradoFilas borrado = grilla.BorrarFilas(3, 5);
    borrado.entradas.Reponer();
    // Another order shown meanwhile: the rows are not the delete's any more.
    grilla.MostrarOrdenado(IndiceLetras[1]);
    const auto ordenadas = Filas(grilla);
    // The rows changed after the delete, so the restore is refused and the new order is left
    // untouched.
    EXPECT_FALSE(grilla.ReponerFilas(borrado.filas));
    EXPECT_EQ(Filas(grilla), ordenadas);

    // The whole dictionary in an index's order: every entry, then blank rows.
    grilla.MostrarIndice(IndiceLetras[0]);
    std::vector<const TEntrada*> esperadas;
    for (const Grupo& g : IndiceLetras[0])
        esperadas.insert(esperadas.end(), g.begin(), g.end());
    // With 30 entries the rows run from 1 to 30 with no blank row, since Filas must equal the 30
    // indexed entries exactly.
    EXPECT_EQ(Filas(grilla), esperadas);
    EXPECT_EQ(espejo.filas, grilla.Cantidad());
    Dictionary(3);
    grilla.MostrarIndice(IndiceLetras[0]);
    // Three entries still need the minimum of 24 rows.
    EXPECT_EQ(grilla.Cantidad(), TFilasGrilla::kFilasMinimas);
    EXPECT_EQ(espejo.filas, grilla.Cantidad());

    // Imported rows go, unless the rows changed since.
    grilla.MostrarEntradas(Entradas);
    const auto antes = Filas(grilla);
    const auto version = grilla.Version();
    std::vector<std::unique_ptr<TEntrada>> nuevas;
    std::vector<TEntrada*> agregadas;
    for (int i = 0; i < 40; ++i) {
        nuevas.push_back(std::make_unique<TEntrada>("n" + std::to_string(i), "S", "R"));
        agregadas.push_back(nuevas.back().get());
    }
    // Undoing an import restores both the rows and the version, whether it overwrote from row 1 or
    // appended after the three shown entries.
    for (const size_t primera : {size_t(1), size_t(4)}) {
        const FilasAgregadas filas = grilla.AgregarEntradas(primera, agregadas);
        ASSERT_TRUE(grilla.QuitarAgregadas(filas)) << primera;
        EXPECT_EQ(Filas(grilla), antes) << primera;
        EXPECT_EQ(grilla.Version(), version) << primera;
        EXPECT_EQ(espejo.filas, grilla.Cantidad()) << primera;
    }
    const FilasAgregadas filas = grilla.AgregarEntradas(4, agregadas);
    // Row 1 changed after the import, so undoing it is refused, and the 40 rows from row 4, a
    // count of 44, stay.
    grilla.Poner(1, nullptr);
    EXPECT_FALSE(grilla.QuitarAgregadas(filas));
    EXPECT_EQ(grilla.Cantidad(), 44u);
}

TEST_F(FilasGrilla, AFilterShowsItsRowsInOrderAndKeepsTheOthersAside) {
    // Rows follow word order, not the order given: kal, kala, kelva, lamba, nolme.
    Mostrar({"kala", "lamba", "kelva", "nolme", "kal"});
    const std::vector<std::string> todas =
        ConBlancas({"kal", "kala", "kelva", "lamba", "nolme"}, 24);
    ASSERT_EQ(Mostradas(), todas);
    Filtrar("k");
    EXPECT_TRUE(grilla.Filtrada());
    EXPECT_EQ(Mostradas(), ConBlancas({"kal", "kala", "kelva"}, 24));
    EXPECT_EQ(grilla.EntradasMostradas(), 3u);
    EXPECT_EQ(TodasLasPalabras(), todas);
    // Todas()[2] is kelva, shown at row 3; lamba at Todas()[3] is hidden, so it has no row.
    EXPECT_EQ(grilla.FilaDe(grilla.Todas()[2]), 3u);
    EXPECT_EQ(grilla.FilaDe(grilla.Todas()[3]), std::nullopt);
    EXPECT_EQ(grilla.FilaDe(nullptr), std::nullopt);

    // A newer filter replaces the one shown only once it is worked out.
    ASSERT_FALSE(grilla.Filtrar(TFiltro("zz", {true, false, false}, std::nullopt)));
    EXPECT_EQ(grilla.EntradasMostradas(), 3u);
    // One call of 100 rows covers all five, so the filter finishes and replaces the "k" one.
    ASSERT_TRUE(grilla.AvanzarFiltro(100));
    EXPECT_EQ(Mostradas(), ConBlancas({}, 24));
    EXPECT_EQ(grilla.EntradasMostradas(), 0u);

    // An inactive filter shows every row at once, and drops the one being worked out.
    ASSERT_FALSE(grilla.Filtrar(TFiltro("l", {true, false, false}, std::nullopt)));
    // The default filter is done at once and cancels the pending "l".
    EXPECT_TRUE(grilla.Filtrar(TFiltro()));
    EXPECT_FALSE(grilla.FiltroPendiente());
    EXPECT_FALSE(grilla.Filtrada());
    EXPECT_EQ(Mostradas(), todas);
    EXPECT_EQ(espejo.filas, grilla.Cantidad());
}

TEST_F(FilasGrilla, AFilterOfManyRowsAndANewOrder) {
    std::vector<std::string> palabras;
    for (int i = 0; i < 60; ++i)
        palabras.push_back((i % 2 ? "ka" : "ta") + std::to_string(100 + i) + (i % 3 ? "q" : "s"));
    Mostrar(palabras);
    Filtrar("ka");
    ASSERT_EQ(grilla.Cantidad(), 31u);
    EXPECT_EQ(grilla.EntradasMostradas(), 30u);
    // The new order keeps the filter and shows only its 30 rows.
    grilla.MostrarOrdenado(IndiceLetras[1]);
    // The "ka" words as the origin index has them: the "q" ones, then the "s" ones.
    std::vector<std::string> esperadas;
    for (const Grupo& g : IndiceLetras[1])
        for (const TEntrada* e : g)
            if (e->Palabra.starts_with("ka")) esperadas.push_back(e->Palabra);
    EXPECT_TRUE(grilla.Filtrada());
    EXPECT_EQ(Mostradas(), esperadas);
    EXPECT_EQ(espejo.filas, grilla.Cantidad());
    EXPECT_EQ(grilla.Entrada(1)->Origen, "q");
    EXPECT_EQ(grilla.Entrada(30)->Origen, "s");
    // Clearing the filter keeps the origin order for all 60 rows.
    grilla.Filtrar(TFiltro());
    ASSERT_EQ(grilla.Cantidad(), 61u);
    EXPECT_EQ(grilla.Entrada(1)->Origen, "q");
    EXPECT_EQ(grilla.Entrada(60)->Origen, "s");
}

TEST_F(FilasGrilla, DeletingThroughAFilterClosesTheHiddenRowsToo) {
    Mostrar({"kala", "lamba", "kelva", "nolme", "kal"});
    Filtrar("k");
    // Rows 2 and 3 shown: kala and kelva.
    ASSERT_EQ(grilla.EntradasEn(2, 3).size(), 2u);
    EXPECT_EQ(grilla.EntradasEn(2, 3)[0]->Palabra, "kala");
    grilla.BorrarFilas(2, 3);
    EXPECT_FALSE(grilla.Todas().front() == nullptr);
    // Two of the five entries are gone; the hidden lamba and nolme stay.
    EXPECT_EQ(Entradas.size(), 3u);
    EXPECT_EQ(Mostradas(), ConBlancas({"kal"}, 24));
    EXPECT_EQ(espejo.filas, grilla.Cantidad());
    EXPECT_EQ(TodasLasPalabras(), ConBlancas({"kal", "lamba", "nolme"}, 24));
    // Every row shown deleted while others are hidden: the dictionary is not empty.
    grilla.BorrarFilas(1, 23);
    EXPECT_FALSE(grilla.Todas().front() == nullptr);
    EXPECT_EQ(Mostradas(), ConBlancas({}, 24));
    grilla.Filtrar(TFiltro());
    EXPECT_EQ(Mostradas(), ConBlancas({"lamba", "nolme"}, 24));
    grilla.BorrarFilas(1, 2);
    // A null first row in Todas appears only once no entry is left.
    EXPECT_TRUE(grilla.Todas().front() == nullptr);
}

// Rows deleted through a filter come back by the window's other way (every entry in the order
// shown): putting them back where the filter had them would mix shown and hidden rows.
TEST_F(FilasGrilla, RowsDeletedThroughAFilterAreNotPutBackByPosition) {
    Mostrar({"kala", "lamba", "kelva", "nolme", "kal"});
    Filtrar("k");
    BorradoFilas borrado = grilla.BorrarFilas(2, 3);
    borrado.entradas.Reponer();
    // The restore is refused; the filter is dropped and the remaining entries are shown in word
    // order.
    EXPECT_FALSE(grilla.ReponerFilas(borrado.filas));
    EXPECT_FALSE(grilla.Filtrada());
    EXPECT_EQ(Mostradas(), ConBlancas({"kal", "lamba", "nolme"}, 24));
    EXPECT_EQ(espejo.filas, grilla.Cantidad());
}

TEST_F(FilasGrilla, AFilterBeingWorkedOutStartsAgainWhenTheRowsChange) {
    Mostrar({"kala", "lamba", "kelva", "nolme", "kal"});
    ASSERT_FALSE(grilla.Filtrar(TFiltro("l", {true, false, false}, std::nullopt)));
    // Two rows of five are looked at, so the filter is not done.
    ASSERT_FALSE(grilla.AvanzarFiltro(2)); // kal and kala looked at
    // kal and kala deleted meanwhile: neither may come back with the filter.
    grilla.BorrarFilas(1, 2);
    EXPECT_TRUE(grilla.FiltroPendiente());
    // Three rows remain after the delete, so two steps do not finish and a further call does.
    EXPECT_FALSE(grilla.AvanzarFiltro(2));
    EXPECT_TRUE(grilla.AvanzarFiltro(100));
    EXPECT_EQ(Mostradas(), ConBlancas({"kelva", "lamba", "nolme"}, 24));

    // An order chosen meanwhile: the filter is worked out over the new order.
    grilla.Filtrar(TFiltro());
    ASSERT_FALSE(grilla.Filtrar(TFiltro("l", {true, false, false}, std::nullopt)));
    ASSERT_FALSE(grilla.AvanzarFiltro(1));
    IndiceLetra alReves = IndiceLetras[0];
    std::reverse(alReves.begin(), alReves.end());
    // Only the pending filter is running here; it finishes over the reversed groups.
    grilla.MostrarOrdenado(alReves);
    EXPECT_TRUE(grilla.AvanzarFiltro(100));
    EXPECT_EQ(Mostradas(), ConBlancas({"nolme", "lamba", "kelva"}, 24));

    // A dictionary loaded meanwhile drops it, and the filter shown.
    ASSERT_FALSE(grilla.Filtrar(TFiltro("n", {true, false, false}, std::nullopt)));
    // Showing all entries drops both the pending filter and the one shown.
    grilla.MostrarEntradas(Entradas);
    EXPECT_FALSE(grilla.FiltroPendiente());
    EXPECT_FALSE(grilla.Filtrada());
    EXPECT_EQ(grilla.EntradasMostradas(), 3u);
}

TEST_F(FilasGrilla, AnImportShowsEveryRow) {
    Mostrar({"kala", "lamba", "kelva"});
    Filtrar("l");
    TEntrada nuevo("nuevo", "Q", "R");
    TEntrada* const nuevas[] = {&nuevo};
    // Row 4 is the first after the three filtered rows; the import clears the filter and shows
    // every row.
    grilla.AgregarEntradas(4, nuevas);
    EXPECT_FALSE(grilla.Filtrada());
    EXPECT_EQ(espejo.filas, grilla.Cantidad());
    EXPECT_EQ(Mostradas(), ConBlancas({"kala", "kelva", "lamba", "nuevo"}, 24));
}

} // namespace
