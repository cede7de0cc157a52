// The boards as the game reads them: what a server answer must be to be shown, how names are
// made safe to show, the copy kept in the data folder with its time, a hostile answer that
// changes nothing, and the rank a submitted run brings.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FixtureServer.h"
#include "online/BoardClient.h"
#include "online/OrvServerParsingService.h"
#include "platform/log.h"
#include "platform/services.h"
#include "support/TempDir.h"

namespace {

using online::BoardClient;
using online::ReadBoard;
using online::ShownName;
using onlinetest::FixtureServer;
using onlinetest::Reply;
using onlinetest::SeenRequest;
using testing_support::TempDir;

// Answers are built here as JSON text and read in two ways. The first tests hand them straight to
// ReadBoard and ShownName; the others let a BoardClient fetch them over HTTP from a loopback
// server that plays back the fixture's replies. Those tests set replies, start a fetch, pump until
// it has ended and then look at the client's board or rank. Clients made within one test share a
// data folder, so a second client shows what the first one stored, and time moves only when a test
// changes now.
std::string Place(int rank, const std::string& name, double distance, int car = 0,
                  long long runId = 0) {
    // A runId of 0 means "none given" and becomes rank + 100, so places 1 and 2 get the runs 101
    // and 102 without the caller naming them.
    return nlohmann::json{{"rank", rank},
                          {"name", name},
                          {"distance", distance},
                          {"car", car},
                          {"runId", runId ? runId : rank + 100}}
        .dump();
}

// Places and you are pasted in as raw JSON, so a caller can pass malformed pieces. A string for
// you needs its own quotes, as in R"("me")".
std::string Board(const std::vector<std::string>& places, const std::string& you = "null") {
    std::string entries;
    for (const std::string& p : places) entries += (entries.empty() ? "" : ",") + p;
    return R"({"stage": 0, "car": null, "period": "all", "entries": [)" + entries +
           R"(], "you": )" + you + "}";
}

TEST(BoardAnswer, TheFirstTenAreShownAndWhatIsNoBoardIsRefusedWithItsReason) {
    std::vector<std::string> twelve;
    // Distances fall from 999 to 988 as the ranks rise, so the list is well ordered and its length
    // is the one thing to cut.
    for (int i = 1; i <= 12; ++i) twelve.push_back(Place(i, "P" + std::to_string(i), 1000 - i));
    std::string why;
    const auto board = ReadBoard(Board(twelve, Place(12, "Me", 988)), &why);
    ASSERT_TRUE(board) << why;
    ASSERT_EQ(board->top.size(), 10u);
    EXPECT_EQ(board->top.front().name, "P1");
    EXPECT_EQ(board->top.back().rank, 10);
    ASSERT_TRUE(board->you);
    // The player's own place is kept although rank 12 lies outside the ten shown.
    EXPECT_EQ(board->you->rank, 12);

    // Each reason is a part of the expected message, not all of it. Ranks must start at 1 and have
    // no gaps: 1, 3 and a lone 2 are both out of order.
    const std::pair<std::string, std::string> refused[] = {
        {"<html>busy</html>", "not JSON"},
        {R"({"entries": {}})", "no entries"},
        {R"([1, 2])", "no entries"},
        {Board({Place(1, "A", 10), Place(3, "B", 9)}), "out of order"},
        {Board({Place(2, "A", 10)}), "out of order"},
        {Board({Place(1, "A", 1e9)}), "distance"},
        {Board({Place(1, "A", -5)}), "distance"},
        {Board({R"({"rank": 1, "name": 7, "distance": 5, "car": 0, "runId": 1})"}), "name"},
        {Board({R"({"rank": 1, "name": "A", "distance": 5, "car": -1, "runId": 1})"}), "car"},
        {Board({R"({"rank": 1, "name": "A", "distance": 5, "car": 0})"}), "run"},
        {Board({Place(1, "A", 10)}, R"("me")"), "the player's place"},
    };
    for (const auto& [body, reason] : refused) {
        // Without this, the reason of the case before could satisfy the check for a body that gave
        // none.
        why.clear();
        EXPECT_FALSE(ReadBoard(body, &why)) << body;
        EXPECT_NE(why.find(reason), std::string::npos) << body << " -> " << why;
    }
}

TEST(BoardAnswer, NamesAreShownWithoutHiddenCharactersAndBounded) {
    // A name with nothing visible left becomes "Player". Each byte that is no UTF-8 turns into one
    // replacement character. The literal is split before the last A because A is a hex digit and
    // would otherwise be read as part of the \xfe escape.
    const std::pair<std::string, std::string> cases[] = {
        {"Ann", "Ann"},
        {"\u202eAnn\u202c", "Ann"},             // direction override
        {"A\u200bn\u0007n\x7f", "Ann"},         // zero width, bell, delete
        {"  Ann \t\n  Lee  ", "Ann Lee"},       // blanks run together, ends trimmed
        {"\u3000山田\u3000太郎", "山田 太郎"},  // ideographic blanks
        {"", "Player"},
        {"\u200e\u200f", "Player"},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwx"},  // 24 characters
        {"\xff\xfe"
         "A",
         "\uFFFD\uFFFD"
         "A"},  // bytes that are no UTF-8
    };
    for (const auto& [raw, shown] : cases) EXPECT_EQ(ShownName(raw), shown) << raw;
}

// The order of the members matters. The folder must exist before the services that use it, and the
// server comes after replies and next, so its thread is joined before the data its handler reads
// is destroyed.
class BoardClientTest : public ::testing::Test {
  protected:
    TempDir dir;
    platform::Services services{dir / "device", false};
    std::vector<Reply> replies;  // answered in turn; the last one again and again
    size_t next = 0;
    // The handler runs on the server's thread and takes no lock, so tests change replies and next
    // only between fetches. With two replies the requests get 0, 1, 1 and so on. The list must not
    // be empty, since size() - 1 would wrap round.
    FixtureServer server{
        [this](const SeenRequest&) { return replies[std::min(next++, replies.size() - 1)]; }};
    long long now = 1'700'000'000;

