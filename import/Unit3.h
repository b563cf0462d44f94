// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The import dialog: runs one import of ArchivoFuente on a worker thread, shows its counters
// and progress, keeps the two logs, and hands an accepted run's entries to the caller.
#pragma once

#include "import/ThreadImportar.h"

#include <QDialog>
#include <QElapsedTimer>

#include <filesystem>
#include <memory>
#include <vector>

class QEventLoop;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class THiloImportar;

class TDlgImportar final : public QDialog, public ObservadorConRegistro {
    Q_OBJECT
public:
    explicit TDlgImportar(QWidget* padre = nullptr);
    ~TDlgImportar() override;

    // One run: QDialog::Accepted when the user accepted the finished run (TomarImportadas then
    // hands over its entries), Rejected otherwise. Returns once the worker has ended; an error
    // that ended the worker is thrown here.
    int ShowModal();
    // The entries of the last accepted run, which pass to the caller; the dialog keeps none.
    std::vector<std::unique_ptr<TEntrada>> TomarImportadas();

    // The document of the next run; kept between runs.
    std::filesystem::path ArchivoFuente;
    // Gives the document's lines; by default they are read from ArchivoFuente. Tests put
    // another in its place.
    TThreadImportar::FuenteLineas FuenteLineas;

    // The worker's steps, on the interface thread.
    void MostrarInicio(const TThreadImportar& hilo) override;
    void FijarMaximo(const TThreadImportar& hilo) override;
    void MostrarComienzo(const TThreadImportar& hilo) override;
    void MostrarProgreso(const TThreadImportar& hilo) override;
    void MostrarContadores(const TThreadImportar& hilo) override;
    void MostrarFin(const TThreadImportar& hilo) override;
    void AvisarErrorApertura(const TThreadImportar& hilo, const std::string& mensaje) override;

    void ActualizarBotones();
    // Opens a log of the folder the logs are written to (the document's) with the desktop's
    // program for its type. On failure a box says "Error abriendo" with the error number: 2
    // when the file is not there, 31 when no program could be asked to open it.
    void AbrirRegistro(const char* nombre);

private:
    void Button1Click();
    void HiloTerminado();
    // Serves the worker's steps until it has ended; the user's input reaches no window meanwhile.
    void EsperarHilo();
    void PonerPosicion(std::int32_t linea);
    void PonerContadores(const TThreadImportar& hilo);
    static bool TocaMostrar(QElapsedTimer& reloj);

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    std::vector<std::unique_ptr<TEntrada>> EntradasImportadas;
    std::unique_ptr<THiloImportar> Hilo;
    bool hiloTerminado_ = true;
    QEventLoop* espera_ = nullptr;
    QElapsedTimer relojProgreso_;
    QElapsedTimer relojContadores_;
    // The result Button1 gives: Rejected while the run goes on, Accepted once finished.
    int resultadoBoton1_ = Rejected;
};

// Created at start-up with the other long-lived dialogs.
extern TDlgImportar* DlgImportar;
