// hilldash-server: the reference game server. Prints "hilldash-server: listening on URL"
// once it accepts connections and stops on SIGTERM or SIGINT within a few seconds, whatever
// its clients do (every answered write is already on the disk).
#include <httplib.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "AppleTokenCheck.h"
#include "ConnectionGuard.h"
#include "CrossOrigin.h"
#include "FacebookTokenCheck.h"
#include "GameRules.h"
#include "GameServer.h"
#include "LoginProof.h"
#include "RecordStore.h"
#include "RunRoutes.h"
#include "RunStore.h"
#include "ServerOptions.h"
#include "SimulatedProofCheck.h"
#include "SqliteRecordStore.h"
#include "StaticFiles.h"
#include "TokenSigner.h"
#include "VerifierPool.h"

namespace {

// How long a stop waits for the requests being answered before it ends the process.
constexpr auto kStopGrace = std::chrono::seconds(3);
// A connection has this long to send a request's head.
constexpr double kHeadSeconds = 5;
// Connections the system queues for us before they are accepted.
constexpr int kListenBacklog = 4096;

// Returns the code it was given, so a caller can report and leave in one statement. main uses 2
// for a bad command line and 1 for what fails later.
int Refuse(const std::string& message, int code) {
    std::cerr << "hilldash-server: " << message << "\n";
    return code;
}

std::string BaseUrl(const server::ServerOptions& o, int port) {
    const std::string host = o.host.find(':') != std::string::npos ? "[" + o.host + "]" : o.host;
    return std::string(o.tlsCert.empty() ? "http" : "https") + "://" + host + ":" +
           std::to_string(port);
}

// The termination signals go to one waiting thread instead of interrupting a request thread.
sigset_t BlockStopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    // sigwait needs its signals blocked, and a new thread inherits the mask of the one that makes
    // it. This must therefore run before other threads start, or a signal could reach one of them
    // and end the process at once.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    signal(SIGPIPE, SIG_IGN);
    return set;
}

server::VerifierSettings Verifiers(const server::ServerOptions& o) {
    server::VerifierSettings settings;
    settings.program = o.verifier.empty() ? server::DefaultVerifierProgram() : o.verifier;
    // hardware_concurrency may return 0 when the count is unknown, hence the minimum of 1. With 8
    // cores and no explicit number there are 4 workers. The time limits keep the defaults of
    // VerifierSettings.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    settings.workers = o.verifiers > 0 ? o.verifiers : std::max(1, cores / 2);
    return settings;
}

std::unique_ptr<httplib::Server> MakeHttp(const server::ServerOptions& o) {
    if (o.tlsCert.empty()) return std::make_unique<httplib::Server>();
    // The constructor does not report an unusable certificate or key by itself; main asks
    // is_valid() before going on.
    return std::make_unique<httplib::SSLServer>(o.tlsCert.c_str(), o.tlsKey.c_str());
}

// The key is looked for in a sibling of the game data folder: "repo/data" gives
// "repo/sim/development-key.public".
std::string DefaultSimulatedKey(const std::string& gameData) {
    return (std::filesystem::path(gameData).parent_path() / "sim" / "development-key.public")
        .string();
}

// The Facebook app secret: from its file, else from the environment; "" when neither.
std::string FacebookSecret(const server::ServerOptions& o, std::string& error) {
    // Finding no secret in the environment is not an error: the result is empty and error stays
    // untouched. A file that was named but gives nothing is one. Just the first line of the file
    // is read, so the line break after the secret is not part of it.
    if (o.facebookSecretFile.empty()) {
        const char* env = std::getenv("HILLDASH_FACEBOOK_APP_SECRET");
        return env ? env : "";
    }
    std::ifstream in(o.facebookSecretFile);
    std::string secret;
    if (!in || !std::getline(in, secret) || secret.empty())
        error = "cannot read the Facebook app secret from " + o.facebookSecretFile;
    return secret;
}

