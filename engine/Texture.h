#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "engine/Types.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// A decoded picture: one texture pixel is one design point. Shared by every sprite that shows it.
class Texture : public Object {
public:
    // Decodes PNG or JPG bytes; null when they are not a picture.
    static Texture* createFromBytes(const void* bytes, size_t size);
    // Straight RGBA pixels, rows top to bottom.
    static Texture* createFromPixels(int width, int height, const Color* pixels);
    // Takes the surface over (converted to RGBA); null when there is none.
    static Texture* adoptSurface(SDL_Surface* surface);
    ~Texture() override;

    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {float(width_), float(height_)}; }
    // The colour at a pixel (x right, y down); transparent outside.
    Color pixelAt(int x, int y) const;
    // A grey copy (luminance), made once and kept with this texture.
    Texture* greyCopy();

    // For the renderer: the surface, and its GPU copy made on first use.
    SDL_Surface* surface() const { return surface_; }
    SDL_Texture* gpuTexture();
    void dropGpuTexture();

private:
    friend class RenderTarget;
    explicit Texture(SDL_Surface* surface);
    SDL_Surface* surface_ = nullptr;
    SDL_Texture* gpu_ = nullptr;
    Texture* grey_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    Texture* previousLive_ = nullptr;
    Texture* nextLive_ = nullptr;
    friend void dropAllGpuTextures();
};

// The texture cache, by path. loadTexture resolves the path through the search paths and keeps
// the texture until removeTexture; a second load of the same path reads nothing.
Texture* loadTexture(const std::string& path);
Texture* findTexture(const std::string& key);
void addTexture(const std::string& key, Texture* texture);
void removeTexture(const std::string& key);
void removeAllTextures();

// Named pieces of textures.
struct SpriteFrame {
    Texture* texture = nullptr;
    Rect rect;  // in picture pixels, top-left down
};
void addSpriteFrame(const std::string& name, Texture* texture, Rect rect);
const SpriteFrame* findSpriteFrame(const std::string& name);
void removeSpriteFrame(const std::string& name);
void removeAllSpriteFrames();

}  // namespace engine
