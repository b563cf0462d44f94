// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The import engine on a thread of its own. Every step the engine reports is carried to the
// interface thread and run there while the engine waits for it (a blocking queued call), so
// the steps may touch widgets and read the engine's fields at rest. The log records show
// nothing until the run ends: the engine's thread writes them to the logs itself, between
// steps, so neither a thread switch nor a copy of a record is made for each. The progress
// position, which the counters follow on the same line, travels with the next step.
#pragma once

#include "import/ThreadImportar.h"

#include <QThread>

#include <exception>
#include <filesystem>
#include <functional>
#include <string>

class THiloImportar final : public QThread {
    Q_OBJECT
public:
    // `destino` receives the steps on the thread of `contexto`, which must outlive this
    // object; its Registro receives the log records on the engine's thread, so it is read
    // only within a step or once the run has ended. Starts with start(); the owner waits for
    // finished() before destroying it.
    THiloImportar(std::filesystem::path archivo, ObservadorConRegistro& destino, QObject& contexto,
                  TThreadImportar::FuenteLineas fuente = {});
    ~THiloImportar() override;

    TThreadImportar& Motor() { return motor_; }
    // The stop request, seen by the engine between lines.
    void Terminate() { motor_.Terminate(); }
    // An error that ended the run outside its steps (out of memory, an unreadable line
    // source...); none after a run that ended through MostrarFin or AvisarErrorApertura.
    std::exception_ptr Fallo() const { return fallo_; }

protected:
    void run() override;

private:
    class Puente final : public ObservadorImportacion {
    public:
        Puente(ObservadorConRegistro& destino, QObject& contexto)
            : destino_(destino), contexto_(contexto) {}
        void MostrarInicio(const TThreadImportar& h) override;
        void FijarMaximo(const TThreadImportar& h) override;
        void MostrarComienzo(const TThreadImportar& h) override;
        void MostrarProgreso(const TThreadImportar& h) override;
        void MostrarContadores(const TThreadImportar& h) override;
        void RegistrarError(const TThreadImportar& h) override;
        void RegistrarDuplicado(const TThreadImportar& h) override;
        void MostrarFin(const TThreadImportar& h) override;
        void AvisarErrorApertura(const TThreadImportar& h, const std::string& mensaje) override;

    private:
        // Runs the step on the interface thread, after the progress held back since the last.
        void Llevar(const TThreadImportar& h, const std::function<void()>& paso);
        ObservadorConRegistro& destino_;
        QObject& contexto_;
        bool progresoPendiente_ = false;
    };

    Puente puente_;
    TThreadImportar motor_;
    std::exception_ptr fallo_;
};

// Steps touch widgets, so they run on the interface thread only. Each step calls this first
// and does nothing when it returns false. Debug builds report a step run on another thread
// to the handler below (by default a fatal error); release builds do not check.
bool EnHiloInterfaz(const char* paso);
// Replaces the handler (tests count the reports instead); an empty one restores the default.
void FijarAvisoHiloAjeno(std::function<void(const char* paso)> aviso);
