// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's start-up and commands: opening and saving a dictionary, the import, and
// the grid's orders, hints, deletion and recolouring. Its controls are built in
// ControlesMain.cpp; the grid's view is TVistaGrilla; the filter bar and "Atrás" and "Adelante"
// are in FiltroYNavegacion.cpp.
#pragma once

#include "mainwin/Navegacion.h"

#include <QColor>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QActionGroup;
class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;
class QUndoStack;
class TBarraFiltro;
class TEntrada;
class TModeloGrilla;
class TVistaGrilla;
struct CeldaGrilla;
struct DiccionarioApartado;

// The program's file version, read at start-up.
extern std::string VersionPrograma;

class TDlgMain : public QMainWindow {
    Q_OBJECT
public:
    // `argumentos`: the command line without the program's name.
    explicit TDlgMain(const QStringList& argumentos = {}, QWidget* padre = nullptr);
    ~TDlgMain() override;

    // The dictionary holds no entries.
    bool SinDatos = true;
    // The order the grid shows: 0 word, 1 origin, 2 roots, 255 none.
    std::uint8_t OrdenGrilla = 0;
    // The header column where the mouse last went down; 255 elsewhere.
    std::uint8_t ColumnaPulsada = 255;

    void ActualizarMenus();
    void AbrirDiccionario(const QString& archivo);
    void RellenarGrilla(bool desdePrimera);
    void MostrarOrdenado();
    // Searches the grid from that row down with the find dialog's text and options; the row
    // found becomes current, or "Cadena no encontrada" is shown.
    void BuscarDesde(size_t desde);
    // OrdenGrilla := orden, and the "Ordenar..." submenu checks its item (none for 255).
    void MarcarOrden(std::uint8_t orden);
    // The grid shows the rows as appended, in no order, and no order item is checked.
    void QuitarOrden();
    // Every entry, in the order shown (word order, checked, when none is).
    void MostrarEnOrden();
    // Makes `arriba` the current row and selects the rows arriba..abajo, in view.
    void SeleccionarFilas(size_t arriba, size_t abajo);

    TModeloGrilla& Modelo() { return *modelo_; }
    // The save itself; tests put another in its place.
    std::function<void(const std::filesystem::path&)> Grabar;

    // The commands of the menus, the tool bar and the grid's popup menu.
    void Abrirdatos1Click();
    void Guardardatos1Click();
    void Actualizardatos1Click();
    void Salir1Click();
    void Palabra1Click(QAction* Sender);
    void PopupMenu1Popup();
    void Borrar1Click();
    void Cambiarcolor1Click();
    void WMDropFiles(const QList<QUrl>& archivos);
    void ErrorDeAplicacion(QObject* Sender, std::exception_ptr error);

    // The commands that open the other windows: each opens its own form.
    void Exportardatos1Click();
    void Buscarrelaciones1Click();
    void Buscar1Click();
    void Buscar2Click();
    void Buscarsiguiente1Click();
    void Lenguajes1Click();
    void Opciones1Click();
    void Acercade1Click();

