/*
 * Checks the text scripts that drive the stage: parseScript turns each line into a command, and
 * runScript plays the commands in order as keys, taps, waits and screenshots. Both return false on
 * failure, and parsing also leaves a message naming the line. The parser is tested without a
 * stage, while the other tests parse a script and then run it against listeners and widgets in a
 * live scene.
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
    ASSERT_TRUE(
        parseScript("# start\ntap 360 640\n\nkey back\nwait 30\nscreenshot /tmp/a.png\n", commands, error));
    // Six lines give four commands, since the comment and the blank line yield none.
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].kind, ScriptCommand::Kind::Tap);
    EXPECT_FLOAT_EQ(commands[0].y, 640);
    EXPECT_EQ(commands[1].kind, ScriptCommand::Kind::Key);
    EXPECT_EQ(commands[1].key, Key::Back);
    EXPECT_EQ(commands[2].frames, 30);
    EXPECT_EQ(commands[3].path, "/tmp/a.png");

    for (const char* bad : {"tap 1\n", "key home\n", "key\n", "key A\n", "key 10\n", "key enter x\n",
                            "wait -1\n", "wait\n", "jump 1 2\n", "tap 1 2 3\n", "screenshot\n"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseScript(std::string("wait 1\n") + bad, commands, error));
        EXPECT_NE(error.find("line 2"), std::string::npos);
        EXPECT_TRUE(commands.empty());
    }
}

// Every key the game reads has its name, and a script's keys reach the listeners in order.
TEST_F(StageTest, AScriptNamesEveryKeyTheGameReads) {
    const struct {
        const char* name;
        Key key;
    } names[] = {
        {"0", Key::Digit0},      {"1", digitKey(1)},
        {"9", Key::Digit9},      {"a", Key::LetterA},
        {"q", letterKey('q')},   {"z", Key::LetterZ},
        {"enter", Key::Enter},   {"space", Key::Space},
        {"tab", Key::Tab},       {"shift+tab", Key::BackTab},
        {"left", Key::Left},     {"right", Key::Right},
        {"up", Key::Up},         {"down", Key::Down},
        {"pageup", Key::PageUp}, {"pagedown", Key::PageDown},
        {"back", Key::Back},     {"escape", Key::Back},
    };
    std::string text;
    std::vector<Key> expected;
    for (const auto& entry : names) {
        text += std::string("key ") + entry.name + "\n";
        expected.push_back(entry.key);
    }
    // The f11 line becomes a full-screen command instead of a key, so it is not added to expected
    // and the listener must not hear it.
    text += "key f11\nwait 1\n";
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(parseScript(text, commands, error)) << error;
    // The wait is the last command, which puts f11 second from the end.
    EXPECT_EQ(commands[commands.size() - 2].kind, ScriptCommand::Kind::FullScreen);
    std::vector<Key> heard;
    scene->addKeyListener([&](Key key, KeyEvent&) { heard.push_back(key); });
    ASSERT_TRUE(runScript(commands, error)) << error;
    EXPECT_EQ(heard, expected);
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
    // The first wait ends at start + 2, so the click falls in the next frame. The waits come to
    // five frames and the whole script to six: the other commands add one between them.
    EXPECT_EQ(clickedAt, start + 3);
    EXPECT_EQ(frameNumber(), start + 6);
    EXPECT_TRUE(fileExists(shot));
    // Parsing does not look at whether the path can be written, so the failure appears only when
    // the script runs.
    ASSERT_TRUE(parseScript("screenshot /nonexistent/dir/x.png\n", commands, error));
    EXPECT_FALSE(runScript(commands, error));
}
