#pragma once
// Local wall-clock time as the game sees it. Tests and scripts can move it.
#include <string>

namespace engine {

// A local date and time, counted in seconds since 0001-01-01 00:00:00 (no time zone).
struct DateTime {
    double seconds = 0;
    static constexpr double kSecondsPerDay = 86400.0;

    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                              double second = 0);
    void ToCivil(int& year, int& month, int& day, int& hour, int& minute, double& second) const;
    // "YYYY-MM-DD HH:MM:SS" in invariant form; Parse accepts the same form.
    std::string ToText() const;
    static bool Parse(const std::string& text, DateTime& out);

    DateTime AddSeconds(double s) const { return {seconds + s}; }
    double DaysSinceEpoch() const { return seconds / kSecondsPerDay; }
    auto operator<=>(const DateTime&) const = default;
};

class Clock {
public:
    // The machine's local time plus the offset set by tests and scripts.
    static DateTime Now();
    static void Advance(double seconds);
    static void ResetOffset();
    // Freezes the clock at a given time (tests); Unfreeze returns to the machine clock.
    static void Freeze(DateTime at);
    static void Unfreeze();
};

}  // namespace engine
