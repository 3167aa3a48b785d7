#pragma once
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <stdlib.h>
#include <time.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/file/SealedFile.h"
#include "lib/google/Remote_Config.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "service/LocalDB.h"
#include "service/SocketLocal.h"
#include "tests/lib/file/ScratchDir.h"

namespace RemoteConfig = TavoLib::Google::Firebase::Remote_Config;

inline std::string compactJson(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

// The device's zone for the tests; POSIX rules, so no zone database is needed.
inline void setZone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
}

// Seconds of a local calendar time in the current zone.
inline int64_t localTime(int year, int month, int day, int hour, int minute = 0) {
    struct tm fields {};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&fields));
}

inline int64_t utcTime(int year, int month, int day, int hour, int minute = 0, int second = 0) {
    struct tm fields {};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    return static_cast<int64_t>(timegm(&fields));
}

// A seed after which the shared stream's next draws, taken mod 100, are the given values (-1: any).
inline long seedForDraws(const std::vector<int>& wanted) {
    for (long seed = 0; seed < 10000000; ++seed) {
        srand48(seed);
        bool fits = true;
        for (int value : wanted) {
            const long draw = lrand48() % 100;
            if (value >= 0 && draw != value) {
                fits = false;
                break;
            }
        }
        if (fits) return seed;
    }
    ADD_FAILURE() << "no seed found";
    return 0;
}

// Records what the service asks of the screen side; frames run only when the test says so.
class FakeHost : public Network::SocketHost {
public:
    struct Popup {
        std::string title;
        std::string message;
        std::vector<int> buttons;
        std::function<void(int)> onAnswer;
    };

    void registerTick(std::function<void()> tick) override {
        tick_ = std::move(tick);
        running = false;
    }
    void unregisterTick() override { tick_ = nullptr; }
    void resumeTick() override { running = true; }
    void pauseTick() override { running = false; }
    void setInputEnabled(bool enabled) override { inputEnabled = enabled; }
    void showErrorPopup(const std::string& title, const std::string& message, const std::vector<int>& buttons,
                        std::function<void(int)> onAnswer) override {
        popups.push_back({title, message, buttons, std::move(onAnswer)});
    }
    void closeErrorPopup() override { ++closedPopups; }
    void quitApplication() override { ++quits; }

    // One frame of the 2D layer: the tick runs if it is not paused.
    void runFrame() {
        if (tick_ && running) tick_();
    }

    bool running = false;
    bool inputEnabled = true;
    std::vector<Popup> popups;
    int closedPopups = 0;
    int quits = 0;

private:
    std::function<void()> tick_;
};

// A fresh writable folder, a fixed clock in a fixed zone, started remote configuration with its
// defaults, a seeded random stream and a recorded browser.
class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        setZone("KST-9");
        now_ = localTime(2024, 3, 5, 10, 0);
        platform::setNow(now_);
        RemoteConfig::init();
        srand48(1);
        platform::setUrlOpener([this](const std::string& url) {
            openedUrls_.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        service_.reset();
        database_.reset();
        RemoteConfig::terminate();
        platform::setNow(std::nullopt);
        platform::setUrlOpener(nullptr);
    }

    void setNow(int64_t t) {
        now_ = t;
        platform::setNow(t);
    }

    // Stores a document, given as JSON, as "data.dat".
    void storeDatabase(const std::string& json) {
        rapidjson::Document doc;
        doc.Parse(json.c_str());
        ASSERT_FALSE(doc.HasParseError()) << json;
        ASSERT_TRUE(TavoLib::File::writeSealed(Network::LocalDB::kFileName, doc));
    }
    // The stored "data.dat" as compact JSON.
    std::string storedJson() {
        rapidjson::Document doc;
        if (TavoLib::File::readSealed(Network::LocalDB::kFileName, doc) != TavoLib::File::ReadStatus::Loaded)
            return "(unreadable)";
        return compactJson(doc);
    }
    std::optional<std::string> storedBytes() {
        return platform::readWholeFile(dir_.file(Network::LocalDB::kFileName));
    }

    Network::LocalDB& openDatabase() {
        service_.reset();
        database_ = std::make_unique<Network::LocalDB>();
        return *database_;
    }
    // The service over a database opened now, with a receiver that keeps every delivery.
    Network::SocketLocal& openService() {
        openDatabase();
        auto host = std::make_unique<FakeHost>();
        host_ = host.get();
        service_ = std::make_unique<Network::SocketLocal>(*database_, std::move(host));
        service_->setCallback(
            [this](const rapidjson::Document& request, const rapidjson::Document& response) {
                requests_.push_back(compactJson(request));
                responses_.push_back(compactJson(response));
            });
        return *service_;
    }
    // Runs one frame and hands back the answer it delivered last.
    std::string deliver() {
        const size_t before = responses_.size();
        host_->runFrame();
        return responses_.size() > before ? responses_.back() : "(nothing delivered)";
    }
    // The last answer as a document.
    rapidjson::Document answer() {
        rapidjson::Document doc;
        doc.Parse(responses_.empty() ? "{}" : responses_.back().c_str());
        return doc;
    }

    ScratchDir dir_;
    int64_t now_ = 0;
    std::unique_ptr<Network::LocalDB> database_;
    std::unique_ptr<Network::SocketLocal> service_;
    FakeHost* host_ = nullptr;
    std::vector<std::string> requests_;
    std::vector<std::string> responses_;
    std::vector<std::string> openedUrls_;
};
