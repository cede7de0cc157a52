// The HTTP client of the browser build (see http.h): each request goes out through the
// browser's own network stack (emscripten's fetch), whose answers arrive between frames; Pump
// hands them on, so completions still run only inside Pump, on the main thread. The browser
// keeps the same rules as the desktop's client: only http and https, plain http only to this
// machine (http_policy.h), a time-out and a cap on the body. Cross-origin requests need the
// server's CORS answer (hilldash-server --allow-origin).
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/http.h"
#include "platform/http_policy.h"

namespace platform {

namespace {

// Headers a page may not set (the Fetch standard's forbidden request headers): the browser sets
// them itself and refuses them with a console error, so they are left out here.
bool IsForbiddenHeader(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const char* const kForbidden[] = {"accept-charset",
                                             "accept-encoding",
                                             "access-control-request-headers",
                                             "access-control-request-method",
                                             "connection",
                                             "content-length",
                                             "cookie",
                                             "cookie2",
                                             "date",
                                             "dnt",
                                             "expect",
                                             "host",
                                             "keep-alive",
                                             "origin",
                                             "referer",
                                             "set-cookie",
                                             "te",
                                             "trailer",
                                             "transfer-encoding",
                                             "upgrade",
                                             "via"};
    for (const char* forbidden : kForbidden)
        if (name == forbidden) return true;
    return name.rfind("proxy-", 0) == 0 || name.rfind("sec-", 0) == 0;
}

}  // namespace

struct HttpClient::Transfer {
    HttpRequest request;
    std::shared_ptr<HttpExchange> exchange = std::make_shared<HttpExchange>();
    std::function<void(const HttpResponse&)> onDone;
    std::vector<std::string> headerText;  // name, value, name, value...
    std::vector<const char*> headerList;  // pointers into headerText, then a null
    emscripten_fetch_t* fetch = nullptr;
    std::size_t maxBody = 0;
    bool ended = false;

    static void OnEnd(emscripten_fetch_t* fetch) {
        auto* t = static_cast<Transfer*>(fetch->userData);
        if (!t) {  // the client went away first
            emscripten_fetch_close(fetch);
            return;
        }
        HttpResponse& r = t->exchange->response_;
        r.status = fetch->status;
        if (fetch->numBytes > t->maxBody) {
            r.networkError = true;
            r.error = BodyTooLargeError(t->maxBody);
        } else if (fetch->status == 0) {
            r.networkError = true;
            r.error = "the request failed in the browser (refused, offline, CORS or time-out)";
        } else {
            if (fetch->data) r.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
            if (fetch->status >= 400)
                r.error = "HTTP " + std::to_string(fetch->status) + " " + fetch->statusText;
        }
        t->ended = true;
        t->fetch = nullptr;
        emscripten_fetch_close(fetch);
    }
};

HttpClient::HttpClient(HttpSettings settings, bool reachable)
    : settings_(std::move(settings)), reachable_(reachable) {}

HttpClient::~HttpClient() {
    // A fetch still under way finds no transfer when it ends, and closes itself.
    for (auto& [key, transfer] : running_)
        if (transfer->fetch) transfer->fetch->userData = nullptr;
    running_.clear();
    waiting_.clear();
}

std::shared_ptr<const HttpExchange> HttpClient::Send(
    HttpRequest request, std::function<void(const HttpResponse&)> onDone) {
    ++started_;
    auto transfer = std::make_unique<Transfer>();
    transfer->onDone = std::move(onDone);
    transfer->maxBody = settings_.maxBodyBytes;
    std::shared_ptr<const HttpExchange> exchange = transfer->exchange;
    if (std::string why = RefusalOf(request); !why.empty()) {
        Refuse(std::move(transfer), why);
        return exchange;
    }
    if (!request.contentType.empty()) {
        transfer->headerText.push_back("Content-Type");
        transfer->headerText.push_back(request.contentType);
    }
    for (const auto& [name, value] : request.headers) {
        if (IsForbiddenHeader(name)) continue;
        transfer->headerText.push_back(name);
        transfer->headerText.push_back(value);
    }
    for (const std::string& text : transfer->headerText)
        transfer->headerList.push_back(text.c_str());
    transfer->headerList.push_back(nullptr);
    transfer->request = std::move(request);
    waiting_.push_back(std::move(transfer));
    return exchange;
}

void HttpClient::StartWaiting() {
    const size_t count = std::min(waiting_.size(), std::max<size_t>(1, settings_.maxStartsPerPump));
    for (size_t i = 0; i < count; ++i) {
        std::unique_ptr<Transfer>& transfer = waiting_[i];
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        const std::string method = transfer->request.method == "POST" ? "POST" : "GET";
        std::snprintf(attr.requestMethod, sizeof attr.requestMethod, "%s", method.c_str());
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = static_cast<unsigned long>(settings_.totalTimeoutSeconds * 1000);
        attr.requestHeaders = transfer->headerList.data();
        if (method == "POST") {
            attr.requestData = transfer->request.body.data();
            attr.requestDataSize = transfer->request.body.size();
        }
        attr.userData = transfer.get();
        attr.onsuccess = &Transfer::OnEnd;
        attr.onerror = &Transfer::OnEnd;
        transfer->fetch = emscripten_fetch(&attr, transfer->request.url.c_str());
        if (!transfer->fetch && !transfer->ended) {
            Refuse(std::move(transfer), "the request could not be started");
            continue;
        }
        void* key = transfer.get();
        running_[key] = std::move(transfer);
    }
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(count));
}

void HttpClient::Refuse(std::unique_ptr<Transfer> transfer, std::string why) {
    HttpResponse& r = transfer->exchange->response_;
    r.networkError = true;
    r.error = std::move(why);
    refused_.push_back(std::move(transfer));
}

void HttpClient::Finish(Transfer&, int) {}

void HttpClient::Pump() {
    StartWaiting();
    std::vector<std::unique_ptr<Transfer>> done;
    done.swap(refused_);
    for (auto it = running_.begin(); it != running_.end();) {
        if (!it->second->ended) {
            ++it;
            continue;
        }
        done.push_back(std::move(it->second));
        it = running_.erase(it);
    }
    // Completions run last: one may start new requests.
    for (auto& transfer : done) {
        transfer->exchange->finished_ = true;
        if (transfer->onDone) transfer->onDone(transfer->exchange->response_);
    }
}

// The browser answers between frames, never while this code runs: there is nothing to wait on.
void HttpClient::WaitForActivity(int) {}

std::size_t HttpClient::inFlight() const {
    return running_.size() + refused_.size();
}

}  // namespace platform