    std::unique_ptr<BoardClient> Client() {
        auto client = std::make_unique<BoardClient>(server.url(), dir / "device");
        client->SetClock([this] { return now; });
        return client;
    }
    void Fetch(BoardClient& client, int car = RecordBoards::kAllCars) {
        client.Refresh(0, car);
        // The bound of 400 rounds turns a fetch that never ends into a failure instead of a hang.
        for (int i = 0; i < 400 && client.Fetching(0, car); ++i) {
            services.http().Pump();
            services.http().WaitForActivity(5);
        }
        // A fatal assertion leaves this helper alone; the calling test goes on with its next line.
        ASSERT_FALSE(client.Fetching(0, car));
    }
};

TEST_F(BoardClientTest, AGoodBoardIsKeptWithItsTimeAndAHostileAnswerChangesNothing) {
    replies = {{200, Board({Place(1, "Ann", 2363.2), Place(2, "Bo", 900)})}};
    auto client = Client();
    EXPECT_FALSE(client->Board(0, RecordBoards::kAllCars)) << "never fetched";
    Fetch(*client);
    const auto good = client->Board(0, RecordBoards::kAllCars);
    ASSERT_TRUE(good);
    EXPECT_TRUE(good->fresh);
    EXPECT_EQ(good->fetchedAt, now);
    EXPECT_FALSE(good->signedIn) << "no login left a token";
    ASSERT_EQ(good->top.size(), 2u);

    // In turn: no JSON, a distance beyond the limit, rank 1 given twice, and 2,097,152 opening
    // brackets.
    const std::string hostile[] = {
        "not json at all", Board({Place(1, "Eve", 1e12)}),
        Board({Place(1, "Eve", 5), Place(1, "Eve", 5)}),
        std::string(1 << 21, '['),  // over the answer cap
    };
    for (const std::string& body : hostile) {
        replies = {{200, body}};
        next = 0;
        platform::LogCapture log;
        // The clock moves on before each bad answer, so one that wrongly counted as a fetch would
        // show in fetchedAt.
        now += 60;
        Fetch(*client);
        const auto after = client->Board(0, RecordBoards::kAllCars);
        ASSERT_TRUE(after);
        EXPECT_EQ(after->top, good->top) << body.substr(0, 40);
        EXPECT_EQ(after->fetchedAt, good->fetchedAt);
        EXPECT_TRUE(log.Contains("Boards: ")) << body.substr(0, 40);
    }
    replies = {{503, "{}"}};
    next = 0;
    Fetch(*client);
    EXPECT_EQ(client->Board(0, RecordBoards::kAllCars)->top, good->top);

    // The next start, offline: the kept copy, with the time it was fetched.
    services.SetOffline(true);
    // A new client on the same folder has nothing in memory, so what it shows must come from the
    // stored copy.
    auto nextStart = Client();
    const auto kept = nextStart->Board(0, RecordBoards::kAllCars);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->fresh);
    EXPECT_EQ(kept->fetchedAt, good->fetchedAt);
    EXPECT_EQ(kept->top, good->top);
    nextStart->Refresh(0, RecordBoards::kAllCars);
    EXPECT_FALSE(nextStart->Fetching(0, RecordBoards::kAllCars)) << "offline nothing is sent";
}

