// A save that fails is never silent: each failure is said on stderr, the player is told once per
// run, the record stays in memory, and the next save that can writes all of it.
#include <cerrno>
#include <string>

#include "tests/platform/FileFault.h"
#include "tests/service/ServiceFixture.h"

namespace {

class SaveFailure : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // The inquiry creates the account, so a readable record exists before the first fault.
        openService().member_inquiry_info(0);
        deliver();
    }
    // The sign of money decides the result: positive adds a win, negative a loss.
    void playRound(int64_t money) {
        service_->member_play_result(10, money);
        deliver();
    }
    // The wins and losses on the disk in the form "2-1". recordInMemory() uses the same form, so
    // the two can be compared directly.
    std::string storedRecord() {
        rapidjson::Document doc;
        doc.Parse(storedJson().c_str());
        if (!doc.IsObject() || !doc.HasMember("info_player")) return "(unreadable)";
        const rapidjson::Value& player = doc["info_player"];
        return std::to_string(player["win"].GetInt()) + "-" + std::to_string(player["lose"].GetInt());
    }
    std::string recordInMemory() {
        return std::to_string(database_->getInt("info_player", "win")) + "-" +
               std::to_string(database_->getInt("info_player", "lose"));
    }
};

size_t countOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST_F(SaveFailure, IsToldOnceSaidEachTimeAndTheNextSaveWritesTheWholeRecord) {
    const struct {
        int error;
        const char* told;
    } cases[] = {
        {ENOSPC, "저장 공간이 부족해 기록을 저장하지 못했습니다."},
        {EDQUOT, "저장 공간이 부족해 기록을 저장하지 못했습니다."},
        {EIO, "기록을 저장하지 못했습니다."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // A new service with a new host: the popup list is empty again and the once-per-run notice
        // may come again for this error.
        openService().member_inquiry_info(0);
        deliver();
        const std::string before = storedRecord();
        {
            // The fault lasts until the end of this block, so the round after it can save.
            FileFault fault(platform::FileStep::Write, c.error, "data.dat.tmp");
            testing::internal::CaptureStderr();
            playRound(500);
            playRound(-300);
            playRound(700);
            const std::string said = testing::internal::GetCapturedStderr();
            // One attempt to write for each of the three rounds: a failure does not stop later
            // attempts.
            EXPECT_EQ(fault.injected, 3);
            EXPECT_EQ(countOf(said, "the record could not be saved"), 3u) << said;
            ASSERT_EQ(host_->popups.size(), 1u);
            // rfind with position 0 tests how the message begins; text may follow.
            EXPECT_EQ(host_->popups[0].message.rfind(c.told, 0), 0u) << host_->popups[0].message;
            EXPECT_EQ(host_->popups[0].buttons, std::vector<int>{Network::ALERT_OK});
            host_->popups[0].onAnswer(Network::ALERT_OK);
            EXPECT_EQ(host_->closedPopups, 1);
            // The disk keeps the old record whole; the game goes on with the new one.
            EXPECT_EQ(storedRecord(), before);
            EXPECT_EQ(answer()["err_code"].GetInt(), 0);
        }
        const std::string played = recordInMemory();
        // In the first case the file says 0-0 and memory 2-1 after the three failed rounds. This
        // loss makes 2-2, and the file must say the same, including the rounds that failed.
        playRound(-100);
        EXPECT_EQ(storedRecord(), recordInMemory());
        EXPECT_NE(played, before);
        EXPECT_EQ(host_->popups.size(), 1u);
    }
}

}  // namespace
