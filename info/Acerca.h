// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The About box: the author line, the contact address, the version and the licence, and the
// credits that a click sequence on three labels reveals, with their music.
#pragma once

#include "info/Creditos.h"

#include <QDialog>
#include <QFont>
#include <QImage>
#include <QRect>

#include <memory>
#include <string>

class QLabel;
class QPushButton;
class QTimer;
namespace audio {
class ReproductorMidi;
}

class TDlgAcercaDe : public QDialog, private TEscenarioCreditos {
    Q_OBJECT
public:
    // `version`: the text of the version label, in Windows-1252.
    explicit TDlgAcercaDe(const std::string& version, QWidget* padre = nullptr);
    // Stops the music.
    ~TDlgAcercaDe() override;

    // How far the click sequence has come: 0 to 3.
    int Paso = 0;

    // A click on the author line, the version or "e-mail:".
    void Label2Click(QLabel* Sender);
    void ReiniciarSecuencia();
    // A click on the address: the desktop starts a message to it.
    void Label6Click();
    // A click on the first revealed label: the credits.
    void Huevo();
    void MostrarDatos(bool mostrar);
    // The credits once started, for their timer; else null.
    TCreditos* Creditos() { return creditos_.get(); }
    // The music's player once opened; else null.
    const audio::ReproductorMidi* Reproductor() const { return MediaPlayer1.get(); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    // Escape does not close the box.
    void keyPressEvent(QKeyEvent* evento) override;

private:
    // Opens the player on the music, which it plays from memory; without a sound device or a
    // soundfont, the credits run silently.
    void PrepararMusica();

    void Borrar(int x) override;
    void FijarLetra(Letra letra) override;
    int AltoLetra() override;
    void Escribir(int x, int y, std::string_view texto) override;
    void DibujarCuadro(int cuadro, int x, int y) override;
    void FijarIntervalo(int ms) override;
    void IniciarMusica() override;
    // Shows the drawing surface as it stands.
    void Mostrar();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    // The licence.
    QLabel* Label8 = nullptr;
    QPushButton* Button1 = nullptr;
    QLabel* Image1 = nullptr;
    QTimer* Timer1 = nullptr;

    QImage lienzo_;
    // Right of the picture.
    QRect areaTexto_;
    QImage Cuadro1;
    QImage Cuadro2;
    QFont letra_;
    std::unique_ptr<audio::ReproductorMidi> MediaPlayer1;
    std::unique_ptr<TCreditos> creditos_;
};
