// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwin/Grilla.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace {

// Used when no observer is given, so that every notification call can go ahead without a null
// check.
class SinObservador final : public ObservadorFilas {
public:
    void AntesDeReiniciar() override {}
    void DespuesDeReiniciar() override {}
    void AntesDeQuitar(size_t, size_t) override {}
    void DespuesDeQuitar() override {}
    void AntesDeAgregar(size_t, size_t) override {}
    void DespuesDeAgregar() override {}
    void Cambiadas(size_t, size_t) override {}
};

// Holds no state, so every grid made without an observer can share it.
SinObservador ninguno;

// 23 data rows: the minimum of 24 less the header.
constexpr size_t kFilasDatosMinimas = TFilasGrilla::kFilasMinimas - 1;

// Writes the index's entries into the rows from the first, group by group (avance runs before
// each group), never past the last row. Returns how many were written.
size_t EscribirIndice(std::vector<TEntrada*>& filas, const IndiceLetra& indice,
                      const AvanceFilas& avance) {
    // `fila` is the next grid row to write, stored at index fila - 1. Example: groups of 3 and 2
    // into 10 rows call avance(0), write rows 1 to 3, call avance(3), write rows 4 and 5, and
    // return 5. Rows after the last one written keep what they held.
    size_t fila = 1;
    for (const Grupo& grupo : indice) {
        if (avance) avance(fila - 1);
        for (TEntrada* e : grupo) {
            // Only a damaged file's index can hold more entries than the grid has rows.
            if (fila > filas.size()) break;
            filas[fila++ - 1] = e;
        }
    }
    return fila - 1;
}

} // namespace

// Starts with 23 blank data rows, so the grid shows the header plus the minimum.
TFilasGrilla::TFilasGrilla(ObservadorFilas* observador)
    : observador_(observador ? observador : &ninguno), filas_(kFilasDatosMinimas, nullptr) {}

TEntrada* TFilasGrilla::Entrada(size_t fila) const {
    return fila >= 1 && fila <= filas_.size() ? filas_[fila - 1] : nullptr;
}

// A row number outside the data rows is ignored, with no notification and no version change.
void TFilasGrilla::Poner(size_t fila, TEntrada* entrada) {
    if (fila < 1 || fila > filas_.size()) return;
    filas_[fila - 1] = entrada;
    Cambio();
    observador_->Cambiadas(fila, fila);
}

void TFilasGrilla::Reiniciar(size_t filasDatos) {
    Reemplazar(std::vector<TEntrada*>(filasDatos, nullptr));
}

void TFilasGrilla::Reemplazar(std::vector<TEntrada*> filas) {
    observador_->AntesDeReiniciar();
    filas_ = std::move(filas);
    Cambio();
    observador_->DespuesDeReiniciar();
}

// The new rows are numbered from the old count on. Example: 24 rows plus 3 are announced as rows
// 24 to 26.
void TFilasGrilla::Agregar(size_t cuantas) {
    if (cuantas == 0) return;
    observador_->AntesDeAgregar(Cantidad(), Cantidad() + cuantas - 1);
    filas_.resize(filas_.size() + cuantas, nullptr);
    Cambio();
    observador_->DespuesDeAgregar();
}

// Expects 1 <= primera <= ultima < Cantidad(). Example: Quitar(2, 4) erases elements 1 to 3.
void TFilasGrilla::Quitar(size_t primera, size_t ultima) {
    observador_->AntesDeQuitar(primera, ultima);
    filas_.erase(filas_.begin() + static_cast<std::ptrdiff_t>(primera - 1),
                 filas_.begin() + static_cast<std::ptrdiff_t>(ultima));
    Cambio();
    observador_->DespuesDeQuitar();
}

// At least 2 rows: the header and one data row. Example: from 30 rows, FijarCantidad(25) calls
// Quitar(25, 29), which leaves 24.
void TFilasGrilla::FijarCantidad(size_t cantidad) {
    cantidad = std::max<size_t>(cantidad, 2);
    if (cantidad > Cantidad())
        Agregar(cantidad - Cantidad());
    else if (cantidad < Cantidad())
        Quitar(cantidad, Cantidad() - 1);
}

