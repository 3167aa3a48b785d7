#pragma once
#include <cstdint>
#include <functional>

// The IgaWorks SDK through the application shell: first-time-experience analytics, live-ops
// popups, coupons, the offer wall and display ads. On the desktop the events go to the local
// analytics log and the live-ops popup is an optional local notice.
namespace TavoLib::IgaWorks::TavoIgaWorks {

namespace Common {
// Called before the game may end (exit question, blocking alerts) so that the session is recorded.
void protectSessionTracking();
void setAge(int age);
void setGender(bool gender);
void setUserID(const char* id);
}  // namespace Common

namespace Adbrix {
void firstTimeExperience(const char* name);
void buy(const char* name);
void retention(const char* name, const char* detail);
}  // namespace Adbrix

namespace LiveOps {
void pushEnable(bool enabled);
// Answers through the popup-resource slot: whether a popup is ready to show.
void requestPopupResource();
// Its button answers through the deep-link slot.
void showPopup(const char* name);
void requestClientPushEvent(int64_t seconds, const char* text, int id, bool alwaysShow);
void cancelClientPushEvent(int id);
// What the deep-link slot of the game does with a link: the text from its first '{' is read as
// a JSON object, and its "package_name", when present, opens that package's store page (the name
// is checked there). Anything else is ignored.
void openDeeplink(const char* link);
}  // namespace LiveOps

namespace Coupon {
void showDialog();
}  // namespace Coupon

namespace AdPopcorn {
void openOfferWall(bool flag);
}  // namespace AdPopcorn

namespace DisplayAd {
void showEndingAd(const char* text);
void showInterstitialAd(const char* text);
}  // namespace DisplayAd

namespace Promotion {
// Takes the ad space key and does nothing.
void showAD(const char* adSpaceKey);
}  // namespace Promotion

// The handlers of the SDK's answers; an answer that arrives while its slot is empty is dropped.
// The texts are null when the SDK sent none and last only for the call: copy what you keep.
class Callback {
public:
    using PopupResource = std::function<void(bool ready)>;
    using Text = std::function<void(const char* text)>;
    using OfferWall = std::function<void()>;

    static Callback* getInstance();

    void setCallback_LiveOpsPopupResource(PopupResource callback) { popupResource_ = std::move(callback); }
    PopupResource getCallback_LiveOpsPopupResource() const { return popupResource_; }
    void setCallback_LiveOpsPopupDeeplink(Text callback) { deeplink_ = std::move(callback); }
    Text getCallback_LiveOpsPopupDeeplink() const { return deeplink_; }
    void setCallback_CouponResultDialog(Text callback) { coupon_ = std::move(callback); }
    Text getCallback_CouponResultDialog() const { return coupon_; }
    void setCallback_AdPopcornOfferWall(OfferWall callback) { offerWall_ = std::move(callback); }
    OfferWall getCallback_AdPopcornOfferWall() const { return offerWall_; }

private:
    Callback();
    PopupResource popupResource_;
    Text deeplink_;
    Text coupon_;
    OfferWall offerWall_;
};

}  // namespace TavoLib::IgaWorks::TavoIgaWorks
