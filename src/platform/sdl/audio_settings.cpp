/*
 * Loads and saves the sound settings as three keys in one section of a shared settings file. Both
 * directions go through read_document, but treat an unreadable file differently: reading falls
 * back to the defaults, while writing gives up. Saving changes the freshly read document, writes
 * it to a temporary file and renames that over the old one.
 */
#include "audio_settings.hpp"

#include <charconv>
#include <optional>
#include <string>

#include "platform/storage/durable_file.hpp"
#include "platform/storage/ini_document.hpp"

namespace qv {
namespace {

constexpr const char* section = "audio";
constexpr std::size_t largest_settings_file = 1 << 20;

// The whole text must be the number: "70%" stops the parse before the end, and "+5" or a leading
// space fails at once. All of these give nullopt, as does a missing key.
std::optional<int> whole_number(const std::string* text, int low, int high) {
    if (!text) return std::nullopt;
    int v = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
    if (ec != std::errc{} || end != text->data() + text->size() || v < low || v > high) return std::nullopt;
    return v;
}

// Empty when a file stands there that cannot be read: it is then not replaced,
// so the other settings in it are not lost.
std::optional<IniDocument> read_document(const std::filesystem::path& file) {
    FileContents f = read_file_capped(file, largest_settings_file);
    if (f.status == ReadStatus::unreadable) return std::nullopt;
    return f.status == ReadStatus::ok ? IniDocument::parse(f.bytes) : IniDocument{};
}

}  // namespace

AudioSettings read_audio_settings(const std::filesystem::path& file) {
    IniDocument doc = read_document(file).value_or(IniDocument{});
    AudioSettings s;
    s.music_volume = whole_number(doc.find(section, "music_volume"), 0, 100).value_or(s.music_volume);
    s.effects_volume = whole_number(doc.find(section, "effects_volume"), 0, 100).value_or(s.effects_volume);
    // Only 0 and 1 pass the range check, so "2" keeps the default.
    s.muted = whole_number(doc.find(section, "muted"), 0, 1).value_or(s.muted) == 1;
    return s;
}

bool write_audio_settings(const std::filesystem::path& file, const AudioSettings& settings) {
    if (file.empty() || !create_private_directories(file.parent_path())) return false;
    // The rest of the file belongs to other settings: read it afresh, change only ours.
    std::optional<IniDocument> read = read_document(file);
    if (!read) return false;
    IniDocument& doc = *read;
    doc.set(section, "music_volume", std::to_string(settings.music_volume));
    doc.set(section, "effects_volume", std::to_string(settings.effects_volume));
    doc.set(section, "muted", settings.muted ? "1" : "0");
    // The temporary file sits beside the target, because a rename cannot cross file systems.
    std::filesystem::path temp = file;
    temp += ".tmp";
    std::error_code ec;
    if (!write_file_synced(temp, doc.serialize())) return false;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // This reuses ec, but the rename's failure is already decided and false is returned either
        // way.
        std::filesystem::remove(temp, ec);
        return false;
    }
    sync_directory(file.parent_path());
    return true;
}

}  // namespace qv
