#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tests/layout/game/GameScreenSupport.h"
#include "tests/lib/ui/UiTestSupport.h"
#include "tests/support/Screenshots.h"

namespace gametest {

// A headless stage with the built pictures, the font, a log of the sounds played and an empty
// node standing for the table.
class TableTest : public uitest::StageTest {
protected:
    void SetUp() override {
        uitest::StageTest::SetUp();
        if (HasFatalFailure()) return;
        engine::setAudioPlayer(std::make_unique<SoundLog>(sounds));
        cardSheet = engine::loadTexture("img/game/game_card.png");
        ASSERT_NE(cardSheet, nullptr) << "the built assets are missing";
        table = engine::Node::create();
        scene->addChild(table);
        srand48(15);
    }
    void TearDown() override {
        engine::setAudioPlayer(nullptr);
        uitest::StageTest::TearDown();
    }

    std::vector<std::string> sounds;
    engine::Texture* cardSheet = nullptr;
    engine::Node* table = nullptr;
};

}  // namespace gametest
