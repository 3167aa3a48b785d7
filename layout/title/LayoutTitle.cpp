/*
 * Builds the title screen and takes the player from sign-in to the game. Shortly after entry it
 * asks the service for a version check; a good answer starts the Google sign-in, whose outcome
 * either signs up with the service or brings back the sign-in choice. A sign-up answer shows the
 * buttons that fit the account, and the play button then sends an inquiry whose answer stores the
 * player's data and replaces this screen with the game. The login flags in InfoMem link these
 * steps, so they must be set before the sign-up request. Callbacks that capture this screen are
 * dropped when it exits.
 */
#include "layout/title/LayoutTitle.h"

#include <string>

#include "data/InfoData.h"
#include "data/InfoFile.h"
#include "data/InfoMem.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Stage.h"
#include "functions/Functions.h"
#include "layout/game/LayoutGame.h"
#include "lib/google/TavoFirebase.h"
#include "lib/google/TavoPlayGames.h"
#include "lib/igaworks/TavoIgaWorks.h"
#include "lib/util/TavoDevice.h"
#include "manager/LayoutManager.h"
#include "manager/PopupManager.h"
#include "popup/PopupAbout.h"
#include "popup/PopupCommon.h"
#include "popup/PopupGRAC.h"
#include "service/RequestCodes.h"
#include "service/SocketLocal.h"

