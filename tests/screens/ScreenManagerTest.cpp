// The screen manager in the running game: the main-thread queue, the
// registry, screen adaptation, the reminder schedule and the resume rules.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/input/LineDrawer.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include "screens/AppLifecycle.h"
#include "screens/ReminderSchedule.h"
#include "screens/UIManager.h"
#include "services/NotificationManager.h"
#include "tests/puzzle/LogCapture.h"
#include "tests/support/GameDriver.h"

namespace {

using Notify = NotificationManager::NotifiationName;

// Boots the whole game for each test and drives its UIManager through frames, taps, and pause and
// resume calls. Effects are read from the screens, stored preferences, pending notifications and
// the log. The simulated clock decides what is due, so tests set or step it before they pause or
// resume. Two suites at the end do without the fixture because they must choose the screen size or
// leave old files behind before the game boots.
class ScreenManager : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before Boot, so that the game starts without the tutorial.
        GameDriver::SkipTutorial();
        game.Boot();
        ASSERT_TRUE(game.StepUntilStarted());
        ui = UIManager::instance;
        ASSERT_NE(ui, nullptr);
    }

    // Returns a copy of the first pending reminder with this id, or nothing, so a caller must
    // check has_value before reading it.
    std::optional<NotificationManager::Scheduled> Pending(Notify id) const {
        for (const auto& n : NotificationManager::Instance().Pending()) {
            if (n.id == id) {
                return n;
            }
        }
        return std::nullopt;
    }

    GameDriver game;
    UIManager* ui = nullptr;
};

