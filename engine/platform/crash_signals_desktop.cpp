#include "engine/platform/crash_signals.h"

#include <csignal>
#include <cstdlib>

namespace engine {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGABRT, SIGILL, SIGFPE};
constexpr int kCount = sizeof kSignals / sizeof kSignals[0];

struct sigaction previous[kCount];
void (*volatile installed)(int) = nullptr;
// A stack of its own, so a handler still runs after a stack overflow.
alignas(16) char alternateStack[64 * 1024];

void OnSignal(int signal, siginfo_t* info, void*) {
    if (void (*handler)(int) = installed) handler(signal);
    for (int i = 0; i < kCount; ++i) {
        if (kSignals[i] == signal) sigaction(signal, &previous[i], nullptr);
    }
    // A fault the processor raised happens again when the handler returns,
    // now to the one that handled it before, with its own place (what a
    // sanitizer reports); a signal sent (raise, abort, kill) is sent again.
    if (info == nullptr || info->si_code <= 0) raise(signal);
}

}  // namespace

void InstallCrashHandler(void (*handler)(int signal)) {
    if (installed) RemoveCrashHandler();
    // A sanitizer may have set a stack of its own: it is kept.
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) != 0) {
        stack_t stack{};
        stack.ss_sp = alternateStack;
        stack.ss_size = sizeof alternateStack;
        sigaltstack(&stack, nullptr);
    }
    installed = handler;
    struct sigaction action{};
    action.sa_sigaction = OnSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kCount; ++i) sigaction(kSignals[i], &action, &previous[i]);
}

void RemoveCrashHandler() {
    if (!installed) return;
    for (int i = 0; i < kCount; ++i) sigaction(kSignals[i], &previous[i], nullptr);
    installed = nullptr;
}

}  // namespace engine
