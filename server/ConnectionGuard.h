// Keeps slow and idle clients from holding the server's workers: a connection gets
// headSeconds to send a request's head (from its opening, or from the previous answer), and
// one that overstays is shut down. The HTTP library gives no hook on its connections, so a
// watchdog thread looks at this process's sockets a few times a second (the accepted ones
// on the listening port: /proc/self/fd) and the request handlers tell it which connection is
// being answered. Stop() shuts every client connection down, so a stopping server does not
// wait for its clients.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace server {

class ConnectionGuard {
  public:
    /// Watches the connections accepted on port.
    ConnectionGuard(int port, double headSeconds);
    ~ConnectionGuard();
    ConnectionGuard(const ConnectionGuard&) = delete;
    ConnectionGuard& operator=(const ConnectionGuard&) = delete;

    /// The request of the client at address:port has arrived whole (its head at least).
    void Handling(const std::string& address, int port);
    /// Its answer is out; the next request's head is on the clock.
    void Answered(const std::string& address, int port);
    /// Shuts every client connection down and stops watching.
    void Stop();

  private:
    struct Connection {
        int fd = -1;
        ino_t inode = 0;  ///< the socket's own, as a descriptor number is used again
        std::chrono::steady_clock::time_point since;
        bool handling = false;
    };
    void Watch();
    void Scan(bool cutAll);

    int port_;
    std::chrono::duration<double> headTime_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::map<std::string, Connection> connections_;  // by "address port"
    std::thread watcher_;
};

}  // namespace server
