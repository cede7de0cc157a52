// The bytes of the version file: one 32-bit signed integer (the installed version) in a
// 54-byte record, the way the first releases of the game stored it, so a device that comes
// from any of them is read right. Every integer is little-endian:
//
//   offset size value
//        0    1 0x00 stream header         17    1 0x04 class with member names and types
//        1    4 1    id of the root object 18    4 1    object id
//        5    4 -1   no header object      22    1 12   length of the class name
//        9    4 1    major format version  23   12 "System.Int32"
//       13    4 0    minor format version  35    4 1    member count
//       39    1 7    length of the member name
//       40    7 "m_value"                  47    1 0x00 member kind primitive
//       48    1 0x08 32-bit integer        49    4 the version
//       53    1 0x0B end of stream
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class VersionRecord {
  public:
    /// Length of the record in bytes.
    static constexpr size_t SIZE = 54;
    /// Where the version sits in the record.
    static constexpr size_t VERSION_OFFSET = 49;

    /// The record holding version.
    static std::string Encode(int32_t version);
    /// The version in bytes, or none when bytes are not exactly such a record (why, when
    /// given, gets the first difference found).
    static std::optional<int32_t> Decode(std::string_view bytes, std::string* why = nullptr);
};
