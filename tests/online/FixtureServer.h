// A small HTTP server for the answers the real game server never gives (an error status with
// a body that is not JSON, a login document with "error", an answer that never ends). It
// serves one connection at a time on a loopback port, closes each after its answer, and keeps
// every request it read, with its header lines in the order they arrived.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace onlinetest {

/// One request as it arrived.
struct SeenRequest {
    std::string method;
    std::string path;
    std::vector<std::string> headerLines;  ///< "Name: value", in arrival order
    std::string body;

    /// The value of the first header called name (exact spelling), "" when absent.
    std::string Header(const std::string& name) const {
        for (const auto& line : headerLines)
            if (line.rfind(name + ": ", 0) == 0) return line.substr(name.size() + 2);
        return "";
    }
};

/// How to answer one request.
struct Reply {
    enum class Mode { Answer, Silent, Drip };
    int status = 200;
    std::string body;
    Mode mode = Mode::Answer;  ///< Silent: never answer; Drip: one byte every 100 ms
};

class FixtureServer {
  public:
    using Handler = std::function<Reply(const SeenRequest&)>;

    explicit FixtureServer(Handler handler) : handler_(std::move(handler)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(listener_, 16);
        socklen_t len = sizeof addr;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        url_ = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
        thread_ = std::thread([this] { Serve(); });
    }
    ~FixtureServer() {
        stop_ = true;
        thread_.join();
        close(listener_);
    }
    FixtureServer(const FixtureServer&) = delete;
    FixtureServer& operator=(const FixtureServer&) = delete;

    /// The base address.
    const std::string& url() const { return url_; }
    /// Every request read so far.
    std::vector<SeenRequest> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    /// How many requests went to path.
    int CountOf(const std::string& path) const {
        int n = 0;
        for (const auto& r : requests()) n += r.path == path ? 1 : 0;
        return n;
    }

  private:
    bool WaitReadable(int fd, int ms) {
        pollfd p{fd, POLLIN, 0};
        return poll(&p, 1, ms) > 0;
    }

    void Serve() {
        while (!stop_) {
            if (!WaitReadable(listener_, 20)) continue;
            const int conn = accept(listener_, nullptr, nullptr);
            if (conn < 0) continue;
            SeenRequest request;
            if (Read(conn, request)) {
                {
                    std::lock_guard lock(mutex_);
                    requests_.push_back(request);
                }
                Answer(conn, handler_(request));
            }
            close(conn);
        }
    }

    bool Read(int conn, SeenRequest& r) {
        std::string data;
        size_t headerEnd = std::string::npos;
        size_t length = 0;
        while (!stop_) {
            if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + length) break;
            if (!WaitReadable(conn, 20)) continue;
            char buf[4096];
            const ssize_t n = recv(conn, buf, sizeof buf, 0);
            if (n <= 0) return false;
            data.append(buf, static_cast<size_t>(n));
            if (headerEnd == std::string::npos &&
                (headerEnd = data.find("\r\n\r\n")) != std::string::npos)
                length = ParseHead(data.substr(0, headerEnd), r);
        }
        if (headerEnd == std::string::npos) return false;
        r.body = data.substr(headerEnd + 4, length);
        return true;
    }

    static size_t ParseHead(const std::string& head, SeenRequest& r) {
        size_t length = 0;
        size_t start = 0;
        bool first = true;
        while (start <= head.size()) {
            size_t end = head.find("\r\n", start);
            if (end == std::string::npos) end = head.size();
            const std::string line = head.substr(start, end - start);
            if (first) {
                const size_t a = line.find(' ');
                const size_t b = line.find(' ', a + 1);
                r.method = line.substr(0, a);
                r.path = line.substr(a + 1, b - a - 1);
                first = false;
            } else if (!line.empty()) {
                r.headerLines.push_back(line);
                if (line.rfind("Content-Length: ", 0) == 0) length = std::stoul(line.substr(16));
            }
            start = end + 2;
        }
        return length;
    }

    void Answer(int conn, const Reply& reply) {
        if (reply.mode == Reply::Mode::Silent) {
            // Keep the connection open until the client gives up (or the test ends).
            while (!stop_) {
                if (!WaitReadable(conn, 20)) continue;
                char buf[256];
                if (recv(conn, buf, sizeof buf, 0) <= 0) return;
            }
            return;
        }
        const std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " +
                                 Reason(reply.status) +
                                 "\r\nContent-Length: " + std::to_string(reply.body.size()) +
                                 "\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n";
        Send(conn, head);
        if (reply.mode == Reply::Mode::Answer) return Send(conn, reply.body);
        for (char c : reply.body) {
            if (stop_ || send(conn, &c, 1, MSG_NOSIGNAL) != 1) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    static void Send(int conn, const std::string& text) {
        size_t sent = 0;
        while (sent < text.size()) {
            const ssize_t n = send(conn, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    }

    static const char* Reason(int status) {
        switch (status) {
            case 200:
                return "OK";
            case 401:
                return "Unauthorized";
            case 500:
                return "Internal Server Error";
            default:
                return "Status";
        }
    }

    Handler handler_;
    int listener_ = -1;
    std::string url_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<SeenRequest> requests_;
};

}  // namespace onlinetest