TEST_F(ScreenManager, QueuedActionsRunOnePerFrameOldestFirst) {
    std::vector<std::string> ran;
    ui->AddActionNeedRunInMainThread([&] { ran.push_back("first"); });
    ui->AddActionNeedRunInMainThread([&] {
        ran.push_back("second");
        // The main thread may enqueue from inside an action: the lock is re-entrant.
        ui->AddActionNeedRunInMainThread([&] { ran.push_back("third"); });
    });
    game.Driver().Step();
    // The third action is queued while the second runs and still waits for a frame of its own.
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    game.Driver().Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    game.Driver().Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(ScreenManager, AFailingActionKeepsTheRestAndSkipsThatFramesMinute) {
    std::vector<int> ran;
    ui->AddActionNeedRunInMainThread([] { throw std::runtime_error("boom"); });
    ui->AddActionNeedRunInMainThread([&] { ran.push_back(2); });
    // Sets the start of the minute 61 s back, so that a minute is due in the very frame whose
    // action throws.
    ui->Day_beginTime1 = static_cast<float>(game.Scene().GetTime().GameTime()) - 61.0f;
    const float minuteBefore = ui->Day_beginTime1;
    game.Driver().Step();
    EXPECT_EQ(ui->Day_beginTime1, minuteBefore);
    game.Driver().Step();
    EXPECT_EQ(ran, std::vector<int>{2});
    // The failed action has left the queue, so the next one runs and the overdue minute is
    // counted. The mark moves on by exactly 60 s and not to the current time, which keeps the
    // extra second for the next minute.
    EXPECT_EQ(ui->Day_beginTime1, minuteBefore + 60.0f);
}

TEST_F(ScreenManager, UnknownNamesAreLoggedAndChangeNothing) {
    const std::string before = game.Value("screens");
    LogCapture log;
    ui->Show("PopUpNoSuchUI");
    ui->Hide("PopUpNoSuchUI");
    // Long enough for a pop-in to finish, so a screen wrongly opened would show up in the list
    // below.
    game.StepSeconds(0.6);
    EXPECT_TRUE(log.Contains("no ui name of PopUpNoSuchUI"));
    EXPECT_EQ(game.Value("screens"), before);
    EXPECT_FALSE(ui->isPopupActive("PopUpNoSuchUI"));
    // Seeded and never loaded: registered but empty.
    EXPECT_TRUE(ui->DicUI.contains(UIManager::PlaySettingUIName));
    EXPECT_FALSE(ui->isPopupActive(UIManager::PlaySettingUIName));
}

TEST_F(ScreenManager, PopupsPopInAndOutByName) {
    ui->Show(UIManager::PopUpHelpUIName);
    game.StepSeconds(0.6);
    EXPECT_TRUE(ui->isPopupActive(UIManager::PopUpHelpUIName));
    EXPECT_EQ(game.Value("screens"), "PlayUI PopUpHelpUI");
    ASSERT_TRUE(game.Tap("PopUpHelpUI/Panel/OkBtn"));
    game.StepSeconds(0.4);
    EXPECT_FALSE(ui->isPopupActive(UIManager::PopUpHelpUIName));
    EXPECT_EQ(game.Value("screens"), "PlayUI");
}

TEST_F(ScreenManager, PopInBlocksSwipingUntilPopOutStarts) {
    ASSERT_NE(LineDrawer::instance, nullptr);
    // A popup that keeps the base pop-in (the settings popup blocks at once).
    BaseUI* popup = ui->Get<BaseUI>(UIManager::PopUpFoundWordUIName);
    ASSERT_NE(popup, nullptr);
    int shown = 0;
    int hidden = 0;
    popup->OnShowFinish = [&shown] { ++shown; };
    popup->OnHideFinish = [&hidden] { ++hidden; };
    // The second round shows that the finish callbacks stay in place and fire once per show and
    // once per hide.
    for (int round = 1; round <= 2; ++round) {
        ui->Show(UIManager::PopUpFoundWordUIName);
        game.StepSeconds(0.3);
        // IsDrag is still true halfway through the pop-in, turns false once it has finished and is
        // true again as soon as Hide returns.
        EXPECT_TRUE(LineDrawer::instance->IsDrag);
        EXPECT_EQ(popup->Currobj->LocalScale().x > 0.0f, true);
        game.StepSeconds(0.3);
        EXPECT_FALSE(LineDrawer::instance->IsDrag);
        EXPECT_EQ(shown, round);
        ui->Hide(UIManager::PopUpFoundWordUIName);
        EXPECT_TRUE(LineDrawer::instance->IsDrag);
        // The mask outlasts the call to Hide and goes when the pop-out has finished.
        EXPECT_TRUE(popup->MaskObj->ActiveSelf());
        game.StepSeconds(0.35);
        EXPECT_FALSE(popup->MaskObj->ActiveSelf());
        EXPECT_EQ(hidden, round);
    }
}

TEST_F(ScreenManager, PausingSchedulesTheRemindersAtTheirTimes) {
    // The first day's gift is due. A moment between two seconds, at a second
    // where hours as a fraction of a day do not round-trip through a double.
    game.Driver().Clock().Set(engine::SimulatedClock::At(2026, 12, 22, 9, 15, 10) +
                              std::chrono::milliseconds(600));
    game.Scene().ApplicationPause(true);
    const auto signIn = Pending(Notify::SignIn);
    const auto waitFor = Pending(Notify::WaitFor);
    ASSERT_TRUE(signIn.has_value());
    ASSERT_TRUE(waitFor.has_value());
    // No frame has been stepped since the pause, so this is the same moment the reminders were
    // scheduled at.
    const engine::CalendarTime now = game.Scene().GetClock().Local();
    EXPECT_EQ(signIn->delaySeconds,
              ReminderSchedule::SignInDelaySeconds(now, true));  // tomorrow 10:00
    EXPECT_GT(signIn->delaySeconds, 24 * 3600);
    EXPECT_TRUE(signIn->dailyLoop);
    EXPECT_FALSE(waitFor->dailyLoop);
    EXPECT_EQ(waitFor->delaySeconds, ReminderSchedule::WaitForDelaySeconds(now, 0));
    // The stored time must be noon to the second: 09:15:10 plus 26 h 44 min 50 s. Losing the
    // fraction carelessly would give 11:59:59.
    EXPECT_EQ(engine::Prefs().GetString(ReminderSchedule::PrefKey_Notify1Time),
              "2026-12-23 12:00:00");
    // Resuming cancels the pending reminders, since the player is back.
    game.Scene().ApplicationPause(false);
    EXPECT_TRUE(NotificationManager::Instance().Pending().empty());
}

TEST_F(ScreenManager, ADueWaitingReminderIsCountedOnce) {
    engine::Prefs().SetString(ReminderSchedule::PrefKey_Notify1Time, "2026-12-22 09:00:00");
    ui->clearNotify();
    EXPECT_EQ(engine::Prefs().GetInt(ReminderSchedule::PrefKey_Notify1), 1);
    // Counting also empties the stored time, which is why the second call below finds nothing to
    // count.
    EXPECT_EQ(engine::Prefs().GetString(ReminderSchedule::PrefKey_Notify1Time), "");
    ui->clearNotify();
    EXPECT_EQ(engine::Prefs().GetInt(ReminderSchedule::PrefKey_Notify1), 1);
    // A time still ahead, a word and a date with letters in it must all leave the count at 1; the
    // unreadable ones must not throw either.
    for (const char* text : {"2026-12-23 09:00:00", "soon", "2026-13-xx 09:00:00"}) {
        engine::Prefs().SetString(ReminderSchedule::PrefKey_Notify1Time, text);
        ui->clearNotify();
        EXPECT_EQ(engine::Prefs().GetInt(ReminderSchedule::PrefKey_Notify1), 1) << text;
    }
}

TEST_F(ScreenManager, AResumeAfterAMinuteFirstMarksTheFreshmanThenAsksForTheAd) {
    LogCapture log;
    game.Scene().ApplicationPause(true);
    game.StepSeconds(30);
    game.Scene().ApplicationPause(false);
    // Thirty seconds away is too short to count, so not even the mark is written.
    EXPECT_FALSE(engine::Prefs().HasKey(AppLifecycle::PrefKey_Freshman));
    game.Scene().ApplicationPause(true);
    game.StepSeconds(61);
    game.Scene().ApplicationPause(false);
    EXPECT_EQ(engine::Prefs().GetInt(AppLifecycle::PrefKey_Freshman), 1);
    // The first long absence is spent on the mark; the ad is asked for on the next one, when the
    // mark is already there.
    EXPECT_FALSE(log.Contains("Load GAME_START ad"));
    game.Scene().ApplicationPause(true);
    game.StepSeconds(61);
    game.Scene().ApplicationPause(false);
    EXPECT_TRUE(log.Contains("Load GAME_START ad"));
}

TEST(ScreenAdaptation, FollowsTheScreensPixelShape) {
    struct Case {
        int width, height;
        bool isScale;
        float scale, enlarge;
    };
    // The ratio of height to width decides, not the size: 1080x1920 and 720x1280 give the same
    // result. Taller screens (2340 / 1080 is about 2.17) set IsScale with a negative Enlarge,
    // while the squarer 1536x2048 gets a positive Enlarge alone.
    for (const Case& c : {Case{1080, 1920, false, 0.0f, 0.0f}, Case{1080, 2340, true, 0.2f, -0.1f},
                          Case{1080, 2160, true, 0.16f, -0.06f}, Case{720, 1280, false, 0.0f, 0.0f},
                          Case{1536, 2048, false, 0.0f, 0.19f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        GameDriver::Options options;
        options.width = c.width;
        options.height = c.height;
        // Built inside the loop so that each size gets a game of its own, gone before the next one
        // boots.
        GameDriver game(options);
        game.Boot();
        ASSERT_NE(UIManager::instance, nullptr);
        EXPECT_EQ(UIManager::instance->IsScale, c.isScale);
        EXPECT_NEAR(UIManager::instance->Scale, c.scale, 1e-5f);
        EXPECT_NEAR(UIManager::instance->Enlarge, c.enlarge, 1e-5f);
        EXPECT_EQ(game.Scene().GetTime().TargetFrameRate(), 45);
    }
}

TEST(LegacyCleanUp, AnOlderReleasesCachesGoOnce) {
    GameDriver game;
    const auto folder = engine::DataFolder();
    for (const char* name : {"FileNameEnglish.txt", "FileNameFinland.txt", "keep.txt"}) {
        ASSERT_TRUE(engine::ReplaceFileAtomically(folder / name, "[]"));
    }
    // Files and preferences must be in place before Boot, because the clean-up runs while booting.
    engine::Prefs().SetInt("MaxLevel2", 7);
    game.Boot();
    EXPECT_FALSE(std::filesystem::exists(folder / "FileNameEnglish.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "FileNameFinland.txt"));
    EXPECT_TRUE(std::filesystem::exists(folder / "keep.txt"));
    for (const char* key : {"MaxLevel1", "MaxLevel2", "MaxLevel3"}) {
        // The default of -1 tells a stored 0 from a missing key, so all three must have been
        // written, although just MaxLevel2 existed before.
        EXPECT_EQ(engine::Prefs().GetInt(key, -1), 0) << key;
    }
}

}  // namespace
