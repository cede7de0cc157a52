/*
 * Turns HTTP requests into calls on the verifiers and the run store, and their results into JSON.
 * Each handler checks its request step by step and returns at the first refusal, so a response is
 * written once. Submit has the replay verified, builds the run from the verdict, stores it and
 * then reads the player's places back; Board gathers the top, the player's own place and the
 * entries near it. Both read the clock once per request, so every board in an answer belongs to
 * the same day and week. Names are filtered code point by code point before they are stored.
 */
#include "RunRoutes.h"

#include <httplib.h>

#include <charconv>
#include <ctime>
#include <nlohmann/json.hpp>

#include "GameServer.h"

namespace server {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kJson = "application/json";

// The whole text must be a number: from_chars stops at the x of "12x", so end falls short and none
// comes back. Empty text, a leading space or plus, and a value too big for long long give none
// too.
std::optional<long long> Number(const std::string& text, long long low, long long high) {
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<Period> PeriodNamed(const std::string& name) {
    if (name == "all") return Period::all;
    if (name == "week") return Period::week;
    if (name == "day") return Period::day;
    return std::nullopt;
}

// An ordered_json keeps its keys as they are listed here, so this is also their order in the
// answer.
Json EntryDocument(const BoardEntry& e) {
    return {{"rank", e.rank},
            {"name", e.name},
            {"distance", e.distance},
            {"car", e.car},
            {"runId", e.runId}};
}

Json Entries(const BoardRead& read) {
    Json entries = Json::array();
    for (const BoardEntry& e : read.entries) entries.push_back(EntryDocument(e));
    return entries;
}

// No place becomes a JSON null, so the key stays in the answer either way.
Json PlaceDocument(const std::optional<PlayerPlace>& place) {
    if (!place) return nullptr;
    Json doc = EntryDocument(place->entry);
    doc["percentile"] = place->percentile;
    return doc;
}

// The code point at text[at] (advancing at), or none for a byte that starts no valid one.
std::optional<char32_t> NextCodePoint(const std::string& text, size_t& at) {
    // Plain char may be signed; without the cast a byte from 0x80 up could turn negative and fail
    // the shifts and comparisons below.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // The lead byte's top bits give the sequence's length: 0xe2 >> 4 is 14, so three bytes. A
    // continuation byte (0x80 to 0xbf) or one from 0xf8 up gives 0.
    const int length = lead < 0x80       ? 1
                       : lead >> 5 == 6  ? 2
                       : lead >> 4 == 14 ? 3
                       : lead >> 3 == 30 ? 4
                                         : 0;
    if (length == 0 || at + static_cast<size_t>(length) > text.size()) {
        ++at;
        return std::nullopt;
    }
    // The mask keeps the lead's payload bits: for three bytes 0x7f >> 3 is 0x0f, so e2 82 ac
    // starts at 2, goes to 0x82 and ends as 0x20ac.
    char32_t point = length == 1 ? lead : lead & (0x7f >> length);
    for (int i = 1; i < length; ++i) {
        // Only the lead is skipped when a continuation byte is missing, so the bytes after it are
        // read afresh: c3 41 loses c3 and still yields "A".
        if (byte(at + static_cast<size_t>(i)) >> 6 != 2) {
            ++at;
            return std::nullopt;
        }
        point = point << 6 | (byte(at + static_cast<size_t>(i)) & 0x3f);
    }
    // The least code point each length may encode, indexed by length. A longer form than needed is
    // refused: c0 80 decodes to 0, below 0x80.
    static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    at += static_cast<size_t>(length);
    // at has already passed the whole sequence here, so an overlong form, a surrogate or a point
    // past 0x10ffff is dropped in one piece.
    if (point < kShortest[length] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff))
        return std::nullopt;
    return point;
}

// Control characters, and the invisible ones that turn or hide the text around them.
bool Hidden(char32_t c) {
    // Tabs and line breaks count as hidden, not blank, so "a\tb" is shown as "ab". The zero-width
    // joiner (0x200d) goes too, which splits joined emoji into their parts.
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || (c >= 0x200b && c <= 0x200f) ||
           (c >= 0x2028 && c <= 0x202e) || (c >= 0x2060 && c <= 0x206f) || c == 0xfeff ||
           c == 0xad || (c >= 0xfff0 && c <= 0xffff);
}

bool Blank(char32_t c) {
    return c == ' ' || c == 0xa0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200a);
}

