#pragma once
#include <string>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace TavoLib::Ui {

class CharMapLabel;
class SpriteBatchNode;
class TavoButton;

namespace TavoUi {

// Takes the node out of its parent (without cleanup) and adds it again at the same z-order, so
// it draws after its equal-z siblings. A node without a parent stays as it is.
void nodeReorder(engine::Node* node);
// The node's bounding box with the origin of every ancestor's bounding box added: a box above the
// outermost ancestor that ignores the ancestors' scale and rotation (not for hit tests).
engine::Rect getBoundingBox(engine::Node* node);
bool containsPoint(engine::Node* node, engine::Vec2 point);

// Loader mode: when on, pictures come from per-folder zip archives in the writable folder
// ("img/menu/x.png" is the entry "x.png" of "<writable>/img/menu.zip").
void enableWritablePath(bool enable);
bool isWritablePathEnabled();

// The texture for `path` from the texture cache, or read, decoded and cached under `path`;
// null for an empty path or when nothing could be read.
engine::Texture* createTextureWithZipFile(const std::string& path);
// The sprite frame cached under `path`, or a new one covering the whole texture; null for an
// empty path or without texture.
const engine::SpriteFrame* createSpriteFrameWithZipFile(const std::string& path);
engine::Sprite* createSpriteWithZipFile(const std::string& path);
engine::Sprite* createSpriteWithZipFile(const std::string& path, const engine::Rect& rect);
engine::NineSliceSprite* createScale9SpriteWithZipFile(const std::string& path);
SpriteBatchNode* createSpriteBatchNodeWithZipFile(const std::string& path);
CharMapLabel* createTextAtlasWithZipFile(const std::string& text, const std::string& path, int itemWidth,
                                         int itemHeight, const std::string& startCharMap);
TavoButton* createButtonWithZipFile(const std::string& normal, const std::string& pressed,
                                    const std::string& disabled);

}  // namespace TavoUi
}  // namespace TavoLib::Ui
