/*
 * Runs a TavoAsyncSocket subclass against real TCP peers on the loopback address and checks the
 * events its hooks record. Engine frames advance only when a test calls runFrames, directly or
 * through runFramesUntil, and timeouts are driven by setting the platform clock, so no test waits
 * out a real timeout. Most tests call connectTo first, which consumes the connected event and
 * hands back the accepted peer, then act on either end and compare the event list exactly.
 * Teardown destroys the socket before the resolver and clock are put back.
 */
#include "lib/network/TavoAsyncSocket.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/Object.h"
#include "engine/Stage.h"
#include "platform/Clock.h"

namespace {

using TavoLib::Network::MAX_RECV_BUF;
using TavoLib::Network::TavoAsyncSocket;
using namespace std::chrono_literals;

// Limit for one poll in milliseconds, so a peer that does nothing fails the check instead of
// hanging the run.
constexpr int kPollBoundMs = 5000;

// Turns each hook call into a line of text, so one vector comparison checks the kind, order and
// number of events. The fields have no lock: the tests count on hooks running on the thread that
// calls runFrames, pause or resume.
class RecordingSocket : public TavoAsyncSocket {
public:
    static RecordingSocket* create() {
        auto* socket = new RecordingSocket();
        // The pool keeps a hold of its own, so destroying the object takes both a release by the
        // test and a pool drain.
        socket->autorelease();
        return socket;
    }

    std::vector<std::string> events;  // "connected", "error -7", "receive 3"
    std::string received;
    std::vector<long> chunkSizes;
    // Read by onError and onReceive but not by onConnected, so connectTo still works while it is
    // set.
    bool disconnectInHooks = false;

protected:
    void onConnected() override { events.push_back("connected"); }
    void onError(int8_t code) override {
        // to_string promotes the int8_t to int, so code -7 gives "error -7" and not a raw
        // character.
        events.push_back("error " + std::to_string(code));
        if (disconnectInHooks) disconnect();
    }
    void onReceive(const char* data, long length) override {
        events.push_back("receive " + std::to_string(length));
        received.append(data, size_t(length));
        chunkSizes.push_back(length);
        // Comes last, so the data is already copied when the connection is torn down.
        if (disconnectInHooks) disconnect();
    }
};

// An owned descriptor.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    // The source is left at -1, so just one of the two objects closes the descriptor.
    Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Descriptor& operator=(Descriptor&& other) noexcept {
        // The descriptor held before the assignment passes to the source object and is closed when
        // that one is destroyed.
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~Descriptor() { reset(); }
    // May be called repeatedly: after the first close the value is -1 and later calls, including
    // the destructor's, do nothing.
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int get() const { return fd_; }

private:
    int fd_;
};

bool readable(int fd) {
    pollfd watched{fd, POLLIN, 0};
    // poll also returns 1 for a hang-up or an error, so true means that the next recv or accept
    // will not block, not that data is there. A timeout gives false.
    return ::poll(&watched, 1, kPollBoundMs) == 1;
}

// A loopback listener on a port of the system's choice.
class Listener {
public:
    // Binds with port 0, which makes the kernel pick a free port, then reads the choice back with
    // getsockname. If a step fails, port() is 0.
    explicit Listener(int backlog = 8) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        bool listening = ::bind(fd_.get(), reinterpret_cast<sockaddr*>(&address), size) == 0 &&
                         ::listen(fd_.get(), backlog) == 0 &&
                         ::getsockname(fd_.get(), reinterpret_cast<sockaddr*>(&address), &size) == 0;
        port_ = listening ? ntohs(address.sin_port) : 0;
    }
    int port() const { return port_; }
    Descriptor accept() {
        // Yields an empty Descriptor when no connection comes within the poll limit.
        return Descriptor(readable(fd_.get()) ? ::accept(fd_.get(), nullptr, nullptr) : -1);
    }
    // port_ keeps its value, but nothing listens there any more.
    void close() { fd_.reset(); }

private:
    Descriptor fd_;
    int port_ = 0;
};

