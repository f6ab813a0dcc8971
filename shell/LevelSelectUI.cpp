/*
 * Runs a strip of stage pages with three page objects standing side by side. Show measures the
 * pages, gives the snap points to ScrollRectCenter and lets LayOutStrip place the pages; from then
 * on scroll events reach OnScrollValueChanged, which moves an end page to the other end and
 * refills it. ListScript stays ordered left to right, with upIndex and botomIndex as the 0-based
 * stages at its ends, and the recycling depends on that order. PlayLevel records the strip's
 * position, which the next Show restores unless the language has changed.
 */
#include "shell/LevelSelectUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "puzzle/DictionaryManager.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/JsonManager.h"
#include "screens/UIManager.h"
#include "shell/LevelItems.h"
#include "shell/ScrollRectCenter.h"

namespace {

// The key is the same each time for one screen, so Show can remove the subscription that an
// earlier Show added.
engine::ObserverKey ScrollKey(const LevelSelectUI* self) {
    return engine::ObserverKey::Of(self, 1);
}

float AdaptationScale() {
    return UIManager::instance != nullptr ? UIManager::instance->Scale : 0.0f;
}

// Whole units, as the strip's bookkeeping counts them.
int Whole(float x) {
    // The cast drops the fraction towards zero: -1099.6 becomes -1099, and a content resting at
    // -0.4 counts as 0.
    return static_cast<int>(x);
}

}  // namespace

void LevelSelectUI::Awake() {
    FullScreenUI::Awake();
    engine::Object& root = GetObject();
    ListNode = root.Find("ListNode");
    engine::Object* viewport = root.Find("ListNode/Scroll");
    scrollRect = viewport != nullptr ? viewport->GetComponent<engine::ScrollView>() : nullptr;
    gridRect = scrollRect != nullptr ? scrollRect->Content() : nullptr;
    if (viewport != nullptr) {
        SRCenter = &viewport->AddComponent<ScrollRectCenter>();
        SRCenter->OnCentering = [this] { ScheduleArrowRefresh(); };
    }
    PageTemplate = root.Find("Templates/Page");
    engine::Object* last = root.Find("LastPage");
    engine::Object* next = root.Find("NextPage");
    LastPage = last != nullptr ? last->GetComponent<engine::Button>() : nullptr;
    NextPage = next != nullptr ? next->GetComponent<engine::Button>() : nullptr;
    // The resting places are read before any hop starts; StartArrowHops returns the arrows to
    // them.
    m_lastPageRest = last != nullptr ? last->AnchoredPosition() : engine::Vec2{};
    m_nextPageRest = next != nullptr ? next->AnchoredPosition() : engine::Vec2{};
}

void LevelSelectUI::OnButton(const std::string& handler) {
    if (handler == "OnPressLastPage") {
        OnPressLastPage();
    } else if (handler == "OnPressNextPage") {
        OnPressNextPage();
    } else if (handler == "OnPressBackHandler") {
        OnPressBackHandler();
    } else {
        // Names not handled here, such as OnClose, go to the base screen.
        FullScreenUI::OnButton(handler);
    }
}

float LevelSelectUI::ContentX() const {
    return gridRect != nullptr ? gridRect->AnchoredPosition().x : 0.0f;
}

void LevelSelectUI::SetContentX(float x) {
    if (scrollRect != nullptr && gridRect != nullptr) {
        scrollRect->PlaceContent({x, gridRect->AnchoredPosition().y});
    }
}

// Empty lists make LayOutStrip treat the strip as not remembered. GridPosX has to be cleared with
// them, because it is also used as the start position when the frontier is in the first stage.
void LevelSelectUI::ForgetStrip() {
    level.clear();
    PosY.clear();
    GridPosX = 0.0f;
}

