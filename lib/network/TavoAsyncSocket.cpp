/*
 * Runs one TCP connection at a time between the main thread and a receiving thread. connect()
 * resolves the host, opens the descriptors and starts the thread, which connects and then reads
 * block by block into a shared buffer. The two sides meet in one event slot under the mutex: the
 * thread fills it and waits, and the tick calls the subclass hook and empties it, except after an
 * error. A stop flag and a wake pipe let disconnect() end the thread while it waits. An error does
 * not bring the state back to idle, so disconnect() must come before the next connect().
 */
#include "lib/network/TavoAsyncSocket.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

#include "engine/Scheduler.h"
#include "platform/Clock.h"

namespace TavoLib::Network {
namespace {

// How long connect() gives a connection to stand before it returns "connecting".
constexpr std::chrono::seconds kHandOffWait{1};
constexpr const char* kTickKey = "TavoAsyncSocket.tick";

// Asks for AF_INET only, so the cast to sockaddr_in holds. The address is already in network byte
// order and goes into the socket address as it is.
bool resolveFirstIPv4(const std::string& host, in_addr& address) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return false;
    address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    ::freeaddrinfo(found);
    return true;
}

TavoAsyncSocket::Resolver& activeResolver() {
    static TavoAsyncSocket::Resolver resolver = resolveFirstIPv4;
    return resolver;
}

// Descriptors stay out of spawned programs; a socket starts non-blocking so its connect can be
// woken.
bool prepareDescriptor(int descriptor, bool nonBlocking) {
    if (::fcntl(descriptor, F_SETFD, FD_CLOEXEC) != 0) return false;
    return !nonBlocking || ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) | O_NONBLOCK) == 0;
}

void closeDescriptor(int& descriptor) {
    if (descriptor >= 0) ::close(descriptor);
    descriptor = -1;
}

// Waits until `socket` is ready for `events`; false when the wake pipe was written or poll failed.
bool waitReady(int socket, short events, int wakeReader) {
    pollfd watched[2] = {{socket, events, 0}, {wakeReader, POLLIN, 0}};
    while (::poll(watched, 2, -1) < 0)
        if (errno != EINTR) return false;
    // The wake byte is never read, so the pipe stays readable and a stop wins even when the socket
    // is ready too.
    return watched[1].revents == 0;
}

// Connects the non-blocking socket, then makes it blocking for the main thread's sends.
bool connectStream(int socket, const sockaddr_in& address, int wakeReader) {
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (errno != EINPROGRESS && errno != EINTR) return false;
        if (!waitReady(socket, POLLOUT, wakeReader)) return false;
        // POLLOUT also comes when the connect has failed, so SO_ERROR tells which it was.
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) return false;
    }
    int flags = ::fcntl(socket, F_GETFL);
    return flags >= 0 && ::fcntl(socket, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

long receiveSome(int socket, char* buffer, int wakeReader) {
    // The socket is blocking by now, so the wait happens in poll, where the wake pipe can end it.
    // The result is a positive count, 0 for a peer close, or -1 for a wake or a failure.
    if (!waitReady(socket, POLLIN, wakeReader)) return -1;
    long received;
    do received = ::recv(socket, buffer, MAX_RECV_BUF, 0);
    while (received < 0 && errno == EINTR);
    return received;
}

}  // namespace

void TavoAsyncSocket::setResolver(Resolver resolver) {
    activeResolver() = resolver ? std::move(resolver) : Resolver(resolveFirstIPv4);
}

TavoAsyncSocket::TavoAsyncSocket() : receiveBuffer_(std::make_unique<char[]>(MAX_RECV_BUF)) {
    engine::scheduleFor(
        this, kTickKey, [this](float) { tick(); }, 0, true);
}

TavoAsyncSocket::~TavoAsyncSocket() {
    TavoAsyncSocket::disconnect();
    engine::unscheduleAllFor(this);
}

int TavoAsyncSocket::connect(const char* host, int port) {
    if (!isIdle()) return ERROR_NOT_IDLE;
    // Looks at 100 bytes at most: a name of 99 passes, one of 100 is refused.
    if (!host || ::strnlen(host, kMaxHostLength + 1) > kMaxHostLength || port < 1 || port > 65535)
        return ERROR_NAME_UNRESOLVED;
    host_ = host;
    port_ = port;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    if (!activeResolver()(host_, address.sin_addr)) return ERROR_NAME_UNRESOLVED;
    if (!openDescriptors()) return ERROR_NO_SOCKET;

    {
        // Set before the thread starts, so this cannot overwrite the state the thread stores.
        std::lock_guard lock(mutex_);
        state_ = STATE_CONNECTING;
    }
    deadline_ = platform::now() + connectTimeout_;
    try {
        // The thread gets its own copies of the descriptors and the address, so it does not read
        // members that the main thread changes.
        receiver_ = std::thread(&TavoAsyncSocket::receiveLoop, this, socket_, address, wakeReader_);
    } catch (const std::system_error&) {
        disconnect();
        return ERROR_THREAD_FAILED;
    }
    int state;
    {
        std::unique_lock lock(mutex_);
        // A failed connect leaves the state at connecting and only sets the event, so the event
        // has to end the wait too. connect() then returns 1 and the tick reports the failure.
        changed_.wait_for(lock, kHandOffWait,
                          [this] { return state_ != STATE_CONNECTING || event_ != EVENT_NONE; });
        state = state_;
    }
    engine::resumeTarget(this);
    return state;
}

