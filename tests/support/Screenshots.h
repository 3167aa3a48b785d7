#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/Stage.h"

namespace testsupport {

// With MATGO_SCREENSHOT_DIR set, keeps a picture of the canvas there for a person to look at.
inline void keepScreenshot(const std::string& name) {
    const char* folder = std::getenv("MATGO_SCREENSHOT_DIR");
    if (folder && *folder) {
        EXPECT_TRUE(engine::screenshot(std::string(folder) + "/" + name + ".png"));
    }
}

}  // namespace testsupport
