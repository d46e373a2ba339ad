#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ck {

class GameSettings;

/// The settings.json section "secureInt".
struct SecureIntSettings {
    // Designer fields: documented in Describe (SecureInt.cpp).
    int mask = 0;

    static void Describe(TypeBuilder<SecureIntSettings>& type);
};

/// An integer that is kept in memory only masked (XOR with the build's mask), so that a memory
/// scanner looking for the plain number does not find it. Files and designers see the plain value in
/// `valOut`. Converts to and from int implicitly.
///
///     SecureInt ammo = 5;
///     ammo.AddOnChanged([] { RefreshAmmoLabel(); });
///     ammo.Increment(-1);  // 4, the label refreshes
class SecureInt {
public:
    SecureInt() : SecureInt(0) {}
    /// `valOut` = value, `val` = value XOR mask; no change callback.
    SecureInt(int value)
        : val(value ^ Mask()), valOut(value), m_syncedOut(value) {}  // NOLINT(google-explicit-constructor)

    /// The value. When `valOut` was changed behind the value's back (a file reader fills it without
    /// calling OnAfterDeserialize), the plain value read wins.
    int Get() const { return valOut != m_syncedOut ? valOut : val ^ Mask(); }
    /// Sets the value; when it differs from the previous one, the OnChanged handlers run.
    void Set(int value);
    /// Set(Get() + delta), held at the limits of int.
    void Increment(int delta) { Set(math::AddSaturated(Get(), delta)); }
    operator int() const { return Get(); }  // NOLINT(google-explicit-constructor)
    /// The decimal text of the value.
    std::string ToString() const { return std::to_string(Get()); }

    /// OnChanged: `handler` runs after every Set that changes the value. Returns an id for
    /// RemoveOnChanged. Handlers run in the order added; a copy of the value starts with the
    /// handlers of the original and keeps its own list from then on.
    std::uint32_t AddOnChanged(std::function<void()> handler);
    void RemoveOnChanged(std::uint32_t id);

    /// Serialization callbacks: before writing, `valOut` takes the value; after reading `valOut`,
    /// the masked value follows it.
    void OnBeforeSerialize() { valOut = m_syncedOut = Get(); }
    void OnAfterDeserialize() {
        val = valOut ^ Mask();
        m_syncedOut = valOut;
    }

    /// The build's mask, a fixed non-zero 16-bit constant from settings.json (section "secureInt",
    /// key "mask"). Until it is set, a random non-zero mask of this run stands in. Set it once at
    /// boot, before any value exists: values made under another mask would read wrong.
    static int Mask();
    /// Installs the mask; anything outside 1 .. 65535 is an error and the mask stays as it was.
    static bool SetMask(int mask);
    /// SetMask with the game folder's section "secureInt". Without one the run's own mask stays
    /// (a warning) and the result is still true: files hold plain values, so saves stay readable.
    /// False for a mask outside 1..65535.
    static bool Configure(const TypeRegistry& registry, const GameSettings& settings);

    /// The value XOR the mask.
    int val = 0;
    // Designer fields: documented in Describe (SecureInt.cpp).
    int valOut = 0;

    static void Describe(TypeBuilder<SecureInt>& type);

private:
    struct Handler {
        std::uint32_t id;
        std::function<void()> call;
    };
    std::vector<Handler> m_onChanged;
    int m_syncedOut = 0;  // valOut as this value last wrote it
    std::uint32_t m_nextHandlerId = 0;
};

inline std::string ToText(const SecureInt& value) {
    return value.ToString();
}

}  // namespace ck
