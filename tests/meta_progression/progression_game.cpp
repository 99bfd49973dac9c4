/*
 * Drives a menu game whose player can be rewritten in the server's database and then read back by
 * the client. An edit touches only the stored document, so the running stores keep their old
 * values until one of the downloads parses the new state into them. The downloads are
 * asynchronous: each runs frames until its callbacks have reported or 600 frames have passed.
 */
#include "progression_game.h"

#include "data/dynamic_data.h"
#include "engine/scene/scene_object.h"
#include "meta/progression/season_pass_gui.h"
#include "server/storage/player_store.h"

#include <gtest/gtest.h>

namespace ombrel::progression::testing {

ProgressionGame::ProgressionGame() {
    // Seen tiers are kept statically, beyond the life of one screen, so they are dropped here to
    // keep one test's tiers out of the next.
    SeasonPassGUI::ForgetSeenTiers();
}

void ProgressionGame::EditPlayer(const std::function<void(nlohmann::json&)>& edit) {
    auto& db = game_.Server().Database();
    // Load, edit and save share one transaction. If the row is missing, the assertion leaves the
    // lambda before edit runs, and nothing is saved.
    db.Transact([&] {
        server::storage::PlayerStore store(db);
        auto row = store.LoadPlayer(game_.Server().UserId());
        ASSERT_TRUE(row.has_value());
        auto document = nlohmann::json::parse(row->document);
        edit(document);
        row->document = document.dump();
        store.SavePlayer(*row);
    });
}

void ProgressionGame::Boot() {
    game_.Boot();
    Redownload();
}

void ProgressionGame::Redownload() {
    auto& s = game_.Data();
    // One count for each request below. A failed assertion leaves its callback before the
    // decrement, so the count stays above zero and the final check fails too.
    int left = 3;
    game_.Backend().GetPlayerInfo([&](const backend::Document& doc) {
        ASSERT_TRUE(doc.has_value());
        s.player.ParsePlayerInfoData(doc->Root());
        --left;
    });
    game_.Backend().GetPlayerChests([&](const backend::Document& doc) {
        ASSERT_TRUE(doc.has_value());
        s.player.ParsePlayerChestsData(doc->Root());
        --left;
    });
    game_.Backend().GetEventsDynamicData([&](const backend::Document& doc) {
        ASSERT_TRUE(doc.has_value());
        s.player.ParsePlayerEventsData(doc->Root().Get("PlayerEventsData"));
        s.meta.ParseEventsDynamicData(doc->Root().Get("EventsDynamicData"));
        s.meta.ParseSeasonsDynamicData(doc->Root().Get("SeasonsDynamicData"));
        --left;
    });
    for (int i = 0; i < 600 && left > 0; ++i)
        game_.Frames(1);
    ASSERT_EQ(left, 0) << "the downloads did not arrive";
}

void ProgressionGame::DownloadAtStart() {
    game_.LogIn();
    auto& s = game_.Data();
    bool done = false;
    game_.Backend().GetEventsDynamicData([&](const backend::Document& doc) {
        ASSERT_TRUE(doc.has_value());
        // A single reply fills both the player and the meta stores, where Redownload parses three
        // replies separately.
        data::ApplyDynamicData(doc->Root(), s.player, s.meta);
        done = true;
    });
    for (int i = 0; i < 600 && !done; ++i)
        game_.Frames(1);
    ASSERT_TRUE(done) << "the download did not arrive";
}

SeasonPassGUI& ProgressionGame::OpenPass() {
    game_.OpenMenus();
    auto& pass = game_.Runtime().GetWorld().Create("SeasonPass").Add<SeasonPassGUI>();
    game_.Frames(1);
    // The screen is woken by hand, one frame after it is added to the world of the opened menus.
    pass.MyAwake();
    game_.Frames(2);
    return pass;
}

}  // namespace ombrel::progression::testing
