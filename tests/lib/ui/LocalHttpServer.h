/*
 * Answers HTTP requests on a loopback port with canned replies, so code under test can make real
 * requests. Construction already listens; serve() then starts a thread that takes the connections
 * one after another, and join() waits for it. Routes and the POST body are shared with that thread
 * without a lock, so read the body only after join().
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <string>
#include <thread>

namespace uitest {

// A one-thread HTTP server on 127.0.0.1 for a fixed number of connections. Each request line
// ("GET /path" or "POST /path") is looked up in the routes; anything else is a 404.
class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
    };

    // Port 0 lets the kernel choose. url() works from here on, and early clients wait in the
    // listen queue until serve().
    LocalHttpServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(listener_, 8);
        socklen_t length = sizeof(address);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~LocalHttpServer() {
        // Joined before the listener closes, because the thread still polls it. Each connection
        // that does not come can hold this up for ten seconds.
        if (thread_.joinable()) thread_.join();
        close(listener_);
    }
    // Answers `connections` requests from the routes, on a thread of its own.
    void serve(std::map<std::string, Reply> routes, int connections) {
        // Must be set before the thread starts, which is what makes the map visible to it.
        routes_ = std::move(routes);
        thread_ = std::thread([this, connections] {
            for (int i = 0; i < connections; ++i) serveOne();
        });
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
        if (poll(&waiting, 1, 10000) <= 0) return;
        int client = accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        std::string request;
        char buffer[4096];
        // Stays at npos until the header's end is found, so reading goes on. With the blank line
        // at 56 and a length of 5 it becomes 56 + 4 + 5 = 65.
        size_t needed = std::string::npos;
        while (request.size() < needed) {
            ssize_t got = recv(client, buffer, sizeof(buffer), 0);
            if (got <= 0) break;
            request.append(buffer, size_t(got));
            size_t headerEnd = request.find("\r\n\r\n");
            if (headerEnd != std::string::npos && needed == std::string::npos) {
                // Matched by exact case; 16 is the length of this text. A match beyond the header
                // belongs to the body and counts as length 0.
                size_t at = request.find("Content-Length: ");
                size_t length =
                    at == std::string::npos || at > headerEnd ? 0 : std::stoul(request.substr(at + 16));
                needed = headerEnd + 4 + length;
            }
        }
        // Cuts at the second space: "GET /a HTTP/1.1" becomes "GET /a", the form of the route
        // keys.
        std::string line = request.substr(0, request.find(' ', request.find(' ') + 1));
        if (line.rfind("POST ", 0) == 0) postBody_ = request.substr(request.find("\r\n\r\n") + 4);
        auto route = routes_.find(line);
        Reply reply = route == routes_.end() ? Reply{404, "no"} : route->second;
        std::string answer = "HTTP/1.1 " + std::to_string(reply.status) +
                             " X\r\nContent-Length: " + std::to_string(reply.body.size()) +
                             "\r\nConnection: close\r\n\r\n" + reply.body;
        send(client, answer.data(), answer.size(), 0);
        close(client);
    }

    std::map<std::string, Reply> routes_;
    int listener_ = -1;
    int port_ = 0;
    std::string postBody_;
    std::thread thread_;
};

}  // namespace uitest
