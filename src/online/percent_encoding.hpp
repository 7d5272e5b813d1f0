#pragma once
// Percent-encoding of a text for a query value: every byte but the unreserved
// characters (A-Z a-z 0-9 - . _ ~) becomes %XX, so the result decodes to the text.
#include <string>

namespace qv {

std::string percent_encode(const std::string& text);

}  // namespace qv
