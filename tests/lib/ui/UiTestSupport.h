#pragma once
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tests/engine/EngineTestSupport.h"

namespace uitest {

using enginetest::Canvas;
using enginetest::freshTempDir;
using enginetest::near;
using enginetest::solidTexture;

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

// A headless stage with a running scene around every test. "fonts/font.ttf" resolves to the
// built font when the assets exist, else to the system's Nanum Gothic through a folder of our
// own searched last.
class StageTest : public enginetest::StageTest {
protected:
    void SetUp() override {
        enginetest::StageTest::SetUp();
        if (HasFatalFailure()) return;
        fontRoot_ = freshTempDir("font");
        std::filesystem::create_directories(fontRoot_ + "fonts");
        std::error_code ignored;
        std::filesystem::create_symlink("/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
                                        fontRoot_ + "fonts/font.ttf", ignored);
        savedRoots_ = engine::searchPaths();
        std::vector<std::string> roots = savedRoots_;
        roots.push_back(fontRoot_);
        engine::setSearchPaths(roots);
    }
    void TearDown() override {
        enginetest::StageTest::TearDown();
        if (fontRoot_.empty()) return;
        engine::setSearchPaths(savedRoots_);
        std::error_code ignored;
        std::filesystem::remove_all(fontRoot_, ignored);
    }

private:
    std::string fontRoot_;
    std::vector<std::string> savedRoots_;
};

}  // namespace uitest