int TavoAsyncSocket::disconnect() {
    engine::pauseTarget(this);
    {
        // The event is cleared together with setting the stop flag, so the thread must check the
        // flag to tell a stop from a hand-back.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        state_ = STATE_IDLE;
        event_ = EVENT_NONE;
        receivedLength_ = 0;
    }
    changed_.notify_all();
    if (wakeWriter_ >= 0) {
        const char wake = 1;
        while (::write(wakeWriter_, &wake, 1) < 0 && errno == EINTR) {
        }
    }
    if (socket_ >= 0) ::shutdown(socket_, SHUT_RDWR);
    // Joined before the close, so no thread reads a descriptor number that may be reused.
    if (receiver_.joinable()) receiver_.join();
    closeDescriptors();
    {
        std::lock_guard lock(mutex_);
        stopping_ = false;
    }
    deadline_ = 0;
    ++disconnects_;
    return 0;
}

long TavoAsyncSocket::send(const char* data, long length) {
    if (socket_ < 0 || !data || length < 0) return -1;
    // No SIGPIPE when the peer has gone: the failure comes back as -1.
    long sent = ::send(socket_, data, size_t(length), MSG_NOSIGNAL);
    deadline_ = platform::now() + idleTimeout_;
    return sent;
}

// True as soon as the thread has connected, which can be before onConnected() has run.
bool TavoAsyncSocket::isConnected() const {
    std::lock_guard lock(mutex_);
    return state_ == STATE_CONNECTED;
}

bool TavoAsyncSocket::isIdle() const {
    std::lock_guard lock(mutex_);
    return state_ == STATE_IDLE;
}

void TavoAsyncSocket::pause() {
    if (!isIdle()) onError(ERROR_PAUSED);
}

void TavoAsyncSocket::resume() {
    onError(ERROR_RESUMED);
}

// The subclass is called with the mutex released, so a hook may disconnect (and join the thread).
void TavoAsyncSocket::tick() {
    bool connected = false;
    int8_t error = 0;
    long received = 0;
    {
        std::lock_guard lock(mutex_);
        bool deadlinePassed = deadline_ != 0 && platform::now() > deadline_;
        // A connect that finished late has already moved the state on, so it is still reported as
        // connected. With the default 30 seconds and a start at 100, the timeout needs a time
        // above 130.
        if (state_ == STATE_CONNECTING && deadlinePassed) {
            error = ERROR_CONNECT_TIMEOUT;
        } else if (event_ == EVENT_CONNECTED) {
            state_ = STATE_CONNECTED;
            event_ = EVENT_NONE;
            connected = true;
        } else if (event_ == EVENT_CONNECT_FAILED) {
            error = ERROR_CONNECT_FAILED;
        } else if (event_ == EVENT_RECEIVE_FAILED) {
            error = ERROR_RECEIVE_FAILED;
        } else if (event_ == EVENT_RECEIVED) {
            received = receivedLength_;
        } else if (deadlinePassed) {
            // Comes last, so bytes already waiting are delivered rather than timed out. Until the
            // first send or delivery this is still the deadline that connect() set.
            error = ERROR_RECEIVE_FAILED;
        }
    }
    if (connected) {
        changed_.notify_all();
        onConnected();
    } else if (error != 0) {
        onError(error);
    } else if (received > 0) {
        deliver(received);
    }
}

void TavoAsyncSocket::deliver(long length) {
    // A count and not the state, because the hook may disconnect and connect again. Emptying the
    // slot then would wipe an event of the new connection.
    uint64_t disconnectsBefore = disconnects_;
    // The thread waits for the hand-back below, so the buffer holds still during the call.
    onReceive(receiveBuffer_.get(), length);
    if (disconnects_ != disconnectsBefore) return;  // the hook ended this connection
    deadline_ = platform::now() + idleTimeout_;
    {
        // Emptying the slot lets the thread read on, so a tick delivers one block at most: 50000
        // waiting bytes take at least three ticks, 20480 + 20480 + 9040.
        std::lock_guard lock(mutex_);
        event_ = EVENT_NONE;
        receivedLength_ = 0;
    }
    changed_.notify_all();
}

void TavoAsyncSocket::receiveLoop(int socket, sockaddr_in address, int wakeReader) {
    bool connected = connectStream(socket, address, wakeReader);
    std::unique_lock lock(mutex_);
    if (stopping_) return;
    if (!connected) {
        event_ = EVENT_CONNECT_FAILED;
        changed_.notify_all();
        return;
    }
    state_ = STATE_CONNECTED;
    event_ = EVENT_CONNECTED;
    changed_.notify_all();
    while (waitForTick(lock)) {
        // Unlocked while waiting for bytes, or the tick would block on the mutex. The empty event
        // keeps the tick off the buffer meanwhile.
        lock.unlock();
        long received = receiveSome(socket, receiveBuffer_.get(), wakeReader);
        lock.lock();
        if (stopping_) return;
        // A peer close ends the thread with no event.
        if (received <= 0) {
            if (received < 0) event_ = EVENT_RECEIVE_FAILED;
            return;
        }
        event_ = EVENT_RECEIVED;
        receivedLength_ = received;
    }
}

bool TavoAsyncSocket::waitForTick(std::unique_lock<std::mutex>& lock) {
    changed_.wait(lock, [this] { return event_ == EVENT_NONE || stopping_; });
    return !stopping_;
}

bool TavoAsyncSocket::openDescriptors() {
    int wake[2];
    if (::pipe(wake) != 0) return false;
    wakeReader_ = wake[0];
    wakeWriter_ = wake[1];
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    bool ready = socket_ >= 0 && prepareDescriptor(socket_, true) && prepareDescriptor(wakeReader_, false) &&
                 prepareDescriptor(wakeWriter_, false);
    if (!ready) closeDescriptors();
    return ready;
}

void TavoAsyncSocket::closeDescriptors() {
    closeDescriptor(socket_);
    closeDescriptor(wakeReader_);
    closeDescriptor(wakeWriter_);
}

}  // namespace TavoLib::Network
