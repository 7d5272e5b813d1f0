#include "platform/storage/ini_storage.hpp"

#include <cmath>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/storage/durable_file.hpp"
#include "platform/storage/ini_text.hpp"

namespace qv {

namespace {

// The environment variable as an absolute path, or empty.
std::filesystem::path absolute_env(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return {};
    std::filesystem::path p(value);
    return p.is_absolute() ? p : std::filesystem::path{};
}

// A name that stays inside the data directory.
bool plain_file_name(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// The file's text as a document, when it holds at least one readable section.
bool read_document(const std::filesystem::path& file, ReadStatus& status, std::string& bytes, IniDocument& doc) {
    FileContents contents = read_file_capped(file, ini_max_file);
    status = contents.status;
    if (status != ReadStatus::ok) return false;
    IniDocument parsed = IniDocument::parse(contents.bytes);
    if (!parsed.has_sections()) return false;
    bytes = std::move(contents.bytes);
    doc = std::move(parsed);
    return true;
}

}  // namespace

std::filesystem::path default_data_dir() {
    std::filesystem::path base = absolute_env("XDG_DATA_HOME");
    if (base.empty()) {
        std::filesystem::path home = absolute_env("HOME");
        // Without a usable home the save file goes to the working directory.
        base = home.empty() ? std::filesystem::path{} : home / ".local" / "share";
    }
    return base / "quorvex";
}

IniStorage::IniStorage(std::filesystem::path dir) : dir_(std::move(dir)) {}

IniStorage::~IniStorage() { close(); }

void IniStorage::open(const std::string& file) {
    close();
    if (!plain_file_name(file)) return;
    file_ = dir_ / file;
    ReadStatus status;
    std::string bytes;
    main_was_good_ = read_document(file_, status, bytes, doc_);
    if (main_was_good_) {
        good_main_ = std::move(bytes);
    } else if (status != ReadStatus::missing) {
        // The main file is there but unreadable, as after a torn write on a
        // filesystem without ordered renames: fall back to the previous good copy.
        std::filesystem::path backup = file_;
        backup += ".bak";
        read_document(backup, status, bytes, doc_);
    }
}

double IniStorage::read_real(const std::string& section, const std::string& key, double fallback) {
    const std::string* text = doc_.find(section, key);
    if (text == nullptr) return fallback;
    return parse_real(*text).value_or(fallback);
}

std::string IniStorage::read_string(const std::string& section, const std::string& key, const std::string& fallback) {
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

bool IniStorage::replace_file(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    return !ec;
}

bool IniStorage::put(const std::string& section, const std::string& key, std::string value) {
    if (file_.empty() || !storable_section(section) || !storable_key(key)) return false;
    doc_.set(section, key, std::move(value));
    dirty_ = true;
    return true;
}

void IniStorage::commit() {
    std::string text = doc_.serialize();
    // A file past the cap would not be read again; the old file stays instead.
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
