#include "platform/services.h"

#include <cassert>
#include <filesystem>

#include "platform/log.h"

namespace platform {

Services* Services::current_ = nullptr;

Services::Services(std::string dataDir, bool offline)
    : dataDir_(std::move(dataDir)), offline_(offline) {
    while (dataDir_.size() > 1 && dataDir_.back() == '/') dataDir_.pop_back();
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    if (ec) Log::Debug("Services: cannot create the data folder " + dataDir_ + ": " + ec.message());
    settings_ = std::make_unique<Settings>(dataDir_ + "/settings.sqlite");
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

bool Services::HasCurrent() { return current_ != nullptr; }

}  // namespace platform
