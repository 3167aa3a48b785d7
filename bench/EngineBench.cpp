// One frame of a table-sized scene: 300 card sprites cut from one sheet and 20 styled labels.
// Drawn headless with the software renderer, with drawing off (update only), and, when a display
// is there, in a window with the OpenGL renderer. Then text of a notice's width broken into lines,
// and a label of such text drawn, by the length of the text.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace {

constexpr int kSprites = 300;
constexpr int kLabels = 20;
const char* kFont = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";

// Builds the scene; with `moving`, every sprite bobs for ever and the labels count up.
void buildScene(engine::Scene* scene, bool moving, std::vector<engine::Label*>& labels) {
    std::vector<engine::Color> pixels(560 * 872);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = {uint8_t(i % 251), uint8_t(i % 241), 120, 255};
    engine::Texture* sheet = engine::Texture::createFromPixels(560, 872, pixels.data());
    for (int i = 0; i < kSprites; ++i) {
        int cell = i % 16;
        engine::Sprite* card = engine::Sprite::createWithTexture(
            sheet, {140.0f * float(cell % 4), 218.0f * float(cell / 4), 140, 218});
        card->setPosition(float(40 + (i * 37) % 640), float(100 + (i * 53) % 1080));
        card->setScale(0.45f);
        card->setRotation(float(i % 10) - 5);
        scene->addChild(card, i % 5);
        if (moving)
            card->runAction(engine::act::forever(engine::act::sequence(
                {engine::act::moveBy(0.5f, {0, 10}), engine::act::moveBy(0.5f, {0, -10})})));
    }
    for (int i = 0; i < kLabels; ++i) {
        engine::Label* label = engine::Label::create("0점", kFont, 24);
        label->enableOutline({0, 0, 0, 255}, 2);
        label->enableShadow({0, 0, 0, 255}, {2, -2});
        label->setPosition(60, float(60 + i * 60));
        scene->addChild(label, 10);
        labels.push_back(label);
    }
}

void frames(benchmark::State& state, bool drawing, bool headless) {
    bool moving = state.range(0) != 0;
    if (!headless && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    engine::StageOptions options;
    options.headless = headless;
    options.drawing = drawing;
    if (!engine::openStage(options)) {
        state.SkipWithError(engine::stageError().c_str());
        return;
    }
    engine::Scene* scene = engine::Scene::create();
    engine::runScene(scene);
    std::vector<engine::Label*> labels;
    buildScene(scene, moving, labels);
    engine::runFrames(2);
    long frame = 0;
    for (auto _ : state) {
        if (moving) {
            // Set every frame as the game screen does; the text changes twice a second.
            std::string text = std::to_string(frame / 30) + "점";
            for (engine::Label* label : labels) label->setText(text);
        }
        engine::runFrames(1);
        ++frame;
    }
    engine::closeStage();
}

void BM_FrameSoftwareRenderer(benchmark::State& state) {
    frames(state, true, true);
}
void BM_FrameDrawingOff(benchmark::State& state) {
    frames(state, false, true);
}
void BM_FrameWindow(benchmark::State& state) {
    frames(state, true, false);
}

// Korean words with spaces, as a notice has them, `bytes` long.
std::string noticeText(size_t bytes) {
    std::string text;
    while (text.size() < bytes) text += "새 판이 열렸습니다 ";
    text.resize(bytes - bytes % 3);
    return text;
}

void BM_WrapText(benchmark::State& state) {
    const std::string text = noticeText(static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::wrapText(text, kFont, 30, 540));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_WrappedLabel(benchmark::State& state) {
    engine::StageOptions options;
    options.headless = true;
    if (!engine::openStage(options)) {
        state.SkipWithError(engine::stageError().c_str());
        return;
    }
    const std::string text = noticeText(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        engine::Label* label = engine::Label::create(text, kFont, 30, {540, 220}, engine::HAlign::Center,
                                                     engine::VAlign::Center);
        benchmark::DoNotOptimize(label->contentSize());
        engine::drainAutoreleasePool();
    }
    engine::closeStage();
}

}  // namespace

BENCHMARK(BM_WrapText)
    ->ArgName("bytes")
    ->Arg(1 << 10)
    ->Arg(64 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WrappedLabel)->ArgName("bytes")->Arg(1 << 10)->Arg(4 << 10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameSoftwareRenderer)->ArgName("moving")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameDrawingOff)->ArgName("moving")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWindow)->ArgName("moving")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
