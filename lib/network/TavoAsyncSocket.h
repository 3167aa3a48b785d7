#pragma once
#include <netinet/in.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/Object.h"

namespace TavoLib::Network {

inline constexpr int MAX_RECV_BUF = 20480;

// A TCP client: one thread per connection connects and receives, and every event reaches the
// subclass on the main thread from a per-frame tick. The tick runs only while a connection is
// under way. An error stands until disconnect(): the tick reports it again every frame. A peer
// close is no error: the state stays connected until the idle timeout or a failed send shows it.
class TavoAsyncSocket : public engine::Object {
public:
    enum State : int { STATE_IDLE = 0, STATE_CONNECTING = 1, STATE_CONNECTED = 2 };

    // Failures connect() returns and codes onError receives; no two share a value.
    enum Error : int8_t {
        ERROR_CONNECT_FAILED = -1,
        ERROR_NAME_UNRESOLVED = -2,
        ERROR_NO_SOCKET = -3,
        ERROR_NOT_IDLE = -4,
        ERROR_RECEIVE_FAILED = -5,  // also the idle timeout
        ERROR_THREAD_FAILED = -6,
        ERROR_CONNECT_TIMEOUT = -7,
        ERROR_PAUSED = -8,
        ERROR_RESUMED = -9,
    };

    static constexpr size_t kMaxHostLength = 99;

    // Puts the first IPv4 address of `host` into `address`; false when the name does not resolve.
    using Resolver = std::function<bool(const std::string& host, in_addr& address)>;
    // Replaces the system resolver (tests); an empty function restores it.
    static void setResolver(Resolver resolver);

    ~TavoAsyncSocket() override;
    // Stops the tick, wakes and joins the connection's thread, closes the socket and goes idle.
    // Returns 0.
    virtual int disconnect();
    // Blocking send on the socket; moves the idle deadline. Returns the count sent, or -1.
    virtual long send(const char* data, long length);

    // Returns an Error, or the state once the connection had up to a second to stand (1 or 2).
    int connect(const char* host, int port);
    bool isConnected() const;
    bool isIdle() const;
    // The host and port of the last connect() that got past the checks of its arguments.
    const std::string& host() const { return host_; }
    int port() const { return port_; }

    // Going to the background and back: reported to the subclass as ERROR_PAUSED (only while a
    // connection is under way) and ERROR_RESUMED.
    void pause();
    void resume();

protected:
    TavoAsyncSocket();

    virtual void onConnected() = 0;
    virtual void onError(int8_t code) = 0;
    // `data` stays valid until the call returns.
    virtual void onReceive(const char* data, long length) = 0;

    // Seconds from connect() to the connect timeout, and from the last delivery or send to the
    // idle timeout.
    int64_t connectTimeout_ = 30;
    int64_t idleTimeout_ = 20;

private:
    // What the thread hands to the tick. Bytes have their own kind beside their count: a count of
    // 2 would read as "connected".
    enum Event : int {
        EVENT_NONE = 0,
        EVENT_RECEIVED = 1,
        EVENT_CONNECTED = 2,
        EVENT_CONNECT_FAILED = -1,
        EVENT_RECEIVE_FAILED = -5,
    };

    void tick();
    void deliver(long length);
    void receiveLoop(int socket, sockaddr_in address, int wakeReader);
    // On the connection's thread: until the tick has taken the event; false when disconnecting.
    bool waitForTick(std::unique_lock<std::mutex>& lock);
    bool openDescriptors();
    void closeDescriptors();

    std::string host_;
    int port_ = 0;
    int socket_ = -1;
    // disconnect() writes to this pipe to wake the thread from its poll.
    int wakeReader_ = -1;
    int wakeWriter_ = -1;
    // Written by the thread only while event_ is none; read by the tick only while it is not.
    std::unique_ptr<char[]> receiveBuffer_;
    // Main thread only.
    int64_t deadline_ = 0;
    uint64_t disconnects_ = 0;
    std::thread receiver_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    // Guarded by mutex_.
    int state_ = STATE_IDLE;
    Event event_ = EVENT_NONE;
    long receivedLength_ = 0;  // bytes waiting in receiveBuffer_
    bool stopping_ = false;
};

}  // namespace TavoLib::Network
