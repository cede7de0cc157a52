/*
 * Each pump may start one upload: the folder is listed, the first run by name is read and posted,
 * and the answer decides whether its file is removed or kept. inFlight_ holds from the send to its
 * completion, so at most one request is out. nextLook_ paces everything: a look moves it on a
 * little, a failed send moves it further. The free functions list and delete files and turn the
 * server's JSON into short log text.
 */
#include "online/RunSender.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "data/JsonRecordReader.h"
#include "engine/core/Engine.h"
#include "online/OrvServerParsingService.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/services.h"

namespace online {

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr const char* kLogPrefix = "RunSender: ";
// The largest run the server takes; a larger file is not a run of this game.
constexpr std::size_t kMaxRunBytes = 64 * 1024;

void Note(const std::string& line) {
    platform::Log::Debug(kLogPrefix + line);
}

// The waiting runs, oldest name first (names are the files' checksums, so any order is fair;
// a sorted one keeps the sends reproducible).
std::vector<std::string> WaitingRuns(const std::string& dir) {
    std::vector<std::string> runs;
    std::error_code ec;
    // The error_code forms don't throw: a missing folder gives an empty list, and a failed step
    // ends the loop with the runs found so far.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        if (path.extension() == ".replay" && it->is_regular_file(ec)) runs.push_back(path);
    }
    std::sort(runs.begin(), runs.end());
    return runs;
}

std::string FileName(const std::string& path) {
    return fs::path(path).filename().string();
}

bool Remove(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) Note("could not remove " + FileName(path) + " from the outbox: " + ec.message());
    return !ec;
}

// A server-given text as one bounded line of the debug log.
std::string OneLine(std::string text) {
    // Cut at 200 bytes plus the dots, so the result is at most 203 bytes.
    if (text.size() > 200) text = text.substr(0, 200) + "...";
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

std::string NumberText(const Json& doc, const char* key) {
    auto it = doc.find(key);
    // A missing or non-numeric member shows as a question mark, so an odd answer still gives a log
    // line.
    if (it == doc.end() || !it->is_number()) return "?";
    return it->dump();
}

std::string MetresText(const Json& doc, const char* key) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_number()) return "? m";
    char text[32];
    // One decimal: 1234.56 becomes "1234.6 m".
    std::snprintf(text, sizeof text, "%.1f m", it->get<double>());
    return text;
}

// The verified answer as one line: rank on the stage and the best of this car there.
std::string DescribeVerified(const Json& doc) {
    std::string line = "stage " + NumberText(doc, "stage") + ", car " + NumberText(doc, "car") +
                       ", " + MetresText(doc, "distance") + " verified";
    // Only an explicit false adds the note; an absent or non-boolean member counts as nothing to
    // say. The contains check must come first, because doc is const and indexing a missing key is
    // not allowed.
    if (doc.contains("stored") && doc["stored"].is_boolean() && !doc["stored"].get<bool>())
        line += " (already on the board)";
    line += ", rank " + NumberText(doc, "rank");
    if (doc.contains("best") && doc["best"].is_object())
        line += ", best " + MetresText(doc["best"], "distance");
    return line;
}

// Prefers the "message" text of a JSON answer and falls back to the raw body, for example an HTML
// error page.
std::string RefusalMessage(const std::string& body) {
    std::string ignored;
    const std::optional<Json> doc = JsonRecordReader::Parse(body, ignored);
    if (doc && doc->is_object() && doc->contains("message") && (*doc)["message"].is_string())
        return OneLine((*doc)["message"].get<std::string>());
    return OneLine(body);
}

// Statuses after which sending the same bytes again can never succeed.
bool IsDefiniteRefusal(long status) {
    return status == 400 || status == 409 || status == 413 || status == 415 || status == 422;
}

}  // namespace

// The completion holds its own reference to this flag, so it can still read it after the sender is
// gone.
RunSender::~RunSender() {
    *alive_ = false;
}

