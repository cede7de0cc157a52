// The hooks through which the screen stack lets a screen animate its arrival and departure.
#pragma once

namespace engine {
class GameObject;
}

class ExtentionMethods {
  public:
    /// Lets the screen's popup animation open it; false when the screen has none.
    static bool OnWindowLoad(engine::GameObject* screen);
    /// Lets the screen's popup animation close and remove it; false when the screen has none
    /// (the caller then destroys the screen itself).
    static bool OnWindowRemove(engine::GameObject* screen);
};
