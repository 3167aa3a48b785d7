/*
 * Exercises the JSON helpers of the platform layer: parsing and writing text under a depth limit,
 * loading an object from a file and saving a document to one. The file tests put bytes into a
 * fresh ScratchDir, call the helper, then check both the result it returns and what lies on disk
 * afterwards. A damaged file that was moved aside is looked for under its own name plus
 * ".damaged". The reading and writing depth tests walk the same kDepths table, which holds both
 * directions to one limit.
 */
#include "platform/Json.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <string>

#include "tests/lib/file/ScratchDir.h"

namespace {

// The object counts as one level, so depth - 1 arrays go inside it: nested(3) gives {"a":[[1]]}.
// The depth must be at least 1, because a negative count would turn into a huge string length.
std::string nested(int depth) {
    return "{\"a\":" + std::string(depth - 1, '[') + "1" + std::string(depth - 1, ']') + "}";
}

// A document nested `depth` deep, built in memory (no text could bring it in).
void buildNested(rapidjson::Document& doc, int depth) {
    doc.SetArray();
    rapidjson::Value* inner = &doc;
    // The root array is already level 1, so a depth of 2 pushes once and gives [[]].
    for (int level = 1; level < depth; ++level) {
        inner->PushBack(rapidjson::Value(rapidjson::kArrayType), doc.GetAllocator());
        // PushBack moves the new array into its parent's storage, so the pointer for the next
        // level has to be taken from there after the push.
        inner = &(*inner)[0];
    }
}

bool put(const std::string& path, const std::string& bytes) {
    return bool(platform::writeFileAtomically(path, bytes.data(), bytes.size()));
}

// Far past the limit, a recursive reader or writer would run out of stack.
const struct {
    int depth;
    // The limit itself still passes and one level more fails, so a limit that is off by one in
    // either direction shows up.
    bool within;
} kDepths[] = {{platform::kMaxJsonDepth, true}, {platform::kMaxJsonDepth + 1, false}, {400000, false}};

TEST(Json, ReadingStopsAtTheDepthLimitWithoutRecursing) {
    for (const auto& c : kDepths) {
        SCOPED_TRACE(c.depth);
        const std::string text = nested(c.depth);
        rapidjson::Document doc;
        EXPECT_EQ(platform::parseJson(text.data(), text.size(), doc), c.within);
    }
}

TEST(Json, WritingStopsAtTheDepthLimitWithoutRecursing) {
    for (const auto& c : kDepths) {
        SCOPED_TRACE(c.depth);
        rapidjson::Document doc;
        buildNested(doc, c.depth);
        // The marker text shows that a refused write leaves the caller's string as it was, with no
        // half-written output.
        std::string text = "untouched";
        EXPECT_EQ(platform::writeJsonText(doc, text), c.within);
        if (c.within) {
            EXPECT_EQ(text, std::string(c.depth, '[') + std::string(c.depth, ']'));
        } else {
            EXPECT_EQ(text, "untouched");
        }
    }
}

TEST(Json, WrittenTextReadsBackAsTheSameDocument) {
    // The comparison is byte for byte, so the text has no spaces. The long integers catch a detour
    // through double: -9007199254740993 is one past 2^53 in size and would lose its last digit.
    const std::string text =
        R"({"s":"한글 \"q\"","n":null,"t":true,"f":false,"i":-5,"u":4294967295,"l":-9007199254740993,)"
        R"("b":18446744073709551615,"d":0.25,"o":{},"a":[[],{"k":[1,2]}]})";
    rapidjson::Document doc;
    ASSERT_TRUE(platform::parseJson(text.data(), text.size(), doc));
    std::string written;
    ASSERT_TRUE(platform::writeJsonText(doc, written));
    EXPECT_EQ(written, text);
    // JSON has no form for NaN, so the writer has to report failure.
    doc["d"].SetDouble(std::nan(""));
    EXPECT_FALSE(platform::writeJsonText(doc, written));
}

