/*
 * Sends small frame records through a bit stream and back and expects them to compare equal. It
 * also checks the edge values of player references and system sets.
 */
#include <gtest/gtest.h>

#include "lockstep/physics_components.h"
#include "lockstep/player_ref.h"
#include "lockstep/system_set.h"

namespace ombrel::lockstep {
namespace {

// One Serialize method serves both directions, depending on the stream it is given. T needs a
// default constructor for the object that is read into.
template <class T>
T RoundTrip(T value) {
    BitStream writer = BitStream::Writer();
    value.Serialize(writer);
    const auto bytes = writer.TakeBytes();
    BitStream reader = BitStream::Reader(bytes);
    T back{};
    back.Serialize(reader);
    EXPECT_TRUE(reader.Ok()) << reader.Error();
    return back;
}

TEST(FrameRecords, PlayerReferencesStoreTheIndexPlusOne) {
    EXPECT_TRUE(PlayerRef::None().IsNone());
    // Index 0 is stored as 1, so index -1 is stored as 0.
    EXPECT_EQ(PlayerRef::FromIndex(0).Stored, 1);
    EXPECT_EQ(PlayerRef::FromIndex(1).Index(), 1);
    // The index -1 round-trips through the stored form.
    EXPECT_EQ(PlayerRef::FromIndex(-1).Index(), -1);
    EXPECT_EQ(RoundTrip(PlayerRef::FromIndex(1)), PlayerRef::FromIndex(1));
}

TEST(FrameRecords, SystemSetsKeepEveryBitAndIgnoreOutsiders) {
    SystemSet set;
    // 0 and 255 are the lowest and highest usable bits; 256 is the first one outside.
    set.Set(0);
    set.Set(7);
    set.Set(255);
    set.Set(256);  // outside: ignored
    set.Clear(7);
    EXPECT_TRUE(set.IsSet(0));
    EXPECT_FALSE(set.IsSet(7));
    EXPECT_TRUE(set.IsSet(255));
    EXPECT_FALSE(set.IsSet(256));
    EXPECT_EQ(RoundTrip(set), set);
}

TEST(FrameRecords, PhysicsComponentsRoundTrip) {
    DynamicBody2D body = DynamicBody2D::Circle(fp::_0_50, FP::FromInt(3), 2);
    // RoundTrip reads into a fresh object, so these values can reach the copy only through the
    // stream.
    body.Velocity = {fp::One, -fp::_0_25};
    body.StaticContacts = 5;
    EXPECT_EQ(RoundTrip(body), body);
    const Transform2D transform{{FP::FromInt(-11), fp::_0_33}, -fp::One};
    EXPECT_EQ(RoundTrip(transform), transform);
    PhysicsSettings settings;
    settings.SolverIterations = 4;
    EXPECT_EQ(RoundTrip(settings), settings);
}

}  // namespace
}  // namespace ombrel::lockstep
