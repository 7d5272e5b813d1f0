#pragma once
// Every sound the game plays, each made from nothing but oscillators, noise,
// filters and envelopes. Each returns its raw samples: the builder sets the
// level and fades the edges.
#include "synth.hpp"

namespace snd {

Samples make_jump();           // the springy boing of a bounce
Samples make_coins();          // a bright two-note ding
Samples make_shield();         // a shimmering rise as the shield comes up
Samples make_new_highscore();  // a short brass fanfare arpeggio
Samples make_slap_enemy();     // a cartoon slap with a bonk under it
Samples make_rocket_effect();  // a rocket whoosh of about a second
Samples make_crash_fruit();    // a crack and a juicy splat with droplets
Samples make_music();          // the title tune, one seamless loop

}  // namespace snd