// Uses a blocking connect, which returns once the kernel has finished the handshake, with no
// accept needed. Failure gives an empty Descriptor.
Descriptor connectPlainClient(int port) {
    Descriptor client(::socket(AF_INET, SOCK_STREAM, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(port));
    if (::connect(client.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) client.reset();
    return client;
}

// A listener whose accept queue is full, so a further connect stays pending: its SYNs are dropped.
struct StalledListener {
    // Linux lets one connection into the queue of a listener with backlog 0.
    Listener listener{0};
    // Takes that single place and is not accepted, so the queue stays full. It must be declared
    // after the listener, whose port its initializer reads.
    Descriptor queued = connectPlainClient(listener.port());
};

std::string readExactly(int fd, size_t count) {
    std::string text;
    char chunk[256];
    while (text.size() < count && readable(fd)) {
        // The cap on the read leaves bytes beyond `count` in the kernel for a later call. A
        // timeout, an end of stream or an error returns the shorter text collected so far.
        long got = ::recv(fd, chunk, std::min(sizeof chunk, count - text.size()), 0);
        if (got <= 0) break;
        text.append(chunk, size_t(got));
    }
    return text;
}

bool seesEnd(int fd) {
    char byte;
    // A recv of 0 means an orderly close by the other side. Unread data makes this false and loses
    // a byte of it, so read what is expected first.
    return readable(fd) && ::recv(fd, &byte, 1, 0) == 0;
}

int countEntries(const char* folder) {
    // The total includes "." and "..", and for /proc/self/fd also the descriptor opendir holds.
    // These extras are the same in each call, so only differences between two counts mean
    // anything.
    int count = 0;
    if (DIR* dir = ::opendir(folder)) {
        while (::readdir(dir)) ++count;
        ::closedir(dir);
    }
    return count;
}

// Open descriptors and running threads of this process.
struct ProcessLoad {
    // Both counts are taken when the object is built, so `ProcessLoad before;` is a snapshot and
    // comparing it with a new `ProcessLoad{}` shows what was left behind.
    int descriptors = countEntries("/proc/self/fd");
    int threads = countEntries("/proc/self/task");
    bool operator==(const ProcessLoad&) const = default;
};

// Holds one stage for the whole suite and a new socket for each test.
class TavoAsyncSocketTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::StageOptions options;
        options.drawing = false;
        ASSERT_TRUE(engine::openStage(options));
        // Sanitizer runtimes start a helper thread with the first thread; have it before counting.
        std::thread([] {}).join();
    }
    static void TearDownTestSuite() { engine::closeStage(); }

    void SetUp() override {
        // The timeout tests reckon from this value: a connection made without a further setNow
        // starts at 1000.
        platform::setNow(1000);
        socket = RecordingSocket::create();
    }
    void TearDown() override {
        socket.reset();
        // Destroys the socket here, while the test's clock and resolver are still in place.
        engine::drainAutoreleasePool();
        // A resolver outlives the test body that set it, and one of them captures a local by
        // reference, so it must be replaced before another test connects.
        TavoAsyncSocket::setResolver({});
        platform::setNow(std::nullopt);
    }

    // Frames until `done` holds, giving the connection's thread a bounded time to act.
    template <class Condition>
    bool runFramesUntil(Condition done) {
        // Runs a frame before the first check, so even a condition that already holds costs one
        // frame. The sleeps add up to at least five real seconds before it gives up.
        for (int attempt = 0; attempt < 5000; ++attempt) {
            engine::runFrames(1);
            if (done()) return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }

    // Connects to `listener` and takes the connected event; returns the accepted peer.
    Descriptor connectTo(Listener& listener) {
        // Needs an idle socket and an empty event list, since the list must equal exactly
        // "connected" below. The checks are EXPECT because gtest's ASSERT cannot be used in a
        // function that returns a value.
        EXPECT_EQ(socket->connect("127.0.0.1", listener.port()), TavoAsyncSocket::STATE_CONNECTED);
        Descriptor peer = listener.accept();
        EXPECT_GE(peer.get(), 0);
        EXPECT_TRUE(runFramesUntil([&] { return !socket->events.empty(); }));
        EXPECT_EQ(socket->events, std::vector<std::string>{"connected"});
        socket->events.clear();
        return peer;
    }

    engine::Retained<RecordingSocket> socket;
};

TEST_F(TavoAsyncSocketTest, ConnectStandsAtOnceAndReportsConnectedOnAFrame) {
    Listener listener;
    EXPECT_TRUE(socket->isIdle());
    EXPECT_EQ(socket->connect("127.0.0.1", listener.port()), TavoAsyncSocket::STATE_CONNECTED);
    EXPECT_TRUE(socket->isConnected());
    EXPECT_EQ(socket->host(), "127.0.0.1");
    EXPECT_EQ(socket->port(), listener.port());
    EXPECT_TRUE(socket->events.empty()) << "events arrive on a frame, not inside connect()";

    // Five frames but a single event: the connection is announced once, not on each frame.
    engine::runFrames(5);
    EXPECT_EQ(socket->events, std::vector<std::string>{"connected"});
}

TEST_F(TavoAsyncSocketTest, TheResolverSeamGivesTheAddress) {
    Listener listener;
    // Accepts one name only, so success proves that the host string reached the resolver
    // unchanged. The address is given in network byte order.
    TavoAsyncSocket::setResolver([](const std::string& host, in_addr& address) {
        address.s_addr = htonl(INADDR_LOOPBACK);
        return host == "table.matgo.test";
    });
    EXPECT_EQ(socket->connect("table.matgo.test", listener.port()), TavoAsyncSocket::STATE_CONNECTED);
    // host() keeps the name as passed, not the resolved address.
    EXPECT_EQ(socket->host(), "table.matgo.test");
    EXPECT_GE(listener.accept().get(), 0);
}

TEST_F(TavoAsyncSocketTest, SendReachesThePeer) {
    EXPECT_EQ(socket->send("early", 5), -1) << "no connection yet";
    Listener listener;
    Descriptor peer = connectTo(listener);
    EXPECT_EQ(socket->send("hello", 5), 5);
    EXPECT_EQ(readExactly(peer.get(), 5), "hello");
    // A null pointer is refused even on a live connection.
    EXPECT_EQ(socket->send(nullptr, 3), -1);
}

TEST_F(TavoAsyncSocketTest, EveryMessageLengthIsDataEvenTwoBytes) {
    Listener listener;
    Descriptor peer = connectTo(listener);
    std::string expected;
    // Sends "b", "cc", "ddd" and "cc", waiting for each to be delivered before the next, so that
    // TCP cannot merge two messages into one receive event.
    for (int length : {1, 2, 3, 2}) {
        SCOPED_TRACE(length);
        std::string message(size_t(length), char('a' + length));
        ASSERT_EQ(::send(peer.get(), message.data(), message.size(), MSG_NOSIGNAL), length);
        expected += message;
        EXPECT_TRUE(runFramesUntil([&] { return socket->received.size() >= expected.size(); }));
        EXPECT_EQ(socket->events, std::vector<std::string>{"receive " + std::to_string(length)});
        socket->events.clear();
    }
    EXPECT_EQ(socket->received, expected);
}

TEST_F(TavoAsyncSocketTest, LongStreamArrivesWholeAndInOrderInBufferSizedChunks) {
    Listener listener;
    Descriptor peer = connectTo(listener);
    // Five full buffers and 123 bytes over cannot arrive in fewer than six chunks, which the count
    // below relies on.
    std::string sent(5 * MAX_RECV_BUF + 123, '\0');
    // The pattern repeats every 251 bytes, a prime, so data that moved by any other distance no
    // longer matches. It contains zero bytes too.
    for (size_t i = 0; i < sent.size(); ++i) sent[i] = char(i * 7 % 251);
    // The same thread sends and runs the frames; a blocking send on full kernel buffers would stop
    // the frames that drain them.
    ASSERT_EQ(::fcntl(peer.get(), F_SETFL, O_NONBLOCK), 0);
    size_t written = 0;
    // The peer writes what the kernel takes while frames deliver, so neither side waits on the other.
    EXPECT_TRUE(runFramesUntil([&] {
        long count = ::send(peer.get(), sent.data() + written, sent.size() - written, MSG_NOSIGNAL);
        // A full buffer returns -1 and a finished stream sends 0 bytes; both leave `written` as it
        // is.
        if (count > 0) written += size_t(count);
        return socket->received.size() >= sent.size();
    }));
    EXPECT_TRUE(socket->received == sent) << "bytes were lost, doubled or reordered";
    EXPECT_GE(socket->chunkSizes.size(), 6u);
    for (long size : socket->chunkSizes) EXPECT_LE(size, MAX_RECV_BUF);
}

TEST_F(TavoAsyncSocketTest, PeerCloseReportsNoError) {
    Listener listener;
    Descriptor peer = connectTo(listener);
    ASSERT_EQ(::send(peer.get(), "bye", 3, MSG_NOSIGNAL), 3);
    peer.reset();
    EXPECT_TRUE(runFramesUntil([&] { return socket->received == "bye"; }));
    // No event marks the close, so there is no condition to wait for; twenty frames with pauses
    // give the connection's thread time to notice it.
    for (int frame = 0; frame < 20; ++frame) {
        engine::runFrames(1);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(socket->events, std::vector<std::string>{"receive 3"});
    EXPECT_EQ(socket->disconnect(), 0);
    EXPECT_TRUE(socket->isIdle());
}

TEST_F(TavoAsyncSocketTest, RefusedConnectionReportsConnectFailedUntilDisconnected) {
    // Opening and closing a listener yields a port where nobody listens, so the connect is
    // refused.
    Listener closed;
    int port = closed.port();
    closed.close();
    int result = socket->connect("127.0.0.1", port);
    EXPECT_EQ(result, TavoAsyncSocket::STATE_CONNECTING)
        << "a failed attempt stays connecting until disconnect";
    EXPECT_TRUE(runFramesUntil([&] { return socket->events.size() >= 2; }));
    EXPECT_EQ(socket->events[0], "error -1");
    EXPECT_EQ(socket->events[1], "error -1") << "an error stands until disconnect";
    EXPECT_EQ(socket->connect("127.0.0.1", port), TavoAsyncSocket::ERROR_NOT_IDLE);

    // The object must be idle to connect again, and connectTo needs the event list empty.
    socket->disconnect();
    socket->events.clear();
    Listener listener;
    connectTo(listener);  // the same object connects again
}

TEST_F(TavoAsyncSocketTest, HooksMayDisconnect) {
    socket->disconnectInHooks = true;
    Listener closed;
    int port = closed.port();
    closed.close();
    socket->connect("127.0.0.1", port);
    EXPECT_TRUE(runFramesUntil([&] { return !socket->events.empty(); }));
    // The disconnect made inside onError took effect during that same frame.
    EXPECT_TRUE(socket->isIdle());

    Listener listener;
    socket->events.clear();
    Descriptor peer = connectTo(listener);
    ASSERT_EQ(::send(peer.get(), "xy", 2, MSG_NOSIGNAL), 2);
    EXPECT_TRUE(runFramesUntil([&] { return !socket->events.empty(); }));
    EXPECT_TRUE(socket->isIdle());
    EXPECT_TRUE(seesEnd(peer.get()));
    // Further frames show that nothing is reported after the hook has disconnected.
    engine::runFrames(5);
    EXPECT_EQ(socket->events, std::vector<std::string>{"receive 2"});
}

TEST_F(TavoAsyncSocketTest, ConnectWhileConnectedReturnsNotIdleAndChangesNothing) {
    Listener first, second;
    Descriptor peer = connectTo(first);
    EXPECT_EQ(socket->connect("127.0.0.1", second.port()), TavoAsyncSocket::ERROR_NOT_IDLE);
    EXPECT_EQ(socket->port(), first.port());
    EXPECT_TRUE(socket->isConnected());
    // Data still flows on the first connection, so the refused call left it working.
    ASSERT_EQ(::send(peer.get(), "still", 5, MSG_NOSIGNAL), 5);
    EXPECT_TRUE(runFramesUntil([&] { return socket->received == "still"; }));
}

TEST_F(TavoAsyncSocketTest, BadNameOrPortFailsWithoutAThreadOrDescriptor) {
    std::vector<std::string> asked;
    TavoAsyncSocket::setResolver([&](const std::string& host, in_addr&) {
        asked.push_back(host);
        return false;
    });
    // The longest permitted name reaches the resolver; one character more is turned down before it
    // is asked. Both strings must outlive `cases`, which keeps their c_str pointers.
    const std::string longest(TavoAsyncSocket::kMaxHostLength, 'a');
    const std::string tooLong = longest + "a";
    struct Case {
        const char* host;
        int port;
        bool reachesResolver;
    };
    // The ports are the values just outside the valid range, 0 and 65536, and a negative one.
    const Case cases[] = {
        {"nowhere.invalid", 80, true}, {longest.c_str(), 80, true}, {tooLong.c_str(), 80, false},
        {nullptr, 80, false},          {"127.0.0.1", 0, false},     {"127.0.0.1", 65536, false},
        {"127.0.0.1", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.host ? c.host : "(null)") + ":" + std::to_string(c.port));
        asked.clear();
        ProcessLoad before;
        EXPECT_EQ(socket->connect(c.host, c.port), TavoAsyncSocket::ERROR_NAME_UNRESOLVED);
        EXPECT_TRUE(before == ProcessLoad{});
        EXPECT_EQ(asked.size(), c.reachesResolver ? 1u : 0u);
        EXPECT_TRUE(socket->isIdle());
        engine::runFrames(2);
        EXPECT_TRUE(socket->events.empty());
    }
}

TEST_F(TavoAsyncSocketTest, NoDescriptorLeftReturnsNoSocket) {
    Listener listener;
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    // dup returns the lowest free number, which is closed again at once. With 9 as that number the
    // limit becomes 11, leaving only 9 and 10 usable.
    int lowestFree = ::dup(0);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    ProcessLoad before;
    // Room for two: the wake pipe is made, the socket is not (the sanitizers also need the two
    // for a pipe of their own).
    rlimit tight = saved;
    tight.rlim_cur = rlim_t(lowestFree + 2);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    int result = socket->connect("127.0.0.1", listener.port());
    // Restored before the result is checked, as ProcessLoad needs a descriptor to list a folder.
    // The hard limit was not lowered, so raising the soft one again is allowed.
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    EXPECT_EQ(result, TavoAsyncSocket::ERROR_NO_SOCKET);
    EXPECT_TRUE(before == ProcessLoad{});
    EXPECT_TRUE(socket->isIdle());
}

TEST_F(TavoAsyncSocketTest, ConnectTimeoutFollowsTheClockAndDisconnectEndsThePendingConnect) {
    StalledListener stalled;
    ASSERT_GE(stalled.queued.get(), 0);
    EXPECT_EQ(socket->connect("127.0.0.1", stalled.listener.port()), TavoAsyncSocket::STATE_CONNECTING);
    EXPECT_EQ(socket->connect("127.0.0.1", stalled.listener.port()), TavoAsyncSocket::ERROR_NOT_IDLE);

    // 30 after the connect at 1000 is still within the limit; 31 is past it, and the error then
    // repeats on each of the two frames.
    platform::setNow(1030);
    engine::runFrames(3);
    EXPECT_TRUE(socket->events.empty());
    platform::setNow(1031);
    engine::runFrames(2);
    EXPECT_EQ(socket->events, (std::vector<std::string>{"error -7", "error -7"}));

    EXPECT_EQ(socket->disconnect(), 0);
    EXPECT_TRUE(socket->isIdle());
    engine::runFrames(3);
    EXPECT_EQ(socket->events.size(), 2u) << "the tick stops with the connection";
}

TEST_F(TavoAsyncSocketTest, IdleTimeoutCountsFromTheLastDeliveryOrSend) {
    Listener listener;
    Descriptor peer = connectTo(listener);
    // The delivery at 1005 restarts the count: 1025 is 25 after the connect but only 20 after the
    // delivery, so no error comes. The send at 1025 restarts it again, which lets 1045 pass and
    // makes 1046, at 21, report -5.
    platform::setNow(1005);
    ASSERT_EQ(::send(peer.get(), "a", 1, MSG_NOSIGNAL), 1);
    EXPECT_TRUE(runFramesUntil([&] { return socket->received == "a"; }));
    socket->events.clear();

    platform::setNow(1025);
    engine::runFrames(2);
    EXPECT_TRUE(socket->events.empty());
    EXPECT_EQ(socket->send("b", 1), 1);
    platform::setNow(1045);
    engine::runFrames(2);
    EXPECT_TRUE(socket->events.empty());
    platform::setNow(1046);
    engine::runFrames(1);
    EXPECT_EQ(socket->events, std::vector<std::string>{"error -5"});
}

TEST_F(TavoAsyncSocketTest, DisconnectDuringAReceiveEndsThatConnectionOnly) {
    Listener first, second;
    Descriptor oldPeer = connectTo(first);
    ASSERT_EQ(::send(oldPeer.get(), "one", 3, MSG_NOSIGNAL), 3);
    EXPECT_TRUE(runFramesUntil([&] { return socket->received == "one"; }));
    // The thread is back in its receive.
    EXPECT_EQ(socket->disconnect(), 0);
    EXPECT_TRUE(socket->isIdle());
    EXPECT_TRUE(seesEnd(oldPeer.get()));

    socket->events.clear();
    // Without this the old "one" would count towards the five bytes awaited below.
    socket->received.clear();
    Descriptor newPeer = connectTo(second);
    ASSERT_EQ(::send(newPeer.get(), "fresh", 5, MSG_NOSIGNAL), 5);
    EXPECT_TRUE(runFramesUntil([&] { return socket->received.size() >= 5; }));
    EXPECT_EQ(socket->received, "fresh");
    EXPECT_EQ(socket->events, std::vector<std::string>{"receive 5"});
}

TEST_F(TavoAsyncSocketTest, DestructionWhileConnectedClosesTheConnection) {
    Listener listener;
    Descriptor peer = connectTo(listener);
    socket.reset();
    engine::drainAutoreleasePool();
    EXPECT_TRUE(seesEnd(peer.get()));
    // Frames after the destruction would expose a tick still calling the dead object.
    engine::runFrames(3);
}

TEST_F(TavoAsyncSocketTest, DestructionWhileConnectingEndsThePendingConnect) {
    StalledListener stalled;
    // Taken after the stalled listener is built, so its two descriptors are in both counts.
    ProcessLoad before;
    EXPECT_EQ(socket->connect("127.0.0.1", stalled.listener.port()), TavoAsyncSocket::STATE_CONNECTING);
    socket.reset();
    engine::drainAutoreleasePool();
    EXPECT_TRUE(before == ProcessLoad{}) << "the thread and the descriptors are gone";
    engine::runFrames(3);
}

TEST_F(TavoAsyncSocketTest, PauseAndResumeReportTheirCodes) {
    socket->pause();
    socket->resume();
    // Checked with no frame run in between: these codes are reported inside the calls themselves.
    EXPECT_EQ(socket->events, std::vector<std::string>{"error -9"}) << "an idle socket reports no pause";

    socket->events.clear();
    Listener listener;
    // The returned peer is a temporary and closes at the end of this statement; no frame runs
    // before the pause.
    connectTo(listener);
    socket->pause();
    socket->resume();
    EXPECT_EQ(socket->events, (std::vector<std::string>{"error -8", "error -9"}));
}

}  // namespace
