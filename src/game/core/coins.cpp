/*
 * Does the big-integer work that needs direct GMP calls: strict decimal parsing, conversion from
 * and to machine numbers, powers and truncating division.
 */
#include "game/core/coins.h"

#include <cmath>
#include <limits>

namespace game {

std::optional<Coins> Coins::Parse(const std::string& text) {
    if (text.empty()) return std::nullopt;
    size_t i = (text[0] == '-') ? 1 : 0;
    if (i == text.size()) return std::nullopt;
    // GMP's own parser skips white space inside the text, so digits are checked here first.
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
    mpz_class v;
    if (v.set_str(text, 10) != 0) return std::nullopt;
    return Coins(v);
}

Coins Coins::FromDouble(double v) {
    // GMP cannot convert NaN or infinity, so they become 0 first.
    if (!std::isfinite(v)) return Coins();
    mpz_class r;
    mpz_set_d(r.get_mpz_t(), std::trunc(v));
    return Coins(r);
}

Coins Coins::Pow(long base, unsigned long exponent) {
    mpz_class r;
    mpz_class b(base);
    mpz_pow_ui(r.get_mpz_t(), b.get_mpz_t(), exponent);
    return Coins(r);
}

bool Coins::FitsInt64() const { return mpz_fits_slong_p(_v.get_mpz_t()) != 0; }
int64_t Coins::ToInt64() const { return static_cast<int64_t>(mpz_get_si(_v.get_mpz_t())); }

Coins Coins::operator/(const Coins& o) const {
    mpz_class q;
    // Rounds toward zero, so -7 / 2 gives -3; a zero divisor makes GMP raise a division error.
    mpz_tdiv_q(q.get_mpz_t(), _v.get_mpz_t(), o._v.get_mpz_t());
    return Coins(q);
}

}  // namespace game
