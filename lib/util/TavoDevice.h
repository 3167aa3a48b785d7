#pragma once

namespace TavoLib::Util {

// The application's facts and the store page. On the desktop the facts are build settings and never
// null; texts live for the whole run.
class TavoDevice {
public:
    static const char* getAppName();
    static const char* getPackageName();
    static const char* getVersionName();
    static int getVersionCode();
    // Opens the store page of a package in the browser. A name that is not a package name (letters,
    // digits and '_' in two or more dot-separated parts, starting with a letter) opens nothing.
    static void gotoStore(const char* packageName);
};

}  // namespace TavoLib::Util
