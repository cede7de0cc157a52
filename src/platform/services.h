// The bundle of device and SDK services a run uses, handed in by the app (real back ends)
// or by a test (temporary folders, simulated SDKs). Game code reaches the current bundle
// through Services::Current(); exactly one is current while the game runs.
#pragma once

#include <memory>
#include <string>

#include "platform/credentials.h"
#include "platform/http.h"
#include "platform/settings.h"

namespace platform {

class Services {
  public:
    /// Services over the data folder dataDir (created when missing); offline: no network.
    /// When the folder or its stored settings cannot be used, problem() says why and the
    /// settings live in memory only, so nothing on disk is touched.
    Services(std::string dataDir, bool offline);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    /// The current bundle; a run or test must have created one.
    static Services& Current();
    /// True while a bundle exists.
    static bool HasCurrent();

    /// The stored key-value settings (the scratch store while one is set, see below).
    Settings& settings() { return scratch_ ? *scratch_ : *settings_; }
    /// Points settings() (and Prefs()) at scratch until it is called again with null: a
    /// replay being watched in the game writes its race's progress there, and the stored
    /// settings stay as they were. The caller keeps scratch alive while it is set.
    void SetScratchSettings(Settings* scratch) { scratch_ = scratch; }
    /// The app's persistent data folder (no trailing slash).
    const std::string& dataDir() const { return dataDir_; }
    /// True when the device reports no network.
    bool offline() const { return offline_; }
    /// Why the data folder cannot be used (for the player; the run should stop), or empty.
    const std::string& problem() const { return problem_; }
    /// Whether the device reports no network (the network can come and go during a run).
    void SetOffline(bool offline);
    /// The HTTP client, made on first use; pumped by the frame loop's completion step.
    HttpClient& http();
    /// The protected credential storage in the data folder, made on first use.
    Credentials& credentials();

  private:
    static Services* current_;
    Services* previous_ = nullptr;
    std::string dataDir_;
    bool offline_;
    std::string problem_;
    std::unique_ptr<Settings> settings_;
    Settings* scratch_ = nullptr;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<Credentials> credentials_;
};

/// The current stored settings (shorthand for Services::Current().settings()).
inline Settings& Prefs() {
    return Services::Current().settings();
}

}  // namespace platform