// The proofs this server counts, as the options say; error says what is missing.
bool AddVerifiers(const server::ServerOptions& o, const std::string& gameData,
                  server::LoginProofs& proofs, std::string& error) {
    using server::SimulatedProofCheck;
    if (o.trustSimulated) {
        const std::string path =
            o.simulatedKey.empty() ? DefaultSimulatedKey(gameData) : o.simulatedKey;
        auto key = SimulatedProofCheck::LoadPublicKey(path, error);
        if (!key) return false;
        proofs.Add("Facebook", std::make_unique<SimulatedProofCheck>(
                                   SimulatedProofCheck::Provider::facebook, o.facebookAppId, *key));
        proofs.Add("Apple", std::make_unique<SimulatedProofCheck>(
                                SimulatedProofCheck::Provider::apple, o.appleAppId, *key));
    }
    const std::string secret = FacebookSecret(o, error);
    // An empty secret alone may just mean that Facebook is not set up, so error decides whether to
    // stop. That works only if the caller passes error in empty.
    if (!error.empty()) return false;
    if (!secret.empty())
        proofs.Add("Facebook",
                   std::make_unique<server::FacebookTokenCheck>(
                       server::FacebookSettings{o.facebookAppId, secret, o.facebookGraphUrl, 5}));
    if (!o.appleKeysFile.empty() || !o.appleKeysUrl.empty()) {
        server::AppleSettings apple{o.appleAppId, o.appleKeysFile, o.appleKeysUrl, 5};
        proofs.Add("Apple", std::make_unique<server::AppleTokenCheck>(apple));
    }
    return true;
}

