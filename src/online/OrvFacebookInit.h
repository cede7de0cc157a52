// A stand-alone component that initialises the Facebook platform when its object is created
// (where a scene places it; no code of the game creates one). Its app-hidden callback pauses
// the game while Facebook's interface covers it, as the Facebook service's does.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "platform/facebook.h"

class OrvFacebookInit : public engine::Component {
  public:
    /// The platform to initialise (scene data; set before the object wakes).
    std::shared_ptr<platform::FacebookPlatform> platform;

    void Awake() override;

  private:
    std::shared_ptr<char> life_ = std::make_shared<char>();
};
