// The HTTP client: GET and POST over libcurl's multi interface. Send never waits; the frame
// loop calls Pump once a frame (the completion step), which hands queued requests to the
// network (a few a frame, so a burst never makes one frame long), moves every transfer on and
// runs the completions of the finished ones. Answers always arrive on the main thread, inside
// Pump, never inside Send.
//
// Safety: TLS peers are always verified; plain http is sent only to loopback addresses (the
// reference server on this machine); only http and https are spoken, redirects are not
// followed; every request has a connect and a total time-out, and an answer's body is capped.
// While the device reports no network, every request fails at the network level unsent. The
// address rules are one file for every network stack (http_policy.h).
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

/// One header line, sent in the order given.
using HttpHeader = std::pair<std::string, std::string>;

/// What to send.
struct HttpRequest {
    std::string method = "GET";       ///< "GET" or "POST"
    std::string url;                  ///< absolute http(s) address
    std::string contentType;          ///< Content-Type of the body; "" sends none
    std::vector<HttpHeader> headers;  ///< further headers, after Content-Type, in this order
    std::string body;                 ///< the body of a POST
};

/// How a request ended.
struct HttpResponse {
    /// True when no HTTP answer arrived (refused, time-out, TLS failure, body cap, policy).
    bool networkError = false;
    /// The HTTP status, 0 without an answer.
    long status = 0;
    /// The network error, or the status line for every status of 400 or above; else empty.
    std::string error;
    /// The answer's body (what arrived before a network error, else the whole body).
    std::string body;
};

/// Limits every request gets.
struct HttpSettings {
    double connectTimeoutSeconds = 10;  ///< seconds of wall time to connect, typically 10
    double totalTimeoutSeconds = 30;  ///< seconds of wall time for the whole exchange, typically 30
    std::size_t maxBodyBytes = 1 << 20;  ///< an answer body above this fails, typically 1 MiB
    std::string caFile;  ///< extra certificate authorities (PEM file); "" = the system's store
    /// Requests a Pump hands to the network at most; the rest wait for the next frames, so a
    /// burst of requests never makes one frame long. Typically 4.
    std::size_t maxStartsPerPump = 4;
};

/// A request in flight; finished() turns true in the Pump that completes it.
class HttpExchange {
  public:
    /// True once the request has ended, either way.
    bool finished() const { return finished_; }
    /// How it ended (meaningful once finished).
    const HttpResponse& response() const { return response_; }

  private:
    friend class HttpClient;
    bool finished_ = false;
    HttpResponse response_;
};

class HttpClient {
  public:
    /// A client with the given limits; reachable: the device reports a network.
    explicit HttpClient(HttpSettings settings = {}, bool reachable = true);
    /// Abandons the requests in flight; their completions never run.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Queues a request (it goes out in a later Pump); onDone (optional) runs once, inside a
    /// later Pump.
    std::shared_ptr<const HttpExchange> Send(HttpRequest request,
                                             std::function<void(const HttpResponse&)> onDone = {});
    /// Moves every transfer on without waiting and runs the completions of finished ones.
    void Pump();
    /// Sleeps on the transfers' sockets until one is ready or milliseconds of wall time pass
    /// (tools and tests that have nothing else to do between pumps).
    void WaitForActivity(int milliseconds);
    /// Requests started and not yet completed.
    std::size_t inFlight() const;
    /// Requests started since the client was made (refused ones included).
    std::size_t requestsStarted() const { return started_; }

    /// The limits for requests started from now on.
    void SetSettings(HttpSettings settings) { settings_ = std::move(settings); }
    /// The current limits.
    const HttpSettings& settings() const { return settings_; }
    /// Whether the device reports a network; without one, requests fail unsent.
    void SetReachable(bool reachable) { reachable_ = reachable; }
    /// True while the device reports a network.
    bool reachable() const { return reachable_; }

  private:
    struct Transfer;
    /// Why request may not go out (no network, an address the rules refuse), or "" when it
    /// may; the same for every network stack (http_policy.cpp).
    std::string RefusalOf(const HttpRequest& request) const;
    void Refuse(std::unique_ptr<Transfer> transfer, std::string why);
    void Finish(Transfer& transfer, int curlCode);

    HttpSettings settings_;
    bool reachable_ = true;
    std::size_t started_ = 0;
    [[maybe_unused]] void* multi_ = nullptr;  // CURLM* (the browser build has none)
    void StartWaiting();

    std::vector<std::unique_ptr<Transfer>> waiting_;      // made, not yet handed to curl
    std::map<void*, std::unique_ptr<Transfer>> running_;  // by CURL* easy handle
    std::vector<std::unique_ptr<Transfer>> refused_;      // ended before sending
};

/// The URL-encoded form body (application/x-www-form-urlencoded, UTF-8) of fields in order.
std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields);
/// True when url is plain http to a loopback host (127.0.0.0/8, ::1, localhost).
bool IsLoopbackHttp(const std::string& url);

}  // namespace platform
