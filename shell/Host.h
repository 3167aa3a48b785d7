#pragma once
#include <string>

namespace shell {

// What the shell tells of the machine it runs on: a desktop, or a page in a browser.
struct HostFacts {
    std::string storeType;
    std::string model;
    std::string osType;
    std::string osVersion;
    // The default of "ads_enabled": the page shows no house ads.
    bool adsByDefault = true;
    // The local profile's default name is $USER (in the page it is a made-up one).
    bool nameFromUser = true;
};

const HostFacts& hostFacts();

}  // namespace shell
