/*
 * Turns picture bytes or raw pixels into RGBA surfaces kept in memory, and makes their GPU copies
 * only when asked for one. Textures are reference counted: the create functions hand them out
 * autoreleased, and the two caches hold one reference for each entry until it is replaced or
 * removed. Live textures are also linked in one list, so their GPU copies can be dropped together
 * and made again from the surfaces.
 */
#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <unordered_map>

#include "engine/EngineInternal.h"
#include "engine/Files.h"

namespace engine {
namespace {

// Every texture alive, so that closing the renderer can drop their GPU copies.
Texture*& liveTextures() {
    static Texture* head = nullptr;
    return head;
}

// Allocated once and never deleted, so the map is still usable while static objects are destroyed
// at exit.
std::unordered_map<std::string, Texture*>& textureCache() {
    static auto& cache = *new std::unordered_map<std::string, Texture*>;
    return cache;
}

std::unordered_map<std::string, SpriteFrame>& frameCache() {
    static auto& cache = *new std::unordered_map<std::string, SpriteFrame>;
    return cache;
}

}  // namespace

// Retains the new texture before releasing the old one, so putting the same texture back into its
// slot cannot free it in between. A null texture just empties the slot.
void holdTexture(Texture*& slot, Texture* texture) {
    if (texture) texture->retain();
    if (slot) slot->release();
    slot = texture;
}

// Consumes its argument: an RGBA surface comes back as it is, another one is freed and replaced by
// a converted copy. Use only the result, which is null when the conversion fails.
SDL_Surface* toRgbaSurface(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return rgba;
}

// Owns the surface from here on and links itself in at the head of the live list.
Texture::Texture(SDL_Surface* surface) : surface_(surface) {
    if (surface_) {
        width_ = surface_->w;
        height_ = surface_->h;
    }
    nextLive_ = liveTextures();
    if (nextLive_) nextLive_->previousLive_ = this;
    liveTextures() = this;
}

Texture::~Texture() {
    // With no previous texture this one is the head of the list, so the head moves on instead.
    if (previousLive_)
        previousLive_->nextLive_ = nextLive_;
    else
        liveTextures() = nextLive_;
    if (nextLive_) nextLive_->previousLive_ = previousLive_;
    dropGpuTexture();
    if (surface_) SDL_FreeSurface(surface_);
    if (grey_) grey_->release();
}

Texture* Texture::createFromBytes(const void* bytes, size_t size) {
    if (!bytes || size == 0 || size > size_t(INT32_MAX)) return nullptr;
    // The stream size is an int, hence the limit above. The 1 makes IMG_Load_RW close the stream
    // itself, and a failed decode passes through adoptSurface as null.
    return adoptSurface(IMG_Load_RW(SDL_RWFromConstMem(bytes, int(size)), 1));
}

Texture* Texture::adoptSurface(SDL_Surface* decoded) {
    SDL_Surface* surface = toRgbaSurface(decoded);
    if (!surface) return nullptr;
    Texture* texture = new Texture(surface);
    texture->autorelease();
    return texture;
}

Texture* Texture::createFromPixels(int width, int height, const Color* pixels) {
    if (width <= 0 || height <= 0 || !pixels) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    // Copied row by row, because the surface's pitch may be larger than width * 4.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, pixels + size_t(y) * width,
                    size_t(width) * 4);
    Texture* texture = new Texture(surface);
    texture->autorelease();
    return texture;
}

Color Texture::pixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return kTransparent;
    // RGBA32 fixes the byte order in memory, so p[0] is red on any machine.
    const uint8_t* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Falls back to this texture when no copy can be made, so the caller still has something to draw.
// The copy is owned through grey_ and goes with this texture; retain it to keep it longer.
Texture* Texture::greyCopy() {
    if (grey_) return grey_;
    if (!surface_) return this;
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
    if (!copy) return this;
    for (int y = 0; y < copy->h; ++y) {
        uint8_t* row = static_cast<uint8_t*>(copy->pixels) + y * copy->pitch;
        for (int x = 0; x < copy->w; ++x) {
            uint8_t* p = row + x * 4;
            // The weights add up to 1000, so white stays 255; pure red gives 299 * 255 / 1000 =
            // 76. Alpha is left alone.
            auto luminance = uint8_t((299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000);
            p[0] = p[1] = p[2] = luminance;
        }
    }
    grey_ = new Texture(copy);
    return grey_;
}

SDL_Texture* Texture::gpuTexture() {
    if (gpu_ || !surface_) return gpu_;
    SDL_Renderer* renderer = currentRenderer();
    if (!renderer) return nullptr;
    gpu_ = SDL_CreateTextureFromSurface(renderer, surface_);
    if (gpu_) {
        SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(gpu_, SDL_ScaleModeLinear);
    }
    return gpu_;
}

void Texture::dropGpuTexture() {
    if (gpu_) SDL_DestroyTexture(gpu_);
    gpu_ = nullptr;
}

// Has to run before the renderer is destroyed: SDL frees a renderer's textures with it, which
// would leave each gpu_ dangling.
void dropAllGpuTextures() {
    for (Texture* t = liveTextures(); t; t = t->nextLive_) t->dropGpuTexture();
}

Texture* loadTexture(const std::string& path) {
    if (Texture* cached = findTexture(path)) return cached;
    Bytes bytes;
    if (!readFile(path, bytes)) return nullptr;
    Texture* texture = Texture::createFromBytes(bytes.data(), bytes.size());
    // Only a success is cached, so a failed path is read again on the next call.
    if (texture) addTexture(path, texture);
    return texture;
}

Texture* findTexture(const std::string& key) {
    auto& cache = textureCache();
    auto at = cache.find(key);
    return at == cache.end() ? nullptr : at->second;
}

void addTexture(const std::string& key, Texture* texture) {
    if (!texture) return;
    texture->retain();
    auto& slot = textureCache()[key];
    if (slot) slot->release();
    slot = texture;
}

void removeTexture(const std::string& key) {
    auto& cache = textureCache();
    auto at = cache.find(key);
    if (at == cache.end()) return;
    at->second->release();
    cache.erase(at);
}

void removeAllTextures() {
    auto& cache = textureCache();
    for (auto& [key, texture] : cache) texture->release();
    cache.clear();
}

void addSpriteFrame(const std::string& name, Texture* texture, Rect rect) {
    if (!texture) return;
    // Retained first, because removing the old frame of this name may release the last other
    // reference to the same texture.
    texture->retain();
    removeSpriteFrame(name);
    frameCache()[name] = {texture, rect};
}

// The pointer leads into the cache, so it is good only until that frame is removed.
const SpriteFrame* findSpriteFrame(const std::string& name) {
    auto& cache = frameCache();
    auto at = cache.find(name);
    return at == cache.end() ? nullptr : &at->second;
}

void removeSpriteFrame(const std::string& name) {
    auto& cache = frameCache();
    auto at = cache.find(name);
    if (at == cache.end()) return;
    at->second.texture->release();
    cache.erase(at);
}

void removeAllSpriteFrames() {
    auto& cache = frameCache();
    for (auto& [name, frame] : cache) frame.texture->release();
    cache.clear();
}

}  // namespace engine
