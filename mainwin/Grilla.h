// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rows of the main window's entry grid and the rules that fill, pad, reorder, filter and cut
// them. Row 0 is the header; every later row refers to an entry of Entradas or is blank. The
// window's item model forwards the notifications to its view. Through a filter the grid shows
// only the rows the filter lets through, in the current order, followed by blank rows; the rows
// it hides are kept aside in that order, and every rule below acts on the rows shown.
#pragma once

#include "search/Filtro.h"
#include "store/EntradaEtym.h"
#include "store/Reponer.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Told of every change to the rows, before and after, as item models need it. Row numbers are
// grid rows (the first data row is 1).
class ObservadorFilas {
public:
    virtual ~ObservadorFilas() = default;
    virtual void AntesDeReiniciar() = 0;
    virtual void DespuesDeReiniciar() = 0;
    virtual void AntesDeQuitar(size_t primera, size_t ultima) = 0;
    virtual void DespuesDeQuitar() = 0;
    virtual void AntesDeAgregar(size_t primera, size_t ultima) = 0;
    virtual void DespuesDeAgregar() = 0;
    virtual void Cambiadas(size_t primera, size_t ultima) = 0;
};

// Called while a long refill runs, with the last row written so far, so that the caller can
// show the rows as they arrive.
using AvanceFilas = std::function<void(size_t ultimaEscrita)>;

// What taking rows out did, so that it can be undone while nothing else has changed the rows:
// the rows taken out, the rows left blank, the blank rows added at the end, and the rows'
// versions (see TFilasGrilla::Version) before and after.
struct FilasQuitadas {
    // Each row's number before the take-out, ascending, and the entry it showed (or none).
    std::vector<std::pair<size_t, TEntrada*>> quitadas;
    // Each row's number after it, and the entry it showed.
    std::vector<std::pair<size_t, TEntrada*>> blanqueadas;
    size_t agregadas = 0;
    std::uint64_t antes = 0, despues = 0;
};

// A delete of rows: what it did to the rows, and the entries it took out, alive until this
// goes.
struct BorradoFilas {
    FilasQuitadas filas;
    EntradasQuitadas entradas;
};

// What appending an import's rows did: how many rows it kept at the top, the rows after them
// as they were, and the rows' versions before and after.
struct FilasAgregadas {
    size_t conservadas = 0;
    std::vector<TEntrada*> anteriores;
    std::uint64_t antes = 0, despues = 0;
};

class TFilasGrilla {
public:
    // The header and 23 rows: the least the grid ever shows.
    static constexpr size_t kFilasMinimas = 24;

    explicit TFilasGrilla(ObservadorFilas* observador = nullptr);

    // Row count, the header included.
    size_t Cantidad() const { return filas_.size() + 1; }
    // The row's entry; none for the header, a blank row or a row past the end.
    TEntrada* Entrada(size_t fila) const;
    // Rows 1 and on: element 0 is row 1, a blank row is null.
    std::span<TEntrada* const> Filas() const { return filas_; }
    // Puts an entry (or none) in an existing data row.
    void Poner(size_t fila, TEntrada* entrada);
    // New rows are blank; at least the header and one row stay.
    void FijarCantidad(size_t cantidad);

