// A throwaway PostgreSQL cluster for tests: made with initdb in a temporary folder, started with
// pg_ctl on a free loopback port, stopped and removed at the end. initdb refuses to run as
// root, so as root the cluster belongs to the "postgres" user and its commands run as that
// user. Shared() is the one ctest starts around the test programs that need it
// (scripts/pg-test-cluster, its folder in HD_TEST_POSTGRES_DIR), or one of this process's own
// when run by hand. Each test takes fresh databases of its own from it.
#pragma once

#include <arpa/inet.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

class PostgresCluster {
  public:
    /// The cluster the tests share.
    static PostgresCluster& Shared() {
        static PostgresCluster shared(std::getenv("HD_TEST_POSTGRES_DIR"));
        return shared;
    }

    /// The cluster started in dir (none: a cluster of this object's own).
    explicit PostgresCluster(const char* dir = nullptr) {
        if (dir && *dir) {
            std::ifstream portFile(std::string(dir) + "/port");
            if (portFile >> port_) {
                ok_ = true;
                return;
            }
        }
        Make();
    }
    ~PostgresCluster() {
        if (dir_.empty()) return;
        Stop();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    bool ok() const { return ok_; }
    int port() const { return port_; }

    /// A new empty database; its address for hilldash-server --db.
    std::string NewDatabase() {
        const std::string name =
            "players_" + std::to_string(getpid()) + "_" + std::to_string(++databases_);
        Run(BinDir() + "createdb -h 127.0.0.1 -p " + std::to_string(port_) + " -U hilldash " +
            name);
        return "postgresql://hilldash@127.0.0.1:" + std::to_string(port_) + "/" + name;
    }
    /// Starts the cluster (again); false when it does not come up.
    bool Start() {
        return Run(BinDir() + "pg_ctl -D '" + dir_ + "/data' -w -s -l '" + dir_ + "/log' -o \"-p " +
                   std::to_string(port_) + " -k '" + dir_ +
                   "' -c listen_addresses=127.0.0.1 -c fsync=off\" start");
    }
    /// Stops it at once (the database going away under the server).
    void Stop() { Run(BinDir() + "pg_ctl -D '" + dir_ + "/data' -w -s -m fast stop"); }

  private:
    void Make() {
        char pattern[] = "/tmp/hd-pg-XXXXXX";
        if (!mkdtemp(pattern)) return;
        dir_ = pattern;
        if (getuid() == 0) {
            const passwd* pg = getpwnam("postgres");
            if (!pg) return;
            if (chown(dir_.c_str(), pg->pw_uid, pg->pw_gid) != 0) return;
            asUser_ = "runuser -u postgres -- ";
        }
        port_ = FreePort();
        const std::string bin = BinDir();
        if (!Run(bin + "initdb -D '" + dir_ + "/data' -A trust -U hilldash --no-sync -E UTF8"))
            return;
        if (!Start()) return;
        ok_ = true;
    }
    static std::string BinDir() {
        for (const char* dir : {"/usr/lib/postgresql/17/bin/", "/usr/lib/postgresql/16/bin/",
                                "/usr/lib/postgresql/15/bin/"})
            if (std::filesystem::exists(std::string(dir) + "initdb")) return dir;
        return "";  // on the PATH
    }
    static int FreePort() {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t length = sizeof addr;
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
        close(fd);
        return ntohs(addr.sin_port);
    }
    bool Run(const std::string& command) const {
        return std::system((asUser_ + command + " >/dev/null 2>&1").c_str()) == 0;
    }

    std::string dir_;
    std::string asUser_;
    int port_ = 0;
    int databases_ = 0;
    bool ok_ = false;
};

}  // namespace testing_support
