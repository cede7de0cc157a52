/*
 * Holds leaderboard copies in memory and in a folder, and replaces them when the server gives a
 * good answer. A fetch runs from Refresh through Fetch to Answered, which ends in Keep on success
 * and FetchFailed otherwise; both paths then raise onBoardsChanged. Server answers and kept files
 * go through the same reader, ReadBoard, so both must meet the same rules. The player's stage rank
 * has two sources, a signed-in board and the last submitted run, and StageRank chooses between
 * them by time. HTTP completions check the shared alive_ flag before they touch the client.
 */
#include "online/BoardClient.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "data/JsonRecordReader.h"
#include "online/OrvServerParsingService.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/utf8.h"

namespace online {

namespace {

using Json = nlohmann::ordered_json;

// Counted in code points, not bytes, so a name in a multi-byte script may be as long as one in
// plain letters.
constexpr size_t kMaxNameCharacters = 24;
// Caps what Copy reads from a kept board file.
constexpr size_t kMaxCopyBytes = 256 * 1024;
// No stage is longer than this; a larger distance is no run of this game.
constexpr double kMaxDistance = 1e6;
constexpr int kMaxCar = 999;

void Note(const std::string& line) {
    platform::Log::Debug("Boards: " + line);
}

// Names a board for the debug log only; file names come from CopyPath.
std::string BoardName(int stage, int car) {
    return "the board of stage " + std::to_string(stage) +
           (car == RecordBoards::kAllCars ? " (every car)" : " (car " + std::to_string(car) + ")");
}

// ---- names

// Control, format and direction characters: they draw nothing, or turn the text around.
bool Hidden(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0xAD || cp == 0x61C ||
           (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) ||
           (cp >= 0x2060 && cp <= 0x206F) || cp == 0xFEFF || (cp >= 0xFFF9 && cp <= 0xFFFB) ||
           (cp >= 0xE0000 && cp <= 0xE007F);
}

// ShownName turns a run of these into one plain space. Tab and newline are not listed because
// Hidden takes them first, so they vanish without leaving a space: "a", tab, "b" becomes "ab".
bool Blank(char32_t cp) {
    return cp == U' ' || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) ||
           cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

// ---- reading an answer

std::optional<int> WholeNumber(const Json& doc, const char* key, int low, int high) {
    // Gives none for a missing key, a value outside low to high (both ends allowed) and a number
    // written with a fraction: 3.0 is not an integer to the JSON library, even though its value is
    // whole.
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_number_integer()) return std::nullopt;
    const auto value = it->get<long long>();
    if (value < low || value > high) return std::nullopt;
    return static_cast<int>(value);
}

// Reads one place. The caller must pass an empty why, since the checks below report through it and
// a text left in it would refuse a good entry.
std::optional<BoardEntry> ReadEntry(const Json& doc, std::string* why) {
    if (!doc.is_object()) {
        *why = "a place that is not an object";
        return std::nullopt;
    }
    BoardEntry entry;
    const auto rank = WholeNumber(doc, "rank", 1, 1 << 30);
    const auto car = WholeNumber(doc, "car", 0, kMaxCar);
    auto name = doc.find("name");
    auto distance = doc.find("distance");
    auto runId = doc.find("runId");
    // The order matters: each type is tested before the value is read, because get on the wrong
    // type throws. The first failing check names the reason.
    if (!rank)
        *why = "a place without a rank";
    else if (!car)
        *why = "a place without a car";
    else if (name == doc.end() || !name->is_string())
        *why = "a place without a name";
    else if (distance == doc.end() || !distance->is_number() ||
             !std::isfinite(distance->get<double>()) || distance->get<double>() < 0 ||
             distance->get<double>() > kMaxDistance)
        *why = "a place without a distance a run can have";
    else if (runId == doc.end() || !runId->is_number_integer() || runId->get<long long>() < 1)
        *why = "a place without a run";
    // By now an empty why means that every check passed, so rank and car hold values and the
    // iterators point at real fields.
    if (!why->empty()) return std::nullopt;
    entry.rank = *rank;
    entry.car = *car;
    // The name is cleaned on reading, so the copy in memory and the one written to the folder both
    // hold the shown form.
    entry.name = ShownName(name->get<std::string>());
    entry.distance = static_cast<float>(distance->get<double>());
    entry.runId = runId->get<long long>();
    return entry;
}

Json EntryJson(const BoardEntry& e) {
    return {{"rank", e.rank},
            {"name", e.name},
            {"distance", e.distance},
            {"car", e.car},
            {"runId", e.runId}};
}

// A board copy as kept in the folder: the answer's own form, with the time it was fetched.
std::string CopyJson(const BoardCopy& copy) {
    // Uses the keys ReadBoard looks for, so a written copy reads back through the same checks as
    // an answer. The fresh flag is left out because a copy from the folder never counts as fresh.
    Json doc = {{"fetchedAt", copy.fetchedAt}, {"signedIn", copy.signedIn}};
    doc["entries"] = Json::array();
    for (const BoardEntry& e : copy.top) doc["entries"].push_back(EntryJson(e));
    // Without a place for the player this writes null, which ReadBoard takes as no place rather
    // than as a malformed one.
    doc["you"] = copy.you ? EntryJson(*copy.you) : Json();
    return doc.dump();
}

}  // namespace

