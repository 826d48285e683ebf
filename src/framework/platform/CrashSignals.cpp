#include "framework/platform/CrashSignals.h"

#include <signal.h>

#include <array>
#include <cstddef>

namespace KRN::Platform {

namespace {

constexpr std::array<int, 7> kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT, SIGHUP};

volatile CrashHandler crashHandler = nullptr;
volatile sig_atomic_t handlerRan = 0;
std::array<struct sigaction, kCrashSignals.size()> previousActions{};
bool installed = false;
// A stack overflow leaves no stack to run the handler on: it runs on this one.
alignas(16) char alternateStack[64 * 1024];

size_t IndexOf(int signal) {
    for (size_t i = 0; i < kCrashSignals.size(); ++i) {
        if (kCrashSignals[i] == signal) {
            return i;
        }
    }
    return kCrashSignals.size();
}

void OnCrashSignal(int signal, siginfo_t* info, void*) {
    const CrashHandler handler = crashHandler;
    if (handler != nullptr && handlerRan == 0) {
        handlerRan = 1;
        handler();
    }
    const size_t index = IndexOf(signal);
    if (index < kCrashSignals.size()) {
        sigaction(signal, &previousActions[index], nullptr);
    }
    // A fault the processor raised happens again when this returns, now under the previous
    // handler; a signal sent by someone (abort, kill) is sent again, delivered on return.
    if (info == nullptr || info->si_code <= 0) {
        raise(signal);
    }
}

}  // namespace

void SetCrashHandler(CrashHandler handler) {
    if (handler != nullptr && !installed) {
        stack_t current{};
        if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) != 0) {
            stack_t stack{};
            stack.ss_sp = alternateStack;
            stack.ss_size = sizeof alternateStack;
            sigaltstack(&stack, nullptr);
        }
        struct sigaction action {};
        action.sa_sigaction = &OnCrashSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        for (size_t i = 0; i < kCrashSignals.size(); ++i) {
            sigaction(kCrashSignals[i], &action, &previousActions[i]);
        }
        installed = true;
    } else if (handler == nullptr && installed) {
        for (size_t i = 0; i < kCrashSignals.size(); ++i) {
            sigaction(kCrashSignals[i], &previousActions[i], nullptr);
        }
        installed = false;
    }
    handlerRan = 0;
    crashHandler = handler;
}

}  // namespace KRN::Platform
