// A marker component for the object that would connect the ad configuration to a scene; it
// has no behaviour of its own in this version.
#pragma once

#include "engine/core/Component.h"

class OrvAppConfigurationConnection : public engine::Component {};
