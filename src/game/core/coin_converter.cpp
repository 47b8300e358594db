#include "game/core/coin_converter.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "engine/application.h"

namespace game {
namespace {

// Row k (0-based) covers amounts below 10^(3k+6); its divisor, a tenth of the unit, is
// 10^(3k+2). The last suffix has no upper bound.
constexpr std::array<const char*, 22> kSuffixes = {
    "K",  "M",  "B",  "T",   "qa",  "qu",  "sk",  "sp",  "ot",  "no", "dc",
    "ud", "dd", "td", "qad", "qid", "sxd", "spd", "ocd", "nod", "vg", "uvg"};
constexpr int kRows = static_cast<int>(kSuffixes.size());
// Rows whose bound fits in 64 bits; the sixth (below 10^21) takes every larger uint64.
constexpr int kSmallRows = 6;

constexpr uint64_t Pow10(int n) {
    uint64_t v = 1;
    while (n-- > 0) v *= 10;
    return v;
}

struct BigRows {
    mpz_class bound[kRows];
    mpz_class divisor[kRows];
    BigRows() {
        for (int k = 0; k < kRows; ++k) {
            mpz_ui_pow_ui(bound[k].get_mpz_t(), 10, static_cast<unsigned long>(3 * k + 6));
            mpz_ui_pow_ui(divisor[k].get_mpz_t(), 10, static_cast<unsigned long>(3 * k + 2));
        }
    }
};

const BigRows& Rows() {
    static const BigRows rows;
    return rows;
}

// "<q / 10><sep><q % 10><suffix>": the tenths quotient written exactly.
void AppendTenths(std::string& out, uint64_t q, const char* suffix) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, q / 10);
    out.append(buf, r.ptr);
    out.push_back(engine::Application::DecimalSeparator());
    out.push_back(static_cast<char>('0' + q % 10));
    out.append(suffix);
}

std::string ConvertSmall(int64_t value) {
    std::string out;
    if (value > -1000 && value < 1000) {
        char buf[8];
        auto r = std::to_chars(buf, buf + sizeof buf, value);
        out.assign(buf, r.ptr);
        return out;
    }
    uint64_t mag = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    if (value < 0) out.push_back('-');
    int k = 0;
    while (k < kSmallRows - 1 && mag >= Pow10(3 * k + 6)) ++k;
    AppendTenths(out, mag / Pow10(3 * k + 2), kSuffixes[static_cast<size_t>(k)]);
    return out;
}

}  // namespace

std::string CoinConverter::Convert(const Coins& count) {
    const mpz_class& v = count.Raw();
    if (mpz_fits_slong_p(v.get_mpz_t())) return ConvertSmall(mpz_get_si(v.get_mpz_t()));

    const BigRows& rows = Rows();
    int k = kSmallRows - 1;  // at least 2^63 > 10^18 in magnitude
    while (k < kRows - 1 && mpz_cmpabs(v.get_mpz_t(), rows.bound[k].get_mpz_t()) >= 0) ++k;

    thread_local mpz_class q;
    mpz_tdiv_q(q.get_mpz_t(), v.get_mpz_t(), rows.divisor[k].get_mpz_t());
    mpz_abs(q.get_mpz_t(), q.get_mpz_t());

    std::string out;
    if (sgn(v) < 0) out.push_back('-');
    if (mpz_fits_ulong_p(q.get_mpz_t())) {
        AppendTenths(out, mpz_get_ui(q.get_mpz_t()), kSuffixes[static_cast<size_t>(k)]);
        return out;
    }
    // Only the unbounded last row gets here: write the whole quotient's digits.
    std::string digits = q.get_str(10);
    out.append(digits, 0, digits.size() - 1);
    out.push_back(engine::Application::DecimalSeparator());
    out.push_back(digits.back());
    out.append(kSuffixes[static_cast<size_t>(k)]);
    return out;
}

}  // namespace game
