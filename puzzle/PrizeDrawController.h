// The game side of the prize draw behind the spin wheel: the result of a
// draw (the server's entry, or the default entry when the server fails), the
// wait until the next draw, the draw report, and the timed price discounts
// that some prizes grant. A discount is stored as its start (Unix seconds, as
// a 32-bit float), duration and price ratio; outside its window the ratio
// reads as 1.
//
//   PrizeDrawController::Connect();   // at start-up: takes the server client's draw answers
//   PrizeDrawController::Instance().OnReceiveResultDelegate = [](const auto& won) { ... };
//   int price = int(150 * PrizeDrawController::Instance().getFingerDiscountRatio() + 0.5f);
//
// The prize table is reached through the PrizeTable its owner registers.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Clock.h"
#include "engine/core/StaticRef.h"
#include "puzzle/Blog.h"
#include "services/TurnableConfig.h"

// The prize table as the draw reads it; registered by the layer that keeps it.
class PrizeTable {
public:
    virtual ~PrizeTable() = default;
    virtual std::optional<TurnableItemStruct> getItem(int32_t id) const = 0;
    virtual std::optional<TurnableItemStruct> getDefaultItem() const = 0;
};

// The moment the next spin becomes possible (the spin wheel's EndTime).
struct PrizeDrawEndTimeField {
    engine::WallTime value{};
};

class PrizeDrawController {
public:
    static constexpr const char* PrefKey_FingerDiscountTime = "Finger_Discount_Time";
    static constexpr const char* PrefKey_FingerDiscountRatio = "Finger_Discount_Ratio";
    static constexpr const char* PrefKey_FingerDiscountDuration = "Finger_Discount_Duration";

    static constexpr const char* PrefKey_HintDiscountTime = "Hint_Discount_Time";
    static constexpr const char* PrefKey_HintDiscountRatio = "Hint_Discount_Ratio";
    static constexpr const char* PrefKey_HintDiscountDuration = "Hint_Discount_Duration";

    static constexpr const char* PrefKey_FirstPrizeDraw = "PrefKey_FirstPrizeDraw";

    static constexpr int32_t FLOWER_EACH_PRIZE_DRAW = 5;
    static constexpr int32_t DEFAULT_DRAW_DURATION = 28800;

    inline static constexpr engine::StaticRef<PrizeDrawEndTimeField> EndTime{};

    static PrizeDrawController& Instance();
    // Subscribes to the server client's wait and draw answers. Calling it
    // again changes nothing.
    static void Connect();

    int32_t prizeDrawTimeLeft = 0;
    // Game-clock seconds of the last draw request.
    float drawPrizeStartTime = 0.0f;
    // The receiver of the next result; taken by the result it receives.
    std::function<void(const TurnableItemStruct&)> OnReceiveResultDelegate;
    // Told, instead of the receiver, when a draw fails and the table has no
    // default entry: no prize reaches the wheel.
    std::function<void()> OnNoPrizeDelegate;
    // Where the prize table is looked up; none set reads as an empty table.
    std::function<const PrizeTable&()> prizeTable;

    void onRequestSuccess(int32_t id);
    void onRequestFailed();
    void onPrizeDrawSuccess(const std::optional<TurnableItemStruct>& entry);
    void onPrizeDrawTimeRequested(int32_t seconds);
    int32_t getDefaultPrizeDrawDuration() const;

    // 901, 902 and 903 stay; every other kind pays as coins (901).
    static int32_t convertType(int32_t typeId);
    static bool isFirstTime();
    static void onCompleteFirstTime();
    // The prize-draw report of a won entry, and its posting.
    PrizeDrawBlogStruct formatBlogStruct(const TurnableItemStruct& entry) const;
    void uploadBlog(const TurnableItemStruct& entry) const;

    float getHintDiscountRatio() const;
    // A hint discount is set, started, and its window has not passed yet.
    bool isHintInDiscount() const;
    // The stored start; the clock's epoch when no discount was ever set.
    engine::WallTime getHintDiscountTime() const;
    // Start plus duration; the clock's epoch when no discount was ever set.
    engine::WallTime getHintDiscountEndTime() const;
    // Starts a hint discount now (whole Unix seconds), replacing a running one.
    void setHintDiscount(std::int32_t duration, float ratio);

    float getFingerDiscountRatio() const;
    bool isFingerInDiscount() const;
    engine::WallTime getFingerDiscountTime() const;
    engine::WallTime getFingerDiscountEndTime() const;
    void setFingerDiscount(std::int32_t duration, float ratio);

private:
    std::optional<TurnableItemStruct> LookUp(int32_t id) const;
    std::optional<TurnableItemStruct> DefaultItem() const;
};
