#pragma once
// The save file in a browser: the same INI file and atomic writes as on the
// desktop, in emscripten's in-memory file system under a folder mounted on
// IndexedDB. Every close that wrote something hands the folder to IndexedDB
// in one transaction, so a reload or a closed tab finds either the previous
// save or the new one, never half of one.
#include <string>

#include "platform/storage/ini_storage.hpp"

namespace qv {

// The folder the save file lives in, mounted on IndexedDB.
inline constexpr const char* idb_save_dir = "/save";

// Mounts the save folder and starts reading it back from IndexedDB; the game
// may start once save_folder_loaded() says so.
void load_save_folder();
bool save_folder_loaded();
// Saves handed to IndexedDB and confirmed, since the page loaded.
int saves_synced();
// Hands the save folder to IndexedDB now, whatever was written (a page about
// to be frozen or closed).
void flush_save_folder();

class IdbStorage : public IniStorage {
public:
    IdbStorage();
    // Writes the file as on the desktop, then hands the folder to IndexedDB when it changed.
    void close() override;
};

}  // namespace qv
