/*
 * Sends the game's IgaWorks calls to the shell as commands and hands the shell's answers to
 * handlers kept in Callback. The receivers are registered when Callback::getInstance() is first
 * called, so that must happen before a popup, coupon or offer wall answer is due. Deep links are
 * the exception to plain forwarding: openDeeplink() reads the link here and may open a store page.
 */
#include "lib/igaworks/TavoIgaWorks.h"

#include <rapidjson/document.h>

#include <cstring>

#include "lib/util/TavoDevice.h"
#include "platform/Json.h"
#include "shell/Shell.h"

namespace TavoLib::IgaWorks::TavoIgaWorks {
using shell::callShell;
using shell::ShellAnswer;
using shell::ShellAnswerData;
using shell::ShellCall;
using shell::ShellValue;

namespace Common {

void protectSessionTracking() {
    callShell(ShellCall::Iga_protectSessionTracking);
}

void setAge(int age) {
    callShell(ShellCall::Iga_setAge, {ShellValue::ofInt(age)});
}

void setGender(bool gender) {
    callShell(ShellCall::Iga_setGender, {ShellValue::ofBool(gender)});
}

void setUserID(const char* id) {
    shell::callShellWithText(ShellCall::Iga_setUserID, id);
}

}  // namespace Common

namespace Adbrix {

void firstTimeExperience(const char* name) {
    shell::callShellWithText(ShellCall::Iga_firstTimeExperience, name);
}

void buy(const char* name) {
    shell::callShellWithText(ShellCall::Iga_buy, name);
}

void retention(const char* name, const char* detail) {
    // Two texts need an explicit argument list; the calls with a single text use callShellWithText
    // instead.
    callShell(ShellCall::Iga_retention, {ShellValue::ofText(name), ShellValue::ofText(detail)});
}

}  // namespace Adbrix

namespace LiveOps {

void pushEnable(bool enabled) {
    callShell(ShellCall::Iga_pushEnable, {ShellValue::ofBool(enabled)});
}

void requestPopupResource() {
    callShell(ShellCall::Iga_requestPopupResource);
}

void showPopup(const char* name) {
    shell::callShellWithText(ShellCall::Iga_showPopup, name);
}

void requestClientPushEvent(int64_t seconds, const char* text, int id, bool alwaysShow) {
    // The order of the values is part of the call: delay as a 64-bit number, text, id, then the
    // flag.
    callShell(ShellCall::Iga_requestClientPushEvent, {ShellValue::ofLong(seconds), ShellValue::ofText(text),
                                                      ShellValue::ofInt(id), ShellValue::ofBool(alwaysShow)});
}

void cancelClientPushEvent(int id) {
    // Only the id is sent; nothing here remembers which requests were made.
    callShell(ShellCall::Iga_cancelClientPushEvent, {ShellValue::ofInt(id)});
}

void openDeeplink(const char* link) {
    if (!link) return;
    // Whatever stands before the brace is skipped: from promo?{"package_name":"a.b"} the parser
    // sees {"package_name":"a.b"} and the store is opened for a.b.
    const char* brace = std::strchr(link, '{');
    if (!brace) return;
    rapidjson::Document document;
    // FindMember may be used only on an object, so this check has to come before the lookup.
    if (!platform::parseJson(brace, std::strlen(brace), document) || !document.IsObject()) return;
    auto member = document.FindMember("package_name");
    // The type is checked before GetString(), which requires a string value; a number or null
    // under this key ends the call quietly.
    if (member == document.MemberEnd() || !member->value.IsString()) return;
    // The text belongs to document, so the pointer is good only until this function returns.
    Util::TavoDevice::gotoStore(member->value.GetString());
}

}  // namespace LiveOps

namespace Coupon {

void showDialog() {
    callShell(ShellCall::Iga_couponShowDialog);
}

}  // namespace Coupon

namespace AdPopcorn {

void openOfferWall(bool flag) {
    callShell(ShellCall::Iga_openOfferWall, {ShellValue::ofBool(flag)});
}

}  // namespace AdPopcorn

// The Java methods take a leading 64-bit value that the game has no use for: it is always 0, and
// it is passed, so that the call matches its signature.
namespace DisplayAd {

void showEndingAd(const char* text) {
    callShell(ShellCall::Iga_showEndingAd, {ShellValue::ofLong(0), ShellValue::ofText(text)});
}

void showInterstitialAd(const char* text) {
    callShell(ShellCall::Iga_showInterstitialAd, {ShellValue::ofLong(0), ShellValue::ofText(text)});
}

}  // namespace DisplayAd

namespace Promotion {

void showAD(const char* /*adSpaceKey*/) {}

}  // namespace Promotion

Callback* Callback::getInstance() {
    // Lives until the program ends, which keeps the this pointers captured by the receivers valid.
    static Callback instance;
    return &instance;
}

Callback::Callback() {
    using shell::setAnswerReceiver;
    setAnswerReceiver(ShellAnswer::LiveOpsPopupResource, [this](const ShellAnswerData& data) {
        // The handler is copied out of its slot first, so it may set or clear that slot while it
        // runs.
        if (PopupResource slot = popupResource_) slot(data.first);
    });
    setAnswerReceiver(ShellAnswer::LiveOpsPopupDeeplink, [this](const ShellAnswerData& data) {
        // The text is passed on as it came, null included, so the handler must check it before
        // use.
        if (Text slot = deeplink_) slot(data.text);
    });
    setAnswerReceiver(ShellAnswer::CouponResultDialog, [this](const ShellAnswerData& data) {
        if (Text slot = coupon_) slot(data.text);
    });
    // This answer's data is ignored; the handler learns only that the event took place.
    setAnswerReceiver(ShellAnswer::OfferWall, [this](const ShellAnswerData&) {
        if (OfferWall slot = offerWall_) slot();
    });
}

}  // namespace TavoLib::IgaWorks::TavoIgaWorks
