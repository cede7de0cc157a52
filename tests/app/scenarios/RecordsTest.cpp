// The boards in the real game, over the real hilldash-server on loopback: a verified run's
// place in the RECORDS tab and its rank on the stage card, the kept copy shown offline with
// its age at the next start, and racing the record: its replay fetched, its ghost made by the
// real game playing it headless, and the ghost driving beside the player. A record whose run
// does not verify is refused with a message and arms nothing.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/Modules.h"
#include "app/Options.h"
#include "app/RecordGhosts.h"
#include "app/Runner.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "online/BoardClient.h"
#include "online/FixtureServer.h"
#include "online/OrvServerParsingService.h"
#include "platform/log.h"
#include "platform/services.h"
#include "replay/RaceGhost.h"
#include "screens/home/OrvHomeSelect.h"
#include "screens/records/RecordsPanel.h"
#include "screens/records/StageRankTag.h"
#include "server/ServerTestSupport.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"
#include "verify/RecordedRun.h"

namespace {

using Json = nlohmann::json;
using testing_support::RecordedRun;
using testing_support::ServerProcess;
using testing_support::TempDir;

constexpr int kStagesTab = 1;
constexpr int kRecordsTab = 3;

// The fraction is cut off, not rounded: 666.9 gives "666 m". The expected text has to be shortened
// the same way as the labels it is compared with.
std::string Metres(float distance) {
    return std::to_string(static_cast<long long>(distance)) + " m";
}

// Runs the game's engine inside the test process against a server in a process of its own. The
// order of the members matters: the server's database lies in dir, so dir is made first and goes
// last, and the runner holds a reference to the engine.
class RecordsTest : public ::testing::Test {
  protected:
    TempDir dir;
    ServerProcess server{dir / "server.db"};
    // The services outlive the engine (its teardown still writes settings).
    std::optional<platform::Services> services;
    std::optional<engine::Engine> engine;
    std::optional<app::Runner> runner;
    // The board client's clock, in seconds. It is a member of the fixture, so it keeps its value
    // from one Start to the next, and a test ages the kept boards by raising it.
    long long now = 1'700'000'000;

    // Gives an empty string when the login fails, which Start would take for a player who is
    // logged out.
    std::string Login(const std::string& id, const std::string& name) {
        httplib::Client c(server.url());
        auto res = c.Post("/api/players/login", servertest::LoginForm(id, "Facebook", name),
                          servertest::kForm);
        if (!res || res->status != 200) return "";
        return Json::parse(res->body)["jwt"].get<std::string>();
    }
    void Submit(const std::string& token) {
        httplib::Client c(server.url());
        // The answer comes only after the server has dealt with the whole run, so the wait is
        // generous.
        c.set_read_timeout(20);
        auto res = c.Post("/api/runs", {{"Authorization", "Bearer " + token}},
                          replay::Encode(RecordedRun()), "application/octet-stream");
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << res->body;
    }

    // One start of the game on the device, logged in with token (none: logged out).
    void Start(const std::string& url, const std::string& token, bool offline = false) {
        // The earlier engine must write its settings and be gone before new services open the same
        // device folder. The folder itself stays, which is how a later start finds the boards kept
        // by an earlier one.
        Stop();
        services.emplace(dir / "device", offline);
        // The tests compare labels with English text, so the language is fixed before any scene
        // loads.
        platform::Prefs().SetString("currentLangCode", "EN");
        if (!token.empty())
            services->credentials().Set(OrvServerParsingService::SERVER_TOKEN_KEY, token);
        engine.emplace(std::make_unique<engine::SimulatedClock>(60));
        runner.emplace(*engine, std::vector<app::ScriptCommand>{}, app::RunnerHooks{});
        app::Options options;
        options.headless = true;
        options.server = url;
        content::RegisterContent(*engine);
        app::InstallModules(*engine, options, runner->hooks());
        app::InstallReplays(*engine);
        // The clock and the program can be set only once the modules exist, and must be set before
        // Home loads and may ask for boards.
        engine->GetModule<online::BoardClient>()->SetClock([this] { return now; });
        engine->GetModule<app::RecordGhosts>()->SetProgram(HD_BINARY);
        engine->LoadSceneNow("Home");
        Frames(5);
    }
    // Takes down the users before what they use: the runner, then its engine, then the services.
    // Resetting an empty optional does nothing, so a second Stop, or one before the first Start,
    // is harmless.
    void Stop() {
        runner.reset();
        engine.reset();
        services.reset();
    }
    void TearDown() override { Stop(); }

