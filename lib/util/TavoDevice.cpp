#include "lib/util/TavoDevice.h"

#include <cctype>
#include <string>

#include "lib/util/DeviceFacts.h"
#include "platform/Device.h"

namespace TavoLib::Util {
namespace {

// The name may come from outside (a deep link), so it must be a plain package name before it goes
// into an address.
bool isPackageName(const std::string& name) {
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    size_t parts = 1;
    size_t partLength = 0;
    for (unsigned char c : name) {
        if (c == '.') {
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

}  // namespace

const char* TavoDevice::getAppName() {
    return DeviceFacts::kAppName;
}

const char* TavoDevice::getPackageName() {
    return DeviceFacts::kPackageName;
}

const char* TavoDevice::getVersionName() {
    return DeviceFacts::kVersionName;
}

int TavoDevice::getVersionCode() {
    return DeviceFacts::kVersionCode;
}

void TavoDevice::gotoStore(const char* packageName) {
    if (!packageName || !isPackageName(packageName)) return;
    std::string url = DeviceFacts::kStoreUrl;
    const std::string placeholder = "{package}";
    const size_t at = url.find(placeholder);
    if (url.empty() || at == std::string::npos) return;
    url.replace(at, placeholder.size(), packageName);
    platform::openUrl(url);
}

}  // namespace TavoLib::Util
