/*
 * Simulates ad requests from load to close and reports each step to the ad's listener. Load
 * settles at once whether a request will fill and when it falls due, but the outcome stays hidden
 * until Pump moves the clock to that time. Show, ClickShowing and CloseShowing change state
 * immediately and leave their callbacks in m_pending, which the next Pump hands out ahead of new
 * answers. The pair of networks lives in the game context and is set up from the environment at
 * first use unless Configure came earlier.
 */
#include "engine/platform/AdNetwork.h"

#include <charconv>
#include <cstdlib>
#include <future>

#include "engine/core/Context.h"
#include "engine/io/Log.h"
#include "engine/io/Threads.h"
#include "engine/ui/SpriteCatalog.h"

namespace engine::platform {

namespace {

constexpr const char* kCoverSprite = "sim_ad_cover";
constexpr const char* kIconSprite = "sim_ad_icon";
constexpr const char* kChoicesSprite = "sim_ad_choices";

// The whole text must be a number: "5s" stops from_chars before the end and an empty text is an
// error, so both give nothing.
std::optional<double> Number(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// One key=value pair into the settings; false when it does not read.
bool ApplyPair(std::string_view pair, AdNetworkSettings& out) {
    const auto equals = pair.find('=');
    if (equals == std::string_view::npos) {
        return false;
    }
    const std::string_view key = pair.substr(0, equals);
    const std::string_view text = pair.substr(equals + 1);
    // This key takes a word, so it is settled before the number check that the other keys go
    // through.
    if (key == "answer") {
        out.answers = text != "never";
        return text == "never" || text == "always";
    }
    const std::optional<double> value = Number(text);
    if (!value || *value < 0) {
        return false;
    }
    // The value tests sit in the same conditions as the keys, so a bad value falls through to the
    // final else like an unknown key: fill=1.5 and fail=2.5 are both refused.
    if (key == "fill" && *value <= 1) {
        out.fill = *value;
    } else if (key == "load") {
        out.loadSeconds = *value;
    } else if (key == "video") {
        out.videoSeconds = *value;
    } else if (key == "fail" && *value == static_cast<int>(*value)) {
        out.failCode = static_cast<int>(*value);
    } else if (key == "seed" && *value == static_cast<std::uint32_t>(*value)) {
        out.seed = static_cast<std::uint32_t>(*value);
    } else {
        return false;
    }
    return true;
}

// Flat colours with a shape, so the placeholder reads as an ad at a glance.
void AddSprite(const char* name, float width, float height, Color back, Color front) {
    SpriteCatalog& catalog = SpriteCatalog::Instance();
    // MakeContent comes here for each filled native ad; a name already in the catalog is kept as
    // it is.
    if (catalog.Find(name) >= 0) {
        return;
    }
    catalog.Add({name, width, height, false, [back, front](Pixmap& px, float unit) {
                     const float w = static_cast<float>(px.Width());
                     const float h = static_cast<float>(px.Height());
                     px.Fill(
                         [w, h, unit](float x, float y) {
                             return sdf::RoundRect(x - w / 2, y - h / 2, w / 2, h / 2, 12 * unit);
                         },
                         [back](float, float) { return back; });
                     px.Fill(
                         [w, h](float x, float y) {
                             return sdf::Circle(x - w / 2, y - h / 2, std::min(w, h) * 0.3f);
                         },
                         [front](float, float) { return front; });
                 }});
}

}  // namespace

std::optional<AdNetworkSettings> AdNetworkSettings::Parse(std::string_view text) {
    AdNetworkSettings out;
    if (text.empty() || text == "none") {
        return out;
    }
    if (text.substr(0, 3) != "sim") {
        return std::nullopt;
    }
    out.simulated = true;
    std::string_view rest = text.substr(3);
    if (rest.empty()) {
        return out;
    }
    if (rest.front() != ':' || rest.size() == 1) {
        return std::nullopt;
    }
    rest.remove_prefix(1);
    // Takes one pair per turn: "fill=0.5,load=2" applies fill and leaves "load=2", where the
    // missing comma makes substr take all the rest. One unreadable pair voids the whole text, so
    // half-applied settings are not returned.
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        if (!ApplyPair(rest.substr(0, comma), out)) {
            return std::nullopt;
        }
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    return out;
}

AdNetworkSettings AdNetworkSettings::FromSetting() {
    const char* value = std::getenv(kSetting);
    // getenv gives null for an unset variable, and a string_view cannot be built from null; the
    // empty text parses to the defaults, without a network.
    const auto settings = Parse(value != nullptr ? value : "");
    if (!settings) {
        log::Debug("{} does not read; no ad network", kSetting);
        return {};
    }
    return *settings;
}

AdNetwork::AdNetwork(std::string name, const AdNetworkSettings& settings)
    : m_name(std::move(name)), m_settings(settings), m_random(settings.seed) {}

AdId AdNetwork::Load(AdFormat format, std::string unitId, AdListener listener) {
    const AdId id = m_nextId++;
    ++m_requests;
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    // Draws run from 0 up to but not including 1, so fill 1 fills every request and fill 0 none.
    // Each Load takes one draw, so the same seed and order of requests repeat the same outcomes.
    const bool fills = draw(m_random) < m_settings.fill;
    // m_now is the clock of the last Pump: with that at 10 and a load time of 1, the first Pump at
    // 11 or later answers the request.
    m_ads.emplace(id, Ad{format,
                         std::move(unitId),
                         std::move(listener),
                         State::Loading,
                         m_now + m_settings.loadSeconds,
                         fills,
                         {}});
    return id;
}

AdNetwork::State AdNetwork::StateOf(AdId id) const {
    const auto found = m_ads.find(id);
    return found != m_ads.end() ? found->second.state : State::Closed;
}

bool AdNetwork::Show(AdId id) {
    const auto found = m_ads.find(id);
    if (found == m_ads.end() || found->second.state != State::Loaded ||
        found->second.format == AdFormat::Native) {
        return false;
    }
    Ad& ad = found->second;
    // A banner stays Loaded while shown, counts no impression and queues no callback; showing
    // another one just replaces the id.
    if (ad.format == AdFormat::Banner) {
        m_banner = id;
        return true;
    }
    if (m_showing) {
        return false;
    }
    // Leaving Loaded means Show refuses this ad from now on, even after it is closed.
    ad.state = State::Showing;
    m_showing = Presented{id, ad.format, ad.unitId, m_now, false};
    ++m_impressions;
    Queue(m_pending, id, [](const AdListener& l) {
        if (l.onImpression) {
            l.onImpression();
        }
    });
    return true;
}

void AdNetwork::HideBanner() {
    m_banner.reset();
}

void AdNetwork::Release(AdId id) {
    // Refusing keeps the entry that Queue and CloseShowing look up with at(). The request is not
    // remembered: the ad goes only with a Release made after the close.
    if (m_showing && m_showing->id == id) {
        return;  // the SDK keeps a shown ad until it is closed
    }
    if (m_banner == id) {
        m_banner.reset();
    }
    m_ads.erase(id);
}

// The pointer leads into the map's own entry, so it holds while other ads come and go but ends
// with this ad's Release.
const NativeAdContent* AdNetwork::Content(AdId id) const {
    const auto found = m_ads.find(id);
    return found != m_ads.end() && found->second.state == State::Loaded &&
                   found->second.format == AdFormat::Native
               ? &found->second.content
               : nullptr;
}

void AdNetwork::RecordImpression(AdId id) {
    if (m_ads.contains(id)) {
        ++m_impressions;
    }
}

void AdNetwork::RecordClick(AdId id) {
    if (m_ads.contains(id)) {
        ++m_clicks;
    }
}

// Measured on the last Pump's clock: a 5 second video shown at 10 has 2.5 left at 12.5.
double AdNetwork::VideoSecondsLeft() const {
    if (!m_showing || m_showing->format != AdFormat::RewardedVideo || m_showing->rewarded) {
        return 0;
    }
    return std::max(0.0, m_showing->shownAt + m_settings.videoSeconds - m_now);
}

void AdNetwork::ClickShowing() {
    if (!m_showing) {
        return;
    }
    ++m_clicks;
    Queue(m_pending, m_showing->id, [](const AdListener& l) {
        if (l.onClicked) {
            l.onClicked();
        }
    });
}

void AdNetwork::CloseShowing() {
    if (!m_showing) {
        return;
    }
    // The id is copied out because reset destroys the Presented it sits in. With m_showing empty,
    // Pump no longer grants a reward, so closing a video early forfeits it.
    const AdId id = m_showing->id;
    m_showing.reset();
    m_ads.at(id).state = State::Closed;
    Queue(m_pending, id, [](const AdListener& l) {
        if (l.onClosed) {
            l.onClosed();
        }
    });
}

void AdNetwork::Queue(std::vector<std::function<void()>>& calls, AdId id,
                      std::function<void(const AdListener&)> call) const {
    // The listener is copied: the ad may be released before its callback runs.
    calls.push_back([listener = m_ads.at(id).listener, call = std::move(call)] { call(listener); });
}

NativeAdContent AdNetwork::MakeContent(AdId id) const {
    AddSprite(kCoverSprite, 560, 290, {0.18f, 0.42f, 0.78f, 1}, {1, 0.85f, 0.25f, 1});
    AddSprite(kIconSprite, 110, 110, {0.93f, 0.35f, 0.3f, 1}, {1, 1, 1, 1});
    AddSprite(kChoicesSprite, 36, 36, {0.2f, 0.6f, 0.9f, 1}, {1, 1, 1, 1});
    const std::string n = std::to_string(id);
    return {"Sample App " + n,
            "A placeholder advertisement from the simulated network.",
            "Install",
            "Simulated",
            "Played by testers",
            kCoverSprite,
            kIconSprite,
            kChoicesSprite,
            "",
            "https://example.invalid/adchoices"};
}

void AdNetwork::Pump(double now) {
    m_now = now;
    std::vector<std::function<void()>> calls = std::move(m_pending);
    // A moved-from vector has no promised content, hence the clear.
    m_pending.clear();
    // The map runs in id order, so requests due in the same frame are answered in the order they
    // were made. With answers off they stay Loading.
    for (auto& [id, ad] : m_ads) {
        if (ad.state != State::Loading || !m_settings.answers || now < ad.dueAt) {
            continue;
        }
        ad.state = ad.fills ? State::Loaded : State::Failed;
        if (ad.fills && ad.format == AdFormat::Native) {
            ad.content = MakeContent(id);
        }
        const int code = m_settings.failCode;
        Queue(calls, id, [fills = ad.fills, code](const AdListener& l) {
            if (fills && l.onLoaded) {
                l.onLoaded();
            } else if (!fills && l.onFailed) {
                l.onFailed(code);
            }
        });
    }
    if (m_showing && m_showing->format == AdFormat::RewardedVideo && !m_showing->rewarded &&
        now >= m_showing->shownAt + m_settings.videoSeconds) {
        m_showing->rewarded = true;
        Queue(calls, m_showing->id, [](const AdListener& l) {
            if (l.onRewarded) {
                l.onRewarded();
            }
        });
    }
    Deliver(std::move(calls));
}

void AdNetwork::Deliver(std::vector<std::function<void()>> calls) {
    if (calls.empty()) {
        return;
    }
    // The promise is shared because wait may return, and this function end, while the worker is
    // still inside set_value.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> delivered = done->get_future();
    StartWorkerThread([calls = std::move(calls), done] {
        for (const auto& call : calls) {
            // An exception caught here costs only its own callback; otherwise the remaining ones
            // and set_value would be skipped.
            try {
                call();
            } catch (const std::exception& error) {
                log::Error("ad network callback: {}", error.what());
            }
        }
        done->set_value();
    });
    delivered.wait();
}

// Replaces both networks, so pointers handed out earlier by First, Second or All are no longer
// valid.
void AdNetworks::Configure(const AdNetworkSettings& settings) {
    AdNetworks& networks = Context::Current().Get<AdNetworks>();
    // Set even when no network is wanted, so that Configured does not go on to read the
    // environment over this choice.
    networks.configured = true;
    if (!settings.simulated) {
        networks.first.reset();
        networks.second.reset();
        return;
    }
    AdNetworkSettings second = settings;
    second.seed = settings.seed + 1;  // the two networks fill independently
    networks.first = std::make_unique<AdNetwork>(kFirstName, settings);
    networks.second = std::make_unique<AdNetwork>(kSecondName, second);
}

namespace {

AdNetworks& Configured() {
    AdNetworks& networks = Context::Current().Get<AdNetworks>();
    if (!networks.configured) {
        AdNetworks::Configure(AdNetworkSettings::FromSetting());
    }
    return networks;
}

}  // namespace

AdNetwork* AdNetworks::First() {
    return Configured().first.get();
}

AdNetwork* AdNetworks::Second() {
    return Configured().second.get();
}

std::vector<AdNetwork*> AdNetworks::All() {
    std::vector<AdNetwork*> all;
    for (AdNetwork* network : {First(), Second()}) {
        if (network != nullptr) {
            all.push_back(network);
        }
    }
    return all;
}

}  // namespace engine::platform
