// The run at start: what it logs, in which order, what it leaves in the version file and what
// it reports, for every kind of installed version; how strategies are picked and how they
// cancel; version files that are not records; writes a crash cannot tear.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

#include "VersionFixture.h"
#include "data/OrvVersionManager.h"
#include "data/VersionPairStrategies.h"
#include "data/VersionRecord.h"
#include "support/HostileFiles.h"

namespace {

using versiontest::ReadRecordByTable;
using versiontest::VersionTest;

// One log entry with a line break inside it. LinesAmong compares whole entries, so the text has to
// stay in one string.
const std::string kNewPlayerLines =
    "Can't find any version file or Custom version available\nThis player supposed to be new "
    "player";
const std::string kSame = "Version Installed is the same";
const std::string kApplied = "Apply Existed strategy and update version file to running version";
const std::string kNewFile =
    "New Player !! Create New version file with the current running version";

// A strategy that records what the template asked of it, and can throw from a step.
class ProbeStrategy : public OrvMigrationStrategyTemplate {
  public:
    // The kinds differ in how the run takes them: a MigrationException cancels the strategy, a
    // NotImplementedException is logged and the run goes on to the next step, and a runtime_error
    // passes through to the caller.
    enum class Throw {
        Nothing,
        CancelInPrepare,
        MissingInPrepare,
        CancelInPerform,
        OtherInPerform
    };
    ProbeStrategy(int from, int to, Throw how = Throw::Nothing) : from_(from), to_(to), how_(how) {}

    int installedVersion() const override { return from_; }
    int targetVersion() const override { return to_; }
    void PrepareMigration() override {
        // Noted before the throw, so `steps` also names the step that failed.
        steps += "prepare ";
        if (how_ == Throw::CancelInPrepare) throw MigrationException();
        if (how_ == Throw::MissingInPrepare) throw NotImplementedException("PrepareMigration");
    }
    void PerformMigration() override {
        steps += "perform ";
        if (how_ == Throw::CancelInPerform) throw MigrationException();
        if (how_ == Throw::OtherInPerform) throw std::runtime_error("disk full");
    }
    void OnMigrationCompleted() override { steps += "completed "; }
    int CancelMigration() override {
        steps += "cancel ";
        return 7;
    }
    void OnMigrationFailed(OrvMigrationError error) override {
        // The message brings its own spaces, which is why the expected text reads "failed(
        // Migration Error! ) ".
        steps += "failed(" + error.Message() + ") ";
    }

    std::string steps;

  private:
    int from_, to_;
    Throw how_;
};

class FixedSource : public OrvICustomVersionManagerBehaviour {
  public:
    // A version of -1 stands for a source that knows no answer.
    explicit FixedSource(int v) : version(v) {}
    int GetInstalledVersion() override { return version; }
    int version;
};

class VerifiedProbe : public OrvIVersionManagerEventAware {
  public:
    void DidInstallVerified() override { ++verified; }
    int verified = 0;
};

class VersionManagerTest : public VersionTest {
  protected:
    OrvVersionManager vm;
    std::vector<bool> outcomes;
    int starts = 0;
    // The event handlers are static functions and get no object, so they reach the running test
    // through this pointer. SetUp sets it before subscribing them.
    static inline VersionManagerTest* current = nullptr;
    static void Started() { ++current->starts; }
    static void Completed(bool applied) { current->outcomes.push_back(applied); }

