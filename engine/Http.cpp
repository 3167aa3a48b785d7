/*
 * Runs HTTP requests on one libcurl multi handle that moves forward only when the frame loop or a
 * waiting caller drives it. httpSend sets up a transfer and queues it; deliverHttpAnswers performs
 * pending work, releases the handles of finished transfers and then calls their callbacks. A null
 * easy handle marks a transfer as ready to answer, both for completed requests and for ones that
 * could not start. The state has no lock, so all calls belong on one thread.
 */
#include "engine/Http.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/EngineInternal.h"

namespace engine {
namespace {

// libcurl keeps raw pointers to this object and its error buffer, so it lives on the heap, where
// its address stays the same when the vector grows.
struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpCallback onAnswer;
    HttpResponse response;
    char error[CURL_ERROR_SIZE] = {};
};

struct HttpState {
    CURLM* multi = nullptr;
    CURLSH* share = nullptr;  // the cookie jar, in memory
    std::vector<std::unique_ptr<Transfer>> transfers;
};

HttpState& http() {
    static HttpState& state = *new HttpState;
    return state;
}

bool start() {
    HttpState& h = http();
    if (h.multi) return true;
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return false;
    h.multi = curl_multi_init();
    h.share = curl_share_init();
    if (h.share) curl_share_setopt(h.share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    return h.multi != nullptr;
}

// libcurl may call this many times for one body; returning a count other than the bytes given
// would abort the transfer.
size_t appendBody(char* data, size_t size, size_t count, void* user) {
    static_cast<Transfer*>(user)->response.body.append(data, size * count);
    return size * count;
}

// The easy handle leaves the multi handle before it is destroyed, and the header list is freed
// last because the easy handle refers to it.
void finish(Transfer& t) {
    curl_multi_remove_handle(http().multi, t.easy);
    curl_easy_cleanup(t.easy);
    curl_slist_free_all(t.headers);
    t.easy = nullptr;
    t.headers = nullptr;
}

}  // namespace

void httpSend(const HttpRequest& request, HttpCallback onAnswer) {
    auto t = std::make_unique<Transfer>();
    t->onAnswer = std::move(onAnswer);
    if (!start() || !(t->easy = curl_easy_init())) {
        // Still answered on a later frame, never inside this call.
        t->response.error = "the HTTP client cannot start";
        http().transfers.push_back(std::move(t));
        return;
    }
    CURL* easy = t->easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // Only web addresses: no file:// or other schemes, and no redirects into them.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, request.timeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
    if (http().share) curl_easy_setopt(easy, CURLOPT_SHARE, http().share);
    if (request.method == HttpRequest::Method::Post) {
        // The size goes first: COPYPOSTFIELDS copies that many bytes at once, so a body containing
        // zero bytes is sent whole.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, long(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }
    for (const std::string& header : request.headers)
        t->headers = curl_slist_append(t->headers, header.c_str());
    if (t->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    curl_multi_add_handle(http().multi, easy);
    http().transfers.push_back(std::move(t));
}

int httpPendingCount() {
    return int(http().transfers.size());
}

bool httpWaitForTransfers(int timeoutMs) {
    HttpState& h = http();
    if (!h.multi) return true;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        int running = 0;
        curl_multi_perform(h.multi, &running);
        // Finished transfers stay queued in the multi handle until deliverHttpAnswers reads them.
        if (running == 0) return true;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        curl_multi_poll(h.multi, nullptr, 0, int(std::min<long>(left.count(), 50)), nullptr);
    }
}

void deliverHttpAnswers() {
    HttpState& h = http();
    if (h.transfers.empty()) return;
    if (h.multi) {
        int running = 0;
        curl_multi_perform(h.multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(h.multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
            // Read before finish, because removing the handle makes the message invalid.
            CURLcode result = message->data.result;
            t->response.succeeded = result == CURLE_OK;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &t->response.status);
            if (result != CURLE_OK) t->response.error = t->error[0] ? t->error : curl_easy_strerror(result);
            finish(*t);
        }
    }
    // Answer the finished ones in the order they were sent; callbacks may send new requests.
    std::vector<std::unique_ptr<Transfer>> done;
    for (auto& t : h.transfers)
        if (!t->easy) done.push_back(std::move(t));
    // Moving out left null entries; erasing them keeps the others in sending order.
    std::erase(h.transfers, nullptr);
    // Looping over the local list lets a callback's httpSend grow h.transfers without disturbing
    // this iteration.
    for (auto& t : done)
        if (t->onAnswer) t->onAnswer(t->response);
}

void httpShutdown() {
    HttpState& h = http();
    // Easy handles go before the multi handle and the share they use. The pointers nulled at the
    // end let a later httpSend start the client again.
    for (auto& t : h.transfers)
        if (t->easy) finish(*t);
    h.transfers.clear();
    if (h.multi) {
        curl_multi_cleanup(h.multi);
        if (h.share) curl_share_cleanup(h.share);
        curl_global_cleanup();
    }
    h.multi = nullptr;
    h.share = nullptr;
}

}  // namespace engine
