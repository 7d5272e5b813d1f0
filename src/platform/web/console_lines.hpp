#pragma once
// An output stream whose every line is one console.log message of the page,
// whole: nothing else written to the console can fall inside a line.
#include <ostream>
#include <streambuf>
#include <string>

namespace qv {

class ConsoleLines : public std::ostream {
public:
    ConsoleLines() : std::ostream(&buffer_) {}

private:
    class Buffer : public std::streambuf {
    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;

    private:
        void put(char c);
        std::string line_;
    };
    Buffer buffer_;
};

}  // namespace qv
