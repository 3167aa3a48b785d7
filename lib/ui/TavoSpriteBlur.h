#pragma once
#include <string>

#include "engine/Sprite.h"

namespace TavoLib::Ui {

// A sprite shown blurred. The 2D layer has no shaders, so the blur is computed on the CPU into a
// picture of its own, with the same parameters and result: a weighted average over a grid of
// pixel offsets from -radius up to (not including) radius in steps of radius / sampleNum, weight
// (radius - |x|) x (radius - |y|). With radius 0 or sampleNum 1 or less the picture is the plain
// one. Either way it is opaque.
class TavoSpriteBlur : public engine::Sprite {
public:
    static TavoSpriteBlur* create(const std::string& file);
    static TavoSpriteBlur* createWithTexture(engine::Texture* texture);
    static TavoSpriteBlur* createWithTexture(engine::Texture* texture, const engine::Rect& rect);
    bool init(engine::Texture* texture, const engine::Rect& rect);

    void setBlurRadius(float radius);
    void setBlurSampleNum(float sampleNum);
    float blurRadius() const { return radius_; }
    float blurSampleNum() const { return sampleNum_; }
    // The unblurred picture and the part of it shown.
    engine::Texture* sourceTexture() const { return source_.get(); }

private:
    void render();
    engine::Retained<engine::Texture> source_;
    engine::Rect sourceRect_;
    float radius_ = 0;
    float sampleNum_ = 7;
};

}  // namespace TavoLib::Ui
