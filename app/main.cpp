#include <cstdio>
#include <cstdlib>

#include <SDL.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "app/AppDelegate.h"
#include "app/Options.h"
#include "data/InfoMem.h"
#include "engine/Files.h"
#include "engine/MixerAudio.h"
#include "layout/title/LayoutTitle.h"
#include "lib/file/SealedFile.h"
#include "platform/Clock.h"
#include "shell/DesktopConfig.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "service/JsonFields.h"

namespace {

// Prints the player's record kept in the data folder as one JSON object, without a window and without
// touching the file. 1 when there is no readable record.
int printRecord() {
    const std::string path = platform::writableDir() + "data.dat";
    const std::optional<std::string> bytes = platform::readWholeFile(path);
    rapidjson::Document record;
    if (!bytes || !TavoLib::File::readSealedBytes(bytes->data(), bytes->size(), record) ||
        !record.IsObject()) {
        std::fprintf(stderr, "matgo: no readable record in %s\n", path.c_str());
        return 1;
    }
    auto field = [&record](const char* section, const char* key) -> int64_t {
        const rapidjson::Value* part = Network::Json::member(record, section);
        return part ? Network::Json::getInt64(*part, key, 0) : 0;
    };
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> out(text);
    out.StartObject();
    const struct {
        const char* name;
        const char* section;
        const char* key;
    } fields[] = {{"money", "info_player", "money"},   {"wins", "info_player", "win"},
                  {"losses", "info_player", "lose"},   {"draws", "info_player", "draw"},
                  {"opponent", "info_com", "user_id"}, {"opponent_money", "info_com", "money"},
                  {"stake", "info_base", "bet_money"}};
    for (const auto& f : fields) {
        out.Key(f.name);
        out.Int64(field(f.section, f.key));
    }
    out.EndObject();
    std::printf("%s\n", text.GetString());
    return 0;
}

}  // namespace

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
    if (options.record) {
        if (!options.dataDir.empty()) platform::setWritableDir(options.dataDir);
        return printRecord();
    }
#ifndef __EMSCRIPTEN__  // the page is the display
    if (!options.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(
            stderr,
            "matgo: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
            "Run it with --headless (with --frames, --script or --screenshot) to play without one.\n");
        return 1;
    }
#endif
    if (options.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!options.dataDir.empty()) platform::setWritableDir(options.dataDir);
    if (options.autoPlay) {
        Data::InfoMem::getInstance()->setAutoPlayEnabled(true);
        Layout::Title::LayoutTitle::setAutoStart(true);
        // The house ads wait for a press to close; nobody is there to give it.
        shell::DesktopConfig shell = shell::desktopConfig();
        shell.adsEnabled = false;
        shell::setDesktopConfig(shell);
    }

    // Without a sound device the game plays silently.
    if (auto player = engine::openMixerAudioPlayer()) {
        engine::setAudioPlayer(std::move(player));
    } else if (options.verbose) {
        std::printf("no sound device: playing silently\n");
    }

    engine::StageOptions stage;
    stage.headless = options.headless;
    // Headless runs (tests, screenshots) neither take nor leave the player's window place.
    if (!options.headless) stage.window = App::restoredWindowPlace();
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
    if (!options.headless) App::rememberWindowPlace();

    App::endApplication();
    SDL_Quit();
    return code;
}
