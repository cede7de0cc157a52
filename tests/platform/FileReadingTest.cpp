// Reading a file the game is handed: only a regular file within the reader's cap is read; a
// FIFO, a folder, a device or a link to one, and a huge file, are refused at once with a log
// line naming the file, never a wait, a throw or the memory of the whole file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/credentials.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/sim/SimConfig.h"
#include "platform/sim/SimFacebook.h"
#include "platform/sim/SimTimeline.h"
#include "support/HostileFiles.h"
#include "support/TempDir.h"

namespace {

using testing_support::ChildEnd;
using testing_support::HostileCases;
using testing_support::MakeHostile;
using testing_support::NameOf;
using testing_support::PeakMegabytes;
using testing_support::RunInChild;

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(ReadTextFile, ReadsARegularFileWithinItsCapAndSaysWhatIsMissing) {
    testing_support::TempDir dir;
    Write(dir / "ten.txt", "0123456789");
    EXPECT_EQ(platform::ReadTextFile(dir / "ten.txt", 10).text, "0123456789");
    const platform::FileText longer = platform::ReadTextFile(dir / "ten.txt", 9);
    EXPECT_FALSE(longer.text);
    EXPECT_EQ(longer.error, "is larger than 9 bytes");
    std::filesystem::create_symlink(dir / "ten.txt", dir / "link.txt");
    EXPECT_EQ(platform::ReadTextFile(dir / "link.txt", 10).text, "0123456789");
    const platform::FileText absent = platform::ReadTextFile(dir / "absent.txt", 10);
    EXPECT_FALSE(absent.text);
    EXPECT_TRUE(absent.missing);
    // /proc files claim no length; they are still read whole.
    const platform::FileText status = platform::ReadTextFile("/proc/self/status", 1 << 20);
    ASSERT_TRUE(status.text);
    EXPECT_NE(status.text->find("Name:"), std::string::npos);
}

TEST(ReadTextFile, RefusesEveryHostileKindAtOnceWithoutItsMemory) {
    for (const auto& hostile : HostileCases()) {
        testing_support::TempDir dir;
        const std::string path = dir / "file";
        MakeHostile(path, hostile.kind);
        const ChildEnd end = RunInChild([&] {
            const long before = PeakMegabytes();
            const platform::FileText file = platform::ReadTextFile(path, 1 << 20);
            return !file.text && !file.missing && !file.error.empty() &&
                   PeakMegabytes() - before < 32;
        });
        EXPECT_EQ(end, ChildEnd::Returned) << hostile.name << ": " << NameOf(end);
    }
}

// Each reader of the platform layer over each hostile kind: it answers as if the file were
// absent, and one log line names the file.
TEST(ReadTextFile, ThePlatformReadersRefuseHostileFilesAndSayWhich) {
    struct Reader {
        const char* name;
        std::string file;  // inside the data folder
        std::function<bool(const std::string& dataDir)> readsAsAbsent;
    };
    const std::vector<Reader> readers{
        {"sim.json", "sim.json",
         [](const std::string& dataDir) {
             return platform::sim::SimConfig::Load(dataDir).network;
         }},
        {"the saved Facebook login", "sim/facebook-session.json",
         [](const std::string& dataDir) {
             platform::sim::SimTimeline timeline;
             platform::sim::SimFacebook facebook({}, dataDir, timeline, [] { return true; });
             facebook.Init([] {}, [](bool) {});
             timeline.SetTimeSource([] { return 100.0; });
             timeline.Pump();
             return facebook.IsInitialized() && !facebook.IsLoggedIn();
         }},
        {"the credential store", "credentials.sealed",
         [](const std::string& dataDir) {
             return !platform::Credentials(dataDir).Get("token").has_value();
         }},
        {"the credential key", "credentials.key",
         [](const std::string& dataDir) {
             return !platform::Credentials(dataDir).Get("token").has_value();
         }},
    };
    for (const Reader& reader : readers)
        for (const auto& hostile : HostileCases()) {
            testing_support::TempDir dir;
            std::filesystem::create_directories(dir.path() / "sim");
            if (reader.file == "credentials.key") {
                ASSERT_TRUE(platform::Credentials(dir.path().string()).Set("token", "secret"));
            }
            const std::string path = dir / reader.file;
            MakeHostile(path, hostile.kind);
            const ChildEnd end = RunInChild([&] {
                platform::LogCapture log;
                return reader.readsAsAbsent(dir.path().string()) && log.Count(path) == 1;
            });
            EXPECT_EQ(end, ChildEnd::Returned)
                << reader.name << ", " << hostile.name << ": " << NameOf(end);
        }
}

}  // namespace
