#include <emscripten/emscripten.h>

#include <array>

#include "engine/core/log.h"
#include "engine/platform/persistent_storage.h"

// The JavaScript half is engine/platform/web/persistent_storage.js
// (Module.persistentStorage); this side reads its state and logs for it.

namespace engine {

namespace {

// Copies Module.persistentStorage[field] (a text) into `buffer`.
EM_JS(void, CopyStorageText, (const char* field, char* buffer, int size), {
    var storage = Module['persistentStorage'];
    var text = storage ? String(storage[UTF8ToString(field)] || "") : "the page was built without its storage script";
    stringToUTF8(text, buffer, size);
});

std::string StorageText(const char* field) {
    std::array<char, 512> buffer{};
    CopyStorageText(field, buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
}

bool& FailureReported() {
    static bool reported = false;
    return reported;
}

}  // namespace

std::string PersistentStorage::Folder() { return "/persistent"; }

std::string PersistentStorage::Problem() { return StorageText("problem"); }

void PersistentStorage::FilesChanged() {
    MAIN_THREAD_ASYNC_EM_ASM({
        var storage = Module['persistentStorage'];
        if (storage && storage.changed) storage.changed();
    });
}

}  // namespace engine

// Called by the JavaScript half when a copy to IndexedDB failed.
extern "C" EMSCRIPTEN_KEEPALIVE void varnok_persistent_storage_failed() {
    bool& reported = engine::FailureReported();
    if (reported) return;
    reported = true;
    engine::Log::Error("Persistent storage: the browser did not keep the latest files (" +
                       engine::StorageText("lastFailure") + "); they stay in memory for this visit");
}
