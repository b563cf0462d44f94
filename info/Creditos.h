// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The About box's credits, step by step on its timer: two lines scroll up on black beside the
// picture, "presenta" follows 1.5 s later, and 3.9 s after it two frames alternate once a
// second. The box draws, keeps the timer and plays the music; this decides what and when.
#pragma once

#include <string_view>

class TEscenarioCreditos {
public:
    enum Letra { Decorativa, Presentacion };

    virtual ~TEscenarioCreditos() = default;
    // Black from `x` to the right edge, top to bottom.
    virtual void Borrar(int x) = 0;
    virtual void FijarLetra(Letra letra) = 0;
    // The height of a line in the current letter, ascent and descent: what a line of text
    // takes, "H" as much as any other, not the height of the glyph.
    virtual int AltoLetra() = 0;
    // `texto` with its top left corner at (x, y).
    virtual void Escribir(int x, int y, std::string_view texto) = 0;
    // Frame 1 or 2, top left corner at (x, y).
    virtual void DibujarCuadro(int cuadro, int x, int y) = 0;
    // The next tick comes `ms` milliseconds after the last one.
    virtual void FijarIntervalo(int ms) = 0;
    virtual void IniciarMusica() = 0;
};

class TCreditos {
public:
    // Starts beside a picture of the given size, its text just below the bottom, in the
    // decorative letter, a tick every 50 ms.
    TCreditos(TEscenarioCreditos& escenario, int anchoImagen, int altoImagen);

    // What the timer runs on each tick: the current handler.
    void Tic();
    // The scrolling, then "presenta".
    void Timer1Timer();
    // The frames.
    void Timer1Timer2();

    enum Manejador { Texto, Cuadros };
    Manejador Actual() const { return manejador_; }
    // Texto: scrolling (0) or "presenta" next (1). Cuadros: frame 1 next (0) or frame 2 (1).
    int Paso = 0;
    // The left edge of the text, and the top of its first line.
    int PosX = 0;
    int PosY = 0;

private:
    TEscenarioCreditos& escenario_;
    Manejador manejador_ = Texto;
    // The height of a line in the decorative letter.
    int h_ = 0;
};
