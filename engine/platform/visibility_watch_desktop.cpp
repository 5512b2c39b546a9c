/*
 * Discards the callback without calling it, so watching() stays false for the watch's whole life.
 */
#include "engine/platform/visibility_watch.h"

namespace engine {

VisibilityWatch::VisibilityWatch(std::function<void(bool hidden)>) {}

VisibilityWatch::~VisibilityWatch() = default;

bool VisibilityWatch::watching() const { return false; }

}  // namespace engine
