#pragma once

namespace engine {

// Loading a desktop's GL driver is a good part of opening the first window:
// Mesa's software driver brings LLVM, about 35 ms to load and more to set
// up. StartGlDriverWarmUp has a worker thread open the X display on a
// connection of its own and ask GLX about it, which loads and sets up the
// driver the window will use, while the game goes on loading.
// FinishGlDriverWarmUp waits for the worker: called before the window is
// made, no two threads set up the display's GL at once (other X calls may
// run beside the worker; Xlib has locked its calls by itself since version
// 1.8). EndGlDriverWarmUp, once the window's GL context is made, closes the
// worker's connection, which frees its copy of the driver's set-up; closed
// before that, it let the driver go and SDL loaded it all over again.
//
// Nothing is started without an X display (no display, or SDL told to use
// another video driver), a second start is ignored, and Finish or End
// without a start return at once. In a browser the page's WebGL is there
// already: all three do nothing.
void StartGlDriverWarmUp();
void FinishGlDriverWarmUp();
void EndGlDriverWarmUp();

}  // namespace engine