// Example: with 10 rows, 14 are added. With desdePrimera, rows 1 to 9 are also blanked and
// announced; without it, the old rows keep their entries.
void TFilasGrilla::RellenarGrilla(bool desdePrimera) {
    if (Cantidad() >= kFilasMinimas) return;
    const size_t primera = desdePrimera ? 1 : Cantidad();
    const size_t antes = Cantidad();
    Agregar(kFilasMinimas - antes);
    if (primera < antes) {
        std::fill(filas_.begin() + static_cast<std::ptrdiff_t>(primera - 1),
                  filas_.begin() + static_cast<std::ptrdiff_t>(antes - 1), nullptr);
        Cambio();
        observador_->Cambiadas(primera, antes - 1);
    }
}

// A pending filter is dropped even when none is shown, so no later slice can overwrite the rows.
void TFilasGrilla::QuitarFiltro() {
    pendiente_.reset();
    if (!filtro_) return;
    observador_->AntesDeReiniciar();
    filas_ = std::move(todas_);
    todas_ = {};
    filtro_.reset();
    Cambio();
    observador_->DespuesDeReiniciar();
}

// Sends no notification and leaves filas_ as it is: the caller must replace every row right after.
void TFilasGrilla::OlvidarFiltro() {
    pendiente_.reset();
    filtro_.reset();
    todas_ = {};
}

// Example: 250 entries call avance(100) and avance(200), then one Cambiadas(1, 250).
void TFilasGrilla::MostrarEntradas(const std::vector<std::unique_ptr<TEntrada>>& entradas,
                                   const AvanceFilas& avance) {
    const size_t n = entradas.size();
    // The old rows, hidden or not, go with the reset below.
    OlvidarFiltro();
    // The whole grid changes: one reset, then the rows arrive.
    Reiniciar(std::max(n, kFilasDatosMinimas));
    for (size_t i = 0; i < n; ++i) {
        filas_[i] = entradas[i].get();
        if ((i + 1) % 100 == 0 && avance) avance(i + 1);
    }
    if (n > 0) observador_->Cambiadas(1, n);
}

// `quedan` is capped to the existing data rows. Example: 50 data rows, primera 41 and 5 entries
// keep rows 1 to 40, record rows 41 to 50 as anteriores, and leave 45 rows with the entries in
// rows 41 to 45. With primera 60, rows 51 to 59 are blank.
FilasAgregadas TFilasGrilla::AgregarEntradas(size_t primera, std::span<TEntrada* const> entradas,
                                             const AvanceFilas& avance) {
    QuitarFiltro();
    primera = std::max<size_t>(primera, 1);
    const size_t n = entradas.size();
    const size_t quedan = std::min(primera - 1, filas_.size());
    FilasAgregadas r{
        quedan, {filas_.begin() + static_cast<std::ptrdiff_t>(quedan), filas_.end()}, version_};
    // A million new rows: one reset instead of a signal per row.
    observador_->AntesDeReiniciar();
    filas_.resize(std::max(primera - 1 + n, kFilasDatosMinimas), nullptr);
    std::fill(filas_.begin() + static_cast<std::ptrdiff_t>(quedan), filas_.end(), nullptr);
    Cambio();
    observador_->DespuesDeReiniciar();
    for (size_t i = 0; i < n; ++i) {
        filas_[primera - 1 + i] = entradas[i];
        if ((i + 1) % 100 == 0 && avance) avance(primera + i);
    }
    if (n > 0) observador_->Cambiadas(primera, primera + n - 1);
    r.despues = version_;
    return r;
}

// If a filter was shown, QuitarFiltro changes the version, so the check fails. Restoring the
// earlier version lets a record made before the append match again on its own undo.
bool TFilasGrilla::QuitarAgregadas(const FilasAgregadas& agregadas) {
    QuitarFiltro();
    if (version_ != agregadas.despues) return false;
    std::vector<TEntrada*> filas(
        filas_.begin(), filas_.begin() + static_cast<std::ptrdiff_t>(agregadas.conservadas));
    filas.insert(filas.end(), agregadas.anteriores.begin(), agregadas.anteriores.end());
    Reemplazar(std::move(filas));
    version_ = agregadas.antes;
    return true;
}

