// The ghost track file: any bytes either decode to a track whose own bytes decode to the same
// bytes again, or are refused with a reason; nothing is read past the end.
#include "FuzzSupport.h"
#include "replay/GhostTrack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = fuzz::Text(data, size);
    std::string why;
    const auto track = replay::DecodeGhost(bytes, &why);
    if (!track) {
        fuzz::Require(!why.empty(), "a refused ghost track says why");
        return 0;
    }
    const std::string again = replay::EncodeGhost(*track);
    const auto back = replay::DecodeGhost(again, &why);
    fuzz::Require(back.has_value(), "a track decodes from its own bytes");
    fuzz::Require(replay::EncodeGhost(*back) == again, "a track's bytes are stable");
    if (!track->poses.empty()) (void)track->At(track->endStep / 2.0);
    return 0;
}