    void SetUp() override {
        current = this;
        OrvVersionManager::OnStartMigration.Add(&VersionManagerTest::Started);
        OrvVersionManager::OnCompletedMigration.Add(&VersionManagerTest::Completed);
        vm.Initialize();
    }
    void TearDown() override {
        // The events are shared by all managers, so handlers left behind would be called again in
        // the next test and added twice by its SetUp.
        OrvVersionManager::OnStartMigration.Remove(&VersionManagerTest::Started);
        OrvVersionManager::OnCompletedMigration.Remove(&VersionManagerTest::Completed);
    }
    void Install(int version) {
        // Writes the file directly instead of through the manager, so preparing a version does not
        // use the code under test.
        testing_support::WriteText(VersionFile(), VersionRecord::Encode(version));
    }
    std::vector<std::string> RunLines() {
        // Other log lines are ignored, but the order and number of these six texts still count in
        // a comparison.
        return LinesAmong({kNewPlayerLines, kSame, kApplied, kNewFile, "perform migration",
                           "Migration from 101 to 103 completed"});
    }
};

TEST_F(VersionManagerTest, EachInstalledVersionLogsRecordsAndReportsItsOwnWay) {
    const struct {
        const char* what;
        std::optional<int> installed;
        bool applied;
        std::vector<std::string> lines;
    } cases[] = {
        {"first start", std::nullopt, false, {kNewPlayerLines, kNewFile}},
        {"same version", 103, false, {kSame}},
        {"from 101 with its strategy",
         101,
         true,
         {"perform migration", "Migration from 101 to 103 completed", kApplied}},
        {"from a newer version", 104, false, {kNewFile}},
        {"from a version without strategy", 100, false, {kNewFile}},
    };
    // The running version is 103 and the only strategy leads from 101. Versions 100 and 104
    // therefore find none, and the file is simply written anew, just as on a first start but
    // without the new player's lines.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(VersionFile());
        if (c.installed) Install(*c.installed);
        log.Clear();
        outcomes.clear();
        starts = 0;
        // A new manager for each case, so the strategy applied in an earlier one cannot show up in
        // appliedStrategy().
        OrvVersionManager run;
        run.Initialize();
        run.AddMigrationStrategy(std::make_shared<MigrationStrategy101To103>());
        EXPECT_EQ(run.PerformMigrationIfNecessary(), c.applied);
        EXPECT_EQ(RunLines(), c.lines);
        EXPECT_EQ(ReadRecordByTable(FileBytes()), 103);
        // Start and completion are announced once in each case, even when nothing migrates; the
        // completion's argument tells whether a strategy was applied.
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(outcomes, std::vector<bool>{c.applied});
        EXPECT_EQ(run.appliedStrategy() != nullptr, c.applied);
    }
}

TEST_F(VersionManagerTest, TheSameVersionLeavesTheFileAloneAndTellsTheListener) {
    Install(103);
    // A rewrite with the same version would leave the same bytes, so only the time can reveal it.
    // Setting it a day back makes a fresh write plain.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::last_write_time(VersionFile(), old);
    VerifiedProbe listener;
    vm.SetEventDelegate(&listener);
    EXPECT_FALSE(vm.PerformMigrationIfNecessary());
    EXPECT_EQ(std::filesystem::last_write_time(VersionFile()), old) << "not rewritten";
    EXPECT_EQ(listener.verified, 1);
    EXPECT_TRUE(vm.IsInstalledVersionMatchRunningVersion(103));
}

TEST_F(VersionManagerTest, TheFirstStrategyRegisteredForAPairIsTheOneThatRuns) {
    auto first = std::make_shared<ProbeStrategy>(101, 103);
    auto second = std::make_shared<ProbeStrategy>(101, 103);
    auto other = std::make_shared<ProbeStrategy>(101, 102);
    // Registered first and for the right installed version, but it leads to 102 while 103 is
    // running, so it must be passed over.
    vm.AddMigrationStrategy(other);
    vm.AddMigrationStrategy(first);
    vm.AddMigrationStrategy(second);
    vm.AddMigrationStrategy(first);  // already there: not added twice
    // The three are `other`, `first` and `second`. The two strategies for the same pair both stay
    // because they are different objects.
    EXPECT_EQ(vm.GetStrategies().size(), 3u);
    Install(101);
    EXPECT_TRUE(vm.PerformMigrationIfNecessary());
    EXPECT_EQ(first->steps, "prepare perform completed ");
    EXPECT_EQ(second->steps, "");
    EXPECT_EQ(other->steps, "");
    vm.RemoveMigrationStrategy(first);
    // Removing the first strategy makes the next one registered for the pair the answer.
    EXPECT_EQ(vm.FindMigrationStrategies(101), second);
    EXPECT_FALSE(vm.ShouldImplementMigration(100));
}