    // The filter bar and the way back and forth between entries.
    // The relations dialog stepped to `entrada`: it becomes the current row (the filter cleared
    // when it hides it), and the dialog shows its relations.
    void PasoRelacion(TEntrada* entrada);
    void Atras1Click();
    void Adelante1Click();
    // A new dictionary is shown: no filter, nowhere to go back or forth to.
    void OlvidarFiltroYNavegacion();
    // Before an undo or redo puts back or takes out rows: the filter and the language go, and
    // every row shows.
    void MostrarTodas();
    // These entries leave the dictionary: no step of "Atrás" or "Adelante" leads to them.
    void OlvidarEntradas(std::span<const TEntrada* const> entradas);
    // Atrás and Adelante enabled where there is somewhere to go.
    void ActualizarNavegacion();

protected:
    void closeEvent(QCloseEvent* evento) override;
    void dragEnterEvent(QDragEnterEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;

private:
    // Why a dictionary did not load.
    enum class FalloCarga { Apertura, Formato, Danado };

    // Menus, tool bar, grid and status bar, and the window's place on the screen.
    void CrearControles();
    // The undo stack and its "Deshacer" and "Rehacer" items, at the top of the menu.
    void CrearDeshacer(QMenu& Editar1);
    void FormCreate(const QStringList& argumentos);
    void CargarListaLenguajes();
    // Loads the dictionary file and shows it, or keeps the one shown and says what failed.
    std::optional<FalloCarga> IntentarAbrir(const std::filesystem::path& ruta);
    void StringGrid1MouseDown(std::optional<CeldaGrilla> celda);
    void StringGrid1MouseUp(std::optional<CeldaGrilla> celda);
    void StringGrid1MouseMove(std::optional<CeldaGrilla> celda);
    // The save command: false when the user cancels it or the save fails.
    bool GuardarDiccionario();
    // Before the dictionary is closed or replaced: when it is not as it was opened or last
    // saved (the undo stack away from its clean state), asks whether to save it first. False
    // when everything must stay as it is (the user cancelled, or the save did not happen).
    bool PuedeDescartarse();
    // Takes an accepted import's entries into the dictionary and the grid. After the answer
    // No, `apartado` holds the old dictionary, discarded once no row shows it.
    void FusionarImportadas(std::vector<std::unique_ptr<TEntrada>> importadas,
                            std::optional<DiccionarioApartado>& apartado);
    // Called with the last row written while rows are refilled: shows them now and then.
    void MostrarAvance(size_t ultimaEscrita);
    void AvisoEstado(const std::string& texto);
    // The names of the languages of the current row's entry, in the status bar.
    void MostrarLenguajesFila();
    // The grid row of the current cell; none when no cell is current.
    std::optional<size_t> FilaActual() const;
    void MostrarEncontrada(std::optional<size_t> fila);

    // The filter bar, the rows it shows and the way back and forth (FiltroYNavegacion.cpp).
    // Builds them at the end of "Ver" and of the tool bar, and the count in the status bar.
    void CrearFiltroYNavegacion(QMenu* Ver1, QToolBar* ToolBar1);
    // The bar changed: the rows are filtered anew, a slice at a time.
    void FiltroCambiado();
    void SeguirFiltrando();
    // The filtered rows are shown: `antes`, the entry current until then, stays current where
    // it is shown; otherwise row 1 becomes current, and that is a jump.
    void FiltroMostrado(TEntrada* antes);
    // The row showing the entry becomes current, every row shown first when the filter hides
    // it. False when no row holds it.
    bool IrAEntrada(TEntrada* entrada);
    // The row becomes current; a jump from the entry current before.
    void SaltarA(size_t fila);
    void RegistrarSalto(TEntrada* antes);
    // "N de M entradas" while a filter hides rows.
    void MostrarCuenta();
    TEntrada* EntradaActual() const;
    // The relations dialog shows those of the current entry.
    void MostrarRelaciones();

    TModeloGrilla* modelo_ = nullptr;
    TVistaGrilla* StringGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QMenu* Ordenar1 = nullptr;
    QAction* Exportardatos1 = nullptr;
    QAction* Guardardatos1 = nullptr;
    QAction* Actualizardatos1 = nullptr;
    QAction* Buscar1 = nullptr;
    QAction* Buscarsiguiente1 = nullptr;
    QAction* Buscarrelaciones1 = nullptr;
    QAction* Color1 = nullptr;
    QAction* Palabra1 = nullptr;
    QAction* Origen1 = nullptr;
    QAction* Races1 = nullptr;
    // Palabra1, Origen1 and Races1: one checked at most.
    QActionGroup* ordenes_ = nullptr;
    QAction* Lenguajes1 = nullptr;
    QAction* Borrar1 = nullptr;
    QAction* Buscar4 = nullptr;
    QToolButton* BtnSave = nullptr;
    QToolButton* BtnFind = nullptr;
    QLabel* EtiquetaLenguajes = nullptr;
    TBarraFiltro* BarraFiltro = nullptr;
    QLabel* EstadoFiltro = nullptr;
    QAction* Atras1 = nullptr;
    QAction* Adelante1 = nullptr;
    // Runs the next slice of the filter being worked out.
    QTimer* filtrando_ = nullptr;
    TNavegacion navegacion_;

    // The deletes, colour changes and imports since the dictionary was opened; clean where it
    // was opened or last saved.
    QUndoStack* pila_ = nullptr;
    std::string ultimoEstado_;
    QColor ultimoColor_ = Qt::black;
    QElapsedTimer relojAvance_;
};
