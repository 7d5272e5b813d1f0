#pragma once
// Writing an output file the player asked for (a screenshot, a trace) so that
// every failure is seen: a missing folder, a full disk, /dev/full. The write,
// the flush and the close are all checked.
#include <string>
#include <string_view>

namespace qv {

// Writes `bytes` to `path`, replacing what was there. Returns empty on
// success, else the reason, such as "No space left on device".
std::string write_file_checked(const std::string& path, std::string_view bytes);

}  // namespace qv
