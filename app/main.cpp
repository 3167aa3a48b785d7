#include <cstdio>
#include <cstdlib>

#include <SDL.h>

#include "app/AppDelegate.h"
#include "app/Options.h"
#include "data/InfoMem.h"
#include "engine/Files.h"
#include "engine/MixerAudio.h"
#include "layout/title/LayoutTitle.h"
#include "platform/Clock.h"
#include "platform/Paths.h"

int main(int argc, char** argv) {
    App::Options options;
    std::string error;
    if (!App::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "matgo: %s\n%s", error.c_str(), App::usageText());
        return 2;
    }
    if (options.help) {
        std::printf("%s", App::usageText());
        return 0;
    }
    if (!options.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(
            stderr,
            "matgo: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
            "Run it with --headless (with --frames, --script or --screenshot) to play without one.\n");
        return 1;
    }
    if (options.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!options.dataDir.empty()) platform::setWritableDir(options.dataDir);
    if (options.autoPlay) {
        Data::InfoMem::getInstance()->setAutoPlayEnabled(true);
        Layout::Title::LayoutTitle::setAutoStart(true);
    }

    // Without a sound device the game plays silently.
    if (auto player = engine::openMixerAudioPlayer()) engine::setAudioPlayer(std::move(player));

    engine::StageOptions stage;
    stage.headless = options.headless;
    if (!engine::openStage(stage)) {
        std::fprintf(stderr, "matgo: %s\n", engine::stageError().c_str());
        return 1;
    }
    long seed = options.seed ? *options.seed : long(platform::now());
    App::AppDelegate& app = App::startApplication(stage, seed);
    if (options.verbose) {
        std::printf("renderer %s, largest texture %d\n", engine::rendererName().c_str(),
                    engine::maxTextureSize());
        for (const std::string& root : engine::searchPaths()) std::printf("assets %s\n", root.c_str());
        std::printf("player files %s\n", platform::writableDir().c_str());
    }

    engine::LoopOptions loop;
    loop.frames = options.frames;
    if (options.headless && loop.frames < 0 && options.scriptPath.empty()) loop.frames = 1;
    loop.scriptPath = options.scriptPath;
    loop.screenshotPath = options.screenshotPath;
    loop.paced = !options.headless;
    int code = engine::runApplication(app, loop);

    App::endApplication();
    SDL_Quit();
    return code;
}
