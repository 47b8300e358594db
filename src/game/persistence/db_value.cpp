/*
 * Converts field values to and from their stored text with std::to_chars and std::from_chars,
 * which ignore the locale. The numeric types share two templates, and the floating-point ones add
 * a check for finite values. Every decoder writes its output only after the whole text has been
 * accepted, so a failed read leaves the field alone.
 */
#include "game/persistence/db_value.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace game {

namespace {

bool EqualsNoCase(const std::string& a, const char* b) {
    // Both strings must end together: "tru" against "true" stops at i = 3 with 'e' left over, so
    // it is no match.
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && b[i] == 0;
}

template <class T>
std::string ToChars(T v) {
    // 64 characters are more than the longest int64_t or shortest-form double needs, so the result
    // code is not checked.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// The whole text must be the number; a leading "+" is accepted as well.
template <class T>
bool FromChars(const std::string& text, T& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    // std::from_chars does not accept a plus sign itself, so it is stepped over here; a lone "+"
    // then counts as empty and is refused.
    if (first != last && *first == '+') ++first;
    if (first == last) return false;
    T v{};
    auto res = std::from_chars(first, last, v);
    // "12abc" parses as 12 but stops at 'a', short of `last`, and a number too large for T sets
    // `ec`; both are refused.
    if (res.ec != std::errc() || res.ptr != last) return false;
    out = v;
    return true;
}

}  // namespace

bool DBValue<bool>::Decode(const std::string& text, bool& out) {
    if (EqualsNoCase(text, "true")) { out = true; return true; }
    if (EqualsNoCase(text, "false")) { out = false; return true; }
    return false;
}

std::string DBValue<int>::Encode(int v) { return ToChars(v); }
bool DBValue<int>::Decode(const std::string& text, int& out) { return FromChars(text, out); }
std::string DBValue<int64_t>::Encode(int64_t v) { return ToChars(v); }
bool DBValue<int64_t>::Decode(const std::string& text, int64_t& out) { return FromChars(text, out); }
// The game never stores "nan" or "inf"; a save holding one was damaged outside it, and
// the level and price arithmetic would spread it everywhere.
std::string DBValue<float>::Encode(float v) { return ToChars(v); }
bool DBValue<float>::Decode(const std::string& text, float& out) {
    float v = 0;
    if (!FromChars(text, v) || !std::isfinite(v)) return false;
    out = v;
    return true;
}
std::string DBValue<double>::Encode(double v) { return ToChars(v); }
bool DBValue<double>::Decode(const std::string& text, double& out) {
    double v = 0;
    if (!FromChars(text, v) || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool DBValue<Coins>::Decode(const std::string& text, Coins& out) {
    auto parsed = Coins::Parse(text);
    if (!parsed) return false;
    out = *parsed;
    return true;
}

}  // namespace game
