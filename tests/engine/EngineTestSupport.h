#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace enginetest {

// A headless stage with a running scene, opened and closed around every test.
class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::StageOptions options;
        options.headless = true;
        ASSERT_TRUE(engine::openStage(options)) << engine::stageError();
        engine::setInputEnabled(true);
        scene = engine::Scene::create();
        engine::runScene(scene);
    }
    void TearDown() override { engine::closeStage(); }

    engine::Scene* scene = nullptr;
};

// The built font when the assets exist, else the system's Nanum Gothic.
inline std::string testFont() {
    std::string built = engine::fullPathFor("fonts/font.ttf");
    return built.empty() ? "/usr/share/fonts/truetype/nanum/NanumGothic.ttf" : built;
}

inline std::string freshTempDir() {
    std::string pattern = ::testing::TempDir() + "matgo_engine_XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const char* made = mkdtemp(buffer.data());
    return made ? std::string(made) + "/" : std::string();
}

// A w x h picture of one colour, cached under `key`.
inline engine::Texture* solidTexture(const std::string& key, int w, int h, engine::Color color) {
    std::vector<engine::Color> pixels(size_t(w) * size_t(h), color);
    engine::Texture* texture = engine::Texture::createFromPixels(w, h, pixels.data());
    engine::addTexture(key, texture);
    return texture;
}

inline engine::Color pixelAt(const std::vector<engine::Color>& canvas, int width, int height, float x,
                             float y) {
    // Canvas points are y up; captured rows run top to bottom.
    int col = int(x), row = height - 1 - int(y);
    return canvas[size_t(row) * size_t(width) + size_t(col)];
}

inline bool near(engine::Color a, engine::Color b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

}  // namespace enginetest
