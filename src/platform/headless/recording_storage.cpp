/*
 * Forwards each call to the inner storage and gathers the keys used between open and close in two
 * comma-joined lists, which close logs as one event. Keys are listed without their section, and
 * once more for each repeated call.
 */
#include "platform/headless/recording_storage.hpp"

namespace qv {

void RecordingStorage::open(const std::string& file) {
    // This logs the earlier file's keys before the lists are cleared below.
    if (open_) close();  // as the storage itself does
    open_ = true;
    file_ = file;
    read_.clear();
    wrote_.clear();
    inner_.open(file);
}

double RecordingStorage::read_real(const std::string& section, const std::string& key, double fallback) {
    append(read_, key);
    return inner_.read_real(section, key, fallback);
}

std::string RecordingStorage::read_string(const std::string& section, const std::string& key,
                                          const std::string& fallback) {
    append(read_, key);
    return inner_.read_string(section, key, fallback);
}

void RecordingStorage::write_real(const std::string& section, const std::string& key, double value) {
    append(wrote_, key);
    inner_.write_real(section, key, value);
}

bool RecordingStorage::write_string(const std::string& section, const std::string& key, const std::string& value) {
    // The inner write comes first, since a value it refuses must not be listed as written.
    bool ok = inner_.write_string(section, key, value);
    if (ok) append(wrote_, key);
    return ok;
}

void RecordingStorage::close() {
    inner_.close();
    if (!open_) return;  // nothing was open: nothing read or written
    open_ = false;
    log_.add({"save_file", {{"file", file_}, {"read", read_}, {"wrote", wrote_}}});
}

}  // namespace qv
