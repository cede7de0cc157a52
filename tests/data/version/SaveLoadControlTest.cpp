// The data folder's text and JSON files: the JSON rule, a record there and back, and reads
// that fail without throwing.
#include <gtest/gtest.h>

#include <filesystem>

#include "VersionFixture.h"
#include "data/OrvAppConfigurationData.h"
#include "data/SaveLoadControl.h"
#include "support/HostileFiles.h"

namespace {

using versiontest::VersionTest;

// The ends are checked on the text as given: " {} " is refused for its spaces, which a JSON parser
// would accept, and a bare string is refused though it is valid JSON. {"a": 1}x} has matching ends
// and fails only in the parse.
TEST(SaveLoadControlJson, IsValidJsonWantsMatchingEndsAndAParse) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"{}", true},         {"[1, 2]", true}, {"{\"a\": [1]}", true},  {"", false},
        {"{", false},         {"{]", false},    {"[}", false},           {" {} ", false},
        {"{\"a\": }", false}, {"[1, 2", false}, {"{\"a\": 1}x}", false}, {"\"text\"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SaveLoadControl::IsValidJson(c.text), c.valid) << c.text;
}

TEST_F(VersionTest, ARecordGoesToTheDataFolderAndComesBack) {
    SaveLoadControl files;
    EXPECT_EQ(files.defaultPath, dir.path().string() + "/");
    OrvAppConfigurationData config;
    // Both values differ from the defaults of true and 1, so a reader that returned a fresh
    // configuration would not pass.
    config.isBannerEnabled = false;
    config.numArriveGameOverBeforeDialplayInterstitial = 4;
    ASSERT_TRUE(files.saveObject(config, "ads.json"));
    EXPECT_TRUE(SaveLoadControl::IsFileExist("ads.json"));
    EXPECT_TRUE(SaveLoadControl::IsValidJson(files.LoadJsonFromDocumentDirectory("ads.json")));
    EXPECT_EQ(files.getObject<OrvAppConfigurationData>("ads.json"), config);
    // With true as second argument the text is taken as a full path instead of a name within the
    // data folder.
    EXPECT_EQ(files.getObject<OrvAppConfigurationData>(dir / "ads.json", true), config);

    SaveLoadControl::DeleteFile("ads.json");
    EXPECT_FALSE(SaveLoadControl::IsFileExist("ads.json"));
    EXPECT_FALSE(files.getObject<OrvAppConfigurationData>("ads.json"));
}

TEST_F(VersionTest, AFailedReadIsLoggedAndReadsAsEmpty) {
    SaveLoadControl files;
    EXPECT_EQ(files.loadFile(dir / "absent.txt"), "");
    EXPECT_TRUE(log.Contains("SaveLoadControl: cannot read " + (dir / "absent.txt")));
    ASSERT_TRUE(files.saveJsonDirectly("[1]", "list.json"));
    EXPECT_EQ(files.loadFile(dir / "list.json"), "[1]");
    // A finished save leaves no temporary file beside the real one.
    EXPECT_FALSE(std::filesystem::exists(dir / "list.json.tmp"));
}

// A folder in place of the file used to throw out of loadFile.
TEST_F(VersionTest, ReadsOfWhatIsNoFileNeverThrowOrWaitAndSayWhichFile) {
    for (const auto& hostile : testing_support::HostileCases()) {
        const std::string path = dir / "record.json";
        testing_support::MakeHostile(path, hostile.kind);
        log.Clear();
        // The reads run in a child process so that one which blocks or crashes ends there and is
        // reported with its case name.
        const auto end = testing_support::RunInChild([&] {
            SaveLoadControl files;
            // Each of the two reads must log its own failure with the path, hence the count of 2.
            return files.loadFile(path).empty() &&
                   !files.getObject<OrvAppConfigurationData>("record.json") &&
                   log.Count("SaveLoadControl: cannot read " + path) == 2;
        });
        EXPECT_EQ(end, testing_support::ChildEnd::Returned)
            << hostile.name << ": " << testing_support::NameOf(end);
    }
}

}  // namespace
