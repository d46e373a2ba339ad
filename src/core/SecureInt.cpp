#include "casualkit/core/SecureInt.h"

#include "casualkit/engine/data/GameSettings.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/platform/Log.h"

#include <random>

namespace ck {
namespace {

// Not the game's seeded generator: drawing from it here would shift every seeded run.
int RunMask() {
    std::random_device device;
    std::uniform_int_distribution<int> pick(1, 0xFFFF);
    return pick(device);
}

int& CurrentMask() {
    static int mask = RunMask();
    return mask;
}

}  // namespace

int SecureInt::Mask() {
    return CurrentMask();
}

bool SecureInt::SetMask(int mask) {
    if (mask < 1 || mask > 0xFFFF) {
        Log::Error("SecureInt mask must be a non-zero 16-bit number (1 to 65535), not {0}", mask);
        return false;
    }
    CurrentMask() = mask;
    return true;
}

void SecureInt::Set(int value) {
    const int previous = Get();
    val = value ^ Mask();
    valOut = m_syncedOut = value;
    if (value == previous) {
        return;
    }
    // Handlers may add or remove handlers of this value: walk a copy.
    const std::vector<Handler> handlers = m_onChanged;
    for (const Handler& handler : handlers) {
        handler.call();
    }
}

std::uint32_t SecureInt::AddOnChanged(std::function<void()> handler) {
    const std::uint32_t id = ++m_nextHandlerId;
    m_onChanged.push_back({id, std::move(handler)});
    return id;
}

void SecureInt::RemoveOnChanged(std::uint32_t id) {
    std::erase_if(m_onChanged, [id](const Handler& handler) { return handler.id == id; });
}

void SecureInt::Describe(TypeBuilder<SecureInt>& type) {
    type.Doc("An integer kept masked in memory; files hold the plain value.");
    type.Field("valOut", &SecureInt::valOut).Doc("The plain value as files and designers see it. Default 0.");
}

bool SecureInt::Configure(const TypeRegistry& registry, const GameSettings& settings) {
    if (!settings.HasSection("secureInt")) {
        // Not fatal: files hold a protected integer's plain value, so a mask of this run reads and
        // writes saves as well as the build's own would.
        Log::Warning("settings.json has no \"secureInt\" section: protected integers use a mask of this run");
        return true;
    }
    SecureIntSettings section;
    if (!settings.ReadSection(registry, "secureInt", section)) {
        return false;
    }
    return SetMask(section.mask);
}

void SecureIntSettings::Describe(TypeBuilder<SecureIntSettings>& type) {
    type.Doc("The mask protected integers are kept under in memory (settings.json, section \"secureInt\").");
    type.Field("mask", &SecureIntSettings::mask)
        .Range(1, 65535)
        .Doc("The build's mask, a fixed non-zero 16-bit number: 1 to 65535.");
}

}  // namespace ck
