#pragma once

namespace KRN::Platform {

// Runs once when a crash signal stops the program (segmentation fault, bus error, arithmetic
// fault, illegal instruction, abort, quit, hang-up), before the signal takes its usual course:
// the handler that was there before (a sanitizer's report, say) or the default action. It
// must be async-signal-safe: no allocation, no locks, no stdio. Interrupt and terminate are
// not crashes: SDL turns them into a quit, and the game ends as if the window were closed.
using CrashHandler = void (*)();
// Null removes the handler and puts the previous signal handlers back.
void SetCrashHandler(CrashHandler handler);

}  // namespace KRN::Platform
