/*
 * Checks the --record option by running the game binary as a child process and reading what it
 * prints and its exit code. The data folder is the only link between the two processes: a test
 * fills it through LocalDB, lets a headless run of the game fill it, or leaves it empty. A stored
 * record must come out as JSON on standard output, and a missing one as a failure with nothing
 * there.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/Paths.h"
#include "service/JsonFields.h"
#include "service/LocalDB.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

struct GameRun {
    // Stays -1 if the command could not be started, and is -1 too if it was ended by a signal.
    int code = -1;
    std::string out;
};

GameRun runGame(const std::string& arguments) {
    const std::string command =
        std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + MATGO_BINARY + " " + arguments;
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
    // Waits for the command to end; the value is a wait status that must be unpacked to get the
    // exit code.
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(GameRecord, PrintsTheStoredRecordAsOneJsonObjectWithoutAWindow) {
    const std::string dir = enginetest::freshTempDir("record");
    // LocalDB in this process saves to the writable folder, so it must be the one passed to the
    // binary below.
    platform::setWritableDir(dir);
    {
        Network::LocalDB db;
        // Too large for 32 bits, so a narrowing anywhere between the file and the JSON would show.
        db.setInt64("info_player", "money", 123456789012);
        db.setInt("info_player", "win", 12);
        db.setInt("info_player", "lose", 7);
        db.setInt("info_player", "draw", 2);
        db.setInt("info_com", "user_id", 4);
        db.setInt64("info_com", "money", 55000);
        db.setInt("info_base", "bet_money", 300);
        ASSERT_TRUE(db.saveFile());
    }
    // No display is needed: the command opens none.
    const GameRun run = runGame("--record --data-dir " + dir);
    ASSERT_EQ(run.code, 0) << run.out;
    ASSERT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    rapidjson::Document record;
    ASSERT_FALSE(record.Parse(run.out.c_str()).HasParseError()) << run.out;
    namespace Json = Network::Json;
    // The printed names differ from the stored ones: win becomes wins, and bet_money becomes
    // stake.
    EXPECT_EQ(Json::getInt64(record, "money"), 123456789012);
    EXPECT_EQ(Json::getInt64(record, "wins"), 12);
    EXPECT_EQ(Json::getInt64(record, "losses"), 7);
    EXPECT_EQ(Json::getInt64(record, "draws"), 2);
    EXPECT_EQ(Json::getInt64(record, "opponent"), 4);
    EXPECT_EQ(Json::getInt64(record, "opponent_money"), 55000);
    EXPECT_EQ(Json::getInt64(record, "stake"), 300);
}

// The title writes the file before any account exists; that file holds no record to print.
TEST(GameRecord, AFolderWhereOnlyTheTitleWasShownHasNoRecord) {
    const std::string dir = enginetest::freshTempDir("record");
    // 150 frames are 2.5 seconds at 60 a second, and without input nobody signs in.
    ASSERT_EQ(runGame("--headless --frames 150 --data-dir " + dir + " 2>/dev/null").code, 0);
    FILE* written = std::fopen((dir + "data.dat").c_str(), "rb");
    ASSERT_NE(written, nullptr) << "the title wrote no file, so this shows nothing";
    std::fclose(written);
    // The order of the redirections matters: standard error is sent to the pipe first, then
    // standard output is thrown away, so run.out holds only the error text.
    const GameRun run = runGame("--record --data-dir " + dir + " 2>&1 >/dev/null");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("no player account"), std::string::npos) << run.out;
    EXPECT_EQ(runGame("--record --data-dir " + dir + " 2>/dev/null").out, "");
}

TEST(GameRecord, AFolderWithoutARecordIsAnErrorAndKeepsNothing) {
    const std::string dir = enginetest::freshTempDir("record");
    const GameRun run = runGame("--record --data-dir " + dir + " 2>/dev/null");
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "");
    FILE* made = std::fopen((dir + "data.dat").c_str(), "rb");
    EXPECT_EQ(made, nullptr) << "reading the record writes no file";
    if (made) std::fclose(made);
    EXPECT_NE(runGame("--help").out.find("--record"), std::string::npos);
}

}  // namespace
