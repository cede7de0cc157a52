// The platform HTTP client against fixture servers on loopback: what it refuses to send,
// its error texts, its limits, and that answers only ever arrive inside Pump.
#include <gtest/gtest.h>

#include <chrono>

#include "online/FixtureServer.h"
#include "platform/http.h"

namespace {

using onlinetest::FixtureServer;
using onlinetest::Reply;
using platform::HttpClient;
using platform::HttpRequest;
using platform::HttpResponse;

// Requests go through a real HttpClient to a small server on loopback, and each test checks the
// response, what the server saw, or both. Send only hands over an exchange; it moves on while the
// caller pumps, which RunToEnd does until the exchange has finished or its time is up. Where a
// server is used it is created before the client, so the client is gone first and the server
// thread is not left waiting on an open connection.
HttpRequest Get(const std::string& url) {
    HttpRequest request;
    request.url = url;
    return request;
}

// Pumps until the exchange ends or seconds of wall time pass.
HttpResponse RunToEnd(HttpClient& http, const std::shared_ptr<const platform::HttpExchange>& x,
                      double seconds = 8) {
    // The steady clock is used so that a change of the system time can neither cut the wait short
    // nor stretch it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!x->finished() && std::chrono::steady_clock::now() < deadline) {
        http.Pump();
        http.WaitForActivity(5);
    }
    // An ASSERT cannot stand in a function that returns a value, so a late request is reported
    // here and the unfinished response is still returned.
    EXPECT_TRUE(x->finished()) << "the request did not end in time";
    return x->response();
}

TEST(HttpClient, RefusesWhatItMustNotSendWithoutSendingIt) {
    struct Case {
        const char* url;
        const char* why;
    };
    const Case cases[] = {
        {"http://example.com/api", "plain http is refused"},
        {"http://10.0.0.1:8787/api", "plain http is refused"},
        {"ftp://127.0.0.1/file", "unsupported scheme"},
        {"not an address", "not a valid address"},
        // A browser reads a backslash as "/": the host would be example.com, not this machine.
        {"http://example.com\\@127.0.0.1/api", "not a valid address"},
        {"http://example.com#@127.0.0.1/api", "plain http is refused"},
        {"http://example.com?@127.0.0.1/api", "plain http is refused"},
        {"http://127.0.0.1.example.com/api", "plain http is refused"},
        {"http://127.0.0.1:99999/api", "not a valid address"},
        {"http://127.0.0.1\t/api", "not a valid address"},
        {"https:///api", "not a valid address"},
    };
    HttpClient http;
    for (const Case& c : cases) {
        bool called = false;
        auto x = http.Send(Get(c.url), [&](const HttpResponse&) { called = true; });
        EXPECT_FALSE(called) << "completions only run inside Pump: " << c.url;
        // One Pump must be enough, since a refused request has no network traffic to wait for. It
        // also has to run in this round, as the completion refers to the local called.
        http.Pump();
        EXPECT_TRUE(called) << c.url;
        EXPECT_TRUE(x->response().networkError) << c.url;
        EXPECT_NE(x->response().error.find(c.why), std::string::npos)
            << c.url << ": " << x->response().error;
    }
    // Scheme and host match in any case and user info is skipped. The whole host has to be
    // loopback, not just its beginning, and https gives false because the question is about plain
    // http.
    EXPECT_TRUE(platform::IsLoopbackHttp("http://127.0.0.1:1/"));
    EXPECT_TRUE(platform::IsLoopbackHttp("http://localhost:8787/api"));
    EXPECT_TRUE(platform::IsLoopbackHttp("http://[::1]:8787/api"));
    EXPECT_TRUE(platform::IsLoopbackHttp("HTTP://user@LocalHost/api"));
    EXPECT_FALSE(platform::IsLoopbackHttp("http://127.0.0.1.example.com/"));
    EXPECT_FALSE(platform::IsLoopbackHttp("http://127.0.0.1@example.com/"));
    EXPECT_FALSE(platform::IsLoopbackHttp("http://128.0.0.1/"));
    EXPECT_FALSE(platform::IsLoopbackHttp("https://127.0.0.1/"));
}

TEST(HttpClient, WithoutNetworkNothingLeavesTheMachine) {
    FixtureServer server([](const auto&) { return Reply{200, "{}"}; });
    // The address is a valid loopback one with a live server behind it, so the flag alone can be
    // what stops the request.
    HttpClient http({}, /*reachable*/ false);
    auto x = http.Send(Get(server.url() + "/x"));
    const HttpResponse r = RunToEnd(http, x);
    EXPECT_TRUE(r.networkError);
    EXPECT_TRUE(server.requests().empty());
}

