// A Standard MIDI File played once through a General MIDI soundfont, to the sound device or
// into a WAV file. Whatever is missing (a sound device, a soundfont, a MIDI file) leaves the
// player closed, and a closed player stays silent.
#pragma once

#include <filesystem>
#include <memory>

namespace audio {

class ReproductorMidi {
public:
    // Opens `midi` for the sound device or, when `wav` is given, for that file instead.
    explicit ReproductorMidi(const std::filesystem::path& midi,
                             const std::filesystem::path& wav = {});
    // Stops the music.
    ~ReproductorMidi();
    ReproductorMidi(const ReproductorMidi&) = delete;
    ReproductorMidi& operator=(const ReproductorMidi&) = delete;

    bool Abierto() const { return e_ != nullptr; }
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
