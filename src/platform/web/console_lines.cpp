/*
 * Gathers streamed characters and passes each finished line, without its newline, to the page's
 * console.log.
 */
#include "platform/web/console_lines.hpp"

#include <emscripten.h>

namespace qv {
namespace {

EM_JS(void, js_console_line, (const char* text, int size), {
    console.log(UTF8ToString(text, size));
});

}  // namespace

void ConsoleLines::Buffer::put(char c) {
    if (c != '\n') {
        // Text waits here until its newline comes; flushing the stream does not send it.
        line_ += c;
        return;
    }
    js_console_line(line_.data(), static_cast<int>(line_.size()));
    line_.clear();
}

ConsoleLines::Buffer::int_type ConsoleLines::Buffer::overflow(int_type c) {
    if (!traits_type::eq_int_type(c, traits_type::eof())) put(traits_type::to_char_type(c));
    // Returning eof would tell the stream that the write failed.
    return traits_type::not_eof(c);
}

std::streamsize ConsoleLines::Buffer::xsputn(const char* s, std::streamsize n) {
    for (std::streamsize i = 0; i < n; ++i) put(s[i]);
    return n;
}

}  // namespace qv
