/*
 * Checks that enumeration members convert to and from their exact spelling, and that their values,
 * underlying types and list lengths stay fixed. One test goes through the name lookups, the other
 * casts members to numbers and walks a whole list. They share no state and can run in any order.
 */
#include "core/enum_names.h"
#include "protocol/client_enums.h"
#include "protocol/shared_enums.h"
#include "protocol/sound_enums.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace ombrel::protocol {
namespace {

TEST(SharedEnums, NamesAreReadPerEnumerationAndCaseSensitively) {
    EXPECT_EQ(EnumFromName<E_RewardItem>("GOLD"), E_RewardItem::GOLD);
    // The template argument decides which list the text is looked up in: GOLD is 9 as a reward
    // item but 3 as a chest type, so a number from one list must not be read through the other.
    EXPECT_EQ(static_cast<int>(*EnumFromName<E_RewardItem>("GOLD")), 9);
    EXPECT_EQ(static_cast<int>(*EnumFromName<E_ChestType>("GOLD")), 3);
    EXPECT_EQ(static_cast<int>(*EnumFromName<E_ChestType>("SILVER")), 2);
    EXPECT_EQ(static_cast<int>(*EnumFromName<E_RewardItem>("SILVER")), 10);
    EXPECT_FALSE(EnumFromName<E_ChestStatus>("opening").has_value());
    EXPECT_FALSE(EnumFromName<E_ChestType>("COMMON_RANDOM").has_value());
    EXPECT_EQ(EnumName(E_ImpactSFX::MagicPillarBlastRed), "MagicPillarBlastRed");
    EXPECT_EQ(EnumName(E_OneShotFX::FX_RedDeadExplosion), "FX_RedDeadExplosion");
    EXPECT_FALSE(EnumFromName<E_OneShotFX>("FX_REDDEADEXPLOSION").has_value());
}

TEST(SharedEnums, ValuesArePositionsWithTheDocumentedExceptions) {
    EXPECT_EQ(static_cast<int>(E_UnitTarget::ENEMY), 0);
    EXPECT_EQ(static_cast<int>(E_UnitTarget::NONE), 1);
    EXPECT_EQ(static_cast<int>(E_GameMode::HORDE), 15);
    EXPECT_EQ(static_cast<int>(E_UnitSubType::TRIGGER_COLLECTABLE), 14);
    EXPECT_EQ(static_cast<int>(E_AttackSFX::NONE2), 3);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument in two.
    EXPECT_TRUE((std::is_same_v<std::underlying_type_t<E_RealtimeCommandCodes>, std::uint8_t>));
    EXPECT_TRUE((std::is_same_v<std::underlying_type_t<E_ChestType>, std::int32_t>));

    // The resource lists must hold every file name: a missing member would silently drop a sound.
    EXPECT_EQ(EnumCount<E_UISound>(), 34u);
    EXPECT_EQ(EnumCount<E_SpawnSFX>(), 48u);
    EXPECT_EQ(EnumCount<E_AttackSFX>(), 51u);
    EXPECT_EQ(EnumCount<E_OneShotFX>(), 47u);
    int position = 0;
    bool dense = true;
    // The position advances only while dense is true, because && stops early, so the first gap or
    // swapped member leaves the result false for good.
    ForEachEnumMember<E_OneShotFX>(
        [&](E_OneShotFX value, std::string_view) { dense = dense && static_cast<int>(value) == position++; });
    EXPECT_TRUE(dense);
    EXPECT_EQ(EnumName(E_SpawnSFX::GATLING_U), "GATLING_U");
}

}  // namespace
}  // namespace ombrel::protocol
