/*
 * Reads the INI settings and lays them over a Settings that already holds values. A table ties
 * each section and key to a field and to the form its value must have; one loop looks up each key,
 * trims it, checks it and stores it. A missing key or a refused value leaves the field as it was,
 * so sources can be applied in turn, the later one winning.
 */
#include "app/settings_file.hpp"

#include <array>
#include <cctype>

#include "engine/quoted_value.hpp"
#include "platform/common/web_address.hpp"
#include "platform/storage/durable_file.hpp"
#include "platform/storage/ini_document.hpp"
#include "platform/storage/xdg_dirs.hpp"

namespace qv {

namespace {

constexpr std::size_t settings_max_file = 64 * 1024;
constexpr std::size_t address_max = 512;
constexpr std::size_t name_max = 128;

// Decides which check a value must pass. A server differs from an address only in that it may be
// empty, and a code is also kept out of warnings.
enum class Form { address, server, code, name };

struct SettingKey {
    const char* section;
    const char* key;
    std::string Settings::*field;
    Form form;
};

// A new setting needs only a row here, with the array size raised to match; lookup, checking and
// warnings follow from the row.
constexpr std::array<SettingKey, 8> setting_keys{{
    {"online", "server", &Settings::server, Form::server},
    {"online", "access_code", &Settings::access_code, Form::code},
    {"links", "package", &Settings::package, Form::name},
    {"links", "publisher", &Settings::publisher, Form::name},
    {"links", "twitter", &Settings::twitter, Form::address},
    {"links", "facebook", &Settings::facebook, Form::address},
    {"links", "store_web", &Settings::store_web, Form::address},
    {"links", "share", &Settings::share, Form::address},
}};

// A store identifier or a publisher's name: letters, digits, '.', '_', '-' and spaces.
bool valid_name(const std::string& v) {
    if (v.empty() || v.size() > name_max) return false;
    // The character is taken as unsigned because isalnum is undefined for negative values, which
    // bytes above 127 can have as plain char.
    for (unsigned char c : v)
        if (!std::isalnum(c) && c != '.' && c != '_' && c != '-' && c != ' ') return false;
    return true;
}

bool valid(Form form, const std::string& v) {
    switch (form) {
        case Form::address: return valid_web_address(v);
        case Form::server: return v.empty() || valid_web_address(v);
        case Form::code: return valid_access_code(v);
        case Form::name: return valid_name(v);
    }
    return false;
}

// Strips spaces and tabs from both ends; text made only of them becomes empty.
std::string trimmed(const std::string& v) {
    size_t a = v.find_first_not_of(" \t"), b = v.find_last_not_of(" \t");
    return a == std::string::npos ? std::string{} : v.substr(a, b - a + 1);
}

}  // namespace

std::filesystem::path default_settings_file() {
    std::filesystem::path base = xdg_base_dir("XDG_CONFIG_HOME", ".config");
    return base.empty() ? std::filesystem::path{} : base / "quorvex" / settings_file_name;
}

bool valid_web_address(const std::string& a) {
    if (a.size() > address_max || !web_address(a)) return false;
    // A setting is a plain base address: a host right after the scheme, no
    // fragment, quotes or other characters a link would need escaped.
    size_t host_at = a.find("://") + 3;
    // host_at relies on web_address() having accepted the text, so that "://" is present. A slash
    // or colon right after it means that the host is empty.
    if (a[host_at] == '/' || a[host_at] == ':' || !web_origin(a)) return false;
    // As unsigned, bytes from 0x7F up cover both the delete character and everything outside
    // ASCII; as signed char the latter would be negative and pass.
    for (unsigned char c : a)
        if (c >= 0x7F || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\' || c == '#' || c == '`')
            return false;
    return true;
}

bool valid_access_code(const std::string& code) {
    if (code.empty() || code.size() > 64) return false;
    for (unsigned char c : code)
        if (!std::isalnum(c)) return false;
    return true;
}

void apply_settings_text(const std::string& text, const std::string& source, Settings& settings,
                         std::ostream& warnings) {
    IniDocument doc = IniDocument::parse(text);
    for (const SettingKey& k : setting_keys) {
        const std::string* found = doc.find(k.section, k.key);
        // A key that is absent keeps the earlier value, whereas a server key present but empty
        // passes the check and clears an earlier address.
        if (!found) continue;
        std::string value = trimmed(*found);
        // Trailing slashes are dropped, so "/a//" at the end of an address becomes "/a". A lone
        // "/" is kept, as it would otherwise turn into the empty value a server may have.
        if (k.form == Form::address || k.form == Form::server)
            while (value.size() > 1 && value.back() == '/') value.pop_back();
        if (!valid(k.form, value)) {
            // Never echo the access code, even a malformed one.
            warnings << "quorvex: " << source << ": ignoring " << k.section << "." << k.key
                     << (k.form == Form::code ? "" : " = " + quoted_value(value)) << ": not a valid value\n";
            continue;
        }
        settings.*k.field = std::move(value);
    }
}

bool apply_settings_file(const std::filesystem::path& file, Settings& settings, std::ostream& warnings) {
    FileContents contents = read_file_capped(file, settings_max_file);
    // A file that does not exist is normal and gives no warning; other read failures do.
    if (contents.status == ReadStatus::missing) return false;
    if (contents.status != ReadStatus::ok) {
        warnings << "quorvex: cannot read settings file " << file.string() << "\n";
        return false;
    }
    apply_settings_text(contents.bytes, file.string(), settings, warnings);
    return true;
}

}  // namespace qv
