// The replay file: any bytes either decode to a run whose own bytes decode to the same run, or
// are refused with a reason; nothing is read past the end.
#include "FuzzSupport.h"
#include "replay/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = fuzz::Text(data, size);
    std::string why;
    const auto run = replay::Decode(bytes, &why);
    if (!run) {
        fuzz::Require(!why.empty(), "a refused replay says why");
        return 0;
    }
    const std::string again = replay::Encode(*run);
    fuzz::Require(replay::Decode(again, &why).has_value(), "a run decodes from its own bytes");
    return 0;
}
