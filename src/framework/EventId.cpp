/*
 * Copies up to 32 characters into the zeroed block; null leaves it all zero.
 */
#include "framework/EventId.h"

namespace KRN {

EventId::EventId(const char* text) {
    if (text == nullptr) {
        return;
    }
    for (size_t i = 0; i < kLength && text[i] != '\0'; ++i) {
        bytes[i] = text[i];
    }
}

}  // namespace KRN
