/*
 * Tests the hand of cards: how it is dealt, how cards answer to energy, how they show their
 * picture, and what happens when one is dragged, played or replaced. Each HUD test builds its own
 * HudFixture and calls InitUI, which deals the cards, before it reads them. The fixture logs what
 * the HUD asks of the battle but runs no battle, so a test that needs the battle's answer, such as
 * a replaced card or spent energy, makes that call itself. Tests that expect A, B, C and D in the
 * hand use the TUTORIAL1 mode, which deals without shuffling.
 */
#include "battleview/hud/card_deal.h"
#include "hud_fixture.h"

#include "battleview/battle_context.h"
#include "battleview/views/player_base.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/viewport_3d.h"

namespace ombrel::battleview::hud::testing {
namespace {

// Keeps the order of the buttons, so comparing the result with a list checks the slots as well as
// the cards.
std::vector<std::string> Ids(const std::vector<UnitButton*>& cards) {
    std::vector<std::string> ids;
    for (const UnitButton* card : cards)
        ids.push_back(card->UnitId());
    return ids;
}

// Gives the energy bar whole segments, as the battle's energy events do.
void GiveEnergy(HudFixture& game, int amount) {
    game.Hud().AddEnergyBars(amount, false);
    game.Frames(2);
}

TEST(CardHand, ADealWithoutShufflingFollowsTheDeckAndShowsTheNextCardSmaller) {
    HudFixture game({.mode = protocol::E_GameMode::TUTORIAL1});
    game.Hud().InitUI();
    const auto& cards = game.Hud().CardsManager();
    EXPECT_EQ(Ids(cards.SelectableUnitButtons()), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(Ids(cards.HiddenUnitButtons()), (std::vector<std::string>{"E", "F", "G", "S"}));
    // The front card of the queue is shown at 0.85 as the next one; the one behind it is scaled to
    // nothing.
    EXPECT_FLOAT_EQ(cards.HiddenUnitButtons()[0]->Root().rect.scale.x, 0.85f);
    EXPECT_FLOAT_EQ(cards.HiddenUnitButtons()[1]->Root().rect.scale.x, 0.0f);
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(cards.SelectableUnitButtons()[static_cast<std::size_t>(slot)]->Root().Name(),
                  "UnitButton" + std::to_string(slot));
    }
}

TEST(CardHand, AShuffledDealDependsOnlyOnTheMatchSeed) {
    const Deal first = DealDeck(8, 4, true, 6912);
    EXPECT_EQ(first.hand, DealDeck(8, 4, true, 6912).hand);
    EXPECT_EQ(first.queue, DealDeck(8, 4, true, 6912).queue);
    // Every card is dealt exactly once.
    std::vector<int> all = first.hand;
    // Hand and queue joined and sorted must give 0 to 7, which fails on a lost card as well as on
    // a doubled one.
    all.insert(all.end(), first.queue.begin(), first.queue.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // A single other seed could happen to deal the same hand, so up to 19 are tried and the loop
    // stops at the first that differs.
    bool anotherOrder = false;
    for (int seed = 1; seed < 20 && !anotherOrder; ++seed)
        anotherOrder = DealDeck(8, 4, true, seed).hand != first.hand;
    EXPECT_TRUE(anotherOrder);
    EXPECT_EQ(DealDeck(3, 4, true, 5).hand.size(), 3u) << "a short deck fills what it can";
    EXPECT_TRUE(DealDeck(3, 4, true, 5).queue.empty());
}

TEST(CardHand, CardsFollowTheEnergyBar) {
    HudFixture game({.mode = protocol::E_GameMode::TUTORIAL1});
    game.Hud().InitUI();
    auto& cards = game.Hud().CardsManager();
    UnitButton& troop = *cards.SelectableUnitButtons()[0];  // A, cost 3
    auto* overlay = troop.Root().Find<ui::Image>("FillOverlay");
    ASSERT_NE(overlay, nullptr);
    // The overlay is the share of the cost still missing, with the growing segment counted in. At
    // energy 2 and fill 0.5 a card of cost 3 lacks 0.5, which is 1/6 of its cost; at energy 1 it
    // lacks 2, which is 2/3.
    struct Case {
        int energy;
        float fill;
        float overlay;
        bool active;
        bool draggable;
    };
    // The rows run in this order on one card, so each starts from the state the row before left.
    // Energy 3 just meets the cost and makes the card active, yet it can be dragged only in the
    // row with 4.
    const Case cases[] = {{2, 0.5f, 1.0f / 6.0f, false, false},
                          {3, 0, 0, true, false},
                          {4, 0, 0, true, true},
                          {1, 0, 2.0f / 3.0f, false, false}};
    for (const Case& c : cases) {
        cards.UpdateUIButtons(c.energy, c.fill, true);
        EXPECT_NEAR(overlay->fillAmount, c.overlay, 1e-5f) << c.energy;
        EXPECT_EQ(troop.IsActive(), c.active) << c.energy;
        EXPECT_EQ(troop.IsDraggeable(), c.draggable) << c.energy;
        EXPECT_EQ(troop.Root().Find("DropPod")->Active(), c.draggable) << c.energy;
    }
}

TEST(CardHand, CardsShowTheUnitsModelAndDimItWhileOutOfReach) {
    // A and the spell S have portraits; the other units have no model and keep their sprite.
    const auto portraits = [](const std::string& id) -> std::uint32_t {
        // A texture of 0 stands for no model, which sends the card back to its sprite.
        return id == "A" ? 7 : id == "S" ? 9 : 0;
    };
    HudFixture game({.mode = protocol::E_GameMode::TUTORIAL1, .portraits = portraits});
    game.Hud().InitUI();
    auto& cards = game.Hud().CardsManager();
    const UnitButton& withModel = *cards.SelectableUnitButtons()[0];   // A, cost 3
    const UnitButton& withSprite = *cards.SelectableUnitButtons()[1];  // B, cost 2
    auto* model = withModel.Root().Find<ui::Viewport3D>("PortraitModel");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->texture, 7u);
    EXPECT_TRUE(model->Active());
    EXPECT_FALSE(withModel.Root().Find("Portrait")->Active()) << "the model replaces the sprite";
    EXPECT_FALSE(withSprite.Root().Find("PortraitModel")->Active());
    EXPECT_TRUE(withSprite.Root().Find("Portrait")->Active());

    // Energy 1 is below both costs, 3 for A and 2 for B, so both cards must look disabled, each in
    // its own way. Energy 3 further down pays for either.
    cards.UpdateUIButtons(1, 0, false);
    EXPECT_LT(model->alpha, 0.5f);
    EXPECT_FALSE(withModel.Root().Find("DisabledPortrait")->Active()) << "no sprite over the model";
    EXPECT_TRUE(withSprite.Root().Find("DisabledPortrait")->Active());
    cards.UpdateUIButtons(3, 0, false);
    EXPECT_EQ(model->alpha, 1.0f);
    EXPECT_FALSE(withSprite.Root().Find("DisabledPortrait")->Active());

    // The card dealt into a slot brings its own picture.
    for (const char* id : {"A", "B", "C", "D"})
        game.Hud().ReplaceActiveDeckUnit(id);
    // The four replacements bring in E, F, G and S, of which S alone has a model. The wait covers
    // the second a new card holds back and its travel into the slot.
    game.Play(1.5);
    for (const UnitButton* card : cards.SelectableUnitButtons()) {
        const bool hasModel = card->UnitId() == "S";
        EXPECT_EQ(card->Root().Find("PortraitModel")->Active(), hasModel) << card->UnitId();
        EXPECT_EQ(card->Root().Find("Portrait")->Active(), !hasModel) << card->UnitId();
    }
}

// A model portrait is a picture with its own backdrop: on a card or a turret button of any size it
// stays inside the button's box, so the backdrop never shows past the frame.
TEST(CardHand, EveryModelPortraitStaysInsideItsCardOrTurretButton) {
    // Every unit gets a texture here, the turrets included, so all four buttons checked below have
    // a model to measure.
    HudFixture game({.portraits = [](const std::string&) -> std::uint32_t { return 7; }});
    game.Hud().InitUI();
    for (const auto turret : {sim::E_TurretLoc::LOCAL_TOP, sim::E_TurretLoc::LOCAL_BOT})
        game.Hud().EnableTurretButton(turret, true);
    game.Play(1.5);
    const auto& layout = game.Hud().GetLayout();
    int checked = 0;
    for (const char* name : {"LocalTurretTop", "LocalTurretBot", "UnitButton0", "UnitButton3"}) {
        const auto& button = layout.Get<ui::Widget>(name);
        const auto* model = button.Find<ui::Viewport3D>("PortraitModel");
        ASSERT_TRUE(model && model->ActiveInHierarchy()) << name;
        // Both boxes are measured on the canvas, after all scaling, so they can be compared
        // directly. Touching edges still count as inside.
        const ui::Rect box = button.CanvasBounds(), picture = model->CanvasBounds();
        EXPECT_TRUE(picture.min.x >= box.min.x && picture.min.y >= box.min.y && picture.max.x <= box.max.x &&
                    picture.max.y <= box.max.y)
            << name << ": the portrait reaches " << picture.max.y - box.max.y << " above and "
            << box.min.y - picture.min.y << " below the button";
        ++checked;
    }
    EXPECT_EQ(checked, 4);
}

TEST(CardHand, DraggingBlocksTroopsButNotSpellsAndABlockBeforeTheDealIsKept) {
    HudFixture game({.mode = protocol::E_GameMode::TUTORIAL1});
    auto& cards = game.Hud().CardsManager();
    // The block is set while no card has been dealt, so it has to be remembered and applied to the
    // cards InitUI creates.
    cards.BlockUnitDragging(true);
    game.Hud().InitUI();
    // Ten segments pay for the dearest card of the deck, which costs 5, so energy cannot be what
    // keeps a card from being dragged.
    cards.UpdateUIButtons(10, 0, false);
    for (const auto& card : cards.AuxUnitButtons()) {
        if (card->IsHidden()) continue;
        EXPECT_FALSE(card->IsDraggeable()) << card->UnitId();
    }
    cards.BlockUnitDragging(false);
    cards.UpdateUIButtons(10, 0, false);
    EXPECT_TRUE(cards.SelectableUnitButtons()[0]->IsDraggeable());
}

TEST(CardHand, DraggingACardOverTheDropAreaPlaysItAndTheNextCardSlidesIn) {
    HudFixture game({.mode = protocol::E_GameMode::TUTORIAL1});
    game.Hud().InitUI();
    game.Hud().ShowGameplayGUIPanels(true, false);
    GiveEnergy(game, 6);
    // The battle input launches when a dragged card is let go over the drop area.
    game.Drive("drag UnitButton1 to 640 600");
    // An assertion that ends the test, because the later look at the last call needs a log that is
    // not empty.
    ASSERT_NE(std::find(game.calls.begin(), game.calls.end(), "drag:B"), game.calls.end());
    EXPECT_EQ(std::find(game.calls.begin(), game.calls.end(), "tap:B"), game.calls.end())
        << "a drag is no tap";
    EXPECT_EQ(game.calls.back(), "camera:free");
    auto& cards = game.Hud().CardsManager();
    // This pointer stays with the button that carried B, not with the slot. After the replacement
    // the same button is the hidden one, and another answers to the name UnitButton1.
    UnitButton* played = cards.SelectableUnitButtons()[1];
    EXPECT_FLOAT_EQ(played->Root().alpha, 1.0f) << "the card is back in its slot, whole";
    EXPECT_EQ(played->Root().Parent()->Name(), "CardsParent");

    // The fixture has only logged the drag, so the test reports the played card itself. E leaves
    // the front of the queue for B's slot, and B joins the back.
    game.Hud().ReplaceActiveDeckUnit("B");
    EXPECT_EQ(Ids(cards.SelectableUnitButtons()), (std::vector<std::string>{"A", "E", "C", "D"}));
    EXPECT_EQ(cards.HiddenUnitButtons().back()->UnitId(), "B");
    EXPECT_EQ(cards.SelectableUnitButtons()[1]->Root().Name(), "UnitButton1");
    EXPECT_EQ(played->Root().Name(), "UnitButtonHidden");
    // The next card waits a second, travels, and only then answers the pointer.
    game.Play(1.0);
    game.calls.clear();
    game.Drive("tap UnitButton1");
    EXPECT_TRUE(game.calls.empty()) << "still arriving";
    game.Play(0.3);
    game.Drive("tap UnitButton1");
    EXPECT_EQ(game.calls.front(), "tap:E");
}

TEST(CardHand, ACardThatStopsBeingPlayableMidDragStillComesBack) {
    HudFixture game({.mode = protocol::E_GameMode::TUTORIAL1});
    game.Hud().InitUI();
    game.Hud().ShowGameplayGUIPanels(true, false);
    GiveEnergy(game, 10);
    auto& cards = game.Hud().CardsManager();
    UnitButton& card = *cards.SelectableUnitButtons()[2];
    using engine::input::PointerPhase;
    const glm::vec2 from = game.PixelOf("UnitButton2");
    game.Pointer(PointerPhase::Down, from);
    // The drag first leaves the card and then goes to the drop area, each step in a frame of its
    // own, as a real pointer would move.
    game.Pointer(PointerPhase::Move, from + glm::vec2(0, 80));
    game.Pointer(PointerPhase::Move, glm::vec2(640, 600));
    ASSERT_TRUE(card.IsDragging());
    EXPECT_EQ(card.Root().Parent()->Name(), "DraggingCardParent");
    // An earlier play spends the energy while the card is held.
    game.Hud().RemoveEnergyBars(10);
    // All ten segments are gone while the card, which costs 5, is still held. Letting go must
    // bring it back to its parent although it is no longer active.
    game.Frames(2);
    EXPECT_FALSE(card.IsActive());
    game.Pointer(PointerPhase::Up, glm::vec2(640, 600));
    EXPECT_FALSE(card.IsDragging());
    EXPECT_EQ(card.Root().Parent()->Name(), "CardsParent");
    EXPECT_EQ(game.calls.back(), "camera:free");
}

TEST(CardHand, ReplacingACardNoHandCardCarriesChangesNothing) {
    HudFixture game({.mode = protocol::E_GameMode::TUTORIAL1});
    game.Hud().InitUI();
    auto& cards = game.Hud().CardsManager();
    // E waits in the queue and is not in the hand, so neither list may change.
    game.Hud().ReplaceActiveDeckUnit("E");
    EXPECT_EQ(Ids(cards.SelectableUnitButtons()), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(Ids(cards.HiddenUnitButtons()), (std::vector<std::string>{"E", "F", "G", "S"}));
}

// A hit on a base takes a turret spot with it: its button goes, the other spot's stays. In bot
// training the base shows nothing and leaves the buttons alone.
TEST(CardHand, ABaseThatLosesATurretSpotHidesOnlyThatSpotsButton) {
    for (const bool training : {false, true}) {
        SCOPED_TRACE(training ? "bot training" : "a battle");
        HudFixture game;
        game.Session().IS_BOT_TRAINING = training;
        BattleContext& context = BattleContext::Current();
        // The context is shared by the whole process, and its session pointer is set to one that
        // dies with this round's fixture. The copy is put back at the end of the round, so the
        // checks in between must not leave the test early.
        const BattleContext saved = context;
        context.session = &game.Session();
        game.Hud().InitUI();
        auto& cards = game.Hud().CardsManager();
        for (auto turret : {sim::E_TurretLoc::LOCAL_TOP, sim::E_TurretLoc::LOCAL_BOT})
            game.Hud().EnableTurretButton(turret, true);
        auto& base = game.Runtime().GetWorld().Create("LocalBase").Add<PlayerBase>();
        base.DestroyPlayerTurret(sim::E_TurretLoc::LOCAL_TOP, protocol::E_Owner::LOCAL);
        game.Frames(1);
        // The flag itself is the expected value: false in a battle, where the button goes, and
        // true in bot training, where it stays.
        EXPECT_EQ(cards.TurretButton(sim::E_TurretLoc::LOCAL_TOP).Root().Active(), training);
        EXPECT_TRUE(cards.TurretButton(sim::E_TurretLoc::LOCAL_BOT).Root().Active());
        context = saved;
    }
}

}  // namespace
}  // namespace ombrel::battleview::hud::testing
