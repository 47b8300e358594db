#pragma once
// Short text of a coin amount for the purse, prices and pop-ups: "999", "1.9K", "12.3qa".
#include <string>

#include "game/core/coins.h"

namespace game {

class CoinConverter {
public:
    // Below 1000 the plain integer. Otherwise the amount cut (never rounded) to one
    // decimal of the largest unit below it, with the device's decimal separator:
    // 1999 -> "1.9K", 999999 -> "999.9K", 10^21 -> "1.0sk". A negative amount is the
    // text of its magnitude after a "-".
    static std::string Convert(const Coins& count);
};

}  // namespace game
