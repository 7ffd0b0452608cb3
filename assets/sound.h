#pragma once
// Synthesised match sounds (whistles and crowds) as 16-bit mono wave files,
// and General MIDI tunes composed from fixed seeds.
#include <cstdint>
#include <string>
#include <vector>

namespace art {

// The game mixer's rate: the sounds load without resampling.
inline constexpr int kSampleRate = 44100;

std::vector<uint8_t> EncodeWav(const std::vector<float>& samples);

// The samples of a sound of the manifest by name; throws for an unknown name.
std::vector<float> SynthesiseSound(const std::string& name);

// A standard MIDI file (format 1) of a tune of the manifest by name.
std::vector<uint8_t> ComposeTune(const std::string& name);

}  // namespace art