// Whatever is wrong with a file the game writes back, it is moved aside whole before defaults take
// its place; one only the player writes stays where it is.
TEST(Json, DamagedObjectFileIsKeptAsideOrLeft) {
    const struct {
        const char* what;
        // A std::string, because the random bytes hold a zero that would cut a C string short;
        // that case therefore passes its length of 5.
        std::string bytes;
    } cases[] = {
        {"cut off", R"({"achievement_godori_1":{"steps":)"},
        {"random bytes", std::string("\x8f\x00\xff{\x01", 5)},
        {"deep nesting", nested(100000)},
        {"not an object", "[1,2]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        ASSERT_TRUE(put(dir.file("a.json"), c.bytes));
        rapidjson::Document doc;
        // The Leave call has to come first: the default call after it moves the file away, and
        // there would be nothing left to compare.
        EXPECT_EQ(platform::readJsonObject(dir.file("a.json"), doc, platform::DamagedFile::Leave),
                  platform::ReadStatus::Stuck);
        EXPECT_EQ(platform::readWholeFile(dir.file("a.json")), c.bytes);
        EXPECT_EQ(platform::readJsonObject(dir.file("a.json"), doc), platform::ReadStatus::KeptAside);
        // After a damaged file the caller still gets a usable, empty object.
        EXPECT_TRUE(doc.IsObject() && doc.ObjectEmpty());
        EXPECT_EQ(platform::readWholeFile(dir.file("a.json.damaged")), c.bytes);
    }
}

// A pipe would hang the read, a file past the cap would fill the memory: both count as damaged.
TEST(Json, PipeOrOversizedFileIsKeptAsideUnread) {
    ScratchDir dir;
    ASSERT_EQ(::mkfifo(dir.file("pipe.json").c_str(), 0600), 0);
    // This is valid JSON of 108 bytes, so only the cap of 100 passed below can make it count as
    // damaged.
    ASSERT_TRUE(put(dir.file("big.json"), "{\"k\":\"" + std::string(100, 'x') + "\"}"));
    rapidjson::Document doc;
    EXPECT_EQ(platform::readJsonObject(dir.file("pipe.json"), doc), platform::ReadStatus::KeptAside);
    EXPECT_EQ(platform::readJsonObject(dir.file("big.json"), doc, platform::DamagedFile::KeepAside, 100),
              platform::ReadStatus::KeptAside);
    struct stat st {};
    EXPECT_EQ(::lstat(dir.file("pipe.json.damaged").c_str(), &st), 0);
    // What was moved aside is still the pipe itself, not a copy of its contents.
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(Json, UnreadableFileIsKeptAside) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads a file of mode 000";
    ScratchDir dir;
    ASSERT_TRUE(put(dir.file("a.json"), "{}"));
    ASSERT_EQ(::chmod(dir.file("a.json").c_str(), 0), 0);
    rapidjson::Document doc;
    EXPECT_EQ(platform::readJsonObject(dir.file("a.json"), doc), platform::ReadStatus::KeptAside);
}

TEST(Json, MissingOrEmptyFileIsMissingAndAnObjectLoads) {
    ScratchDir dir;
    rapidjson::Document doc;
    EXPECT_EQ(platform::readJsonObject(dir.file("none.json"), doc), platform::ReadStatus::Missing);
    ASSERT_TRUE(put(dir.file("empty.json"), ""));
    EXPECT_EQ(platform::readJsonObject(dir.file("empty.json"), doc), platform::ReadStatus::Missing);
    ASSERT_TRUE(put(dir.file("ok.json"), R"({"k":7})"));
    ASSERT_EQ(platform::readJsonObject(dir.file("ok.json"), doc), platform::ReadStatus::Loaded);
    EXPECT_EQ(doc["k"].GetInt(), 7);
}

TEST(Json, WriteJsonFileMakesTheFolderAndRefusesTooDeep) {
    ScratchDir dir;
    rapidjson::Document doc;
    buildNested(doc, 2);
    EXPECT_TRUE(platform::writeJsonFile(dir.file("cloud/x.json"), doc));
    EXPECT_EQ(platform::readWholeFile(dir.file("cloud/x.json")), "[[]]");
    buildNested(doc, platform::kMaxJsonDepth + 1);
    // A refused save must leave the earlier file alone, so the [[]] of the first save is read back
    // again.
    EXPECT_FALSE(platform::writeJsonFile(dir.file("cloud/x.json"), doc));
    EXPECT_EQ(platform::readWholeFile(dir.file("cloud/x.json")), "[[]]");
}

}  // namespace
