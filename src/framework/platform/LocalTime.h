#pragma once

#include <cstdint>
#include <string>

namespace KRN::Platform {

// A moment (seconds since 1970, UTC) as the user reads it: the short date, a space and the
// time of day without seconds, in the local time zone and the date and time conventions of
// the user's locale (LC_TIME and friends), for example "03/14/25 09:26 PM" or "14.03.2025
// 21:26". Empty when the moment cannot be converted.
std::string FormatLocalDateTime(int64_t secondsSinceEpoch);

}  // namespace KRN::Platform
