/*
 * Answers the game's service requests locally. A request method fills request_ and response_,
 * reads or changes the database at once, and ends with connect(), which blocks input and resumes
 * the tick. On that tick asyncSocketProcess() pauses it again, restores input, swaps both
 * documents out and passes them to the callback, or turns a non-zero "err_code" into an alert.
 * There is a single pair of documents, so a caller has to wait for one answer before making the
 * next request.
 */
#include "service/SocketLocal.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "lib/file/SealedFile.h"
#include "lib/google/Remote_Config.h"
#include "lib/igaworks/TavoIgaWorks.h"
#include "lib/util/TavoDevice.h"
#include "service/Arithmetic.h"
#include "service/JsonFields.h"
#include "service/RequestCodes.h"

namespace Network {
namespace {

using Document = rapidjson::Document;
using TavoLib::Util::TavoDevice;
namespace RemoteConfig = TavoLib::Google::Firebase::Remote_Config;

// Set at build time; nothing in the game reads it back.
constexpr int kInfoAppId = MATGO_INFO_APP_ID;

// These kinds travel as "err_code" and select the buttons in alert() and the reaction in
// onAlertAnswer(). A new kind needs an entry in both, since alert() shows no popup for a kind it
// does not list.
constexpr int kAlertQuit = 1;
constexpr int kAlertVersionBlocked = 3;
constexpr int kAlertVersionOutdated = 5;
constexpr int kAlertNotice = 7;

constexpr const char* kMessageVersionBlocked =
    "새로운 버전이 출시되었습니다.<br>하위 버전으로는 게임을 이용할 수 없습니다.<br>다운로드 페이지로 "
    "이동하시겠습니까?";
constexpr const char* kMessageVersionOutdated =
    "새로운 버전이 출시되었습니다.<br>현재 버전으로도 게임 이용이 가능하지만<br>업데이트를 권장합니다."
    "<br><br>다운로드 페이지로 이동하시겠습니까?";

// The promise of another try holds because saveFile() writes the whole document each time, so a
// later successful save includes what this one missed.
constexpr const char* kMessageSaveNoSpace =
    "저장 공간이 부족해 기록을 저장하지 못했습니다.<br>공간을 비우면 다음 저장 때 다시 저장합니다.";
constexpr const char* kMessageSaveFailed = "기록을 저장하지 못했습니다.<br>다음 저장 때 다시 저장합니다.";

// Both sides start with this amount, so a new account begins with 20000 in play.
constexpr int64_t kStartingMoney = 10000;
constexpr int kStartingBet = 100;
constexpr int kMissionBetRaise = 100;
// The 100x item and the rewarded video come back after 20 hours.
constexpr int64_t kItemPause = 72000;

// Fills a document with members in the order they are put; the document starts empty.
class Fields {
public:
    // Swapping in a new document, rather than calling SetObject() on the old one, also replaces
    // the allocator. The memory of the previous request is freed when the local leaves scope, and
    // references into the old content end here.
    explicit Fields(Document& doc) : doc_(doc) {
        Document fresh;
        fresh.SetObject();
        doc_.Swap(fresh);
    }
    Fields& put(const char* key, int value) { return add(key, rapidjson::Value(value)); }
    Fields& put(const char* key, int64_t value) { return add(key, rapidjson::Value(value)); }
    Fields& put(const char* key, bool value) { return add(key, rapidjson::Value(value)); }
    // Copies the bytes into the document, so the caller's string may go away before the delivery.
    Fields& put(const char* key, const std::string& value) {
        return add(key, rapidjson::Value(value.c_str(), static_cast<rapidjson::SizeType>(value.size()),
                                         doc_.GetAllocator()));
    }
    // Needed because a string literal would otherwise pick the bool overload: pointer to bool is a
    // standard conversion and wins over the conversion to std::string.
    Fields& put(const char* key, const char* value) { return put(key, std::string(value)); }

private:
    // AddMember does not look for an existing key, so putting a key twice would leave two members
    // with that name. The key is copied as well.
    Fields& add(const char* key, rapidjson::Value value) {
        doc_.AddMember(rapidjson::Value(key, doc_.GetAllocator()), value, doc_.GetAllocator());
        return *this;
    }
    Document& doc_;
};

// Remote integers are read as 64-bit values and used as ints.
int remoteInt(const char* key, const char* group) {
    // Clamping pins an out-of-range value to the nearest limit instead of wrapping it: 3000000000
    // becomes 2147483647.
    return static_cast<int>(std::clamp<int64_t>(RemoteConfig::getLong(key, group), INT_MIN, INT_MAX));
}

int gamesPlayed(const LocalDB& db) {
    // The first operand is widened so that the whole sum runs in 64 bits; three large ints could
    // overflow before the clamp sees them.
    const int64_t games = static_cast<int64_t>(db.getInt("info_player", "win")) +
                          db.getInt("info_player", "lose") + db.getInt("info_player", "draw");
    return static_cast<int>(std::clamp<int64_t>(games, INT_MIN, INT_MAX));
}

// Like resetRecord(), this changes the document in memory only; the caller has to save().
void addOne(LocalDB& db, const char* section, const char* key) {
    db.setInt(section, key, saturatedAdd(db.getInt(section, key), 1));
}

// Leaves "user_id" alone, so a caller that seats a new opponent sets the id itself.
void resetRecord(LocalDB& db, const char* section, int64_t money) {
    db.setInt(section, "win", 0);
    db.setInt(section, "lose", 0);
    db.setInt(section, "draw", 0);
    db.setInt64(section, "money", money);
}

// The largest amount that can be added to a balance without overflow. For a negative balance the
// subtraction itself would overflow, and INT64_MAX is already a valid answer: -5 plus INT64_MAX
// still fits.
int64_t headroom(int64_t money) {
    return money >= 0 ? INT64_MAX - money : INT64_MAX;
}

}  // namespace

SocketLocal::SocketLocal(LocalDB& database, std::unique_ptr<SocketHost> host)
    : database_(database), host_(std::move(host)) {
    // A default rapidjson document is null, and member lookups need an object.
    request_.SetObject();
    response_.SetObject();
    // The tick is registered paused, so nothing is delivered before the first connect(). It
    // captures this, which is why the destructor must unregister it.
    host_->registerTick([this] { asyncSocketProcess(0); });
}

SocketLocal::~SocketLocal() {
    host_->unregisterTick();
}

// The receiver is looked up at delivery, so an answer goes to the callback set at that moment, not
// to the one set when the request was made. An empty callback is allowed; notify() skips it.
void SocketLocal::setCallback(Callback callback) {
    callback_ = std::move(callback);
}

// Has to come last in a request method, once response_ is complete. The answer arrives on a later
// tick, after the request method has returned to its caller.
void SocketLocal::connect() {
    host_->setInputEnabled(false);
    host_->resumeTick();
}

void SocketLocal::disconnect() {
    host_->pauseTick();
    host_->setInputEnabled(true);
}

void SocketLocal::asyncSocketProcess(float /*dt*/) {
    // Must run before the callback. A receiver may start a new request, whose connect() resumes
    // the tick and blocks input; disconnecting afterwards would cancel that and leave its answer
    // undelivered.
    disconnect();
    // The delivery owns its documents, so a request made from inside the callback cannot pull them
    // away from under it.
    Document request;
    Document response;
    request.Swap(request_);
    response.Swap(response_);
    // The swaps left null values in the members, so both are made objects again for the next use.
    request_.SetObject();
    response_.SetObject();

    const int errCode = Json::getInt(response, "err_code", 0);
    const int code = Json::getInt(response, "code", -1);
    // An error ends here because alert() calls the receiver itself; going on would notify it a
    // second time.
    if (errCode != 0) {
        alert(request, errCode, Json::getString(response, "err_msg"));
        return;
    }
    // Stored before notify(), so a request made from inside the callback already carries the new
    // user_id.
    if (code == kCodeSignUp) {
        userId_ = Json::getInt(response, "user_id");
        userCode_ = Json::getString(response, "user_code");
    }
    // There is no return here, so the receiver is called twice: first with the error of kind 5,
    // then with the normal answer. Installed version 12 against an announced 15 takes this path.
    if (code == kCodeCheckVersion && TavoDevice::getVersionCode() < Json::getInt(response, "version_code")) {
        alert(request, kAlertVersionOutdated, kMessageVersionOutdated);
    }
    notify(request, response);
}

void SocketLocal::notify(const Document& request, const Document& response) {
    // A copy, since the receiver may hand the service to the next screen, which sets its own.
    const Callback receiver = callback_;
    if (receiver) receiver(request, response);
}

// Calls the receiver at once, without waiting for a tick. request_ is an empty object unless a
// request is awaiting delivery.
void SocketLocal::showAlert(int kind, const std::string& message) {
    alert(request_, kind, message);
}

void SocketLocal::alert(const Document& request, int kind, const std::string& message) {
    // The error document has no "code", so a receiver that wants to know which request failed has
    // to read it from the request.
    Document error;
    Fields(error).put("err_code", kind).put("err_msg", message);
    notify(request, error);

    std::vector<int> buttons;
    if (kind == kAlertQuit || kind == kAlertNotice) {
        buttons = {ALERT_OK};
    } else if (kind == kAlertVersionBlocked || kind == kAlertVersionOutdated) {
        buttons = {ALERT_NO, ALERT_YES};
    } else {
        // For other kinds the receiver's notification is the whole effect.
        return;
    }
    // The notice only closes, while the other three kinds can end in quitting or in opening the
    // store.
    if (kind != kAlertNotice) TavoLib::IgaWorks::TavoIgaWorks::Common::protectSessionTracking();
    host_->showErrorPopup(TavoDevice::getAppName(), message, buttons,
                          [this, kind](int button) { onAlertAnswer(kind, button); });
}

// The back key answers 0: it counts as the alert's negative answer.
void SocketLocal::onAlertAnswer(int kind, int button) {
    const bool yes = button == ALERT_YES;
    switch (kind) {
        case kAlertQuit:
            host_->quitApplication();
            break;
        // Neither branch closes the popup, so a player who comes back from the store still faces
        // it and cannot go on with the blocked version.
        case kAlertVersionBlocked:
            if (yes) {
                TavoDevice::gotoStore(TavoDevice::getPackageName());
            } else {
                host_->quitApplication();
            }
            break;
        case kAlertVersionOutdated:
            // The installed version still works, so the game goes on either way; a popup left open
            // after "예" would hold the game behind its dimmer.
            if (yes) TavoDevice::gotoStore(TavoDevice::getPackageName());
            host_->closeErrorPopup();
            break;
        default:
            host_->closeErrorPopup();
            break;
    }
}

// A failed save does not turn the answer into an error: the request goes on with the values in
// memory. The popup appears for the first failure only, since nothing here clears
// saveFailureShown_, and repeated failures would otherwise interrupt every round.
void SocketLocal::save() {
    const platform::WriteResult saved = database_.saveFile();
    if (saved || saveFailureShown_) return;
    saveFailureShown_ = true;
    host_->showErrorPopup(TavoDevice::getAppName(),
                          saved.noSpace() ? kMessageSaveNoSpace : kMessageSaveFailed, {ALERT_OK},
                          [this](int) { host_->closeErrorPopup(); });
}

MissionInfo SocketLocal::getCurrentMission() const {
    return database_.getCurrentMission();
}

int SocketLocal::getRewardedVideoIndex() const {
    // The cycle is operator text; only three units exist.
    const int index = database_.calcRewardedVideo_ad(0);
    // An index outside the three units falls back to the first, so both -1 and 3 give 0.
    return index >= 0 && index <= 2 ? index : 0;
}

bool SocketLocal::isShowMoreGames() const {
    return RemoteConfig::getBoolean("is_show_more_games", "IgaWorks");
}

void SocketLocal::getBuffer_DB(void** bytesOut, int* lengthOut) const {
    database_.getFileData(bytesOut, lengthOut);
}

bool SocketLocal::setBuffer_DB(const void* bytes, int length) {
    return database_.updateFile(bytes, length);
}

// Reads a summary out of a backup without touching the current database. The invalid mark is
// cleared only after all four values were read, so each early return hands back an unfilled
// summary.
SimpleData SocketLocal::extractSimpleData(const void* bytes, int length) {
    SimpleData summary;
    if (!bytes || length <= 0) return summary;
    Document doc;
    if (!TavoLib::File::readSealedBytes(static_cast<const char*>(bytes), static_cast<size_t>(length), doc)) {
        return summary;
    }
    // Guards the lookup below: operator[] requires "info_player" to exist, and the member reads
    // require it to be an object.
    if (!LocalDB::hasAllSections(doc)) return summary;
    const rapidjson::Value& player = doc["info_player"];
    const rapidjson::Value* win = Json::member(player, "win");
    const rapidjson::Value* lose = Json::member(player, "lose");
    const rapidjson::Value* draw = Json::member(player, "draw");
    const rapidjson::Value* money = Json::member(player, "money");
    // The getters assert on a wrong type, so all four fields are tested before any is copied; one
    // bad field rejects the whole summary.
    if (!win || !win->IsInt() || !lose || !lose->IsInt() || !draw || !draw->IsInt() || !money ||
        !money->IsInt64()) {
        return summary;
    }
    summary.win = win->GetInt();
    summary.lose = lose->GetInt();
    summary.draw = draw->GetInt();
    summary.money = money->GetInt64();
    summary.invalid = false;
    return summary;
}

// Moves money between the two balances, so their sum stays the same. A positive amount goes to the
// player, a negative one to the opponent, and the result is the signed part that really moved.
// With the opponent at 300, asking for 500 moves 300 and leaves the opponent at 0.
int64_t SocketLocal::transferMoney(int64_t amount) {
    int64_t player = database_.getInt64("info_player", "money");
    int64_t opponent = database_.getInt64("info_com", "money");
    int64_t moved = 0;
    if (amount > 0) {
        // Three limits apply: the amount asked, what the payer has, and what the receiver can
        // hold. A negative payer counts as 0, or the minimum would be negative and reverse the
        // transfer.
        moved = std::min({amount, std::max<int64_t>(opponent, 0), headroom(player)});
    } else if (amount < 0) {
        // Negating INT64_MIN overflows, so it is replaced by the largest positive value; the
        // payer's balance limits it anyway.
        const int64_t asked = amount == INT64_MIN ? INT64_MAX : -amount;
        moved = -std::min({asked, std::max<int64_t>(player, 0), headroom(opponent)});
    }
    player += moved;
    opponent -= moved;
    database_.setInt64("info_player", "money", player);
    database_.setInt64("info_com", "money", opponent);
    return moved;
}

void SocketLocal::package_check_version() {
    const int versionCode = TavoDevice::getVersionCode();
    Fields(request_)
        .put("code", kCodeCheckVersion)
        .put("info_app_id", kInfoAppId)
        .put("package_name", TavoDevice::getPackageName())
        .put("version_code", versionCode);
    // With "code_min" 10 and "code_curr" 15, version 9 is blocked here, 12 gets a normal answer
    // that raises the outdated alert at delivery, and 15 passes without an alert.
    if (versionCode < remoteInt("code_min", "version")) {
        // No "code" is needed: asyncSocketProcess() handles a non-zero "err_code" before it
        // compares codes.
        Fields(response_).put("err_code", kAlertVersionBlocked).put("err_msg", kMessageVersionBlocked);
    } else {
        Fields(response_)
            .put("err_code", 0)
            .put("code", kCodeCheckVersion)
            .put("version_code", remoteInt("code_curr", "version"));
    }
    connect();
}

void SocketLocal::sign_up(const std::string& userCode, const std::string& /*unused*/) {
    Fields(request_).put("code", kCodeSignUp).put("user_code", userCode).put("force_sign_in", true);
    Fields(response_)
        .put("err_code", 0)
        .put("code", kCodeSignUp)
        .put("user_id", database_.getInt("info_player", "user_id"))
        .put("user_code", userCode)
        .put("ad_space_key", RemoteConfig::getString("ad_space_key", "IgaWorks"));
    connect();
}

// Prepares the missions, then takes at most one money step, tested in this order: open the
// account, refill a broke player, replace a broke opponent, transfer the money given. The amount
// is therefore ignored whenever an earlier case applies.
void SocketLocal::member_inquiry_info(int64_t money) {
    Fields(request_).put("code", kCodeInquiryInfo).put("user_id", userId_).put("money", money);
    LocalDB& db = database_;
    // A set has to exist before nextMission() can schedule within it. The save that follows keeps
    // these changes even when no money step below saves.
    if (!db.hasMissionSet()) db.makeMission(nullptr);
    db.nextMission();
    save();
    const MissionInfo mission = db.getCurrentMission();

    // Read before the branches change it and returned as "info_com_id_prev", so the receiver can
    // tell that a new opponent sat down. An id of 0 marks an account that has not been opened.
    const int previousOpponent = db.getInt("info_com", "user_id");
    const int64_t player = db.getInt64("info_player", "money");
    const int64_t opponent = db.getInt64("info_com", "money");
    int64_t tip = 0;
    if (previousOpponent == 0) {
        // Opening the account is one of the two places where money enters the game.
        resetRecord(db, "info_player", kStartingMoney);
        db.setInt("info_com", "user_id", 1);
        resetRecord(db, "info_com", kStartingMoney);
        db.setInt("info_base", "bet_money", kStartingBet);
        // Both dates are the earliest time of the next use, so setting them to now makes the item
        // usable immediately.
        db.setInt64("info_base", "date_video", db.getCurrentTime());
        db.setInt64("info_base", "date_item", db.getCurrentTime());
        save();
    } else if (player <= 0) {
        // The refill is a quarter of the opponent's money: from 20000 the player gets 5000 and
        // 15000 remain.
        tip = std::max<int64_t>(opponent, 0) / 4;
        db.setInt64("info_player", "money", tip);
        db.setInt64("info_com", "money", opponent - tip);
        save();
    } else if (opponent <= 0) {
        // The other place: a richer opponent sits down.
        const int next = previousOpponent < INT_MAX ? std::max(previousOpponent, 0) + 1 : INT_MAX;
        db.setInt("info_com", "user_id", next);
        resetRecord(db, "info_com", db.calcMaxMoney(next));
        save();
    } else if (money != 0) {
        transferMoney(money);
        save();
    }

    // The balances are read back from the database, so the answer shows them after the money step
    // above.
    Fields answer(response_);
    answer.put("err_code", 0)
        .put("code", kCodeInquiryInfo)
        .put("user_id", db.getInt("info_player", "user_id"))
        .put("player_win", db.getInt("info_player", "win"))
        .put("player_lose", db.getInt("info_player", "lose"))
        .put("player_draw", db.getInt("info_player", "draw"))
        .put("player_money", db.getInt64("info_player", "money"))
        .put("info_com_id", db.getInt("info_com", "user_id"))
        .put("com_win", db.getInt("info_com", "win"))
        .put("com_lose", db.getInt("info_com", "lose"))
        .put("com_draw", db.getInt("info_com", "draw"))
        .put("com_money", db.getInt64("info_com", "money"))
        .put("bet_money", db.getInt("info_base", "bet_money"))
        .put("info_com_id_prev", previousOpponent)
        .put("tip_money", tip)
        .put("date_video", db.getInt64("info_base", "date_video"))
        .put("date_item", db.getInt64("info_base", "date_item"))
        .put("date_curr", db.getCurrentTime())
        .put("mission_type", mission.type)
        .put("mission_date_open", mission.dateOpen)
        .put("mission_date_clear", mission.dateClear)
        .put("mission_level", db.getInt("info_mission", "level"));
    const char* cardKeys[3][3] = {{"mission_card_id_0", "mission_card_count_0", "mission_curr_count_0"},
                                  {"mission_card_id_1", "mission_card_count_1", "mission_curr_count_1"},
                                  {"mission_card_id_2", "mission_card_count_2", "mission_curr_count_2"}};
    for (int j = 0; j < 3; ++j) {
        answer.put(cardKeys[j][0], mission.cards[j].cardId)
            .put(cardKeys[j][1], mission.cards[j].cardCount)
            .put(cardKeys[j][2], mission.cards[j].currCount);
    }
    connect();
}

void SocketLocal::member_increase_money(int64_t money) {
    Fields(request_).put("code", kCodeIncreaseMoney).put("user_id", userId_).put("money", money);
    // The answer keeps both figures: "money" is what was asked, "gain_money" what transferMoney()
    // could move. Asking 5000 of an opponent with 3000 returns 5000 and 3000.
    const int64_t moved = transferMoney(money);
    if (money != 0) save();
    Fields(response_)
        .put("err_code", 0)
        .put("code", kCodeIncreaseMoney)
        .put("money", money)
        .put("gain_money", moved);
    connect();
}

void SocketLocal::member_increase_bet_money(int amount) {
    Fields(request_).put("code", kCodeIncreaseBetMoney).put("user_id", userId_).put("money", amount);
    // Zero or a negative amount leaves the bet as it is, without a save; the answer then reports
    // the current bet.
    if (amount > 0) {
        database_.setInt("info_base", "bet_money",
                         saturatedAdd(database_.getInt("info_base", "bet_money"), amount));
        save();
    }
    Fields(response_)
        .put("err_code", 0)
        .put("code", kCodeIncreaseBetMoney)
        .put("bet_money", database_.getInt("info_base", "bet_money"));
    connect();
}

void SocketLocal::member_increase_mission_card(int cardId) {
    Fields(request_).put("code", kCodeIncreaseMissionCard).put("user_id", userId_).put("card_id", cardId);
    const LocalDB::MissionProgress progress = database_.countMissionCard(cardId, kMissionBetRaise);
    // A card that changed nothing costs no file write.
    if (progress.changed) save();
    Fields(response_)
        .put("err_code", 0)
        .put("code", kCodeIncreaseMissionCard)
        .put("is_clear", progress.isClear)
        .put("is_all_clear", progress.isAllClear)
        .put("mission_type", database_.getCurrentMission().type)
        .put("bet_money", database_.getInt("info_base", "bet_money"));
    connect();
}

void SocketLocal::member_consume_item() {
    Fields(request_).put("code", kCodeConsumeItem).put("user_id", userId_);
    // One reading of the clock serves the test, the new date and "date_curr", so the receiver can
    // work out the remaining wait from consistent values.
    const int64_t now = database_.getCurrentTime();
    // With "date_item" at 100000, a call at 99999 is refused and one at 100000 succeeds and moves
    // the date to 172000. A refusal is not an error: "err_code" stays 0 and "is_success" is false.
    const bool success = now >= database_.getInt64("info_base", "date_item");
    if (success) {
        database_.setInt64("info_base", "date_item", now + kItemPause);
        save();
    }
    Fields(response_)
        .put("err_code", 0)
        .put("code", kCodeConsumeItem)
        .put("is_success", success)
        .put("date_video", database_.getInt64("info_base", "date_video"))
        .put("date_item", database_.getInt64("info_base", "date_item"))
        .put("date_curr", now);
    connect();
}

void SocketLocal::member_charge_item() {
    Fields(request_).put("code", kCodeChargeItem).put("user_id", userId_);
    const int64_t now = database_.getCurrentTime();
    // Starts the video's pause and ends the item's. As member_consume_item() compares with >=, a
    // date of now permits use within the same second.
    database_.setInt64("info_base", "date_video", now + kItemPause);
    database_.setInt64("info_base", "date_item", now);
    save();
    Fields(response_)
        .put("err_code", 0)
        .put("code", kCodeChargeItem)
        .put("date_video", database_.getInt64("info_base", "date_video"))
        .put("date_item", database_.getInt64("info_base", "date_item"))
        .put("date_curr", now);
    connect();
}

void SocketLocal::member_play_game(std::string_view chosenLevel) {
    Fields(request_)
        .put("code", kCodePlayGame)
        .put("user_id", userId_)
        .put("version_code", TavoDevice::getVersionCode());
    // Counts finished games only, so the round about to start is not included in the level or ad
    // rules.
    const int games = gamesPlayed(database_);
    // An empty or unknown level is not an error; the level is then worked out from the player's
    // wins and games.
    const bool chosen = chosenLevel == "easy" || chosenLevel == "hard" || chosenLevel == "master";
    const std::string level = chosen ? std::string(chosenLevel)
                                     : database_.calcTypeAI(database_.getInt("info_player", "win"), games);
    Fields(response_)
        .put("err_code", 0)
        .put("code", kCodePlayGame)
        .put("ai_type", level)
        .put("date_video", database_.getInt64("info_base", "date_video"))
        .put("date_item", database_.getInt64("info_base", "date_item"))
        .put("date_curr", database_.getCurrentTime())
        .put("interstitial_ad", database_.calcInterstitial_ad(games))
        .put("native_express_ad", database_.calcNativeExpress_ad(games));
    connect();
}

void SocketLocal::member_play_result(int score, int64_t money) {
    Fields(request_)
        .put("code", kCodePlayResult)
        .put("user_id", userId_)
        .put("score", score)
        .put("money", money);
    LocalDB& db = database_;
    int todayPlays = 0;
    int64_t todayMoney = 0;
    // Records the money reported for the round, not the possibly smaller part that transferMoney()
    // moves below. The single save() further down stores this together with the balances, counts
    // and jackpot countdown.
    db.retainTodayRecord(money, &todayPlays, &todayMoney);

    // Every third to fifth result draws a jackpot multiplier.
    const int jackpotRemain = db.getInt("info_base", "jackpot_remain");
    // Stays 1 for a result that draws no multiplier.
    int jackpotMult = 1;
    // A countdown of 3 goes to 2, then to 1, and the third result draws. A missing or used-up
    // countdown draws at once.
    if (jackpotRemain > 1) {
        db.setInt("info_base", "jackpot_remain", jackpotRemain - 1);
    } else {
        const long r = lrand48();
        jackpotMult = db.calcJackpotMult();
        // lrand48() is never negative, so the remainder is 0 to 2 and the new countdown 3 to 5.
        db.setInt("info_base", "jackpot_remain", 3 + static_cast<int>(r % 3));
    }

    int64_t moved = 0;
    int64_t tip = 0;
    bool showReview = false;
    if (money < 0) {
        // The transfer comes before the broke test, which must see the balance after the loss. The
        // quarter is only announced here; member_inquiry_info() moves it.
        moved = transferMoney(money);
        addOne(db, "info_player", "lose");
        addOne(db, "info_com", "win");
        // Announces the refill that the next inquiry gives a broke player.
        if (db.getInt64("info_player", "money") <= 0) tip = db.getInt64("info_com", "money") / 4;
    } else if (money == 0) {
        addOne(db, "info_player", "draw");
        addOne(db, "info_com", "draw");
    } else {
        moved = transferMoney(money);
        addOne(db, "info_player", "win");
        addOne(db, "info_com", "lose");
        // The win is counted first, so the review rule sees a total that includes this round.
        showReview = db.calcShowReview(db.getInt("info_player", "win"));
    }
    save();

    // "is_draw" follows the reported money rather than "gain_money", which is also 0 when the
    // losing side had nothing to pay.
    Fields(response_)
        .put("err_code", 0)
        .put("code", kCodePlayResult)
        .put("score", score)
        .put("money", money)
        .put("gain_money", moved)
        .put("tip_money", tip)
        .put("bet_money", db.getInt("info_base", "bet_money"))
        .put("today_plays", todayPlays)
        .put("today_money", todayMoney)
        .put("jackpot_mult", jackpotMult)
        .put("is_show_review", showReview)
        .put("is_draw", money == 0);
    connect();
}

}  // namespace Network
