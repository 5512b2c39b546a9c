#pragma once

namespace engine {

// Whether the audio device may be opened on a worker thread. A desktop's
// drivers open from any thread, and a missing sound card costs a failed open
// and SDL's wait for its device watcher (about 100 ms) that the first frame
// need not wait for. A page's sound lives in the browser's own thread (Web
// Audio) and opens at once, so there it opens where it is asked for.
#ifdef __EMSCRIPTEN__
inline constexpr bool kAudioOpensOffMainThread = false;
#else
inline constexpr bool kAudioOpensOffMainThread = true;
#endif

}  // namespace engine