void LevelSelectUI::Show() {
    // A scrollRect that was found implies its viewport was too, and Awake adds SRCenter to that
    // viewport, so SRCenter needs no check of its own below.
    if (scrollRect == nullptr || gridRect == nullptr || PageTemplate == nullptr) {
        FullScreenUI::Show();
        return;
    }
    const float scale = AdaptationScale();
    // Pages stand further apart by the scale while the whole list shrinks by it: at width 1000 and
    // scale 0.1 the spacing is 1100 and the list is drawn at 0.9.
    itemWidth = PageTemplate->LocalRect().size.x * (1.0f + scale);
    if (ListNode != nullptr) {
        ListNode->SetLocalScale(1.0f - scale);
    }
    const int language = JsonManager::GetLanguageIndex();
    // The pages and the remembered stage numbers belong to the old language's stages. Clearing
    // ListScript makes LayOutStrip create new pages instead of using the destroyed ones.
    if (language != lastLangugeIndex) {
        for (LevelItems* page : ListScript) {
            page->GetObject().Destroy();
        }
        ListScript.clear();
        ForgetStrip();
    }
    lastLangugeIndex = language;
    DictionaryManager& library = DictionaryManager::Instance();
    // If the frontier's level cannot be loaded, BigLevel keeps its earlier value.
    if (const auto frontier = library.LoadData(GameLevelController::getMaxLevel())) {
        BigLevel = frontier->stage - 1;
    }
    const auto tables = library.Tables();
    itemCount = static_cast<int>(tables->stageLevelDic.size());
    scrollRectHeight = Whole(scrollRect->GetObject().LocalRect().size.x);
    // Show runs on each opening; removing the old handler first keeps a single one subscribed.
    scrollRect->OnValueChanged().Remove(ScrollKey(this));
    scrollRect->OnValueChanged().Add(ScrollKey(this),
                                     [this](engine::Vec2) { OnScrollValueChanged(); });
    // Pages stand itemWidth apart, which grows with the adaptation scale: the
    // snap distance follows it, or a narrow screen would snap between pages.
    SRCenter->cellSize = itemWidth;
    // Page i is centred when the content has moved left by i pages, so the snap points run 0,
    // -itemWidth, -2 * itemWidth and the last is the smallest. RefreshArrows relies on that order.
    std::vector<float> snaps;
    for (int i = 0; i < itemCount; ++i) {
        snaps.push_back(-static_cast<float>(i) * SRCenter->cellSize);
    }
    SRCenter->SetChildrenPos(std::move(snaps));
    FullScreenUI::Show();
    LayOutStrip();
    RefreshArrows();
    if (LastPage != nullptr) {
        LastPage->GetObject().SetActive(upIndex != 0 || BigLevel != 0);
    }
    StartArrowHops();
    engine::Object& root = GetObject();
    // A slide from Hide may still be running and must not go on pulling the screen away.
    GetScene().Tweens().Kill(root);
    engine::tween::MoveLocal(root, {0, 0, 0}, kSlideSeconds);
}

void LevelSelectUI::LayOutStrip() {
    // The memory counts only when it holds a stage and a position for each of the three pages.
    const bool remembered =
        level.size() == static_cast<std::size_t>(kPageObjects) && PosY.size() == level.size();
    // The first stage of the strip, when nothing is remembered: the frontier's,
    // or earlier near the end so that no page stands past the last stage.
    const int start = std::max(0, std::min(BigLevel, itemCount - kPageObjects));
    float x = 0.0f;
    // With 10 stages and BigLevel 9, start is 7: the pages hold indices 7, 8 and 9 while the
    // content moves 9 widths left to show the last. With 2 stages, start is 0 and the third page
    // stays off.
    if (BigLevel == 0 || remembered) {
        upIndex = remembered ? level.front() - 1 : 0;
        x = GridPosX;
    } else {
        upIndex = start;
        x = -itemWidth * static_cast<float>(BigLevel);
    }
    if (engine::RectTransform* rect = gridRect->GetRectTransform()) {
        rect->sizeDelta.y = kContentHeight;
    }
    for (int k = 0; k < kPageObjects; ++k) {
        if (ListScript.size() <= static_cast<std::size_t>(k)) {
            engine::Object& made = PageTemplate->Instantiate(gridRect);
            made.SetName("Page" + std::to_string(k + 1));
            made.SetActive(true);
            made.SetLocalScale(1.0f);
            ListScript.push_back(&made.AddComponent<LevelItems>());
        }
        LevelItems& page = *ListScript[static_cast<std::size_t>(k)];
        // Both lists are sorted, so entry k of each describes the same page, and page k ends up
        // k-th from the left.
        if (remembered) {
            PlacePage(page, PosY[static_cast<std::size_t>(k)],
                      level[static_cast<std::size_t>(k)] - 1);
        } else {
            const int index = start + k;
            PlacePage(page, itemWidth * static_cast<float>(index), index);
        }
    }
    gridRect->SetAnchoredPosition({x, gridRect->AnchoredPosition().y});
    botomIndex = upIndex + kPageObjects - 1;
    postionX = std::abs(Whole(x));
    // These two are the baseline for the next scroll event: how far the strip has moved and how
    // many whole pages that is. At x = -2200 and width 1100 they are 2200 and 2.
    oldMoveIndex = itemWidth > 0.0f ? static_cast<int>(std::floor(std::abs(x / itemWidth))) : 0;
}

