#pragma once

namespace engine {

// Where a window's frames are drawn: into an image of their own, which is
// copied to the window and kept for reading back (shots), or straight into
// the window's own framebuffer, which saves a full-screen copy every frame
// but keeps nothing to read back once the frame is shown.
enum class WindowFrames { Kept, Direct };

}  // namespace engine
