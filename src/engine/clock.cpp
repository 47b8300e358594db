/*
 * Keeps local time as one count of seconds and converts it to and from calendar fields. Both
 * directions go through a day number computed with years that begin in March, which puts the leap
 * day at the end of the year. Clock::Now builds such a count from the machine's time or the frozen
 * time, then adds the shared offset.
 */
#include "engine/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {
double g_offset = 0;
bool g_frozen = false;
DateTime g_frozenAt;

// Days from 0001-01-01 to the given proleptic Gregorian date.
long DaysFromCivil(long y, unsigned m, unsigned d) {
    // Howard Hinnant's algorithm gives days since 1970-01-01.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Taking 399 off a negative year makes the division round
    // down instead of towards zero.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Counts days from 1 March, with March as month 0 and February as 11: 1 March gives 0 and 1
    // April gives 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    long days1970 = era * 146097 + static_cast<long>(doe) - 719468;
    return days1970 + 719162;  // 0001-01-01 is 719162 days before 1970-01-01
}

void CivilFromDays(long days0001, long& y, unsigned& m, unsigned& d) {
    // Reverses the shifts above. Day 0 gives 306, the distance from 1 March of year 0, and comes
    // out as 0001-01-01.
    long z = days0001 - 719162 + 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The leap days are taken out before dividing by 365, so the last day of an era, 146096, still
    // gives year 399 and not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += (m <= 2);
}
}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, double second) {
    double days = static_cast<double>(DaysFromCivil(year, month, day));
    return {days * kSecondsPerDay + hour * 3600.0 + minute * 60.0 + second};
}

void DateTime::ToCivil(int& year, int& month, int& day, int& hour, int& minute,
                       double& second) const {
    // Rounding down keeps the rest of the day positive before the epoch too: -1 second is day -1
    // at 23:59:59.
    double daysF = std::floor(seconds / kSecondsPerDay);
    long y;
    unsigned m, d;
    CivilFromDays(static_cast<long>(daysF), y, m, d);
    double rest = seconds - daysF * kSecondsPerDay;
    year = static_cast<int>(y);
    month = static_cast<int>(m);
    day = static_cast<int>(d);
    hour = static_cast<int>(rest / 3600);
    rest -= hour * 3600.0;
    minute = static_cast<int>(rest / 60);
    second = rest - minute * 60.0;
}

std::string DateTime::ToText() const {
    int y, mo, d, h, mi;
    double s;
    ToCivil(y, mo, d, h, mi, s);
    char buf[64];
    // The fraction of a second is cut, not rounded, so 59.9 prints as 59 and never as 60.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi,
                  static_cast<int>(s));
    return buf;
}

bool DateTime::Parse(const std::string& text, DateTime& out) {
    int y, mo, d, h, mi, s;
    char tail;
    // The extra %c is there to catch trailing text: "10:00:00Z" would make seven matches, and
    // exactly six are accepted.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
        return false;
    // Second 60 is let through; FromCivil carries it into the next minute.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 ||
        s < 0 || s > 60)
        return false;
    out = FromCivil(y, mo, d, h, mi, s);
    return true;
}

DateTime Clock::Now() {
    // The offset applies here as well, so Advance also moves a frozen clock.
    if (g_frozen) return g_frozenAt.AddSeconds(g_offset);
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // localtime_r gives whole seconds only, so the fraction is taken from the original time and
    // added back.
    double frac = duration<double>(now.time_since_epoch()).count();
    frac -= std::floor(frac);
    DateTime dt = DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                      local.tm_hour, local.tm_min, local.tm_sec + frac);
    return dt.AddSeconds(g_offset);
}

void Clock::Advance(double seconds) { g_offset += seconds; }
void Clock::ResetOffset() { g_offset = 0; }
void Clock::Freeze(DateTime at) { g_frozen = true; g_frozenAt = at; g_offset = 0; }
// Clearing the offset drops whatever was advanced while the clock was frozen.
void Clock::Unfreeze() { g_frozen = false; g_offset = 0; }

}  // namespace engine
