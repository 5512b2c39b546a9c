/*
 * Passes the page's visibility changes to one callback at a time: the newest VisibilityWatch takes
 * the slot from any earlier one, which then reports watching() as false.
 */
#include "engine/platform/visibility_watch.h"

#include <emscripten/html5.h>

#include <utility>

namespace engine {
namespace {

std::function<void(bool hidden)> current;
unsigned long currentId = 0;
unsigned long nextId = 1;

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (current) current(event->hidden != 0);
    return EM_FALSE;
}

}  // namespace

VisibilityWatch::VisibilityWatch(std::function<void(bool hidden)> changed) : id_(nextId++) {
    current = std::move(changed);
    currentId = id_;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
}

VisibilityWatch::~VisibilityWatch() {
    // A watch that was replaced must leave the slot alone, or destroying it would silence its
    // successor.
    if (currentId != id_) return;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    current = nullptr;
    currentId = 0;
}

bool VisibilityWatch::watching() const { return currentId == id_; }

}  // namespace engine