int RevokeTokens(const server::ServerOptions& o) {
    auto store = server::OpenRecordStore(o.db, 1);
    if (!store->ok()) return Refuse(store->error(), 1);
    // Split at the first colon, so "Facebook:1001" gives "Facebook" and "1001", and a social id
    // with a colon of its own stays whole.
    const size_t colon = o.revokeTokens.find(':');
    if (store->RevokeTokens(o.revokeTokens.substr(0, colon), o.revokeTokens.substr(colon + 1)) !=
        server::SaveOutcome::saved)
        return Refuse("no account " + o.revokeTokens + " in " + o.db, 1);
    std::cout << "hilldash-server: every token of " << o.revokeTokens << " is revoked\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = server::ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) return Refuse(parsed.error + " (see --help)", 2);
    const server::ServerOptions& o = *parsed.options;
    if (o.help) {
        std::cout << server::ServerUsage();
        return 0;
    }
    // Everything the server writes (records with e-mails, keys) is its owner's alone.
    umask(077);
    if (!o.revokeTokens.empty()) return RevokeTokens(o);
    if (!o.backup.empty()) {
        const std::string error = server::SqliteRecordStore::Backup(o.db, o.backup);
        if (!error.empty()) return Refuse(error, 1);
        std::cout << "hilldash-server: " << o.db << " copied into " << o.backup << "\n";
        return 0;
    }
    // The one-off commands above have returned by now, so SIGINT still ends them in the usual way.
    // From here on the stop signals wait until the stopper thread takes them.
    const sigset_t stopSignals = BlockStopSignals();

    const std::string gameData = o.gameData.empty() ? server::DefaultGameDataDir() : o.gameData;
    std::string error;
    auto rules = server::GameRules::Load(gameData, error);
    if (!rules) return Refuse(error + " (see --game-data)", 1);
    server::LoginProofs proofs;
    if (!AddVerifiers(o, gameData, proofs, error)) return Refuse(error, 1);
    // Only a warning: the server still starts and answers the requests that need no login.
    if (!proofs.Accepts("Facebook") && !proofs.Accepts("Apple"))
        std::cerr << "hilldash-server: no login provider is configured; every login is refused "
                     "(see --help)\n";
    auto store = server::OpenRecordStore(o.db, o.pool, o.sqliteSync == "full");
    if (!store->ok()) return Refuse(store->error(), 1);
    // The stream is declared out here because accessLog may point to it for as long as the server
    // runs. A null accessLog means no log was asked for; an existing file is appended to.
    std::ofstream accessLogFile;
    std::ostream* accessLog = nullptr;
    if (o.accessLog == "-") {
        accessLog = &std::cout;
    } else if (!o.accessLog.empty()) {
        accessLogFile.open(o.accessLog, std::ios::app);
        if (!accessLogFile) return Refuse("cannot write the access log " + o.accessLog, 1);
        accessLog = &accessLogFile;
    }
    // Without a key option the key file lies beside the records: "game.db" gives "game.db.jwtkey".
    // The constructor makes a missing file, so ok() is false only when that or the reading failed.
    server::TokenSigner signer(o.tokenKey.empty() ? o.db + ".jwtkey" : o.tokenKey, o.tokenSeconds);
    if (!signer.ok()) return Refuse(signer.error(), 1);
    server::ServerLimits limits;
    limits.loginsPerMinute = o.loginsPerMinute;
    limits.accountLoginsPerMinute = o.accountLoginsPerMinute;
    limits.behindProxy = o.behindProxy;
    auto loginLimits = server::OpenLoginLimits(o.db, o.pool);
    if (!loginLimits->ok()) return Refuse(loginLimits->error(), 1);
    server::GameServer game(*store, *loginLimits, signer, proofs, *rules, limits);
    // The boards keep their runs beside the records, in the same file or database.
    auto runs = server::OpenRunStore(o.db, o.pool);
    if (!runs->ok()) return Refuse(runs->error(), 1);
    server::VerifierPool verifiers(Verifiers(o));
    // The callback holds game by reference, and game is declared earlier, so it is destroyed after
    // boards. The account is written like a token's subject, for example "Facebook:1001". Without
    // a row the account stays empty, and unavailable is passed on beside it.
    server::RunRoutes boards(*runs, verifiers, [&](const httplib::Request& req) {
        const server::FoundRow found = game.CheckToken(req);
        server::RunAuthentication checked{std::nullopt, found.unavailable};
        if (const auto& row = found.row)
            checked.account =
                server::RunAccount{row->signinMethod + ":" + row->socialId, row->name};
        return checked;
    });

    std::optional<server::StaticFiles> page;
    // page stays empty when no folder was asked for. When one was, the assignment inside the
    // condition opens it, and a failure ends the start.
    if (!o.staticDir.empty() && !(page = server::StaticFiles::Open(o.staticDir, error)))
        return Refuse(error, 1);

    auto http = MakeHttp(o);
    if (!http->is_valid()) return Refuse("cannot load the certificate or its key", 1);
    const server::CrossOrigin crossOrigin(o.allowOrigin);
    if (!o.allowOrigin.empty()) crossOrigin.Attach(*http);
    game.Attach(*http);
    boards.Attach(*http);
    if (page) page->Attach(*http);
    const int workers = o.workers;
    // The library takes ownership of the pool returned here and deletes it when listening ends,
    // hence the plain new.
    http->new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    std::atomic<int> listener{-1};
    // The library keeps its listening socket to itself, so this callback notes the descriptor for
    // the listen call further down. It also replaces the library's default socket options, so
    // address reuse is set here: without it a restart could fail while old connections linger on
    // the port.
    http->set_socket_options([&listener](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listener = sock;
    });
    // With port 0 the system picks a free port and the call returns it, or a negative number on
    // failure. A fixed port is bound only in the condition below, so both ways end at the same
    // error message.
    const int port = o.port == 0 ? http->bind_to_any_port(o.host) : o.port;
    if (port <= 0 || (o.port != 0 && !http->bind_to_port(o.host, o.port)))
        return Refuse("cannot listen on " + o.host + ":" + std::to_string(o.port), 1);
    // The library listens with a short queue; a burst of thousands of clients needs more.
    if (listener >= 0) ::listen(listener, kListenBacklog);
    server::ConnectionGuard guard(port, kHeadSeconds);
    game.ReportRequests(*http, {&guard, accessLog});

    std::mutex stopMutex;
    std::condition_variable stopped;
    bool done = false;
    // Waits for a stop signal, then makes listen_after_bind return in the main thread and gives it
    // kStopGrace to report done. It uses main's locals by reference, so main must join it before
    // returning.
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        guard.Stop();
        http->stop();
        std::unique_lock lock(stopMutex);
        // The condition is tested before waiting too, so a main thread that finished first is not
        // missed.
        if (!stopped.wait_for(lock, kStopGrace, [&] { return done; })) {
            std::cout << "hilldash-server: stopped (requests still running were cut off)"
                      << std::endl;
            // Ends the process without running destructors, as request threads may still be using
            // the objects. It does not flush streams either, which is why the message above ends
            // in std::endl.
            std::_Exit(0);
        }
    });
    std::cout << "hilldash-server: listening on " << BaseUrl(o, port) << std::endl;
    // Blocks here, serving requests, until the stopper calls stop() or listening fails.
    const bool served = http->listen_after_bind();
    {
        std::lock_guard lock(stopMutex);
        // Set under the mutex, so the change cannot fall between the stopper's test of done and
        // its wait, where the notification would be lost.
        done = true;
    }
    stopped.notify_all();
    // When listening failed by itself no stop signal need have come, and the stopper would sit in
    // sigwait and the join below never return. The signal sent to that thread wakes it; done is
    // already true, so it leaves at once.
    if (!served) pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    std::cout << "hilldash-server: stopped" << std::endl;
    return served ? 0 : 1;
}
