// How the locator gets its services without knowing the folders that build them: the app (or
// a test) adds this module to the engine and fills one maker per row of the locator's table.
// OrvGameSystem::Initialize runs the makers in the table's fixed order; a row with no maker
// gets the locator's stand-in. One set of makers per engine, so a fresh engine starts clean.
#pragma once

#include <array>
#include <cstddef>
#include <functional>

#include "engine/core/Module.h"

class OrvGameSystem;

/// The rows of the locator's table, in the order the services are created.
enum class ServiceRow {
    appleSignin,
    serverParsing,
    dataServer,
    facebook,
    tapdaqVideoRequest,
    tapdaqMediator,
    interstitial,
    fireBase,
    flurry,
    help,
    replays,
    boards,
};

inline constexpr std::size_t kServiceRowCount = static_cast<std::size_t>(ServiceRow::boards) + 1;

class ServiceMakers : public engine::EngineModule {
  public:
    /// Creates one row's service on the locator (a plain object it owns, or a component on a
    /// child object of "GameSystem") and publishes it in the locator's field; the Facebook and
    /// help makers also call InitializeFacebook() or Initialize(), as the table has it.
    using Maker = std::function<void(OrvGameSystem&)>;

    /// Sets the maker of row (replacing an earlier one).
    void Set(ServiceRow row, Maker maker) { makers_[Index(row)] = std::move(maker); }
    /// The maker of row, or an empty function.
    const Maker& Get(ServiceRow row) const { return makers_[Index(row)]; }
    /// Sets the maker of the version run, which writes the locator's versionUpdateManager (the
    /// loading screen has it made; it is not a row of the table).
    void SetVersionUpdate(Maker maker) { versionUpdate_ = std::move(maker); }
    /// The maker of the version run, or an empty function.
    const Maker& versionUpdate() const { return versionUpdate_; }

  private:
    static std::size_t Index(ServiceRow row) { return static_cast<std::size_t>(row); }
    std::array<Maker, kServiceRowCount> makers_;
    Maker versionUpdate_;
};
