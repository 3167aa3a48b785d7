/*
 * Draws a node's subtree into an offscreen texture and copies the result back to memory or to a
 * PNG. init makes the GPU texture that the other steps depend on: render and readPixels return
 * false without it. render records the subtree in the draw list, then replays that list into the
 * texture, and saveToFile builds on readPixels. Both render and readPixels switch the renderer's
 * target and put the previous one back, so the caller's drawing continues where it was aimed.
 */
#include "engine/RenderTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/EngineInternal.h"
#include "engine/Texture.h"

namespace engine {

RenderTarget* RenderTarget::create(int width, int height) {
    return makeAutoreleased<RenderTarget>(width, height);
}

bool RenderTarget::init(int width, int height) {
    SDL_Renderer* renderer = currentRenderer();
    if (!renderer || width <= 0 || height <= 0) return false;
    SDL_Texture* gpu =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!gpu) return false;
    SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(gpu, SDL_ScaleModeLinear);
    width_ = width;
    height_ = height;
    // The wrapper's first reference belongs to this object and is dropped in the destructor;
    // whoever else retained the texture keeps it alive after that.
    texture_ = new Texture(nullptr);
    texture_->gpu_ = gpu;
    texture_->width_ = width;
    texture_->height_ = height;
    return true;
}

RenderTarget::~RenderTarget() {
    if (texture_) texture_->release();
}

bool RenderTarget::render(Node* node, Color background) {
    SDL_Renderer* renderer = currentRenderer();
    SDL_Texture* gpu = texture_ ? texture_->gpuTexture() : nullptr;
    if (!node || !renderer || !gpu) return false;
    list_.clear();
    list_.setCanvasHeight(float(height_));
    // The identity transform and 255 stand in for a parent, so the position, scale and opacity of
    // the node's real ancestors have no effect here.
    FrameRenderer::visitTree(node, list_, Affine{}, 255);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, gpu);
    SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, background.a);
    SDL_RenderClear(renderer);
    renderList(list_, 0, 0, 1, {0, 0, float(width_), float(height_)});
    SDL_SetRenderTarget(renderer, previous);
    noteOffscreenDraw();
    return true;
}

bool RenderTarget::readPixels(std::vector<Color>& pixels) const {
    SDL_Renderer* renderer = currentRenderer();
    SDL_Texture* gpu = texture_ ? texture_->gpuTexture() : nullptr;
    if (!renderer || !gpu) return false;
    // One Color per pixel, so Color must be exactly four bytes in r, g, b, a order: 100 by 50
    // gives 5000 entries in rows of 400 bytes. The vector is already resized when the read fails.
    pixels.resize(size_t(width_) * size_t(height_));
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, gpu);
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width_ * 4) == 0;
    SDL_SetRenderTarget(renderer, previous);
    return ok;
}

bool RenderTarget::saveToFile(const std::string& pngPath) const {
    std::vector<Color> pixels;
    if (!readPixels(pixels)) return false;
    // The surface borrows the vector's memory instead of copying it, so `pixels` must outlive it;
    // freeing the surface leaves the vector alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width_, height_, 32, width_ * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    bool saved = IMG_SavePNG(surface, pngPath.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace engine
