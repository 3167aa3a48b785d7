#include <emscripten/fetch.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/EngineInternal.h"
#include "engine/Http.h"

// The HTTP client in the browser: the page's fetch, which keeps the cookies itself.
namespace engine {
namespace {

struct Transfer {
    emscripten_fetch_t* fetch = nullptr;
    bool done = false;
    HttpCallback onAnswer;
    HttpResponse response;
    // What the fetch reads until it finishes.
    std::string body;
    std::vector<std::string> headerParts;
    std::vector<const char*> headerPointers;
};

std::vector<std::unique_ptr<Transfer>>& transfers() {
    static auto& list = *new std::vector<std::unique_ptr<Transfer>>;
    return list;
}

void settle(emscripten_fetch_t* fetch, bool succeeded) {
    auto* t = static_cast<Transfer*>(fetch->userData);
    t->response.succeeded = succeeded;
    t->response.status = fetch->status;
    if (fetch->data && fetch->numBytes > 0) t->response.body.assign(fetch->data, size_t(fetch->numBytes));
    if (!succeeded) t->response.error = fetch->statusText[0] ? fetch->statusText : "the request failed";
    t->done = true;
    t->fetch = nullptr;
    emscripten_fetch_close(fetch);
}

void onSuccess(emscripten_fetch_t* fetch) {
    settle(fetch, true);
}

// Any status counts as a completed transfer, as on the desktop; status 0 is a failed one.
void onError(emscripten_fetch_t* fetch) {
    settle(fetch, fetch->status != 0);
}

bool isWebAddress(const std::string& url) {
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

}  // namespace

void httpSend(const HttpRequest& request, HttpCallback onAnswer) {
    auto t = std::make_unique<Transfer>();
    t->onAnswer = std::move(onAnswer);
    if (!isWebAddress(request.url)) {
        // Still answered on a later frame, never inside this call.
        t->response.error = "only http and https addresses are fetched";
        t->done = true;
        transfers().push_back(std::move(t));
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, request.method == HttpRequest::Method::Post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = unsigned(request.timeoutSeconds > 0 ? request.timeoutSeconds * 1000 : 0);
    attr.onsuccess = onSuccess;
    attr.onerror = onError;
    attr.userData = t.get();
    for (const std::string& header : request.headers) {
        const size_t colon = header.find(':');
        if (colon == std::string::npos) continue;
        const size_t value = header.find_first_not_of(' ', colon + 1);
        t->headerParts.push_back(header.substr(0, colon));
        t->headerParts.push_back(value == std::string::npos ? "" : header.substr(value));
    }
    for (const std::string& part : t->headerParts) t->headerPointers.push_back(part.c_str());
    t->headerPointers.push_back(nullptr);
    attr.requestHeaders = t->headerPointers.data();
    if (request.method == HttpRequest::Method::Post) {
        t->body = request.body;
        attr.requestData = t->body.data();
        attr.requestDataSize = t->body.size();
    }
    Transfer* sent = t.get();
    transfers().push_back(std::move(t));
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, request.url.c_str());
    if (!sent->done) sent->fetch = fetch;  // a fetch refused at once has settled already
}

int httpPendingCount() {
    return int(transfers().size());
}

// The page cannot block: answers arrive only between frames.
bool httpWaitForTransfers(int) {
    for (const auto& t : transfers())
        if (!t->done) return false;
    return true;
}

void deliverHttpAnswers() {
    auto& list = transfers();
    if (list.empty()) return;
    // Answer the finished ones in the order they were sent; callbacks may send new requests.
    std::vector<std::unique_ptr<Transfer>> done;
    for (auto& t : list)
        if (t->done) done.push_back(std::move(t));
    std::erase(list, nullptr);
    for (auto& t : done)
        if (t->onAnswer) t->onAnswer(t->response);
}

void httpShutdown() {
    for (auto& t : transfers()) {
        if (t->fetch) {
            // Closing a fetch under way cancels it without calling back.
            emscripten_fetch_close(t->fetch);
            t->fetch = nullptr;
        }
    }
    transfers().clear();
}

}  // namespace engine
