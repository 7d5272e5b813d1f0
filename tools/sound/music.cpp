// music_1: a cheerful bouncing tune in C major at 140 beats a minute, eight
// bars of lead, bass, off-beat chords and drums. The last bar climbs back to
// the opening C and plays through to the loop point, so the repeat goes on
// without a gap.
#include "instruments.hpp"
#include "sounds.hpp"

namespace snd {
namespace {

constexpr int beats_per_minute = 140;  // 18900 samples a beat: the loop is a whole number of samples
constexpr int bars = 8;
constexpr int beats_per_bar = 4;

struct Note {
    double beat;   // from the loop's start
    double beats;  // how long it is held
    int midi;
};

// The melody, bar by bar (C, G, Am, F, C, G, F, G). Bar 8 runs from B4 up
// and back, its last note leading into the opening C; a tail that rings past
// the loop point is heard at its start (mix_wrapped).
constexpr Note melody[] = {
    {0, .5, 72},    {.5, .5, 76},   {1, 1, 79},   {2, .5, 76},    {2.5, .5, 79},  {3, 1, 84},     {4, 1, 83},
    {5, .5, 79},    {5.5, .5, 74},  {6, 1.5, 79}, {8, .5, 81},    {8.5, .5, 79},  {9, 1, 76},     {10, .5, 72},
    {10.5, .5, 76}, {11, 1, 81},    {12, .5, 79}, {12.5, .5, 77}, {13, .5, 76},   {13.5, .5, 74}, {14, 1.5, 72},
    {16, .5, 72},   {16.5, .5, 76}, {17, 1, 79},  {18, .5, 76},   {18.5, .5, 79}, {19, 1, 84},    {20, 1, 86},
    {21, .5, 83},   {21.5, .5, 79}, {22, 1, 83},  {23, 1, 86},    {24, .5, 84},   {24.5, .5, 81}, {25, 1, 77},
    {26, .5, 81},   {26.5, .5, 79}, {27, 1, 77},  {28, .5, 71},   {28.5, .5, 72}, {29, .5, 74},   {29.5, .5, 76},
    {30, .5, 77},   {30.5, .5, 74}, {31, .5, 71}, {31.5, .5, 74},
};

struct Chord {
    int root;      // the bass's root
    int triad[3];  // the off-beat chop, around middle C
};

constexpr Chord chords[bars] = {
    {48, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}},
    {48, {60, 64, 67}}, {43, {59, 62, 67}}, {41, {60, 65, 69}}, {43, {59, 62, 67}},
};

}  // namespace

Samples make_music() {
    const std::size_t beat = samples_for(60.0 / beats_per_minute);
    const double beat_seconds = 60.0 / beats_per_minute;
    Samples loop(beat * bars * beats_per_bar, 0.0);
    auto at = [beat](double b) { return static_cast<std::size_t>(b * static_cast<double>(beat)); };

    for (const Note& n : melody) mix_wrapped(loop, lead_note(n.midi, n.beats * beat_seconds * 0.92), at(n.beat), 0.32);

    for (int bar = 0; bar < bars; ++bar) {
        const Chord& c = chords[bar];
        // Oom-pah: root, fifth, octave, fifth.
        const int walk[beats_per_bar] = {c.root, c.root + 7, c.root + 12, c.root + 7};
        for (int b = 0; b < beats_per_bar; ++b) {
            double when = bar * beats_per_bar + b;
            mix_wrapped(loop, bass_note(walk[b], beat_seconds * 0.45), at(when), 0.42);
            mix_wrapped(loop, chord_chop(c.triad, 3, beat_seconds * 0.2), at(when + 0.5), 0.07);
            mix_wrapped(loop, b % 2 == 0 ? kick() : snare(), at(when), b % 2 == 0 ? 0.55 : 0.28);
            mix_wrapped(loop, hat(), at(when), 0.09);
            mix_wrapped(loop, hat(), at(when + 0.5), 0.06);
        }
    }
    // A snare and bass pick-up into the loop's first bar.
    mix_wrapped(loop, snare(), at(bars * beats_per_bar - 0.5), 0.2);
    mix_wrapped(loop, bass_note(chords[bars - 1].root + 7, beat_seconds * 0.45), at(bars * beats_per_bar - 0.5), 0.3);
    return loop;
}

}  // namespace snd
