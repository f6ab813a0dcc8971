// Stand-ins for the two ad networks' client libraries a phone build links. A
// desktop has none, so with the setting on ("sim") each network is simulated
// as its SDK behaves: a request is answered after a load time, filled or not
// by a fill rate (an unfilled one fails with a configurable error code), or
// never answered at all; callbacks arrive on a thread of the network's own,
// never the main thread; interstitials and rewarded videos are shown as
// full-screen placeholders (AdOverlay) that the player closes; a native ad is
// only content (texts and image names) that the game lays out itself.
//
//   engine::platform::AdNetworks::Configure(AdNetworkSettings::Parse("sim:fill=0.5").value());
//   AdNetwork* first = engine::platform::AdNetworks::First();   // nullptr: no network
//   auto id = first->Load(AdFormat::Interstitial, unitId, {.onLoaded = [] { ... }});
//
// Settings: the text "none" (the default), "sim", or "sim:" followed by
// comma-separated key=value pairs: fill (0..1, default 1), load (seconds,
// default 1), fail (the error code of an unfilled request, default 3),
// answer=never (requests are never answered), video (seconds a rewarded video
// runs, default 5), seed (the fill draws' seed). The setting WORDGAME_ADS
// holds the same text; the command line's --ads sets it.
//
// Requests, shows and releases are main-thread calls. Pump, on the main
// thread once a frame (AdOverlay does it), answers what is due and hands the
// callbacks to the network's thread; it returns once they have run, so a
// frame sees a fixed order of events however busy the machine is. Listeners
// must therefore not wait for the main thread; they hand work to it through
// an action queue. The networks belong to the game context.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

struct AdNetworkSettings {
    static constexpr const char* kSetting = "WORDGAME_ADS";
    static constexpr int kNoFill = 3;

    bool simulated = false;
    double fill = 1.0;
    double loadSeconds = 1.0;
    int failCode = kNoFill;
    bool answers = true;
    double videoSeconds = 5.0;
    std::uint32_t seed = 1;

    // Nothing for a text that is not one of the forms above.
    static std::optional<AdNetworkSettings> Parse(std::string_view text);
    // The setting's value; no network (with one debug line) when it does not read.
    static AdNetworkSettings FromSetting();
};

enum class AdFormat { Interstitial, Banner, Native, RewardedVideo };

using AdId = std::int64_t;

// What a native ad brings; the images are sprite names the network has added.
struct NativeAdContent {
    std::string title, body, callToAction, subtitle, socialContext;
    std::string coverImage, iconImage, adChoicesImage, adChoicesText, adChoicesLinkUrl;
};

// Every callback runs on the network's thread.
struct AdListener {
    std::function<void()> onLoaded;
    std::function<void(int code)> onFailed;
    std::function<void()> onImpression;
    // The player followed the ad out of the app.
    std::function<void()> onClicked;
    // A rewarded video has run to its end.
    std::function<void()> onRewarded;
    std::function<void()> onClosed;
};

class AdNetwork {
public:
    enum class State { Loading, Loaded, Failed, Showing, Closed };

    struct Presented {
        AdId id = 0;
        AdFormat format = AdFormat::Interstitial;
        std::string unitId;
        double shownAt = 0;
        bool rewarded = false;
    };

    AdNetwork(std::string name, const AdNetworkSettings& settings);

    const std::string& Name() const { return m_name; }
    const AdNetworkSettings& Settings() const { return m_settings; }

    AdId Load(AdFormat format, std::string unitId, AdListener listener);
    State StateOf(AdId id) const;
    // Presents a loaded interstitial or video full screen, or a loaded banner
    // at the bottom; false for anything else.
    bool Show(AdId id);
    void HideBanner();
    // Forgets the ad; a later callback for it is dropped.
    void Release(AdId id);
    const NativeAdContent* Content(AdId id) const;
    // The game laid out a native ad / the player pressed it.
    void RecordImpression(AdId id);
    void RecordClick(AdId id);

    // The full-screen ad being shown, if any.
    const Presented* Showing() const { return m_showing ? &*m_showing : nullptr; }
    std::optional<AdId> ShownBanner() const { return m_banner; }
    // The player's close and click on the full-screen ad.
    void CloseShowing();
    void ClickShowing();
    // Seconds until a shown video earns its reward (0 once it has).
    double VideoSecondsLeft() const;

    // Main thread, once a frame, with the real-time clock.
    void Pump(double now);
    double Now() const { return m_now; }

    int Requests() const { return m_requests; }
    int Impressions() const { return m_impressions; }
    int Clicks() const { return m_clicks; }

private:
    struct Ad {
        AdFormat format;
        std::string unitId;
        AdListener listener;
        State state = State::Loading;
        double dueAt = 0;
        bool fills = true;
        NativeAdContent content;
    };

    void Deliver(std::vector<std::function<void()>> calls);
    void Queue(std::vector<std::function<void()>>& calls, AdId id,
               std::function<void(const AdListener&)> call) const;
    NativeAdContent MakeContent(AdId id) const;

    std::string m_name;
    AdNetworkSettings m_settings;
    std::mt19937 m_random;
    std::map<AdId, Ad> m_ads;
    std::optional<Presented> m_showing;
    std::optional<AdId> m_banner;
    std::vector<std::function<void()>> m_pending;
    AdId m_nextId = 1;
    double m_now = 0;
    int m_requests = 0;
    int m_impressions = 0;
    int m_clicks = 0;
};

// The first network (banners, interstitials, videos) and the second (native
// ads, videos), as configured; both absent without the setting.
class AdNetworks {
public:
    static constexpr const char* kFirstName = "first";
    static constexpr const char* kSecondName = "second";

    static void Configure(const AdNetworkSettings& settings);
    static AdNetwork* First();
    static AdNetwork* Second();
    // Both, for pumping and presenting.
    static std::vector<AdNetwork*> All();

    std::unique_ptr<AdNetwork> first, second;
    bool configured = false;
};

}  // namespace engine::platform
