// Kill -9 at random moments while the service saves: a child process plays a seeded endless
// sequence of requests and acknowledges each answer over a pipe; the parent kills it, then checks
// the folder as the next start would find it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "data/InfoFile.h"
#include "tests/service/ServiceFixture.h"

namespace {

using Network::LocalDB;

// What the child knows once an answer has reached its screen: both files were saved by then.
struct Ack {
    int64_t games = 0;     // win + lose + draw of the player, only ever growing
    int64_t settings = 0;  // "about_version" of sav.dat, raised with every settings save
};

int64_t gamesOf(const rapidjson::Value& doc) {
    const rapidjson::Value& player = doc["info_player"];
    return int64_t{player["win"].GetInt()} + player["lose"].GetInt() + player["draw"].GetInt();
}

// The child: the service over the folder as it stands, requests for ever. Never returns.
[[noreturn]] void playUntilKilled(int ackFd, long seed) {
    srand48(seed);
    platform::setNow(1709600000 + seed);
    RemoteConfig::init();
    LocalDB db;
    Data::InfoFile settings;
    auto host = std::make_unique<FakeHost>();
    FakeHost* frames = host.get();
    Network::SocketLocal service(db, std::move(host));
    service.setCallback([](const rapidjson::Document&, const rapidjson::Document&) {});
    Ack ack{gamesOf(db.getJsonData()), settings.getAboutVersion()};
    // The first answer opens the account (or finds it open).
    service.member_inquiry_info(0);
    frames->runFrame();
    for (;;) {
        if (write(ackFd, &ack, sizeof ack) != sizeof ack) _exit(4);
        switch (lrand48() % 6) {
            case 0:
                service.member_inquiry_info(lrand48() % 3 - 1);
                break;
            case 1:
                service.member_play_game();
                frames->runFrame();
                service.member_play_result(int(lrand48() % 20), lrand48() % 2001 - 1000);
                ++ack.games;
                break;
            case 2:
                service.member_increase_money(lrand48() % 501 - 250);
                break;
            case 3:
                service.member_increase_mission_card(int(1 + lrand48() % 48));
                break;
            case 4:
                if (lrand48() % 2) {
                    service.member_consume_item();
                } else {
                    service.member_charge_item();
                }
                break;
            case 5:
                settings.setAboutVersion(int(++ack.settings));
                settings.setSpeed(int(1 + lrand48() % 5));
                if (!settings.save()) _exit(3);
                break;
        }
        frames->runFrame();
    }
}

// Reads whole acknowledgements until the pipe is empty and closed; the last one read.
bool readAck(int fd, Ack& ack) {
    Ack next;
    size_t got = 0;
    while (got < sizeof next) {
        const ssize_t n = read(fd, reinterpret_cast<char*>(&next) + got, sizeof next - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    ack = next;
    return true;
}

void killAtRandomMoments(int kills) {
    ScratchDir dir;
    setZone("KST-9");
    srand48(20260101);
    Ack acknowledged;
    bool answered = false;
    for (int round = 0; round < kills; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            playUntilKilled(pipeFds[1], round);
        }
        close(pipeFds[1]);
        // A few answers, then a kill at a moment spread over the next save.
        const long answers = 1 + lrand48() % 6;
        for (long i = 0; i < answers && readAck(pipeFds[0], acknowledged); ++i) answered = true;
        // Draws stand in for a pause (a draw has an effect, so the loop is kept).
        for (long spin = lrand48() % 40000; spin > 0; --spin) lrand48();
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "round " << round << ": the child ended by itself, status " << status;
        while (readAck(pipeFds[0], acknowledged)) {
        }
        close(pipeFds[0]);

        SCOPED_TRACE("round " + std::to_string(round));
        rapidjson::Document record;
        ASSERT_EQ(TavoLib::File::readSealed(LocalDB::kFileName, record), TavoLib::File::ReadStatus::Loaded);
        ASSERT_TRUE(LocalDB::hasAllSections(record));
        // No section went back to its defaults: the account the first inquiry opens is still there.
        if (answered) {
            EXPECT_GE(record["info_com"]["user_id"].GetInt(), 1);
        }
        // Never behind what was acknowledged, and at most the one answer in flight ahead of it.
        const int64_t games = gamesOf(record);
        EXPECT_GE(games, acknowledged.games);
        EXPECT_LE(games, acknowledged.games + 1);
        rapidjson::Document stored;
        ASSERT_EQ(TavoLib::File::readSealed(Data::InfoFile::kFileName, stored),
                  TavoLib::File::ReadStatus::Loaded);
        EXPECT_GE(stored["about_version"].GetInt(), acknowledged.settings);
        EXPECT_LE(stored["about_version"].GetInt(), acknowledged.settings + 1);
        // The next start goes on from what is on disk.
        acknowledged = {games, stored["about_version"].GetInt()};

        // Nothing piles up: at most the one temporary file of each name, and nothing kept aside.
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            names.insert(entry.path().filename().string());
        }
        const std::set<std::string> allowed = {"data.dat", "sav.dat", "data.dat.tmp", "sav.dat.tmp"};
        for (const std::string& name : names) ASSERT_TRUE(allowed.count(name)) << "left behind: " << name;
        if (::testing::Test::HasFailure()) return;  // one round told is enough
    }
    EXPECT_GT(acknowledged.games, 0);
}

}  // namespace

// Two suites from one source, so that each run's label stays its own.
TEST(MATGO_KILL_SUITE, KillsDuringSavesLoseNothing) {
    killAtRandomMoments(MATGO_KILLS);
}
