// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A Standard MIDI File played once, from memory, through a General MIDI soundfont, to the
// sound device or into a WAV file. Whatever is missing (a sound device, a soundfont, MIDI
// data) leaves the player closed, and a closed player stays silent.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace audio {

class ReproductorMidi {
public:
    // Opens the bytes of a Standard MIDI File for the sound device or, when `wav` is given,
    // for that file instead. The player keeps its own copy: no file is read while it plays.
    explicit ReproductorMidi(std::string midi, const std::filesystem::path& wav = {});
    // Stops the music.
    ~ReproductorMidi();
    ReproductorMidi(const ReproductorMidi&) = delete;
    ReproductorMidi& operator=(const ReproductorMidi&) = delete;

    bool Abierto() const { return e_ != nullptr; }
    // The music it plays; empty when closed.
    const std::string& Midi() const;
    // Starts the music; nothing when closed or once started. To the device it returns
    // at once; into a file it returns when the whole piece is written.
    void Reproducir();
    bool Reproduciendo() const;
    void Detener();

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

} // namespace audio
