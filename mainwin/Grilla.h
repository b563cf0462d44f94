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

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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
    void AgregarEntradas(size_t primera, std::span<const std::unique_ptr<TEntrada>> entradas,
                         const AvanceFilas& avance = {});
    // Rewrites the rows from row 1 with the index's entries, group by group (avance runs
    // before each group). The row count stays; an index longer than the rows is cut. Through a
    // filter, every row is rewritten and the filter worked out again over the new order at
    // once.
    void MostrarOrdenado(const IndiceLetra& indice, const AvanceFilas& avance = {});
    // The entries a delete of rows arriba..abajo takes: from the top row down to the first
    // blank one.
    std::vector<const TEntrada*> EntradasEn(size_t arriba, size_t abajo) const;
    // Deletes the entries of rows arriba..abajo (EntradasEn) from the dictionary and closes the
    // gap, in the hidden rows too; the grid is padded again. Returns whether no row is left
    // with an entry, hidden or not (the dictionary is then empty).
    bool BorrarFilas(size_t arriba, size_t abajo);
    // The row itself when it holds an entry, else the nearest row above it that does; row 1
    // when none does. After a delete from `fila` on, the row to make current.
    size_t FilaConEntradaHasta(size_t fila) const;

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
    // Every row shown again, as one reset; nothing pending.
    void QuitarFiltro();
    // Starts the filter being worked out again over the rows as they now stand.
    void ReanudarPendiente();
    void Agregar(size_t cuantas);
    void Quitar(size_t primera, size_t ultima);

    ObservadorFilas* observador_;
    std::vector<TEntrada*> filas_; // rows 1 and on, as shown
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
