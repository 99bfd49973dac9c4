// Journeys through the season pass with a real pointer against the game's own server: claim the
// tiers reached, buy the pass, skip a tier, watch stars fly in; a new start shows the same pass
// and nothing can be claimed twice.

#include "progression_game.h"

#include "data/unit_db.h"
#include "engine/ui/color_changer.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/particles.h"
#include "engine/ui/rich_text_animation.h"
#include "meta/cards/currencies_reward_gui.h"
#include "meta/progression/season_pass_gui.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ombrel::progression::testing {
namespace {

using Status = E_EventRewardStatus;

// A player past the tutorial who has reached tier `step` and holds `cores`.
void PassPlayer(ProgressionGame& game, int step, int cores, int stars) {
    // Edits the player's stored document, so the values count for nothing in the client until the
    // redownload below. stars may pass ten: 12 means one full tier waiting and 2 more.
    game.EditPlayer([&](nlohmann::json& doc) {
        doc["info"]["TutorialStep"] = 6;
        doc["info"]["CurrentArena"] = 1;
        doc["info"]["CurrentSeasonStep"] = step;
        doc["info"]["HardCurrency"] = cores;
        doc["chests"]["VictoryChestProgress"] = stars;
    });
    game.Redownload();
}

// Whether the golden glint runs over the title of one of the pass's pop-ups.
bool Shimmering(ProgressionGame& game, std::string_view popup, std::string_view title) {
    // A missing pop-up, title or behaviour reads as false, just like a glint that is switched off.
    // The true reading between two false ones in the purchase steps shows that the names really
    // are found.
    ui::Widget* box = game.Menu().Interface().Events().Find(popup);
    ui::Widget* label = box ? box->Find(title) : nullptr;
    const auto* shimmer = label ? ui::FindBehaviour<ui::RichTextAnimation>(*label) : nullptr;
    return shimmer && shimmer->Enabled();
}

// Reads what a label shows now. A name found nowhere gives an empty text, which fails the
// comparison instead of stopping the run; a name that is found must belong to a Label.
std::string LabelText(ProgressionGame& game, std::string_view name) {
    return game.Menu().Interface().Events().Find(name)
               ? dynamic_cast<ui::Label*>(game.Menu().Interface().Events().Find(name))->Text()
               : "";
}

TEST(SeasonPassJourney, ReachedTiersClaimOnceBuyingThePassOpensTheTopRowAndAFreshStartAgrees) {
    ProgressionGame game;
    game.Boot();
    // The whole cost of this journey comes out of the 600 cores: 500 for the pass leaves 100, and
    // 20 for the skipped tier leaves 80.
    PassPlayer(game, 2, 600, 12);
    SeasonPassGUI& pass = game.OpenPass();
    ASSERT_EQ(pass.Tiers(), 30u);
    // Ten of the 12 stars fill a tier, so the counter shows the remaining 2. The index is the tier
    // reached, plus one, plus the filled tier: 2 + 1 + 1 = 4.
    EXPECT_EQ(LabelText(game, "NextRewardCounterSlot"), "2/10");
    EXPECT_EQ(LabelText(game, "NextRewardIndexSlot"), "4");
    EXPECT_TRUE(pass.SlotLit());
    // Tiers count from 0, so a player at tier 2 has three free tiles to claim, 0 to 2, and tile 3
    // waits. The top row stays pending even where the tier is reached, because the pass is not
    // owned.
    for (std::size_t h = 0; h < 4; ++h) {
        EXPECT_EQ(pass.FreeTile(h).GetCurrentStatus(), h <= 2 ? Status::COMPLETED : Status::PENDING) << h;
        EXPECT_EQ(pass.PremiumTile(h).GetCurrentStatus(), Status::PENDING) << h;
    }
    ASSERT_EQ(game.Play("tap SlotButton\nframes 20"), "");
    ASSERT_TRUE(pass.IsOpen());
    game.Screenshot("season_pass_active");

    // Free tier 0 is gold: it lands in the counter, the tile is punched and the row rebuilt.
    const int gold = game.Info().SoftCurrency;
    // The second tap comes three frames after the first, while the claim is still under way. It
    // must not send another request, so the count below stays at 1 and the gold rises by 150 once.
    ASSERT_EQ(game.Play("tap FreeSlot0\nframes 3\ntap FreeSlot0\nframes 90"), "");
    EXPECT_EQ(game.Menu().Server().Count("GET_SEASON_REWARD"), 1);
    EXPECT_EQ(game.Info().SoftCurrency, gold + 150);
    EXPECT_EQ(pass.FreeTile(0).GetCurrentStatus(), Status::COLLECTED);
    EXPECT_FALSE(Claims().passGiving);
    game.Screenshot("season_pass_claimed");

    // Without the pass the top row only tells the player to get it; nothing is sent.
    ASSERT_EQ(game.Play("tap PremiumSlot0\nframes 5"), "");
    // The count is a running total since the start, so 1 is still the claim of free tier 0.
    EXPECT_EQ(game.Menu().Server().Count("GET_SEASON_REWARD"), 1);

    EXPECT_FALSE(Shimmering(game, "ActivateSeasonPopup", "PopupTitle"));
    ASSERT_EQ(game.Play("tap EnablePassButton\nframes 15"), "");
    EXPECT_TRUE(pass.PurchasePopupOpen());
    EXPECT_TRUE(Shimmering(game, "ActivateSeasonPopup", "PopupTitle"));
    game.Screenshot("season_pass_purchase");
    ASSERT_EQ(game.Play("tap EnablePassPoupButton\nframes 30"), "");
    EXPECT_TRUE(game.Info().SeasonPass);
    EXPECT_EQ(game.Info().HardCurrency, 100);
    EXPECT_FALSE(pass.PurchasePopupOpen());
    EXPECT_FALSE(Shimmering(game, "ActivateSeasonPopup", "PopupTitle"));
    // Buying the pass must refresh the tiles already on screen: the three reached ones open
    // without the pass being closed and opened again, while tile 3 still waits for its tier.
    for (std::size_t h = 0; h <= 2; ++h)
        EXPECT_EQ(pass.PremiumTile(h).GetCurrentStatus(), Status::COMPLETED) << h;
    EXPECT_EQ(pass.PremiumTile(3).GetCurrentStatus(), Status::PENDING);

    // The same tap that sent nothing before the purchase now collects the reward.
    ASSERT_EQ(game.Play("tap PremiumSlot0\nframes 90"), "");
    EXPECT_EQ(pass.PremiumTile(0).GetCurrentStatus(), Status::COLLECTED);

    // A skipped tier is claimable at once; the stars stay.
    ASSERT_EQ(game.Play("tap UnlockSeasonStepButton\nframes 30"), "");
    EXPECT_EQ(game.Info().CurrentSeasonStep, 3);
    EXPECT_EQ(game.Info().HardCurrency, 80);
    EXPECT_EQ(pass.FreeTile(3).GetCurrentStatus(), Status::COMPLETED);
    EXPECT_EQ(pass.PremiumTile(3).GetCurrentStatus(), Status::COMPLETED);
    EXPECT_EQ(LabelText(game, "NextRewardCounter"), "2/10");
    game.Screenshot("season_pass_owned");

    // The server refuses a second claim of a collected tier, whatever the client sends.
    protocol::EventRequest again("GET_SEASON_REWARD");
    // These two values name free tier 0, which was collected above. The request goes straight to
    // the server's service, so no check in the client can be what turns it down.
    again.Set("REWARD_NUMBER", 0).Set("IS_PASS_REWARD", 0);
    EXPECT_TRUE(game.Menu().Server().Service().Handle(game.Menu().Server().UserId(), 99, again).reply.error);

    // Reads the state from a new download rather than from the data the open screen has been
    // changing. Free tier 1 was reached but never tapped, so it must still be uncollected.
    auto fresh = game.Menu().Redownload();
    const auto& info = *fresh->player.playerInfo;
    EXPECT_TRUE(info.SeasonPass);
    EXPECT_EQ(info.CurrentSeasonStep, 3);
    EXPECT_TRUE(info.CurrentSeasonFreeRewards.at(0).Collected);
    EXPECT_TRUE(info.CurrentSeasonPassRewards.at(0).Collected);
    EXPECT_FALSE(info.CurrentSeasonFreeRewards.at(1).Collected);
}

TEST(SeasonPassJourney, TiersReachedInBattleWaitForTheSeparatorAndARestartSeesThemAfresh) {
    ProgressionGame game;
    game.Boot();
    PassPlayer(game, 0, 0, 0);
    {
        // The block ends the reference's life together with the object it names, which is
        // destroyed here.
        SeasonPassGUI& first = game.OpenPass();
        // The last tier seen belongs to the class, not to one screen, so it outlives the destroyed
        // object. That is how the next pass knows the player last saw tier 0.
        EXPECT_EQ(SeasonPassGUI::LastStepSeen(), 0);
        first.Object().Destroy();
        game.Frames(2);
    }
    // A battle took the player to tier 2 while the menus were away.
    PassPlayer(game, 2, 0, 4);
    SeasonPassGUI& pass = game.OpenPass();
    // The store already says tier 2, but the new pass still draws from the tier last seen, 0, so
    // tile 1 is not open yet.
    EXPECT_EQ(pass.FreeTile(1).GetCurrentStatus(), Status::PENDING);
    const float before = pass.SeparatorX();
    ASSERT_EQ(game.Play("tap SlotButton\nframes 10"), "");
    EXPECT_EQ(pass.FreeTile(1).GetCurrentStatus(), Status::PENDING);  // the separator has not moved yet
    // One second is enough for the separator to reach its place; only then do tiles 1 and 2 turn
    // claimable.
    ASSERT_EQ(game.Play("skip 1s\nframes 5"), "");
    EXPECT_GT(pass.SeparatorX(), before);
    EXPECT_FLOAT_EQ(pass.SeparatorX(), SeparatorOffset(150, 60, 60, 2, 30, false));
    EXPECT_EQ(pass.FreeTile(1).GetCurrentStatus(), Status::COMPLETED);
    EXPECT_EQ(pass.FreeTile(2).GetCurrentStatus(), Status::COMPLETED);

    // After a restart the first rebuild takes the player's own tier again.
    SeasonPassGUI::ForgetSeenTiers();
    // Tier 1 lies below the 2 already shown, which tells two rules apart: the tier seen follows
    // the player down to 1, while tile 2 keeps its completed state.
    PassPlayer(game, 1, 0, 4);
    pass.ConfigureRewards();
    EXPECT_EQ(SeasonPassGUI::LastStepSeen(), 1);
    EXPECT_EQ(pass.FreeTile(2).GetCurrentStatus(), Status::COMPLETED);  // a rebuild never takes a tile back
}

TEST(SeasonPassJourney, StarsOfABattleRewindThenFlyInAndFillTheNextTier) {
    ProgressionGame game;
    game.Boot();
    // The store already holds the battle: 8 stars + 3 = the next tier and 1 star.
    PassPlayer(game, 1, 0, 11);
    SeasonPassGUI& pass = game.OpenPass();
    // The rewind has to come before the stars are added, so that the count climbs from what the
    // player had before the battle: 11 - 3 = 8, still short of tier 2.
    pass.DecreaseStarsForRewardAnimation(3);
    EXPECT_EQ(LabelText(game, "NextRewardCounterSlot"), "8/10");
    EXPECT_EQ(LabelText(game, "NextRewardIndexSlot"), "2");
    pass.AddVictoryPoints(3, protocol::E_GameMode::ONLINE);
    game.Frames(8);
    game.Screenshot("season_pass_stars_flying");
    // This stops between the second and third star: 8, 9, then 10, which wraps to 0 and moves the
    // index from 2 to 3. The last half second lands the third star, giving 1/10.
    ASSERT_EQ(game.Play("skip 1.2s"), "");
    EXPECT_EQ(pass.CurrentStars(), 0);  // the second star reached ten
    EXPECT_TRUE(pass.SlotLit());
    EXPECT_EQ(LabelText(game, "NextRewardIndexSlot"), "3");
    ASSERT_EQ(game.Play("skip 0.5s"), "");
    EXPECT_EQ(LabelText(game, "NextRewardCounterSlot"), "1/10");
}

TEST(SeasonPassJourney, TheBackdropMotesAreSizedOnTheFirstOpeningOnlyAndStayInTheirAreas) {
    ProgressionGame game;
    game.Boot();
    PassPlayer(game, 2, 0, 0);
    SeasonPassGUI& pass = game.OpenPass();
    auto* band = dynamic_cast<ui::Particles*>(game.Menu().Interface().Events().Find("Particle"));
    auto* glitter = dynamic_cast<ui::Particles*>(game.Menu().Interface().Events().Find("Particle2"));
    ASSERT_TRUE(band && glitter);
    // Nothing is sized while the pass is still closed, so the emission area is zero until the
    // first opening.
    EXPECT_FALSE(pass.ParticlesSized());
    EXPECT_EQ(band->EmissionArea(), glm::vec2(0));

    ASSERT_EQ(game.Play("tap SlotButton\nframes 1"), "");
    ASSERT_TRUE(pass.ParticlesSized());
    const glm::vec2 bandSize = band->LocalRect().Size(), glitterSize = glitter->LocalRect().Size();
    // Without a real size the comparisons below would hold for an area of zero as well.
    ASSERT_GT(bandSize.x, 0);
    ASSERT_GT(bandSize.y, 0);
    // The band emits over the full width but a third of its height, so a 900 by 300 rectangle
    // gives 900 by 100. The glitter fills its whole rectangle.
    EXPECT_EQ(band->EmissionArea(), glm::vec2(bandSize.x, bandSize.y / 3));
    EXPECT_EQ(glitter->EmissionArea(), glitterSize);

    game.Frames(90);
    for (const ui::Particles* motes : {band, glitter}) {
        // At least one mote must be alive, or the loop over the pool would check nothing.
        EXPECT_GT(motes->AliveCount(), 0u) << motes->Name();
        // Positions are measured from the centre, so the limit is half the area plus the farthest
        // drift. An area of 900 by 100 with a drift of 20 allows 470 sideways and 70 up or down.
        const glm::vec2 half = motes->EmissionArea() / 2.0f + glm::vec2(motes->MaxDrift());
        for (const auto& m : motes->Pool()) {
            // The pool also holds slots whose mote has died; their positions mean nothing.
            if (m.life <= 0) continue;
            EXPECT_LE(std::abs(m.position.x), half.x) << motes->Name();
            EXPECT_LE(std::abs(m.position.y), half.y) << motes->Name();
        }
    }
    game.Screenshot("season_pass_motes");

    // A second opening keeps what the first one set.
    ASSERT_EQ(game.Play("tap BackButton\nframes 5"), "");
    ASSERT_FALSE(pass.IsOpen());
    // A size the layout would not produce serves as a marker: if the second opening sized the
    // motes again, it would be overwritten.
    band->SetEmissionArea({10, 10});
    ASSERT_EQ(game.Play("tap SlotButton\nframes 5"), "");
    ASSERT_TRUE(pass.IsOpen());
    EXPECT_EQ(band->EmissionArea(), glm::vec2(10, 10));
}

TEST(SeasonPassJourney, TooFewCoresSendNothingAndCloseThePass) {
    ProgressionGame game;
    game.Boot();
    // 40 cores are far below the 500 the pass costs but pay for exactly two skips of 20.
    PassPlayer(game, 0, 40, 0);
    SeasonPassGUI& pass = game.OpenPass();
    ASSERT_EQ(game.Play("tap SlotButton\nframes 10\ntap EnablePassButton\nframes 10\ntap "
                        "EnablePassPoupButton\nframes 10"),
              "");
    EXPECT_EQ(game.Menu().Server().Count("ACTIVATE_SEASON_PASS"), 0);
    EXPECT_FALSE(pass.IsOpen());
    EXPECT_FALSE(pass.PurchasePopupOpen());
    // The skip is throttled like every purchase, so the second one waits half a second.
    pass.UnlockSeasonStepButtonAction();
    game.Frames(30);
    pass.UnlockSeasonStepButtonAction();
    game.Frames(30);
    EXPECT_EQ(game.Menu().Server().Count("UNLOCK_SEASON_STEP"), 2);  // 40 cores buy two steps
    EXPECT_EQ(game.Info().CurrentSeasonStep, 2);
    // The 30 frames before this call have let the throttle run out, so it is the empty purse, 40 -
    // 20 - 20 = 0, that keeps the third request from being sent.
    pass.UnlockSeasonStepButtonAction();
    game.Frames(10);
    EXPECT_EQ(game.Menu().Server().Count("UNLOCK_SEASON_STEP"), 2);
}

TEST(SeasonPassJourney, TheBackKeyShutsThePassesPopUpsBeforeThePassAndTheInfoRowsSitUnderTheirTitle) {
    ProgressionGame game;
    game.Boot();
    PassPlayer(game, 0, 40, 0);
    SeasonPassGUI& pass = game.OpenPass();
    ASSERT_EQ(game.Play("tap SlotButton\nframes 10\ntap PoupInfoButton\nframes 10"), "");
    ASSERT_TRUE(pass.InfoPopupOpen());
    ui::Widget* info = game.Menu().Interface().Events().Find("ActivateSeasonPopupInfo");
    ASSERT_NE(info, nullptr);
    const ui::Rect title = info->Find("InfoTitle")->CanvasBounds();
    const ui::Rect rows = info->Find("PopupInfoRewardsContainer")->CanvasBounds();
    const ui::Rect panel = info->Find("Panel")->CanvasBounds();
    // Canvas y grows upwards, so the top of the rows is max.y and the bottom of the title is
    // min.y. The next two checks keep the gap below the rows between 0 and 80.
    EXPECT_LE(rows.max.y, title.min.y) << "the first row lies over the title";
    EXPECT_GE(rows.min.y, panel.min.y) << "the rows run off the panel";
    EXPECT_LE(rows.min.y - panel.min.y, 80.0f) << "the panel is taller than its rows";
    // The back key asks the pass to close.
    pass.CloseFromBack();
    game.Frames(10);
    // Each back press closes one layer only: the pop-up goes and the pass stays. The pass itself
    // closes on the press that finds no pop-up open.
    EXPECT_FALSE(pass.InfoPopupOpen());
    EXPECT_TRUE(pass.IsOpen());
    ASSERT_EQ(game.Play("tap EnablePassButton\nframes 10"), "");
    ASSERT_TRUE(pass.PurchasePopupOpen());
    pass.CloseFromBack();
    game.Frames(10);
    EXPECT_FALSE(pass.PurchasePopupOpen());
    EXPECT_TRUE(pass.IsOpen());
    pass.CloseFromBack();
    game.Frames(10);
    EXPECT_FALSE(pass.IsOpen());
}

TEST(RewardTile, ItemIdsChooseTheirLookAndEventTilesFollowTheWins) {
    // One item id with the type expected of it. The rarity is compared only for cards, and -1
    // stands for an id that names a single unit instead of a rarity word.
    struct Case {
        const char* id;
        E_RewardType type;
        int rarity;
    };
    // Unit ids are recognised in either case, automagun_u as well as RUSH_U. An underscore alone
    // does not make a card: SUPER_MAGICAL is a chest.
    for (const Case& c :
         {Case{"SOFT_CURRENCY", E_RewardType::SOFT_CURRENCY, -1},
          Case{"HARD_CURRENCY", E_RewardType::HARD_CURRENCY, -1}, Case{"RARE_RANDOM", E_RewardType::CARD, 1},
          Case{"LEGENDARY_RANDOM", E_RewardType::CARD, 3}, Case{"automagun_u", E_RewardType::CARD, -1},
          Case{"mortar_t", E_RewardType::CARD, -1}, Case{"RUSH_U", E_RewardType::CARD, -1},
          Case{"EMP_T", E_RewardType::CARD, -1}, Case{"SUPER_MAGICAL", E_RewardType::CHEST, -1},
          Case{"SILVER", E_RewardType::CHEST, -1}}) {
        EXPECT_EQ(RewardTypeOf(c.id), c.type) << c.id;
        if (c.type == E_RewardType::CARD) {
            EXPECT_EQ(RarityWordIndex(c.id), c.rarity) << c.id;
        }
    }
    // A tile opens only when the second number is greater than the third: 3 against 2 is reached,
    // 3 against 3 is not. A collected tile stays collected whatever the numbers, even 0 against 5.
    EXPECT_EQ(EventTileStatus(false, 3, 2), E_EventRewardStatus::COMPLETED);
    EXPECT_EQ(EventTileStatus(false, 3, 3), E_EventRewardStatus::PENDING);
    EXPECT_EQ(EventTileStatus(true, 0, 5), E_EventRewardStatus::COLLECTED);
    // The separator passes the bank only for an owner who has seen the last tier.
    EXPECT_FLOAT_EQ(SeparatorOffset(150, 60, 60, 0, 30, true), 200);
    // Tiers lie 250 apart, so the last of 30 is at 200 + 29 * 250 = 7450. For an owner the
    // separator goes 60 further, to 7510; at tier 0 above, owning the pass adds nothing.
    EXPECT_FLOAT_EQ(SeparatorOffset(150, 60, 60, 29, 30, false), 250 * 30 - 50);
    EXPECT_FLOAT_EQ(SeparatorOffset(150, 60, 60, 29, 30, true), 250 * 30 + 10);
}

TEST(RewardTile, ANamedUnitShowsItsOwnCardGreyedUntilReachedAndFramedAsAHordeSpecial) {
    ProgressionGame game;
    game.Boot();
    PassPlayer(game, 2, 600, 12);
    SeasonPassGUI& pass = game.OpenPass();
    ASSERT_EQ(game.Play("tap SlotButton\nframes 20"), "");
    for (const auto status : {Status::PENDING, Status::COMPLETED}) {
        // The player is at tier 2, so tile 3 is truly pending and tile 1 truly reached. The status
        // is set before the reward is configured, since the look checked below depends on both.
        auto& tile = pass.FreeTile(status == Status::PENDING ? 3 : 1);
        tile.SetStatus(status);
        tile.ConfigureReward({"CARD", {}, "gatling_u", {}, 2, false}, 1, E_RewardOrigin::SEASON_PASS_FREE);
        ui::Widget& card = *tile.Root().Find("UnitPortrait");
        EXPECT_TRUE(card.Active());
        EXPECT_FALSE(tile.Root().Find("RewardImage")->Active()) << "no card back";
        EXPECT_EQ(tile.AmountText(), "x2");
        EXPECT_EQ(tile.Root().Find<ui::Image>("FrameImage")->sprite, "cards/frame_legendary");
        auto* portrait = card.Find("CardImage");
        auto* initial = card.Find<ui::Label>("CardInitial");
        ASSERT_TRUE(portrait->Active() || initial->Active())
            << "the unit's portrait, or its initial while it has none";
        // The two pictures are greyed in different ways: the portrait by its alpha, the initial by
        // a darker text colour, read here from the red channel.
        const bool greyed = portrait->Active() ? portrait->alpha < 1 : initial->color.r < 1;
        EXPECT_EQ(greyed, status == Status::PENDING);
        EXPECT_EQ(tile.Root().Find("ClaimRibbon")->Active(), status == Status::COMPLETED)
            << "only a reached tile says claim";
    }
    game.Frames(5);
    game.Screenshot("season_pass_unit_tiles");
}

TEST(RewardTile, ALegendaryCardGlowsThroughTheColoursUntilTheTileShowsSomethingElse) {
    ProgressionGame game;
    game.Boot();
    PassPlayer(game, 2, 600, 12);
    SeasonPassGUI& pass = game.OpenPass();
    ASSERT_EQ(game.Play("tap SlotButton\nframes 20"), "");
    auto& tile = pass.FreeTile(4);
    auto* picture = tile.Root().Find<ui::Image>("RewardPicture");
    auto* glow = ui::FindBehaviour<ui::ColorChanger>(*picture);
    ASSERT_NE(glow, nullptr);
    tile.ConfigureReward({"CARD", {}, "LEGENDARY_RANDOM", {}, 1, false}, 4, E_RewardOrigin::SEASON_PASS_FREE);
    EXPECT_TRUE(glow->Cycling());
    // The same tile is configured again, so the cycle begun for the legendary card has to be
    // stopped.
    tile.ConfigureReward({"CARD", {}, "EPIC_RANDOM", {}, 1, false}, 4, E_RewardOrigin::SEASON_PASS_FREE);
    EXPECT_FALSE(glow->Cycling()) << "an epic card keeps its own colour";
    // A cycle left running would go on changing the picture's colour; the epic card must hold the
    // fixed colour at rarity index 2.
    EXPECT_EQ(picture->color, glm::vec4(data::UnitDB::RarityColors[2].r, data::UnitDB::RarityColors[2].g,
                                        data::UnitDB::RarityColors[2].b, data::UnitDB::RarityColors[2].a));
}

}  // namespace
}  // namespace ombrel::progression::testing
