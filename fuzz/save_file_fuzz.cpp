// The save file's reader on any bytes. Properties: what is written reads back
// to the same text, the size is known without writing, and shedding foreign
// entries keeps the ones asked for and never leaves more than it says.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"
#include "platform/storage/ini_document.hpp"
#include "platform/storage/ini_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qv;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    IniDocument doc = IniDocument::parse(bytes);
    const std::string text = doc.serialize();
    FUZZ_CHECK(doc.serialized_size() == text.size());
    FUZZ_CHECK(IniDocument::parse(text).serialize() == text);

    // Numbers read back exactly whatever text they were read from.
    if (const std::string* v = doc.find("save", "coins")) {
        if (auto n = parse_real(*v)) FUZZ_CHECK(parse_real(format_real(*n)) == n);
    }

    // Keep the keys that start with 'k'; shed the rest down to half the size.
    auto keep = [](std::string_view, std::string_view key) { return key.starts_with('k'); };
    std::size_t left = doc.shed(text.size() / 2, keep);
    const std::string shed = doc.serialize();
    FUZZ_CHECK(left == shed.size());
    FUZZ_CHECK(IniDocument::parse(shed).serialize() == shed);
    // Every kept key is still there with its value. The written text is one
    // "[section]" or "key=value" a line, so it is walked line by line.
    std::string section;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        std::string_view line(text.data() + at, end - at);
        at = end + 1;
        if (line.starts_with('[')) {
            section = std::string(line.substr(1, line.size() - 2));
            continue;
        }
        std::size_t eq = line.find('=');
        std::string_view key = line.substr(0, eq);
        if (!keep(section, key)) continue;
        const std::string* now = doc.find(section, key);
        FUZZ_CHECK(now && *now == line.substr(eq + 1));
    }
    return 0;
}
