// hilldash-server: the reference game server. Prints "hilldash-server: listening on URL"
// once it accepts connections and stops cleanly on SIGTERM or SIGINT.
#include <httplib.h>
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <thread>

#include "GameServer.h"
#include "PlayerStore.h"
#include "ServerOptions.h"
#include "TokenSigner.h"

namespace {

// Returns the code so that main can report and exit in one statement: 2 for a bad command line, 1
// for a failed start.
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
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    // Without this, writing to a connection the client has closed could end the whole process; now
    // the write returns an error.
    signal(SIGPIPE, SIG_IGN);
    return set;
}

std::unique_ptr<httplib::Server> MakeHttp(const server::ServerOptions& o) {
    if (o.tlsCert.empty()) return std::make_unique<httplib::Server>();
    return std::make_unique<httplib::SSLServer>(o.tlsCert.c_str(), o.tlsKey.c_str());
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
    // Must run before any thread starts, because new threads inherit the signal mask. A thread
    // with SIGTERM unblocked could take the signal and end the process without a clean stop.
    const sigset_t stopSignals = BlockStopSignals();

    server::PlayerStore store(o.db);
    if (!store.ok()) return Refuse(store.error(), 1);
    std::string keyError;
    auto key = server::TokenSigner::LoadOrCreateKey(o.db + ".jwtkey", keyError);
    if (!key) return Refuse(keyError, 1);
    server::TokenSigner signer(std::move(*key), o.tokenSeconds);
    server::GameServer game(store, signer);

    auto http = MakeHttp(o);
    if (!http->is_valid()) return Refuse("cannot load the certificate or its key", 1);
    game.Attach(*http);
    // For port 0 the bind happens here and the port picked is returned, negative on failure. A
    // fixed port is bound in the condition below, so only one bind is made.
    const int port = o.port == 0 ? http->bind_to_any_port(o.host) : o.port;
    if (port <= 0 || (o.port != 0 && !http->bind_to_port(o.host, o.port)))
        return Refuse("cannot listen on " + o.host + ":" + std::to_string(o.port), 1);

    // sigwait takes a blocked signal as an ordinary return value, so stop() runs in a normal
    // thread and not in a signal handler. It makes listen_after_bind return.
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        http->stop();
    });
    std::cout << "hilldash-server: listening on " << BaseUrl(o, port) << std::endl;
    const bool served = http->listen_after_bind();
    // When listening ends in failure the stopper may still be in sigwait, and join would hang; a
    // SIGTERM sent to that thread releases it.
    if (!served) pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    std::cout << "hilldash-server: stopped" << std::endl;
    return served ? 0 : 1;
}
