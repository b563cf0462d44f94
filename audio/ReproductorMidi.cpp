// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio/ReproductorMidi.h"

#include <fluidsynth.h>

#include <array>
#include <mutex>

namespace audio {

namespace {

// The soundfont the library is set up with, then Debian's General MIDI ones.
constexpr std::array<const char*, 3> kSoundfonts = {"/usr/share/sounds/sf2/default-GM.sf2",
                                                    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
                                                    "/usr/share/sounds/sf2/TimGM6mb.sf2"};
// A desktop's sound server first, then the sound card itself.
constexpr std::array<const char*, 2> kDispositivos = {"pulseaudio", "alsa"};

// The library would print every failure on standard error; each one is handled here instead.
void Silenciar() {
    static std::once_flag hecho;
    std::call_once(hecho, [] {
        for (int nivel = FLUID_PANIC; nivel <= FLUID_DBG; ++nivel)
            fluid_set_log_function(nivel, nullptr, nullptr);
    });
}

} // namespace

struct ReproductorMidi::Estado {
    std::string midi;
    fluid_settings_t* ajustes = nullptr;
    fluid_synth_t* sintetizador = nullptr;
    fluid_player_t* reproductor = nullptr;
    fluid_audio_driver_t* dispositivo = nullptr;
    fluid_file_renderer_t* archivo = nullptr;

    Estado() = default;
    Estado(const Estado&) = delete;
    Estado& operator=(const Estado&) = delete;
    // The device or the file goes first: it is what calls into the synthesizer.
    ~Estado() {
        if (dispositivo) delete_fluid_audio_driver(dispositivo);
        if (archivo) delete_fluid_file_renderer(archivo);
        if (reproductor) delete_fluid_player(reproductor);
        if (sintetizador) delete_fluid_synth(sintetizador);
        if (ajustes) delete_fluid_settings(ajustes);
    }

    bool CargarSoundfont() {
        char* propio = nullptr;
        if (fluid_settings_dupstr(ajustes, "synth.default-soundfont", &propio) == FLUID_OK &&
            propio) {
            const bool cargado = fluid_synth_sfload(sintetizador, propio, 1) != FLUID_FAILED;
            fluid_free(propio);
            if (cargado) return true;
        }
        for (const char* sf : kSoundfonts)
            if (fluid_synth_sfload(sintetizador, sf, 1) != FLUID_FAILED) return true;
        return false;
    }

    bool AbrirDispositivo() {
        for (const char* nombre : kDispositivos) {
            fluid_settings_setstr(ajustes, "audio.driver", nombre);
            dispositivo = new_fluid_audio_driver(ajustes, sintetizador);
            if (dispositivo) return true;
        }
        return false;
    }

    bool CrearReproductor() {
        reproductor = new_fluid_player(sintetizador);
        return reproductor && fluid_player_set_loop(reproductor, 1) == FLUID_OK &&
               fluid_player_add_mem(reproductor, midi.data(), midi.size()) == FLUID_OK;
    }
};

ReproductorMidi::ReproductorMidi(std::string midi, const std::filesystem::path& wav) {
    Silenciar();
    // A Standard MIDI File opens with its header chunk.
    if (midi.compare(0, 4, "MThd") != 0) return;
    auto e = std::make_unique<Estado>();
    e->midi = std::move(midi);
    e->ajustes = new_fluid_settings();
    if (!e->ajustes) return;
    // The music's clock is the sound rendered, so a file gets the same timing as the device.
    fluid_settings_setstr(e->ajustes, "player.timing-source", "sample");
    // Loud enough beside other programs' sound, with room left before any clipping.
    fluid_settings_setnum(e->ajustes, "synth.gain", 0.6);
    if (!wav.empty()) {
        fluid_settings_setstr(e->ajustes, "audio.file.name", wav.c_str());
        fluid_settings_setstr(e->ajustes, "audio.file.type", "wav");
    }
    e->sintetizador = new_fluid_synth(e->ajustes);
    if (!e->sintetizador || !e->CargarSoundfont() || !e->CrearReproductor()) return;
    if (wav.empty()) {
        if (!e->AbrirDispositivo()) return;
    } else {
        e->archivo = new_fluid_file_renderer(e->sintetizador);
        if (!e->archivo) return;
    }
    e_ = std::move(e);
}

ReproductorMidi::~ReproductorMidi() {
    Detener();
}

void ReproductorMidi::Reproducir() {
    if (!e_ || fluid_player_get_status(e_->reproductor) != FLUID_PLAYER_READY) return;
    if (fluid_player_play(e_->reproductor) != FLUID_OK || !e_->archivo) return;
    while (fluid_player_get_status(e_->reproductor) == FLUID_PLAYER_PLAYING)
        if (fluid_file_renderer_process_block(e_->archivo) != FLUID_OK) break;
}

const std::string& ReproductorMidi::Midi() const {
    static const std::string kNinguna;
    return e_ ? e_->midi : kNinguna;
}

bool ReproductorMidi::Reproduciendo() const {
    return e_ && fluid_player_get_status(e_->reproductor) == FLUID_PLAYER_PLAYING;
}

void ReproductorMidi::Detener() {
    if (Reproduciendo()) fluid_player_stop(e_->reproductor);
}

} // namespace audio
