#pragma once
// The player's sound settings, kept in the [audio] section of the desktop's
// settings file ($XDG_CONFIG_HOME/quorvex/settings.ini):
//
//   [audio]
//   music_volume=100     ; 0 to 100, the looping tunes (sounds named music_...)
//   effects_volume=100   ; 0 to 100, every other sound
//   muted=0              ; 1: nothing is heard (M switches it)
//
// A missing file, section or key gives the default; a value that is not a
// whole number in range is ignored. Writing keeps every other section and key
// of the file as it was and replaces the file atomically; a file that stands
// there but cannot be read (too large, not a regular file) is left alone.
#include <filesystem>

namespace qv {

struct AudioSettings {
    int music_volume = 100;
    int effects_volume = 100;
    bool muted = false;
    bool operator==(const AudioSettings&) const = default;
};

AudioSettings read_audio_settings(const std::filesystem::path& file);
// False when the file could not be written; the settings then hold for this session only.
bool write_audio_settings(const std::filesystem::path& file, const AudioSettings& settings);

}  // namespace qv