// A page for a stage the library does not have stays switched off.
void LevelSelectUI::PlacePage(LevelItems& page, float x, int index) {
    engine::Object& object = page.GetObject();
    object.SetAnchoredPosition({x, object.AnchoredPosition().y});
    const bool exists = index >= 0 && index < itemCount;
    object.SetActive(exists);
    // The number is set even for a page that stays off, so PlayLevel can record it and a restored
    // strip switches the same page off again.
    page.Big_level = index + 1;
    if (exists) {
        page.Init(index);
    }
}

void LevelSelectUI::OnScrollValueChanged() {
    if (itemWidth <= 0.0f || ListScript.size() != static_cast<std::size_t>(kPageObjects)) {
        return;
    }
    // p grows as the strip moves towards later stages, m is the whole pages moved, and n is how
    // many pages m differs from the last recycling. If neither branch below applies, oldMoveIndex
    // keeps its value and the crossing is tried again on the next event: stopping at exactly one
    // page width recycles nothing, one unit further does.
    const int x = Whole(ContentX());
    const int p = -x;
    const int m = static_cast<int>(std::floor(std::abs(static_cast<float>(x) / itemWidth)));
    const int n = std::abs(m - oldMoveIndex);
    const float pageWidth = itemWidth;
    for (int i = 0; i < n; ++i) {
        if (static_cast<float>(p) > pageWidth && p > postionX && botomIndex < itemCount - 1) {
            // Despite its name scrollRectHeight holds the viewport's width, so the test for going
            // back asks that the view's right edge lies before the left edge of the last stage's
            // page. With 10 stages and both widths 1000, p must be below 8000.
            RecycleForward(m);
        } else if (p >= 0 && p < postionX && upIndex > 0 &&
                   static_cast<float>(scrollRectHeight + p) <
                       pageWidth * static_cast<float>(itemCount - 1)) {
            RecycleBack(m);
        }
    }
    postionX = p;
}

void LevelSelectUI::RecycleForward(int m) {
    oldMoveIndex = m;
    ++upIndex;
    ++botomIndex;
    LevelItems* page = ListScript.front();
    ListScript.erase(ListScript.begin());
    ListScript.push_back(page);
    page->GetObject().SetAsLastSibling();
    // botomIndex has already been raised, so it is the new stage's index and also gives its
    // position.
    PlacePage(*page, static_cast<float>(botomIndex) * itemWidth, botomIndex);
}

void LevelSelectUI::RecycleBack(int m) {
    oldMoveIndex = m;
    --upIndex;
    --botomIndex;
    LevelItems* page = ListScript.back();
    ListScript.pop_back();
    // The front page must be read before the insert; afterwards the front would be the moved page
    // itself, still at its old place.
    const float x = ListScript.front()->GetObject().AnchoredPosition().x - itemWidth;
    ListScript.insert(ListScript.begin(), page);
    page->GetObject().SetAsFirstSibling();
    PlacePage(*page, x, upIndex);
}

void LevelSelectUI::OnPressLastPage() {
    TurnPage(itemWidth);
}

void LevelSelectUI::OnPressNextPage() {
    TurnPage(-itemWidth);
}