void RunSender::Pump(engine::Engine& engine) {
    if (inFlight_ || !platform::Services::HasCurrent()) return;
    const double now = engine.time().realtimeSinceStartup;
    if (now < nextLook_) return;
    // Set before the send, so that a later retry time from Answered wins. A look at 10.0 sets
    // 11.0; a network failure answered at 12.5 then sets 42.5.
    nextLook_ = now + kLookSeconds;
    SendFirstWaiting();
}

void RunSender::SendFirstWaiting() {
    const std::vector<std::string> runs = WaitingRuns(outboxDir_);
    if (runs.empty()) return;
    platform::Services& services = platform::Services::Current();
    // A missing token is mapped to the invalid one, so a single comparison below covers both
    // cases.
    const std::string token = services.credentials()
                                  .Get(OrvServerParsingService::SERVER_TOKEN_KEY)
                                  .value_or(OrvServerParsingService::INVALID_TOKEN);
    if (services.offline() || token == OrvServerParsingService::INVALID_TOKEN || rootApi_.empty()) {
        // Looks repeat about every second while runs wait, so the flag limits this note to one per
        // sender.
        if (!waitingNoted_)
            Note(std::to_string(runs.size()) + " run(s) wait in the outbox for " +
                 (services.offline() ? "a network" : "a login"));
        waitingNoted_ = true;
        return;
    }
    const std::string& path = runs.front();
    const platform::FileText file = platform::ReadTextFile(path, kMaxRunBytes);
    if (!file.text) {
        if (file.missing) return;  // gone meanwhile
        // A file that exists but can't be read within the limit would stay first in the order and
        // hold up the runs behind it, so it is dropped.
        Note("dropped " + FileName(path) + " from the outbox: " + file.error);
        Remove(path);
        return;
    }
    platform::HttpRequest request;
    request.method = "POST";
    request.url = rootApi_ + "/api/runs";
    request.contentType = "application/octet-stream";
    request.headers.emplace_back("Authorization", "Bearer " + token);
    request.body = *file.text;
    // Set before Send, so even a completion that ran inside that call would leave it false
    // afterwards.
    inFlight_ = true;
    std::shared_ptr<bool> alive = alive_;
    services.http().Send(std::move(request), [this, alive, path](const platform::HttpResponse& r) {
        // Must come before any use of a member, since this may point to a destroyed sender.
        if (!*alive) return;
        inFlight_ = false;
        Answered(path, r.status, r.networkError, r.body,
                 engine::Engine::Current().time().realtimeSinceStartup);
    });
}

void RunSender::Answered(const std::string& path, long status, bool networkError,
                         const std::string& body, double now) {
    const std::string name = FileName(path);
    if (networkError) {
        Note("kept " + name + " for later: the server could not be reached");
        nextLook_ = now + kRetrySeconds;
        return;
    }
    if (status == 200) {
        std::string ignored;
        const std::optional<Json> doc = JsonRecordReader::Parse(body, ignored);
        // Status 200 alone is not enough to delete the player's run; the body must also say
        // verified as a boolean true.
        if (doc && doc->is_object() && doc->contains("verified") &&
            (*doc)["verified"].is_boolean() && (*doc)["verified"].get<bool>()) {
            Remove(path);
            Note("sent " + name + ": " + DescribeVerified(*doc));
            if (onVerified_) onVerified_(*doc);
            // nextLook_ stays as Pump set it, so the next waiting run follows without the retry
            // delay.
            return;
        }
        Note("kept " + name +
             " for later: the server's answer was not a verified run: " + OneLine(body));
        nextLook_ = now + kRetrySeconds;
        return;
    }
    if (IsDefiniteRefusal(status)) {
        Remove(path);
        Note("refused " + name + " (" + std::to_string(status) + "): " + RefusalMessage(body));
        return;
    }
    // Any other status, such as 401 or 503, may pass with time. The file stays and the whole queue
    // pauses for kRetrySeconds.
    Note("kept " + name + " for later: the server answered " + std::to_string(status) + ": " +
         RefusalMessage(body));
    nextLook_ = now + kRetrySeconds;
}

}  // namespace online
