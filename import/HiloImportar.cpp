// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "import/HiloImportar.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <utility>

namespace {

// The callback is a function-local static, so it exists at first use. It stays empty until
// FijarAvisoHiloAjeno sets it.
std::function<void(const char*)>& AvisoHiloAjeno() {
    static std::function<void(const char*)> aviso;
    return aviso;
}

} // namespace

// Release builds skip the check and always return true. Debug builds return true only on the
// thread of the application object. Otherwise they call the set callback with the step's name, or
// stop the program through qFatal when no callback is set. The same happens when no
// QCoreApplication exists.
bool EnHiloInterfaz([[maybe_unused]] const char* paso) {
#ifdef NDEBUG
    return true;
#else
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) return true;
    if (AvisoHiloAjeno())
        AvisoHiloAjeno()(paso);
    else
        qFatal("El paso %s de la importación corre fuera del hilo de la interfaz.", paso);
    return false;
#endif
}

// Setting an empty function brings back the qFatal behaviour.
void FijarAvisoHiloAjeno(std::function<void(const char*)> aviso) {
    AvisoHiloAjeno() = std::move(aviso);
}

// motor_ reports to puente_, which forwards each step to destino on contexto's thread.
THiloImportar::THiloImportar(std::filesystem::path archivo, ObservadorConRegistro& destino,
                             QObject& contexto, TThreadImportar::FuenteLineas fuente)
    : puente_(destino, contexto), motor_(std::move(archivo), puente_, std::move(fuente)) {}

// wait blocks until run has returned.
THiloImportar::~THiloImportar() {
    // Reached only once the run has ended; the wait is then immediate.
    wait();
}

// run is the body of the QThread. Any exception from the import is kept in fallo_ for the owner to
// report.
void THiloImportar::run() {
    try {
        motor_.Execute();
    } catch (...) {
        // An error must not end the program from this thread: the dialog reports it.
        fallo_ = std::current_exception();
    }
}

// The lambda runs on contexto_'s thread while the import thread blocks until it returns, so
// capturing h and paso by reference stays valid. A pending progress is shown first, just before
// the step that follows it.
void THiloImportar::Puente::Llevar(const TThreadImportar& h, const std::function<void()>& paso) {
    QMetaObject::invokeMethod(
        &contexto_,
        [&] {
            if (progresoPendiente_) destino_.MostrarProgreso(h);
            progresoPendiente_ = false;
            paso();
        },
        Qt::BlockingQueuedConnection);
}

void THiloImportar::Puente::MostrarInicio(const TThreadImportar& h) {
    Llevar(h, [&] { destino_.MostrarInicio(h); });
}
void THiloImportar::Puente::FijarMaximo(const TThreadImportar& h) {
    Llevar(h, [&] { destino_.FijarMaximo(h); });
}
void THiloImportar::Puente::MostrarComienzo(const TThreadImportar& h) {
    Llevar(h, [&] { destino_.MostrarComienzo(h); });
}
// This only marks the progress as pending. The next Llevar, usually for MostrarContadores, shows
// it, which saves one blocking call per line.
void THiloImportar::Puente::MostrarProgreso(const TThreadImportar&) {
    // The counters follow at once, on the same line: both go in one call.
    progresoPendiente_ = true;
}
void THiloImportar::Puente::MostrarContadores(const TThreadImportar& h) {
    Llevar(h, [&] { destino_.MostrarContadores(h); });
}
// Errors and duplicates go straight into destino's Registro from the import thread, without
// crossing to the interface thread.
void THiloImportar::Puente::RegistrarError(const TThreadImportar& h) {
    destino_.Registro.AgregarError(h);
}
void THiloImportar::Puente::RegistrarDuplicado(const TThreadImportar& h) {
    destino_.Registro.AgregarDuplicado(h);
}
void THiloImportar::Puente::MostrarFin(const TThreadImportar& h) {
    Llevar(h, [&] { destino_.MostrarFin(h); });
}
// mensaje can be taken by reference because Llevar blocks until the dialog has used it.
void THiloImportar::Puente::AvisarErrorApertura(const TThreadImportar& h,
                                                const std::string& mensaje) {
    Llevar(h, [&] { destino_.AvisarErrorApertura(h, mensaje); });
}
