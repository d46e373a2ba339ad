// A child process saves the player record in a tight loop and is killed (SIGKILL) at a random
// moment, a few hundred times. After every kill the file must still decrypt to a whole record: the
// last one the child finished, or the one it was writing when the kill came after the rename.

#include "casualkit/core/Fwd.h"
#include "casualkit/core/SaveCrypto.h"
#include "casualkit/core/SaveManager.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/platform/Log.h"
#include "support/EngineFixture.h"
#include "support/SaveTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace ck {
namespace {

constexpr int kKills = 300;

// Each record carries its own number twice over, so a record mixed from two writes shows.
PlayerSave RecordNumber(std::int32_t n) {
    PlayerSave record;
    record.coins = n;
    record.score = n * 7;
    record.sessionCount = n % 1000;
    record.totalDistance = static_cast<float>(n) * 0.5f;
    return record;
}

bool IsWhole(const PlayerSave& record) {
    return record.score == record.coins * 7 && record.sessionCount == record.coins % 1000 &&
           record.totalDistance == static_cast<float>(record.coins) * 0.5f;
}

// The child: from the number in the file, save n + 1, n + 2, ... and report each finished save on
// the pipe. Never returns.
[[noreturn]] void SaveForever(int reportFd) {
    const std::optional<PlayerSave> start = SaveManager::LoadFile<PlayerSave>("playerData");
    std::int32_t n = start ? start->coins : 0;
    for (;;) {
        ++n;
        if (!SaveManager::SaveData(RecordNumber(n), "playerData")) {
            ::_exit(3);
        }
        if (::write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) {
            ::_exit(4);
        }
    }
}

class SaveKill : public test::EngineTest {
protected:
    SaveKill() {
        RegisterCoreTypes(registry);
        registry.Install(*engine);
        SaveCrypto::Configure(test::TestSaveKeys());
    }
    ~SaveKill() override { SaveCrypto::Reset(); }

    TypeRegistry registry;
};

TEST_F(SaveKill, AKilledWriterAlwaysLeavesAWholeRecord) {
    LogCapture quiet;
    ASSERT_TRUE(SaveManager::SaveData(RecordNumber(0), "playerData"));
    std::int32_t lastReported = 0;
    std::mt19937 pick(20240501);
    std::uniform_int_distribution<int> delayMicros(0, 12000);

    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveForever(fds[1]);
        }
        ::close(fds[1]);
        // Starting a process is slow under the sanitizers; the random moment counts from the child's
        // first finished save, so that every kill lands in the middle of the save loop.
        std::int32_t reported = 0;
        ASSERT_EQ(::read(fds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
        lastReported = reported;
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(pick)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;

        while (::read(fds[0], &reported, sizeof reported) == static_cast<ssize_t>(sizeof reported)) {
            lastReported = reported;
        }
        ::close(fds[0]);

        const std::optional<PlayerSave> onDisk = SaveManager::LoadFile<PlayerSave>("playerData");
        ASSERT_TRUE(onDisk.has_value()) << "kill " << kill;
        ASSERT_TRUE(IsWhole(*onDisk)) << "kill " << kill << ": coins " << onDisk->coins;
        ASSERT_TRUE(onDisk->coins == lastReported || onDisk->coins == lastReported + 1)
            << "kill " << kill << ": file holds " << onDisk->coins << ", last finished save " << lastReported;
        lastReported = onDisk->coins;
    }
    // Every child finished at least one save, most of them several.
    EXPECT_GT(lastReported, kKills);
}

}  // namespace
}  // namespace ck