TEST(HttpClient, PostsTheBodyWithTheHeadersInTheOrderGiven) {
    FixtureServer server([](const auto&) { return Reply{200, "stored"}; });
    HttpClient http;
    HttpRequest request;
    request.method = "POST";
    request.url = server.url() + "/api/players/updatePlayerData";
    request.contentType = "application/json";
    request.headers = {{"Cookie", "Mwa xpjrlyb vpvmrs"}, {"Authorization", "Bearer T"}};
    request.body = std::string(3000, 'x');  // large enough for curl to ask for a 100-continue
    const HttpResponse r = RunToEnd(http, http.Send(request));
    EXPECT_FALSE(r.networkError);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.body, "stored");
    ASSERT_EQ(server.requests().size(), 1u);
    // A copy, because requests() returns a new list each time and a reference into it would
    // dangle.
    const onlinetest::SeenRequest seen = server.requests()[0];
    EXPECT_EQ(seen.body, request.body);
    // Keeps the lines the request set and drops those the library adds, such as Host. Expect is
    // let through on purpose: if curl sent one, the comparison below would fail.
    std::vector<std::string> ours;
    for (const auto& line : seen.headerLines)
        if (line.starts_with("Content-Type") || line.starts_with("Cookie") ||
            line.starts_with("Authorization") || line.starts_with("Expect"))
            ours.push_back(line);
    EXPECT_EQ(ours,
              (std::vector<std::string>{"Content-Type: application/json",
                                        "Cookie: Mwa xpjrlyb vpvmrs", "Authorization: Bearer T"}));
}

TEST(HttpClient, AnErrorStatusCarriesItsStatusLineAndItsBody) {
    FixtureServer server([](const auto&) { return Reply{500, "<html>oops</html>"}; });
    HttpClient http;
    const HttpResponse r = RunToEnd(http, http.Send(Get(server.url() + "/x")));
    // An error status is still a complete exchange, so it is no network error and the body stays
    // readable.
    EXPECT_FALSE(r.networkError);
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.error, "HTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(r.body, "<html>oops</html>");
}

TEST(HttpClient, SilentDripFedAndOversizedAnswersEndAsNetworkErrors) {
    struct Case {
        const char* name;
        Reply reply;
        const char* why;
    };
    // The drip would take 100 × 100 ms = 10 s and keeps making progress, so it is the total limit
    // of 1 s that has to end it. The oversized body is 70000 bytes against a cap of 65536.
    const Case cases[] = {
        {"silent", {200, "", Reply::Mode::Silent}, "Timeout"},
        {"drip-fed", {200, std::string(100, 'x'), Reply::Mode::Drip}, "Timeout"},
        {"oversized", {200, std::string(70000, 'x')}, "larger than 65536 bytes"},
    };
    for (const Case& c : cases) {
        FixtureServer server([&](const auto&) { return c.reply; });
        HttpClient http({.connectTimeoutSeconds = 1,
                         .totalTimeoutSeconds = 1,
                         .maxBodyBytes = 65536,
                         .caFile = ""});
        const auto start = std::chrono::steady_clock::now();
        const HttpResponse r = RunToEnd(http, http.Send(Get(server.url() + "/x")));
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_TRUE(r.networkError) << c.name;
        EXPECT_NE(r.error.find(c.why), std::string::npos) << c.name << ": " << r.error;
        // Leaves 2 s of slack over the limit, yet stays far below the 10 s of a full drip.
        EXPECT_LT(took, 3.0) << c.name << ": the total time-out holds";
    }
}

TEST(HttpClient, FormBodiesEncodeEveryReservedByte) {
    // A space becomes "+", so a real plus must be written %2B. "&" and "=" inside a value are
    // encoded too, or they would start a new field, and ë becomes its two UTF-8 bytes, C3 and AB.
    EXPECT_EQ(platform::FormEncode(
                  {{"identifier", "Ann Lee-1001"}, {"email", "a+b@x.com"}, {"name", "Zoë&Co=1"}}),
              "identifier=Ann+Lee-1001&email=a%2Bb%40x.com&name=Zo%C3%AB%26Co%3D1");
}

}  // namespace