// Through a filter, every row is rewritten and the filter is worked out in full at once. When the
// number of rows shown does not change, the rows are swapped without a reset, so the view keeps
// its selection. Any filter still pending starts again over the new order.
void TFilasGrilla::MostrarOrdenado(const IndiceLetra& indice, const AvanceFilas& avance) {
    if (filtro_) {
        // The rows shown change only once the filter has been worked out again; the hidden
        // ones are not shown, so there is nothing to watch arrive.
        EscribirIndice(todas_, indice, {});
        TFiltrado filtrado(*filtro_, todas_);
        filtrado.Avanzar(todas_.size());
        std::vector<TEntrada*> visibles = filtrado.Tomar();
        if (visibles.size() < kFilasDatosMinimas) visibles.resize(kFilasDatosMinimas, nullptr);
        if (visibles.size() == filas_.size()) {
            // The same entries in another order: the row count and the selection stay.
            filas_ = std::move(visibles);
            Cambio();
            observador_->Cambiadas(1, filas_.size());
        } else {
            Reemplazar(std::move(visibles));
        }
    } else if (const size_t escritas = EscribirIndice(filas_, indice, avance); escritas > 0) {
        Cambio();
        observador_->Cambiadas(1, escritas);
    }
    ReanudarPendiente();
}

void TFilasGrilla::MostrarIndice(const IndiceLetra& indice) {
    OlvidarFiltro();
    std::vector<TEntrada*> filas;
    for (const Grupo& grupo : indice)
        filas.insert(filas.end(), grupo.begin(), grupo.end());
    filas.resize(std::max(filas.size(), kFilasDatosMinimas), nullptr);
    Reemplazar(std::move(filas));
}

// Stops at the first blank row. Example: rows 3 to 6 with row 5 blank give the entries of rows 3
// and 4.
std::vector<const TEntrada*> TFilasGrilla::EntradasEn(size_t arriba, size_t abajo) const {
    std::vector<const TEntrada*> entradas;
    for (size_t f = std::max<size_t>(arriba, 1);
         f <= std::min(abajo, filas_.size()) && filas_[f - 1]; ++f)
        entradas.push_back(filas_[f - 1]);
    return entradas;
}

// Rejects a range that is reversed, starts at the header, or reaches past the last row. The ranges
// recorded in `quitadas` include blank rows. Deleting every data row resets to 23 blank rows.
// Otherwise `agregadas` counts the padding: 24 rows less rows 2 to 4 leave 21, and 3 are added.
BorradoFilas TFilasGrilla::BorrarFilas(size_t arriba, size_t abajo) {
    BorradoFilas borrado;
    if (arriba < 1 || arriba > abajo || abajo >= Cantidad()) return borrado;
    const std::vector<const TEntrada*> borrar = EntradasEn(arriba, abajo);

    FilasQuitadas& r = borrado.filas;
    r.antes = version_;
    for (size_t f = arriba; f <= abajo; ++f)
        r.quitadas.emplace_back(f, filas_[f - 1]);
    const size_t k = abajo - arriba + 1;
    if (k == Cantidad() - 1) {
        Reiniciar(kFilasDatosMinimas);
        r.agregadas = kFilasDatosMinimas;
    } else {
        Quitar(arriba, abajo);
        const size_t quedan = Cantidad();
        RellenarGrilla(false);
        r.agregadas = Cantidad() - quedan;
    }
    if (!borrar.empty()) {
        // A damaged file's index can put one entry in several rows: none may outlive it.
        const std::unordered_set<const TEntrada*> quitadas(borrar.begin(), borrar.end());
        for (size_t f = 1; f <= filas_.size(); ++f)
            if (filas_[f - 1] && quitadas.count(filas_[f - 1])) {
                // Recorded with the row's number after the take-out, which is how ReponerFilas
                // uses it.
                r.blanqueadas.emplace_back(f, filas_[f - 1]);
                filas_[f - 1] = nullptr;
                Cambio();
                observador_->Cambiadas(f, f);
            }
        if (filtro_) {
            // The hidden rows close the gap too. Rows put back later show every row: the
            // version the filter's rows end with is never the one the undo finds.
            std::erase_if(todas_, [&](const TEntrada* e) { return e && quitadas.count(e); });
            if (todas_.size() < kFilasDatosMinimas) todas_.resize(kFilasDatosMinimas, nullptr);
        }
    }
    r.despues = version_;
    ReanudarPendiente();
    // The rows let go first: the entries go with the answer unless it is kept.
    borrado.entradas = EntradasQuitadas(borrar);
    return borrado;
}

