/*
 * Checks the interface helpers that reorder nodes, compute bounding boxes and load pictures out of
 * zip archives. The node tests work on bare nodes and need no stage. The loader tests build a
 * writable folder with an archive named after the picture's folder, then run the loader in archive
 * mode or in plain-asset mode. That switch and the search roots outlive a single test, so both are
 * put back when a loader test ends.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lib/ui/CharMapLabel.h"
#include "lib/ui/TavoButton.h"
#include "lib/ui/TavoTextAtlas.h"
#include "lib/ui/TavoUi.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "tests/lib/ui/UiTestSupport.h"

namespace TavoUi = TavoLib::Ui::TavoUi;

namespace {

engine::Node* childAt(engine::Node* parent, size_t i) {
    return parent->children()[i];
}

TEST(NodeReorder, MovesANodeBehindItsEqualZSiblings) {
    // Retained keeps the parent alive through the drain below; the children live on as long as it
    // holds them.
    engine::Retained<engine::Node> parent(engine::Node::create());
    engine::Node* a = engine::Node::create();
    engine::Node* b = engine::Node::create();
    engine::Node* c = engine::Node::create();
    engine::Node* front = engine::Node::create();
    parent->addChild(a, 3);
    parent->addChild(b, 3);
    parent->addChild(c, 3);
    parent->addChild(front, 7);

    TavoUi::nodeReorder(a);
    EXPECT_EQ(childAt(parent.get(), 0), b);
    EXPECT_EQ(childAt(parent.get(), 1), c);
    EXPECT_EQ(childAt(parent.get(), 2), a);
    EXPECT_EQ(childAt(parent.get(), 3), front);  // a higher z-order still draws later
    EXPECT_EQ(a->localZOrder(), 3);
    EXPECT_EQ(a->parent(), parent.get());

    // Already the last of its z-order: nothing changes.
    TavoUi::nodeReorder(a);
    EXPECT_EQ(childAt(parent.get(), 2), a);
    TavoUi::nodeReorder(front);
    EXPECT_EQ(childAt(parent.get(), 3), front);

    TavoUi::nodeReorder(engine::Node::create());  // no parent
    TavoUi::nodeReorder(nullptr);
    engine::drainAutoreleasePool();
    // The node survived its removals, held by its parent alone.
    EXPECT_EQ(childAt(parent.get(), 2), a);
    // The drain dropped the reference from create(), so a count above 1 would mean that a reorder
    // left an extra one.
    EXPECT_EQ(a->referenceCount(), 1);
}

TEST(BoundingBox, AddsTheAncestorsOriginsAndIgnoresTheirScale) {
    engine::Node* outer = engine::Node::create();
    outer->setAnchor({0, 0});
    outer->setContentSize({500, 500});
    outer->setPosition(5, 7);
    engine::Node* parent = engine::Node::create();
    parent->setAnchor({0, 0});
    parent->setContentSize({200, 100});
    parent->setPosition(100, 50);
    parent->setScale(2);
    engine::Node* child = engine::Node::create();
    child->setAnchor({0, 0});
    child->setContentSize({30, 40});
    child->setPosition(10, 20);
    outer->addChild(parent);
    parent->addChild(child);

    // x is 5 + 100 + 10 and y is 7 + 50 + 20. With the parent's scale applied, the child would
    // start at x = 125 and be 60 wide.
    EXPECT_EQ(TavoUi::getBoundingBox(child), (engine::Rect{115, 77, 30, 40}));
    EXPECT_TRUE(TavoUi::containsPoint(child, {120, 100}));
    // The box spans 115 to 145 in x. Scaled, it would span 125 to 185, and both this check and the
    // one before would turn out the other way.
    EXPECT_FALSE(TavoUi::containsPoint(child, {150, 100}));
    EXPECT_FALSE(TavoUi::containsPoint(nullptr, {120, 100}));
    engine::drainAutoreleasePool();
}

// A small PNG file of one colour.
bool writePng(const std::string& path, int w, int h, engine::Color color) {
    // RGBA32 names the byte order in memory, so it is the same on either endianness.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
    // IMG_SavePNG returns 0 on success; the surface is freed either way.
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

// An archive holding `file` under each of the entry names.
bool writeZip(const std::string& archive, const std::vector<std::string>& entries, const std::string& file) {
    int error = 0;
    // Truncation drops the entries of an earlier archive at the same path.
    zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) return false;
    bool ok = true;
    for (const std::string& entry : entries) {
        zip_source_t* source = zip_source_file(zip, file.c_str(), 0, -1);
        // A successful add hands the source to the archive, so only a source that was not added is
        // freed below.
        if (source && zip_file_add(zip, entry.c_str(), source, ZIP_FL_OVERWRITE) >= 0) continue;
        if (source) zip_source_free(source);
        ok = false;
    }
    // zip_close reads the file and writes the archive, so the file must exist until here. It is
    // called before ok is tested because the archive has to be closed even after a failed entry.
    return zip_close(zip) == 0 && ok;
}

constexpr engine::Color kZipped{20, 200, 60, 255};

// Pictures in <writable>/img/menu.zip, and one plain asset in a search root of its own.
class ZipLoader : public uitest::StageTest {
protected:
    void SetUp() override {
        uitest::StageTest::SetUp();
        writable_ = uitest::freshTempDir("zip");
        platform::setWritableDir(writable_);
        // Paths are joined with a plain +, so the folder from freshTempDir has to end in a
        // separator.
        std::filesystem::create_directories(writable_ + "img");
        ASSERT_TRUE(writePng(writable_ + "pic.png", 12, 8, kZipped));
        // Both names hold the same 12 x 8 picture. The archive takes the place of the folder:
        // img/menu/pic.png is looked up as pic.png in img/menu.zip.
        ASSERT_TRUE(writeZip(writable_ + "img/menu.zip", {"pic.png", "digits.png"}, writable_ + "pic.png"));
        assets_ = uitest::freshTempDir("assets");
        std::filesystem::create_directories(assets_ + "img/menu");
        ASSERT_TRUE(writePng(assets_ + "img/menu/plain.png", 5, 6, kZipped));
        std::vector<std::string> roots = engine::searchPaths();
        // Put first so that it is searched before the stage's own roots. The base TearDown
        // restores the list saved before this change.
        roots.insert(roots.begin(), assets_);
        engine::setSearchPaths(roots);
    }
    void TearDown() override {
        // The mode stays on between tests unless it is reset, and ReadsPlainAssetsWhenTheModeIsOff
        // expects it off.
        TavoUi::enableWritablePath(false);
        uitest::StageTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(writable_, ignored);
        std::filesystem::remove_all(assets_, ignored);
    }
    std::string writable_;
    std::string assets_;
};

TEST_F(ZipLoader, ReadsPicturesFromTheFoldersArchive) {
    TavoUi::enableWritablePath(true);
    engine::Texture* texture = TavoUi::createTextureWithZipFile("img/menu/pic.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->size(), (engine::Size{12, 8}));
    EXPECT_TRUE(uitest::near(texture->pixelAt(3, 3), kZipped));
    // Backslashes separate folders too.
    EXPECT_NE(TavoUi::createTextureWithZipFile("img\\menu\\digits.png"), nullptr);
}

TEST_F(ZipLoader, ASecondRequestIsServedFromTheCache) {
    TavoUi::enableWritablePath(true);
    engine::Texture* first = TavoUi::createTextureWithZipFile("img/menu/pic.png");
    // With the archive gone, only a cached texture can answer the second call.
    std::filesystem::remove(writable_ + "img/menu.zip");
    EXPECT_EQ(TavoUi::createTextureWithZipFile("img/menu/pic.png"), first);
}

TEST_F(ZipLoader, FindsNothingWithoutAnArchive) {
    TavoUi::enableWritablePath(true);
    EXPECT_EQ(TavoUi::createTextureWithZipFile("pic.png"), nullptr);  // no folder, no archive
    EXPECT_EQ(TavoUi::createTextureWithZipFile("img/menu/none.png"), nullptr);
    EXPECT_EQ(TavoUi::createTextureWithZipFile("img/other/pic.png"), nullptr);
    EXPECT_EQ(TavoUi::createTextureWithZipFile(""), nullptr);
    // The plain asset is not looked at in loader mode.
    EXPECT_EQ(TavoUi::createTextureWithZipFile("img/menu/plain.png"), nullptr);

    std::filesystem::create_directories(writable_ + "img/bad");
    // A damaged archive has to give null just like a missing one. 9 is the length of the text
    // without its terminator.
    ASSERT_TRUE(platform::writeFileAtomically(writable_ + "img/bad.zip", "not a zip", 9));
    EXPECT_EQ(TavoUi::createTextureWithZipFile("img/bad/pic.png"), nullptr);
}

TEST_F(ZipLoader, ReadsPlainAssetsWhenTheModeIsOff) {
    EXPECT_FALSE(TavoUi::isWritablePathEnabled());
    engine::Texture* texture = TavoUi::createTextureWithZipFile("img/menu/plain.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->size(), (engine::Size{5, 6}));
    // The archive does hold this picture, but it is not consulted in this mode.
    EXPECT_EQ(TavoUi::createTextureWithZipFile("img/menu/pic.png"), nullptr);
}

TEST_F(ZipLoader, BuildsSpritesFramesAndWidgetsOnTheLoader) {
    TavoUi::enableWritablePath(true);
    EXPECT_EQ(TavoUi::createSpriteFrameWithZipFile(""), nullptr);
    const engine::SpriteFrame* frame = TavoUi::createSpriteFrameWithZipFile("img/menu/pic.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->rect, (engine::Rect{0, 0, 12, 8}));
    // The same pointer: a frame is made once for its picture and reused.
    EXPECT_EQ(TavoUi::createSpriteFrameWithZipFile("img/menu/pic.png"), frame);

    engine::Sprite* part = TavoUi::createSpriteWithZipFile("img/menu/pic.png", {2, 2, 4, 3});
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->contentSize(), (engine::Size{4, 3}));
    EXPECT_NE(TavoUi::createSpriteWithZipFile("img/menu/pic.png"), nullptr);
    EXPECT_EQ(TavoUi::createSpriteWithZipFile("img/menu/none.png"), nullptr);

    engine::NineSliceSprite* nine = TavoUi::createScale9SpriteWithZipFile("img/menu/pic.png");
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->originalSize(), (engine::Size{12, 8}));
    EXPECT_EQ(TavoUi::createScale9SpriteWithZipFile("img/menu/none.png"), nullptr);

    TavoLib::Ui::SpriteBatchNode* batch = TavoUi::createSpriteBatchNodeWithZipFile("img/menu/pic.png");
    ASSERT_NE(batch, nullptr);
    // 29 applies when the call gives no capacity.
    EXPECT_EQ(batch->capacity(), 29);
    EXPECT_EQ(TavoUi::createSpriteBatchNodeWithZipFile("img/menu/none.png"), nullptr);

    // Empty names for the pressed and disabled pictures are allowed; a normal picture that cannot
    // be found yields null.
    TavoLib::Ui::TavoButton* button = TavoUi::createButtonWithZipFile("img/menu/pic.png", "", "");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->pictureSize(), (engine::Size{12, 8}));
    EXPECT_EQ(TavoUi::createButtonWithZipFile("img/menu/none.png", "", ""), nullptr);
}

TEST_F(ZipLoader, TextAtlasTakesItsSheetFromTheArchive) {
    TavoUi::enableWritablePath(true);
    TavoLib::Ui::TavoTextAtlas* atlas =
        TavoLib::Ui::TavoTextAtlas::createWithZipFile("0123", "img/menu/digits.png", 3, 8, "0");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->getDescription(), "TavoTextAtlas");
    EXPECT_EQ(atlas->contentSize(), (engine::Size{12, 8}));
    atlas->setAdditionalKerning(2);
    // Four cells of 3 make 12; kerning goes into the three gaps only, adding 6, and not after the
    // last cell.
    EXPECT_EQ(atlas->contentSize(), (engine::Size{18, 8}));
    EXPECT_EQ(TavoLib::Ui::TavoTextAtlas::createWithZipFile("1", "img/menu/none.png", 3, 8, "0"), nullptr);

    TavoLib::Ui::CharMapLabel* plain =
        TavoUi::createTextAtlasWithZipFile("12", "img/menu/digits.png", 3, 8, "0");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getString(), "12");
    EXPECT_EQ(TavoUi::createTextAtlasWithZipFile("1", "img/menu/none.png", 3, 8, "0"), nullptr);
}

}  // namespace
