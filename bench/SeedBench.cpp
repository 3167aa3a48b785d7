// SEED throughput of the buffer wrapper (key schedule included, as every sealed-file read and write pays
// it) and of the bare block function.
#include <benchmark/benchmark.h>

#include <string>

#include "lib/crypto/SEED_32bitC.h"

namespace {

void BM_SeedWrapperEncrypt(benchmark::State& state) {
    const std::string plain(static_cast<size_t>(state.range(0)), 'm');
    // The output buffer is sized once, before the timed loop, so no allocation is measured with
    // the cipher.
    std::string out(static_cast<size_t>(SEED_32bitC::OutputLength(static_cast<int>(plain.size()))), '\0');
    int outLen = 0;
    for (auto _ : state) {
        SEED_32bitC::Encrypt(plain.data(), static_cast<int>(plain.size()), "benchmark key 16", out.data(),
                             &outLen);
        // Marks the output as used; without it the optimizer could drop work whose result nobody
        // reads.
        benchmark::DoNotOptimize(out.data());
    }
    // Counts input bytes, not the length OutputLength returned.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
// Arguments are bytes: 4096, 65536 and 1048576.
BENCHMARK(BM_SeedWrapperEncrypt)->Arg(4 << 10)->Arg(64 << 10)->Arg(1 << 20);

void BM_SeedWrapperDecrypt(benchmark::State& state) {
    const std::string sealed(static_cast<size_t>(state.range(0)), 's');
    std::string out(sealed.size(), '\0');
    for (auto _ : state) {
        // The key schedule is derived inside this call, so small sizes carry more of its cost per
        // byte.
        SEED_32bitC::Decrypt(sealed.data(), static_cast<int>(sealed.size()), "benchmark key 16", out.data());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SeedWrapperDecrypt)->Arg(4 << 10)->Arg(64 << 10)->Arg(1 << 20);

void BM_SeedBlock(benchmark::State& state) {
    const uint8_t key[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    uint32_t roundKeys[SEED_32bitC::kRoundKeyCount];
    // Derived once outside the loop, so only the block function is timed.
    SEED_32bitC::SeedRoundKey(roundKeys, key);
    uint8_t block[16] = {};
    for (auto _ : state) {
        // The block is passed on without being reset between iterations.
        SEED_32bitC::SeedEncrypt(block, roundKeys);
        benchmark::DoNotOptimize(block);
    }
    state.SetBytesProcessed(state.iterations() * 16);
}
BENCHMARK(BM_SeedBlock);

void BM_SeedRoundKey(benchmark::State& state) {
    const uint8_t key[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    uint32_t roundKeys[SEED_32bitC::kRoundKeyCount];
    // No byte count is set here; the result reads as time per key.
    for (auto _ : state) {
        SEED_32bitC::SeedRoundKey(roundKeys, key);
        benchmark::DoNotOptimize(roundKeys);
    }
}
BENCHMARK(BM_SeedRoundKey);

}  // namespace
