#pragma once
// An INI text held in memory: named sections of key=value entries, in file
// order. Parsing never fails: what cannot be read is left out.
//
// How a text is read:
// - a UTF-8 byte order mark at the start is skipped; lines end at '\n', and a
//   '\r' before it is dropped, so CRLF files read the same;
// - blank lines and lines starting with ';' or '#' are comments;
// - "[name]" starts a section, blanks around the brackets and the name allowed;
//   a section that appears again continues the first one;
// - "key=value": the key is trimmed of spaces and tabs, the value is everything
//   after the first '=' exactly as it stands, so a stored text keeps its spaces;
// - when a key appears twice in a section the later line wins, as when a line
//   is appended to the file; the key keeps the place of its first line;
// - garbage is skipped line by line: a line without '=', an empty key, a line
//   longer than ini_max_line, a line holding control characters (tabs aside,
//   NUL included) or invalid UTF-8, and a malformed header, after which entries
//   are dropped up to the next good header, as are entries before any header.
// Writing the text back keeps every section and entry that was read, in order;
// comments and garbage are not kept.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

constexpr std::size_t ini_max_line = 4096;

class IniDocument {
public:
    static IniDocument parse(std::string_view text);
    std::string serialize() const;

    // Null when the section or the key is absent.
    const std::string* find(std::string_view section, std::string_view key) const;
    // Replaces the value in place, or appends the entry (and the section).
    void set(std::string_view section, std::string_view key, std::string value);
    bool has_sections() const { return !sections_.empty(); }
    // The length of serialize()'s text, without building it.
    std::size_t serialized_size() const;
    // Drops entries that `keep` does not want, the last first, until the text
    // fits in `limit` bytes or nothing more can go; a section that this
    // leaves empty goes too. Returns the serialized size afterwards.
    using KeepEntry = std::function<bool(std::string_view section, std::string_view key)>;
    std::size_t shed(std::size_t limit, const KeepEntry& keep);

private:
    using Index = std::map<std::string, std::size_t, std::less<>>;
    struct Entry {
        std::string key, value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
        Index keys;  // key -> position in entries; a map so that hostile files cost n log n
    };

    static void put(Section& s, std::string_view key, std::string value);
    // Position of the named section, appended when new.
    std::size_t section_at(std::string_view name);

    std::vector<Section> sections_;
    Index section_index_;
};

}  // namespace qv
