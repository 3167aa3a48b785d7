#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tests/support/FreshState.h"

namespace enginetest {

using testsupport::freshTempDir;

// A headless stage with a running scene, opened and closed around every test.
class StageTest : public testsupport::FreshStateTest {
protected:
    void SetUp() override {
        testsupport::FreshStateTest::SetUp();
        engine::StageOptions options;
        options.headless = true;
        ASSERT_TRUE(engine::openStage(options)) << engine::stageError();
        engine::setInputEnabled(true);
        scene = engine::Scene::create();
        engine::runScene(scene);
    }
    void TearDown() override {
        engine::closeStage();
        testsupport::FreshStateTest::TearDown();
    }

    engine::Scene* scene = nullptr;
};

// The built font when the assets exist, else the system's Nanum Gothic.
inline std::string testFont() {
    std::string built = engine::fullPathFor("fonts/font.ttf");
    return built.empty() ? "/usr/share/fonts/truetype/nanum/NanumGothic.ttf" : built;
}

// A w x h picture of one colour, cached under `key` so that loading `key` finds it.
inline engine::Texture* solidTexture(const std::string& key, int w, int h, engine::Color color) {
    std::vector<engine::Color> pixels(size_t(w) * size_t(h), color);
    engine::Texture* texture = engine::Texture::createFromPixels(w, h, pixels.data());
    engine::addTexture(key, texture);
    return texture;
}

inline bool near(engine::Color a, engine::Color b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// The canvas captured once, read at design points.
class Canvas {
public:
    bool capture() { return engine::captureCanvas(pixels_, width_, height_); }
    engine::Color at(float x, float y) const {
        // Canvas points are y up; captured rows run top to bottom.
        int col = int(x), row = height_ - 1 - int(y);
        return pixels_[size_t(row) * size_t(width_) + size_t(col)];
    }
    // Pixels within `tolerance` of `color` inside `area`.
    int count(engine::Color color, engine::Rect area, int tolerance = 30) const {
        int n = 0;
        for (int y = int(area.y); y < int(area.y + area.height); ++y)
            for (int x = int(area.x); x < int(area.x + area.width); ++x)
                if (near(at(float(x), float(y)), color, tolerance)) ++n;
        return n;
    }

private:
    std::vector<engine::Color> pixels_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace enginetest
