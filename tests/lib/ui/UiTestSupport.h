#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace uitest {

inline std::string freshTempDir(const char* tag) {
    std::string pattern = ::testing::TempDir() + "matgo_" + tag + "_XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const char* made = mkdtemp(buffer.data());
    if (!made) std::abort();  // a test without its own folder could touch real files
    return std::string(made) + "/";
}

// A w x h picture of one colour, cached under `key` so that loading `key` finds it.
inline engine::Texture* solidTexture(const std::string& key, int w, int h, engine::Color color) {
    std::vector<engine::Color> pixels(size_t(w) * size_t(h), color);
    engine::Texture* texture = engine::Texture::createFromPixels(w, h, pixels.data());
    engine::addTexture(key, texture);
    return texture;
}

// A sheet of `count` cells of w x h side by side, cell k filled with colours[k].
inline engine::Texture* stripTexture(const std::string& key, int w, int h,
                                     const std::vector<engine::Color>& colours) {
    int count = int(colours.size());
    std::vector<engine::Color> pixels(size_t(w) * size_t(count) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * count; ++x)
            pixels[size_t(y) * size_t(w * count) + size_t(x)] = colours[size_t(x / w)];
    engine::Texture* texture = engine::Texture::createFromPixels(w * count, h, pixels.data());
    engine::addTexture(key, texture);
    return texture;
}

// Distinct colours for the cells of a glyph sheet.
inline std::vector<engine::Color> distinctColours(int count) {
    std::vector<engine::Color> colours;
    for (int k = 0; k < count; ++k)
        colours.push_back({uint8_t(20 * k + 10), uint8_t(250 - 20 * k), uint8_t(90), 255});
    return colours;
}

inline bool near(engine::Color a, engine::Color b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// The canvas captured once, read at design points (y up).
class Canvas {
public:
    bool capture() { return engine::captureCanvas(pixels_, width_, height_); }
    engine::Color at(float x, float y) const {
        int col = int(x), row = height_ - 1 - int(y);
        return pixels_[size_t(row) * size_t(width_) + size_t(col)];
    }

private:
    std::vector<engine::Color> pixels_;
    int width_ = 0;
    int height_ = 0;
};

// A headless stage with a running scene around every test. "fonts/font.ttf" resolves to the
// built font when the assets exist, else to the system's Nanum Gothic through a folder of our
// own searched last.
class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::StageOptions options;
        options.headless = true;
        ASSERT_TRUE(engine::openStage(options)) << engine::stageError();
        engine::setInputEnabled(true);
        fontRoot_ = freshTempDir("font");
        std::filesystem::create_directories(fontRoot_ + "fonts");
        std::error_code ignored;
        std::filesystem::create_symlink("/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
                                        fontRoot_ + "fonts/font.ttf", ignored);
        savedRoots_ = engine::searchPaths();
        std::vector<std::string> roots = savedRoots_;
        roots.push_back(fontRoot_);
        engine::setSearchPaths(roots);
        scene = engine::Scene::create();
        engine::runScene(scene);
    }
    void TearDown() override {
        engine::closeStage();
        engine::setSearchPaths(savedRoots_);
        std::error_code ignored;
        std::filesystem::remove_all(fontRoot_, ignored);
    }
    engine::Scene* scene = nullptr;

private:
    std::string fontRoot_;
    std::vector<std::string> savedRoots_;
};

}  // namespace uitest
