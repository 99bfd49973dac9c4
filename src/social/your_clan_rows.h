#pragma once
// The rows of the own squad's screen, shared by the files that make up that screen. A row is
// found again only by its ids, and reaches its widgets through weak references, so a row that a
// line, a kick or the end of the squad destroyed is simply not found by a late reply or timer.

#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "protocol/battle_replies.h"
#include "protocol/player_info.h"
#include "protocol/squad_records.h"
#include "social/squad_rules.h"
#include "social/your_clan_gui.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ombrel::social {

// One member or applicant row.
struct YourClanGUI::MemberRow {
    ui::WidgetRef<ui::Button> root;
    protocol::PlayerInfo info;
    bool pending = false;
    bool contextOpen = false;
    int place = 0;
};

// One chat row: a plain message, a notice, a card request, a member's open challenge or the
// result of a friendly battle.
struct YourClanGUI::ChatRow {
    using Kind = ChatKind;
    Kind kind = Kind::Message;
    ui::WidgetRef<ui::Widget> root;
    std::string sender;
    std::int64_t stamp = 0;
    std::string playerId;  // the member a tap selects; the requester or the challenger
    // A request row's state.
    protocol::ActiveRequests request;
    DonationState donation;
    bool disabled = false;
    bool sending = false;
    std::optional<engine::Tween> sendTimer;
    // A challenge's room, or a result's match; a challenge's opening time in engine seconds.
    std::string matchId;
    double startTime = 0;
    // A result's battle, once the server gave it, and which button asked for it.
    std::optional<protocol::BattleHistoryData> battle;
    bool fetching = false;
    bool replayClick = false;
};

}  // namespace ombrel::social
