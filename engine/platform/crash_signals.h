#pragma once

namespace engine {

// The signals a crash or a failed assertion ends the process with (a bad
// memory access, an abort, a bad instruction or arithmetic). While a handler
// is installed it runs first, on its own stack where the host has one, and
// must do only what a signal handler may (open, write, close); the signal
// then goes on to whatever handled it before (the default ends the process
// as a crash, a sanitizer reports it), so a crash still exits as one.
// A browser's page has no such signals: there both calls do nothing.
void InstallCrashHandler(void (*handler)(int signal));
// Puts back what handled the signals before.
void RemoveCrashHandler();

}  // namespace engine
