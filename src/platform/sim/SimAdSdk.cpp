/*
 * Plays the part of an ad SDK on a clock handed in from outside. Init, Load and Show put closures
 * with a due time into one queue; Pump runs those that are due, then advances the full-screen ad
 * on show, and results reach the listeners through Raise. An ad shows only after its Load has come
 * due with the SDK configured, so the caller has to keep pumping between Init, Load and Show.
 */
#include "platform/sim/SimAdSdk.h"

#include <algorithm>

namespace platform::sim {

namespace {

std::string KeyOf(const std::string& adType, const std::string& tag) {
    return adType + "|" + tag;
}

bool IsRewarded(const std::string& adType) {
    return adType == "rewarded_video_interstitial";
}

// An absent member leaves the default in place, and so does a mistyped one, which also adds a
// problem. Only double and std::string are recognised; any other T would be reported as mistyped.
// A whole number such as 3 is accepted for a double.
template <class T>
void ReadMember(const nlohmann::json& member, const char* name, T& into,
                std::vector<std::string>& problems) {
    if (!member.contains(name)) return;
    const nlohmann::json& value = member.at(name);
    bool ok = false;
    if constexpr (std::is_same_v<T, double>) ok = value.is_number();
    if constexpr (std::is_same_v<T, std::string>) ok = value.is_string();
    if (ok) {
        into = value.get<T>();
    } else {
        problems.push_back(std::string("ads.") + name + " has the wrong type");
    }
}

}  // namespace

AdSimConfig AdSimConfig::FromJson(const nlohmann::json& member,
                                  std::vector<std::string>& problems) {
    AdSimConfig config;
    if (!member.is_object()) {
        problems.push_back("ads is not an object");
        return config;
    }
    std::string configure = "success";
    ReadMember(member, "configure", configure, problems);
    if (configure != "success" && configure != "fail")
        problems.push_back("ads.configure is neither \"success\" nor \"fail\"");
    // Anything but "fail" counts as success, so a misspelt value is reported and the SDK still
    // configures.
    config.configureSucceeds = configure != "fail";
    ReadMember(member, "configSeconds", config.configSeconds, problems);
    ReadMember(member, "loadSeconds", config.loadSeconds, problems);
    ReadMember(member, "showSeconds", config.showSeconds, problems);
    ReadMember(member, "rewardSeconds", config.rewardSeconds, problems);
    ReadMember(member, "reward", config.reward, problems);
    if (config.reward != "valid" && config.reward != "invalid" && config.reward != "none") {
        problems.push_back("ads.reward is not \"valid\", \"invalid\" or \"none\"");
        config.reward = "valid";
    }
    if (member.contains("fill")) {
        const nlohmann::json& fill = member.at("fill");
        // The loop goes over the types the default config lists, so an unlisted type in the JSON
        // is passed over without a problem.
        for (auto& [type, on] : config.fill) {
            if (!fill.is_object() || !fill.contains(type)) continue;
            if (fill.at(type).is_boolean()) {
                on = fill.at(type).get<bool>();
            } else {
                problems.push_back("ads.fill." + type + " is not true or false");
            }
        }
    }
    // Out-of-range times are pulled in without a problem being added: -1 becomes 0 and 5000
    // becomes 3600.
    for (double* seconds : {&config.configSeconds, &config.loadSeconds, &config.showSeconds})
        *seconds = std::clamp(*seconds, 0.0, 3600.0);
    // The sign is kept because it chooses the order: negative sends the reward before the close,
    // zero or more after it.
    config.rewardSeconds = std::clamp(config.rewardSeconds, -3600.0, 3600.0);
    return config;
}

SimAdSdk::SimAdSdk(AdSimConfig config, std::function<double()> now, std::function<bool()> reachable)
    : config_(std::move(config)), now_(std::move(now)), reachable_(std::move(reachable)) {}

// The running order number breaks ties, so closures due at the same time run in the order they
// were queued.
void SimAdSdk::At(double due, std::function<void()> run) {
    pending_.push_back(Pending{due, nextOrder_++, std::move(run)});
}

// Iterates over a copy because a listener may add or remove listeners while being called. The
// lookup in the live list skips one removed during this delivery; one added meanwhile first hears
// the next event.
void SimAdSdk::Raise(const Delivery& delivery) {
    const std::vector<AdSdkListener*> listeners = listeners_;
    for (AdSdkListener* listener : listeners)
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
            delivery(*listener);
}

// The time is read once, so the whole pass works with one moment. The queue is drained before the
// ad on show is examined, which lets display events queued by Show go out ahead of a close that is
// due in the same pass.
void SimAdSdk::Pump() {
    const double now = now_();
    for (;;) {
        // The earliest entry is searched for afresh each round, since the closure just run may
        // have queued more work that is already due.
        auto due = std::min_element(pending_.begin(), pending_.end(),
                                    [](const Pending& a, const Pending& b) {
                                        return a.due != b.due ? a.due < b.due : a.order < b.order;
                                    });
        if (due == pending_.end() || due->due > now) break;
        // The closure is moved out and its entry erased before it runs, because a call to At from
        // inside it can reallocate pending_ and invalidate the iterator.
        std::function<void()> run = std::move(due->run);
        pending_.erase(due);
        run();
    }
    if (!showing_) return;
    // With an ad shown at 10, showSeconds 5 and rewardSeconds -2, closesAt is 15 and the reward
    // goes out from 13 on.
    const bool rewardBeforeClose = config_.rewardSeconds < 0;
    if (rewardBeforeClose && !showing_->rewardSent &&
        now >= showing_->closesAt + config_.rewardSeconds)
        SendReward(*showing_);
    if (closesByItself_ && now >= showing_->closesAt) CloseShowing();
}

void SimAdSdk::Close() {
    if (showing_) CloseShowing();
}

AdSimScreen SimAdSdk::Screen() const {
    AdSimScreen screen;
    screen.bannerVisible = bannerVisible_;
    screen.bannerPosition = bannerPosition_;
    if (showing_) {
        screen.fullScreenType = showing_->adType;
        // With closesByItself_ false an ad stays up past closesAt, where the difference turns
        // negative; it is then given as zero.
        screen.fullScreenSecondsLeft = std::max(0.0, showing_->closesAt - now_());
    }
    return screen;
}

void SimAdSdk::Init() {
    // Reachability is sampled when Init is called and kept for the delayed answer, whereas Load
    // asks when its answer is due.
    const bool reachable = reachable_();
    At(now_() + config_.configSeconds, [this, reachable] {
        if (reachable && config_.configureSucceeds) {
            configured_ = true;
            Raise([](AdSdkListener& l) { l.OnConfigLoaded(); });
            return;
        }
        const AdError error =
            reachable ? AdError{1, "The configuration was refused", {}}
                      : AdError{-1009, "The Internet connection appears to be offline", {}};
        Raise([error](AdSdkListener& l) { l.OnConfigFailed(error); });
    });
}

bool SimAdSdk::Ready(const std::string& adType, const std::string& tag) const {
    auto it = loaded_.find(KeyOf(adType, tag));
    return it != loaded_.end() && it->second;
}

AdEvent SimAdSdk::EventOf(const std::string& adType, const std::string& tag) const {
    return AdEvent{adType, "", tag, std::nullopt};
}

AdEvent SimAdSdk::Failure(const std::string& adType, const std::string& tag, int code,
                          const std::string& message) const {
    return AdEvent{adType, message, tag, AdError{code, message, {}}};
}

void SimAdSdk::Load(const std::string& adType, const std::string& tag) {
    const std::string key = KeyOf(adType, tag);
    // A repeated request for an ad already loaded or loading is dropped and raises no event of its
    // own.
    if (Ready(adType, tag) || loading_[key]) return;
    loading_[key] = true;
    At(now_() + config_.loadSeconds, [this, adType, tag, key] {
        // Cleared before any event is raised, so a listener told of a failure can call Load again
        // at once.
        loading_[key] = false;
        AdEvent failure;
        if (!configured_) {
            failure = Failure(adType, tag, 2, "The SDK is not configured");
        } else if (!reachable_()) {
            failure = Failure(adType, tag, -1009, "The Internet connection appears to be offline");
        } else if (!config_.fill[adType]) {
            failure = Failure(adType, tag, 3, "No ad available");
        } else {
            loaded_[key] = true;
            const AdEvent event = EventOf(adType, tag);
            Raise([event](AdSdkListener& l) { l.OnAdAvailable(event); });
            return;
        }
        Raise([failure](AdSdkListener& l) { l.OnAdNotAvailable(failure); });
    });
}

// Does nothing, and raises no event, unless a banner is loaded under tag. Showing it leaves it
// loaded, so it can be hidden and shown again without another Load.
void SimAdSdk::ShowBanner(const std::string& tag, AdBannerPosition position) {
    if (!Ready("banner", tag)) return;
    bannerVisible_ = true;
    bannerPosition_ = position;
}

void SimAdSdk::HideBanner(const std::string& tag) {
    bannerVisible_ = false;
    // The SDK reports a loaded banner closed after every hide, shown or not.
    if (!Ready("banner", tag)) return;
    const AdEvent event = EventOf("banner", tag);
    At(now_(), [this, event] { Raise([event](AdSdkListener& l) { l.OnAdClosed(event); }); });
}

void SimAdSdk::Show(const std::string& adType, const std::string& tag) {
    if (!Ready(adType, tag) || showing_) {
        const AdEvent failure =
            Failure(adType, tag, 4, showing_ ? "An ad is already on screen" : "No ad is loaded");
        // Queued rather than raised here, so the caller gets the failure from Pump and not in the
        // middle of its own call to Show.
        At(now_(), [this, failure] {
            Raise([failure](AdSdkListener& l) { l.OnAdDidFailToDisplay(failure); });
        });
        return;
    }
    // A full-screen ad is used up by being shown; the next Show of this type and tag needs a new
    // Load.
    loaded_[KeyOf(adType, tag)] = false;
    showing_ = Showing{adType, tag, now_() + config_.showSeconds};
    const AdEvent event = EventOf(adType, tag);
    At(now_(), [this, event] { Raise([event](AdSdkListener& l) { l.OnAdWillDisplay(event); }); });
    At(now_(), [this, event] { Raise([event](AdSdkListener& l) { l.OnAdDidDisplay(event); }); });
}

void SimAdSdk::SendReward(Showing& showing) {
    // Marked first, even when no reward follows, so that neither a later Pump nor CloseShowing
    // handles this showing again.
    showing.rewardSent = true;
    if (!IsRewarded(showing.adType) || config_.reward == "none") return;
    AdReward reward;
    reward.eventId = "sim-" + std::to_string(nextOrder_);
    reward.rewardName = "Coins";
    reward.rewardAmount = 1;
    reward.location = "sim";
    reward.tag = showing.tag;
    reward.isValid = config_.reward == "valid";
    Raise([reward](AdSdkListener& l) { l.OnRewardValidated(reward); });
}

void SimAdSdk::CloseShowing() {
    // The state is copied and cleared before listeners hear of the close, so one of them can Show
    // another ad from OnAdClosed.
    Showing showing = *showing_;
    showing_.reset();
    // Covers an ad closed before its early reward came due, for instance through Close: the reward
    // still precedes the closed event.
    if (config_.rewardSeconds < 0 && !showing.rewardSent) SendReward(showing);
    const AdEvent event = EventOf(showing.adType, showing.tag);
    Raise([event](AdSdkListener& l) { l.OnAdClosed(event); });
    if (config_.rewardSeconds >= 0 && !showing.rewardSent) {
        // The closure owns its copy of the showing, so a late reward carries the right tag even if
        // another ad is on screen by then. A delay of 0 still goes through the queue, after the
        // closed event.
        At(now_() + config_.rewardSeconds, [this, showing]() mutable { SendReward(showing); });
    }
}

// Adding a listener twice has no effect, so it hears each event once. Only the pointer is kept:
// the listener must be removed before it is destroyed.
void SimAdSdk::AddListener(AdSdkListener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void SimAdSdk::RemoveListener(AdSdkListener* listener) {
    std::erase(listeners_, listener);
}

}  // namespace platform::sim