    // The simulated clock does not wait for real time, so without the pause for HTTP activity many
    // frames could pass before the server has a chance to answer.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->Frame();
            if (services->http().inFlight() > 0) services->http().WaitForActivity(5);
        }
    }
    template <class Done>
    bool FramesUntil(Done done, int most = 600) {
        // Gives up after 600 frames, ten simulated seconds at 60 fps. The condition is asked once
        // more after the loop, so one that keeps a count must stay true when called again.
        for (int i = 0; i < most && !done(); ++i) Frames(1);
        return done();
    }
    RecordsPanel* ShowTab(int tab) {
        auto* select = engine->FindObjectOfType<OrvHomeSelect>();
        select->currentPanel = tab;
        select->ShowCurrentPanel();
        Frames(2);
        return engine->FindObjectOfType<RecordsPanel>();
    }
    // True once neither board of the stage (every car, car 0) is being fetched, and the
    // panel has shown the answers.
    auto BoardsFetched(int stage) {
        // The count lives in the returned condition, so each wait needs a fresh one. A check
        // during a fetch sets it to 0 and then raises it to 1; the next idle check makes it 2, and
        // the one after makes it 3 and passes. With no fetch at all the third check passes.
        return [this, stage, frames = 0]() mutable {
            auto* boards = engine->GetModule<online::BoardClient>();
            if (boards->Fetching(stage, RecordBoards::kAllCars) || boards->Fetching(stage, 0))
                frames = 0;
            return ++frames > 2;
        };
    }
    static bool Shown(const engine::Weak<engine::Text>& label) {
        return label && label->gameObject()->activeInHierarchy();
    }
    // An inactive label may still hold old text, so a marker stands in for it and a comparison
    // with the expected text fails visibly.
    static std::string Text(const engine::Weak<engine::Text>& label) {
        return Shown(label) ? label->text : "(hidden)";
    }
};

TEST_F(RecordsTest, AVerifiedRunIsShownWithItsRankAndOfflineTheKeptCopyWithItsAge) {
    ASSERT_FALSE(server.url().empty()) << server.output();
    const std::string ann = Login("3001", "Ann");
    Submit(ann);
    const std::string distance = Metres(RecordedRun().outcome.distance);

    Start(server.url(), ann);
    RecordsPanel* panel = ShowTab(kRecordsTab);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(FramesUntil(BoardsFetched(0)));
    EXPECT_EQ(Text(panel->places[0].rank), "#1");
    EXPECT_EQ(Text(panel->places[0].name), "Ann");
    EXPECT_EQ(Text(panel->places[0].distance), distance);
    EXPECT_FALSE(Shown(panel->places[1].name)) << "one player on the board";
    EXPECT_EQ(Text(panel->lblYou), "#1   " + distance);
    EXPECT_FALSE(Shown(panel->lblYouNote));
    EXPECT_EQ(Text(panel->lblCarRecord), "Record with this car: Ann, " + distance);
    EXPECT_TRUE(panel->btnRaceRecord->interactable);
    EXPECT_FALSE(Shown(panel->lblStatus)) << Text(panel->lblStatus);

    ShowTab(kStagesTab);
    int tagged = 0;
    for (StageRankTag* tag : engine->FindObjectsOfType<StageRankTag>()) {
        FramesUntil(
            [&] { return !engine->GetModule<online::BoardClient>()->Fetching(tag->stage, -1); });
        // Called directly so that the tag reflects the boards just fetched before its label is
        // checked.
        tag->OnBoardsChanged();
        if (tag->stage == 0) {
            EXPECT_EQ(Text(tag->lblRank), "#1");
        }
        tagged += tag->tag->activeSelf();
    }
    EXPECT_EQ(tagged, 1) << "a rank only on the stage with a run";

    // The next start, three hours later and offline: the same board, with its age.
    now += 3 * 3600 + 59;
    Start(server.url(), ann, true);
    panel = ShowTab(kRecordsTab);
    EXPECT_EQ(Text(panel->places[0].name), "Ann");
    EXPECT_EQ(Text(panel->lblYou), "#1   " + distance);
    // The clock moved on by 3 x 3600 + 59 = 10859 seconds, and the label names only the whole
    // hours.
    EXPECT_EQ(Text(panel->lblStatus), "Saved copy, 3 h old");

    // Logged out and never fetched on another device: a clear state, nothing made up.
    Stop();
    // The game was stopped first, because its teardown still writes settings into this folder.
    std::filesystem::remove_all(dir / "device");
    Start(server.url(), "", true);
    panel = ShowTab(kRecordsTab);
    EXPECT_FALSE(Shown(panel->places[0].name));
    EXPECT_EQ(Text(panel->lblStatus), "No records yet: connect to the internet to see them");
    EXPECT_FALSE(panel->btnRaceRecord->interactable);
    // With a network the board itself loads without a login; only the player's own place is
    // missing.
    Start(server.url(), "");
    panel = ShowTab(kRecordsTab);
    ASSERT_TRUE(FramesUntil(BoardsFetched(0)));
    EXPECT_EQ(Text(panel->lblYouNote), "Log in to see your place");
}

