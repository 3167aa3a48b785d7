// Cloud backup and restore from the title's saved-games button: the cloud snapshot holds the bytes
// of data.dat exactly as stored, still sealed, and is read here only through the service's summary.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/InfoMem.h"
#include "layout/title/LayoutTitle.h"
#include "lib/google/TavoPlayGames.h"
#include "lib/ui/TavoNumber.h"
#include "lib/util/TavoDevice.h"
#include "manager/PopupManager.h"
#include "popup/PopupCommon.h"
#include "popup/PopupSnapshot.h"
#include "service/SocketLocal.h"

namespace Layout::Title {

namespace {

namespace Games = TavoLib::Google::Games;
using Popup::PopupCommon;
using Popup::PopupSnapshot;
using TavoLib::Util::TavoDevice;

// Loading and updating both use this one name, so a backup replaces the very snapshot that a later
// restore reads. With another name, backups already stored under this one would no longer be
// found.
constexpr const char* kSnapshotName = "snapshot-matgo-1";

Manager::PopupManager* host() {
    return Manager::PopupManager::getInstance();
}

// The widest int64_t takes 20 characters with its sign, so 32 bytes also hold the closing NUL.
std::string moneyText(int64_t money) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%" PRId64, money);
    return TavoLib::Ui::TavoNumber::ToNumber(digits, "콩");
}

// "승 : %d, 패 : %d, 무 : %d\n보유액 : %s" of a summary.
std::string summaryText(const Network::SimpleData& summary) {
    return "승 : " + std::to_string(summary.win) + ", 패 : " + std::to_string(summary.lose) +
           ", 무 : " + std::to_string(summary.draw) + "\n보유액 : " + moneyText(summary.money);
}

}  // namespace

void LayoutTitle::INFO_SNAPSHOT::cleaar() {
    std::free(data);
    data = nullptr;
    length = 0;
    text.clear();
}

// Without a sign-in the press ends here. Otherwise the registered callback holds a bare `this`: it
// must be taken back through forgetSnapshots before the title goes, or a late answer would reach a
// destroyed object.
void LayoutTitle::openSavedGames() {
    if (!Data::InfoMem::getInstance()->isGoogleLogin()) return;
    Games::Callback::getInstance()->setCallback_SnapshotLoaded(
        [this](bool success, const void* bytes, int length, const char* text) {
            onGoogleSnapshotLoadedCallBack(success, bytes, length, text);
        });
    Games::Play::loadSnapshot(kSnapshotName);
}

// The callback is dropped before the records are emptied, so no later answer can fill them again.
void LayoutTitle::forgetSnapshots() {
    Games::Callback::getInstance()->setCallback_SnapshotLoaded(nullptr);
    cloudSnapshot_.cleaar();
    localSnapshot_.cleaar();
}

// Takes ownership of `bytes`: they are either freed on failure or kept in cloudSnapshot_, whose
// cleaar releases them with free. Success with null `bytes` means that there is no backup yet,
// which still opens the choice.
void LayoutTitle::onGoogleSnapshotLoadedCallBack(bool success, const void* bytes, int length,
                                                 const char* text) {
    Games::Callback::getInstance()->setCallback_SnapshotLoaded(nullptr);
    // Records left from an earlier choice are freed first; assigning over their pointers would
    // leak the buffers.
    cloudSnapshot_.cleaar();
    localSnapshot_.cleaar();
    if (!success) {
        // A backup that could not be read is not "no backup": offering to back up over it could
        // lose it.
        std::free(const_cast<void*>(bytes));
        TavoDevice::showToast("데이터 불러오기 실패", 1);
        return;
    }
    cloudSnapshot_.data = const_cast<void*>(bytes);
    // A null buffer always goes with length 0, whatever length was reported, so the pair can be
    // handed on as it is.
    cloudSnapshot_.length = bytes ? length : 0;
    if (text) cloudSnapshot_.text = text;

    Network::SocketLocal* service = Network::SocketLocal::getInstance();
    service->getBuffer_DB(&localSnapshot_.data, &localSnapshot_.length);
    // Both summaries are taken from the same buffers that a restore or a backup later uses, so the
    // player decides on exactly the bytes that will be moved.
    const Network::SimpleData cloud =
        Network::SocketLocal::extractSimpleData(cloudSnapshot_.data, cloudSnapshot_.length);
    const Network::SimpleData local =
        Network::SocketLocal::extractSimpleData(localSnapshot_.data, localSnapshot_.length);

    // Three cases: a readable summary shows its figures, bytes without a valid summary are
    // reported as damaged together with their save time, and no bytes at all means no backup.
    std::string cloudText;
    if (!cloud.invalid) {
        cloudText = "서버에 백업된 데이터 정보\n\n" + summaryText(cloud) + "\n\n'" + cloudSnapshot_.text +
                    "' 에 백업";
    } else if (cloudSnapshot_.data) {
        cloudText = "서버에 백업된 데이터 정보\n\n\n손상된 데이타가 있습니다.\n\n'" + cloudSnapshot_.text +
                    "' 에 백업";
    } else {
        cloudText = "서버에 백업된 데이터 정보\n\n\n정보가 없습니다.\n\n";
    }
    const std::string localText = "현재 게임 데이터 정보\n\n" + summaryText(local);

    PopupSnapshot* choice = PopupSnapshot::create(cloudText, localText, !cloud.invalid);
    // Without a popup no answer would ever come to release the two buffers, so they are emptied
    // here.
    if (!choice) {
        cloudSnapshot_.cleaar();
        localSnapshot_.cleaar();
        return;
    }
    choice->init_Callback_2(
        [this](engine::Node* popup, int result) { onCallback_PopupSnapshot(popup, result); });
    host()->addPopup(choice);
}

