/*
 * Drives the profile pop-up for the local player or for another one, and writes the local player's
 * figures to the menu header. A null profile pointer means the local player: the setters then read
 * the player's own record instead. OpenAnimation copies a passed profile into shown_ and hands it
 * to SetAll, which runs the setters in order. OnWake has to come first, because it finds the
 * widgets and builds the deck tiles and medal badges the setters write to; MyAwake then hooks the
 * buttons and does the first fill.
 */
#include "social/profile_gui.h"

#include "backend/backend_manager.h"
#include "core/log.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "data/resources_db.h"
#include "data/unit_db.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/cards/card_look.h"
#include "meta/progression/medal_info_gui.h"
#include "shell/main_menu_controller.h"
#include "social/content_creator_gui.h"
#include "social/pass_holder_name.h"
#include "social/player_name_gui.h"
#include "social/social_services.h"
#include "social/squad_info_gui.h"

namespace ombrel::social {
namespace {

const glm::vec4 kWhite{1, 1, 1, 1};

// A squad is shown only when the record names one.
bool HasSquad(const protocol::PlayerSquad& squad) {
    return !squad.SquadID.empty() && squad.SquadID != "NONE" && squad.SquadID != " ";
}

// A card this game does not know (a newer player's) is none.
const protocol::UnitData* FindUnit(const std::string& unitId) {
    auto* units = Units();
    if (!units) return nullptr;
    // GetUnitData signals an unknown ID by throwing. Turned into null here, it blanks one tile and
    // the rest of the profile is still filled.
    try {
        return &units->GetUnitData(unitId);
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

ProfileGUI::ProfileGUI() = default;
ProfileGUI::~ProfileGUI() = default;

void ProfileGUI::OnWake() {
    ui::Screen::OnWake();
    ReplaceInPlace();
    popUpGameObject_ = &Get<ui::Widget>("PopUpGameObject");
    popUpContainer_ = &Get<ui::Widget>("PopUpContainer");
    statsGO_ = &Get<ui::Widget>("StatsGO");
    background_ = &Get<ui::Image>("Background");
    arenaImage_ = &Get<ui::Image>("PopUpArenaImage");
    leagueImage_ = &Get<ui::Widget>("PopUpLeagueImage");
    badgeColor_ = &Get<ui::Image>("BadgeColor");
    badgeFrame_ = &Get<ui::Image>("BadgeFrame");
    badgeSymbol_ = &Get<ui::Image>("BadgeSymbol");
    changeNickButton_ = &Get<ui::Button>("ChangeNickButton");
    badgeButton_ = &Get<ui::Button>("BadgeButton");
    nameText_ = &Get<ui::Label>("PopUpPlayerNameText");
    levelText_ = &Get<ui::Label>("PopUpLevelText");
    cupsText_ = &Get<ui::Label>("PopUpCupsText");
    squadName_ = &Get<ui::Label>("SquadName");
    winsText_ = &Get<ui::Label>("PopUpWinsText");
    cardsFoundText_ = &Get<ui::Label>("PopUpCardsFoundText");
    donationsText_ = &Get<ui::Label>("PopUpDonationsText");
    highestText_ = &Get<ui::Label>("PopUpHighestText");
    // The tiles are created once and reused for every profile; ShowTile finds them by index, so
    // tileWidgets_ and tiles_ need the same length.
    auto& deckRow = Get<ui::Widget>("DeckRow");
    for (std::size_t i = 0; i < kDeckTiles; ++i)
        tileWidgets_.push_back(&deckRow.Add(GetLayout().Instantiate("ProfileCard")));
    // One badge per medal, in medal order; each opens the medal pop-up with what it was last shown.
    auto& medalsRow = Get<ui::Widget>("MedalsRow");
    const protocol::E_Medals kinds[] = {protocol::E_Medals::ARENA_CHAMPION,
                                        protocol::E_Medals::TOURNAMENT_CHAMPION,
                                        protocol::E_Medals::HORDE_CHAMPION};
    for (auto kind : kinds) {
        auto& badge = medalsRow.Add(GetLayout().Instantiate("MedalTile"));
        badge.SetName("ProfileMedal" + std::to_string(medals_.size()));
        medals_.push_back(std::make_unique<progression::MedalItemGUI>(*this, badge, kind));
    }
    tiles_.assign(kDeckTiles, {});
    medalsUnlocked_.assign(medals_.size(), false);
}

void ProfileGUI::OnDestroy() {
    LeavePlace();
    ui::Screen::OnDestroy();
}

void ProfileGUI::MyAwake(shell::MainMenuController&) {
    // Hooking twice would make one tap on a stats button run OpenStats twice, opening the panel
    // and closing it again at once.
    if (inited_) return;
    inited_ = true;
    Get<ui::Button>("Background").onClick.Add(Life(), [this] { OpenAnimation(false, nullptr); });
    Get<ui::Button>("CloseButton").onClick.Add(Life(), [this] { OpenAnimation(false, nullptr); });
    Get<ui::Button>("ProfileOpenButton").onClick.Add(Life(), [this] { OpenAnimation(true, nullptr); });
    changeNickButton_->onClick.Add(Life(), [] {
        PlaySound(protocol::E_UISound::BUTTON_PRESSED);
        if (auto* names = PlayerNameGUI::Find()) names->SetActive(true);
    });
    badgeButton_->onClick.Add(Life(), [this] {
        PlaySound(protocol::E_UISound::BUTTON_PRESSED);
        OnOpenSquadButtonClick();
    });
    for (const char* name : {"StatsButton", "CloseStatsButton", "CloseStatsButtonBg"})
        Get<ui::Button>(name).onClick.Add(Life(), [this] { OpenStats(); });
    SetAll(nullptr);
}

bool ProfileGUI::IsOpen() const {
    return popUpGameObject_->Active();
}
bool ProfileGUI::StatsOpen() const {
    return statsGO_->Active();
}

// Opens or closes the pop-up. While the figures panel is up, a call only closes that panel and
// ignores both arguments, so closing everything takes two taps.
void ProfileGUI::OpenAnimation(bool open, const protocol::OtherPlayerProfileData* profile) {
    // The figures panel is closed first, on its own.
    if (StatsOpen()) return OpenStats();
    if (auto* hub = Hub()) hub->isPlayerInfoOpened = open;
    popUpGameObject_->SetActive(open);
    background_->alpha = open ? 0.0f : background_->alpha;
    Tweening().Fade(*this, *background_, open ? 0.85f : 0.0f, 0.15f);
    if (open) {
        // The caller's profile is copied, so shown_ stays valid after the call; for the local
        // player it is emptied, which is also what marks the profile as their own below.
        if (profile)
            shown_ = *profile;
        else
            shown_.reset();
        SetAll(shown_ ? &*shown_ : nullptr);
        // A punch cut short could leave the container at an odd scale, so the old one is stopped
        // and the scale reset before the next begins.
        Tweening().Kill(popUpContainer_);
        popUpContainer_->rect.scale = {1, 1};
        Tweening().PunchScale(*this, *popUpContainer_, glm::vec2(0.12f), 0.15f, 10, 1);
        SendAnalytics("NAVIGATION_PROFILE");
    }
    if (auto* creator = ContentCreatorGUI::Find()) creator->ShowPanel(open && !shown_);
    const auto* info = Info();
    // The value -1 for a missing record matches neither tutorial step. During steps 0 and 1
    // opening the pop-up changes the hand's target, and closing points it at ChestItem for step 0
    // and at BotCenter for step 1.
    const int step = info ? info->TutorialUnitUpgradeStep : -1;
    if (auto* hub = Hub()) {
        if (open && (step == 0 || step == 1)) hub->onTutorialHandPoint.Invoke("", glm::vec2(0));
        if (!open && step == 0) hub->onTutorialHandPoint.Invoke("ChestItem", glm::vec2(0, -150));
        if (!open && step == 1) hub->onTutorialHandPoint.Invoke("BotCenter", glm::vec2(-300, 0));
    }
}

// Several setters use Info() without testing it, so this check guards them. SetPlayerName must
// stay ahead of SetMedals, which reads the owner's name back from the label.
void ProfileGUI::SetAll(const protocol::OtherPlayerProfileData* profile) {
    if (!Info()) return;
    SetLevel(profile);
    SetCups(profile);
    SetPlayerName(profile);
    SetArena(profile);
    SetSquad(profile);
    SetBadgesData(profile);
    SetCards(profile);
    SetMedals(profile);
    SetHeader();
}

// Writes to the hub's layout, not this screen's, and uses the local player's record even while
// another profile is open.
void ProfileGUI::SetHeader() {
    auto* hub = Hub();
    const auto* info = Info();
    if (!hub || !info) return;
    auto& layout = hub->GetLayout();
    auto set = [&](std::string_view name, const std::string& text) {
        try {
            layout.Get<ui::Label>(name).SetText(text);
        } catch (const std::exception&) {
        }
    };
    set("PlayerLevel", std::to_string(info->Level));
    set("PlayerTrophies", std::to_string(std::max(0, info->Ranking)));
    set("PlayerName", info->NickName);
    try {
        ShowPassHolderName(layout.Get<ui::Label>("PlayerName"), info->SeasonPass);
    } catch (const std::exception&) {
    }
}

void ProfileGUI::SetLevel(const protocol::OtherPlayerProfileData* profile) {
    levelText_->SetText(std::to_string(profile ? profile->Level : Info()->Level));
}

void ProfileGUI::SetCups(const protocol::OtherPlayerProfileData* profile) {
    auto* player = Player();
    // Writes to the stored record: a ranking of -5 becomes 0 there, so later readers see 0 as
    // well. This happens even when another player's profile is shown.
    if (player && player->playerInfo && player->playerInfo->Ranking < 0) player->playerInfo->Ranking = 0;
    cupsText_->SetText(std::to_string(profile ? profile->Ranking : Info()->Ranking));
}

// Also called directly by the name pop-up after a change, past the check in SetAll, so it tests
// the record itself and refreshes the header too.
void ProfileGUI::SetPlayerName(const protocol::OtherPlayerProfileData* profile) {
    const auto* info = Info();
    if (!info) return;
    if (profile) {
        nameText_->SetText(profile->NickName);
        ShowPassHolderName(*nameText_, profile->SeasonPass);
    } else {
        nameText_->SetText(info->NickName);
        ShowPassHolderName(*nameText_, info->SeasonPass);
        SetHeader();
    }
    changeNickButton_->SetActive(!profile && !info->NickChanged);
}

void ProfileGUI::SetArena(const protocol::OtherPlayerProfileData* profile) {
    const std::int32_t arena = profile ? profile->Arena : Info()->CurrentArena;
    auto* meta = Meta();
    auto* resources = Resources();
    // Without a season configuration the start is 1 << 20, and an arena below that counts as no
    // league. With a start of 10, arena 12 shows league picture 12 and arena picture 9, while
    // arena 7 shows just its own picture.
    const std::int32_t leagueStart =
        meta && meta->SeasonsConfig ? meta->SeasonsConfig->ArenaLeagueStart : 1 << 20;
    if (!resources) return;
    const bool league = arena >= leagueStart;
    leagueImage_->SetActive(league);
    try {
        if (league) {
            if (auto* image = dynamic_cast<ui::Image*>(leagueImage_))
                image->sprite = resources->GetArenaIcon(arena);
            arenaImage_->sprite = resources->GetArenaIcon(leagueStart - 1);
        } else {
            arenaImage_->sprite = resources->GetArenaIcon(arena);
        }
    } catch (const std::exception& error) {
        log::Warning(std::string("No arena picture: ") + error.what());
    }
}

void ProfileGUI::SetSquad(const protocol::OtherPlayerProfileData* profile) {
    // squadInfo is replaced on each fill, even by an empty record, because OnOpenSquadButtonClick
    // uses it later; a kept value could open the previous player's squad.
    if (profile)
        squadInfo = profile->PlayerSquadData;
    else if (Player() && Player()->playerSquad)
        squadInfo = *Player()->playerSquad;
    else
        squadInfo = {};
    const bool has = HasSquad(squadInfo);
    badgeButton_->SetActive(has);
    auto* resources = Resources();
    if (!has || !resources) return;
    badgeColor_->sprite = resources->GetClanColor(squadInfo.SquadBackground);
    badgeFrame_->sprite = resources->GetClanFrame(squadInfo.SquadFrame);
    badgeSymbol_->sprite = resources->GetClanSymbol(squadInfo.SquadIcon);
    // Limits each channel to 0..255 before scaling to 0..1: 51 gives 0.2, 300 gives 1 and -5 gives
    // 0.
    auto channel = [](std::int32_t value) { return static_cast<float>(std::clamp(value, 0, 255)) / 255.0f; };
    badgeSymbol_->color = {channel(squadInfo.ColorR), channel(squadInfo.ColorG), channel(squadInfo.ColorB),
                           1.0f};
    squadName_->SetText(squadInfo.SquadName);
}

void ProfileGUI::SetBadgesData(const protocol::OtherPlayerProfileData* profile) {
    const auto* info = Info();
    const auto* player = Player();
    const std::int32_t ownCards = player && player->playerUnits
                                      ? static_cast<std::int32_t>(player->playerUnits->UnlockedUnits.size())
                                      : 0;
    winsText_->SetText(std::to_string(profile ? profile->Wins : info->Wins));
    cardsFoundText_->SetText(std::to_string(profile ? profile->CardsFound : ownCards));
    donationsText_->SetText(std::to_string(profile ? profile->TotalDonatedCards : info->TotalDonatedCards));
    highestText_->SetText(std::to_string(profile ? profile->MaxRanking : info->MaxRanking));
}

void ProfileGUI::ShowTile(std::size_t index, const std::string& unitId, std::int32_t level) {
    // Empty places and turrets show no card.
    const protocol::UnitData* unit = unitId.empty() ? nullptr : FindUnit(unitId);
    const bool shown = unit != nullptr;
    // The record is updated even for a hidden tile, so tiles_ and the widgets agree after each
    // call.
    tiles_[index] = {shown, unitId, level};
    ui::Widget& tile = *tileWidgets_[index];
    tile.SetActive(shown);
    if (!shown) return;
    cards::ShowCardFace(tile, *unit, false);
    tile.Find<ui::Label>("CostText")->SetText(std::to_string(unit->EnergyCost));
    tile.Find<ui::Label>("CardLevel")->SetText(Text("FriendsTexts/level") + " " + std::to_string(level));
}

void ProfileGUI::SetCards(const protocol::OtherPlayerProfileData* profile) {
    // Tiles 0 to 7 hold the deck's units, 8 the TopTurret and 9 the BotTurret. All are cleared
    // first, so a short deck or an early return below leaves blanks and not the previous player's
    // cards.
    for (std::size_t i = 0; i < kDeckTiles; ++i)
        ShowTile(i, "", 0);
    if (profile) {
        for (std::size_t i = 0; i < 8 && i < profile->DeckUnits.size(); ++i)
            ShowTile(i, profile->DeckUnits[i].DeckIUnitID, profile->DeckUnits[i].Level);
        ShowTile(8, profile->TopTurret.DeckIUnitID, profile->TopTurret.Level);
        ShowTile(9, profile->BotTurret.DeckIUnitID, profile->BotTurret.Level);
        return;
    }
    auto* player = Player();
    if (!player || !player->playerUnits) return;
    const auto& units = *player->playerUnits;
    // The negative test comes first: cast to size_t, -1 would turn into a huge number. An ID equal
    // to the number of decks is out of range too, and the tiles then stay blank.
    if (units.ActiveDeckID < 0 || static_cast<std::size_t>(units.ActiveDeckID) >= units.Decks.size()) return;
    const auto& deck = units.Decks[static_cast<std::size_t>(units.ActiveDeckID)];
    auto levelOf = [&](const std::string& id) {
        const auto* owned = id.empty() ? nullptr : player->GetPlayerUnitData(id);
        return owned ? owned->UnitLevel : 0;
    };
    for (std::size_t i = 0; i < 8 && i < deck.DeckUnits.size(); ++i)
        ShowTile(i, deck.DeckUnits[i], levelOf(deck.DeckUnits[i]));
    ShowTile(8, deck.TopTurret, levelOf(deck.TopTurret));
    ShowTile(9, deck.BotTurret, levelOf(deck.BotTurret));
}

void ProfileGUI::SetMedals(const protocol::OtherPlayerProfileData* profile) {
    const protocol::PlayerMedals* medals =
        profile ? &profile->PlayerMedals
                : (Player() && Player()->playerMedals ? Player()->playerMedals.get() : nullptr);
    // Locks every badge first, so medals absent from the record, or a record that is missing
    // altogether, do not keep the last player's state.
    for (std::size_t i = 0; i < medals_.size(); ++i) {
        medalsUnlocked_[i] = false;
        medals_[i]->UnlockMedal(false);
    }
    if (!medals) return;
    // Records and badges are matched by position, so the order of kinds in OnWake has to agree
    // with that of Medals. Extra entries on either side are passed over.
    for (std::size_t i = 0; i < medals->Medals.size() && i < medals_.size(); ++i) {
        const auto& medal = medals->Medals[i];
        medalsUnlocked_[i] = medal.Owned > 0;
        medals_[i]->UnlockMedal(medal.Owned > 0);
        medals_[i]->SetMedalOwnerInfo(nameText_->Text(), medal.Date);
    }
}

// One method both opens and closes the panel, so all three stats buttons share it. On closing, the
// creator row returns only when the profile is the local player's own.
void ProfileGUI::OpenStats() {
    PlaySound(protocol::E_UISound::BUTTON_PRESSED);
    Tweening().Kill(statsGO_);
    if (statsGO_->Active()) {
        statsGO_->SetActive(false);
        if (auto* creator = ContentCreatorGUI::Find()) creator->ShowPanel(ShowingOwn());
        return;
    }
    // The creator row lies on a layer of its own above the profile: it steps aside while the
    // figures cover the profile, or it would show, and take taps, through them.
    if (auto* creator = ContentCreatorGUI::Find()) creator->ShowPanel(false);
    statsGO_->SetActive(true);
    statsGO_->rect.scale = {1, 1};
    Tweening().PunchScale(*this, *statsGO_, glm::vec2(0.15f), 0.15f, 10, 1);
}

void ProfileGUI::OnOpenSquadButtonClick() {
    if (!HasSquad(squadInfo)) return;
    if (auto* info = SquadInfoGUI::Find()) info->ShowSquad(squadInfo.SquadID, *this);
}

}  // namespace ombrel::social
