#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/log.h"
#include "platform/settings.h"
#include "support/TempDir.h"

using platform::Settings;
using testing_support::TempDir;

namespace {

TEST(SettingsTest, ValuesSurviveReopen) {
    TempDir dir;
    {
        Settings s(dir / "settings.sqlite");
        s.SetInt("ORV_COIN", 1250);
        s.SetFloat("MAX_0_1", 666.5f);
        s.SetString("currentLangCode", "ja");
        s.SetString("user-name", "Robert'); DROP TABLE settings;--");
    }
    Settings s(dir / "settings.sqlite");
    EXPECT_EQ(s.GetInt("ORV_COIN"), 1250);
    EXPECT_FLOAT_EQ(s.GetFloat("MAX_0_1"), 666.5f);
    EXPECT_EQ(s.GetString("currentLangCode"), "ja");
    EXPECT_EQ(s.GetString("user-name"), "Robert'); DROP TABLE settings;--");
}

TEST(SettingsTest, DefaultsForAbsentKeysAndOtherTypes) {
    Settings s(":memory:");
    EXPECT_EQ(s.GetInt("missing", 7), 7);
    EXPECT_FALSE(s.HasKey("missing"));
    s.SetInt("Nitro", 3);
    EXPECT_FLOAT_EQ(s.GetFloat("Nitro", -1), -1) << "an integer key read as a float gives the default";
    EXPECT_EQ(s.GetString("Nitro", "none"), "none");
    s.SetString("Nitro", "x");  // a key may change type; the new type wins
    EXPECT_EQ(s.GetInt("Nitro", 9), 9);
    EXPECT_TRUE(s.HasKey("Nitro"));
    s.DeleteKey("Nitro");
    EXPECT_FALSE(s.HasKey("Nitro"));
    s.DeleteKey("Nitro");  // deleting an absent key is fine
}

TEST(SettingsTest, CorruptFileIsMovedAsideAndAFreshStoreStarts) {
    TempDir dir;
    const std::string path = dir / "settings.sqlite";
    {
        std::ofstream junk(path, std::ios::binary);
        junk << "this is not a database, just a file with some bytes in it......................"
             << std::string(4096, 'x');
    }
    platform::LogCapture log;
    Settings s(path);
    ASSERT_TRUE(s.movedAside().has_value());
    EXPECT_TRUE(std::filesystem::exists(*s.movedAside())) << "the broken file is kept for inspection";
    EXPECT_TRUE(log.Contains("moved it to"));
    s.SetInt("ORV_COIN", 5);
    EXPECT_EQ(s.GetInt("ORV_COIN"), 5);
    Settings reopened(path);
    EXPECT_FALSE(reopened.movedAside().has_value());
    EXPECT_EQ(reopened.GetInt("ORV_COIN"), 5);
}

TEST(SettingsTest, DumpListsTypedValuesByKey) {
    Settings s(":memory:");
    s.SetString("b", "text");
    s.SetInt("a", 1);
    s.SetFloat("c", 2.5f);
    auto all = s.Dump();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].key, "a");
    EXPECT_EQ(all[0].intValue, 1);
    EXPECT_EQ(all[1].text, "text");
    EXPECT_DOUBLE_EQ(all[2].floatValue, 2.5);
}

TEST(LogTest, CaptureAndTimePrefix) {
    platform::LogCapture log;
    platform::Log::Debug("plain");
    platform::Log::SetTimeSource([] { return 1.23456; });
    platform::Log::Debug("timed");
    platform::Log::SetTimeSource({});
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "plain");
    EXPECT_EQ(log.lines()[1], "1.235 timed");
}

}  // namespace
