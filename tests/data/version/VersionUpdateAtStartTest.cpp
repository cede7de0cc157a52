// The game's own version check at start: its strategies, an upgrade from 101 over two starts,
// a fresh install, and a failure that must not stop the start.
#include <gtest/gtest.h>

#include <stdexcept>

#include "VersionFixture.h"
#include "data/VersionRecord.h"
#include "engagement/LoddenVersionUpdateManager.h"

namespace {

using versiontest::ReadRecordByTable;
using versiontest::VersionTest;

// Runs the version check against a record file that a test plants or leaves out, then reads the
// outcome from the log and from the file's bytes. The file carries the state from one start to the
// next, so calling RunAtStart twice in a test plays two starts. Two tests build the manager
// themselves, to look at its strategies or add this throwing one before the check runs.
class FailingStrategy : public OrvMigrationStrategyTemplate {
  public:
    int installedVersion() const override { return 99; }
    int targetVersion() const override { return 103; }
    void PrepareMigration() override {}
    void PerformMigration() override { throw std::runtime_error("player data unreadable"); }
    void OnMigrationCompleted() override {}
};

TEST_F(VersionTest, TheStartRegistersEachEarlierReleaseInOrder) {
    // Only the constructor has run here, so it alone must have registered the strategies and set
    // the file path.
    LoddenVersionUpdateManager manager;
    std::vector<std::pair<int, int>> pairs;
    for (const auto& s : manager.vm.GetStrategies())
        pairs.emplace_back(s->installedVersion(), s->targetVersion());
    EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{100, 103}, {101, 103}, {102, 103}}));
    EXPECT_EQ(manager.GetRunningVersion(), 103);
    EXPECT_EQ(manager.vm.filePath(), VersionFile());
}

TEST_F(VersionTest, AnUpgradeFrom101MigratesOnceAndTheNextStartFindsItTheSame) {
    testing_support::WriteText(VersionFile(), VersionRecord::Encode(101));
    LoddenVersionUpdateManager::RunAtStart();
    const std::vector<std::string> expected{
        "perform migration", "Migration from 101 to 103 completed",
        "Apply Existed strategy and update version file to running version"};
    // The fourth line is asked for but not expected: had this start also logged it, the lists
    // would differ.
    EXPECT_EQ(LinesAmong({expected[0], expected[1], expected[2], "Version Installed is the same"}),
              expected);
    EXPECT_EQ(ReadRecordByTable(FileBytes()), 103);

    // Without this the first start's "perform migration" would still be in the log and fail the
    // last check.
    log.Clear();
    EXPECT_EQ(LoddenVersionUpdateManager::RunAtStart()->GetInstalledVersion(), 103);
    EXPECT_TRUE(log.Contains("Version Installed is the same"));
    EXPECT_FALSE(log.Contains("perform migration"));
}

TEST_F(VersionTest, AFreshInstallWritesARecordAnyReaderTakesFor103) {
    EXPECT_EQ(LoddenVersionUpdateManager::RunAtStart()->GetInstalledVersion(), 103);
    EXPECT_EQ(ReadRecordByTable(FileBytes()), 103);
    log.Clear();
    LoddenVersionUpdateManager::RunAtStart();
    EXPECT_TRUE(log.Contains("Version Installed is the same"));
}

TEST_F(VersionTest, AFailingMigrationIsContainedAndTriedAgainNextStart) {
    // 99 lies below the built-in strategies, which begin at 100, so only the one added below fits
    // it.
    testing_support::WriteText(VersionFile(), VersionRecord::Encode(99));
    LoddenVersionUpdateManager manager;
    manager.vm.AddMigrationStrategy(std::make_shared<FailingStrategy>());
    EXPECT_NO_THROW(manager.InitAndExecute());
    EXPECT_TRUE(log.Contains(
        "LoddenVersionUpdateManager: the version check failed: player data unreadable"));
    // The old number must survive the throw, because it is what makes the next start see an
    // upgrade still to do.
    EXPECT_EQ(ReadRecordByTable(FileBytes()), 99);
}

}  // namespace