TEST_F(VersionManagerTest, CancelledAndUnwrittenStepsStillEndInTheRunningVersion) {
    using Throw = ProbeStrategy::Throw;
    // A cancel during preparation stops there and reports no failure, while one during the
    // migration itself also calls OnMigrationFailed. An unwritten preparation cancels nothing: the
    // migration runs to its end.
    const struct {
        Throw how;
        const char* steps;
        const char* logged;
    } cases[] = {
        {Throw::CancelInPrepare, "prepare cancel ", "CancelMigration"},
        {Throw::CancelInPerform, "prepare perform cancel failed( Migration Error! ) ",
         "CancelMigration"},
        {Throw::MissingInPrepare, "prepare perform completed ",
         "Not Yet Implement PrepareMigration"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        OrvVersionManager run;
        run.Initialize();
        auto strategy = std::make_shared<ProbeStrategy>(102, 103, c.how);
        run.AddMigrationStrategy(strategy);
        Install(102);
        log.Clear();
        EXPECT_TRUE(run.PerformMigrationIfNecessary()) << "a cancelled strategy was still applied";
        EXPECT_EQ(strategy->steps, c.steps);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(ReadRecordByTable(FileBytes()), 103);
    }
}

TEST_F(VersionManagerTest, AnyOtherFailureOfAStrategyReachesTheCallerAndKeepsTheOldFile) {
    vm.AddMigrationStrategy(
        std::make_shared<ProbeStrategy>(100, 103, ProbeStrategy::Throw::OtherInPerform));
    Install(100);
    // The exception leaves before the version file is updated, which is why 100 is still there
    // afterwards.
    EXPECT_THROW(vm.PerformMigrationIfNecessary(), std::runtime_error);
    EXPECT_EQ(ReadRecordByTable(FileBytes()), 100) << "the migration is tried again next start";
}

TEST_F(VersionManagerTest, AFileThatIsNoRecordCountsAsNoVersionAndIsWrittenAnew) {
    // A whole record is 54 bytes, with the version in bytes 50 to 53 and an end mark last. Cutting
    // it to 50 bytes leaves one byte of the version; the 0xFF text has the right length but the
    // wrong content.
    for (const std::string& junk : {std::string("103"), VersionRecord::Encode(101).substr(0, 50),
                                    std::string(54, '\xFF'), std::string()}) {
        testing_support::WriteText(VersionFile(), junk);
        log.Clear();
        EXPECT_EQ(vm.GetInstalledVersion(), -1);
        EXPECT_TRUE(log.Contains("is not a version record")) << junk.size() << " bytes";
        // False means that no strategy ran, not that the file was left alone: it holds 103
        // afterwards.
        EXPECT_FALSE(vm.PerformMigrationIfNecessary());
        EXPECT_TRUE(log.Contains(kNewFile));
        EXPECT_EQ(ReadRecordByTable(FileBytes()), 103);
    }
}

// A 200 MB version file used to be read whole at every start; a FIFO held the start forever.
TEST_F(VersionManagerTest, AVersionFileThatIsNoFileIsRefusedAtOnceAndCountsAsNoVersion) {
    for (const auto& hostile : testing_support::HostileCases()) {
        testing_support::MakeHostile(VersionFile(), hostile.kind);
        log.Clear();
        const auto end = testing_support::RunInChild([&] {
            // Measured inside the child just before the read, so the limit of 32 applies only to
            // what the read itself adds to the peak.
            const long before = testing_support::PeakMegabytes();
            return vm.GetInstalledVersion() == -1 && log.Count(VersionFile()) == 1 &&
                   testing_support::PeakMegabytes() - before < 32;
        });
        EXPECT_EQ(end, testing_support::ChildEnd::Returned)
            << hostile.name << ": " << testing_support::NameOf(end);
    }
}

TEST_F(VersionManagerTest, CustomSourcesAnswerOnlyWhenTheFileIsMissing) {
    auto strategy = std::make_shared<ProbeStrategy>(101, 103);
    vm.AddMigrationStrategy(strategy);
    FixedSource unknown(-1), knows101(101), knows103(103);
    vm.AddCustomVersionManager(&unknown);
    vm.AddCustomVersionManager(&knows101);
    // The same source added again is ignored, leaving two.
    vm.AddCustomVersionManager(&knows101);
    EXPECT_EQ(vm.GetCustomVersionManagerBehaviour().size(), 2u);
    // The file does not exist yet, so the sources are asked in order: `unknown` answers -1 and is
    // passed over, then `knows101` gives 101, which selects the strategy to 103.
    EXPECT_TRUE(vm.PerformMigrationIfNecessary()) << "the first answer other than -1 is taken";
    EXPECT_EQ(strategy->steps, "prepare perform completed ");

    // A source that names the running version does not count as an installed file.
    std::filesystem::remove(VersionFile());
    vm.RemoveCustomVersionManager(&knows101);
    vm.AddCustomVersionManager(&knows103);
    log.Clear();
    EXPECT_FALSE(vm.PerformMigrationIfNecessary());
    EXPECT_FALSE(log.Contains(kSame));
    EXPECT_TRUE(log.Contains(kNewFile));

    // Only `unknown` is left now. A source that is registered but answers -1 gets a message of its
    // own, and the player is not declared new.
    std::filesystem::remove(VersionFile());
    vm.RemoveCustomVersionManager(&knows103);
    log.Clear();
    EXPECT_FALSE(vm.PerformMigrationIfNecessary());
    EXPECT_TRUE(log.Contains("Custom version available but not match any of the player data"));
    EXPECT_FALSE(log.Contains(kNewPlayerLines));
}

TEST_F(VersionManagerTest, ResetDeletesTheFileAndRunningVersionCanChange) {
    vm.CreateOrUpdateVersionNumber(101);
    vm.ResetVersion();
    EXPECT_FALSE(std::filesystem::exists(VersionFile()));
    EXPECT_EQ(vm.GetInstalledVersion(), -1);
    vm.SetRunningVersion(104);
    // With no file left, the run writes whatever version is set as running, here 104.
    vm.PerformMigrationIfNecessary();
    EXPECT_EQ(ReadRecordByTable(FileBytes()), 104);
    EXPECT_FALSE(vm.IsCurrentVersionSupported());
}

// A process killed at any moment of a write leaves a whole record: the old one or the new.
TEST_F(VersionManagerTest, AWriteKilledHalfwayLeavesTheOldRecordOrTheNew) {
    // Written before the fork, so a whole record is there from the first round on.
    vm.CreateOrUpdateVersionNumber(101);
    for (int round = 0; round < 40; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            // The loop has no end of its own, so the child never returns into the test framework;
            // it leaves by the kill or by _exit.
            for (int i = 0;; ++i) {
                vm.CreateOrUpdateVersionNumber(i % 2 == 0 ? 102 : 101);
                // Sent after the first complete write, so the parent does not kill a child that
                // has yet to start writing.
                if (i == 0 && write(ready[1], "x", 1) != 1) _exit(1);
            }
        }
        // With the parent's copy of the write end closed, a child that dies early makes the read
        // below return 0 instead of waiting forever.
        close(ready[1]);
        char x;
        ASSERT_EQ(read(ready[0], &x, 1), 1);
        close(ready[0]);
        // Let the writer run for a while that differs from round to round, then kill it.
        volatile unsigned spin = 0;
        // Round 0 does not wait at all and round 39 counts to 1,560,000, so the kills fall at
        // different points of a write. The volatile counter keeps the loop from being optimised
        // away.
        for (unsigned i = 0; i < static_cast<unsigned>(round) * 40000u; ++i) spin = spin + i;
        kill(child, SIGKILL);
        // Once the child has been waited for it can no longer write, so the bytes read next are
        // what the kill left.
        waitpid(child, nullptr, 0);
        const auto version = ReadRecordByTable(FileBytes());
        // A torn record reads as no value, which equals neither number.
        ASSERT_TRUE(version == 101 || version == 102) << "round " << round << ": a torn record";
    }
}

TEST_F(VersionManagerTest, AVersionFileThatCannotBeWrittenIsReportedAndNothingElseBreaks) {
    // The folder does not exist, so opening the file for writing has to fail.
    vm.InitializeWithFilePath((dir / "missing-folder") + "/version.txt");
    EXPECT_FALSE(vm.CreateOrUpdateVersionNumber(103));
    EXPECT_TRUE(log.Contains("OrvVersionManager: cannot write the version file"));
    EXPECT_FALSE(vm.PerformMigrationIfNecessary());
    // The manager must not create the folder to make the write succeed.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing-folder"));
}

}  // namespace
