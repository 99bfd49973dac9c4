// Medal badges and their pop-up: faded or shining by ownership, and an owner's name shown as
// written, whatever it holds.

#include "quests_game.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/progression/medal_info_gui.h"
#include "shell/text_format.h"

#include <gtest/gtest.h>

namespace ombrel::progression::testing {
namespace {

// Three badges are built by hand and only the horde one is made owned. The same pop-up is then
// opened from that badge and from an unowned one, so both looks and both texts pass through one
// screen.
TEST(Medals, ABadgeShowsOwnershipAndItsPopUpNamesTheOwnerLiterally) {
    QuestsGame game;
    game.OpenMenus();
    auto& medals = game.Medals();
    // A profile's badges, as a profile places them.
    ui::Widget& row = medals.GetLayout().Root().Add(std::make_unique<ui::Widget>("ProfileMedals"), 0);
    row.rect.anchorMin = row.rect.anchorMax = {0.5f, 0.5f};
    row.rect.size = {700, 260};
    std::vector<std::unique_ptr<MedalItemGUI>> badges;
    const protocol::E_Medals kinds[] = {protocol::E_Medals::ARENA_CHAMPION,
                                        protocol::E_Medals::TOURNAMENT_CHAMPION,
                                        protocol::E_Medals::HORDE_CHAMPION};
    for (std::size_t i = 0; i < 3; ++i) {
        ui::Widget& badge = row.Add(medals.GetLayout().Instantiate("MedalBadge"));
        // The taps further down find a badge by this name, so the number must stay its index in
        // badges.
        badge.SetName("ProfileMedal" + std::to_string(i));
        // The positions come out as -240, 0 and 240, which centres the three in the row.
        badge.rect.position = {-240.0f + 240.0f * static_cast<float>(i), 0};
        badges.push_back(std::make_unique<MedalItemGUI>(medals, badge, kinds[i]));
        // Each badge starts unowned; index 2 alone is changed afterwards, leaving index 0 as the
        // faded one to compare with.
        badges.back()->UnlockMedal(false);
    }
    badges[2]->UnlockMedal(true);
    // The name carries an unclosed colour tag and a placeholder, so filling the sentence twice or
    // reading its markup would change the text checked below.
    badges[2]->SetMedalOwnerInfo("<color=#FF0000>Zed {1}", "2026-01-01");
    game.Menus().Frames(2);
    EXPECT_FLOAT_EQ(badges[0]->medalImage->color.a, 0.12f);
    EXPECT_FLOAT_EQ(badges[0]->nameText->color.a, 0.22f);
    EXPECT_FALSE(badges[0]->shineEffect->Active());
    EXPECT_FLOAT_EQ(badges[2]->medalImage->color.a, 1.0f);
    EXPECT_TRUE(badges[2]->shineEffect->Active());
    EXPECT_EQ(badges[2]->nameText->Text(), "Horde champion");

    ASSERT_EQ(game.Play("tap ProfileMedal2\nframes 10"), "");
    ASSERT_TRUE(medals.IsOpen());
    // The name stays as typed: its "{1}" is not filled, and its tag is shown rather than obeyed.
    EXPECT_EQ(medals.Item().descText->Text(), shell::EscapeMarkup("<color=#FF0000>Zed {1}") +
                                                  " held out longest against the horde on 2026-01-01.");
    EXPECT_TRUE(medals.Item().descText->Literal());
    game.Menus().Screenshot("medal_owned");
    // The pop-up is closed and opened again from an unowned badge, so an owner's sentence or full
    // colour left over from the first opening would show up here.
    ASSERT_EQ(game.Play("tap MedalClose\nframes 6\ntap ProfileMedal0\nframes 10"), "");
    ASSERT_TRUE(medals.IsOpen());
    EXPECT_EQ(medals.Item().descText->Text(),
              "Awarded to the best player of the top league at a season's end.");
    EXPECT_FLOAT_EQ(medals.Item().medalImage->color.a, 0.12f);
    game.Menus().Screenshot("medal_not_owned");
}

}  // namespace
}  // namespace ombrel::progression::testing
