// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "info/Creditos.h"

TCreditos::TCreditos(TEscenarioCreditos& escenario, int anchoImagen, int altoImagen)
    : PosX(anchoImagen), PosY(altoImagen), escenario_(escenario) {
    escenario_.FijarLetra(TEscenarioCreditos::Decorativa);
    // The line height is taken in the decorative letter before "presenta" changes the letter, so
    // the scroll spacing never depends on the second letter.
    h_ = escenario_.AltoLetra();
    escenario_.FijarIntervalo(50);
}

void TCreditos::Tic() {
    if (manejador_ == Texto)
        Timer1Timer();
    else
        Timer1Timer2();
}

void TCreditos::Timer1Timer() {
    if (Paso == 0) {
        // Clearing from PosX on each tick removes both lines at their old place before they are
        // drawn 2 pixels higher.
        escenario_.Borrar(PosX);
        escenario_.Escribir(PosX + 10, PosY, "Bienvenidos a");
        escenario_.Escribir(PosX, PosY + h_, "Brosquinet");
        PosY -= 2;
        // Scrolling stops once the first line is a whole line above the top: with h_ 20, at PosY
        // -20, leaving "Brosquinet" at y 0.
        if (PosY <= -h_) {
            Paso = 1;
            escenario_.FijarIntervalo(1500);
        }
        return;
    }
    // Under "Brosquinet", which stands at the top now; nothing is cleared.
    PosY += 2 * h_;
    escenario_.FijarLetra(TEscenarioCreditos::Presentacion);
    escenario_.Escribir(PosX + 45, PosY, "presenta");
    escenario_.FijarIntervalo(3900);
    escenario_.IniciarMusica();
    manejador_ = Cuadros;
    Paso = 0;
}

void TCreditos::Timer1Timer2() {
    if (Paso == 0) {
        escenario_.FijarIntervalo(1000);
        // The frames sit 40 pixels below the "presenta" line, and the one-second interval set here
        // holds for every later tick.
        escenario_.DibujarCuadro(1, PosX + 15, PosY + 40);
        Paso = 1;
    } else {
        escenario_.DibujarCuadro(2, PosX + 15, PosY + 40);
        Paso = 0;
    }
}
