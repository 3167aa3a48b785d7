// The game screen at work: one frame mid-round (the tick, the layout of every card and the draw), headless
// with the software renderer and in a window with the OpenGL renderer; and one whole auto-played round at
// the fastest speed with drawing off.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/CoreMatgo.h"
#include "data/InfoData.h"
#include "data/InfoFile.h"
#include "data/InfoMem.h"
#include "engine/Engine.h"
#include "layout/game/LayoutGame.h"
#include "manager/LayoutManager.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "service/JsonFields.h"
#include "service/LocalDB.h"
#include "service/SocketLocal.h"

namespace {

// A fresh data folder for the whole process (the service and its database are singletons over it).
void useFreshDataFolder() {
    static const bool done = [] {
        char pattern[] = "/tmp/matgo_bench_XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) std::abort();
        platform::setWritableDir(std::string(made) + "/");
        platform::setNow(1798200000);
        return true;
    }();
    (void)done;
}

int storedGames() {
    const Network::LocalDB* db = Network::LocalDB::getInstance();
    return db->getInt("info_player", "win") + db->getInt("info_player", "lose") +
           db->getInt("info_player", "draw");
}

// Opens the stage, signs a guest up and puts the game screen on it with auto-play at `speed`.
bool openGame(benchmark::State& state, bool headless, bool drawing, int speed) {
    useFreshDataFolder();
    if (!headless && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return false;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::StageOptions options;
    options.headless = headless;
    options.drawing = drawing;
    if (!engine::openStage(options)) {
        state.SkipWithError(engine::stageError().c_str());
        return false;
    }
    if (!headless && engine::rendererName() != "opengl") {
        state.SkipWithError(("renderer " + engine::rendererName()).c_str());
        return false;
    }
    srand48(7);
    Data::InfoFile::getInstance()->setSpeed(speed);
    Data::InfoMem::getInstance()->setAutoPlayEnabled(true);
    engine::Scene* root = engine::Scene::create();
    Manager::LayoutManager* host = Manager::LayoutManager::getInstance();
    host->removeFromParent(true);
    root->addChild(host, Manager::kZOrderLayoutHost);
    engine::runScene(root);
    bool entered = false;
    Network::SocketLocal* service = Network::SocketLocal::getInstance();
    service->setCallback([&entered](const rapidjson::Document&, const rapidjson::Document& answer) {
        const int code = Network::Json::getInt(answer, "code");
        if (code == 101010) Network::SocketLocal::getInstance()->member_inquiry_info(0);
        if (code != 102010) return;
        Data::InfoData::getInstance()->setGaemStartInfo(answer);
        Data::InfoData::getInstance()->setPlayInit();
        Manager::LayoutManager::getInstance()->replaceLayout(Layout::Game::LayoutGame::create());
        entered = true;
    });
    service->sign_up("guest-bench", "");
    for (int i = 0; i < 10 && !entered; ++i) engine::runFrames(1);
    return entered;
}

// Frames of a round in play at normal speed: the first ones of the deal are left out. With `effects`, the
// heaviest effects run over the table all along: the Shake's wave and a Bomb, again as soon as they end.
void frame(benchmark::State& state, bool headless, bool effects = false) {
    if (!openGame(state, headless, true, 3)) return;
    engine::runFrames(300);
    auto* game = dynamic_cast<Layout::Game::LayoutGame*>(Manager::LayoutManager::getInstance()->mainLayout());
    for (auto _ : state) {
        if (effects && game && !game->isPausedByEffect()) {
            game->Matgo_Effect_Shake(1);
            game->Matgo_Effect_Bomb(0);
        }
        engine::runFrames(1);
    }
    state.counters["games"] = storedGames();
    engine::closeStage();
}

void BM_GameFrameSoftware(benchmark::State& state) {
    frame(state, true);
}
BENCHMARK(BM_GameFrameSoftware)->Unit(benchmark::kMillisecond)->Iterations(2000);

void BM_GameFrameOpenGL(benchmark::State& state) {
    frame(state, false);
}
BENCHMARK(BM_GameFrameOpenGL)->Unit(benchmark::kMillisecond)->Iterations(2000);

void BM_GameFrameShakeAndBombSoftware(benchmark::State& state) {
    frame(state, true, true);
}
BENCHMARK(BM_GameFrameShakeAndBombSoftware)->Unit(benchmark::kMillisecond)->Iterations(2000);

void BM_GameFrameShakeAndBombOpenGL(benchmark::State& state) {
    frame(state, false, true);
}
BENCHMARK(BM_GameFrameShakeAndBombOpenGL)->Unit(benchmark::kMillisecond)->Iterations(2000);

// Whole rounds, the result popup's automatic continue included, at the fastest speed without drawing.
void BM_WholeRoundNoDrawing(benchmark::State& state) {
    if (!openGame(state, true, false, 1)) return;
    long frames = 0;
    for (auto _ : state) {
        const int before = storedGames();
        while (storedGames() == before) frames += engine::runFrames(1);
    }
    state.counters["frames_per_round"] = benchmark::Counter(double(frames) / double(state.iterations()));
    engine::closeStage();
}
BENCHMARK(BM_WholeRoundNoDrawing)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