// A positive distance moves the content right, to the earlier page. The arrows are disabled
// because a second press during the move would start from an x between two pages; the refresh
// after 0.2 s, later than the 0.1 s turn, enables them again.
void LevelSelectUI::TurnPage(float by) {
    if (gridRect == nullptr) {
        return;
    }
    for (engine::Button* arrow : {LastPage, NextPage}) {
        if (arrow != nullptr) {
            arrow->SetInteractable(false);
        }
    }
    const float from = ContentX();
    engine::tween::Value(*gridRect, from, from + by, kPageTurnSeconds, [this](float x) {
        SetContentX(x);
    }).SetEase(engine::Ease::Linear);
    ScheduleArrowRefresh();
}

void LevelSelectUI::ScheduleArrowRefresh() {
    // Every request within the delay moves the refresh on: it shows the arrows
    // for where the strip comes to rest.
    m_arrowRefresh.Cancel();
    m_arrowRefresh = GetObject().Invoke([this] { RefreshArrows(); }, kArrowRefreshDelay);
}

void LevelSelectUI::RefreshArrows() {
    const int x = Whole(ContentX());
    // One arm of the conditional is a temporary, so the result is a temporary vector too, and
    // binding it to the reference keeps it alive to the end of the method.
    const std::vector<float>& snaps =
        SRCenter != nullptr ? SRCenter->ChildrenPos() : std::vector<float>{};
    const float lastSnap = snaps.empty() ? 0.0f : snaps.back();
    if (LastPage != nullptr) {
        LastPage->SetInteractable(true);
        LastPage->GetObject().SetActive(x != 0);
    }
    if (NextPage != nullptr) {
        NextPage->SetInteractable(true);
        // With five pages of 1000 the last snap is -4000: at x = -3000 the arrow shows, at -4000
        // it is hidden.
        NextPage->GetObject().SetActive(static_cast<float>(x) > lastSnap);
    }
}

void LevelSelectUI::StartArrowHops() {
    const std::pair<engine::Button*, float> arrows[] = {{LastPage, -kArrowHop},
                                                        {NextPage, kArrowHop}};
    for (const auto& [arrow, hop] : arrows) {
        if (arrow == nullptr) {
            continue;
        }
        engine::Object& object = arrow->GetObject();
        GetScene().Tweens().Kill(object);
        // A killed hop can leave the arrow partway out, and the new target is measured from where
        // the arrow stands. Without the reset it could drift further with each opening.
        object.SetAnchoredPosition(arrow == LastPage ? m_lastPageRest : m_nextPageRest);
        engine::tween::MoveLocalX(object, object.LocalPosition().x + hop, kArrowHopSeconds)
            .SetEase(engine::Ease::TwoPeakBounce)
            .SetDelay(kArrowHopDelay)
            .SetLoops(engine::Tween::kForever);
    }
}

// The strip is recorded only here, so leaving with the back button keeps the position of the last
// level played.
void LevelSelectUI::PlayLevel(int n) {
    std::vector<int> stages;
    std::vector<float> xs;
    for (const LevelItems* page : ListScript) {
        stages.push_back(page->Big_level);
        xs.push_back(page->GetObject().AnchoredPosition().x);
    }
    std::sort(stages.begin(), stages.end());
    std::sort(xs.begin(), xs.end());
    level = std::move(stages);
    PosY = std::move(xs);
    GridPosX = ContentX();
    GameLevelController::saveCurLevel(false, n);
    GameLevelController& session = GameLevelController::Instance();
    session.mIsDaily = false;
    session.InitLevel();
    UIManager::instance->Show(UIManager::PlayUIName);
    Hide();
}

void LevelSelectUI::OnPressBackHandler() {
    Hide();
    UIManager::instance->Show(UIManager::MainUIName);
}

void LevelSelectUI::Hide() {
    engine::Object& root = GetObject();
    GetScene().Tweens().Kill(root);
    // The object is switched off only once it has slid out, since doing it at once would cut the
    // slide short.
    engine::tween::MoveLocal(root, {kHiddenX, 0, 0}, kSlideSeconds).OnComplete([this] {
        GetObject().SetActive(false);
        if (OnHideFinish) {
            OnHideFinish();
        }
    });
}
