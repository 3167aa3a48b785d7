#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core/CoreMatgo.h"

namespace Core::Gostop::Testing {

inline constexpr std::uint32_t PLAYER_ID = 1;

// Builds the computer's sit-down packet the way the match start sends it: sender and user the computer,
// receiver 0, the record pointer as a pointer-sized payload.
inline std::vector<unsigned char> sitDownPacket(std::uint32_t user, S_RECORD* record) {
    std::vector<unsigned char> packet(sizeof(S_PACKET) + sizeof record);
    const S_PACKET header{user, 0, user, ACTION_SIT, 0, 0, sizeof record};
    std::memcpy(packet.data(), &header, sizeof header);
    std::memcpy(packet.data() + sizeof header, &record, sizeof record);
    return packet;
}

// An engine of its own with both seats filled in the match-start calling order.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        player.id = PLAYER_ID;
        player.betPerPoint = 100;
        player.money = 1000000;
        computer.id = COMPUTER_USER_ID;
        computer.betPerPoint = 100;
        computer.money = 1000000;
        seatBoth();
    }

    void seatBoth() {
        engine->init(PLAYER_ID, PLAYER_ID);
        S_RECORD* record = &player;
        unsigned char data[sizeof record];
        std::memcpy(data, &record, sizeof record);
        engine->action(ACTION_SIT, 0, sizeof data, data);
        engine->process();
        const std::vector<unsigned char> packet = sitDownPacket(COMPUTER_USER_ID, &computer);
        engine->recvPacket(packet.data());
        engine->process();
    }

    S_RECORD player;
    S_RECORD computer;
    std::unique_ptr<CoreMatgo> engine = std::make_unique<CoreMatgo>();
};

}  // namespace Core::Gostop::Testing
