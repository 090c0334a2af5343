#pragma once
// The clips the generator makes, by family. Each is a file under content/audio and its samples.
#include <string>
#include <vector>

#include "synth.hpp"

namespace audiogen {

struct Clip {
    std::string file;  // relative to content/audio
    Buffer samples;
    float peakDb = -1.5f;  // leaves room for the encoder's overshoot under -1 dBFS
};

/// Engines, siren, weapons, impacts, people, water and the interface.
std::vector<Clip> effectClips();
/// The menu and gameplay loops and the result jingles.
std::vector<Clip> musicClips();
/// The voice lines, spoken by espeak-ng; `error` is set when it cannot be run.
std::vector<Clip> voiceClips(std::string& error);

}  // namespace audiogen
