#include "platform/web/idb_storage.hpp"

#include <emscripten.h>

namespace qv {
namespace {

// One sync runs at a time; a save made during one is synced right after it,
// so the last save always reaches IndexedDB.
EM_JS(void, js_sync_save_folder, (), {
    const s = Module.qvSave;
    if (s.syncing) { s.again = true; return; }
    s.syncing = true;
    FS.syncfs(false, function done(err) {
        if (err) console.error("quorvex: the save did not reach IndexedDB: " + err);
        else s.synced++;
        if (s.again) { s.again = false; FS.syncfs(false, done); return; }
        s.syncing = false;
    });
});

EM_JS(void, js_load_save_folder, (const char* folder), {
    Module.qvSave = {loaded: false, syncing: false, again: false, synced: 0};
    FS.mkdir(UTF8ToString(folder));
    FS.mount(IDBFS, {}, UTF8ToString(folder));
    // A browser without IndexedDB (a private window, say) still plays: its saves last the page.
    FS.syncfs(true, function(err) {
        if (err) console.error("quorvex: no saved profile could be read: " + err);
        Module.qvSave.loaded = true;
    });
});

}  // namespace

void load_save_folder() { js_load_save_folder(idb_save_dir); }

bool save_folder_loaded() { return EM_ASM_INT({ return Module.qvSave.loaded ? 1 : 0; }) != 0; }

int saves_synced() { return EM_ASM_INT({ return Module.qvSave.synced; }); }

void flush_save_folder() { js_sync_save_folder(); }

IdbStorage::IdbStorage() : IniStorage(idb_save_dir) {}

void IdbStorage::close() {
    const bool wrote = has_unsaved_changes();
    IniStorage::close();
    if (wrote) js_sync_save_folder();
}

}  // namespace qv
