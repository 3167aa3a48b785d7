#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The HTTP client (libcurl). Transfers run without blocking the frame; each answer is delivered
// on a later frame, at the input stage, never inside httpSend. Cookies are kept in memory and
// shared by every request.
struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    std::string url;
    std::string body;                  // POST body
    std::vector<std::string> headers;  // "Name: value"
    long timeoutSeconds = 15;
};

struct HttpResponse {
    bool succeeded = false;  // the transfer completed (any status)
    long status = 0;
    std::string body;
    std::string error;
};

using HttpCallback = std::function<void(const HttpResponse& response)>;

void httpSend(const HttpRequest& request, HttpCallback onAnswer);
int httpPendingCount();
// Blocks until every transfer has finished or the timeout passed; the answers are then delivered
// by the next frame. For tools and tests that wait on a local server.
bool httpWaitForTransfers(int timeoutMs);
// Drops every transfer without answering (at shutdown).
void httpShutdown();

}  // namespace engine
