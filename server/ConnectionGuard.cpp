#include "ConnectionGuard.h"

#include <dirent.h>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cstdlib>
#include <set>
#include <vector>

namespace server {

namespace {

constexpr auto kScanInterval = std::chrono::milliseconds(200);

std::string Key(const std::string& address, int port) {
    return address + " " + std::to_string(port);
}

// The port of a socket address, -1 when it is not an internet one.
int PortOf(const sockaddr_storage& a) {
    if (a.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(a).sin_port);
    if (a.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(a).sin6_port);
    return -1;
}

// The key of a client connection accepted on port, "" for any other descriptor. Written as
// the HTTP library writes a request's remote address.
std::string ClientKey(int fd, int port) {
    sockaddr_storage local{}, peer{};
    socklen_t localLength = sizeof local, peerLength = sizeof peer;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0 ||
        PortOf(local) != port ||
        getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0)
        return "";
    char host[NI_MAXHOST];
    if (getnameinfo(reinterpret_cast<sockaddr*>(&peer), peerLength, host, sizeof host, nullptr, 0,
                    NI_NUMERICHOST) != 0)
        return "";
    return Key(host, PortOf(peer));
}

// A socket descriptor of this process, with the inode that tells one socket from a later one
// given the same descriptor number.
struct Socket {
    int fd;
    ino_t inode;
};

// The socket descriptors of this process.
std::vector<Socket> Sockets() {
    std::vector<Socket> fds;
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return fds;
    const int own = dirfd(dir);
    while (const dirent* e = readdir(dir)) {
        const int fd = std::atoi(e->d_name);
        struct stat st {};
        if (e->d_name[0] != '.' && fd != own && fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode))
            fds.push_back({fd, st.st_ino});
    }
    closedir(dir);
    return fds;
}

}  // namespace

ConnectionGuard::ConnectionGuard(int port, double headSeconds)
    : port_(port), headTime_(headSeconds), watcher_([this] { Watch(); }) {}

ConnectionGuard::~ConnectionGuard() {
    Stop();
}

void ConnectionGuard::Handling(const std::string& address, int port) {
    std::lock_guard lock(mutex_);
    Connection& c = connections_[Key(address, port)];
    c.handling = true;
}

void ConnectionGuard::Answered(const std::string& address, int port) {
    std::lock_guard lock(mutex_);
    auto it = connections_.find(Key(address, port));
    if (it == connections_.end()) return;
    it->second.handling = false;
    it->second.since = std::chrono::steady_clock::now();
}

void ConnectionGuard::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
    }
    wake_.notify_all();
    if (watcher_.joinable()) watcher_.join();
    Scan(true);
}

void ConnectionGuard::Watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        lock.unlock();
        Scan(false);
        lock.lock();
        wake_.wait_for(lock, kScanInterval, [this] { return stopping_; });
    }
}

void ConnectionGuard::Scan(bool cutAll) {
    const auto now = std::chrono::steady_clock::now();
    std::map<std::string, Socket> open;
    for (const Socket& socket : Sockets())
        if (std::string key = ClientKey(socket.fd, port_); !key.empty()) open[key] = socket;
    std::vector<int> cut;
    {
        std::lock_guard lock(mutex_);
        // A connection told of before it was seen (accepted after the listing) stays until
        // the next scan sees it, unless it has been answered and left for a while.
        std::erase_if(connections_, [&](const auto& c) {
            const Connection& told = c.second;
            return !open.contains(c.first) &&
                   (told.fd >= 0 || (!told.handling && now - told.since > headTime_));
        });
        for (const auto& [key, socket] : open) {
            auto [it, fresh] =
                connections_.try_emplace(key, Connection{socket.fd, socket.inode, now, false});
            Connection& c = it->second;
            // Told of before it was seen, or a new connection from a client port an earlier
            // one used since the last scan (even on the same descriptor number): its clock
            // starts now, not at the earlier connection's answer.
            if (c.fd != socket.fd || c.inode != socket.inode)
                c = Connection{socket.fd, socket.inode, now, c.handling};
            if (cutAll || (!c.handling && now - c.since > headTime_)) cut.push_back(socket.fd);
        }
    }
    // Shut down, not closed: the worker that serves the connection sees its end and closes
    // the descriptor itself.
    for (int fd : cut) shutdown(fd, SHUT_RDWR);
}

}  // namespace server
