// The base of a screen that is part of its scene (the home screen): when it is created it
// sets the frame rate and pushes its own object onto the screen stack.
#pragma once

#include "engine/core/Component.h"

class UIScreen : public engine::Component {
  public:
    /// Pushes the screen's object onto the stack; screens may do more.
    virtual void init();

    void Awake() override;
};