// The reverse of NextCodePoint, for points it has accepted: the range is not checked again here.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3f));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

long long SystemNow() {
    return static_cast<long long>(std::time(nullptr));
}

}  // namespace

// Blanks are held back until a visible character follows, which drops them at both ends and joins
// runs of them into one. The limit counts code points, not bytes, so 24 characters may take up to
// 96 bytes.
std::string ShownName(const std::optional<std::string>& name) {
    std::string shown;
    size_t chars = 0;
    bool blank = false;
    const std::string text = name.value_or("");
    for (size_t at = 0; at < text.size() && chars < kMaxNameChars;) {
        const auto c = NextCodePoint(text, at);
        if (!c || Hidden(*c)) continue;
        if (Blank(*c)) {
            blank = !shown.empty();
            continue;
        }
        // A blank needs room for the character after it as well: with 23 characters shown, it is
        // left out and that character takes the last place.
        if (blank && chars + 1 < kMaxNameChars) {
            shown += ' ';
            ++chars;
        }
        blank = false;
        AppendUtf8(shown, *c);
        ++chars;
    }
    return shown.empty() ? "Player" : shown;
}

// The store and the verifiers are kept by reference and must outlive this object. An empty clock
// is replaced by the system's.
RunRoutes::RunRoutes(RunStore& store, VerifierPool& verifiers, Authenticator authenticate,
                     Clock clock)
    : store_(store),
      verifiers_(verifiers),
      authenticate_(std::move(authenticate)),
      clock_(clock ? std::move(clock) : Clock(SystemNow)) {}

// The handlers capture this, so the object must stay alive and in place while http serves. The
// patterns bound the digits, which the handlers' number parsing relies on.
void RunRoutes::Attach(httplib::Server& http) {
    http.Post("/api/runs",
              [this](const httplib::Request& q, httplib::Response& s) { Submit(q, s); });
    http.Get(R"(/api/leaderboards/(\d{1,4}))",
             [this](const httplib::Request& q, httplib::Response& s) { Board(q, s); });
    http.Get(R"(/api/runs/(\d{1,18})/replay)",
             [this](const httplib::Request& q, httplib::Response& s) { Replay(q, s); });
}

// The checks run from cheap to costly: a request without a valid token or with another content
// type never occupies a verifier.
void RunRoutes::Submit(const httplib::Request& req, httplib::Response& res) {
    const auto account = Authenticate(req, res);
    if (!account) return;
    if (req.get_header_value("Content-Type") != "application/octet-stream")
        return SendRefusal(res, 415, "a run is sent as application/octet-stream");
    const RunVerdict verdict = verifiers_.Verify(req.body);
    // Asked before verified, so that a run no verifier could judge now is answered with 503 and
    // not as a refused run.
    if (verdict.retryLater) return SendRefusal(res, 503, verdict.reason);
    if (!verdict.verified) return SendRefusal(res, 422, verdict.reason);

    // The run's figures come from the verdict, and the account and name from the token; the body
    // is only kept as the replay.
    VerifiedRun run;
    run.fingerprint = verdict.fingerprint;
    run.account = account->key;
    run.name = ShownName(account->name);
    run.stage = verdict.stage;
    run.car = verdict.car;
    run.tuning = verdict.tuning;
    run.ending = verdict.ending;
    run.distance = verdict.distance;
    run.coins = verdict.coins;
    run.steps = verdict.steps;
    run.replay = req.body;
    const long long now = clock_();
    const StoredRun stored = store_.Add(run, now);
    if (stored.outcome == StoredRun::Outcome::unavailable)
        return SendRefusal(res, 503, "the database cannot be reached; send the run again later");
    if (stored.outcome == StoredRun::Outcome::failed)
        return SendRefusal(res, 500, "the run could not be stored");
    if (stored.outcome == StoredRun::Outcome::taken)
        return SendRefusal(res, 409, "this run was sent by another player first");
    // With no car set, stageBoard ranks over all cars; both boards keep the default period, all
    // time.
    BoardQuery stageBoard, carBoard;
    stageBoard.stage = carBoard.stage = run.stage;
    carBoard.car = run.car;
    // The run is stored: a place that cannot be read now is left out of the answer.
    const auto place = store_.PlaceOf(stageBoard, run.account, now).place;
    const auto best = store_.PlaceOf(carBoard, run.account, now).place;
    // A run sent again by its own account also gets here, with "stored" false and the earlier id,
    // so a client may repeat a request whose answer was lost. "rank", "percentile" and "best"
    // describe the player's best, not this run: after 900 m with an earlier 1200 m, they are those
    // of the 1200 m.
    const Json doc = {{"verified", true},
                      {"runId", stored.runId},
                      {"stored", stored.outcome == StoredRun::Outcome::stored},
                      {"stage", run.stage},
                      {"car", run.car},
                      {"distance", run.distance},
                      {"coins", run.coins},
                      {"steps", run.steps},
                      {"rank", place ? Json(place->entry.rank) : Json()},
                      {"percentile", place ? Json(place->percentile) : Json()},
                      {"best", PlaceDocument(best)}};
    res.set_content(doc.dump(), kJson);
}