// Works on a copy handed to Compactar with each removed row's index. Padding example: 25 data rows
// less 4 leave 21, so `agregadas` is 2.
FilasQuitadas TFilasGrilla::QuitarFilasDe(std::span<TEntrada* const> entradas) {
    QuitarFiltro();
    const std::unordered_set<const TEntrada*> quitar(entradas.begin(), entradas.end());
    FilasQuitadas r;
    r.antes = version_;
    for (size_t f = 1; f <= filas_.size(); ++f)
        if (filas_[f - 1] && quitar.count(filas_[f - 1])) r.quitadas.emplace_back(f, filas_[f - 1]);
    std::vector<TEntrada*> filas = filas_;
    Compactar(
        filas, r.quitadas.size(), [&](size_t i) { return r.quitadas[i].first - 1; },
        [](size_t, TEntrada*) {});
    r.agregadas = kFilasDatosMinimas - std::min(filas.size(), kFilasDatosMinimas);
    filas.resize(filas.size() + r.agregadas, nullptr);
    Reemplazar(std::move(filas));
    r.despues = version_;
    return r;
}

// Undoes the take-out in reverse: the blanked rows refilled at their new numbers, the padding
// dropped, then the removed rows put back at their old numbers through Intercalar. The restored
// version lets an older record match next.
bool TFilasGrilla::ReponerFilas(const FilasQuitadas& quitadas) {
    QuitarFiltro();
    if (version_ != quitadas.despues) return false;
    std::vector<TEntrada*> filas = filas_;
    for (const auto& [f, e] : quitadas.blanqueadas)
        filas[f - 1] = e;
    filas.resize(filas.size() - quitadas.agregadas);
    Intercalar(
        filas, quitadas.quitadas.size(), [&](size_t i) { return quitadas.quitadas[i].first - 1; },
        [&](size_t i) { return quitadas.quitadas[i].second; });
    Reemplazar(std::move(filas));
    version_ = quitadas.antes;
    return true;
}

// An active filter replaces any pending one and is worked out over Todas(), the hidden rows
// included, so a wider filter can bring rows back.
bool TFilasGrilla::Filtrar(TFiltro filtro) {
    if (!filtro.Activo()) {
        QuitarFiltro();
        return true;
    }
    pendiente_.emplace(std::move(filtro), Todas());
    return false;
}

// If no filter was shown, every row goes aside into todas_. If one was, todas_ already holds every
// row, and the old visible rows are dropped.
bool TFilasGrilla::AvanzarFiltro(size_t cuantas) {
    if (!pendiente_) return true;
    if (!pendiente_->Avanzar(cuantas)) return false;
    std::vector<TEntrada*> visibles = pendiente_->Tomar();
    if (visibles.size() < kFilasDatosMinimas) visibles.resize(kFilasDatosMinimas, nullptr);
    observador_->AntesDeReiniciar();
    if (!filtro_) todas_ = std::move(filas_);
    filas_ = std::move(visibles);
    filtro_ = pendiente_->Filtro();
    pendiente_.reset();
    Cambio();
    observador_->DespuesDeReiniciar();
    return true;
}

// The filter is copied into a temporary before emplace destroys the value it would otherwise be
// read from.
void TFilasGrilla::ReanudarPendiente() {
    if (pendiente_) pendiente_.emplace(TFiltro(pendiente_->Filtro()), Todas());
}

size_t TFilasGrilla::EntradasMostradas() const {
    return static_cast<size_t>(
        std::count_if(filas_.begin(), filas_.end(), [](const TEntrada* e) { return e; }));
}

// A null entry gives none, even though blank rows hold null.
std::optional<size_t> TFilasGrilla::FilaDe(const TEntrada* entrada) const {
    const auto it = std::find(filas_.begin(), filas_.end(), entrada);
    if (!entrada || it == filas_.end()) return std::nullopt;
    return static_cast<size_t>(it - filas_.begin()) + 1;
}

// Example: rows 1 to 5 full and the rest blank: fila 9 gives 5. Fila 0 skips the loop and gives 1.
size_t TFilasGrilla::FilaConEntradaHasta(size_t fila) const {
    for (size_t f = std::min(fila, filas_.size()); f >= 1; --f)
        if (filas_[f - 1]) return f;
    return 1;
}

// Any column other than 0 or 1 gives the roots.
const std::string& TextoCelda(const TEntrada& entrada, int columna) {
    return columna == 0 ? entrada.Palabra : columna == 1 ? entrada.Origen : entrada.Raices;
}

// `largo` counts the characters since the last break. The space that triggers a break starts the
// next line and counts as its first character. Example: 40 letters, a space and "b" become the 40
// letters, '\r', " b".
std::string TextoHint(std::string_view texto) {
    std::string hint;
    hint.reserve(texto.size() + texto.size() / 40);
    size_t largo = 0;
    for (const char c : texto) {
        if (c == ' ' && largo >= 40) {
            hint += '\r';
            largo = 0;
        }
        hint += c;
        ++largo;
    }
    return hint;
}
