// SaveData + LoadFile round trips of the player record, against the key derivations the format
// requires: every encryption and every decryption derives the key and the IV anew (PBKDF2-HMAC-SHA1,
// 1000 iterations each), so a round trip holds four derivations. Besides them a round trip is JSON,
// AES, the read, and the crash-safe write (temporary file, fsync, rename, fsync of the folder),
// whose flushes cost what the storage makes them cost. So the same file write alone is measured too,
// and the goal (no slower than the derivations plus a millisecond) is judged on what is left after
// the derivations and the storage's flushes. Everything is measured in the same run, on the temporary
// folder's disk and, when there is one, on a memory file system (/dev/shm), where a flush is free.

#include "casualkit/core/Fwd.h"
#include "casualkit/core/SaveCrypto.h"
#include "casualkit/core/SaveManager.h"
#include "casualkit/engine/app/MakeEngine.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/platform/AtomicFile.h"
#include "casualkit/platform/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 200;
constexpr int kRepeats = 5;

double Millis(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Constants for the benchmark only; any valid set costs the same.
const ck::SaveKeys kKeys{"bench-key-password-22c", "bench-key-salt-23-chars", "bench-iv-password-23chr",
                         "bench-iv-salt-23-charss"};

struct Figures {
    double roundTrip = 0;
    double derivations = 0;
    double write = 0;
};

// Best of the repeats for each figure: the least disturbed by other work on the machine.
bool Measure(const std::filesystem::path& folder, Figures& out) {
    ck::TypeRegistry registry;
    ck::RegisterCoreTypes(registry);
    const auto engine = ck::MakeEngine(ck::EngineConfig{folder, "bench", 1});
    registry.Install(*engine);
    if (!ck::SaveCrypto::Configure(kKeys)) {
        return false;
    }
    ck::PlayerSave player;
    player.coins = 1250;
    player.savedLevel = 17;
    player.score = 3400;
    player.furthestDistance = 812.5f;
    player.totalDistance = 20317.25f;
    player.sessionCount = 42;
    const std::string fileBytes(96, 'x');  // the size of this record's file
    const std::filesystem::path plainFile = folder / "plain.sav";

    out = {1e9, 1e9, 1e9};
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
        Clock::time_point start = Clock::now();
        for (int i = 0; i < kRounds; ++i) {
            player.coins = 1250 + i;
            ck::SaveManager::SaveData(player, "playerData");
            const std::optional<ck::PlayerSave> back =
                ck::SaveManager::LoadFile<ck::PlayerSave>("playerData");
            if (!back || back->coins != player.coins) {
                std::fprintf(stderr, "round trip %d read back the wrong record\n", i);
                return false;
            }
        }
        out.roundTrip = std::min(out.roundTrip, Millis(Clock::now() - start) / kRounds);

        start = Clock::now();
        std::size_t sink = 0;
        for (int i = 0; i < kRounds; ++i) {
            for (int side = 0; side < 2; ++side) {  // the write's and the read's
                sink += ck::SaveCrypto::GetKey().size() + ck::SaveCrypto::GetIV().size();
            }
        }
        out.derivations = std::min(out.derivations, Millis(Clock::now() - start) / kRounds);
        if (sink != static_cast<std::size_t>(kRounds) * 2 * 48) {
            return false;
        }

        start = Clock::now();
        for (int i = 0; i < kRounds; ++i) {
            ck::AtomicFile::Write(plainFile, fileBytes);
        }
        out.write = std::min(out.write, Millis(Clock::now() - start) / kRounds);
    }
    ck::SaveCrypto::Reset();
    return true;
}

void Print(const char* where, const Figures& f) {
    const double rest = f.roundTrip - f.derivations - f.write;
    std::printf("  %s\n", where);
    std::printf("    SaveData + LoadFile          %8.3f ms per round trip\n", f.roundTrip);
    std::printf("    4 key derivations            %8.3f ms (%.0f%%)\n", f.derivations,
                100.0 * f.derivations / f.roundTrip);
    std::printf("    crash-safe write of 96 bytes %8.3f ms (%.0f%%; the storage's two flushes)\n", f.write,
                100.0 * f.write / f.roundTrip);
    std::printf("    the rest                     %8.3f ms (JSON, AES, read)\n", rest);
    std::printf("    goal, the rest <= 1 ms: %s\n", rest <= 1.0 ? "met" : "NOT met");
}

std::filesystem::path MakeFolder(const std::filesystem::path& parent) {
    std::string pattern = (parent / "casualkit-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    return pattern;
}

}  // namespace

int main() {
    ck::Log::SetConsoleLevel(ck::LogLevel::Warning);
    std::printf("save_roundtrip: the player record, %d round trips x %d repeats (best repeat)\n", kRounds,
                kRepeats);
    std::vector<std::pair<std::string, std::filesystem::path>> places{
        {"temporary folder " + std::filesystem::temp_directory_path().string(),
         std::filesystem::temp_directory_path()}};
    if (std::filesystem::is_directory("/dev/shm")) {
        places.emplace_back("memory file system /dev/shm", "/dev/shm");
    }
    for (const auto& [name, parent] : places) {
        const std::filesystem::path folder = MakeFolder(parent);
        if (folder.empty()) {
            std::perror("mkdtemp");
            return 1;
        }
        Figures figures;
        const bool ok = Measure(folder, figures);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        if (!ok) {
            return 1;
        }
        Print(name.c_str(), figures);
    }
    return 0;
}
