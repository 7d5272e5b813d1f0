#pragma once
// The save file on disk: an INI text file in the player's data directory.
//
// open() reads the whole file into memory (at most ini_max_file bytes; a larger
// file counts as unreadable); reads come from memory and writes change only
// memory; close() writes the file, and only when something was written.
// Writing is atomic and durable: the new text goes to "<name>.tmp", is fsynced
// and renamed over "<name>", then the directory is fsynced. Before that the
// previous good text is saved the same way as "<name>.bak", so at every instant
// a complete good copy exists.
//
// Torn copies: every copy written starts with the line "; Quorvex save file"
// and ends with "; end of save file". A copy that starts with the first line
// is complete only when the end line follows; a copy without it (older builds,
// other tools) is complete when its last line ends with a newline. When
// "<name>" exists but is not complete, open() reads "<name>.bak" if that is
// complete (else the more readable of the two); a copy that is not complete is
// never copied over the backup. A deleted "<name>" is a fresh profile.
// open() removes the temporary files a save cut short left behind.
//
// Size: the keys read or written through this object since it was made are
// the game's own and are always written. When the text would outgrow the cap,
// the other (foreign) entries are dropped, the last first, until it fits.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/platform.hpp"
#include "platform/storage/ini_document.hpp"

namespace qv {

constexpr std::size_t ini_max_file = 1 << 20;

// The first and last lines of every copy written.
inline constexpr std::string_view save_begin_line = "; Quorvex save file\n";
inline constexpr std::string_view save_end_line = "; end of save file\n";
// The text written for a document whose serialized text is `body`.
std::string sealed_text(std::string_view body);
// Whether a copy's text passes the completeness rule above (its sections aside).
bool complete_copy(std::string_view text);

// $XDG_DATA_HOME/quorvex, else $HOME/.local/share/quorvex. A relative
// XDG_DATA_HOME is ignored, as the XDG base directory rules ask.
std::filesystem::path default_data_dir();

class IniStorage : public Storage {
public:
    // The directory is created (mode 0700, parents too) at the first write.
    explicit IniStorage(std::filesystem::path dir);
    // Writes nothing: a file left open is dropped with its changes. Whoever
    // owns the storage closes it where it ends, through close(), so that a
    // backend's own close (the browser's) runs too.
    ~IniStorage() override = default;
    IniStorage(const IniStorage&) = delete;
    IniStorage& operator=(const IniStorage&) = delete;

    // A name must be a plain file name; another name opens nothing, reads give
    // the fallbacks and writes are refused. Opening while a file is open closes it first.
    void open(const std::string& file) override;
    // The fallback also for a value that is not wholly one finite number.
    double read_real(const std::string& section, const std::string& key, double fallback) override;
    std::string read_string(const std::string& section, const std::string& key, const std::string& fallback) override;
    // A value that is not finite is refused and the key keeps what it held; so
    // is a write under a name that storable_key or storable_section rejects.
    void write_real(const std::string& section, const std::string& key, double value) override;
    // Refuses what storable_value, storable_key or storable_section reject.
    bool write_string(const std::string& section, const std::string& key, const std::string& value) override;
    void close() override;

protected:
    // Whether the open file has changes that close() will write.
    bool has_unsaved_changes() const { return dirty_; }
    // Puts `from` in place of `to` atomically. A seam: a test overrides it to
    // fail as a crash between writing the temporary file and renaming would.
    virtual bool replace_file(const std::filesystem::path& from, const std::filesystem::path& to);

private:
    // Removes "<name>.tmp" and "<name>.bak.tmp" left behind by a save that was cut short.
    void remove_stale_temporaries();
    bool put(const std::string& section, const std::string& key, std::string value);
    void commit();
    // Writes `bytes` to `target` through a synced temporary file; on failure `target` is untouched.
    void write_atomically(const std::filesystem::path& target, std::string_view bytes);

    std::filesystem::path dir_;
    std::filesystem::path file_;  // empty while nothing is open
    IniDocument doc_;
    std::string good_main_;  // the main file's text when it was readable, to become the backup
    bool main_was_good_ = false;
    bool dirty_ = false;
    std::unordered_set<std::string> known_;  // "section\0key" of every key read or written
};

}  // namespace qv
