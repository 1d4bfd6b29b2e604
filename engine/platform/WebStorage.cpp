/*
 * Bridges C++ to Emscripten's IDBFS through small JavaScript functions. Mounting parks the
 * callback in a static and starts an asynchronous read from IndexedDB, whose end calls back
 * through an exported C function. Copies the other way run one at a time.
 */
#include "engine/platform/WebStorage.h"

#include <emscripten.h>

#include <utility>

namespace {

std::function<void()>& readyCallback() {
  static std::function<void()> callback;
  return callback;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void kelp_web_storage_ready() {
  // Moved to a local first, so the running callback may safely lead to a new one being set.
  std::function<void()> ready = std::move(readyCallback());
  if (ready) ready();
}

// clang-format off
EM_JS(void, kelpMountPersistentFolder, (const char* folder), {
  const path = UTF8ToString(folder);
  FS.mkdirTree(path);
  FS.mount(IDBFS, {}, path);
  Module.kelpStorage = { busy: false, again: false, copies: 0 };
  FS.syncfs(true, (error) => {
    if (error) console.error('kelp: the saved data cannot be read (' + error + '); starting with defaults');
    _kelp_web_storage_ready();
  });
});

EM_JS(void, kelpCopyToIndexedDb, (), {
  const storage = Module.kelpStorage;
  if (!storage) return;
  if (storage.busy) {
    // Requests made during a copy fold into one: three calls while busy give one further copy,
    // which starts after the current one and so sees the latest files.
    storage.again = true;
    return;
  }
  const copy = () => {
    storage.busy = true;
    storage.again = false;
    FS.syncfs(false, (error) => {
      if (error) console.error('kelp: the settings cannot be saved in the browser (' + error + ')');
      else storage.copies++;
      storage.busy = false;
      if (storage.again) copy();
    });
  };
  copy();
});

EM_JS(int, kelpCompletedCopies, (), {
  return Module.kelpStorage ? Module.kelpStorage.copies : 0;
});
// clang-format on

namespace kelp {

void WebStorage::mount(std::function<void()> ready) {
  readyCallback() = std::move(ready);
  kelpMountPersistentFolder(kFolder);
}

void WebStorage::persist() {
  kelpCopyToIndexedDb();
}

int WebStorage::completedCopies() {
  return kelpCompletedCopies();
}

}  // namespace kelp
