// The version file: any bytes either decode to a version whose record is exactly those bytes,
// or are refused; nothing is read past the end.
#include "FuzzSupport.h"
#include "data/VersionRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = fuzz::Text(data, size);
    std::string why;
    const auto version = VersionRecord::Decode(bytes, &why);
    if (!version) {
        fuzz::Require(!why.empty(), "a refused record says why");
        return 0;
    }
    fuzz::Require(VersionRecord::Encode(*version) == bytes, "a record decodes from its own bytes");
    return 0;
}
