/*
 * Computes a blurred copy of a texture region on the CPU and shows it as the sprite's picture.
 * init keeps the source texture and rectangle, and each setter stores its value and runs render
 * again. render reads from that source and not from the picture on show, so repeated changes do
 * not blur an already blurred result.
 */
#include "lib/ui/TavoSpriteBlur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace TavoLib::Ui {
namespace {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

// Linear filtering with the edges clamped, as a texture unit samples (x, y in pixels, y down).
class Sampler {
public:
    // Copies the whole texture, not just the shown rectangle, so a blur near the rectangle's edge
    // mixes in pixels from outside it. Alpha is left out.
    explicit Sampler(engine::Texture* texture) : width_(texture->width()), height_(texture->height()) {
        pixels_.resize(size_t(width_) * size_t(height_));
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                engine::Color c = texture->pixelAt(x, y);
                pixels_[size_t(y) * size_t(width_) + size_t(x)] = {float(c.r), float(c.g), float(c.b)};
            }
    }

    Rgb at(float x, float y) const {
        // Pixel centres lie at half coordinates: x = 2.5 gives fx = 2 and returns column 2
        // unmixed, while x = 3 gives 2.5 and mixes columns 2 and 3 equally. floor, unlike a cast,
        // also rounds down for negative values, which keeps tx from going below 0.
        float fx = x - 0.5f, fy = y - 0.5f;
        int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
        float tx = fx - float(x0), ty = fy - float(y0);
        Rgb a = texel(x0, y0), b = texel(x0 + 1, y0), c = texel(x0, y0 + 1), d = texel(x0 + 1, y0 + 1);
        auto mix = [](float p, float q, float t) { return p + (q - p) * t; };
        return {mix(mix(a.r, b.r, tx), mix(c.r, d.r, tx), ty), mix(mix(a.g, b.g, tx), mix(c.g, d.g, tx), ty),
                mix(mix(a.b, b.b, tx), mix(c.b, d.b, tx), ty)};
    }

private:
    Rgb texel(int x, int y) const {
        x = std::clamp(x, 0, width_ - 1);
        y = std::clamp(y, 0, height_ - 1);
        return pixels_[size_t(y) * size_t(width_) + size_t(x)];
    }
    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

uint8_t toByte(float value) {
    return uint8_t(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

TavoSpriteBlur* TavoSpriteBlur::create(const std::string& file) {
    engine::Texture* texture = engine::loadTexture(file);
    return texture ? createWithTexture(texture) : nullptr;
}

TavoSpriteBlur* TavoSpriteBlur::createWithTexture(engine::Texture* texture) {
    if (!texture) return nullptr;
    return createWithTexture(texture, {0, 0, float(texture->width()), float(texture->height())});
}

TavoSpriteBlur* TavoSpriteBlur::createWithTexture(engine::Texture* texture, const engine::Rect& rect) {
    return engine::makeAutoreleased<TavoSpriteBlur>(texture, rect);
}

bool TavoSpriteBlur::init(engine::Texture* texture, const engine::Rect& rect) {
    if (!texture || rect.width < 1 || rect.height < 1) return false;
    if (!engine::Sprite::init(texture, rect)) return false;
    // Must be set before render, which does nothing without a source.
    source_ = texture;
    sourceRect_ = rect;
    render();
    return true;
}

// Every change recomputes all pixels, and the samples per pixel grow with the square of the offset
// count: sampleNum 7 makes 14 offsets, so 14 * 14 = 196 samples each.
void TavoSpriteBlur::setBlurRadius(float radius) {
    radius_ = radius;
    render();
}

void TavoSpriteBlur::setBlurSampleNum(float sampleNum) {
    sampleNum_ = sampleNum;
    render();
}

void TavoSpriteBlur::render() {
    engine::Texture* source = source_.get();
    if (!source) return;
    const int width = int(sourceRect_.width);
    const int height = int(sourceRect_.height);
    const bool blur = radius_ > 0 && sampleNum_ > 1;
    Sampler sampler(source);
    std::vector<float> offsets;
    if (blur) {
        // Counted, not accumulated, so rounding cannot add or drop a step.
        float step = radius_ / sampleNum_;
        // Radius 4 with sampleNum 2 gives step 2 and ceil(3.9999) = 4 offsets: -4, -2, 0 and 2.
        // The small subtraction keeps a product just above a whole number from adding a step at
        // +radius.
        int count = int(std::ceil(2 * sampleNum_ - 1e-4f));
        for (int k = 0; k < count; ++k) offsets.push_back(-radius_ + float(k) * step);
    }
    std::vector<engine::Color> out(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float cx = sourceRect_.x + float(x) + 0.5f;
            float cy = sourceRect_.y + float(y) + 0.5f;
            Rgb colour;
            if (!blur) {
                colour = sampler.at(cx, cy);
            } else {
                float total = 0;
                for (float dy : offsets) {
                    for (float dx : offsets) {
                        // The weight falls off linearly on each axis; for the offsets -4, -2, 0
                        // and 2 at radius 4 the factors are 0, 2, 4 and 2.
                        float weight = (radius_ - std::fabs(dx)) * (radius_ - std::fabs(dy));
                        Rgb s = sampler.at(cx + dx, cy + dy);
                        colour.r += s.r * weight;
                        colour.g += s.g * weight;
                        colour.b += s.b * weight;
                        total += weight;
                    }
                }
                // Dividing by the summed weights keeps the brightness, so an area of one colour
                // stays as it was.
                if (total > 0) colour = {colour.r / total, colour.g / total, colour.b / total};
            }
            out[size_t(y) * size_t(width) + size_t(x)] = {toByte(colour.r), toByte(colour.g),
                                                          toByte(colour.b), 255};
        }
    }
    engine::Texture* blurred = engine::Texture::createFromPixels(width, height, out.data());
    // If no texture could be made, the previous picture stays on show.
    if (blurred) setTexture(blurred);
}

}  // namespace TavoLib::Ui
