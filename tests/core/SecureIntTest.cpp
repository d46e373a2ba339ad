/*
 * Pins down how a masked integer stores, changes and serializes its number, then how a settings
 * holder finds its entries by id. The mask is shared by every SecureInt, so the fixture sets it
 * again for each test and the expected masked numbers follow from that value. The record test goes
 * through a type registry, which is given the core types before the record that uses them. The
 * holder tests run in a live scene, because they also cover an entry that is destroyed while still
 * listed.
 */
#include "casualkit/core/Fwd.h"
#include "casualkit/core/GlobalSettingHolder.h"
#include "casualkit/core/SecureInt.h"
#include "casualkit/engine/data/RecordJson.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/platform/Log.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace ck {
namespace {

class SecureIntTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the 0xFFFF that the mask test leaves
    // behind cannot reach a later test.
    SecureIntTest() { SecureInt::SetMask(0x5A3C); }
};

TEST_F(SecureIntTest, KeepsOnlyTheMaskedValue) {
    const SecureInt value(5);
    EXPECT_EQ(value.Get(), 5);
    EXPECT_EQ(value.valOut, 5);
    // 5 ^ 0x5A3C is 0x5A39, and a second XOR with the same mask gives 5 back.
    EXPECT_EQ(value.val, 5 ^ 0x5A3C);
    EXPECT_NE(value.val, 5);
    EXPECT_EQ(value.ToString(), "5");
    EXPECT_EQ(Format("{0} left", value), "5 left");
}

TEST_F(SecureIntTest, SetRaisesOnChangedOnlyForANewValue) {
    SecureInt value(5);
    int changes = 0;
    value.AddOnChanged([&] { ++changes; });
    value.Set(5);
    EXPECT_EQ(changes, 0);
    value.Set(6);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(value.valOut, 6);
    value.Increment(-2);
    EXPECT_EQ(value.Get(), 4);
    EXPECT_EQ(changes, 2);
    // Adding 0 gives the value already held, so it counts as no change, just like Set(5) on a 5.
    value.Increment(0);
    EXPECT_EQ(changes, 2);
}

TEST_F(SecureIntTest, HandlersCanBeRemoved) {
    SecureInt value;
    int first = 0, second = 0;
    const std::uint32_t id = value.AddOnChanged([&] { ++first; });
    value.AddOnChanged([&] { ++second; });
    value.Set(1);
    value.RemoveOnChanged(id);
    value.Set(2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(SecureIntTest, ConvertsToAndFromInt) {
    SecureInt value = 41;
    const int plain = value + 1;
    EXPECT_EQ(plain, 42);
    value = 7;
    EXPECT_EQ(value.Get(), 7);
}

TEST_F(SecureIntTest, SerializationCallbacksKeepValOutAndValInStep) {
    SecureInt value;
    // A reader fills valOut directly and leaves val behind; the callback then has to bring val in
    // line.
    value.valOut = 7;  // as a reader fills it
    value.OnAfterDeserialize();
    EXPECT_EQ(value.Get(), 7);
    value.val = 9 ^ SecureInt::Mask();
    value.OnBeforeSerialize();
    EXPECT_EQ(value.valOut, 9);
}

// A record holding a protected integer, as a save file would.
struct Wallet {
    SecureInt gems;
    static void Describe(TypeBuilder<Wallet>& type) { type.Field("gems", &Wallet::gems); }
};

TEST_F(SecureIntTest, ARecordFileWritesAndReadsThePlainValue) {
    TypeRegistry registry;
    RegisterCoreTypes(registry);
    registry.Add<Wallet>();
    Wallet wallet;
    wallet.gems.Set(12);
    // The text holds valOut alone, so a saved record does not depend on the mask in use when it
    // was written.
    EXPECT_EQ(RecordJson::Write(registry, wallet), R"({"gems":{"valOut":12}})");

    Wallet read;
    ASSERT_TRUE(RecordJson::Read(registry, R"({"gems":{"valOut":30}})", read));
    EXPECT_EQ(read.gems.Get(), 30);
    int changes = 0;
    read.gems.AddOnChanged([&] { ++changes; });
    read.gems.Increment(1);
    EXPECT_EQ(read.gems.Get(), 31);
    EXPECT_EQ(read.gems.val, 31 ^ SecureInt::Mask());
    EXPECT_EQ(changes, 1);
}

TEST_F(SecureIntTest, MaskMustBeANonZero16BitNumber) {
    // The accepted range is 1 to 0xFFFF: a mask of 0 would leave every number readable, and
    // 0x10000 is the first that needs a 17th bit. A refused mask leaves the former one in place.
    for (int bad : {0, -1, 0x10000}) {
        LogCapture log;
        EXPECT_FALSE(SecureInt::SetMask(bad));
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << bad;
        EXPECT_EQ(SecureInt::Mask(), 0x5A3C);
    }
    EXPECT_TRUE(SecureInt::SetMask(0xFFFF));
    EXPECT_EQ(SecureInt(3).val, 3 ^ 0xFFFF);
}

class NamedSetting : public GlobalSetting {
public:
    int strength = 0;
};

using GlobalSettings = test::EngineTest;

TEST_F(GlobalSettings, LookUpByIdFirstMatchWins) {
    SceneObject& object = engine->CreateObject("Settings");
    auto& holder = object.AddComponent<GlobalSettingHolder>();
    auto& first = object.AddComponent<NamedSetting>();
    auto& second = object.AddComponent<NamedSetting>();
    first.id = "dragShoot";
    second.id = "dragShoot";
    holder.globalSettings = {Ref<GlobalSetting>(&first), Ref<GlobalSetting>(&second)};

    EXPECT_EQ(holder.GetGlobalSetting("dragShoot"), &first);
    EXPECT_EQ(holder.GetGlobalSetting("DragShoot"), nullptr);
    EXPECT_EQ(holder.GetGlobalSetting("missing"), nullptr);
    EXPECT_EQ(GlobalSettingHolder::Instance(), &holder);

    // The test does not touch the holder's list, so the lookup has to pass over the destroyed
    // first entry and reach the second.
    engine->Destroy(first);
    engine->RunFrames(1);
    EXPECT_EQ(holder.GetGlobalSetting("dragShoot"), &second);
}

}  // namespace
}  // namespace ck
