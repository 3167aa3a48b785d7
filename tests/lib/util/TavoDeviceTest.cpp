/*
 * Checks the device facts and the two ways out to a browser, a store page by package name and a
 * plain URL, without opening one. The StorePage fixture swaps the platform's URL opener for a
 * lambda that stores the addresses, so a test makes its calls and then looks at what got through.
 * That lambda holds a pointer to the fixture, so TearDown has to unset it.
 */
#include "lib/util/TavoDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Device.h"

namespace {

using TavoLib::Util::TavoDevice;

// Records the addresses the game asks the browser to open.
class StorePage : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setUrlOpener([this](const std::string& url) {
            opened_.push_back(url);
            return true;
        });
    }
    void TearDown() override { platform::setUrlOpener(nullptr); }

    std::vector<std::string> opened_;
};

TEST(TavoDeviceFacts, AreBuildSettingsAndNeverNull) {
    ASSERT_NE(TavoDevice::getAppName(), nullptr);
    ASSERT_NE(TavoDevice::getPackageName(), nullptr);
    ASSERT_NE(TavoDevice::getVersionName(), nullptr);
    EXPECT_STRNE(TavoDevice::getAppName(), "");
    // A version code of 0 would fail the version check against the default minimum of 1.
    EXPECT_GE(TavoDevice::getVersionCode(), 1);
}

TEST_F(StorePage, OpensTheStoreAddressOfAValidPackage) {
    TavoDevice::gotoStore(TavoDevice::getPackageName());
    ASSERT_EQ(opened_.size(), 1u);
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(opened_[0].rfind("https://", 0), 0u);
    EXPECT_NE(opened_[0].find(TavoDevice::getPackageName()), std::string::npos);
    // The name must take the placeholder's place, not just be added to the address.
    EXPECT_EQ(opened_[0].find("{package}"), std::string::npos);
}

TEST_F(StorePage, RefusesWhatIsNotAPackageName) {
    const char* refused[] = {nullptr,          "",           "matgo",        ".com.tavo",
                             "com..tavo",      "com.tavo.",  "1com.tavo",    "com.tavo;reboot",
                             "com.tavo matgo", "com/tavo.x", "com.tavo&x=1", "한글.tavo"};
    for (const char* name : refused) TavoDevice::gotoStore(name);
    EXPECT_TRUE(opened_.empty());
    // An accepted name shows that the opener still listens, so the empty list above really came
    // from refusals.
    TavoDevice::gotoStore("Com.tavo_2.m9");
    EXPECT_EQ(opened_.size(), 1u);
}

TEST_F(StorePage, OpenUrlTakesOnlyPlainWebAddresses) {
    const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "https://a b",
                             "https://a\nb",       "ftp://host/x",        ""};
    for (const char* url : refused) EXPECT_FALSE(platform::openUrl(url)) << url;
    EXPECT_TRUE(opened_.empty());
    EXPECT_TRUE(platform::openUrl("http://localhost/page?x=1"));
    EXPECT_EQ(opened_.size(), 1u);
}

}  // namespace