std::string ShownName(std::string_view raw) {
    std::string out;
    size_t characters = 0;
    // A blank is held back until a showable character follows it. Blanks at the start and end
    // therefore never reach the name, and a run of them adds one space.
    bool blankPending = false;
    for (char32_t cp : platform::CodePoints(raw)) {
        if (Hidden(cp)) continue;
        if (Blank(cp)) {
            blankPending = !out.empty();
            continue;
        }
        // A pending space counts towards the limit together with the character after it. With 23
        // characters and a blank pending, 23 + 1 reaches 24 and the name stops at 23 instead of
        // ending in a space.
        if (characters + (blankPending ? 1 : 0) >= kMaxNameCharacters) break;
        if (blankPending) {
            out += ' ';
            ++characters;
            blankPending = false;
        }
        platform::AppendUtf8(out, cp);
        ++characters;
    }
    return out.empty() ? "Player" : out;
}

// Fills why only when it returns none. One bad place refuses the whole board, while an empty
// entries array is a valid board with no places.
std::optional<BoardCopy> ReadBoard(std::string_view body, std::string* why) {
    std::string error;
    const std::optional<Json> doc = JsonRecordReader::Parse(body, error);
    if (!doc) {
        *why = "not JSON: " + error;
        return std::nullopt;
    }
    auto entries = doc->is_object() ? doc->find("entries") : doc->end();
    if (!doc->is_object() || entries == doc->end() || !entries->is_array()) {
        *why = "not a board (no entries)";
        return std::nullopt;
    }
    BoardCopy copy;
    for (const Json& item : *entries) {
        std::string bad;
        std::optional<BoardEntry> entry = ReadEntry(item, &bad);
        if (!entry) {
            *why = bad + " (place " + std::to_string(copy.top.size() + 1) + ")";
            return std::nullopt;
        }
        // Places come best first, one player a place (a tie goes to the earlier run).
        if (entry->rank != static_cast<int>(copy.top.size()) + 1) {
            *why = "places out of order (place " + std::to_string(copy.top.size() + 1) +
                   " has rank " + std::to_string(entry->rank) + ")";
            return std::nullopt;
        }
        copy.top.push_back(*entry);
        // Stops at the tenth place, so later entries are neither kept nor checked, and a fault in
        // the eleventh does not refuse the board.
        if (copy.top.size() == BoardClient::kShownPlaces) break;
    }
    auto you = doc->find("you");
    if (you != doc->end() && !you->is_null()) {
        std::string bad;
        copy.you = ReadEntry(*you, &bad);
        if (!copy.you) {
            *why = bad + " (the player's place)";
            return std::nullopt;
        }
    }
    // These two fields are optional here. They matter for kept copies; for a server answer,
    // Answered overwrites both.
    if (auto at = doc->find("fetchedAt"); at != doc->end() && at->is_number_integer())
        copy.fetchedAt = at->get<long long>();
    if (auto in = doc->find("signedIn"); in != doc->end() && in->is_boolean())
        copy.signedIn = in->get<bool>();
    return copy;
}

