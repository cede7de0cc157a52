/*
 * Builds and checks the version record. Encode appends the fields strictly in file order, since
 * nothing but that order puts the version at VERSION_OFFSET. Decode encodes version 0 as a pattern
 * and compares against it, so a change to the layout in Encode changes what Decode accepts as
 * well.
 */
#include "data/VersionRecord.h"

#include <cstdio>
#include <utility>

namespace {

class RecordWriter {
  public:
    void Byte(uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
    void Int32(int32_t value) {
        // Shifting the unsigned form gives the low byte first: 103 becomes 67 00 00 00 in hex, and
        // -1 becomes FF FF FF FF.
        const auto bits = static_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<uint8_t>(bits >> shift));
    }
    // A text with its length in front, as the record names its class and member.
    void Name(std::string_view text) {
        // The length takes one byte, so a name may have at most 255 characters.
        Byte(static_cast<uint8_t>(text.size()));
        bytes_.append(text);
    }
    std::string Take() { return std::move(bytes_); }

  private:
    std::string bytes_;
};

std::string Hex(uint8_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

}  // namespace

std::string VersionRecord::Encode(int32_t version) {
    RecordWriter out;
    out.Byte(0x00);  // stream header
    out.Int32(1);    // root object
    out.Int32(-1);   // no header object
    out.Int32(1);    // format 1.0
    out.Int32(0);
    out.Byte(0x04);  // a class with its member names and types
    out.Int32(1);
    out.Name("System.Int32");
    out.Int32(1);  // one member
    out.Name("m_value");
    out.Byte(0x00);  // primitive
    out.Byte(0x08);  // 32-bit integer
    out.Int32(version);
    out.Byte(0x0B);  // end of stream
    return out.Take();
}

std::optional<int32_t> VersionRecord::Decode(std::string_view bytes, std::string* why) {
    if (bytes.size() != SIZE) {
        if (why) *why = std::to_string(bytes.size()) + " bytes, a version record has 54";
        return std::nullopt;
    }
    const std::string expected = Encode(0);
    for (size_t i = 0; i < SIZE; ++i) {
        // Bytes 49 to 52 hold the version and may have any value.
        if (i >= VERSION_OFFSET && i < VERSION_OFFSET + 4) continue;
        if (bytes[i] != expected[i]) {
            if (why)
                *why = "byte " + std::to_string(i) + " is " + Hex(static_cast<uint8_t>(bytes[i])) +
                       ", a version record has " + Hex(static_cast<uint8_t>(expected[i]));
            return std::nullopt;
        }
    }
    uint32_t bits = 0;
    // Starts at the highest byte, so 67 00 00 00 in hex reads back as 0x67, which is 103.
    for (int i = 3; i >= 0; --i)
        bits = (bits << 8) | static_cast<uint8_t>(bytes[VERSION_OFFSET + static_cast<size_t>(i)]);
    return static_cast<int32_t>(bits);
}
