/*
 * Turns each device request into a shell call, packing its arguments by position, and hands back
 * the matching field of the shell's result where there is one. Answers that come later, the
 * pressed dialog button and the network status, take another path: a Callback singleton registers
 * a receiver with the shell when it is first asked for, and that receiver passes the number on to
 * the handler stored at that moment. Text results live in static strings owned by the getters.
 */
#include "lib/util/TavoDevice.h"

#include <string>

#include "shell/Shell.h"

namespace TavoLib::Util {
using shell::callShell;
using shell::ShellAnswer;
using shell::ShellAnswerData;
using shell::ShellCall;
using shell::ShellValue;

void TavoDevice::showToast(const char* text, int duration) {
    callShell(ShellCall::Device_showToast, {ShellValue::ofText(text), ShellValue::ofInt(duration)});
}

void TavoDevice::showAlertDialog(const char* title, const char* message, const char* first,
                                 const char* middle, const char* last) {
    callShell(ShellCall::Device_showAlertDialog,
              {ShellValue::ofText(title), ShellValue::ofText(message), ShellValue::ofText(first),
               ShellValue::ofText(middle), ShellValue::ofText(last)});
}

// A lone button goes into the middle slot, with the outer two null.
void TavoDevice::showAlertDialog(const char* title, const char* message, const char* button) {
    showAlertDialog(title, message, nullptr, button, nullptr);
}

// Two buttons take the outer slots and leave the middle one null.
void TavoDevice::showAlertDialog(const char* title, const char* message, const char* first,
                                 const char* last) {
    showAlertDialog(title, message, first, nullptr, last);
}

void TavoDevice::exit() {
    callShell(ShellCall::Device_exit);
}

void TavoDevice::emptyActivity() {
    callShell(ShellCall::Device_emptyActivity);
}

bool TavoDevice::isNetwork(bool flag) {
    return callShell(ShellCall::Device_isNetwork, {ShellValue::ofBool(flag)}).boolean;
}

void TavoDevice::gotoStore(const char* packageName) {
    // The Java side takes the store type first.
    const std::string storeType = getStoreType() ? getStoreType() : "";
    // The type goes as null rather than as empty text. The package name must stay second, because
    // DesktopShell reads it at index 1.
    callShell(ShellCall::Device_gotoStore,
              {ShellValue::ofText(storeType.empty() ? nullptr : storeType.c_str()),
               ShellValue::ofText(packageName)});
}

void TavoDevice::gotoBrowser(const char* url) {
    shell::callShellWithText(ShellCall::Device_gotoBrowser, url);
}

void TavoDevice::vibrate(int64_t milliseconds) {
    callShell(ShellCall::Device_vibrate, {ShellValue::ofLong(milliseconds)});
}

int TavoDevice::getVersionCode() {
    return callShell(ShellCall::Device_getVersionCode).integer;
}

// Each expansion has its own static string, so a pointer from getModel() stays valid while
// getOSType() is called, but a second getModel() may change it. Callers that keep a text must copy
// it.
#define MATGO_DEVICE_TEXT(function, call)                         \
    const char* TavoDevice::function() {                          \
        static std::string text;                                  \
        return shell::callShellForText(ShellCall::call, text); \
    }
MATGO_DEVICE_TEXT(getActiveNetwork, Device_getActiveNetwork)
MATGO_DEVICE_TEXT(getStoreType, Device_getStoreType)
MATGO_DEVICE_TEXT(getAppName, Device_getAppName)
MATGO_DEVICE_TEXT(getPackageName, Device_getPackageName)
MATGO_DEVICE_TEXT(getVersionName, Device_getVersionName)
MATGO_DEVICE_TEXT(getModel, Device_getModel)
MATGO_DEVICE_TEXT(getOSType, Device_getOSType)
MATGO_DEVICE_TEXT(getOSVersion, Device_getOSVersion)
MATGO_DEVICE_TEXT(getDevicesUUID, Device_getDevicesUUID)
MATGO_DEVICE_TEXT(getAdMobTestDeviceID, Device_getAdMobTestDeviceID)
#undef MATGO_DEVICE_TEXT

TavoDevice::Callback* TavoDevice::Callback::getInstance() {
    static Callback instance;
    return &instance;
}

TavoDevice::Callback::Callback() {
    // Capturing this is sound because the instance is a function-local static that is never
    // replaced.
    shell::setAnswerReceiver(ShellAnswer::AlertDialogButton, [this](const ShellAnswerData& data) {
        // The handler is copied before it runs, so it may set or clear button_ from inside without
        // destroying the function being executed.
        if (Button slot = button_) slot(data.number);
    });
}

}  // namespace TavoLib::Util

namespace TavoLib::Network {

void TavoIndicator::startLoading() {
    shell::callShell(shell::ShellCall::Indicator_startLoading);
}

void TavoIndicator::endLoading() {
    shell::callShell(shell::ShellCall::Indicator_endLoading);
}

void TavoIndicator::errorLoading() {
    shell::callShell(shell::ShellCall::Indicator_errorLoading);
}

TavoNetworkMonitor::Callback* TavoNetworkMonitor::Callback::getInstance() {
    static Callback instance;
    return &instance;
}

TavoNetworkMonitor::Callback::Callback() {
    // Registered once, on the first getInstance(). As with the dialog, the copied handler may
    // replace itself while it runs, and an empty one drops the status.
    shell::setAnswerReceiver(shell::ShellAnswer::NetworkStatus,
                                [this](const shell::ShellAnswerData& data) {
                                    if (Status slot = status_) slot(data.number);
                                });
}

}  // namespace TavoLib::Network
