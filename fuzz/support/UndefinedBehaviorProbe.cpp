// Not a reader: an input of "int N" doubles N as an int, "float X" converts X to an int. Fed
// an overflowing value it commits undefined behaviour, so a test can check that the
// sanitizers stop the program instead of printing a report and going on.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (text.rfind("int ", 0) == 0) {
        volatile int value = std::atoi(text.c_str() + 4);
        volatile int doubled = value * 2;
        std::printf("doubled %d\n", doubled);
    } else if (text.rfind("float ", 0) == 0) {
        volatile float value = std::strtof(text.c_str() + 6, nullptr);
        volatile int converted = static_cast<int>(value);
        std::printf("converted %d\n", converted);
    }
    return 0;
}
