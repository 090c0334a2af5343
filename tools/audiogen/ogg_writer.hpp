#pragma once
// Writes a mono buffer as an Ogg Vorbis file (libvorbisenc), with a fixed stream serial so the
// same samples always give the same bytes.
#include <string>

#include "synth.hpp"

namespace audiogen {

/// Encodes `b` (samples in [-1, 1]) at `quality` (-0.1 to 1); empty on success, else why not.
std::string writeOgg(const std::string& path, const Buffer& b, float quality);

}  // namespace audiogen
