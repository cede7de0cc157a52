// sim.json as a player or a test may write it: any text gives a configuration, with at most one
// log line, and a text that is too deep or too large gives exactly the defaults.
#include <string>

#include "FuzzSupport.h"
#include "platform/json.h"
#include "platform/sim/SimConfig.h"

namespace {
int lines = 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetSink([](const std::string&) { ++lines; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    lines = 0;
    const platform::sim::SimConfig config = platform::sim::SimConfig::Parse(text);
    fuzz::Require(lines <= 1, "a sim.json is reported in one line at most");
    for (double seconds :
         {config.facebook.initSeconds, config.facebook.loginSeconds, config.facebook.graphSeconds,
          config.apple.answerSeconds, config.firebase.checkSeconds})
        fuzz::Require(seconds >= 0, "no delay is negative");
    if (!platform::JsonNestingWithin(text) || text.size() > platform::sim::SimConfig::kMaxBytes) {
        const platform::sim::SimConfig defaults;
        fuzz::Require(config.network == defaults.network &&
                          config.facebook.user.id == defaults.facebook.user.id &&
                          config.others.empty(),
                      "a refused text gives the defaults");
    }
    return 0;
}
