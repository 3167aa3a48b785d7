/*
 * Feeds word lists to the command line parser and checks the filled options, or the error text
 * when a list is refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace {

bool parse(std::vector<const char*> words, App::Options& out, std::string& error) {
    // The list is taken by value so that a program name can be put in front, as in a real argv:
    // two words give a count of 3. No null pointer follows the last word, so the parser must go by
    // the count.
    words.insert(words.begin(), "matgo");
    return App::parseOptions(int(words.size()), words.data(), out, error);
}

}  // namespace

TEST(Options, EveryOptionIsRead) {
    App::Options o;
    std::string error;
    ASSERT_TRUE(parse({"--headless", "--frames", "120", "--script", "s.txt", "--screenshot", "out.png",
                       "--seed", "-7", "--data-dir", "/tmp/d", "--verbose", "--autoplay"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.scriptPath, "s.txt");
    EXPECT_EQ(o.screenshotPath, "out.png");
    // A value may begin with a dash: "-7" after --seed is read as a number, not as another option.
    EXPECT_EQ(o.seed, -7);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_TRUE(o.verbose);
    EXPECT_TRUE(o.autoPlay);
    EXPECT_FALSE(o.help);

    // The same object is parsed into again, so the parser has to put back the defaults rather than
    // keep values such as the 120 frames above.
    ASSERT_TRUE(parse({}, o, error));
    EXPECT_FALSE(o.headless);
    // -1 stands for no limit given and cannot be typed, as negative counts are refused below. The
    // seed is an optional instead, since a negative seed is valid.
    EXPECT_EQ(o.frames, -1);
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_FALSE(o.autoPlay);
    ASSERT_TRUE(parse({"--help"}, o, error));
    EXPECT_TRUE(o.help);
}

TEST(Options, BadCommandLinesAreRefusedWithAReason) {
    struct Case {
        std::vector<const char*> words;
        const char* says;
    };
    // An empty value is treated like a missing one, and a number must use up its whole word, so
    // "12x" is not read as 12 nor "1.5" as 1.
    const Case cases[] = {{{"--frames"}, "needs a value"},
                          {{"--frames", "ten"}, "--frames"},
                          {{"--frames", "-1"}, "--frames"},
                          {{"--frames", "12x"}, "--frames"},
                          {{"--seed", "1.5"}, "--seed"},
                          {{"--script", ""}, "needs a value"},
                          {{"--window"}, "unknown option --window"}};
    for (const Case& c : cases) {
        App::Options o;
        std::string error;
        EXPECT_FALSE(parse(c.words, o, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}
