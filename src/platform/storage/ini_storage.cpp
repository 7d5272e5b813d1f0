#include "platform/storage/ini_storage.hpp"

#include <cmath>
#include <system_error>
#include <utility>

#include "platform/storage/durable_file.hpp"
#include "platform/storage/ini_text.hpp"
#include "platform/storage/xdg_dirs.hpp"

namespace qv {

namespace {

// A name that stays inside the data directory.
bool plain_file_name(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace

// A copy is complete when it is known to hold all that was written to it:
// - a copy that starts with the begin line (every copy this game writes) is
//   complete once the end line follows somewhere after it: a write cut short
//   anywhere loses the end line;
// - a copy without the begin line (older builds, other tools, a hand edit) is
//   complete when its last line ends with a newline, as every line such a
//   writer finished does.
// An incomplete copy is only read when no complete one exists, and it never
// becomes the backup.
bool complete_copy(std::string_view text) {
    if (!text.starts_with(save_begin_line)) return text.ends_with('\n');
    // The end line counts only as a whole line of its own.
    for (std::size_t at = text.find(save_end_line, save_begin_line.size()); at != std::string_view::npos;
         at = text.find(save_end_line, at + 1))
        if (text[at - 1] == '\n') return true;
    return false;
}

namespace {

// What one copy on disk holds.
struct Copy {
    ReadStatus status = ReadStatus::missing;
    bool readable = false;  // at least one readable section
    bool complete = false;
    std::string bytes;
    IniDocument doc;
};

Copy read_copy(const std::filesystem::path& file) {
    Copy c;
    FileContents contents = read_file_capped(file, ini_max_file);
    c.status = contents.status;
    if (c.status != ReadStatus::ok) return c;
    c.doc = IniDocument::parse(contents.bytes);
    c.readable = c.doc.has_sections();
    c.complete = c.readable && complete_copy(contents.bytes);
    c.bytes = std::move(contents.bytes);
    return c;
}

std::string known_key(std::string_view section, std::string_view key) {
    std::string k(section);
    k += '\0';  // cannot occur in a storable name
    k += key;
    return k;
}

}  // namespace

std::string sealed_text(std::string_view body) {
    std::string text(save_begin_line);
    text += body;
    text += save_end_line;
    return text;
}

std::filesystem::path default_data_dir() {
    // Without a usable home the save file goes to the working directory.
    return xdg_base_dir("XDG_DATA_HOME", ".local/share") / "quorvex";
}

IniStorage::IniStorage(std::filesystem::path dir) : dir_(std::move(dir)) {}

void IniStorage::open(const std::string& file) {
    close();
    if (!plain_file_name(file)) return;
    file_ = dir_ / file;
    remove_stale_temporaries();
    Copy main = read_copy(file_);
    main_was_good_ = main.complete;
    if (main.complete) {
        doc_ = std::move(main.doc);
        good_main_ = std::move(main.bytes);
        return;
    }
    if (main.status == ReadStatus::missing) return;  // deleted on purpose: a fresh profile
    // The main copy is there but torn or unreadable, as after a crash on a
    // filesystem without ordered writes: the previous good copy is read instead.
    std::filesystem::path backup_path = file_;
    backup_path += ".bak";
    Copy backup = read_copy(backup_path);
    if (backup.complete || (backup.readable && !main.readable))
        doc_ = std::move(backup.doc);
    else if (main.readable)
        doc_ = std::move(main.doc);  // the best there is
}

double IniStorage::read_real(const std::string& section, const std::string& key, double fallback) {
    known_.insert(known_key(section, key));
    const std::string* text = doc_.find(section, key);
    if (text == nullptr) return fallback;
    return parse_real(*text).value_or(fallback);
}

std::string IniStorage::read_string(const std::string& section, const std::string& key, const std::string& fallback) {
    known_.insert(known_key(section, key));
    const std::string* text = doc_.find(section, key);
    return text == nullptr ? fallback : *text;
}

void IniStorage::write_real(const std::string& section, const std::string& key, double value) {
    if (std::isfinite(value)) put(section, key, format_real(value));
}

bool IniStorage::write_string(const std::string& section, const std::string& key, const std::string& value) {
    return storable_value(value) && put(section, key, value);
}

void IniStorage::close() {
    // A failed write is not reported: the game goes on with what it holds in memory.
    if (dirty_) commit();
    file_.clear();
    doc_ = IniDocument{};
    good_main_.clear();
    main_was_good_ = false;
    dirty_ = false;
}

void IniStorage::remove_stale_temporaries() {
    // Only a save cut short (a kill, a power cut) leaves one: every write
    // renames its temporary file or removes it before it returns.
    for (const char* copy : {".tmp", ".bak.tmp"}) {
        std::filesystem::path temp = file_;
        temp += copy;
        std::error_code ignored;
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(temp, ignored)))
            std::filesystem::remove(temp, ignored);
    }
}

bool IniStorage::replace_file(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    return !ec;
}

bool IniStorage::put(const std::string& section, const std::string& key, std::string value) {
    if (file_.empty() || !storable_section(section) || !storable_key(key)) return false;
    doc_.set(section, key, std::move(value));
    known_.insert(known_key(section, key));
    dirty_ = true;
    return true;
}

void IniStorage::commit() {
    // A file past the cap would not be read again. The game's own keys always
    // go in; foreign entries give way, the last first, until the text fits.
    const std::size_t room = ini_max_file - save_begin_line.size() - save_end_line.size();
    if (doc_.serialized_size() > room)
        doc_.shed(room, [this](std::string_view section, std::string_view key) {
            return known_.count(known_key(section, key)) != 0;
        });
    std::string text = sealed_text(doc_.serialize());
    if (text.size() > ini_max_file || !create_private_directories(dir_)) return;
    if (main_was_good_) {
        // Without a fresh backup the main file is still replaced atomically,
        // so the save goes ahead; the older backup stays.
        std::filesystem::path backup = file_;
        backup += ".bak";
        write_atomically(backup, good_main_);
    }
    write_atomically(file_, text);
}

void IniStorage::write_atomically(const std::filesystem::path& target, std::string_view bytes) {
    std::filesystem::path temp = target;
    temp += ".tmp";
    if (!write_file_synced(temp, bytes) || !replace_file(temp, target)) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return;
    }
    sync_directory(dir_.empty() ? std::filesystem::path(".") : dir_);
}

}  // namespace qv
