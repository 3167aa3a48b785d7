/*
 * Plays many rounds between two computer-run seats and adds up what happened. runSimulation cuts
 * the run into blocks, lets threads pick them up and merges the results in block order. runBlock
 * plays one block on a SimTable of its own, whose driver runs the engine and comes back to
 * SimTable::answer for the players' choices, while an observer counts and hashes the events. After
 * each round the money and the cards are checked, and a round that fails is counted as a fault and
 * left out of the wins and the money. A block is seeded from the run's seed and its own number,
 * not from the thread that plays it.
 */
#include "tools/sim/Simulator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <ctime>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace Tools::Sim {

using namespace Core::Gostop;

namespace {

// Has to differ from COMPUTER_USER_ID, since seatOf tells the seats apart by user id.
constexpr std::uint32_t PLAYER_ID = 1;
// Both seats start every round with this much, so nobody runs out and the cap at the loser's money stays
// out of the figures.
constexpr std::int64_t START_MONEY = 1'000'000'000'000;
// Far above the longest round (a few hundred actions); a round still running then is a fault.
constexpr long MAX_ROUND_ACTIONS = 100000;

// Starts each block's hash and also the chain over blocks in SimResult::merge, where a fingerprint
// of 0 means that nothing has been folded in yet.
constexpr std::uint64_t FINGERPRINT_START = 0xcbf29ce484222325ull;

// Depends on the order of the words as well as their values, so the same events in another
// sequence give another hash. The multiplication carries changes upwards only; the final shift
// brings high bits back down.
std::uint64_t mix(std::uint64_t hash, std::uint64_t word) {
    hash ^= word;
    hash *= 0x100000001b3ull;
    return hash ^ (hash >> 29);
}

// srand48 keeps only the low 32 bits, so the block number is spread over them.
long blockSeed(long seed, long block) {
    // The + 1 keeps seed 0 with block 0 from starting at zero, which the steps below would leave
    // at zero.
    std::uint64_t z =
        static_cast<std::uint64_t>(seed) + 0x9e3779b97f4a7c15ull * static_cast<std::uint64_t>(block + 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return static_cast<long>((z ^ (z >> 31)) & 0xffffffffull);
}

// Every id 1..51 exactly once over the pile, the floor, the hands and the capture piles (the double pee 52
// stands for 33; dummies do not count).
bool cardsAccountedFor(const CoreMatgo& engine) {
    int seen[DECK_SIZE + 1] = {};
    int stray = 0;
    const auto add = [&](const CoreCard& cards) {
        for (int i = 0; i < cards.getCount(); ++i) {
            unsigned char card = cards.getCard(static_cast<unsigned char>(i));
            if (card == CARD_DUMMY || card == CARD_NONE) continue;
            // Has to come before the range check, or the double pee would be counted as a stray
            // card.
            if (card == CARD_GUKJUN_PEE) card = CARD_GUKJUN;
            if (card > DECK_SIZE) {
                ++stray;
            } else {
                ++seen[card];
            }
        }
    };
    add(engine.board.pile);
    for (const auto& slot : engine.board.slots) add(*slot);
    for (const S_CHAIR& chair : engine.chairs) {
        for (const CoreCard* cards : {&chair.hand, &chair.gwang, &chair.meong, &chair.ddi, &chair.pee})
            add(*cards);
    }
    if (stray != 0) return false;
    return std::all_of(seen + 1, seen + DECK_SIZE + 1, [](int n) { return n == 1; });
}

// Any user other than the one in chair 1 counts as seat 0.
int seatOf(const CoreMatgo& engine, std::uint32_t user) {
    return user == engine.chairs[1].userId ? 1 : 0;
}

// The event and the seat it concerns, packed into two words for the fingerprint.
void fingerprintEvent(std::uint64_t& hash, int seat, const S_EVENT& event) {
    // Going through uint8_t first keeps a negative field in its own byte: -1 becomes 0xff instead
    // of filling all the higher bytes with ones.
    const auto byte = [](int v) { return static_cast<std::uint64_t>(static_cast<std::uint8_t>(v)); };
    const S_MSG& m = event.msg;
    hash = mix(hash, byte(seat) | byte(event.kind) << 8 | byte(event.type) << 16 | byte(event.value) << 24 |
                         byte(event.answer) << 32 | byte(m.card) << 40 | byte(m.fromSeat) << 48 |
                         byte(m.toSeat) << 56);
    hash = mix(hash, byte(m.fromSlot) | byte(m.fromPos) << 8 | byte(m.toSlot) << 16 | byte(m.toPos) << 24);
}

// `seat` is the level's seat, with a duplicate swap already undone by the caller. The three Ppeok
// notices share one tally, and types without a case here are not counted.
void countNotice(SimResult& result, int seat, int type) {
    switch (type) {
        case NOTICE_PPEOK:
        case NOTICE_PPEOK_FIRST:
        case NOTICE_PPEOK_SECOND:
            ++result.ppeok[seat];
            break;
        case NOTICE_JJOK:
            ++result.jjok[seat];
            break;
        case NOTICE_DDADAK:
            ++result.ddadak[seat];
            break;
        case NOTICE_SSUL:
            ++result.ssul[seat];
            break;
        case NOTICE_BOMB:
            ++result.bombs[seat];
            break;
        case NOTICE_SHAKE:
            ++result.shakes[seat];
            break;
        case NOTICE_GO:
            ++result.goCalls[seat];
            break;
        default:
            break;
    }
}

// The other seat's hand as it is; only the pile is dealt anew.
bool dealPileOnly(CoreMatgo& world, int, RandomStream& stream) {
    CoreCard& pile = world.board.pile;
    unsigned char cards[CAPACITY_PILE];
    const int count = pile.getCount();
    for (int i = 0; i < count; ++i) cards[i] = pile.getCard(static_cast<unsigned char>(i));
    for (int i = count - 1; i > 0; --i) std::swap(cards[i], cards[stream.below(static_cast<unsigned>(i + 1))]);
    pile.assign(cards, count);
    return true;
}

}  // namespace

// Processor time of the calling thread, so only the difference of two readings on the same thread
// means anything. A reading of 2 s and 500000 ns gives 2000.5.
double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Each variant names only the options it changes; the rest keep the defaults of MasterOptions,
// which FULL uses throughout.
MasterOptions masterOptions(MasterVariant variant) {
    switch (variant) {
        case MasterVariant::CONSISTENT:
            return MasterOptions{.weighted = false};
        case MasterVariant::POINTS:
            return MasterOptions{.winBonus = 0};
        case MasterVariant::UNIFORM:
            return MasterOptions{.consistent = false, .weighted = false, .winBonus = 0};
        case MasterVariant::PEEK:
            return MasterOptions{.consistent = false, .weighted = false, .dealer = dealPileOnly};
        default:
            return MasterOptions{};
    }
}

// The driver's callback holds this table's address, so a table has to stay where it was built.
// Ids, stakes and levels are set before seatPlayers hands the two records to the engine.
SimTable::SimTable(const SimConfig& config)
    : driver(engine, [this](CoreMatgo&, const S_EVENT& request) { return answer(request); }),
      policy(config.policy),
      variants{config.masterVariant[0], config.masterVariant[1]},
      startMoney(START_MONEY) {
    player.id = PLAYER_ID;
    computer.id = COMPUTER_USER_ID;
    for (S_RECORD* record : {&player, &computer}) record->betPerPoint = config.stake;
    if (!config.seat0GameRules) ai.setSeatLevel(0, config.seatLevel[0]);
    ai.setSeatLevel(1, config.seatLevel[1]);
    seatPlayers();
}

// Starts a fresh match and seats both players, the player by a direct action and the computer by a
// packet. What the engine receives is the address of each record, not its contents, so both
// records have to live as long as the engine uses them.
void SimTable::seatPlayers() {
    engine.init(PLAYER_ID, PLAYER_ID);
    S_RECORD* record = &player;
    // `record` is a pointer, so this is room for an address. It is copied bytewise because a plain
    // byte array has no alignment a pointer could rely on.
    unsigned char data[sizeof record];
    std::memcpy(data, &record, sizeof record);
    engine.action(ACTION_SIT, 0, sizeof data, data);
    engine.process();

    record = &computer;
    // The header and the address lie back to back, and the header's last field gives the length of
    // what follows it.
    unsigned char packet[sizeof(S_PACKET) + sizeof record];
    const S_PACKET header{COMPUTER_USER_ID, 0, COMPUTER_USER_ID, ACTION_SIT, 0, 0, sizeof record};
    std::memcpy(packet, &header, sizeof header);
    std::memcpy(packet + sizeof header, &record, sizeof record);
    engine.recvPacket(packet);
    engine.process();
}

// Both purses are refilled before each round, which makes netMoney the result of that round alone
// and not a running total.
void SimTable::startRound() {
    player.money = startMoney;
    computer.money = startMoney;
}

RoundOutcome SimTable::playRound() {
    startRound();
    return driver.playRound(MAX_ROUND_ACTIONS);
}

// Settles how the match goes on after a win. Only a win by chair 0 under the PUSH policy pushes;
// everything else that gets past the nagari check continues.
void SimTable::prepareNextRound(RoundOutcome outcome) {
    if (outcome == RoundOutcome::NAGARI) return;  // the engine has counted it already
    if (outcome != RoundOutcome::UNFINISHED && engine.board.winner == 0 && policy == PushPolicy::PUSH) {
        engine.setPush();
    } else {
        engine.setContinue();
    }
}

// Meant to be read after playRound and before the next startRound, which sets both purses back. In
// an orderly round the two seats' figures cancel out.
std::int64_t SimTable::netMoney(int seat) const {
    return (seat == 0 ? player : computer).money.ConvertToInt64() - START_MONEY;
}

// Seating anew drops what the previous round left in the match. Both rounds of a pair then start
// from the same state, seed and deck, and differ only in who sits where.
void SimTable::prepareDuplicateRound(const unsigned char (&deck)[DECK_SIZE], long seed,
                                     const TAG_AI (&levels)[SEATS], const MasterVariant (&seatVariants)[SEATS]) {
    seatPlayers();
    for (int seat = 0; seat < SEATS; ++seat) {
        ai.setSeatLevel(seat, levels[seat]);
        variants[seat] = seatVariants[seat];
    }
    seedStream(seed);
    engine.setStackedDeck(deck);
}

// Master seats get a new search for each request, with the options of their own variant; the other
// levels are answered by `ai`. Only master decisions are timed.
int SimTable::answer(const S_EVENT& request) {
    const int seat = seatOf(engine, request.user);
    if (ai.levelFor(seat) != AI_MASTER) return ai.answer(request);
    MasterSearch search(engine, masterOptions(variants[seat]));
    if (timed == nullptr) return search.answer(request);
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = threadMilliseconds();
    const int given = search.answer(request);
    // The wall clock includes time in which the thread had no core, which the processor time below
    // leaves out. The processor time is recorded only when `timed` is set as well.
    timed->add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (timedCpu != nullptr) timedCpu->add(threadMilliseconds() - cpuStart);
    return given;
}

// The buckets are allocated on the first entry, so an empty vector means that nothing was timed.
void DecisionTimes::add(double milliseconds) {
    if (buckets.empty()) buckets.assign(BUCKETS, 0);
    const double bucket = std::max(milliseconds, 0.0) / BUCKET_MS;
    // The limit is tested on the double, since converting one too large for size_t is undefined.
    // The last bucket takes everything beyond the range.
    ++buckets[bucket >= BUCKETS - 1 ? BUCKETS - 1 : static_cast<std::size_t>(bucket)];
}

// A non-empty `other` needs as many buckets as we have, because one index runs over both.
void DecisionTimes::merge(const DecisionTimes& other) {
    if (other.buckets.empty()) return;
    if (buckets.empty()) buckets.assign(BUCKETS, 0);
    for (std::size_t i = 0; i < buckets.size(); ++i) buckets[i] += other.buckets[i];
}

long DecisionTimes::count() const {
    long total = 0;
    for (long n : buckets) total += n;
    return total;
}

// Answers with the upper edge of the bucket where the running count reaches the wanted share. With
// four decisions in buckets 0, 0, 2 and 5, the median needs 2 and stops at bucket 0, one
// BUCKET_MS; the 0.99 quantile needs 3.96 and stops at bucket 5, six BUCKET_MS.
double DecisionTimes::quantile(double q) const {
    const long total = count();
    if (total == 0) return 0;
    const double wanted = q * static_cast<double>(total);
    long below = 0;
    for (std::size_t i = 0; i < buckets.size(); ++i) {
        below += buckets[i];
        if (static_cast<double>(below) >= wanted) return static_cast<double>(i + 1) * BUCKET_MS;
    }
    return static_cast<double>(buckets.size()) * BUCKET_MS;
}

// Sums add up and maxima are compared, so those do not depend on the order of merging. A block
// that both sides hold would be counted twice; the caller has to keep them apart.
void SimResult::merge(const SimResult& other) {
    rounds += other.rounds;
    nagari += other.nagari;
    chongtong += other.chongtong;
    threePpeok += other.threePpeok;
    faults += other.faults;
    scoreSum += other.scoreSum;
    scoreMax = std::max(scoreMax, other.scoreMax);
    multSum += other.multSum;
    multMax = std::max(multMax, other.multMax);
    events += other.events;
    for (int seat = 0; seat < SEATS; ++seat) {
        wins[seat] += other.wins[seat];
        money[seat] += other.money[seat];
        ppeok[seat] += other.ppeok[seat];
        jjok[seat] += other.jjok[seat];
        ddadak[seat] += other.ddadak[seat];
        ssul[seat] += other.ssul[seat];
        bombs[seat] += other.bombs[seat];
        shakes[seat] += other.shakes[seat];
        goCalls[seat] += other.goCalls[seat];
    }
    for (int i = 0; i < GO_BUCKETS; ++i) goRounds[i] += other.goRounds[i];
    moneyUnits += other.moneyUnits;
    // Pairs are appended as they come and, unlike the blocks, not sorted. Results have to be
    // merged in block order if the pairs are to line up with those of another run.
    pairs.insert(pairs.end(), other.pairs.begin(), other.pairs.end());
    decisionTimes.merge(other.decisionTimes);
    decisionCpuTimes.merge(other.decisionCpuTimes);

    // Blocks that come after ours fold on; any other order, or a single block's own hash, folds everything
    // again from the first block.
    std::size_t fold = blocks.size();
    // With one block, `fingerprint` is that block's own hash and not yet a chain, so it cannot be
    // extended. Blocks 0 and 1 give mix(mix(START, h0), h1), and block 2 then adds one more mix.
    if (blocks.size() <= 1 || (!other.blocks.empty() && other.blocks.front().index < blocks.back().index)) {
        fold = 0;
        fingerprint = 0;
        moneySquares = 0;
    }
    blocks.insert(blocks.end(), other.blocks.begin(), other.blocks.end());
    if (fold == 0)
        std::stable_sort(blocks.begin(), blocks.end(),
                         [](const BlockFigures& a, const BlockFigures& b) { return a.index < b.index; });
    for (std::size_t i = fold; i < blocks.size(); ++i) {
        fingerprint = mix(fingerprint == 0 ? FINGERPRINT_START : fingerprint, blocks[i].fingerprint);
        moneySquares += blocks[i].moneySquares;
    }
}

namespace {

// A deck order for a stacked deal, shuffled from the stream.
void shuffledDeck(RandomStream& stream, unsigned char (&deck)[DECK_SIZE]) {
    for (int i = 0; i < DECK_SIZE; ++i) deck[i] = static_cast<unsigned char>(i + 1);
    for (int i = DECK_SIZE - 1; i > 0; --i)
        std::swap(deck[i], deck[stream.below(static_cast<unsigned>(i + 1))]);
}

}  // namespace

// Plays `count` rounds and returns them as a result holding one block. Its table, hash and deal
// stream are its own, so several threads can run it for different blocks.
SimResult runBlock(const SimConfig& config, long block, long count) {
    SimResult result;
    std::uint64_t hash = FINGERPRINT_START;
    SimTable table(config);
    table.seedStream(blockSeed(config.seed, block));
    if (config.timeDecisions) {
        // The table writes its times straight into `result`, which is declared first and so
        // outlives it.
        table.timed = &result.decisionTimes;
        table.timedCpu = &result.decisionCpuTimes;
    }
    // In a duplicate run the second round of a pair has the levels swapped; its chairs count for the
    // other level.
    int swapped = 0;
    table.driver.setObserver([&](CoreMatgo& engine, const S_EVENT* consumed) {
        if (consumed == nullptr) return;
        ++result.events;
        // Turns the chair into the level's seat: in a swapped round, chair 1 gives 1 ^ 1 = 0.
        const int seat = seatOf(engine, consumed->user) ^ swapped;
        fingerprintEvent(hash, seat, *consumed);
        if (consumed->kind == EVENT_NOTICE) countNotice(result, seat, consumed->type);
    });

    // A stream apart from the table's, so the decks and round seeds do not depend on how many
    // numbers the players draw.
    RandomStream deals = RandomStream::seeded(blockSeed(config.seed, block));
    unsigned char deck[DECK_SIZE];
    long roundSeed = 0;
    std::int64_t pairMoney = 0;
    for (long round = 0; round < count; ++round) {
        if (config.duplicate) {
            swapped = static_cast<int>(round & 1);
            // Drawn for the first round of a pair only; the second plays the same deck and seed
            // again.
            if (swapped == 0) {
                shuffledDeck(deals, deck);
                roundSeed = deals.next();
            }
            const TAG_AI levels[SEATS] = {config.seatLevel[swapped], config.seatLevel[swapped ^ 1]};
            const MasterVariant variants[SEATS] = {config.masterVariant[swapped],
                                                   config.masterVariant[swapped ^ 1]};
            table.prepareDuplicateRound(deck, roundSeed, levels, variants);
        }
        // Added before the round is played, so a faulty round still has its entry and the later
        // ones keep their positions. In a plain run `swapped` stays 0 and each round is an entry
        // of its own.
        if (config.keepPairs && swapped == 0) result.pairs.emplace_back();
        const RoundOutcome outcome = table.playRound();
        ++result.rounds;
        // Mixed in before the checks, so a faulty round leaves its mark on the fingerprint too.
        hash = mix(hash, static_cast<std::uint64_t>(outcome));

        // Indexed by level and not by chair: when swapped, seat 0's player sits in chair 1 and
        // net[0] is read from there.
        const std::int64_t net[SEATS] = {table.netMoney(swapped), table.netMoney(swapped ^ 1)};
        // What one seat wins the other has to lose, so a sum other than zero means money appeared
        // or vanished.
        if (outcome == RoundOutcome::UNFINISHED || net[0] + net[1] != 0 || !cardsAccountedFor(table.engine)) {
            ++result.faults;
            table.seatPlayers();  // a fresh match, so one fault does not spoil the rest
            continue;
        }
        for (int seat = 0; seat < SEATS; ++seat) result.money[seat] += net[seat];
        pairMoney += net[0];
        if (config.keepPairs) {
            PairFigures& pair = result.pairs.back();
            pair.money += net[0];
            if (outcome != RoundOutcome::NAGARI) {
                ++pair.decided;
                // Seat 0's player sits in chair `swapped`, so the comparison adds 1 exactly when
                // that chair won.
                pair.wins += (table.engine.board.winner == 1 ? 1 : 0) == swapped;
            }
        }
        // Closes a unit of money: each round of a plain run, the second round of a pair, or a last
        // round left without a partner. A pair of +300 and -100 adds 200 squared, 40000, as one
        // unit, so luck that the swap evens out does not widen the spread.
        if (!config.duplicate || swapped == 1 || round + 1 == count) {
            result.moneySquares += static_cast<double>(pairMoney) * static_cast<double>(pairMoney);
            ++result.moneyUnits;
            pairMoney = 0;
        }
        if (outcome == RoundOutcome::NAGARI) {
            ++result.nagari;
        } else {
            const int winnerChair = table.engine.board.winner == 1 ? 1 : 0;
            const S_CHAIR& chair = table.engine.chairs[winnerChair];
            ++result.wins[winnerChair ^ swapped];
            if (outcome == RoundOutcome::CHONGTONG) ++result.chongtong;
            // Counted on top of the win itself, and only for the winner's chair.
            if (chair.ppeokCount >= 3) ++result.threePpeok;
            result.scoreSum += chair.score;
            result.scoreMax = std::max(result.scoreMax, chair.score);
            result.multSum += chair.multTotal;
            result.multMax = std::max(result.multMax, chair.multTotal);
            // The last bucket gathers all counts of GO_BUCKETS - 1 and above.
            ++result.goRounds[std::min(chair.goCount, GO_BUCKETS - 1)];
            hash = mix(hash, static_cast<std::uint64_t>(chair.score) << 32 ^ chair.multTotal);
        }
        // A duplicate run needs no carrying over, as prepareDuplicateRound seats everybody anew.
        if (!config.duplicate) table.prepareNextRound(outcome);
    }
    result.fingerprint = hash;
    result.blocks = {BlockFigures{block, hash, result.moneySquares}};
    return result;
}

namespace {

// A block size of zero or less counts as 1, which keeps the divisions below from dividing by zero.
long blockRounds(const SimConfig& config) {
    return std::max(config.blockRounds, 1L);
}

}  // namespace

// Rounds up, so a partly filled last block counts: 1000 rounds in blocks of 300 give 1299 / 300 =
// 4.
long blockCount(const SimConfig& config) {
    return config.rounds <= 0 ? 0 : (config.rounds + blockRounds(config) - 1) / blockRounds(config);
}

// With 1000 rounds in blocks of 300, block 3 has the 100 left over and block 4 has none.
long roundsOfBlock(const SimConfig& config, long block) {
    return std::clamp(config.rounds - block * blockRounds(config), 0L, blockRounds(config));
}

// A first block past the end leaves nothing to play. A negative limit means up to the last block,
// and a larger one is cut to what is left: from block 1 of 4, a limit of 5 gives 3.
long blocksToPlay(const SimConfig& config) {
    const long first = std::clamp(config.firstBlock, 0L, blockCount(config));
    return config.blockLimit < 0 ? blockCount(config) - first
                                 : std::min(config.blockLimit, blockCount(config) - first);
}

// Blocks until all threads are done; true means that every block asked for was played, which also
// holds when there are none. `progress` may be called from any of the threads, but under the lock,
// so its calls do not overlap.
bool runSimulation(const SimConfig& config, SimResult& result,
                   const std::function<void(long done, long total)>& progress) {
    const long first = std::clamp(config.firstBlock, 0L, blockCount(config));
    const long blocks = blocksToPlay(config);
    std::vector<SimResult> byBlock(static_cast<std::size_t>(blocks));
    std::vector<bool> arrived(static_cast<std::size_t>(blocks), false);
    long done = 0;
    // Reads without the lock, so it may run only after all threads have been joined. Going by
    // index gives merge the blocks in ascending order.
    const auto finish = [&]() {
        result = SimResult{};
        for (long b = 0; b < blocks; ++b) {
            if (arrived[static_cast<std::size_t>(b)]) result.merge(byBlock[static_cast<std::size_t>(b)]);
        }
        return done == blocks;
    };

    // Threads take the next block not yet taken; each block fills its own place, so the order of the merge
    // and the figures do not depend on which thread played what.
    std::atomic<long> nextBlock{0};
    std::mutex finished;
    const auto work = [&]() {
        // The atomic increment hands each number out once; a thread that draws one past the end
        // stops.
        for (long b = nextBlock++; b < blocks; b = nextBlock++) {
            SimResult played = runBlock(config, first + b, roundsOfBlock(config, first + b));
            // Also needed although each block has its own place: `done` is shared, and
            // vector<bool> packs neighbouring flags into the same word.
            const std::lock_guard<std::mutex> lock(finished);
            byBlock[static_cast<std::size_t>(b)] = played;
            arrived[static_cast<std::size_t>(b)] = true;
            ++done;
            if (progress) progress(done, blocks);
        }
    };
    // More threads than blocks would find nothing to do. The calling thread is one of them, which
    // is why the pool's loop starts at 1.
    const long threads = std::clamp<long>(config.threads, 1, std::max(blocks, 1L));
    std::vector<std::thread> pool;
    for (long t = 1; t < threads; ++t) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // fewer threads: the ones running share all the blocks just the same
        }
    }
    // The calling thread plays too, so the run finishes even if no other thread could be started.
    work();
    for (std::thread& thread : pool) thread.join();
    return finish();
}

}  // namespace Tools::Sim
