// The endpoints of verified runs and their boards:
//   POST /api/runs                  bearer token, the replay file (application/octet-stream)
//                                   -> 200 {"verified": true, "runId", "stored", "stage",
//                                      "car", "distance", "coins", "steps", "rank",
//                                      "percentile", "best"}; 422 the refusal document
//   GET  /api/leaderboards/{stage}?car=N&period=all|week|day&around=me
//                                   -> {"stage", "car", "period", "entries":
//                                      [{"rank", "name", "distance", "car", "runId"}],
//                                      "you": {... "percentile"} or null, "around": [...]}
//   GET  /api/runs/{runId}/replay   -> the run's replay file
// A run is driven again by a verifier worker before anything is stored; only a run that
// comes out as it claims reaches a board. Refusals are the server's refusal documents: 401
// for no valid token (503 while the database cannot be reached to check one), 409 for a run another
// player sent first, 415 for another content type, 422 for a run that does not verify (its reason
// as the message), 503 when no verifier can take it now or the database cannot be reached (nothing
// stored; send it again later).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "RunStore.h"
#include "VerifierPool.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server {

/// The account a request's bearer token proves.
struct RunAccount {
    std::string key;                  ///< "method:social id"
    std::optional<std::string> name;  ///< its name as last given
};

/// What a request's bearer token proves: an account, or none (a bad token, unless the
/// database could not be reached to tell).
struct RunAuthentication {
    std::optional<RunAccount> account;
    bool unavailable = false;  ///< the database cannot be reached now: the token is not judged
};

class RunRoutes {
  public:
    using Authenticator = std::function<RunAuthentication(const httplib::Request&)>;
    /// Unix seconds now.
    using Clock = std::function<long long()>;

    RunRoutes(RunStore& store, VerifierPool& verifiers, Authenticator authenticate,
              Clock clock = {});

    /// Registers the endpoints on http.
    void Attach(httplib::Server& http);

  private:
    void Submit(const httplib::Request& req, httplib::Response& res);
    void Board(const httplib::Request& req, httplib::Response& res);
    void Replay(const httplib::Request& req, httplib::Response& res);
    /// The account of the request's token; none when a refusal was sent instead.
    std::optional<RunAccount> Authenticate(const httplib::Request& req, httplib::Response& res);

    RunStore& store_;
    VerifierPool& verifiers_;
    Authenticator authenticate_;
    Clock clock_;
};

/// A name as boards show it: valid UTF-8 without control, format or direction characters,
/// runs of blanks as one, at most kMaxNameChars characters; "Player" when nothing is left.
std::string ShownName(const std::optional<std::string>& name);
inline constexpr size_t kMaxNameChars = 24;

}  // namespace server
