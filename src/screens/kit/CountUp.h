// A number that counts up on its label instead of jumping: coins arriving on a counter. It
// runs on real time, so it counts on a screen over a stopped race too; a new count starts from
// the number shown.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

namespace kit {

class CountUp : public engine::Component {
  public:
    /// The label the number is written on.
    engine::Weak<engine::Text> label;
    /// How long a count takes, seconds of real time.
    float seconds = 0.8f;
    /// How many steps a count takes.
    int steps = 16;

    /// Counts the label from from up to to; below from, writes to at once.
    void Run(int from, int to);
    /// True while a count runs.
    bool running() const { return IsRunning(count_); }

    /// The count of label's object, added on first use.
    static CountUp* On(engine::Text* label);

  private:
    engine::Routine Count(int from, int to);
    void Write(int value);
    engine::RoutineHandle count_;
};

}  // namespace kit
