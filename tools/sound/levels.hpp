#pragma once
// Levels of a finished sound: how loud it is heard, its DC offset, and the
// steps that bring every sound of the game to one mix.
#include "synth.hpp"

namespace snd {

// Loudness in dB relative to full scale: the mean power of the 20 ms
// windows (10 ms apart) that are no more than 20 dB below the loudest one.
// The gate keeps a short hit and its silent tail from counting as quiet. A
// full-scale sine reads about -3 dB; silence reads -200.
double loudness_db(const Samples& s);

// The mean sample value.
double dc_offset(const Samples& s);

// Takes out slow drift below about 20 Hz and then whatever mean remains, so
// the sound swings about zero.
void remove_dc(Samples& s);
// Takes out only the mean, which keeps a loop's two ends meeting as before.
void remove_mean(Samples& s);

// Scales the sound to `target_db` of loudness. Peaks that would pass
// `ceiling` are rounded off by a soft limiter rather than clipped, and the
// gain is raised again for what the limiting took, so a sound of sharp hits
// still reaches the level of a sustained one.
void set_loudness(Samples& s, double target_db, double ceiling);

}  // namespace snd
