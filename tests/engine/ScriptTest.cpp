/*
 * Covers the text scripts that drive the engine: parseScript turns lines into commands or reports
 * the bad line, and runScript carries them out against the stage frame by frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"

using namespace engine;
using enginetest::StageTest;

TEST(Script, ReadsEveryCommandAndNamesTheBadLine) {
    std::vector<ScriptCommand> commands;
    std::string error;
    // Comment and blank lines yield no command, so these six lines give four.
    ASSERT_TRUE(
        parseScript("# start\ntap 360 640\n\nkey back\nwait 30\nscreenshot /tmp/a.png\n", commands, error));
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].kind, ScriptCommand::Kind::Tap);
    EXPECT_FLOAT_EQ(commands[0].y, 640);
    EXPECT_EQ(commands[1].kind, ScriptCommand::Kind::KeyBack);
    EXPECT_EQ(commands[2].frames, 30);
    EXPECT_EQ(commands[3].path, "/tmp/a.png");

    for (const char* bad :
         {"tap 1\n", "key home\n", "wait -1\n", "wait\n", "jump 1 2\n", "tap 1 2 3\n", "screenshot\n"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseScript(std::string("wait 1\n") + bad, commands, error));
        EXPECT_NE(error.find("line 2"), std::string::npos);
        EXPECT_TRUE(commands.empty());
    }
}

TEST_F(StageTest, AScriptTapsWaitsAndTakesScreenshots) {
    Panel* button = Panel::create();
    button->setContentSize({100, 100});
    button->setTouchEnabled(true);
    int clicks = 0;
    long clickedAt = 0;
    button->setClickCallback([&](Widget*) {
        ++clicks;
        clickedAt = frameNumber();
    });
    scene->addChild(button);
    std::string shot = ::testing::TempDir() + "matgo_script_shot.png";
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(parseScript("wait 2\ntap 50 50\nwait 3\nscreenshot " + shot + "\n", commands, error));
    long start = frameNumber();
    ASSERT_TRUE(runScript(commands, error)) << error;
    EXPECT_EQ(clicks, 1);
    // The wait takes two frames and the tap is handled in the third. Three more waiting frames
    // make 6; the screenshot adds none.
    EXPECT_EQ(clickedAt, start + 3);
    EXPECT_EQ(frameNumber(), start + 6);
    EXPECT_TRUE(fileExists(shot));
    // Parsing does not check the path, so the failure shows only when the script runs.
    ASSERT_TRUE(parseScript("screenshot /nonexistent/dir/x.png\n", commands, error));
    EXPECT_FALSE(runScript(commands, error));
}
