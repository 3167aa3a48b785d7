// The remote configuration file: the fuzzed bytes as "remote_config.json", fetched and read back
// through every typed getter.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "lib/google/Remote_Config.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace RemoteConfig = TavoLib::Google::Firebase::Remote_Config;

namespace {

// The configuration folder's file is a link to a file in memory, so no input touches the disk.
int configFile() {
    static const int fd = [] {
        const int made = memfd_create("matgo-fuzz-config", 0);
        if (made < 0) abort();
        const std::string home = fuzzsupport::scratchDir();
        setenv("XDG_CONFIG_HOME", home.c_str(), 1);
        const std::string dir = platform::configDir();
        const std::string link = dir + RemoteConfig::kFileName;
        const std::string target = "/proc/self/fd/" + std::to_string(made);
        if (!platform::makeDirs(dir) || symlink(target.c_str(), link.c_str()) != 0) abort();
        RemoteConfig::init();
        return made;
    }();
    return fd;
}

const char* const kKeys[] = {"interstitial_cycle", "money_multiple",    "ratio_hard_mode", "is_dst",
                             "interval_gmt",       "show_review_cycle", "unknown"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int fd = configFile();
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
    RemoteConfig::fetch();
    for (const char* key : kKeys) {
        (void)RemoteConfig::getBoolean(key, "setting");
        (void)RemoteConfig::getLong(key, "setting");
        (void)RemoteConfig::getDouble(key, "setting");
        (void)RemoteConfig::getString(key, "setting");
    }
    return 0;
}
