#pragma once
#include <cstdint>
#include <functional>

// Device services through the application shell: toasts, alert dialogs, the store page, the
// browser, vibration, and the application's and device's facts.
namespace TavoLib::Util {

class TavoDevice {
public:
    // Duration code 1 is a long toast (about 3.5 s), 0 a short one (about 2 s).
    static void showToast(const char* text, int duration);
    // Absent buttons are null; the pressed one answers through Callback.
    static void showAlertDialog(const char* title, const char* message, const char* first, const char* middle,
                                const char* last);
    static void showAlertDialog(const char* title, const char* message, const char* button);
    static void showAlertDialog(const char* title, const char* message, const char* first, const char* last);
    static void exit();
    static void emptyActivity();
    static bool isNetwork(bool flag);
    // Opens the store page of a package. On the desktop, a name that is not a package name
    // (letters, digits and '_' in two or more dot-separated parts, starting with a letter) opens
    // nothing, and the page is the configured store address.
    static void gotoStore(const char* packageName);
    static void gotoBrowser(const char* url);
    // On the desktop the screen shakes for a moment instead.
    static void vibrate(int64_t milliseconds);
    static int getVersionCode();

    // Text results: null when the shell has none; otherwise the text lasts until the next call of
    // the same function. On the desktop the application's facts are build settings, never null.
    static const char* getActiveNetwork();
    static const char* getStoreType();
    static const char* getAppName();
    static const char* getPackageName();
    static const char* getVersionName();
    static const char* getModel();
    static const char* getOSType();
    static const char* getOSVersion();
    // A fresh random identifier on every call; the title keeps the first one in the settings.
    static const char* getDevicesUUID();
    static const char* getAdMobTestDeviceID();

    // The handler of the alert dialog's pressed button; empty drops the answer.
    class Callback {
    public:
        using Button = std::function<void(int button)>;
        static Callback* getInstance();
        void setCallback_AlertDialog(Button callback) { button_ = std::move(callback); }
        Button getCallback_AlertDialog() const { return button_; }

    private:
        Callback();
        Button button_;
    };
};

}  // namespace TavoLib::Util

namespace TavoLib::Network {

// The shell's loading indicator.
class TavoIndicator {
public:
    static void startLoading();
    static void endLoading();
    static void errorLoading();
};

// Network state changes reported by the shell (the desktop reports none).
class TavoNetworkMonitor {
public:
    class Callback {
    public:
        using Status = std::function<void(int status)>;
        static Callback* getInstance();
        void setCallback_TavoNetworkMonitor(Status callback) { status_ = std::move(callback); }
        Status getCallback_TavoNetworkMonitor() const { return status_; }

    private:
        Callback();
        Status status_;
    };
};

}  // namespace TavoLib::Network
