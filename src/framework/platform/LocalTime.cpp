/*
 * Formats a moment by the user's locale without changing the locale of the process. The locale's
 * own date and time patterns are fetched, the seconds are cut from the time pattern, and
 * strftime_l fills in the joined result.
 */
#include "framework/platform/LocalTime.h"

#include <langinfo.h>
#include <locale.h>
#include <time.h>

namespace KRN::Platform {

namespace {

// The locale's time-of-day format without its seconds: "%H:%M:%S" gives "%H:%M" and
// "%I:%M:%S %p" gives "%I:%M %p".
std::string WithoutSeconds(std::string format, locale_t locale) {
    const auto expand = [&format](const std::string& shorthand, const std::string& full) {
        for (size_t at = format.find(shorthand); at != std::string::npos; at = format.find(shorthand, at)) {
            format.replace(at, shorthand.size(), full);
            // Moves past the inserted text, so an expansion containing its own shorthand cannot
            // loop forever.
            at += full.size();
        }
    };
    // Shorthands hide their seconds and must be spelled out first. %r comes before %T so that a %T
    // inside its expansion is also replaced.
    expand("%r", nl_langinfo_l(T_FMT_AMPM, locale));
    expand("%T", "%H:%M:%S");
    for (size_t at = format.find("%S"); at != std::string::npos; at = format.find("%S")) {
        // Takes the separator along: in "%H:%M:%S" the seconds start at 6, so 3 characters go from
        // 5, leaving "%H:%M".
        const bool separated = at > 0 && (format[at - 1] == ':' || format[at - 1] == '.');
        format.erase(separated ? at - 1 : at, separated ? 3 : 2);
    }
    return format.empty() ? std::string("%H:%M") : format;
}

}  // namespace

std::string FormatLocalDateTime(int64_t secondsSinceEpoch) {
    const time_t moment = static_cast<time_t>(secondsSinceEpoch);
    // Follow the time zone as the environment says it now.
    tzset();
    struct tm local;
    if (localtime_r(&moment, &local) == nullptr) {
        return {};
    }
    locale_t locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    // The environment may name a locale that is not installed; the "C" conventions then stand in.
    if (locale == static_cast<locale_t>(0)) {
        locale = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
    }
    if (locale == static_cast<locale_t>(0)) {
        return {};
    }
    const std::string format = std::string(nl_langinfo_l(D_FMT, locale)) + " " +
                               WithoutSeconds(nl_langinfo_l(T_FMT, locale), locale);
    char text[128];
    // Returns 0 when the text does not fit, which gives an empty string.
    const size_t length = strftime_l(text, sizeof text, format.c_str(), &local, locale);
    freelocale(locale);
    return std::string(text, length);
}

}  // namespace KRN::Platform