namespace Layout::Title {
namespace {

using Data::InfoFile;
using Data::InfoMem;
using Network::SocketLocal;
using TavoLib::Util::TavoDevice;
namespace Games = TavoLib::Google::Games;
namespace Firebase = TavoLib::Google::Firebase;
namespace IgaWorks = TavoLib::IgaWorks::TavoIgaWorks;

constexpr const char* kFont = "fonts/font.ttf";
constexpr engine::Color kInk{59, 30, 30, 255};
constexpr float kFirstEntryDelay = 1.5f;
constexpr float kLaterEntryDelay = 0.5f;

// Kept outside the class because create() makes a new screen each time, while the delay and the
// auto start must last from one title to the next.
float g_entryDelay = kFirstEntryDelay;
bool g_autoStart = false;

// A null text from the shell is an empty one here.
std::string orEmpty(const char* text) {
    // Building a std::string from a null pointer is undefined, so the pointer is tested first.
    return text ? text : "";
}

// Gives the fallback when the document is no object, the key is missing or the value does not fit
// an int; 5000000000 counts as unfit. The object test must come first, since FindMember() may only
// be called on an object.
int intMember(const rapidjson::Value& document, const char* key, int fallback) {
    if (!document.IsObject()) return fallback;
    auto member = document.FindMember(key);
    return member != document.MemberEnd() && member->value.IsInt() ? member->value.GetInt() : fallback;
}

// The length is passed along, so a text with a zero character inside is not cut short there.
std::string textMember(const rapidjson::Value& document, const char* key) {
    if (!document.IsObject()) return {};
    auto member = document.FindMember(key);
    if (member == document.MemberEnd() || !member->value.IsString()) return {};
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

// The anchor says which point of the text lies at the given position: {0.5, 0} centres it and lets
// it stand on that point. Gives null, and adds nothing, when the label cannot be made.
engine::Label* addText(engine::Node* parent, const std::string& text, float size, engine::Vec2 anchor,
                       engine::Vec2 at) {
    engine::Label* label = engine::Label::create(text, kFont, size);
    if (!label) return nullptr;
    label->setTextColor(kInk);
    label->setAnchor(anchor);
    label->setPosition(at);
    parent->addChild(label);
    return label;
}

}  // namespace

LayoutTitle* LayoutTitle::create() {
    return engine::makeAutoreleased<LayoutTitle>();
}

void LayoutTitle::setAutoStart(bool enabled) {
    g_autoStart = enabled;
}

bool LayoutTitle::isAutoStart() {
    return g_autoStart;
}

float LayoutTitle::entryDelay() {
    return g_entryDelay;
}

// Makes the next entry wait 1.5 seconds again, like the first one of a run.
void LayoutTitle::resetEntryDelay() {
    g_entryDelay = kFirstEntryDelay;
}

// Runs on every entry, so the widgets are built only when there are none yet, while the key
// listener and the delayed version check are set up each time.
void LayoutTitle::onEnter() {
    engine::Panel::onEnter();
    if (childCount() == 0) build();

    InfoFile* settings = InfoFile::getInstance();
    // The identifier is taken from the device once and then kept in the settings. An empty answer
    // is not saved, so the next entry tries again.
    if (!settings->getUUID() || !*settings->getUUID()) {
        const std::string uuid = orEmpty(TavoDevice::getDevicesUUID());
        if (!uuid.empty()) {
            settings->setUUID(uuid);
            settings->save();
        }
    }
    IgaWorks::Adbrix::firstTimeExperience("app_open");
    // Comes after the block above, so that an identifier stored just now is already used.
    IgaWorks::Common::setUserID(settings->getUUID());

    // Once per run: starting them again would sign the player out of every service.
    Firebase::startServicesOnce();

    addKeyListener([this](engine::Key key, engine::KeyEvent& event) { onKeyReleased(key, event); });
    scheduleOnce("title-once", g_entryDelay, [this](float) { onceAfterEntry(); });
    // Lowered only after the schedule has taken its delay: the first entry waits 1.5 seconds and
    // later ones 0.5.
    g_entryDelay = kLaterEntryDelay;
}

void LayoutTitle::onExit() {
    engine::Panel::onExit();
    // Answers that come after the title is gone must not reach it.
    Games::Callback::getInstance()->setCallback_GoogleSignIn(nullptr);
    // The callback set in onceAfterEntry() captures this screen and would otherwise be called on
    // an object that may be gone.
    SocketLocal::getInstance()->setCallback(nullptr);
    forgetSnapshots();
}

// Creates all widgets once. Sign-in buttons start hidden, because which of them fit is known only
// after the sign-in has been tried. A picture that fails to load leaves its widget out and the
// rest still works.
void LayoutTitle::build() {
    const engine::Size size = engine::visibleSize();
    const engine::Vec2 origin = engine::visibleOrigin();
    const float cx = origin.x + size.width / 2;
    setContentSize(size);
    setAnchor({0, 0});
    setBackgroundColor({255, 236, 200, 255});
    focus_.setHiddenUntilKey(true);
    // Given as a function and not as a list, since the buttons do not exist yet at this point.
    focus_.setSource([this] { return engine::focusableWidgetsOf(this); });

    const struct {
        const char* picture;
        engine::Vec2 at;
    } marks[] = {{"img/grac/grac_01.png", {700, 1180}}, {"img/grac/grac_02.png", {550, 1180}}};
    for (const auto& mark : marks) {
        if (engine::Sprite* sprite = engine::Sprite::create(mark.picture)) {
            sprite->setAnchor({1, 0.5f});
            sprite->setPosition(mark.at);
            addChild(sprite);
        }
    }
    if (engine::Sprite* logo = engine::Sprite::create("img/tt/tt_00.png")) {
        logo->setAnchor({0.5f, 0.5f});
        logo->setPosition(cx, 800);
        addChild(logo, 0);
    }
    // The two lines meet around one height: the first stands on 464 and the second hangs from 456,
    // which leaves a gap of 8 whatever the font's height.
    addText(this, "이 게임물은 청소년이용불가 게임물로", 32, {0.5f, 0}, {cx, 464});
    addText(this, "18세 미만의 청소년은 이용할 수 없습니다.", 32, {0.5f, 1}, {cx, 456});
    // Anchored at its lower right corner, so a longer version text grows to the left and stays on
    // the screen.
    addText(this, "Ver " + orEmpty(TavoDevice::getVersionName()), 24, {1, 0},
            {origin.x + size.width - 10, origin.y + 10});

    // The opponent for the next rounds, as in the game's menu, small in the free top corner.
    opponent_.attach(this, {205, 1180}, 0.8f);

    using B = ButtonId;
    // The five buttons share two places: sign-in and play at 330, guest sign-in and both sign-outs
    // at 230. At most one per place may be visible, which onSignedUp() and showSignInChoice() take
    // care of.
    addButton(B::GoogleSignIn, "img/tt/tt_01.png", {cx, 330}, &LayoutTitle::clickEvent_Button_GoogleSignIn);
    addButton(B::PlayGame, "img/tt/tt_03.png", {cx, 330}, &LayoutTitle::clickEvent_Button_PlayGame);
    addButton(B::GuestSignIn, "img/tt/tt_02.png", {cx, 230}, &LayoutTitle::clickEvent_Button_GuestSignIn);
    addButton(B::GoogleSignOut, "img/tt/tt_04.png", {cx, 230}, &LayoutTitle::clickEvent_Button_GoogleSignOut);
    addButton(B::GuestSignOut, "img/tt/tt_05.png", {cx, 230}, &LayoutTitle::clickEvent_Button_GuestSignOut);
    for (B id : {B::GoogleSignIn, B::PlayGame, B::GuestSignIn, B::GoogleSignOut, B::GuestSignOut}) {
        if (button(id)) button(id)->setVisible(false);
    }
    const struct {
        B id;
        const char* picture;
        void (LayoutTitle::*handler)();
    } row[] = {
        {B::Leaderboards, "img/tt/tt_11.png", &LayoutTitle::clickEvent_Button_Google_Leaderboards},
        {B::Achievements, "img/tt/tt_12.png", &LayoutTitle::clickEvent_Button_Google_Achievements},
        {B::GRAC, "img/tt/tt_13.png", &LayoutTitle::clickEvent_Button_GRAC},
        {B::Review, "img/tt/tt_14.png", &LayoutTitle::clickEvent_Button_Review},
        {B::Help, "img/tt/tt_15.png", &LayoutTitle::clickEvent_Button_Help},
        {B::SavedGames, "img/tt/tt_16.png", &LayoutTitle::clickEvent_Button_SavedGames},
    };
    // Button centres lie 98 apart: 50, 148, 246 and so on up to 540 for the sixth. The button for
    // more games sits one such step above the first.
    float x = 50;
    for (const auto& entry : row) {
        addButton(entry.id, entry.picture, {x, 50}, entry.handler);
        x += 98;
    }
    if (engine::Button* more = addButton(B::MoreGames, "img/tt/tt_17.png", {50, 148},
                                         &LayoutTitle::clickEvent_Button_MoreGames)) {
        // Stays hidden until onSignedUp() asks the service whether it may show.
        more->setVisible(false);
    }
    if (engine::Button* saved = button(B::SavedGames)) {
        if (engine::Sprite* icon = engine::Sprite::create("img/menu/icon_save.png")) {
            icon->setScale(0.75f);
            icon->setAnchor({0, 0});
            icon->setPosition(60, 70);
            // As a child of the button the icon moves and hides with it. It floats up by 10 and
            // back down in an endless cycle of six seconds.
            saved->addChild(icon);
            icon->runAction(engine::act::forever(
                engine::act::sequence({engine::act::moveBy(3, {0, 10}), engine::act::moveBy(3, {0, -10})})));
            saveIcon_ = icon;
        }
    }
    // Nobody is signed in yet, so the profile buttons start grey.
    showProfileButtons(false);
}

// Changes only the look of the three buttons that need a Google profile. Their click handlers
// check the login for themselves through profileSignedIn().
void LayoutTitle::showProfileButtons(bool available) {
    using B = ButtonId;
    for (B id : {B::Leaderboards, B::Achievements, B::SavedGames}) {
        if (button(id)) button(id)->setGrey(!available);
    }
    // The icon on the saved-games button greys with it, or that one alone would look on.
    if (engine::Texture* icon = saveIcon_ ? engine::loadTexture("img/menu/icon_save.png") : nullptr)
        saveIcon_->setTexture(available ? icon : icon->greyCopy());
}

// Also shows the player a message when the answer is no, so call it in response to a click and not
// as a silent test.
bool LayoutTitle::profileSignedIn() const {
    if (InfoMem::getInstance()->isGoogleLogin()) return true;
    TavoDevice::showToast("Google 로그인 후 이용할 수 있습니다.", 0);
    return false;
}

// Makes a button centred on its position, above the logo's layer, and records it under its id.
// When the picture fails nothing is recorded, which is why callers test button(id) before they use
// it.
engine::Button* LayoutTitle::addButton(ButtonId id, const char* picture, engine::Vec2 at,
                                       void (LayoutTitle::*handler)()) {
    engine::Button* made = engine::Button::create(picture);
    if (!made) return nullptr;
    made->setAnchor({0.5f, 0.5f});
    made->setPosition(at);
    made->setTouchEnabled(true);
    made->setClickCallback([this, handler](engine::Widget*) { (this->*handler)(); });
    addChild(made, 1);
    // The id is the index, so a new ButtonId value needs room in buttons_.
    buttons_[static_cast<int>(id)] = made;
    return made;
}

void LayoutTitle::onceAfterEntry() {
    SocketLocal* service = SocketLocal::getInstance();
    // Set before the request is sent, so that its answer cannot come before there is a receiver.
    service->setCallback([this](const rapidjson::Document& request, const rapidjson::Document& response) {
        onSocketCallBack(request, response);
    });
    service->package_check_version();
}

// Handles the answers to the three requests of this screen: version check, sign-up and inquiry.
void LayoutTitle::onSocketCallBack(const rapidjson::Document& /*request*/,
                                   const rapidjson::Document& response) {
    // Failures are shown by the service itself.
    if (intMember(response, "err_code", -1) != 0) return;
    switch (intMember(response, "code", 0)) {
        // The Google sign-in begins only after a good version check. Its callback is set first,
        // because starting it can report an automatic sign-in.
        case Network::kCodeCheckVersion:
            Games::Callback::getInstance()->setCallback_GoogleSignIn(
                [this](bool success, bool automatic) { onGoogleSignInCallBack(success, automatic); });
            Games::Play::initGoogleSignIn();
            break;
        case Network::kCodeSignUp:
            onSignedUp(response);
            break;
        case Network::kCodeInquiryInfo:
            onPlayerData(response);
            break;
        default:
            break;
    }
}

// Turns the screen to the signed-in state for a Google or a guest account. Which one it is comes
// from the login flag set before the request, not from the answer.
void LayoutTitle::onSignedUp(const rapidjson::Document& response) {
    InfoMem* memory = InfoMem::getInstance();
    memory->setInitPlay(false);
    std::string adSpaceKey = textMember(response, "ad_space_key");
    // The word "none" becomes an empty key, which clickEvent_Button_MoreGames() takes as no ad to
    // show.
    if (adSpaceKey == "none") adSpaceKey.clear();
    memory->setIgaWorksAdSpaceKey(adSpaceKey);

    const bool google = memory->isGoogleLogin();
    if (!google) {
        // The code is kept for the next guest sign-in, which sends it back in place of the plain
        // "guest".
        InfoFile::getInstance()->setGuestID(textMember(response, "user_code"));
        InfoFile::getInstance()->save();
    }
    using B = ButtonId;
    auto setVisible = [this](B id, bool visible) {
        if (button(id)) button(id)->setVisible(visible);
    };
    setVisible(B::GoogleSignIn, false);
    setVisible(B::GuestSignIn, false);
    // Exactly one of the two sign-out buttons shows, since they share a place.
    setVisible(B::GoogleSignOut, google);
    setVisible(B::GuestSignOut, !google);
    setVisible(B::PlayGame, true);
    showProfileButtons(google);
    if (google) {
        memory->enabledGuestLogin(false);
    } else {
        // This flag lets a later automatic sign-in failure sign the guest in again without a
        // click.
        memory->enabledGuestLogin(true);
    }

    // Cleared before the request, so a popup of an earlier sign-in does not count. The callback
    // captures nothing of this screen and may therefore arrive after it is gone.
    memory->setHasIgaWorksPopup(false);
    IgaWorks::Callback::getInstance()->setCallback_LiveOpsPopupResource(
        [](bool ready) { InfoMem::getInstance()->setHasIgaWorksPopup(ready); });
    IgaWorks::LiveOps::requestPopupResource();

    setVisible(B::MoreGames, SocketLocal::getInstance()->isShowMoreGames());
    // The keyboard starts on the title's main action, not on the opponent choice above it.
    focus_.focusOn(button(B::PlayGame));
    // Called directly, so the promotion can open right after sign-up without a click; it does so
    // whenever there is a key, even if the button is hidden.
    clickEvent_Button_MoreGames();

    // onEnter() has already lowered the delay, so this waits 0.5 seconds even on the first title,
    // unless resetEntryDelay() was called in between.
    if (g_autoStart)
        scheduleOnce("title-autostart", g_entryDelay, [this](float) { clickEvent_Button_PlayGame(); });
}

// Stores the start data, resets the play state and opens the game. The screen change comes last
// because it ends this title.
void LayoutTitle::onPlayerData(const rapidjson::Document& response) {
    // From here on a late sign-in result is swallowed, so it cannot change the login flags on the
    // way into the game.
    Games::Callback::getInstance()->setCallback_GoogleSignIn([](bool, bool) {});
    InfoMem* memory = InfoMem::getInstance();
    IgaWorks::Adbrix::firstTimeExperience(memory->isGoogleLogin() ? "play_google" : "play_guest");
    Data::InfoData::getInstance()->setGaemStartInfo(response);
    Data::InfoData::getInstance()->setPlayInit();
    // The multiplier goes back to 1, so a jackpot from earlier play does not carry into this one.
    memory->setJackpotMulti(1);
    openGameScreen();
}

// Decides what follows a sign-in attempt, with automatic telling the one made at start from the
// one the player asked for. A failed manual attempt leaves the buttons as they are; a failed
// automatic one shows the choice.
void LayoutTitle::onGoogleSignInCallBack(bool success, bool automatic) {
    InfoMem* memory = InfoMem::getInstance();
    // A sign-in without an identity cannot sign up: it counts as a failed one.
    const std::string id = success ? orEmpty(Games::Play::getID()) : std::string();
    if (success && !id.empty()) {
        if (!automatic) IgaWorks::Adbrix::firstTimeExperience("signin_complete");
        // The flags must be set before sign_up(), because onSignedUp() reads them to tell the
        // account's kind.
        memory->enabledGoogleLogin(true);
        memory->enabledGuestLogin(false);
        SocketLocal::getInstance()->sign_up(id + "@google", "");
        Firebase::Auth::signInWithGoogleID(Games::Play::getIDToken(), nullptr);
        return;
    }
    memory->enabledGoogleLogin(false);
    if (!automatic) {
        IgaWorks::Adbrix::firstTimeExperience("signin_cancel");
        return;
    }
    showSignInChoice();
    // A player who was a guest before, or an auto start, goes on as a guest at once; everyone else
    // has to choose.
    if (memory->isGuestLogin() || g_autoStart) clickEvent_Button_GuestSignIn();
}

// The reverse of what onSignedUp() shows: both sign-in buttons appear, and the sign-out and play
// buttons that share their places go.
void LayoutTitle::showSignInChoice() {
    using B = ButtonId;
    for (B id : {B::GoogleSignIn, B::GuestSignIn}) {
        if (button(id)) button(id)->setVisible(true);
    }
    for (B id : {B::GoogleSignOut, B::GuestSignOut, B::PlayGame}) {
        if (button(id)) button(id)->setVisible(false);
    }
    focus_.focusOn(button(B::GoogleSignIn));
}

void LayoutTitle::clickEvent_Button_GoogleSignIn() {
    IgaWorks::Adbrix::firstTimeExperience("signin_click");
    // The result arrives in onGoogleSignInCallBack() as a manual attempt.
    Games::Play::signIn();
}

// Sends the stored guest code, or "guest" when there is none yet. The answer's code is then
// stored, so the same guest returns next time.
void LayoutTitle::clickEvent_Button_GuestSignIn() {
    const std::string stored = orEmpty(InfoFile::getInstance()->getGuestID());
    SocketLocal::getInstance()->sign_up(stored.empty() ? "guest" : stored, "");
}

void LayoutTitle::clickEvent_Button_PlayGame() {
    // An amount of 0 changes no money; the answer goes to onPlayerData(), which opens the game.
    SocketLocal::getInstance()->member_inquiry_info(0);
}

// Ends the Google and Firebase sign-ins, then shares the guest path for the flags and the buttons.
void LayoutTitle::clickEvent_Button_GoogleSignOut() {
    Games::Play::signOut();
    Firebase::Auth::signOut();
    clickEvent_Button_GuestSignOut();
}

// Nothing is sent to the service and the stored guest code stays, so signing in as a guest again
// brings back the same one.
void LayoutTitle::clickEvent_Button_GuestSignOut() {
    InfoMem* memory = InfoMem::getInstance();
    memory->enabledGoogleLogin(false);
    memory->enabledGuestLogin(false);
    showSignInChoice();
    showProfileButtons(false);
    if (button(ButtonId::MoreGames)) button(ButtonId::MoreGames)->setVisible(false);
    focus_.show();
}

void LayoutTitle::clickEvent_Button_Google_Leaderboards() {
    if (profileSignedIn()) Games::Play::showAllLeaderboards();
}

void LayoutTitle::clickEvent_Button_Google_Achievements() {
    if (profileSignedIn()) Games::Play::showAchievements();
}

void LayoutTitle::clickEvent_Button_GRAC() {
    openRatingInformation();
}

void LayoutTitle::clickEvent_Button_Review() {
    TavoDevice::gotoStore(TavoDevice::getPackageName());
}

void LayoutTitle::clickEvent_Button_Help() {
    openHelp();
}

void LayoutTitle::clickEvent_Button_SavedGames() {
    if (profileSignedIn()) openSavedGames();
}

void LayoutTitle::clickEvent_Button_MoreGames() {
    const std::string key = InfoMem::getInstance()->getIgaWorksAdSpaceKey();
    // An empty key means there is no ad, so a click then does nothing.
    if (!key.empty()) IgaWorks::Promotion::showAD(key.c_str());
}

// Focus movement gets the key first, and only a Back key that it does not take opens the quit
// question. Other keys stay unconsumed for whoever else listens.
void LayoutTitle::onKeyReleased(engine::Key key, engine::KeyEvent& event) {
    if (focus_.onKey(key)) {
        event.consume();
        return;
    }
    if (key != engine::Key::Back) return;
    event.consume();
    IgaWorks::Common::protectSessionTracking();
    // The sounds stop while the question is open, so each way that stays in the game has to resume
    // them: a popup that could not be made, and any answer but OK.
    Functions::Sound::pauseAll();
    Popup::PopupCommon* popup = Popup::PopupCommon::create();
    if (!popup) {
        Functions::Sound::resumeAll();
        return;
    }
    popup->init_Title(orEmpty(TavoDevice::getAppName()));
    popup->init_Message("게임을 종료하시겠습니까?");
    popup->add_Button(Popup::PopupCommon::RETURN_NO);
    popup->add_Button(Popup::PopupCommon::RETURN_OK);
    // The popup comes in as an argument and nothing is captured, so the callback does not depend
    // on this screen still being there.
    popup->init_Callback_2([](engine::Node* self, int result) {
        if (result == Popup::PopupCommon::RETURN_OK) {
            engine::quit();
            return;
        }
        Functions::Sound::resumeAll();
        Manager::PopupManager::getInstance()->removePopup(self);
    });
    Manager::PopupManager::getInstance()->addPopup(popup);
}

void LayoutTitle::openGameScreen() {
    Manager::LayoutManager::getInstance()->replaceLayout(Layout::Game::LayoutGame::create());
}

// The sheet opens over the title, and when it cannot be made the click has no effect; openHelp()
// works the same way.
void LayoutTitle::openRatingInformation() {
    if (Popup::PopupGRAC* sheet = Popup::PopupGRAC::create())
        Manager::PopupManager::getInstance()->addPopup(sheet);
}

void LayoutTitle::openHelp() {
    if (Popup::PopupAbout* help = Popup::PopupAbout::create())
        Manager::PopupManager::getInstance()->addPopup(help);
}

}  // namespace Layout::Title
