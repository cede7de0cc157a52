// The slow-client guard over real loopback sockets of this process: a connection that
// overstays its head time is shut down, and a new connection from a client port that an
// earlier one used a moment before gets a clock of its own.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "ConnectionGuard.h"

namespace {

using std::chrono::milliseconds;

sockaddr_in Loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

int PortOf(int fd) {
    sockaddr_in a{};
    socklen_t length = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
    return ntohs(a.sin_port);
}

// A listening socket on a free loopback port.
struct Listener {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
    Listener() {
        const sockaddr_in any = Loopback(0);
        bind(fd, reinterpret_cast<const sockaddr*>(&any), sizeof any);
        listen(fd, 8);
        port = PortOf(fd);
    }
    ~Listener() { close(fd); }
};

// One connection: the client's end bound to clientPort (0: any), and the accepted end.
struct Link {
    int client = -1;
    int accepted = -1;
    Link(const Listener& listener, int clientPort) {
        client = socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        setsockopt(client, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        const sockaddr_in from = Loopback(clientPort);
        bind(client, reinterpret_cast<const sockaddr*>(&from), sizeof from);
        const sockaddr_in to = Loopback(listener.port);
        if (connect(client, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0)
            accepted = accept(listener.fd, nullptr, nullptr);
    }
    ~Link() { Close(); }
    void Close() {
        if (accepted >= 0) close(accepted);
        if (client >= 0) close(client);
        accepted = client = -1;
    }
    // True once the guard has shut the accepted end down (it reads as ended).
    bool Cut() const {
        pollfd p{accepted, POLLIN, 0};
        if (poll(&p, 1, 0) <= 0) return false;
        char c;
        return recv(accepted, &c, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
    }
};

TEST(ConnectionGuard, AnIdleConnectionIsCutAfterItsHeadTimeAndAHandledOneIsNot) {
    Listener listener;
    server::ConnectionGuard guard(listener.port, 0.4);
    Link idle(listener, 0), busy(listener, 0);
    ASSERT_GE(idle.accepted, 0);
    ASSERT_GE(busy.accepted, 0);
    guard.Handling("127.0.0.1", PortOf(busy.client));
    std::this_thread::sleep_for(milliseconds(900));
    EXPECT_TRUE(idle.Cut());
    EXPECT_FALSE(busy.Cut()) << "a request being answered is never cut";
}

TEST(ConnectionGuard, ANewConnectionFromAReusedClientPortGetsAClockOfItsOwn) {
    Listener listener;
    server::ConnectionGuard guard(listener.port, 0.6);
    Link first(listener, 0);
    ASSERT_GE(first.accepted, 0);
    const int clientPort = PortOf(first.client);
    guard.Handling("127.0.0.1", clientPort);
    guard.Answered("127.0.0.1", clientPort);
    std::this_thread::sleep_for(milliseconds(450));  // idle, but within its head time
    first.Close();
    Link second(listener, clientPort);  // at once: no scan has seen the first one go
    ASSERT_GE(second.accepted, 0) << "the client port could not be used again";
    std::this_thread::sleep_for(milliseconds(350));  // past the first answer's clock
    EXPECT_FALSE(second.Cut()) << "cut on the clock of the earlier connection from its port";
}

}  // namespace
