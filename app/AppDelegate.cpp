#include "app/AppDelegate.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "data/InfoFile.h"
#include "engine/Node.h"
#include "functions/Functions.h"
#include "layout/game/LayoutGame.h"
#include "layout/title/LayoutTitle.h"
#include "manager/LayoutManager.h"
#include "platform/WindowPlaceFile.h"
#include "popup/PopupServiceAlert.h"

namespace App {
namespace {

std::unique_ptr<AppDelegate>& owner() {
    static std::unique_ptr<AppDelegate> delegate;
    return delegate;
}

}  // namespace

AppDelegate::~AppDelegate() {
    Functions::Sound::end();
}

bool AppDelegate::onLaunch() {
    if (!engine::isStageOpen() && !engine::openStage(stage_)) return false;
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

AppDelegate& startApplication(const engine::StageOptions& stage, long seed) {
    owner() = std::make_unique<AppDelegate>(stage, seed);
    std::printf("main: startApplication seed=%ld\n", seed);
    std::fflush(stdout);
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
    return platform::writeWindowPlace({place.x, place.y, place.width, place.height, place.fullScreen});
}

void endApplication() {
    engine::closeStage();
    owner().reset();
}

}  // namespace App
