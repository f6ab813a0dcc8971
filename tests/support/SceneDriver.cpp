/*
 * Steps an engine scene by hand on a simulated clock, with a temporary data folder and its own
 * preference store. Construction makes the folder, copies saved data in, opens the store and then
 * makes the scene current. Input calls only inject events; Tap, Drag and PressBack also step the
 * frames in which the scene handles them.
 */
#include "tests/support/SceneDriver.h"

#include "engine/core/Random.h"
#include "engine/io/Files.h"
#include "engine/io/MemoryPrefStore.h"
#include "engine/io/SqlitePrefStore.h"
#include "engine/io/Threads.h"

#include <cmath>
#include <random>
#include <string>
#include <system_error>

namespace engine::test {
namespace {

std::filesystem::path MakeTempDir() {
    std::random_device seed;
    std::mt19937_64 bits(seed());
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        const auto dir = base / ("wordgame-test-" + std::to_string(bits()));
        // create_directory returns false when the name is already taken, and the loop then draws
        // another; other failures throw.
        if (std::filesystem::create_directory(dir)) {
            return dir;
        }
    }
}

std::unique_ptr<PrefStore> MakeStore(const std::filesystem::path& dir, bool sqlite) {
    if (sqlite) {
        if (auto store = SqlitePrefStore::Open(dir / kPrefsFileName)) {
            return store;
        }
    }
    // Also reached when the SQLite store does not open, so the test then goes on with preferences
    // held in memory.
    return std::make_unique<MemoryPrefStore>();
}

// The files of a saved data folder, writable, so the game can go on with them.
const std::filesystem::path& CopyIn(const std::filesystem::path& from,
                                    const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    if (from.empty()) {
        return folder;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        const fs::path target = folder / entry.path().filename();
        fs::copy(entry.path(), target, fs::copy_options::recursive);
        // A copy takes over the permissions of its source, so files saved read-only would stay so
        // without this.
        fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::add);
    }
    return folder;
}

}  // namespace

SceneDriver::TempFolder::TempFolder() : path(MakeTempDir()) {
    SetDataFolder(path);
}

SceneDriver::TempFolder::~TempFolder() {
    // The data folder setting is cleared before its directory goes, and the error code keeps
    // remove_all from throwing out of a destructor.
    SetDataFolder({});
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

// CopyIn returns the folder it filled, so the saved files are in place before MakeStore opens the
// store among them.
SceneDriver::SceneDriver(const Options& options)
    : m_prefs(MakeStore(CopyIn(options.dataFrom, m_folder.path), options.sqlitePrefs)),
      m_clock(options.start, options.utcOffsetSeconds),
      m_scene(m_clock) {
    m_scene.MakeCurrent();
    Random::Shared().Seed(options.randomSeed);
}

SceneDriver::~SceneDriver() {
    // Workers (level-set parses, cache writes) publish into what the test
    // set up: none may outlive it.
    WaitForWorkerThreads();
}

void SceneDriver::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves before the tick, so code in a frame reads the time at that frame's end.
        m_clock.Advance(std::chrono::duration<double>(m_frameSeconds));
        m_scene.Tick(m_frameSeconds);
    }
}

void SceneDriver::StepSeconds(double seconds) {
    // Rounds up to whole frames, at least one. With frames of 1/60 s, 0.5 s is 30 frames; the
    // epsilon keeps a rounding error just above 30 from making it 31.
    const double frames = std::ceil(seconds / m_frameSeconds - Time::kEpsilon);
    Step(std::max(1, static_cast<int>(frames)));
}

bool SceneDriver::StepUntil(const std::function<bool()>& done, double maxSeconds) {
    const double endTime = m_scene.GetTime().UnscaledTime() + maxSeconds;
    // The condition is tested before the deadline, so one that already holds costs no frame and
    // one met by the last frame still counts.
    while (!done()) {
        if (m_scene.GetTime().UnscaledTime() + Time::kEpsilon >= endTime) {
            return false;
        }
        Step();
    }
    return true;
}

void SceneDriver::PointerDown(Vec2 world) {
    m_scene.GetInput().InjectPointerDown(ToScreen(world));
}

void SceneDriver::PointerMove(Vec2 world) {
    m_scene.GetInput().InjectPointerMove(ToScreen(world));
}

void SceneDriver::PointerUp(Vec2 world) {
    m_scene.GetInput().InjectPointerUp(ToScreen(world));
}

void SceneDriver::Tap(Vec2 world) {
    PointerDown(world);
    // Press and release fall in separate frames, so the scene handles the press before the release
    // arrives.
    Step();
    PointerUp(world);
    Step();
}

void SceneDriver::Drag(const std::vector<Vec2>& world) {
    if (world.empty()) {
        return;
    }
    PointerDown(world.front());
    Step();
    for (std::size_t i = 1; i < world.size(); ++i) {
        PointerMove(world[i]);
        // A frame for each point lets the scene see every stop of the drag; without it only the
        // end of the path might register.
        Step();
    }
    PointerUp(world.back());
    Step();
}

void SceneDriver::PressBack() {
    m_scene.GetInput().InjectBack();
    Step();
}

}  // namespace engine::test
