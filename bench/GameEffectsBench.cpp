// One frame of the table while the heaviest effects run: the Shake's wave (its subtree rendered
// offscreen and drawn as a mesh) together with a Bomb, over the table picture, all 51 card faces and
// 20 labels. Drawn headless with the software renderer and, when a display is there, in a window
// with the OpenGL renderer; "effects" 0 is the same table without them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "layout/game/GameEffects.h"
#include "popup/CardSheet.h"

namespace {

void buildTable(engine::Node* screen, engine::Texture* sheet) {
    engine::Sprite* table = engine::Sprite::create("img/game/game_bg_01.jpg");
    if (table) {
        table->setPosition(360, 640);
        screen->addChild(table);
    }
    for (unsigned char card = 1; card <= 51; ++card) {
        engine::Sprite* face = Popup::cardSprite(sheet, card);
        face->setPosition(float(40 + (card * 37) % 640), float(100 + (card * 53) % 1080));
        face->setScale(card % 3 == 0 ? 1.0f : 0.45f);
        screen->addChild(face, 2);
    }
    for (int i = 0; i < 20; ++i) {
        engine::Label* label = engine::Label::create("12점", "fonts/font.ttf", 25);
        if (!label) continue;
        label->enableOutline({151, 118, 0, 255}, 1);
        label->enableShadow(engine::kBlack, {2, -2});
        label->setPosition(600, float(60 + i * 60));
        screen->addChild(label, 3);
    }
}

void frames(benchmark::State& state, bool headless) {
    const bool withEffects = state.range(0) != 0;
    if (!headless && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    engine::StageOptions options;
    options.headless = headless;
    if (!engine::openStage(options)) {
        state.SkipWithError(engine::stageError().c_str());
        return;
    }
    engine::Texture* sheet = engine::loadTexture(Popup::kCardSheetPath);
    if (!sheet) {
        state.SkipWithError("the built assets are missing");
        engine::closeStage();
        return;
    }
    engine::Scene* scene = engine::Scene::create();
    engine::runScene(scene);
    buildTable(scene, sheet);
    int running = 0;
    Layout::Game::GameEffects effects(scene, sheet, [&running](bool enable) { running += enable ? -1 : 1; });
    engine::runFrames(2);
    for (auto _ : state) {
        if (withEffects && running == 0) {
            effects.shake({25, 26, 27});
            effects.bomb();
        }
        engine::runFrames(1);
    }
    state.SetLabel(engine::rendererName());
    engine::closeStage();
}

void BM_TableFrameSoftwareRenderer(benchmark::State& state) {
    frames(state, true);
}
void BM_TableFrameWindow(benchmark::State& state) {
    frames(state, false);
}

}  // namespace

BENCHMARK(BM_TableFrameSoftwareRenderer)->ArgName("effects")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableFrameWindow)->ArgName("effects")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
