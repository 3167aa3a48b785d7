/*
 * Sends HTTP requests from a headless stage to a server on the loopback address and checks what
 * comes back. Each request goes through one helper that sends it, blocks until the transfer is
 * over and then runs a frame, because the callback is delivered by a frame and not by the
 * transfer. The tests share the stage opened and closed by the fixture, and one of them also
 * relies on a cookie that carries over between its requests.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "EngineTestSupport.h"
#include "tests/support/LocalHttpServer.h"

using namespace engine;
using testsupport::LocalHttpServer;

namespace {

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
        // The callback writes to this local by reference, so the answer has to arrive before the
        // function returns. An empty result means that no callback ran, which callers check with
        // ASSERT_TRUE before they dereference it.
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
    LocalHttpServer server;
    server.serve({{"GET /picture",
                   [](const LocalHttpServer::Request&) {
                       return LocalHttpServer::Reply{200, "hello", "Set-Cookie: session=abc\r\n"};
                   }},
                  {"POST /url",
                   [](const LocalHttpServer::Request& request) {
                       return LocalHttpServer::Reply{
                           200, "cookie=" + request.header("Cookie").value_or("") + ";body=" + request.body};
                   }}},
                 3);
    auto picture = exchange(get(server.url("/picture")));
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->succeeded);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(picture->body, "hello");

    // The order matters: the earlier answer set session=abc, and nothing here adds a Cookie
    // header, so the client must have kept it. The handler echoes it in front of the posted body.
    auto link = exchange(post(server.url("/url"), "user_no=42"));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->status, 200);
    EXPECT_EQ(link->body, "cookie=session=abc;body=user_no=42");

    // No route matches this path. A 404 is still a completed transfer, so succeeded stays true and
    // only the status tells the difference.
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
    // The port is left at 0, so bind picks a free one and getsockname reads it back in network
    // byte order. Closing the socket leaves that port without a listener.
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
    // A refused scheme follows the same timing as a real transfer: exchange has already checked
    // that the callback ran neither inside the call nor before the frame.
    ASSERT_TRUE(local);
    EXPECT_FALSE(local->succeeded);
    EXPECT_TRUE(local->body.empty());
}
