// What the server tests share: the real hilldash-server on loopback (trusting the simulated
// providers, as `make run` starts it), the game's login form with its proof, a push body, and
// a client that speaks raw bytes for the requests a well-behaved HTTP client never sends.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/PostgresCluster.h"
#include "support/ServerProcess.h"
#include "support/SimulatedProofs.h"
#include "support/TempDir.h"

namespace servertest {

using Json = nlohmann::json;
using testing_support::ServerProcess;
using testing_support::SimulatedProof;
using testing_support::TempDir;

inline constexpr const char* kForm = "application/x-www-form-urlencoded";
inline constexpr const char* kJson = "application/json";

inline const std::string kRecord =
    R"({"carUnlockedList":[0,2],"stageUnlockedList":[0],"maxDistanceDic":{"MAX_2_0":312.5},)"
    R"("levelInStageDic":{"LEVEL_STAGE_0":2},"tuneCarDic":{"engine2":1},)"
    R"("gamePlayCounter":7,"coins":300,"nitro":1})";

/// The seven fields of the game's login, then the proof field of the method (when any).
inline std::string LoginFormWith(const std::string& id, const std::string& method,
                                 const std::string& proof, const std::string& name = "Ann") {
    std::string form = "identifier=" + name + "-" + id + "&name=" + name +
                       "&email=ann%40x.com&password=" + id + "&signinMethod=" + method +
                       "&appleId=" + (method == "Apple" ? id : "null") + "&contact=ann%40x.com";
    if (!proof.empty())
        form += std::string(method == "Apple" ? "&identityToken=" : "&accessToken=") + proof;
    return form;
}

/// The login form of the account with a valid simulated proof.
inline std::string LoginForm(const std::string& id, const std::string& method,
                             const std::string& name = "Ann") {
    return LoginFormWith(id, method, SimulatedProof(method, id), name);
}

inline std::string PushBody(const std::string& id, const std::string& method,
                            const std::string& record = kRecord) {
    return R"({"data":)" + record + R"(,"social_id":")" + id +
           R"(","email":"ann@x.com","name":"Ann","signinMethod":")" + method +
           R"(","contact":"ann@x.com"})";
}

/// kRecord with member replaced by value ("coins", "-1").
inline std::string RecordWith(const std::string& member, const std::string& value) {
    Json r = Json::parse(kRecord);
    r[member] = Json::parse(value);
    return r.dump();
}

inline int PortOf(const std::string& url) {
    return std::stoi(url.substr(url.rfind(':') + 1));
}

/// A raw TCP connection to the server (closed when it goes).
class RawConnection {
  public:
    explicit RawConnection(int port) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~RawConnection() {
        if (fd_ >= 0) close(fd_);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool ok() const { return fd_ >= 0; }
    /// Sends bytes; false when the server has closed the connection.
    bool Send(const std::string& bytes) {
        return fd_ >= 0 && send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
                               static_cast<ssize_t>(bytes.size());
    }
    /// What arrives within seconds (until the server closes or goes quiet).
    std::string Receive(double seconds) {
        std::string got;
        timeval tv{static_cast<time_t>(seconds),
                   static_cast<suseconds_t>((seconds - static_cast<time_t>(seconds)) * 1e6)};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        char buf[4096];
        for (ssize_t n; (n = recv(fd_, buf, sizeof buf, 0)) > 0;) got.append(buf, size_t(n));
        return got;
    }

  private:
    int fd_ = -1;
};

/// The resident memory of process pid, in KiB (0 when unknown).
inline long ResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

/// Where the records live.
enum class Backend { sqlite, postgresql };

inline std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::sqlite ? "SQLite" : "PostgreSQL";
}

/// A fresh store of the back end: an SQLite file in tmp, or a new database of the shared
/// PostgreSQL cluster.
inline std::string FreshStore(Backend backend, const TempDir& tmp) {
    if (backend == Backend::sqlite) return tmp / "server.db";
    return testing_support::PostgresCluster::Shared().NewDatabase();
}

/// The tests of the server's endpoints, run against each back end.
class ServerTest : public ::testing::TestWithParam<Backend> {
  protected:
    TempDir tmp;
    bool sqlite = GetParam() == Backend::sqlite;
    std::string db = FreshStore(GetParam(), tmp);
    std::string keyFile = sqlite ? db + ".jwtkey" : std::string(tmp / "token.key");
    ServerProcess server{db, {"--token-key", keyFile}};

    httplib::Client Client() {
        httplib::Client c(server.url());
        c.set_connection_timeout(2);
        c.set_read_timeout(3);
        return c;
    }
    std::string Login(const std::string& id, const std::string& method) {
        auto res = Client().Post("/api/players/login", LoginForm(id, method), kForm);
        if (!res || res->status != 200) return "";
        return Json::parse(res->body)["jwt"].get<std::string>();
    }
    httplib::Result Pull(const std::string& token, const std::string& id) {
        return Client().Post("/api/players/getPlayerData", {{"Authorization", "Bearer " + token}},
                             "social_id=" + id + "&email=&name=", kForm);
    }
    httplib::Result Push(const std::string& token, const std::string& body) {
        return Client().Post(
            "/api/players/updatePlayerData",
            {{"Authorization", "Bearer " + token}, {"Cookie", "Mwa xpjrlyb vpvmrs"}}, body, kJson);
    }
    // The stored record of the account, or null.
    Json RecordOf(const std::string& token, const std::string& id) {
        auto res = Pull(token, id);
        if (!res || res->status != 200) return Json();
        const Json player = Json::parse(res->body)["data"];
        return player.contains("data") ? player["data"] : Json();
    }
};

/// The refusal document of res is well formed with status.
inline void ExpectRefusal(const httplib::Result& res, int status, const std::string& what) {
    ASSERT_TRUE(res) << what;
    EXPECT_EQ(res->status, status) << what << ": " << res->body;
    const Json doc = Json::parse(res->body, nullptr, false);
    ASSERT_TRUE(doc.is_object()) << what << ": " << res->body;
    EXPECT_EQ(doc["statusCode"], status) << what;
    EXPECT_TRUE(doc["message"].is_string()) << what;
}

}  // namespace servertest