// A plain function listens, so the same pointer can be given to Add and Remove; its count
// therefore lives outside the test.
int boardsChanged = 0;
void CountBoardsChanged() {
    ++boardsChanged;
}

// The records tab says "loading" until it hears of the fetch again, answered or not.
TEST_F(BoardClientTest, AFetchThatFailsStillTellsTheScreensItEnded) {
    RecordBoards::onBoardsChanged.Add(&CountBoardsChanged);
    auto client = Client();
    auto unreachable = std::make_unique<BoardClient>("http://127.0.0.1:1", dir / "device");
    // The empty reply of the last case is never served, because that client talks to another port.
    // A failure there would still print its default status, 200.
    const std::pair<BoardClient*, Reply> cases[] = {
        {client.get(), {503, "{}"}},
        {client.get(), {200, "not json at all"}},
        {unreachable.get(), {}},
    };
    for (const auto& [board, reply] : cases) {
        replies = {reply};
        next = 0;
        boardsChanged = 0;
        Fetch(*board);
        EXPECT_EQ(boardsChanged, 1) << reply.status << " " << reply.body;
        EXPECT_FALSE(board->Board(0, RecordBoards::kAllCars)) << "no copy came";
    }
    // The event belongs to the class, not to a client, so a listener left here would outlive the
    // test.
    RecordBoards::onBoardsChanged.Remove(&CountBoardsChanged);
}

TEST_F(BoardClientTest, TheRankOfASubmittedRunAndOfTheLaterBoardIsTheStages) {
    services.credentials().Set(OrvServerParsingService::SERVER_TOKEN_KEY, "token-of-ann");
    replies = {{200, Board({Place(1, "Ann", 2363)}, Place(1, "Ann", 2363))}};
    auto client = Client();
    EXPECT_FALSE(client->StageRank(0));
    Fetch(*client);
    EXPECT_EQ(server.requests().back().Header("Authorization"), "Bearer token-of-ann");
    EXPECT_EQ(client->StageRank(0), 1);

    // Ranks compete by time: the run's answer comes 600 s after the board and wins with 3, then a
    // board 600 s later wins with 2.
    now += 600;
    client->NoteSubmitted(nlohmann::ordered_json{{"verified", true}, {"stage", 0}, {"rank", 3}});
    EXPECT_EQ(client->StageRank(0), 3) << "the run's answer is newer than the board";
    EXPECT_FALSE(client->Board(0, RecordBoards::kAllCars)->fresh) << "fetched again when shown";
    EXPECT_EQ(Client()->StageRank(0), 3) << "kept for the next start";

    now += 600;
    replies = {{200, Board({Place(1, "Cy", 3000), Place(2, "Ann", 2363)}, Place(2, "Ann", 2363))}};
    next = 0;
    Fetch(*client);
    EXPECT_EQ(client->StageRank(0), 2);

    // A token the server no longer takes: the board is fetched again without it.
    replies = {{401, R"({"statusCode": 401})"},
               {200, Board({Place(1, "Cy", 3000), Place(2, "Ann", 2363)})}};
    // Needed here: next stands at 1 after the last fetch, so the 200 would be served first and the
    // 401 skipped.
    next = 0;
    // One call covers both requests, so the client must count as fetching until the second answer
    // is in.
    Fetch(*client);
    const auto board = client->Board(0, RecordBoards::kAllCars);
    ASSERT_TRUE(board);
    EXPECT_FALSE(board->signedIn);
    EXPECT_EQ(board->top.size(), 2u);
}

}  // namespace
