// The player record as the game server sends it: any text is either read into a record that
// writes back out and reads again as the same record, or refused with one log line.
#include "FuzzSupport.h"
#include "data/OrvData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto record = OrvData::FromJsonText(fuzz::Text(data, size));
    if (!record) return 0;
    const std::string written = record->ToJsonText();
    const auto again = OrvData::FromJsonText(written);
    fuzz::Require(again.has_value(), "a record we write reads back");
    fuzz::Require(*again == *record, "a record reads back unchanged");
    fuzz::Require(again->ToJsonText() == written, "a record writes the same text twice");
    return 0;
}
