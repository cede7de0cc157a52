// The game's sounds, synthesized in code: no sound files ship with the game. Every clip is
// built the same way each time (fixed noise seeds), so runs stay reproducible.
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class SynthClips {
  public:
    /// Button click: a short bright tick, 0.04 s.
    static AudioClipPtr Click();
    /// Coin picked up: two rising tones, 0.4 s.
    static AudioClipPtr Coin();
    /// Nitro fired: a noise whoosh that sweeps up and fades, 0.9 s.
    static AudioClipPtr Nitro();
    /// Engine: a harmonic buzz, 0.5 s, that loops without a seam; raise the pitch to rev it.
    static AudioClipPtr EngineLoop();
    /// Background music: an eight-bar tune at 150 beats a minute, 12.8 s, looping seamlessly.
    static AudioClipPtr Music();
    /// Fuel can picked up: a quick rising arpeggio, 0.45 s.
    static AudioClipPtr Fuel();
    /// Stage won: a short fanfare, 1.3 s.
    static AudioClipPtr Fanfare();
    /// A heavy landing or a crash: a low thump, 0.35 s.
    static AudioClipPtr Thud();
    /// A flip landed: a whirl up into two bright bells, 0.5 s.
    static AudioClipPtr Flip();
    /// The clip for a name ("click", "coin", "nitro", "engine", "music", "fuel", "fanfare",
    /// "thud", "flip"), or null for another name.
    static AudioClipPtr ByName(const std::string& name);
};

}  // namespace engine
