/*
 * Exercises the file helpers against real files in a scratch folder and checks the bytes, the
 * returned flags and what a failed call leaves behind. A test makes its ScratchDir first, because
 * the relative names it then passes to the helpers end up inside that folder. Loads go through one
 * wrapper that takes over the returned array and records the size, so success and failure are
 * judged from the same pair of values.
 */
#include "lib/file/TavoFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "engine/Files.h"
#include "platform/Files.h"
#include "tests/lib/file/ScratchDir.h"

namespace {

using TavoLib::File::TavoFile;

struct Loaded {
    std::unique_ptr<unsigned char[]> bytes;
    size_t size;
};

// size starts at a marker, so a failed load shows that it left the size alone.
constexpr size_t kUntouched = 12345;

// Works with any function that takes a name and a size pointer. The unique_ptr releases the array
// with delete[], so the loader has to return memory from new[] or null.
template <typename Load>
Loaded load(Load loader, const char* name) {
    Loaded loaded{nullptr, kUntouched};
    loaded.bytes.reset(loader(name, &loaded.size));
    return loaded;
}

// Call this after checking that bytes is not null: a failed load still carries the marker size,
// and a string built from null with that length is undefined.
std::string text(const Loaded& loaded) {
    return std::string(reinterpret_cast<const char*>(loaded.bytes.get()), loaded.size);
}

bool isDir(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TEST(TavoFile, SaveCreatesTheFoldersOfTheNameAndLoadReadsItBack) {
    ScratchDir dir;
    // The explicit length keeps all four bytes; without it the string would stop at the embedded
    // zero and hold just "a".
    const std::string bytes("a\0b\xff", 4);
    ASSERT_TRUE(TavoFile::saveFile("x/y/z.bin", bytes.data(), bytes.size()));
    EXPECT_TRUE(isDir(dir.file("x")));
    EXPECT_TRUE(isDir(dir.file("x/y")));
    EXPECT_TRUE(TavoFile::existFile("x/y/z.bin"));

    Loaded loaded = load(TavoFile::loadFile, "x/y/z.bin");
    ASSERT_NE(loaded.bytes, nullptr);
    EXPECT_EQ(text(loaded), bytes);
    EXPECT_EQ(loaded.bytes[loaded.size], 0);  // the extra byte ends a text file
}

TEST(TavoFile, SaveRefusesWhatCannotBeWritten) {
    ScratchDir dir;
    const char data[] = "data";
    // "folder/" takes 7 characters, so the whole name is exactly kMaxNameLength long and must
    // still be accepted. One more letter puts it over the limit.
    const std::string longest = "folder/" + std::string(TavoFile::kMaxNameLength - 7, 'n');
    const std::string tooLong = longest + "n";
    EXPECT_FALSE(TavoFile::saveFile(nullptr, data, 4));
    EXPECT_FALSE(TavoFile::saveFile("a.bin", nullptr, 4));
    EXPECT_FALSE(TavoFile::saveFile("a.bin", data, 0));
    EXPECT_FALSE(TavoFile::saveFile(tooLong.c_str(), data, 4));
    EXPECT_TRUE(TavoFile::saveFile(longest.c_str(), data, 4));
    // A folder of the name that is already a file.
    ASSERT_TRUE(TavoFile::saveFile("plain", data, 4));
    EXPECT_FALSE(TavoFile::saveFile("plain/inside.bin", data, 4));
}

TEST(TavoFile, LoadFailuresGiveNullAndLeaveTheSize) {
    ScratchDir dir;
    ASSERT_TRUE(platform::makeDirs(dir.file("folder")));
    // A pipe or a device would hang the load or fill the memory.
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("/dev/zero", dir.file("zero").c_str()), 0);
    for (const char* name : {"missing.bin", "folder", "pipe", "zero"}) {
        SCOPED_TRACE(name);
        Loaded loaded = load(TavoFile::loadFile, name);
        EXPECT_EQ(loaded.bytes, nullptr);
        EXPECT_EQ(loaded.size, kUntouched);
    }
    // Existence is a wider test than loading: the pipe is reported as present although it was
    // refused above.
    EXPECT_TRUE(TavoFile::existFile("pipe"));
    size_t size = kUntouched;
    EXPECT_EQ(TavoFile::loadFile(nullptr, &size), nullptr);
    EXPECT_EQ(TavoFile::loadFile("missing.bin", nullptr), nullptr);
}

TEST(TavoFile, RemoveReportsWhetherAFileWasDeleted) {
    ScratchDir dir;
    EXPECT_FALSE(TavoFile::removeFile("missing.bin"));
    EXPECT_FALSE(TavoFile::removeFile(nullptr));
    ASSERT_TRUE(TavoFile::saveFile("gone.bin", "x", 1));
    EXPECT_TRUE(TavoFile::removeFile("gone.bin"));
    EXPECT_FALSE(TavoFile::existFile("gone.bin"));
    EXPECT_FALSE(TavoFile::removeFile("gone.bin"));
}

TEST(TavoFile, AssetsAreFoundThroughTheSearchPaths) {
    ScratchDir dir;
    const std::vector<std::string> previous = engine::searchPaths();
    engine::setSearchPaths({dir.file("first"), dir.file("second")});
    // Nothing is saved under "first", so the lookup has to move on to the second path to find the
    // image.
    ASSERT_TRUE(TavoFile::saveFile("second/img/a.png", "png", 3));

    Loaded found = load(TavoFile::loadAssetsFile, "img/a.png");
    ASSERT_NE(found.bytes, nullptr);
    EXPECT_EQ(text(found), "png");
    Loaded missing = load(TavoFile::loadAssetsFile, "img/none.png");
    EXPECT_EQ(missing.bytes, nullptr);
    EXPECT_EQ(missing.size, kUntouched);
    engine::setSearchPaths(previous);
}

TEST(TavoFile, SDCardFormsWorkUnderTheRelativePrefix) {
    ScratchDir dir;
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    // The card prefix is relative, so the working directory decides where mnt/sdcard lies. It
    // belongs to the whole process, which is why the old one is restored at the end.
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    ASSERT_TRUE(platform::makeDirs("mnt/sdcard"));

    EXPECT_TRUE(TavoFile::saveSDCard("save/slot.bin", "card", 4));
    EXPECT_TRUE(isDir("mnt/sdcard/save"));
    EXPECT_TRUE(TavoFile::existSDCard("save/slot.bin"));
    Loaded loaded = load(TavoFile::loadSDCard, "save/slot.bin");
    ASSERT_NE(loaded.bytes, nullptr);
    EXPECT_EQ(text(loaded), "card");
    EXPECT_TRUE(TavoFile::removeSDCard("save/slot.bin"));
    EXPECT_FALSE(TavoFile::removeSDCard("save/slot.bin"));
    EXPECT_FALSE(TavoFile::existSDCard("save/slot.bin"));

    ASSERT_EQ(::chdir(previous), 0);
}

}  // namespace