void RunRoutes::Board(const httplib::Request& req, httplib::Response& res) {
    BoardQuery board;
    // Dereferenced unchecked because the route only matches one to four digits, which always lie
    // within 0 to 9999.
    board.stage = static_cast<int>(*Number(req.matches[1], 0, 9999));
    if (req.has_param("car")) {
        // The lower bound of 0 keeps a request from naming -1, the stored key for all cars;
        // leaving the parameter out asks for that board.
        auto car = Number(req.get_param_value("car"), 0, 9999);
        if (!car) return SendRefusal(res, 400, "\"car\" must be a car number");
        board.car = static_cast<int>(*car);
    }
    const std::string periodName = req.has_param("period") ? req.get_param_value("period") : "all";
    const auto period = PeriodNamed(periodName);
    if (!period) return SendRefusal(res, 400, "\"period\" must be all, week or day");
    board.period = *period;
    const bool around = req.has_param("around");
    if (around && req.get_param_value("around") != "me")
        return SendRefusal(res, 400, "\"around\" can only be me");
    std::optional<RunAccount> account;
    // A board can be read without a token, but one that is sent must be valid: a bad one is
    // refused even when only the top was asked for.
    if (around || req.has_header("Authorization")) {
        account = Authenticate(req, res);
        if (!account) return;
    }

    const long long now = clock_();
    const BoardRead top = store_.Top(board, now);
    // Without an account the default PlaceRead has no place and is not unavailable, so "you" is
    // null and the request goes on.
    const PlaceRead place = account ? store_.PlaceOf(board, account->key, now) : PlaceRead{};
    const BoardRead near =
        around && place.place ? store_.Around(board, *place.place, now) : BoardRead{};
    // One failed read refuses the whole answer; otherwise an unreadable place would look like a
    // player with no run.
    if (top.unavailable || place.unavailable || near.unavailable)
        return SendRefusal(res, 503, "the board cannot be read now; try again");
    Json doc = {{"stage", board.stage},
                {"car", board.car ? Json(*board.car) : Json()},
                {"period", periodName},
                {"entries", Entries(top)},
                {"you", PlaceDocument(place.place)}};
    if (around) doc["around"] = Entries(near);
    res.set_content(doc.dump(), kJson);
}

// On none the refusal is already in res, so the caller must return without writing to it.
std::optional<RunAccount> RunRoutes::Authenticate(const httplib::Request& req,
                                                  httplib::Response& res) {
    RunAuthentication checked = authenticate_(req);
    if (!checked.account) RefuseToken(res, checked.unavailable);
    return checked.account;
}

void RunRoutes::Replay(const httplib::Request& req, httplib::Response& res) {
    // Eighteen digits stay below 1LL << 62, so only an id of 0 gives none here; it is answered
    // with 404 without asking the store.
    const auto runId = Number(req.matches[1], 1, (1LL << 62));
    const ReplayRead replay = runId ? store_.Replay(*runId) : ReplayRead{};
    if (replay.unavailable) return SendRefusal(res, 503, "the run cannot be read now; try again");
    if (!replay.bytes) return SendRefusal(res, 404, "no such run");
    res.set_content(*replay.bytes, "application/octet-stream");
}

}  // namespace server
