#include "engine/platform/gl_driver_warmup.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <thread>

namespace engine {

namespace {

// Joined at the latest when the program ends, as a run may end before it opens its window.
struct Worker {
    std::thread thread;
    void* display = nullptr;
    int (*close)(void*) = nullptr;
    ~Worker() {
        if (thread.joinable()) thread.join();
    }
} worker;

void WarmUp() {
    // The libraries SDL opens for an X11 window with GL; they stay open.
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    void* glx = dlopen("libGL.so.1", RTLD_NOW | RTLD_GLOBAL);
    if (!x11 || !glx) return;
    using OpenDisplay = void* (*)(const char*);
    using CloseDisplay = int (*)(void*);
    using DefaultScreen = int (*)(void*);
    using QueryExtensions = const char* (*)(void*, int);
    const auto open = reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay"));
    const auto close = reinterpret_cast<CloseDisplay>(dlsym(x11, "XCloseDisplay"));
    const auto screen = reinterpret_cast<DefaultScreen>(dlsym(x11, "XDefaultScreen"));
    const auto query = reinterpret_cast<QueryExtensions>(dlsym(glx, "glXQueryExtensionsString"));
    if (!open || !close || !screen || !query) return;
    void* display = worker.display = open(nullptr);
    if (!display) return;
    worker.close = close;
    // GLX's first question about a display loads and sets up its driver.
    query(display, screen(display));
}

// SDL picks Wayland over X only when told to; it then needs no GLX.
bool WindowsGoThroughX() {
    const char* display = std::getenv("DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return display && *display && (!driver || !*driver || std::strcmp(driver, "x11") == 0);
}

}  // namespace

void StartGlDriverWarmUp() {
    if (worker.thread.joinable() || !WindowsGoThroughX()) return;
    worker.thread = std::thread(WarmUp);
}

void FinishGlDriverWarmUp() {
    if (worker.thread.joinable()) worker.thread.join();
}

void EndGlDriverWarmUp() {
    FinishGlDriverWarmUp();
    if (worker.display) worker.close(worker.display);
    worker.display = nullptr;
}

}  // namespace engine
