/*
 * Answers shell calls on the desktop from build settings and a fixed store type, and opens the
 * store page by putting a checked package name into an address pattern. Other calls do nothing
 * here and return a default result.
 */
#include "platform/DesktopShell.h"

#include <cctype>
#include <string>

#include "platform/DesktopFacts.h"
#include "platform/Device.h"

namespace platform {
namespace {

// The name may come from outside (a deep link), so it must be a plain package name before it goes
// into an address.
bool isPackageName(const std::string& name) {
    // The cast matters because std::isalpha is undefined for negative char values.
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    size_t parts = 1;
    size_t partLength = 0;
    for (unsigned char c : name) {
        if (c == '.') {
            // An empty part ends the check: "a..b" fails at the second dot, while "a." passes here
            // and fails at the end with partLength 0. "abc" fails for having one part, and "a.b_1"
            // is accepted.
            if (partLength == 0) return false;
            ++parts;
            partLength = 0;
        } else if (std::isalnum(c) || c == '_') {
            ++partLength;
        } else {
            return false;
        }
    }
    return parts >= 2 && partLength > 0;
}

void openStorePage(const char* packageName) {
    // Null must be caught first, since building a std::string from it is undefined.
    if (!packageName || !isPackageName(packageName)) return;
    std::string url = facts::kStoreUrl;
    const std::string placeholder = "{package}";
    const size_t at = url.find(placeholder);
    // An address without the placeholder has no place for the name, so nothing opens.
    if (url.empty() || at == std::string::npos) return;
    url.replace(at, placeholder.size(), packageName);
    openUrl(url);
}

}  // namespace

ShellResult DesktopShell::call(ShellCall call, std::span<const ShellValue> arguments) {
    ShellResult result;
    switch (call) {
        case ShellCall::Device_getAppName:
            result.text = facts::kAppName;
            break;
        case ShellCall::Device_getPackageName:
            result.text = facts::kPackageName;
            break;
        case ShellCall::Device_getVersionName:
            result.text = facts::kVersionName;
            break;
        case ShellCall::Device_getVersionCode:
            result.integer = facts::kVersionCode;
            break;
        case ShellCall::Device_getStoreType:
            result.text = "desktop";
            break;
        case ShellCall::Device_gotoStore:
            // Index 0 holds the store type, which is not used here; the caller must pass both
            // values, as the span does not check the index.
            openStorePage(arguments[1].text);
            break;
        default:
            break;
    }
    return result;
}

DesktopShell& desktopShell() {
    static DesktopShell instance;
    return instance;
}

}  // namespace platform
