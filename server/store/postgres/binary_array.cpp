#include "binary_array.hpp"

namespace qv::server {

// Network byte order throughout: dimensions, whether there are nulls, the
// element type, each dimension's length and lower bound, then every value
// as its length and its bytes.
BinaryArray::BinaryArray(std::uint32_t element, std::size_t count) {
    put32(1);
    put32(0);
    put32(element);
    put32(static_cast<std::uint32_t>(count));
    put32(1);
}

void BinaryArray::put32(std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes_.push_back(static_cast<char>((v >> shift) & 0xff));
}

void BinaryArray::add_text(std::string_view value) {
    put32(static_cast<std::uint32_t>(value.size()));
    bytes_.append(value);
}

void BinaryArray::add_bigint(std::int64_t value) {
    put32(8);
    const auto v = static_cast<std::uint64_t>(value);
    put32(static_cast<std::uint32_t>(v >> 32));
    put32(static_cast<std::uint32_t>(v));
}

}  // namespace qv::server
