/*
 * Fills one reusable list row with a finished battle and answers taps on its names and its replay
 * button. Initialize stores a copy of the battle and decides whether the sides are turned; the
 * setters it then calls read that shared state. Some setters pick the widget for the host, others
 * pick the data for the first side, with the same outcome. A replay tap downloads the recording,
 * and one completion method takes the answer or the timeout, whichever comes first, and starts the
 * match.
 */
#include "social/player_history_item.h"

#include "backend/backend_manager.h"
#include "core/clock.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "data/player_part.h"
#include "data/session_persistent_data.h"
#include "data/unit_db.h"
#include "engine/scene/component.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "match/match_launcher.h"
#include "meta/cards/card_look.h"
#include "meta/cards/menu_services.h"
#include "shell/loading_screen_gui.h"
#include "social/board_kit.h"

#include <cmath>

namespace ombrel::social {

namespace {

using protocol::BattleHistoryData;

// Indexed by Result, so the order has to stay victory, defeat, draw, the same as the terms array
// in SetWinnerAndStars.
const glm::vec4 kResultColours[3] = {
    {0.24f, 0.86f, 0.35f, 1}, {1.0f, 0.33f, 0.33f, 1}, {1.0f, 0.85f, 0.29f, 1}};
const glm::vec4 kStarOff{0.35f, 0.40f, 0.56f, 1};

const protocol::PlayerInfo* Info() {
    return data::PlayerPart(cards::Stores().player, &data::PlayerDB::playerInfo);
}

// Returns a reference, so the fallback for a missing player record is static and outlives the
// call.
const std::string& LocalId() {
    static const std::string none;
    return Info() ? Info()->PlayerID : none;
}

}  // namespace

PlayerHistoryItem::PlayerHistoryItem(const engine::Component& owner, ui::Widget& root)
    : owner_(owner), root_(&root) {}

ui::Widget& PlayerHistoryItem::Side(int index) const {
    return *root_->Find(index == 0 ? "Side0" : "Side1");
}

// Works in whole units and drops the minutes once a full day has passed. 90,061,000 ms is 1 day, 1
// hour and 1 minute and gives "1d 1h "; 5,400,000 ms gives "1h 30min ". Each part brings its own
// trailing space. An age below one minute, or a negative one, gives an empty string.
std::string PlayerHistoryItem::AgeText(std::int64_t elapsedMs) {
    const std::int64_t seconds = elapsedMs / 1000;
    if (seconds <= 0) return {};
    const std::int64_t days = seconds / 86400, hours = seconds / 3600 % 24, minutes = seconds / 60 % 60;
    std::string text;
    if (days > 0) text += std::to_string(days) + "d ";
    if (hours > 0) text += std::to_string(hours) + "h ";
    if (minutes > 0 && days == 0) text += std::to_string(minutes) + "min ";
    return text;
}

// Compares victory points from the chosen side. With host 2 and guest 1 the plain view is a
// victory; inverted, own is 1 and other is 2, so the same battle is a defeat.
PlayerHistoryItem::Result PlayerHistoryItem::ResultOf(const BattleHistoryData& b, bool invert) {
    const std::int32_t own = invert ? b.GuestVictoryPoints : b.HostVictoryPoints;
    const std::int32_t other = invert ? b.HostVictoryPoints : b.GuestVictoryPoints;
    return own > other ? Result::Victory : own < other ? Result::Defeat : Result::Draw;
}

void PlayerHistoryItem::Initialize(const BattleHistoryData& battle, bool ombrelTV, bool specificTV) {
    battle_ = battle;
    hasBattle_ = true;
    ombrelTV_ = ombrelTV;
    specificTV_ = specificTV;
    // The empty check matters: without a local player record the ID is empty, and it would
    // otherwise match a battle whose guest ID is empty too and turn the sides.
    invertData_ = !LocalId().empty() && LocalId() == battle.GuestID;
    // Every earlier tap of a reused row goes; one tap runs one action.
    life_ = std::make_unique<Lifetime>();
    for (int side = 0; side < 2; ++side) {
        auto& name = *Side(side).Find<ui::Button>("NameButton");
        name.onClick.Clear();
        name.onClick.Add(*life_, [this, side] { GetPlayerInfo(side == 0); });
    }
    auto& replay = *root_->Find<ui::Button>("ReplayButton");
    replay.onClick.Clear();
    replay.onClick.Add(*life_, [this] { OnReplayClick(); });
    // A reused row may still have the button disabled by a tap on its last battle, whose answer
    // and timeout were dropped together with the old life_.
    replay.interactable = true;
    SetWinnerAndStars();
    SetPlayerData();
    SetPlayerSquad();
    SetCards();
    SetReplay();
    // Has to follow SetWinnerAndStars, which shows both cups lines again and sets the badge by the
    // reward; run earlier, this hiding would be undone.
    if (battle.GameModeEnum == protocol::E_GameMode::ONLINE_EVENT ||
        battle.GameModeEnum == protocol::E_GameMode::ONLINE_EVENT_BOT) {
        // Event battles change no trophies.
        root_->Find("CupsBadge")->SetActive(false);
        for (int side = 0; side < 2; ++side)
            Side(side).Find("CupsLine")->SetActive(false);
    }
    SetTime();
}

void PlayerHistoryItem::SetWinnerAndStars() {
    auto& label = *root_->Find<ui::Label>("BattleResultText");
    auto& cupsBadge = *root_->Find("CupsBadge");
    for (int side = 0; side < 2; ++side)
        Side(side).Find("CupsLine")->SetActive(true);
    if (ombrelTV_) {
        label.SetText("");
        cupsBadge.SetActive(false);
    } else {
        const Result result = ResultOf(battle_, invertData_);
        static const char* terms[] = {"HistoryTexts/victory", "HistoryTexts/defeat", "HistoryTexts/draw"};
        const int r = static_cast<int>(result);
        label.SetTerm(terms[r], cards::Text(terms[r]));
        label.color = kResultColours[r];
        // The sign rule in numbers: a victory with 30 shows "+30", a draw with -2 shows "-2". A
        // reward of 0 hides the badge.
        const std::int32_t reward = invertData_ ? battle_.GuestRankingReward : battle_.HostRankingReward;
        // A defeat's number carries its own sign.
        const std::string sign = result == Result::Defeat || reward < 0 ? "" : "+";
        root_->Find<ui::Label>("EarnedCups")->SetText(sign + std::to_string(reward));
        cupsBadge.SetActive(reward != 0);
    }
    // The host's stars sit on the host's side: the first, unless the rows are turned.
    auto light = [](ui::Widget& side, std::int32_t stars) {
        // With 2 stars, indices 0 and 1 turn white and index 2 gets the off colour, so nothing
        // stays lit from the row's previous battle.
        for (int i = 0; i < 3; ++i) {
            auto* star = side.Find<ui::Image>("Star" + std::to_string(i));
            star->color = i < stars ? glm::vec4(1) : kStarOff;
        }
    };
    // The clamp only bounds the display; ResultOf compares the raw points.
    light(Side(invertData_ ? 1 : 0), std::clamp(battle_.HostVictoryPoints, 0, 3));
    light(Side(invertData_ ? 0 : 1), std::clamp(battle_.GuestVictoryPoints, 0, 3));
}

void PlayerHistoryItem::SetPlayerData() {
    ui::Widget& host = Side(invertData_ ? 1 : 0);
    ui::Widget& guest = Side(invertData_ ? 0 : 1);
    host.Find<ui::Label>("PlayerName")->SetText(battle_.HostNickName);
    host.Find<ui::Label>("PlayerCups")->SetText(std::to_string(battle_.HostRanking));
    guest.Find<ui::Label>("PlayerName")->SetText(battle_.GuestNickName);
    guest.Find<ui::Label>("PlayerCups")->SetText(std::to_string(battle_.GuestRanking));
}

void PlayerHistoryItem::SetPlayerSquad() {
    auto paint = [](ui::Widget& side, const std::string& name, const std::string& background,
                    const std::string& frame, const std::string& icon, const std::string& r,
                    const std::string& g, const std::string& b) {
        auto& label = *side.Find<ui::Label>("SquadName");
        auto& badge = *side.Find("BadgeContainer");
        const bool has = IsSquadName(name);
        label.SetActive(has);
        badge.SetActive(has);
        if (!has) return;
        label.SetText(name);
        PaintBadge(badge, background, frame, icon, r, g, b);
    };
    const auto& d = battle_;
    paint(Side(invertData_ ? 1 : 0), d.HostSquadName, d.HostSquadBackground, d.HostSquadFrame,
          d.HostSquadIcon, d.HostColorR, d.HostColorG, d.HostColorB);
    paint(Side(invertData_ ? 0 : 1), d.GuestSquadName, d.GuestSquadBackground, d.GuestSquadFrame,
          d.GuestSquadIcon, d.GuestColorR, d.GuestColorG, d.GuestColorB);
}

// Clears the row first, then fills it from the left with a separate counter. With three cards of
// which the second is unknown, the first and third take tiles 0 and 1 and leave no gap. Cards
// beyond the row's tiles are skipped.
void PlayerHistoryItem::SetCards() {
    auto fill = [](ui::Widget& side, const std::vector<protocol::DeckUnit>& units) {
        ui::Widget& row = *side.Find("Cards");
        for (std::size_t i = 0; i < row.ChildCount(); ++i)
            row.Child(i)->SetActive(false);
        const auto* catalogue = cards::Stores().units;
        std::size_t shown = 0;
        for (const auto& unit : units) {
            if (shown >= row.ChildCount() || unit.DeckIUnitID.empty()) continue;
            ui::Widget& tile = *row.Child(shown);
            const protocol::UnitData* data = nullptr;
            try {
                if (catalogue) data = &catalogue->GetUnitData(unit.DeckIUnitID);
            } catch (const std::exception&) {
                data = nullptr;  // a card this game does not know is left out
            }
            if (!data) continue;
            cards::ShowCardFace(tile, *data, false);
            tile.Find<ui::Label>("LevelText")->SetText(std::to_string(unit.Level));
            tile.SetActive(true);
            ++shown;
        }
    };
    // Here the data is swapped and the sides stay fixed, unlike in the setters above; the first
    // side still gets the local player's deck when they were the guest.
    fill(Side(0), invertData_ ? battle_.GuestUnits : battle_.HostUnits);
    fill(Side(1), invertData_ ? battle_.HostUnits : battle_.GuestUnits);
}

bool PlayerHistoryItem::ReplayOffered() const {
    const auto* session = cards::Stores().session;
    const auto* meta = cards::Stores().meta;
    // The battle's SimVersion has to equal the session's and an upload ID has to exist. These
    // checks come before specificTV_, so that flag overrides the configuration switches but not a
    // version mismatch or a missing recording.
    if (!session || battle_.SimVersion != session->SimVersion ||
        battle_.ReplayUploadID == protocol::kNoReplay || battle_.ReplayUploadID.empty())
        return false;
    if (specificTV_) return true;
    const auto* general = meta ? meta->GeneralGameConfig.get() : nullptr;
    if (!general) return false;
    return ombrelTV_ ? general->OmbrelReplaysEnabled : general->HistoryReplaysEnabled;
}

void PlayerHistoryItem::SetReplay() {
    const bool offered = ReplayOffered();
    root_->Find("ReplayButton")->SetActive(offered);
    root_->Find("NoReplayText")->SetActive(!offered);
    root_->Find("ShareButton")->SetActive(false);
}

void PlayerHistoryItem::SetTime() {
    auto& text = *root_->Find<ui::Label>("TimeText");
    if (!hasBattle_) return;
    const std::string age = AgeText(Clock::Current().UtcMilliseconds() - battle_.MatchTimeStamp);
    text.SetText(age);
    if (!age.empty()) text.SetActive(true);
}

void PlayerHistoryItem::GetPlayerInfo(bool firstSide) {
    // The first side is the guest's when the rows are turned.
    const bool host = firstSide != invertData_;
    const std::string id = host ? battle_.HostID : battle_.GuestID;
    // Copied for the callback, which does not capture this: the answer can arrive after the row
    // has been given another battle.
    const BattleHistoryData battle = battle_;
    const bool invert = invertData_;
    RequestProfile(id, [battle, invert](protocol::OtherPlayerProfileData& profile) {
        if (profile.PlayerID.find("BOT") == std::string::npos) return;
        // A bot that played as a person gets figures of a person of its strength.
        const auto* info = Info();
        profile.NickName = invert ? battle.HostNickName : battle.GuestNickName;
        profile.Ranking = invert ? battle.HostRanking : battle.GuestRanking;
        const float ranking = static_cast<float>(profile.Ranking);
        // The additions are truncated: a ranking of 1000 gives a maximum of 1140. For wins the
        // base is the local player's own count, so 50 becomes 56, because the added 13 percent is
        // cut to 6.
        profile.MaxRanking = profile.Ranking + static_cast<std::int32_t>(std::trunc(ranking * 0.14f));
        const std::int32_t wins = info ? info->Wins : 0;
        profile.Wins = wins + static_cast<std::int32_t>(std::trunc(static_cast<float>(wins) * 0.13f));
        profile.Donations = 0;
        const auto* player = cards::Stores().player;
        profile.CardsFound = player && player->playerUnits
                                 ? static_cast<std::int32_t>(player->playerUnits->UnlockedUnits.size())
                                 : 0;
    });
}

void PlayerHistoryItem::OnReplayClick() {
    auto* backend = cards::Stores().backend;
    if (!backend) return;
    auto& button = *root_->Find<ui::Button>("ReplayButton");
    button.interactable = false;
    // Numbers this request. The answer and the timeout below both carry the number, and whichever
    // finds it outdated does nothing.
    const std::uint64_t ask = ++replayAsk_;
    if (auto* loading = shell::LoadingScreenGUI::Find()) loading->SetActive(true);
    backend->DownloadReplay(battle_.ReplayUploadID,
                            backend::ReplyCallback<bool, std::optional<std::string>>(
                                *life_, [this, ask](bool ok, std::optional<std::string> replay) {
                                    if (ask != replayAsk_) return;
                                    OnReplayDownloadCompleted(ok, replay ? &*replay : nullptr);
                                }));
    // A tap held back by the client's repeat guard is never answered: give the button back.
    owner_.Tweening().Call(engine::TweenOwner(*life_), kReplayWaitSeconds, [this, ask] {
        if (ask == replayAsk_) OnReplayDownloadCompleted(false, nullptr);
    });
}

void PlayerHistoryItem::OnReplayDownloadCompleted(bool success, const std::string* replay) {
    // Moving the number on makes the other of answer and timeout stale, so one tap ends once.
    // After a timeout, an answer that comes later is ignored, even a successful one.
    ++replayAsk_;
    if (root_) root_->Find<ui::Button>("ReplayButton")->interactable = true;
    auto* loading = shell::LoadingScreenGUI::Find();
    if (!success || replay == nullptr || replay->empty()) {
        if (loading) loading->SetActive(false);
        cards::ShowMessage("REPLAY_ERROR");
        return;
    }
    // The first side watches: the guest when the rows are turned.
    const bool invertHost = invertData_ ? battle_.GuestSimID == 0 : battle_.HostSimID == 1;
    auto* launcher = match::MatchLauncher::Find();
    // On a successful launch the loading screen is left up; it is taken down here only when there
    // is no launcher or the launch fails.
    const bool launched = launcher && launcher->LaunchReplayGame(*replay, battle_, invertData_, invertHost);
    if (!launched && loading) loading->SetActive(false);
    cards::SendAnalytics("MAIN_WATCH_REPLAY",
                         {{"ReplayType", ombrelTV_ ? "OmbrelTV" : "Activity"}, {"DownloadSuccess", "true"}});
}

}  // namespace ombrel::social