BoardClient::BoardClient(std::string rootApi, std::string dataDir)
    : rootApi_(std::move(rootApi)), dir_(std::move(dataDir) + "/boards") {}

// Completions still in flight hold their own reference to the flag, so they can read it after the
// client is gone and return at once.
BoardClient::~BoardClient() {
    *alive_ = false;
}

// Whole seconds, from the set clock if there is one. Fetch times and submitted ranks are both
// stamped from here, which is what makes them comparable in StageRank.
long long BoardClient::Now() const {
    if (clock_) return clock_();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// Stage 0 with car 2 gives "stage0-car2.json", and with kAllCars "stage0-all.json".
std::string BoardClient::CopyPath(Key key) const {
    const auto [stage, car] = key;
    return dir_ + "/stage" + std::to_string(stage) + "-" +
           (car == kAllCars ? std::string("all") : "car" + std::to_string(car)) + ".json";
}

std::string BoardClient::RankPath(int stage) const {
    return dir_ + "/stage" + std::to_string(stage) + "-rank.json";
}

// Gives the copy in memory, or null. The pointer stays valid while the client lives, as no entry
// is removed from the map, but a later Keep changes what it points at.
const BoardCopy* BoardClient::Copy(Key key) const {
    // The key is marked as looked up before the read, so a missing or refused file is tried, and
    // logged, once rather than on every call.
    if (lookedIn_.insert(key).second && !copies_.count(key)) {
        const platform::FileText file = platform::ReadTextFile(CopyPath(key), kMaxCopyBytes);
        std::string why;
        std::optional<BoardCopy> kept = file.text ? ReadBoard(*file.text, &why) : std::nullopt;
        if (kept) {
            // An old copy may be shown, but it must not pass for one fetched in this run.
            kept->fresh = false;
            copies_[key] = *kept;
        } else if (!file.missing) {
            Note("the kept copy of " + BoardName(key.first, key.second) +
                 " is not used: " + (file.text ? why : file.error));
        }
    }
    auto it = copies_.find(key);
    return it == copies_.end() ? nullptr : &it->second;
}

std::optional<BoardCopy> BoardClient::Board(int stage, int car) const {
    const BoardCopy* copy = Copy({stage, car});
    return copy ? std::optional<BoardCopy>(*copy) : std::nullopt;
}

bool BoardClient::Fetching(int stage, int car) const {
    return fetching_.count({stage, car}) > 0;
}

std::string BoardClient::Token() const {
    return platform::Services::Current()
        .credentials()
        .Get(OrvServerParsingService::SERVER_TOKEN_KEY)
        .value_or(OrvServerParsingService::INVALID_TOKEN);
}

void BoardClient::Refresh(int stage, int car) {
    const Key key{stage, car};
    // A second request for a board already on its way is dropped, so one board has at most one
    // fetch running.
    if (fetching_.count(key) || !platform::Services::HasCurrent() || rootApi_.empty()) return;
    if (platform::Services::Current().offline()) return;
    Fetch(key, true);
}

void BoardClient::Fetch(Key key, bool withToken) {
    const auto [stage, car] = key;
    const std::string token = withToken ? Token() : OrvServerParsingService::INVALID_TOKEN;
    const bool signedIn = token != OrvServerParsingService::INVALID_TOKEN;
    platform::HttpRequest request;
    // Stage 0 with car 2 asks for "/api/leaderboards/0?period=all&car=2"; for kAllCars the car
    // part is left out.
    request.url = rootApi_ + "/api/leaderboards/" + std::to_string(stage) + "?period=all";
    if (car != kAllCars) request.url += "&car=" + std::to_string(car);
    if (signedIn) request.headers.emplace_back("Authorization", "Bearer " + token);
    // Marked before sending, so that a completion finds the key to erase however soon it runs.
    fetching_.insert(key);
    std::shared_ptr<bool> alive = alive_;
    platform::Services::Current().http().Send(
        std::move(request), [this, alive, key, signedIn](const platform::HttpResponse& r) {
            if (!*alive) return;
            // Erased before Answered runs: a retry there inserts the key again, and listeners
            // called from there already see the fetch as over.
            fetching_.erase(key);
            Answered(key, signedIn, r.status, r.networkError, r.body);
        });
}

void BoardClient::Answered(Key key, bool signedIn, long status, bool networkError,
                           const std::string& body) {
    const std::string name = BoardName(key.first, key.second);
    if (networkError) {
        FetchFailed(name + " could not be fetched: the server could not be reached");
        return;
    }
    // The retry goes out without a token, so its signedIn is false. A second 401 then falls
    // through to the failure below, and the retry cannot loop.
    if (status == 401 && signedIn) {
        // A token the server no longer takes: the board without the player's place.
        Fetch(key, false);
        return;
    }
    if (status != 200) {
        FetchFailed(name + " could not be fetched: the server answered " + std::to_string(status));
        return;
    }
    std::string why;
    std::optional<BoardCopy> copy = ReadBoard(body, &why);
    if (!copy) {
        FetchFailed("refused the server's answer for " + name + ": " + why);
        return;
    }
    // Set from the request and the local clock, whatever the body said about either.
    copy->signedIn = signedIn;
    copy->fetchedAt = Now();
    copy->fresh = true;
    Keep(key, *copy);
    Note("fetched " + name + ": " + std::to_string(copy->top.size()) + " place(s)" +
         (copy->you ? ", yours " + std::to_string(copy->you->rank) : std::string()));
    onBoardsChanged.Invoke();
}

void BoardClient::FetchFailed(const std::string& why) {
    Note(why);
    // No copy changed, but the fetch is over: a screen saying "loading" says what it has.
    onBoardsChanged.Invoke();
}

void BoardClient::Keep(Key key, const BoardCopy& copy) {
    // Memory comes first: if the folder or the file fails, the board is still there for this run
    // and only the next start lacks it.
    copies_[key] = copy;
    lookedIn_.insert(key);
    std::string error = platform::PrepareFolder(dir_, "the boards folder");
    if (error.empty()) platform::ReplaceFile(CopyPath(key), CopyJson(copy), error);
    if (!error.empty())
        Note("the copy of " + BoardName(key.first, key.second) + " was not kept: " + error);
}

std::optional<BoardClient::Rank> BoardClient::KeptRank(int stage) const {
    // A rank from this run wins over the file, so it counts even when writing the file failed.
    if (auto it = submitted_.find(stage); it != submitted_.end()) return it->second;
    const platform::FileText file = platform::ReadTextFile(RankPath(stage), 4096);
    if (!file.text) return std::nullopt;
    std::string error;
    const std::optional<Json> doc = JsonRecordReader::Parse(*file.text, error);
    if (!doc || !doc->is_object()) return std::nullopt;
    const auto rank = WholeNumber(*doc, "rank", 1, 1 << 30);
    auto at = doc->find("at");
    if (!rank || at == doc->end() || !at->is_number_integer()) return std::nullopt;
    return Rank{*rank, at->get<long long>()};
}

// Only a board fetched with a token can speak about the player. It wins unless the submitted rank
// is newer, and a newer signed-in board without the player's place gives no rank at all.
std::optional<int> BoardClient::StageRank(int stage) const {
    const BoardCopy* copy = Copy({stage, kAllCars});
    const std::optional<Rank> sent = KeptRank(stage);
    const bool boardSays = copy && copy->signedIn;
    if (sent && (!boardSays || sent->at > copy->fetchedAt)) return sent->rank;
    if (boardSays && copy->you) return copy->you->rank;
    return std::nullopt;
}

// An answer without a usable stage and rank changes nothing. A run noted at second 100 is stamped
// 101, so it beats a board fetched at 100, while one fetched at 101 wins again because StageRank
// asks for strictly newer.
void BoardClient::NoteSubmitted(const Json& answer) {
    if (!answer.is_object()) return;
    const auto stage = WholeNumber(answer, "stage", 0, 1 << 20);
    const auto rank = WholeNumber(answer, "rank", 1, 1 << 30);
    if (!stage || !rank) return;
    // Seconds are coarse: the run's rank wins over a board fetched in the same second.
    const Rank sent{*rank, Now() + 1};
    submitted_[*stage] = sent;
    std::string error = platform::PrepareFolder(dir_, "the boards folder");
    if (error.empty())
        platform::ReplaceFile(RankPath(*stage), Json{{"rank", sent.rank}, {"at", sent.at}}.dump(),
                              error);
    if (!error.empty())
        Note("the rank of stage " + std::to_string(*stage) + " was not kept: " + error);
    // The boards of the stage have moved: shown again, they are fetched afresh.
    for (auto& [key, copy] : copies_)
        if (key.first == *stage) copy.fresh = false;
    onBoardsChanged.Invoke();
}

// Works from the copy already held and fetches no board itself. When it cannot start, done is
// called before this returns, with one text key for a board never fetched and another for a board
// without places.
void BoardClient::RaceTheRecord(int stage, int car, std::function<void(RecordRaceAnswer)> done) {
    const BoardCopy* copy = Copy({stage, car});
    if (!copy || copy->top.empty()) {
        done({false, copy ? "txt-records-no-record" : "txt-records-never"});
        return;
    }
    if (platform::Services::Current().offline()) {
        done({false, "txt-records-offline"});
        return;
    }
    // The first place is the record, since ReadBoard accepts places only in rank order from 1.
    FetchRecordReplay(stage, copy->top.front(), std::move(done));
}

// The completion keeps the record by value, because the board it came from may be replaced while
// the request is under way.
void BoardClient::FetchRecordReplay(int stage, const BoardEntry& record,
                                    std::function<void(RecordRaceAnswer)> done) {
    platform::HttpRequest request;
    request.url = rootApi_ + "/api/runs/" + std::to_string(record.runId) + "/replay";
    std::shared_ptr<bool> alive = alive_;
    platform::Services::Current().http().Send(
        std::move(request),
        [this, alive, stage, record, done = std::move(done)](const platform::HttpResponse& r) {
            if (!*alive) return;
            const std::string what = "the record's run " + std::to_string(record.runId);
            if (r.networkError || r.status != 200) {
                Note(what + " could not be fetched: " +
                     (r.networkError ? std::string("the server could not be reached")
                                     : "the server answered " + std::to_string(r.status)));
                done({false, "txt-records-unreachable"});
                return;
            }
            // Checked before the ghost maker gets the bytes; a body of exactly 65536 bytes still
            // passes.
            if (r.body.size() > kMaxReplayBytes) {
                Note("refused " + what + ": larger than a run can be");
                done({false, "txt-records-refused"});
                return;
            }
            if (!ghostMaker_) {
                Note("no ghost can be made of " + what + " in this game");
                done({false, "txt-records-refused"});
                return;
            }
            // From here the ghost maker holds done and is the one to answer.
            ghostMaker_(record, stage, r.body, done);
        });
}

}  // namespace online