TEST_F(RecordsTest, RacingTheRecordDrivesItsFetchedGhostBesideThePlayer) {
    ASSERT_FALSE(server.url().empty()) << server.output();
    // The record belongs to Ann, while Bo, who has no run of his own, plays. The ghost that
    // appears can therefore not be a best run of the player's.
    Submit(Login("3002", "Ann"));
    Start(server.url(), Login("3003", "Bo"));
    RecordsPanel* panel = ShowTab(kRecordsTab);
    ASSERT_TRUE(FramesUntil(BoardsFetched(0)));
    ASSERT_TRUE(panel->btnRaceRecord->interactable);
    platform::LogCapture log;
    panel->OnRaceRecordPressed(panel->btnRaceRecord->gameObject());
    // The press only starts the work: the race opens some frames later, when the replay has been
    // fetched and its ghost made. If it never opens, the panel's status tells why.
    ASSERT_TRUE(FramesUntil([&] { return engine->activeSceneName() == "Level0"; }))
        << Text(panel->lblStatus);
    auto* ghost = engine->GetModule<replay::RaceGhost>();
    // The scene can be active before the ghost has a body, and the position read below needs one.
    ASSERT_TRUE(FramesUntil([&] { return ghost->body() != nullptr; }));
    EXPECT_TRUE(ghost->racingRecord());
    EXPECT_TRUE(log.Contains("RaceGhost: the record of car 0 on stage 0 (Ann, "))
        << log.lines().back();
    const float start = ghost->body()->transform().position().x;
    Frames(300);  // five seconds, the player's pedals untouched
    EXPECT_GT(ghost->body()->transform().position().x, start + 10) << "the record drives on";

    // Back home the record's ghost is put away: the next race has the player's own best.
    engine->LoadSceneNow("Home");
    Frames(2);
    EXPECT_FALSE(ghost->racingRecord());
}

TEST_F(RecordsTest, ARecordWhoseRunDoesNotVerifyIsRefusedWithAMessageAndArmsNothing) {
    // The outcome claims 500 more than the recorded run reached, so playing the run again cannot
    // arrive at the distance it states.
    const std::string forged =
        testing_support::Forged([](replay::Replay& r) { r.outcome.distance += 500; });
    // Answers by path alone: the forged replay for a replay request, and the same one-entry board
    // for everything else, whichever stage or car is asked for. Its run id 5 is the one the
    // refusal in the log must name.
    onlinetest::FixtureServer fake([&](const onlinetest::SeenRequest& request) {
        if (request.path.find("/replay") != std::string::npos)
            return onlinetest::Reply{200, forged};
        return onlinetest::Reply{
            200, R"({"entries": [{"rank": 1, "name": "Eve", "distance": 9999, "car": 0,
                     "runId": 5}], "you": null})"};
    });
    Start(fake.url(), "");
    RecordsPanel* panel = ShowTab(kRecordsTab);
    ASSERT_TRUE(FramesUntil(BoardsFetched(0)));
    ASSERT_TRUE(panel->btnRaceRecord->interactable);
    platform::LogCapture log;
    panel->OnRaceRecordPressed(panel->btnRaceRecord->gameObject());
    ASSERT_TRUE(FramesUntil([&] { return log.Contains("Boards: refused the record's run 5"); }));
    EXPECT_TRUE(log.Contains("does not reproduce"));
    // Leaves time for the panel to show the message, and for a race to open if the refusal had not
    // stopped it.
    Frames(10);
    EXPECT_EQ(Text(panel->lblStatus), "The record's run could not be checked");
    EXPECT_EQ(engine->activeSceneName(), "Home");
    EXPECT_FALSE(engine->GetModule<replay::RaceGhost>()->racingRecord());
}

}  // namespace
