// The level select: the levels of the current language stage by stage, on a
// horizontal strip of pages that snaps to a page after a drag and flips a
// page at a time with its arrows. Only three page objects exist; as the strip
// scrolls they are moved to the front or the back and refilled with another
// stage. Pressing a passed or current level plays it; the screen remembers
// where its strip stood and opens there again, until the language changes.
//
//   UIManager::instance->Show("LevelSelectUI");
//
// With fewer than three stages the pages past the last one are switched off;
// with the frontier in one of the last two stages the strip starts earlier,
// so every page shown stands for a stage. Its screen object owns it; pages
// are made from "Templates/Page" under the strip's content. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/routine/Timer.h"
#include "screens/BaseUI.h"

namespace engine {
class Button;
class Object;
class ScrollView;
}  // namespace engine

class LevelItems;
class ScrollRectCenter;

class LevelSelectUI : public FullScreenUI {
public:
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kHiddenX = 1600.0f;
    static constexpr float kPageTurnSeconds = 0.1f;
    static constexpr float kArrowRefreshDelay = 0.2f;
    static constexpr float kContentHeight = 1000.0f;
    static constexpr int kPageObjects = 3;
    // The arrows hop outwards to invite a tap.
    static constexpr float kArrowHop = 30.0f;
    static constexpr float kArrowHopSeconds = 1.3f;
    static constexpr float kArrowHopDelay = 1.0f;

    engine::ScrollView* scrollRect = nullptr;
    ScrollRectCenter* SRCenter = nullptr;
    engine::Object* gridRect = nullptr;
    engine::Object* PageTemplate = nullptr;
    int itemCount = 30;
    float itemWidth = 0.0f;
    engine::Button* LastPage = nullptr;
    engine::Button* NextPage = nullptr;
    engine::Object* ListNode = nullptr;
    std::vector<LevelItems*> ListScript;
    int upIndex = 0;
    int botomIndex = 0;
    int oldMoveIndex = 0;
    int postionX = 0;
    int scrollRectHeight = 0;
    int BigLevel = 0;
    int lastLangugeIndex = -1;
    // The remembered strip: stage numbers and x positions of the pages
    // (each sorted) and the content's x.
    std::vector<int> level;
    std::vector<float> PosY;
    float GridPosX = 0.0f;

    void Show() override;
    void Hide() override;
    void OnButton(const std::string& handler) override;
    void OnBack() override { OnPressBackHandler(); }

    void OnPressLastPage();
    void OnPressNextPage();
    void OnPressBackHandler();
    // A level button was pressed: remember the strip and play level n.
    void PlayLevel(int n);

    float ContentX() const;

    static std::vector<std::string> Handlers() {
        return {"OnClose", "OnPressLastPage", "OnPressNextPage", "OnPressBackHandler"};
    }
    static std::vector<std::string> Required() {
        return {"ListNode/Scroll/Content", "LastPage", "NextPage",
                "Templates/Page/GridView/Grid/ItemTemplate"};
    }

protected:
    void Awake() override;

private:
    void ForgetStrip();
    void LayOutStrip();
    void PlacePage(LevelItems& page, float x, int index);
    void OnScrollValueChanged();
    void RecycleForward(int m);
    void RecycleBack(int m);
    void SetContentX(float x);
    void TurnPage(float by);
    void RefreshArrows();
    void ScheduleArrowRefresh();
    void StartArrowHops();

    engine::TimerHandle m_arrowRefresh;
    engine::Vec2 m_lastPageRest;
    engine::Vec2 m_nextPageRest;
};
