/*
 * Formats finite doubles with snprintf; infinities and NaN give "0", and whole values from 1e15 up
 * take two decimals.
 */
#include "core/number_text.hpp"

#include <cmath>
#include <cstdio>

namespace qv {

std::string number_text(double value) {
    if (!std::isfinite(value)) return "0";
    char buf[64];
    if (value == std::floor(value) && std::abs(value) < 1e15)
        std::snprintf(buf, sizeof buf, "%.0f", value);
    else
        std::snprintf(buf, sizeof buf, "%.2f", value);
    return buf;
}

}  // namespace qv
