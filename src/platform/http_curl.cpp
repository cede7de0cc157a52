// The HTTP client on libcurl's multi interface (see http.h).
#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "platform/http.h"
#include "platform/http_policy.h"

namespace platform {

namespace {

// The once flag lets any number of clients, even ones built on different threads, share a single
// global set-up of libcurl.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Drops the line break and any blanks before it, so "HTTP/2 404 \r\n" becomes "HTTP/2 404" and can
// stand as a one-line error.
std::string TrimLineEnd(std::string line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
        line.pop_back();
    return line;
}

}  // namespace

// One request from Send to its completion. curl holds raw pointers to this object and its error
// buffer, so it moves between waiting_, running_ and refused_ only as a unique_ptr, which keeps
// its address fixed. The exchange is shared with the caller and may outlive it.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::shared_ptr<HttpExchange> exchange = std::make_shared<HttpExchange>();
    std::function<void(const HttpResponse&)> onDone;
    std::string statusLine;
    std::size_t maxBody = 0;
    bool overCap = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The easy handle goes first because curl does not copy the header list it was given. A
        // request refused in Send has neither, hence the null checks.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t n = size * count;
        std::string& body = t->exchange->response_.body;
        // The check comes before the append, so the body never exceeds the cap: with a cap of 1000
        // and 900 bytes held, a piece of 200 is dropped whole and the 900 stay.
        if (body.size() + n > t->maxBody) {
            t->overCap = true;
            return 0;  // curl ends the transfer with a write error
        }
        body.append(data, n);
        return n;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t n = size * count;
        // An interim "100 Continue" comes first; the final status line is the last one.
        if (n >= 5 && std::string_view(data, 5) == "HTTP/") t->statusLine = TrimLineEnd({data, n});
        return n;
    }
};

HttpClient::HttpClient(HttpSettings settings, bool reachable)
    : settings_(std::move(settings)), reachable_(reachable) {
    InitCurlOnce();
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    // Each easy handle must leave the multi handle before its Transfer cleans it up, and the multi
    // handle goes last.
    for (auto& [easy, transfer] : running_) curl_multi_remove_handle(multi_, easy);
    running_.clear();
    waiting_.clear();
    curl_multi_cleanup(multi_);
}

std::shared_ptr<const HttpExchange> HttpClient::Send(
    HttpRequest request, std::function<void(const HttpResponse&)> onDone) {
    ++started_;
    auto transfer = std::make_unique<Transfer>();
    transfer->onDone = std::move(onDone);
    // The cap is copied here, so a later SetSettings does not change a request already queued.
    transfer->maxBody = settings_.maxBodyBytes;
    std::shared_ptr<const HttpExchange> exchange = transfer->exchange;
    if (std::string why = RefusalOf(request); !why.empty()) {
        Refuse(std::move(transfer), why);
        return exchange;
    }

    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // The first option checks the certificate's chain, the second that the certificate names the
    // host asked for.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings_.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, settings_.caFile.c_str());
    // curl takes whole milliseconds: 2.5 seconds becomes 2500, and any fraction of a millisecond
    // is cut off.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(settings_.connectTimeoutSeconds * 1000));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(settings_.totalTimeoutSeconds * 1000));
    // Lets curl refuse an answer whose announced length is over the cap; OnBody counts the bytes
    // when no length was announced.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(settings_.maxBodyBytes));
    // The machine's own server is never reached through a proxy from the environment.
    if (IsLoopbackHttp(request.url)) curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());

    if (request.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The size must be set before the body is copied, otherwise curl would measure the body up
        // to its first zero byte. The copy is needed because request is gone when Send returns,
        // before the transfer starts.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    if (!request.contentType.empty())
        transfer->headers =
            curl_slist_append(transfer->headers, ("Content-Type: " + request.contentType).c_str());
    for (const auto& [name, value] : request.headers)
        transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
    // No "Expect: 100-continue" round trip before a larger body.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    waiting_.push_back(std::move(transfer));
    return exchange;
}

void HttpClient::StartWaiting() {
    // At least one request starts even when the setting is 0. With 10 waiting and a limit of 4,
    // successive pumps start 4, 4 and 2, oldest first.
    const size_t count = std::min(waiting_.size(), std::max<size_t>(1, settings_.maxStartsPerPump));
    for (size_t i = 0; i < count; ++i) {
        std::unique_ptr<Transfer>& transfer = waiting_[i];
        CURL* easy = transfer->easy;
        if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
            Refuse(std::move(transfer), "the request could not be started");
            continue;
        }
        running_[easy] = std::move(transfer);
    }
    // Every slot handled above has been moved from and is null by now, whether its transfer
    // started or was refused.
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(count));
}

// Only records the outcome, leaving status at 0; onDone runs from Pump, so a caller of Send never
// sees its completion run inside that call.
void HttpClient::Refuse(std::unique_ptr<Transfer> transfer, std::string why) {
    HttpResponse& r = transfer->exchange->response_;
    r.networkError = true;
    r.error = std::move(why);
    refused_.push_back(std::move(transfer));
}

void HttpClient::Finish(Transfer& transfer, int curlCode) {
    HttpResponse& r = transfer.exchange->response_;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    // The status is kept even when the transfer failed, so an answer cut off at the cap can carry
    // both 200 and networkError.
    r.status = status;
    if (curlCode != CURLE_OK) {
        r.networkError = true;
        if (transfer.overCap || curlCode == CURLE_FILESIZE_EXCEEDED) {
            r.error = BodyTooLargeError(transfer.maxBody);
        } else {
            r.error = curl_easy_strerror(static_cast<CURLcode>(curlCode));
            if (transfer.errorBuffer[0]) r.error += std::string(": ") + transfer.errorBuffer;
        }
        return;
    }
    // An HTTP error is still an answer: networkError stays false and error reads like "HTTP/1.1
    // 404 Not Found", or "HTTP 404" when no status line was caught.
    if (status >= 400)
        r.error =
            transfer.statusLine.empty() ? "HTTP " + std::to_string(status) : transfer.statusLine;
}

void HttpClient::Pump() {
    StartWaiting();
    std::vector<std::unique_ptr<Transfer>> done;
    // Taken after StartWaiting, so a request refused there completes in this same Pump. Swapping
    // leaves refused_ empty for requests that the completions below send and have refused; those
    // wait for the next Pump.
    done.swap(refused_);
    if (!running_.empty()) {
        int still = 0;
        curl_multi_perform(multi_, &still);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = running_.find(msg->easy_handle);
            if (it == running_.end()) continue;
            // The result is copied out first because removing the handle invalidates msg.
            const int code = msg->data.result;
            curl_multi_remove_handle(multi_, msg->easy_handle);
            Finish(*it->second, code);
            done.push_back(std::move(it->second));
            running_.erase(it);
        }
    }
    // Completions run last: one may start new requests.
    for (auto& transfer : done) {
        // Set before the callback, so onDone already sees its exchange as finished.
        transfer->exchange->finished_ = true;
        if (transfer->onDone) transfer->onDone(transfer->exchange->response_);
    }
}

void HttpClient::WaitForActivity(int milliseconds) {
    // Returns at once when no transfer is running, or when refused or waiting requests already
    // give the next Pump work to do.
    if (running_.empty() || !refused_.empty() || !waiting_.empty()) return;
    curl_multi_poll(multi_, nullptr, 0, milliseconds, nullptr);
}

std::size_t HttpClient::inFlight() const {
    return running_.size() + refused_.size();
}

}  // namespace platform
