// The prize draw's timed price discounts. A discount is stored as its start
// (Unix seconds, as a 32-bit float), duration and price ratio; outside its
// window the ratio reads as 1.
//
//   int price = int(150 * PrizeDrawController::Instance().getFingerDiscountRatio() + 0.5f);
//
// Main thread only.
#pragma once

#include "engine/core/Clock.h"

class PrizeDrawController {
public:
    static constexpr const char* PrefKey_FingerDiscountTime = "Finger_Discount_Time";
    static constexpr const char* PrefKey_FingerDiscountRatio = "Finger_Discount_Ratio";
    static constexpr const char* PrefKey_FingerDiscountDuration = "Finger_Discount_Duration";

    static constexpr const char* PrefKey_HintDiscountTime = "Hint_Discount_Time";
    static constexpr const char* PrefKey_HintDiscountRatio = "Hint_Discount_Ratio";
    static constexpr const char* PrefKey_HintDiscountDuration = "Hint_Discount_Duration";

    static PrizeDrawController& Instance();

    float getHintDiscountRatio() const;

    float getFingerDiscountRatio() const;

    // A hint discount is set, started, and its window has not passed yet.
    bool isHintInDiscount() const;
    // Start plus duration; the clock's epoch when no discount was ever set.
    engine::WallTime getHintDiscountEndTime() const;
    // Starts a hint discount now (whole Unix seconds), replacing a running one.
    void setHintDiscount(std::int32_t duration, float ratio);
};
