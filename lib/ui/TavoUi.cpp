/*
 * Loads pictures through the engine's texture cache and builds sprites, frames, batch nodes and
 * labels from them, beside a few helpers for node order and bounds. On a cache miss, a
 * process-wide switch decides whether createTextureWithZipFile reads the path as a file or as an
 * entry of a zip archive. The cache is asked first, so flipping the switch does not reload paths
 * that are already cached.
 */
#include "lib/ui/TavoUi.h"

#include "engine/Files.h"
#include "lib/ui/CharMapLabel.h"
#include "lib/ui/TavoButton.h"

namespace TavoLib::Ui::TavoUi {
namespace {

bool& writablePathMode() {
    static bool enabled = false;
    return enabled;
}

// Loader mode: "a/b/c.png" is the entry "c.png" of "<writable>/a/b.zip"; a path without a folder
// has no archive.
bool readFromArchive(const std::string& path, engine::Bytes& bytes) {
    size_t cut = path.find_last_of("/\\");
    // A cut at 0, as in "/x.png", leaves an empty folder name and so nothing to name an archive
    // after.
    if (cut == std::string::npos || cut == 0) return false;
    std::string folder = path.substr(0, cut);
    // Both separators are accepted, but the archive path is built with '/': "img\menu\x.png" gives
    // the folder "img/menu" and the entry "x.png".
    for (char& c : folder)
        if (c == '\\') c = '/';
    return engine::readZipEntry(engine::writableDir() + folder + ".zip", path.substr(cut + 1), bytes);
}

}  // namespace

void nodeReorder(engine::Node* node) {
    if (!node || !node->parent()) return;
    engine::Node* parent = node->parent();
    int zOrder = node->localZOrder();
    // The parent may own the last reference, so the node is held between removal and adding.
    engine::Retained<engine::Node> keep(node);
    parent->removeChild(node, false);
    parent->addChild(node, zOrder);
}

engine::Rect getBoundingBox(engine::Node* node) {
    if (!node) return {};
    engine::Rect box = node->boundingBox();
    // A node's box at (10, 5) under a parent's box at (100, 50) moves to (110, 55); width and
    // height stay the node's own.
    for (engine::Node* up = node->parent(); up; up = up->parent()) {
        engine::Rect outer = up->boundingBox();
        box.x += outer.x;
        box.y += outer.y;
    }
    return box;
}

bool containsPoint(engine::Node* node, engine::Vec2 point) {
    return node && getBoundingBox(node).contains(point);
}

void enableWritablePath(bool enable) {
    writablePathMode() = enable;
}

bool isWritablePathEnabled() {
    return writablePathMode();
}

engine::Texture* createTextureWithZipFile(const std::string& path) {
    if (path.empty()) return nullptr;
    if (engine::Texture* cached = engine::findTexture(path)) return cached;
    engine::Bytes bytes;
    bool read = writablePathMode() ? readFromArchive(path, bytes) : engine::readFile(path, bytes);
    if (!read) return nullptr;
    engine::Texture* texture = engine::Texture::createFromBytes(bytes.data(), bytes.size());
    // Failures are not cached, so a path that could not be read or decoded is tried again on the
    // next call.
    if (texture) engine::addTexture(path, texture);
    return texture;
}

const engine::SpriteFrame* createSpriteFrameWithZipFile(const std::string& path) {
    if (path.empty()) return nullptr;
    if (const engine::SpriteFrame* cached = engine::findSpriteFrame(path)) return cached;
    engine::Texture* texture = createTextureWithZipFile(path);
    if (!texture) return nullptr;
    // A 64x32 texture gets the frame rectangle {0, 0, 64, 32}. The lookup afterwards returns the
    // frame the cache holds, not a local one.
    engine::addSpriteFrame(path, texture, {0, 0, float(texture->width()), float(texture->height())});
    return engine::findSpriteFrame(path);
}

engine::Sprite* createSpriteWithZipFile(const std::string& path) {
    engine::Texture* texture = createTextureWithZipFile(path);
    return texture ? engine::Sprite::createWithTexture(texture) : nullptr;
}

engine::Sprite* createSpriteWithZipFile(const std::string& path, const engine::Rect& rect) {
    engine::Texture* texture = createTextureWithZipFile(path);
    return texture ? engine::Sprite::createWithTexture(texture, rect) : nullptr;
}

engine::NineSliceSprite* createScale9SpriteWithZipFile(const std::string& path) {
    const engine::SpriteFrame* frame = createSpriteFrameWithZipFile(path);
    return frame ? engine::NineSliceSprite::createWithTexture(frame->texture, frame->rect) : nullptr;
}

SpriteBatchNode* createSpriteBatchNodeWithZipFile(const std::string& path) {
    engine::Texture* texture = createTextureWithZipFile(path);
    return texture ? SpriteBatchNode::create(texture, 29) : nullptr;
}

CharMapLabel* createTextAtlasWithZipFile(const std::string& text, const std::string& path, int itemWidth,
                                         int itemHeight, const std::string& startCharMap) {
    // The texture itself is not used here; the call makes sure the sheet is cached under the path
    // that the label receives.
    if (!createTextureWithZipFile(path)) return nullptr;
    return CharMapLabel::create(text, path, itemWidth, itemHeight, startCharMap);
}

TavoButton* createButtonWithZipFile(const std::string& normal, const std::string& pressed,
                                    const std::string& disabled) {
    return TavoButton::createWithZipFile(normal, pressed, disabled);
}

}  // namespace TavoLib::Ui::TavoUi
