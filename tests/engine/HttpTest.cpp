#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <thread>

#include "EngineTestSupport.h"

using namespace engine;

namespace {

// A one-thread HTTP server on 127.0.0.1 that answers a fixed number of connections.
class LocalServer {
public:
    explicit LocalServer(int connections) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(listener_, 8);
        socklen_t length = sizeof(address);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this, connections] {
            for (int i = 0; i < connections; ++i) serveOne();
        });
    }
    ~LocalServer() {
        thread_.join();
        close(listener_);
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    void serveOne() {
        pollfd waiting{listener_, POLLIN, 0};
        if (poll(&waiting, 1, 10000) <= 0) return;
        int client = accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        std::string request;
        char buffer[4096];
        size_t headerEnd = std::string::npos;
        size_t needed = 0;
        while (true) {
            if (headerEnd == std::string::npos &&
                (headerEnd = request.find("\r\n\r\n")) != std::string::npos) {
                std::string length = header(request, "Content-Length").value_or("0");
                needed = headerEnd + 4 + std::stoul(length);
            }
            if (headerEnd != std::string::npos && request.size() >= needed) break;
            ssize_t got = recv(client, buffer, sizeof(buffer), 0);
            if (got <= 0) break;
            request.append(buffer, size_t(got));
        }
        std::string answer;
        if (request.rfind("GET /picture ", 0) == 0) {
            answer = reply("200 OK", "Set-Cookie: session=abc\r\n", "hello");
        } else if (request.rfind("POST /url ", 0) == 0) {
            std::string body = headerEnd == std::string::npos ? "" : request.substr(headerEnd + 4);
            answer =
                reply("200 OK", "", "cookie=" + header(request, "Cookie").value_or("") + ";body=" + body);
        } else {
            answer = reply("404 Not Found", "", "no");
        }
        send(client, answer.data(), answer.size(), 0);
        close(client);
    }
    static std::optional<std::string> header(const std::string& request, const std::string& name) {
        size_t at = request.find("\r\n" + name + ": ");
        if (at == std::string::npos) return std::nullopt;
        size_t start = at + name.size() + 4;
        return request.substr(start, request.find("\r\n", start) - start);
    }
    static std::string reply(const std::string& status, const std::string& extra, const std::string& body) {
        return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n" + extra + "\r\n" + body;
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

HttpRequest get(const std::string& url) {
    HttpRequest request;
    request.url = url;
    return request;
}

HttpRequest post(const std::string& url, const std::string& body) {
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = url;
    request.body = body;
    return request;
}

class HttpTest : public enginetest::StageTest {
protected:
    // Sends, waits for the transfer, and lets the next frame deliver the answer.
    std::optional<HttpResponse> exchange(const HttpRequest& request) {
        std::optional<HttpResponse> answer;
        httpSend(request, [&](const HttpResponse& response) { answer = response; });
        EXPECT_FALSE(answer.has_value());  // never inside the call
        EXPECT_TRUE(httpWaitForTransfers(10000));
        EXPECT_FALSE(answer.has_value());  // nor before a frame
        runFrames(1);
        return answer;
    }
};

}  // namespace

TEST_F(HttpTest, GetAndPostAgainstALocalServerShareCookies) {
    LocalServer server(3);
    auto picture = exchange(get(server.url("/picture")));
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->succeeded);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(picture->body, "hello");

    auto link = exchange(post(server.url("/url"), "user_no=42"));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->status, 200);
    EXPECT_EQ(link->body, "cookie=session=abc;body=user_no=42");

    auto missing = exchange(get(server.url("/missing")));
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->succeeded);
    EXPECT_EQ(missing->status, 404);
    EXPECT_EQ(httpPendingCount(), 0);
}

TEST_F(HttpTest, FailuresAreAnsweredToo) {
    // A port with nobody listening.
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";

    auto refused = exchange(get(url));
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->succeeded);
    EXPECT_FALSE(refused->error.empty());

    // Only web addresses are fetched.
    auto local = exchange(get("file:///etc/hostname"));
    ASSERT_TRUE(local);
    EXPECT_FALSE(local->succeeded);
    EXPECT_TRUE(local->body.empty());
}
