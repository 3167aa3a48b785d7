/*
 * Checks how resources are found, read and cached, from search paths and asset folders to PNG
 * textures, named sprite frames and zip entries. The tests build their own files, mostly in the
 * temporary directory the fixture asks for, and then go through the engine's lookup and loading
 * calls. Search paths are shared by the whole process, so the fixture saves them before a test and
 * puts them back afterwards. Several tests delete, damage or omit a file on purpose, because the
 * result on failure is part of what they pin down.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/Paths.h"

using namespace engine;
using enginetest::freshTempDir;

namespace {

class ResourceTest : public enginetest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // Read after the base set-up, so TearDown restores the paths as that set-up left them.
        saved_ = searchPaths();
        dir_ = freshTempDir();
        // A fatal failure here skips the test body, but TearDown still runs; saved_ is already
        // filled by then.
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override {
        setSearchPaths(saved_);
        StageTest::TearDown();
    }
    // Writes a w x h PNG of one colour.
    void writePicture(const std::string& path, int w, int h, Color color) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        // The colour has to be packed for this surface's own format; the null rectangle fills the
        // whole picture.
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
        ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
        SDL_FreeSurface(surface);
    }
    std::vector<std::string> saved_;
    // Must end in a slash, since the tests append relative names to it directly.
    std::string dir_;
};

}  // namespace

TEST_F(ResourceTest, SearchPathsAreTriedInOrder) {
    ASSERT_TRUE(makeDirs(dir_ + "first/img"));
    ASSERT_TRUE(makeDirs(dir_ + "second/img"));
    // The single byte in each file tells which copy a later read picked up.
    ASSERT_TRUE(writeFile(dir_ + "second/img/a.png", {1}));
    ASSERT_TRUE(writeFile(dir_ + "first/img/b.png", {2}));
    ASSERT_TRUE(writeFile(dir_ + "second/img/b.png", {3}));
    setSearchPaths({dir_ + "first", dir_ + "second"});
    EXPECT_EQ(fullPathFor("img/a.png"), dir_ + "second/img/a.png");
    // b.png exists under both paths, and the earlier path wins.
    EXPECT_EQ(fullPathFor("img/b.png"), dir_ + "first/img/b.png");
    EXPECT_EQ(fullPathFor("img/c.png"), "");
    // A full path comes back as given instead of being joined to a search path.
    EXPECT_EQ(fullPathFor(dir_ + "second/img/a.png"), dir_ + "second/img/a.png");
    Bytes bytes;
    EXPECT_TRUE(readFile("img/b.png", bytes));
    EXPECT_EQ(bytes, (Bytes{2}));
    // The buffer still holds {2} from the read before, so the failed read must clear it.
    EXPECT_FALSE(readFile("img/c.png", bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST_F(ResourceTest, AssetsAreFoundBesideTheProgramInABuildTreeOrAnInstalledPrefix) {
    // With no font anywhere both places are offered, the build tree's first; the second is where an install
    // puts the assets, whatever data folder the build was configured with.
    const std::string bin = dir_ + "none/bin";
    const std::vector<std::string> neither = assetRootsBeside(bin);
    ASSERT_EQ(neither.size(), 2u);
    EXPECT_EQ(neither[0], bin + "/../assets");
    // Cuts off the bin folder and its slash, leaving the installed location relative to bin. The
    // cases below can then use it under other prefixes without knowing the configured data folder.
    const std::string installedFromBin = neither[1].substr(bin.size() + 1);

    struct Layout {
        const char* name;
        bool buildFont, buildOther, installedFont;
        bool expectBuild;
    };
    const Layout layouts[] = {
        {"build tree", true, false, false, true},
        {"installed prefix", false, false, true, false},
        {"both: the build tree wins", true, false, true, true},
        {"an assets folder without the font is not the game's", false, true, true, false},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        const std::string prefix = dir_ + layout.name + "/";
        const std::string built = prefix + "bin/../assets";
        const std::string installed = prefix + "bin/" + installedFromBin;
        auto put = [](const std::string& folder, const char* name) {
            return makeDirs(folder + "/fonts") && writeFile(folder + "/fonts/" + name, {1});
        };
        // The build tree path goes through bin/.., which a POSIX system resolves only if bin
        // itself exists.
        ASSERT_TRUE(makeDirs(prefix + "bin"));
        // The short circuit creates a file only when its flag is set, and a failed write still
        // stops the test.
        ASSERT_TRUE(!layout.buildFont || put(built, "font.ttf"));
        ASSERT_TRUE(!layout.buildOther || put(built, "other.ttf"));
        ASSERT_TRUE(!layout.installedFont || put(installed, "font.ttf"));
        // Once a font is found, a single root is returned instead of the two candidates.
        EXPECT_EQ(assetRootsBeside(prefix + "bin"),
                  std::vector<std::string>{layout.expectBuild ? built : installed});
    }
}

TEST_F(ResourceTest, WholeFilesAreWrittenAndReadBack) {
    platform::setWritableDir(dir_);
    EXPECT_EQ(writableDir().back(), '/');
    std::string path = writableDir() + "data.dat";
    Bytes content(1000, 0x5a);
    ASSERT_TRUE(writeFile(path, content));
    Bytes back;
    ASSERT_TRUE(readFile(path, back));
    EXPECT_EQ(back, content);
    ASSERT_TRUE(writeFile(path, {}));
    // back still holds 1000 bytes here, so an empty result shows that reading replaces the old
    // content.
    ASSERT_TRUE(readFile(path, back));
    EXPECT_TRUE(back.empty());
    // Missing parent folders are not created by writeFile; the write fails.
    EXPECT_FALSE(writeFile(dir_ + "missing/folder/x.dat", {1}));
}

TEST_F(ResourceTest, TheTextureCacheReadsAPictureOnce) {
    ASSERT_TRUE(makeDirs(dir_ + "img/game"));
    writePicture(dir_ + "img/game/game_card.png", 560, 3052, {10, 200, 10, 255});
    setSearchPaths({dir_});
    Texture* sheet = loadTexture("img/game/game_card.png");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->width(), 560);
    EXPECT_EQ(sheet->height(), 3052);
    // With the file gone, the next load can succeed only from the cache.
    std::remove((dir_ + "img/game/game_card.png").c_str());
    EXPECT_EQ(loadTexture("img/game/game_card.png"), sheet);
    EXPECT_EQ(findTexture("img/game/game_card.png"), sheet);
    // Many sprites share it; the cache lets go of it only when asked.
    Sprite* a = Sprite::create("img/game/game_card.png", {140, 218, 140, 218});
    // The 560 x 3052 sheet divides into 4 columns and 14 rows of 140 x 218; this is the top left
    // cell, the other sprite shows the second cell of the second row.
    Sprite* b = Sprite::create("img/game/game_card.png", {0, 0, 140, 218});
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->texture(), b->texture());
    removeTexture("img/game/game_card.png");
    EXPECT_EQ(findTexture("img/game/game_card.png"), nullptr);
    // Neither a cache entry nor the file is left, so loading again has to fail.
    EXPECT_EQ(loadTexture("img/game/game_card.png"), nullptr);
    EXPECT_EQ(a->texture()->width(), 560);  // still alive through the sprites
    EXPECT_EQ(Sprite::create("img/none.png"), nullptr);
    // The big sheet fits the renderer in use.
    EXPECT_TRUE(maxTextureSize() == 0 || maxTextureSize() >= 3052);
    // Puts the sprite through a whole frame after the cache has dropped its texture.
    scene->addChild(a);
    runFrames(1);
}

TEST_F(ResourceTest, DamagedPicturesGiveNoTexture) {
    // Starts like the PNG signature but breaks off into wrong bytes, so a check of the first four
    // alone would let it through.
    ASSERT_TRUE(writeFile(dir_ + "bad.png", {0x89, 'P', 'N', 'G', 0, 1, 2}));
    EXPECT_EQ(loadTexture(dir_ + "bad.png"), nullptr);
    EXPECT_EQ(Texture::createFromBytes(nullptr, 0), nullptr);
    Bytes noise(5000, 0xab);
    EXPECT_EQ(Texture::createFromBytes(noise.data(), noise.size()), nullptr);
}

TEST_F(ResourceTest, SpriteFramesAreKeptByName) {
    Texture* texture = enginetest::solidTexture("test/stamp.png", 120, 44, {1, 2, 3, 255});
    // The rectangle is x, y, width, height: the right half of the 120 x 44 texture.
    addSpriteFrame("stamp_1", texture, {60, 0, 60, 44});
    const SpriteFrame* frame = findSpriteFrame("stamp_1");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->texture, texture);
    EXPECT_EQ(frame->rect, (Rect{60, 0, 60, 44}));
    removeSpriteFrame("stamp_1");
    EXPECT_EQ(findSpriteFrame("stamp_1"), nullptr);
}

TEST_F(ResourceTest, ZipEntriesAreReadFromAnArchive) {
    std::string archive = dir_ + "menu.zip";
    std::string picture = "picture bytes";
    int error = 0;
    zip_t* writer = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(writer, nullptr);
    // The final 0 leaves the buffer with the caller. libzip reads it only in zip_close, so picture
    // must stay alive and unchanged until then.
    zip_source_t* source = zip_source_buffer(writer, picture.data(), picture.size(), 0);
    ASSERT_GE(zip_file_add(writer, "button_01.png", source, ZIP_FL_OVERWRITE), 0);
    zip_source_t* empty = zip_source_buffer(writer, nullptr, 0, 0);
    ASSERT_GE(zip_file_add(writer, "empty.txt", empty, ZIP_FL_OVERWRITE), 0);
    // The archive is written to disk here; before this call there is nothing for readZipEntry to
    // open.
    ASSERT_EQ(zip_close(writer), 0);

    Bytes bytes;
    ASSERT_TRUE(readZipEntry(archive, "button_01.png", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), picture);
    // An empty entry counts as success and is told apart from a missing one by the return value,
    // not by the size of the buffer.
    EXPECT_TRUE(readZipEntry(archive, "empty.txt", bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(readZipEntry(archive, "button_02.png", bytes));
    EXPECT_FALSE(readZipEntry(dir_ + "none.zip", "button_01.png", bytes));
    ASSERT_TRUE(writeFile(dir_ + "damaged.zip", Bytes(300, 'P')));
    EXPECT_FALSE(readZipEntry(dir_ + "damaged.zip", "button_01.png", bytes));
}
