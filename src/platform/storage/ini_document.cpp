/*
 * Turns INI text into ordered sections and back, with lookups by name on the way. parse() and
 * set() both store through section_at() and put(), which append to the vectors and record each
 * position in a map. Those positions must match the vectors at all times, because find() follows
 * them without checking. shed() is the one operation that removes entries, so it rebuilds the maps
 * before it returns.
 */
#include "platform/storage/ini_document.hpp"

#include <optional>

#include "platform/storage/ini_text.hpp"

namespace qv {

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim_left(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    return s;
}

std::string_view trim_right(std::string_view s) {
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// Tabs are allowed around names; every other control character marks garbage.
bool readable_line(std::string_view line) {
    // The length is taken after the line ending is dropped but before blanks are trimmed, so
    // indentation counts towards the limit.
    if (line.size() > ini_max_line) return false;
    for (char c : line) {
        auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\t') || u == 0x7F) return false;
    }
    return valid_utf8(line);
}

// The name inside "[name]", or nothing when the header is malformed.
std::optional<std::string_view> header_name(std::string_view line) {
    // The size check keeps a lone "]" or "[" from making the substr() length wrap around. Only the
    // last bracket closes the header: "[a]b]" names the section "a]b".
    if (line.size() < 2 || line.back() != ']') return std::nullopt;
    std::string_view name = trim_left(trim_right(line.substr(1, line.size() - 2)));
    if (name.empty()) return std::nullopt;
    return name;
}

}  // namespace

IniDocument IniDocument::parse(std::string_view text) {
    IniDocument doc;
    if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
    std::optional<std::size_t> current;  // the section entries go to; none before a good header
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline; then all the remaining text is taken and the loop
        // ends.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!readable_line(line)) continue;
        // Only the left end is trimmed here: the right end of an entry belongs to its value.
        line = trim_left(line);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            auto name = header_name(trim_right(line));
            // A bad header clears current, so the entries below it are not added to the section
            // before it.
            current = name ? std::optional(doc.section_at(*name)) : std::nullopt;
            continue;
        }
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos || !current) continue;
        std::string_view key = trim_right(line.substr(0, eq));
        // From "  name = a=b " this stores the key "name" and the value " a=b ", with both outer
        // blanks kept.
        if (!key.empty()) put(doc.sections_[*current], key, std::string(line.substr(eq + 1)));
    }
    return doc;
}

std::string IniDocument::serialize() const {
    std::string out;
    // No blank lines between sections: the text never outgrows what was read
    // plus what was written, so it stays within the reader's size cap.
    for (const Section& s : sections_) {
        out += '[';
        out += s.name;
        out += "]\n";
        for (const Entry& e : s.entries) {
            out += e.key;
            out += '=';
            out += e.value;
            out += '\n';
        }
    }
    return out;
}

namespace {

// These two sizes must match what serialize() writes: 3 is the two brackets and the newline, and
// the 2 below is '=' and the newline. shed() relies on them to track the size without building the
// text.
std::size_t header_size(std::string_view name) { return name.size() + 3; }  // "[name]\n"
std::size_t entry_size(std::string_view key, std::string_view value) { return key.size() + value.size() + 2; }

}  // namespace

std::size_t IniDocument::serialized_size() const {
    std::size_t size = 0;
    for (const Section& s : sections_) {
        size += header_size(s.name);
        for (const Entry& e : s.entries) size += entry_size(e.key, e.value);
    }
    return size;
}

// Works in two passes: the first walks backwards, marking entries as gone and lowering the size;
// the second rebuilds the vectors and maps. For "[a]" holding x=1 and y=2 the size is 4 + 4 + 4 =
// 12: a limit of 8 drops y only, while a limit of 7 drops both and then the header, leaving 0. The
// result can stay above the limit when keep() holds on to too much.
std::size_t IniDocument::shed(std::size_t limit, const KeepEntry& keep) {
    std::size_t size = serialized_size();
    bool shed_any = false;
    for (auto s = sections_.rbegin(); s != sections_.rend() && size > limit; ++s) {
        std::vector<Entry>& entries = s->entries;
        std::size_t kept = entries.size();
        for (std::size_t i = entries.size(); i-- > 0 && size > limit;) {
            if (keep(s->name, entries[i].key)) continue;
            size -= entry_size(entries[i].key, entries[i].value);
            entries[i].key.clear();  // keys are never empty: marks the entry as gone
            --kept;
            shed_any = true;
        }
        // The header's bytes are released only once every entry has gone. A section that was
        // already empty is left alone, and its header still counts.
        if (kept == 0 && !entries.empty()) {
            size -= header_size(s->name);
            entries.clear();
        }
    }
    // With nothing marked, the positions in the maps still hold and no rebuild is needed.
    if (!shed_any) return size;
    // Rebuild what the marks changed: the entries, the key indexes, the sections.
    std::vector<Section> sections;
    for (Section& s : sections_) {
        std::erase_if(s.entries, [](const Entry& e) { return e.key.empty(); });
        // The keys map has not been touched yet, so it tells a section emptied here from one that
        // never had entries, which is kept.
        if (s.entries.empty() && s.keys.size() != 0) continue;  // emptied by shedding
        s.keys.clear();
        for (std::size_t i = 0; i < s.entries.size(); ++i) s.keys.emplace(s.entries[i].key, i);
        sections.push_back(std::move(s));
    }
    sections_ = std::move(sections);
    // Dropped sections shift the later ones down, so every recorded position is made anew.
    section_index_.clear();
    for (std::size_t i = 0; i < sections_.size(); ++i) section_index_.emplace(sections_[i].name, i);
    return size;
}

// The pointer refers into the document itself; a later set() or shed() may change or move the
// string, so it should not be held across them.
const std::string* IniDocument::find(std::string_view section, std::string_view key) const {
    auto s = section_index_.find(section);
    if (s == section_index_.end()) return nullptr;
    const Section& sec = sections_[s->second];
    auto k = sec.keys.find(key);
    return k == sec.keys.end() ? nullptr : &sec.entries[k->second].value;
}

void IniDocument::set(std::string_view section, std::string_view key, std::string value) {
    put(sections_[section_at(section)], key, std::move(value));
}

void IniDocument::put(Section& s, std::string_view key, std::string value) {
    auto found = s.keys.find(key);
    if (found != s.keys.end()) {
        s.entries[found->second].value = std::move(value);
        return;
    }
    // The size before the append is the new entry's position, so the map is filled first.
    s.keys.emplace(std::string(key), s.entries.size());
    s.entries.push_back({std::string(key), std::move(value)});
}

// Gives a position rather than a reference, because appending a section can move the others in
// memory; parse() keeps this position from line to line.
std::size_t IniDocument::section_at(std::string_view name) {
    auto found = section_index_.find(name);
    if (found != section_index_.end()) return found->second;
    section_index_.emplace(std::string(name), sections_.size());
    sections_.push_back({std::string(name), {}, {}});
    return sections_.size() - 1;
}

}  // namespace qv
