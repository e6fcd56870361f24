/*
 * Checks and writes times as "yyyy-mm-dd hh:mm:ss" text. je_cas accepts only that shape with
 * digits in place, cas_z formats a time_t in local time, and den_z keeps the date part of cas_z.
 */
#include "Casy.h"

#include <cstdio>

namespace kal::server {

bool je_cas(const std::string& s) {
    // yyyy-mm-dd hh:mm:ss with digits where digits belong and plausible field ranges.
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
        return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18})
        if (s[static_cast<std::size_t>(i)] < '0' || s[static_cast<std::size_t>(i)] > '9')
            return false;
    const auto dve = [&s](int i) {
        return (s[static_cast<std::size_t>(i)] - '0') * 10 + s[static_cast<std::size_t>(i) + 1] - '0';
    };
    // Each field is checked on its own: days 1–31 for any month, hours 0–23 and minutes and
    // seconds 0–59.
    return dve(5) >= 1 && dve(5) <= 12 && dve(8) >= 1 && dve(8) <= 31 && dve(11) <= 23 && dve(14) <= 59 &&
           dve(17) <= 59;
}

std::string cas_z(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char b[96];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return b;
}

std::string den_z(std::time_t t) {
    // The first ten characters, for example "2026-03-01".
    return cas_z(t).substr(0, 10);
}

} // namespace kal::server
