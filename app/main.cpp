#include <cstdio>
#include <cstdlib>

#include <SDL.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "app/AppDelegate.h"
#include "app/FolderInUse.h"
#include "app/Options.h"
#include "data/InfoMem.h"
#include "engine/Files.h"
#include "engine/MixerAudio.h"
#include "layout/title/LayoutTitle.h"
#include "lib/file/SealedFile.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "service/JsonFields.h"
#include "shell/DesktopConfig.h"
#include "shell/DesktopFacts.h"

namespace {

// Prints the player's record kept in the data folder as one JSON object, without a window and without
// touching the file. 1 when there is no readable record, or no account yet: the title alone writes the file,
// but the account (and its first opponent) opens with the first game.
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
    if (field("info_com", "user_id") <= 0) {
        std::fprintf(stderr, "matgo: no player account in %s yet: it opens with the first game\n",
                     platform::writableDir().c_str());
        return 1;
    }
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

// Says on stderr and in the window that another game holds the folder; always 1.
int refuseFolderInUse(const App::Options& options, const engine::LoopOptions& loop) {
    const std::string& dir = platform::writableDir();
    std::fprintf(stderr,
                 "matgo: another game is already using %s; end it first, or choose another folder with "
                 "--data-dir DIR or MATGO_DATA_DIR.\n",
                 dir.c_str());
    engine::StageOptions stage;
    stage.headless = options.headless;
    if (!engine::openStage(stage)) return 1;
    App::FolderInUse screen(dir);
    engine::runApplication(screen, loop);
    engine::closeStage();
    SDL_Quit();
    return 1;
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
    if (!engine::assetsFound()) {
        std::string tried;
        for (const std::string& root : engine::searchPaths()) tried += (tried.empty() ? "" : ", ") + root;
        std::fprintf(stderr,
                     "matgo: the game's pictures, sounds and font are in none of: %s (MATGO_ASSETS_DIR names "
                     "another folder)\n",
                     tried.c_str());
        return 1;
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
    engine::LoopOptions loop;
    loop.frames = options.frames;
    if (options.headless && loop.frames < 0 && options.scriptPath.empty()) loop.frames = 1;
    loop.scriptPath = options.scriptPath;
    loop.screenshotPath = options.screenshotPath;
    loop.paced = !options.headless;

    // Two games on one folder would each save over the other's rounds. A folder whose lock file
    // cannot be made at all is read-only, which the game reports on its own.
    const platform::FolderLock folderLock(platform::writableDir());
    if (folderLock.inUse()) return refuseFolderInUse(options, loop);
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
    stage.title = shell::facts::kAppName;
    stage.icon = "img/icon.png";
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
        std::printf("seed %ld\n", seed);
        std::printf("renderer %s, largest texture %d\n", engine::rendererName().c_str(),
                    engine::maxTextureSize());
        for (const std::string& root : engine::searchPaths()) std::printf("assets %s\n", root.c_str());
        std::printf("player files %s\n", platform::writableDir().c_str());
    }

    int code = engine::runApplication(app, loop);
    if (!options.headless) App::rememberWindowPlace();

    App::endApplication();
    SDL_Quit();
    return code;
}
