/*
 * Opens the data folder and its settings at once, and makes the HTTP client and credentials when
 * first asked for. Bundles form a stack through previous_: a new one becomes current and its
 * destruction brings back the one before, so they must be destroyed in reverse order of creation.
 */
#include "platform/services.h"

#include <cassert>

#include "platform/files.h"
#include "platform/log.h"

namespace platform {

Services* Services::current_ = nullptr;

Services::Services(std::string dataDir, bool offline)
    : dataDir_(std::move(dataDir)), offline_(offline) {
    while (dataDir_.size() > 1 && dataDir_.back() == '/') dataDir_.pop_back();
    problem_ = PrepareFolder(dataDir_, "data folder");
    if (problem_.empty()) {
        settings_ = std::make_unique<Settings>(dataDir_ + "/settings.sqlite");
        // Settings has already fallen back to memory by itself in this case.
        if (settings_->health() == Settings::Health::Unusable) problem_ = settings_->message();
    } else {
        // Nothing is touched on disk; the caller stops the run on problem().
        Log::Debug("Services: " + problem_);
        settings_ = std::make_unique<Settings>(":memory:");
    }
    previous_ = current_;
    current_ = this;
}

Services::~Services() {
    if (current_ == this) current_ = previous_;
}

Services& Services::Current() {
    assert(current_ && "no platform services exist");
    return *current_;
}

bool Services::HasCurrent() {
    return current_ != nullptr;
}

void Services::SetOffline(bool offline) {
    offline_ = offline;
    // A client not made yet takes its state from offline_ in http().
    if (http_) http_->SetReachable(!offline);
}

HttpClient& Services::http() {
    if (!http_) http_ = std::make_unique<HttpClient>(HttpSettings{}, !offline_);
    return *http_;
}

Credentials& Services::credentials() {
    if (!credentials_) credentials_ = std::make_unique<Credentials>(dataDir_);
    return *credentials_;
}

}  // namespace platform
