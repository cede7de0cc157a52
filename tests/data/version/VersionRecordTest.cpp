// The version record's bytes: exactly the 54 of the table, and nothing else accepted.
#include <gtest/gtest.h>

#include <climits>

#include "VersionFixture.h"
#include "data/VersionRecord.h"

namespace {

using versiontest::ReadRecordByTable;

// Checks the encoder against fixed byte positions and a second reader, so a mistake shared by
// Encode and Decode would still show. The refusal test takes a good record for 101 and mostly
// damages one place per case, which ties each refusal to a single difference. Every refusal must
// also give a reason.
TEST(VersionRecord, WritesTheTableByteForByte) {
    const std::string bytes = VersionRecord::Encode(103);
    ASSERT_EQ(bytes.size(), 54u);
    // The number starts at byte 49, lowest byte first: 103 is 0x67, which leaves the next three
    // bytes zero.
    EXPECT_EQ(static_cast<uint8_t>(bytes[49]), 0x67);
    EXPECT_EQ(bytes.substr(50, 3), std::string(3, '\0'));
    EXPECT_EQ(ReadRecordByTable(bytes), 103);
    for (int32_t v : {0, -1, 100, 104, INT32_MAX, INT32_MIN}) {
        EXPECT_EQ(ReadRecordByTable(VersionRecord::Encode(v)), v) << v;
        EXPECT_EQ(VersionRecord::Decode(VersionRecord::Encode(v)), v) << v;
    }
}

TEST(VersionRecord, RefusesEverythingThatIsNotSuchARecord) {
    const std::string good = VersionRecord::Encode(101);
    auto with = [&](size_t at, char byte) {
        std::string b = good;
        b[at] = byte;
        return b;
    };
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"plain text", "103"},
        {"truncated", good.substr(0, 40)},
        {"one byte short", good.substr(0, 53)},
        {"one byte more", good + '\0'},
        {"wrong stream header", with(0, 0x01)},
        {"wrong class record", with(17, 0x05)},
        {"another class name", with(30, 'X')},
        {"another primitive type", with(48, 0x09)},
        {"no end of stream", with(53, 0x00)},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a reason left by an earlier one cannot satisfy the check below.
        std::string why;
        EXPECT_FALSE(VersionRecord::Decode(c.bytes, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

}  // namespace
