// The analytics names of a real run of the game, through the binary: both files carry exactly
// the events the game reported, at their moments, from the home screen into the race, its
// pause screen and its end screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {

using testing_support::ReadText;
using testing_support::RunGame;
using testing_support::TempDir;
using testing_support::WriteText;

// Plays scripted runs of the real game and compares three records of the same events: the Firebase
// file, the Flurry file and the game's own debug log. Play writes the script, starts the binary
// and returns its output once the run has ended; EventsIn and LoggedScreens then turn files and
// log into the same list of time and name, so whole records can be compared with ==. The caller
// owns the TempDir, which keeps the analytics files readable after Play returns.
struct Event {
    double time;
    std::string name;
    // Times are compared exactly, with no tolerance, so the time printed in the log and the one in
    // the file must read back as the same double.
    bool operator==(const Event&) const = default;
};

std::vector<Event> EventsIn(const std::string& path) {
    std::vector<Event> events;
    std::istringstream lines(ReadText(path));
    for (std::string line; std::getline(lines, line);) {
        // One JSON object per line; a line that does not parse, or whose time or event has the
        // wrong type, throws and so fails the test.
        const auto doc = nlohmann::json::parse(line);
        events.push_back({doc["time"].get<double>(), doc["event"].get<std::string>()});
    }
    return events;
}

// The "LogScreen: NAME" debug lines of a --log-times run.
std::vector<Event> LoggedScreens(const std::string& output) {
    std::vector<Event> events;
    std::istringstream lines(output);
    const std::string marker = "LogScreen: ";
    for (std::string line; std::getline(lines, line);) {
        // With --log-times a line starts with its time. stod reads that leading number and stops
        // at the first character that does not belong to it, and the name is whatever follows the
        // marker: a line starting with 1.5 and ending in "LogScreen: BT-START" gives {1.5,
        // "BT-START"}.
        const auto at = line.find(marker);
        if (at != std::string::npos)
            events.push_back({std::stod(line), line.substr(at + marker.size())});
    }
    return events;
}

std::vector<std::string> Names(const std::vector<Event>& events) {
    std::vector<std::string> names;
    for (const Event& e : events) names.push_back(e.name);
    return names;
}

// The script and the data folder lie side by side in dir, and both paths are quoted for the
// command line. Each script line is a time in seconds, a command and its arguments.
testing_support::GameRun Play(const TempDir& dir, const std::string& script, double until,
                              const std::string& extra = "") {
    WriteText(dir / "script.txt", script);
    return RunGame("--headless --log-times --data-dir '" + (dir / "data") + "' --script '" +
                   (dir / "script.txt") + "' --until " + std::to_string(until) + " " + extra);
}

TEST(AnalyticsScenarioTest, StartingARaceFromHomeWritesItsThreeEventsInOrder) {
    TempDir dir;
    // The settings go in at 0 s, a second before the tap, so the race starts with car 1 and stage
    // 1 instead of the 0 and 0 of the other tests. The run stops at 2.2 s because the whole list
    // is compared: a later event of the race would make it differ.
    const auto run = Play(dir,
                          "0 setint Car1 3\n0 setint SelectedCar 1\n"
                          "0 setint Level1 3\n0 setint SelectedLevel 1\n"
                          "1 tap BtnStart\n",
                          2.2);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The garage reports its car carousel as it opens, then the start its three events.
    const std::vector<std::string> expected = {"Home_CarSelect", "BT-START", "SelectCar_1",
                                               "SelectStage_1"};
    EXPECT_EQ(Names(EventsIn(dir / "data/analytics/firebase.jsonl")), expected) << run.output;
    EXPECT_EQ(Names(EventsIn(dir / "data/analytics/flurry.jsonl")), expected) << run.output;
}

TEST(AnalyticsScenarioTest, TheRaceAndItsScreensReportEveryMomentToBothServices) {
    TempDir dir;
    // Nobody drives in this run, so the first race is left to run out of fuel before the replay at
    // 78 s. The second race is there to be paused and left for the home screen.
    const auto run = Play(dir,
                          "0 setint Nitro 2\n"
                          "1 tap BtnStart\n"
                          "4 tap btNitro\n"
                          "6 tap BtnPause\n"
                          "7 tap BtnResume\n"
                          "78 tap BtnReplay\n"
                          "86 tap BtnPause\n"
                          "88 tap BtnHome\n",
                          91);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("Script line"), std::string::npos) << "every tap found its button\n"
                                                                 << run.output;
    const std::vector<Event> logged = LoggedScreens(run.output);
    const std::vector<Event> flurry = EventsIn(dir / "data/analytics/flurry.jsonl");
    // The log is the reference: equal lists mean that no event is missing, doubled, renamed or
    // shifted in time.
    EXPECT_EQ(flurry, logged) << "Flurry gets every event, at its moment";
    EXPECT_EQ(EventsIn(dir / "data/analytics/firebase.jsonl"), logged)
        << "the check completed long before the first event";
    const std::vector<std::string> names = Names(flurry);
    // Gives the first occurrence, which matters because BT-Paused comes from both races; a name
    // that is absent gives names.size().
    auto position = [&](const std::string& name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    // Just the relative order counts here, so other events may lie between these.
    const std::vector<std::string> inOrder = {
        "BT-START",           "SelectCar_0", "SelectStage_0", "Start-Stage-0-LevelTarget-1",
        "BT-Nitro",           "BT-Paused",   "BT-Resume",     "Lost-Stage-0-OutOfFuel",
        "BT-RestartGamePlay", "BT-BackHome"};
    for (size_t i = 0; i + 1 < inOrder.size(); ++i) {
        ASSERT_LT(position(inOrder[i]), static_cast<long>(names.size())) << inOrder[i];
        EXPECT_LT(position(inOrder[i]), position(inOrder[i + 1])) << inOrder[i] << " first";
    }
}

TEST(AnalyticsScenarioTest, ADrivenRaceReportsItsReachedTargets) {
    TempDir dir;
    // The bot does the driving, since a target is reached by distance and a script of taps alone
    // would leave the car without a driver.
    const auto run = Play(dir, "1 tap BtnStart\n", 60, "--bot");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<Event> flurry = EventsIn(dir / "data/analytics/flurry.jsonl");
    EXPECT_EQ(flurry, LoggedScreens(run.output));
    EXPECT_EQ(EventsIn(dir / "data/analytics/firebase.jsonl"), flurry);
    const std::vector<std::string> names = Names(flurry);
    const auto target = std::find(names.begin(), names.end(), "Start-Stage-0-LevelTarget-1");
    ASSERT_NE(target, names.end()) << run.output;
    // The search begins at the start event, not at the beginning, so a completion reported before
    // its target was announced would not count.
    EXPECT_NE(std::find(target, names.end(), "Complete-Stage-0-Level-1"), names.end())
        << run.output;
}

}  // namespace