// Only closing empties the records. Restore and backup leave them filled, because the
// confirmation's handler still needs the bytes.
void LayoutTitle::onCallback_PopupSnapshot(engine::Node* popup, int result) {
    switch (result) {
        case PopupSnapshot::RESULT_CLOSE:
            cloudSnapshot_.cleaar();
            localSnapshot_.cleaar();
            host()->removePopup(popup);
            break;
        case PopupSnapshot::RESULT_RESTORE:
            confirmSnapshotChoice(
                popup,
                "서버에 백업된 게임 데이터를 단말기로 복구합니다.<br>현재 단말기에 있는 게임 데이터는 "
                "삭제됩니다.<br><br><#FF0000>이 작업은 취소할 수 없습니다.</#>",
                &LayoutTitle::onCallback_PopupCommon_Download);
            break;
        case PopupSnapshot::RESULT_BACKUP:
            confirmSnapshotChoice(popup,
                                  "현재의 게임 데이터를 서버에 백업합니다.<br>기존에 백업된 게임 데이터는 "
                                  "삭제됩니다.<br><br><#FF0000>이 작업은 취소할 수 없습니다.</#>",
                                  &LayoutTitle::onCallback_PopupCommon_Upload);
            break;
        default:
            break;
    }
}

// `answered` is the member that receives the confirmation's result. If the confirmation cannot be
// created, the choice is treated as closed, which removes it and frees both records instead of
// carrying out an unconfirmed action.
void LayoutTitle::confirmSnapshotChoice(engine::Node* choice, const char* message,
                                        void (LayoutTitle::*answered)(engine::Node*, int)) {
    PopupCommon* confirm = PopupCommon::create();
    if (!confirm) {
        onCallback_PopupSnapshot(choice, PopupSnapshot::RESULT_CLOSE);
        return;
    }
    const char* appName = TavoDevice::getAppName();
    confirm->init_Title(appName ? appName : "");
    confirm->init_Message(message);
    confirm->add_Button(PopupCommon::RETURN_NO);
    confirm->add_Button(PopupCommon::RETURN_YES);
    confirm->init_Callback_2(
        [this, answered](engine::Node* popup, int result) { (this->*answered)(popup, result); });
    // From here on `choice` belongs to the past: the later answer carries the confirmation's own
    // node, which the handler removes.
    host()->removePopupAndAddPopup(choice, confirm);
}

// Any result but yes leaves the stored data alone. The records then stay filled until the next
// load, forgetSnapshots or the title's destruction.
void LayoutTitle::onCallback_PopupCommon_Download(engine::Node* popup, int result) {
    host()->removePopup(popup);
    if (result != PopupCommon::RETURN_YES) return;
    // The cloud bytes are passed on still sealed, exactly as received, and must stay alive until
    // this call is over; the records are emptied only afterwards.
    const bool restored =
        Network::SocketLocal::getInstance()->setBuffer_DB(cloudSnapshot_.data, cloudSnapshot_.length);
    TavoDevice::showToast(restored ? "데이터 복구 성공" : "데이터 복구 실패", 1);
    cloudSnapshot_.cleaar();
    localSnapshot_.cleaar();
}

void LayoutTitle::onCallback_PopupCommon_Upload(engine::Node* popup, int result) {
    host()->removePopup(popup);
    if (result != PopupCommon::RETURN_YES) return;
    // The sign-in is asked again because it may have changed while the popups were open.
    if (Data::InfoMem::getInstance()->isGoogleLogin()) {
        // A static function is registered, with no `this`, so the answer may arrive after the
        // title has gone.
        Games::Callback::getInstance()->setCallback_SnapshotUpdated(
            &LayoutTitle::onGoogleSnapshotUpdatedCallBack);
        // The local buffer is freed just below, so the bytes must not be needed once this call has
        // returned.
        Games::Play::updateSnapshot(kSnapshotName, localSnapshot_.data, localSnapshot_.length);
    }
    cloudSnapshot_.cleaar();
    localSnapshot_.cleaar();
}

void LayoutTitle::onGoogleSnapshotUpdatedCallBack(bool success) {
    Games::Callback::getInstance()->setCallback_SnapshotUpdated(nullptr);
    TavoDevice::showToast(success ? "데이터 백업 성공" : "데이터 백업 실패", 1);
}

}  // namespace Layout::Title
