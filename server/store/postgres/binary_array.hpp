#pragma once
// A one-dimensional array without nulls in PostgreSQL's binary format, sent as
// one statement parameter: a whole batch's names, fruits or scores in one
// value, with no quoting, so nothing in a value can change how it is read.
#include <cstdint>
#include <string>
#include <string_view>

namespace qv::server {

class BinaryArray {
public:
    // `element` is the type id of the values (text or bigint), `count` how
    // many will be added.
    BinaryArray(std::uint32_t element, std::size_t count);
    void add_text(std::string_view value);
    void add_bigint(std::int64_t value);

    const char* data() const { return bytes_.data(); }
    int size() const { return static_cast<int>(bytes_.size()); }

private:
    void put32(std::uint32_t v);
    std::string bytes_;
};

}  // namespace qv::server