    // Pads to kFilasMinimas rows, blanking from row 1 or from the first new row.
    void RellenarGrilla(bool desdePrimera);
    // The rows of a freshly loaded dictionary: the entries in list order, then blank rows; no
    // filter.
    void MostrarEntradas(const std::vector<std::unique_ptr<TEntrada>>& entradas,
                         const AvanceFilas& avance = {});
    // The rows of an accepted import: the rows before `primera` stay, the entries go into rows
    // primera, primera + 1, ..., and the grid gets primera + their number of rows (padded
    // to kFilasMinimas, blank after the last entry), every row shown. One reset; `avance` as in
    // MostrarEntradas.
    FilasAgregadas AgregarEntradas(size_t primera, std::span<TEntrada* const> entradas,
                                   const AvanceFilas& avance = {});
    // The rows as they were before those rows were appended, when nothing else has changed
    // them since; false, and nothing done, otherwise. One reset.
    bool QuitarAgregadas(const FilasAgregadas& agregadas);
    // Rewrites the rows from row 1 with the index's entries, group by group (avance runs
    // before each group). The row count stays; an index longer than the rows is cut. Through a
    // filter, every row is rewritten and the filter worked out again over the new order at
    // once.
    void MostrarOrdenado(const IndiceLetra& indice, const AvanceFilas& avance = {});
    // Every entry of the index, group by group, then blank rows up to the minimum, every row
    // shown. One reset.
    void MostrarIndice(const IndiceLetra& indice);
    // The entries a delete of rows arriba..abajo takes: from the top row down to the first
    // blank one.
    std::vector<const TEntrada*> EntradasEn(size_t arriba, size_t abajo) const;
    // Takes the entries of rows arriba..abajo (EntradasEn) out of the dictionary and closes the
    // gap, in the hidden rows too; the grid is padded again. The entries live on in the answer,
    // and go with it.
    BorradoFilas BorrarFilas(size_t arriba, size_t abajo);
    // Takes out every row that shows one of the entries, every row shown; the grid is padded
    // again. One reset.
    FilasQuitadas QuitarFilasDe(std::span<TEntrada* const> entradas);
    // The rows as they were before they were taken out, every row shown, when nothing else has
    // changed them since (a filter shown or taken away counts); false, and nothing done but the
    // filter taken away, otherwise. One reset.
    bool ReponerFilas(const FilasQuitadas& quitadas);
    // The row itself when it holds an entry, else the nearest row above it that does; row 1
    // when none does. After a delete from `fila` on, the row to make current.
    size_t FilaConEntradaHasta(size_t fila) const;

    // Changes with every change to the rows shown; putting rows back as they were brings back
    // the version they had.
    std::uint64_t Version() const { return version_; }

    // Shows the rows through `filtro`. An inactive one shows every row at once: true. An active
    // one is worked out by AvanzarFiltro, the rows shown staying as they are until it is done;
    // a filter still being worked out is dropped.
    bool Filtrar(TFiltro filtro);
    // Looks at up to `cuantas` more rows for the filter being worked out; true once none is
    // (its rows are then shown: one reset). A change to the rows meanwhile starts it again.
    bool AvanzarFiltro(size_t cuantas);
    bool FiltroPendiente() const { return pendiente_.has_value(); }
    // Some rows are hidden by a filter.
    bool Filtrada() const { return filtro_.has_value(); }
    // Every row in the current order, the hidden ones too.
    std::span<TEntrada* const> Todas() const { return filtro_ ? todas_ : filas_; }
    // How many rows shown hold an entry.
    size_t EntradasMostradas() const;
    // The first row shown that holds the entry; none when none does.
    std::optional<size_t> FilaDe(const TEntrada* entrada) const;

private:
    void Reiniciar(size_t filasDatos);
    // Replaces every row with these, in one reset.
    void Reemplazar(std::vector<TEntrada*> filas);
    // Every row shown again, as one reset; nothing pending.
    void QuitarFiltro();
    // The filter, its work and the hidden rows go, with no reset: every row is replaced next.
    void OlvidarFiltro();
    // Starts the filter being worked out again over the rows as they now stand.
    void ReanudarPendiente();
    void Agregar(size_t cuantas);
    void Quitar(size_t primera, size_t ultima);
    void Cambio() { version_ = ++ultimaVersion_; }

    ObservadorFilas* observador_;
    std::vector<TEntrada*> filas_; // rows 1 and on, as shown
    std::uint64_t version_ = 0;
    std::uint64_t ultimaVersion_ = 0;
    // Through a filter: the filter and every row, in the order shown.
    std::optional<TFiltro> filtro_;
    std::vector<TEntrada*> todas_;
    std::optional<TFiltrado> pendiente_;
};

// The text of grid column 0, 1 or 2 for an entry: word, origin, roots.
const std::string& TextoCelda(const TEntrada& entrada, int columna);

// A cell's text as the grid's hint: broken before a space once a line holds 40 characters or
// more, lines joined with a carriage return. A text without spaces stays one line.
std::string TextoHint(std::string_view texto);
