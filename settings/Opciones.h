// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The options dialog: the settings record on four tabs, the document icon with its preview and
// the .etm association, and the erasing of the stored search history. "Aceptar" applies the
// controls for this run, "Guardar" applies them and writes the settings file without closing,
// "Cancelar" leaves without applying. A fresh dialog is made for each use.
#pragma once

#include "platform/TColor.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSlider;
class QTabWidget;
class QVBoxLayout;
class TBotonColor;
class TSpinEdit;

class TDlgOpciones final : public QDialog {
    Q_OBJECT
public:
    // Runs a command and reports what it throws, the program going on: the application's
    // own error handling.
    using Ejecutor = std::function<void(QObject* Sender, const std::function<void()>& comando)>;

    // Shows Configuracion and the registered icon choice.
    TDlgOpciones(Ejecutor ejecutar, QWidget* padre = nullptr);

    // Copies the controls into Configuracion, then tells Aplicadas.
    void AplicarOpciones();

signals:
    // Configuracion has just taken the controls: the hint time and the grid's hint switch
    // follow it.
    void Aplicadas();
    // "Borrar búsquedas almacenadas": the owner of the history erases it, in the list and in
    // the settings file, and reports a failed write itself.
    void BorrarBusquedasPedido();

private:
    // A new tab of the page control, its controls laid out top to bottom.
    QVBoxLayout* Pagina(const char* nombre, const QString& titulo);
    // Each tab's controls, wired to their handlers.
    void CrearIntegracion(QVBoxLayout& pagina);
    void CrearGeneral(QVBoxLayout& pagina);
    void CrearBuscar(QVBoxLayout& pagina);
    void CrearImportar(QVBoxLayout& pagina);
    // "&Aceptar", "&Cancelar" and "Guardar", in a row below the tabs.
    QHBoxLayout* CrearBotones();
    void FormCreate();
    // Shows the icon of the track bar's position, unless the preview shows it already.
    void TrackBar1Change();
    void Guardar();
    void Asociar();
    void ElegirColor(TBotonColor* Sender);

    Ejecutor ejecutar_;
    // The track-bar position whose icon the preview shows.
    int posicionIcono_ = 0;

    QTabWidget* PageControl1 = nullptr;
    QLabel* Image1 = nullptr;
    QSlider* TrackBar1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QCheckBox* CheckBox5 = nullptr;
    TSpinEdit* SpinEdit1 = nullptr;
    TSpinEdit* SpinEdit2 = nullptr;
    TBotonColor* Button6 = nullptr;
    TBotonColor* Button7 = nullptr;
    TBotonColor* Button8 = nullptr;
};
