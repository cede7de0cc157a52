// Shared set-up of the version tests: platform services over a temporary data folder, the
// debug log captured, and an independent reader of the version record, written from the
// record's table field by field rather than from the game's codec.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/services.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace versiontest {

/// Reads the record's fields in order; none when any field differs from the table.
inline std::optional<int32_t> ReadRecordByTable(const std::string& bytes) {
    size_t at = 0;
    bool ok = true;
    auto u8 = [&] {
        return at < bytes.size() ? static_cast<uint8_t>(bytes[at++]) : (ok = false, 0);
    };
    auto i32 = [&] {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(u8()) << (8 * i);
        return static_cast<int32_t>(v);
    };
    auto text = [&](size_t n) {
        std::string s;
        for (size_t i = 0; i < n; ++i) s += static_cast<char>(u8());
        return s;
    };
    ok = ok && u8() == 0x00 && i32() == 1 && i32() == -1 && i32() == 1 && i32() == 0;
    ok = ok && u8() == 0x04 && i32() == 1 && u8() == 12 && text(12) == "System.Int32";
    ok = ok && i32() == 1 && u8() == 7 && text(7) == "m_value" && u8() == 0x00 && u8() == 0x08;
    const int32_t version = i32();
    ok = ok && u8() == 0x0B && at == bytes.size();
    if (!ok) return std::nullopt;
    return version;
}

class VersionTest : public ::testing::Test {
  protected:
    testing_support::TempDir dir;
    platform::Services services{dir.path().string(), true};
    platform::LogCapture log;

    std::string VersionFile() const { return dir / "version.txt"; }
    std::string FileBytes() const { return testing_support::ReadText(VersionFile()); }
    /// Lines of the log that are one of the given texts, in the order they were written.
    std::vector<std::string> LinesAmong(const std::vector<std::string>& texts) const {
        std::vector<std::string> found;
        for (const auto& line : log.lines())
            for (const auto& t : texts)
                if (line == t) found.push_back(line);
        return found;
    }
};

}  // namespace versiontest
