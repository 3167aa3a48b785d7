#include "app/AppDelegate.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "data/InfoFile.h"
#include "engine/Node.h"
#include "functions/Functions.h"
#include "layout/game/LayoutGame.h"
#include "layout/title/LayoutTitle.h"
#include "manager/LayoutManager.h"
#include "manager/PopupManager.h"
#include "platform/Paths.h"
#include "platform/WindowPlaceFile.h"
#include "popup/PopupCommon.h"
#include "popup/PopupServiceAlert.h"

namespace App {
namespace {

std::unique_ptr<AppDelegate>& owner() {
    static std::unique_ptr<AppDelegate> delegate;
    return delegate;
}

// The folder as the popup shows it: its tail when long, and no '<' to be read as markup.
std::string shownFolder(std::string dir) {
    constexpr size_t kShown = 34;
    if (dir.size() > kShown) dir = "..." + dir.substr(dir.size() - kShown + 3);
    for (char& c : dir) {
        if (c == '<') c = '(';
    }
    return dir;
}

// The game goes on without saving: the player may still want to play, and a read-only folder is
// often a choice. Said once per launch, on stderr and in the window.
void reportUnusableDataDir() {
    const std::optional<std::string> problem = platform::writableDirProblem();
    if (!problem) return;
    const std::string& dir = platform::writableDir();
    std::fprintf(stderr,
                 "matgo: cannot keep the player's files in %s (%s); the game goes on, but nothing of it will "
                 "be saved. Choose another folder with --data-dir DIR or MATGO_DATA_DIR.\n",
                 dir.c_str(), problem->c_str());
    Popup::PopupCommon* popup = Popup::PopupCommon::create();
    if (!popup) return;
    popup->init_Title("저장할 수 없습니다");
    popup->init_Message("기록과 설정을 저장할 폴더에 쓸 수 없습니다.<br>" + shownFolder(dir) +
                        "<br><br>게임은 계속되지만<br><#E03C28>아무것도 저장되지 않습니다.</#>");
    popup->add_Button(Popup::PopupCommon::RETURN_OK);
    popup->init_Callback_2(
        [](engine::Node* self, int) { Manager::PopupManager::getInstance()->removePopup(self); });
    Manager::PopupManager::getInstance()->addPopup(popup);
}

}  // namespace

AppDelegate::~AppDelegate() {
    engine::attachApplication(nullptr);
    Functions::Sound::end();
}

bool AppDelegate::onLaunch() {
    if (!engine::isStageOpen() && !engine::openStage(stage_)) return false;
    // Also when a test runs the frames: the window's close and minimise reach this delegate.
    engine::attachApplication(this);
    engine::setFrameInterval(1.0f / 60.0f);
    // The canvas is the design size (720 x 1280) and always shows whole; one texture pixel is
    // one design point, so the content scale is 1.
    srand48(seed_);
    Popup::installServiceAlerts();
    Functions::Sound::setEffectVolume(Data::InfoFile::getInstance()->getSoundVolume());
    engine::Scene* root = engine::Scene::create();
    Manager::LayoutManager* host = Manager::LayoutManager::getInstance();
    host->removeFromParent(true);  // from the root of an earlier launch
    root->addChild(host, Manager::kZOrderLayoutHost);
    Layout::Game::LayoutGame::setTitleFactory([] { return Layout::Title::LayoutTitle::create(); });
    host->replaceLayout(Layout::Title::LayoutTitle::create());
    engine::runScene(root);
    reportUnusableDataDir();
    return true;
}

void AppDelegate::onBackground() {
    engine::stopFrameLoop();
    Functions::Sound::pauseAll();
}

void AppDelegate::onForeground() {
    engine::startFrameLoop();
    Functions::Sound::resumeAll();
}

bool AppDelegate::onCloseRequest() {
    auto* game = dynamic_cast<Layout::Game::LayoutGame*>(Manager::LayoutManager::getInstance()->mainLayout());
    return !game || game->onWindowClose();
}

AppDelegate& startApplication(const engine::StageOptions& stage, long seed) {
    owner() = std::make_unique<AppDelegate>(stage, seed);
    return *owner();
}

engine::WindowPlace restoredWindowPlace() {
    std::optional<platform::SavedWindowPlace> saved = platform::readWindowPlace();
    if (!saved) return {};
    return {saved->x, saved->y, saved->width, saved->height, saved->fullScreen};
}

bool rememberWindowPlace() {
    if (!engine::isStageOpen()) return false;
    const engine::WindowPlace place = engine::windowPlace();
    if (place.width <= 0 || place.height <= 0) return false;
    if (platform::writeWindowPlace({place.x, place.y, place.width, place.height, place.fullScreen}))
        return true;
    std::fprintf(stderr, "matgo: the window's place could not be saved to %s\n",
                 platform::windowPlacePath().c_str());
    return false;
}

void endApplication() {
    engine::closeStage();
    owner().reset();
}

}  // namespace App
