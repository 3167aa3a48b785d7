/*
 * Answers HTTP requests from a table of handlers on a background thread, so that a client in the
 * same process can be tested over a real socket. The constructor already listens, so url() is
 * valid at once and early clients wait in the queue. serve() stores the routes and starts the
 * thread, which reads a request, looks up its line and sends the reply, one connection after
 * another. What the thread has recorded may be read after join().
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace testsupport {

// A one-thread HTTP server on 127.0.0.1 for a fixed number of connections. Each request line
// ("GET /path" or "POST /path") is looked up in the routes; anything else is a 404 "no".
class LocalHttpServer {
public:
    struct Request {
        std::string head;  // request line and headers
        std::string body;
        std::optional<std::string> header(const std::string& name) const {
            // The leading line break keeps "Length" from matching inside "Content-Length" and
            // skips the request line. It makes the needle four characters longer than the name,
            // hence the + 4. The spelling must match the peer's exactly.
            size_t at = head.find("\r\n" + name + ": ");
            if (at == std::string::npos) return std::nullopt;
            size_t start = at + name.size() + 4;
            return head.substr(start, head.find("\r\n", start) - start);
        }
    };
    struct Reply {
        Reply(int status, std::string body, std::string headers = "")
            : status(status), body(std::move(body)), headers(std::move(headers)) {}
        int status;
        std::string body;
        std::string headers;  // extra header lines, each ending in "\r\n"
    };
    using Handler = std::function<Reply(const Request&)>;

    LocalHttpServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port is still 0 here, so the system picks a free one. getsockname below reads back
        // which.
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(listener_, 8);
        socklen_t length = sizeof(address);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~LocalHttpServer() {
        // Destroying a joinable std::thread ends the program, and the thread still uses listener_,
        // so the join has to come before the close.
        if (thread_.joinable()) thread_.join();
        close(listener_);
    }
    // Answers `connections` requests from the routes, on a thread of its own.
    void serve(std::map<std::string, Handler> routes, int connections) {
        routes_ = std::move(routes);
        thread_ = std::thread([this, connections] {
            for (int i = 0; i < connections; ++i) serveOne();
        });
    }
    // The same with fixed answers.
    void serve(const std::map<std::string, Reply>& replies, int connections) {
        std::map<std::string, Handler> routes;
        // Captures a copy, since the thread may call the handler after the caller's map is gone.
        for (const auto& [line, reply] : replies) routes[line] = [reply](const Request&) { return reply; };
        serve(std::move(routes), connections);
    }
    void join() { thread_.join(); }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // The body of the last POST (read after join).
    const std::string& lastPostBody() const { return postBody_; }

private:
    void serveOne() {
        pollfd waiting{listener_, POLLIN, 0};
        // Waits at most ten seconds, so that a client that stays away cannot block join() for
        // good. The timeout uses up one of the counted connections.
        if (poll(&waiting, 1, 10000) <= 0) return;
        int client = accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        Request request = receive(client);
        // Cuts at the second space: "GET /a HTTP/1.1" becomes "GET /a". A query string stays part
        // of the key.
        std::string line = request.head.substr(0, request.head.find(' ', request.head.find(' ') + 1));
        if (line.rfind("POST ", 0) == 0) postBody_ = request.body;
        auto route = routes_.find(line);
        Reply reply = route == routes_.end() ? Reply{404, "no"} : route->second(request);
        std::string answer = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) +
                             "\r\nContent-Length: " + std::to_string(reply.body.size()) +
                             "\r\nConnection: close\r\n" + reply.headers + "\r\n" + reply.body;
        send(client, answer.data(), answer.size(), 0);
        close(client);
    }
    // Reads the head, then as much body as Content-Length says (or until the peer stops).
    static Request receive(int client) {
        std::string bytes;
        char buffer[4096];
        size_t headEnd = std::string::npos;
        size_t needed = std::string::npos;
        // The size needed is unknown until the blank line arrives, so the loop starts with the
        // largest value. With the blank line at 60 and a Content-Length of 5 it becomes 69.
        // Without that header the body counts as empty.
        while (bytes.size() < needed) {
            ssize_t got = recv(client, buffer, sizeof(buffer), 0);
            if (got <= 0) break;
            bytes.append(buffer, size_t(got));
            if (headEnd == std::string::npos && (headEnd = bytes.find("\r\n\r\n")) != std::string::npos) {
                Request head{bytes.substr(0, headEnd + 2), ""};
                needed = headEnd + 4 + std::stoul(head.header("Content-Length").value_or("0"));
            }
        }
        if (headEnd == std::string::npos) return {bytes, ""};
        // The head keeps its last line break, so that header() finds an end for the last value
        // too.
        return {bytes.substr(0, headEnd + 2), bytes.substr(headEnd + 4)};
    }
    static std::string reason(int status) {
        switch (status) {
            case 200:
                return "OK";
            case 404:
                return "Not Found";
            default:
                return "Status";
        }
    }

    std::map<std::string, Handler> routes_;
    int listener_ = -1;
    int port_ = 0;
    // Written by the server thread without a lock; join() is what makes reading it safe.
    std::string postBody_;
    std::thread thread_;
};

}  // namespace testsupport
