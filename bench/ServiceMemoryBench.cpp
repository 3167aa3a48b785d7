// The database document's memory over a long evening of play: 100,000 inquiries, each answered and
// saved. The pool's size after the first thousand and after the last must be the same.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "lib/google/Remote_Config.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "service/LocalDB.h"
#include "service/SocketLocal.h"

namespace {

// Frames run when the benchmark says; nothing is shown.
class QuietHost : public Network::SocketHost {
public:
    void registerTick(std::function<void()> tick) override { tick_ = std::move(tick); }
    void unregisterTick() override { tick_ = nullptr; }
    void resumeTick() override { running_ = true; }
    void pauseTick() override { running_ = false; }
    void setInputEnabled(bool) override {}
    void showErrorPopup(const std::string&, const std::string&, const std::vector<int>&,
                        std::function<void(int)>) override {}
    void closeErrorPopup() override {}
    void quitApplication() override {}
    void runFrame() {
        if (tick_ && running_) tick_();
    }

private:
    std::function<void()> tick_;
    bool running_ = false;
};

void BM_InquiriesKeepTheDocumentFlat(benchmark::State& state) {
    // In memory, so that 100,000 synced saves take seconds, not minutes.
    char pattern[] = "/dev/shm/matgo-bench-XXXXXX";
    if (!mkdtemp(pattern)) {
        state.SkipWithError("no folder in /dev/shm");
        return;
    }
    platform::setWritableDir(pattern);
    platform::setNow(1709600000);
    TavoLib::Google::Firebase::Remote_Config::init();
    srand48(1);
    Network::LocalDB db;
    auto host = std::make_unique<QuietHost>();
    QuietHost* frames = host.get();
    Network::SocketLocal service(db, std::move(host));
    service.setCallback([](const rapidjson::Document&, const rapidjson::Document&) {});
    const long inquiries = state.range(0);
    size_t early = 0;
    for (auto _ : state) {
        for (long i = 0; i < inquiries; ++i) {
            service.member_inquiry_info(i % 2 ? 100 : -100);
            frames->runFrame();
            if (i == 999) early = db.getJsonData().GetAllocator().Size();
        }
    }
    state.counters["pool_bytes_after_1000"] = double(early);
    state.counters["pool_bytes_at_end"] = double(db.getJsonData().GetAllocator().Size());
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
}
BENCHMARK(BM_InquiriesKeepTheDocumentFlat)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
