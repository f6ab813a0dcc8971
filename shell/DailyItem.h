// One day's tile of the daily reward popup: the day's label, the gift's
// amount and icon, the cover over a day not opened yet (clip "Mask" opens it)
// with its particles, the icon's "icon" clip and particles, the receive
// control (clip "Scale"; pressing it claims like the popup's claim button),
// the tile's own "GetReceive" clip and the depth override that lifts it above
// the popup while a gift is paid.
//
//   item.Fill(gift, "coin", "Day");   item.ShowReceived();
//
// A component of the tile's object, added by the popup when it wakes; the
// popup's object owns both. Main thread only.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "services/AdsConfigure.h"

namespace engine {
class ClipPlayer;
class Image;
class Object;
class ParticleSystem;
class SortingOverride;
class Text;
}  // namespace engine

class PopUpDailyRewardUI;

class DailyItem : public engine::Component {
public:
    // Where the cover sits on an unopened tile.
    static constexpr engine::Vec3 kCoverPosition{-1.0f, 8.0f, 0.0f};

    engine::Text* DayText = nullptr;
    engine::Text* NumText = nullptr;
    engine::Image* Icon = nullptr;
    engine::ClipPlayer* CoverAni = nullptr;
    engine::ParticleSystem* CoverEct = nullptr;
    engine::ClipPlayer* IconAni = nullptr;
    engine::ParticleSystem* IconEct = nullptr;
    engine::ClipPlayer* ReceiveAni = nullptr;
    engine::ClipPlayer* BgAni = nullptr;
    engine::SortingOverride* BgDepth = nullptr;
    engine::Handle<PopUpDailyRewardUI> DailyRewardUI;

    // The gift's amount ("50%" for a discount), icon and day label; the tile
    // is left unopened: receive control hidden, cover shown at full scale.
    void Fill(const DailyGiftStruct& gift, const std::string& iconSprite,
              const std::string& dayWord);
    // A day already claimed: receive control and cover hidden, the tile faded.
    void ShowReceived();
    // Steps of the opening sequence of today's tile.
    void ShowReceiveControl();
    void PlayCoverParticles();
    void OpenCover();
    void PlayIcon();
    void PlayReceiveControl();
    // Lifts the tile above the popup (or drops it back).
    void SetLifted(bool lifted);
    void PlayGetReceive();
    // Where flying coins start: the icon, else the tile.
    engine::Object& IconObject();

    void OnPressReceiveRewardHandler();

protected:
    void Awake() override;

private:
    void SetFaded(bool faded);

    engine::Object* m_cover = nullptr;
    engine::Object* m_receive = nullptr;
};
