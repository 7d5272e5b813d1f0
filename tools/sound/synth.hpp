#pragma once
// The sound builder's building blocks: mono sample buffers at 44.1 kHz and
// the envelopes and mixing every sound is made from.
#include <cstddef>
#include <vector>

namespace snd {

inline constexpr int sample_rate = 44100;
inline constexpr double pi = 3.14159265358979323846;

using Samples = std::vector<double>;

std::size_t samples_for(double seconds);
double seconds_at(std::size_t sample);
double note_hz(int midi_note);  // 69 is A4, 440 Hz

// Rises linearly over `attack` seconds, then falls away exponentially with
// time constant `decay`: the shape of a plucked or struck sound.
double strike(double t, double attack, double decay);
// Linear attack, hold, linear release: a note held for `length` seconds, its
// release starting at `length`.
double held_note(double t, double attack, double length, double release);

// Adds `src` times `gain` into `dst` from sample `at`, growing `dst` to fit.
void mix_into(Samples& dst, const Samples& src, std::size_t at, double gain);
// Adds into a loop of fixed length: what runs past its end continues at its
// start, so a tail ringing over the loop point is heard on the way round.
void mix_wrapped(Samples& loop, const Samples& src, std::size_t at, double gain);
// Short linear fades at both ends, so playback starts and stops on silence.
void fade_edges(Samples& s, double seconds);

}  // namespace snd
