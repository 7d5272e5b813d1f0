#pragma once
// The tune's band: each call renders one note or hit, tail included, to be
// mixed into the loop at its start.
#include "synth.hpp"

namespace snd {

Samples lead_note(int midi, double seconds);                      // a soft square lead with a little vibrato
Samples bass_note(int midi, double seconds);                      // a round plucked bass
Samples chord_chop(const int* midis, int count, double seconds);  // an off-beat keyboard chop
Samples kick();
Samples snare();
Samples hat();

}  // namespace snd
