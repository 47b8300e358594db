#pragma once
// The purse type: an arbitrary-precision integer. Prices grow exponentially with the
// number of opened regions and leave the range of 64-bit integers early.
#include <gmpxx.h>

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace game {

class Coins {
public:
    Coins() = default;
    Coins(long v) : _v(v) {}  // NOLINT: implicit from small literals is intended
    Coins(int v) : _v(v) {}   // NOLINT
    explicit Coins(const mpz_class& v) : _v(v) {}

    // Parses decimal digits with an optional leading "-"; nullopt when it is not one.
    static std::optional<Coins> Parse(const std::string& text);
    // Truncates toward zero (NaN and infinities give 0).
    static Coins FromDouble(double v);
    // base ^ exponent (exponent >= 0), exact.
    static Coins Pow(long base, unsigned long exponent);

    std::string ToString() const { return _v.get_str(10); }
    double ToDouble() const { return _v.get_d(); }
    bool FitsInt64() const;
    int64_t ToInt64() const;  // only when FitsInt64()
    int Sign() const { return sgn(_v); }
    bool IsZero() const { return sgn(_v) == 0; }
    const mpz_class& Raw() const { return _v; }

    Coins operator+(const Coins& o) const { return Coins(mpz_class(_v + o._v)); }
    Coins operator-(const Coins& o) const { return Coins(mpz_class(_v - o._v)); }
    Coins operator*(const Coins& o) const { return Coins(mpz_class(_v * o._v)); }
    // Division truncating toward zero.
    Coins operator/(const Coins& o) const;
    Coins& operator+=(const Coins& o) { _v += o._v; return *this; }
    Coins& operator-=(const Coins& o) { _v -= o._v; return *this; }
    Coins& operator*=(const Coins& o) { _v *= o._v; return *this; }
    Coins operator-() const { return Coins(mpz_class(-_v)); }

    bool operator==(const Coins& o) const { return cmp(_v, o._v) == 0; }
    std::strong_ordering operator<=>(const Coins& o) const {
        int c = cmp(_v, o._v);
        return c < 0 ? std::strong_ordering::less
                     : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
    }

private:
    mpz_class _v;
};

}  // namespace game
