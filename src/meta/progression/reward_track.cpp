/*
 * Draws the reward tiles of the event, horde and season pass tracks and carries a claim through to
 * its end. ConfigureReward sorts the item id into a reward type and dresses the tile; Collect then
 * either previews a chest or sends the claim, and a successful reply passes from the tile to its
 * track. ClaimChain takes such a reply, plays a chest opening where one is due, and finishes in
 * ContinueRewards, which counts the currencies, animates the tile and schedules the rebuild.
 * Claims() is the state shared between tiles: whether a claim is being given, and which season
 * pass chest popup was opened last.
 */
#include "meta/progression/reward_track.h"

#include "backend/backend_manager.h"
#include "core/enum_names.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "data/player_part.h"
#include "data/unit_db.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/color_changer.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/cards/card_look.h"
#include "meta/cards/chest_picture.h"
#include "meta/cards/currencies_reward_gui.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/mini_chest_popup.h"
#include "meta/cards/open_chest_gui.h"
#include "meta/progression/progression_services.h"

#include <algorithm>
#include <cctype>

namespace ombrel::progression {

using protocol::E_ChestType;

namespace {

// The horde's special units wear the legendary frame whatever their rarity.
bool IsHordeSpecialUnit(std::string_view id) {
    const auto* meta = cards::Services().meta;
    // Without the metadata no unit counts as special, and the frame falls back to the unit's own
    // rarity.
    if (meta == nullptr || !meta->HordeConfig) return false;
    const auto& specials = meta->HordeConfig->SpecialUnits;
    return std::any_of(specials.begin(), specials.end(),
                       [&](const auto& s) { return s.SpecialUnitID == id; });
}

glm::vec4 RarityTint(int index) {
    // The index is clamped before the cast, as a negative int turned into size_t would become a
    // huge index.
    const auto& c = data::UnitDB::RarityColors[static_cast<std::size_t>(std::clamp(index, 0, 3))];
    return {c.r, c.g, c.b, c.a};
}

// May be null, so callers test the result and choose their own default.
const protocol::PlayerInfo* Info() {
    return data::PlayerPart(cards::Services().player, &data::PlayerDB::playerInfo);
}

}  // namespace

// These names go into the analytics properties, so changing one changes the reported data. The
// return after the switch covers a value outside the enum.
std::string_view RewardTypeName(E_RewardType type) {
    switch (type) {
        case E_RewardType::CARD:
            return "CARD";
        case E_RewardType::SOFT_CURRENCY:
            return "SOFT_CURRENCY";
        case E_RewardType::HARD_CURRENCY:
            return "HARD_CURRENCY";
        case E_RewardType::CHEST:
            return "CHEST";
    }
    return "CHEST";
}

bool NamesOneUnit(std::string_view id) {
    // Unit ids come in either case ("RUSH_U", "automagun_u"), as the catalogue accepts them.
    for (std::size_t i = 0; i + 1 < id.size(); ++i) {
        if (id[i] != '_') continue;
        const char next = static_cast<char>(std::tolower(static_cast<unsigned char>(id[i + 1])));
        if (next == 'u' || next == 't') return true;
    }
    return false;
}

// The order of the tests decides. Random cards and named units come first, then the currencies,
// and whatever remains is a chest. "SOFT_CURRENCY" passes the unit test because a C follows its
// underscore.
E_RewardType RewardTypeOf(std::string_view id) {
    if (id.find("RANDOM") != std::string_view::npos || NamesOneUnit(id)) return E_RewardType::CARD;
    if (id.find("SOFT") != std::string_view::npos) return E_RewardType::SOFT_CURRENCY;
    if (id.find("HARD") != std::string_view::npos) return E_RewardType::HARD_CURRENCY;
    return E_RewardType::CHEST;
}

// The first word found wins, and the search is case-sensitive. -1 means that no rarity is named,
// which ConfigureReward takes as one particular unit.
int RarityWordIndex(std::string_view id) {
    if (id.find("COMMON") != std::string_view::npos) return 0;
    if (id.find("RARE") != std::string_view::npos) return 1;
    if (id.find("EPIC") != std::string_view::npos) return 2;
    if (id.find("LEGENDARY") != std::string_view::npos) return 3;
    return -1;
}

E_EventRewardStatus EventTileStatus(bool collected, int wins, int index) {
    if (collected) return E_EventRewardStatus::COLLECTED;
    // Tiles count from 0 and wins from 1: with 3 wins, tiles 0, 1 and 2 are claimable and tile 3
    // is pending.
    return wins - 1 >= index ? E_EventRewardStatus::COMPLETED : E_EventRewardStatus::PENDING;
}

TrackClaims& Claims() {
    // Created on first use and kept for the whole run, so every tile works with the same object.
    static TrackClaims claims;
    return claims;
}

// ---- the tile

EventRewardContainer::EventRewardContainer(engine::Component& owner, ui::Widget& root,
                                           RewardTrackOwner& track)
    : owner_(owner), root_(root), track_(track) {
    // Parts are looked up by name within this tile. CompletedGO, CollectedGO, RewardImage,
    // RewardPicture and RewardAmmount are later used without a null check, so the layout must
    // provide them; FrameImage, ShineEffect and the tooltip may be absent.
    CompletedGO = root.Find("CompletedGO");
    CollectedGO = root.Find("CollectedGO");
    RewardImage = root.Find("RewardImage");
    RewardPicture = root.Find<ui::Image>("RewardPicture");
    UnitPortrait = root.Find("UnitPortrait");
    FrameImage = root.Find<ui::Image>("FrameImage");
    RewardAmmount = root.Find<ui::Label>("RewardAmmount");
    ShineEffect = root.Find("ShineEffect");
    if (ui::Widget* tooltip = root.Find("ChestTooltip")) {
        miniChestPopup = std::make_unique<cards::MiniChestPopup>(owner, *tooltip);
        tooltip->SetActive(false);
    }
    // The tile reacts to clicks only if its root is itself a button. The handler is bound to the
    // owner's life, not to the tile's.
    if (auto* button = dynamic_cast<ui::Button*>(&root))
        button->onClick.Add(owner.Life(), [this] { Collect(); });
}

EventRewardContainer::~EventRewardContainer() {
    // The shared record holds a raw pointer to this tile's popup, which is about to be destroyed.
    // Without this, the next click on a season pass chest would try to close a dead popup.
    if (Claims().passOpenedPopup == miniChestPopup.get()) Claims().passOpenedPopup = nullptr;
}

std::string EventRewardContainer::AmountText() const {
    return RewardAmmount ? RewardAmmount->Text() : "";
}

// Tiles can be configured again, so each look is reset before the new one is applied. Event tiles
// work out their status here. For other origins SetStatus must come first: the unit branch reads
// currentStatus, and a later SetStatus would hide the frame, and CompletedGO too unless the tile
// is claimable.
void EventRewardContainer::ConfigureReward(const protocol::EventReward& reward, int i,
                                           E_RewardOrigin origin) {
    rewardOrigin = origin;
    rewardData = reward;
    RewardAmmount->SetText(std::to_string(reward.ItemAmount));
    // A legendary card may have left a colour cycle running on this picture; it has to stop before
    // the colour returns to white, or it would go on tinting the next reward.
    ui::StopColorCycle(*RewardPicture, 0);
    RewardPicture->color = glm::vec4(1);
    if (origin == E_RewardOrigin::EVENT) {
        const auto* player = cards::Services().player;
        const int wins = player && player->playerEvents ? player->playerEvents->CurrentEventWin : 0;
        SetStatus(EventTileStatus(reward.Collected, wins, i));
    }
    index = i;
    const std::string& id = reward.ItemID;
    type = RewardTypeOf(id);
    specificUnit = false;
    RewardImage->SetActive(true);
    RewardPicture->SetActive(type != E_RewardType::CHEST);
    if (ui::Widget* art = RewardImage->Find("ChestArt")) art->SetActive(false);
    if (ui::Widget* sprite = RewardImage->Find("ChestSprite")) sprite->SetActive(false);
    switch (type) {
        case E_RewardType::CARD: {
            RewardPicture->sprite = "cards/back2";
            const int rarity = RarityWordIndex(id);
            // An id with a rarity word, such as "RANDOM_EPIC", shows the card back tinted in that
            // rarity and needs no lookup in the catalogue.
            if (rarity >= 0) {
                RewardPicture->color = RarityTint(rarity);
                // A legendary card glows through the rarity colours.
                if (rarity == 3) ui::StartColorCycle(*RewardPicture, 0);
                break;
            }
            // One named unit: its card, greyed until reached, framed by its rarity.
            specificUnit = true;
            RewardImage->SetActive(false);
            // Switched on even for a pending unit, against what SetStatus chose, which is why the
            // glow and ribbon are set separately below.
            CompletedGO->SetActive(true);
            const auto* units = cards::Services().units;
            const protocol::UnitData* unit = nullptr;
            // A unit the catalogue can't supply leaves the pointer null: the portrait isn't
            // redrawn and the frame falls back to the common one, unless the id is a horde
            // special.
            try {
                if (units) unit = &units->GetUnitData(id);
            } catch (const std::exception&) {
            }
            const protocol::E_CardRarity unitRarity =
                unit ? unit->RarityEnum : protocol::E_CardRarity::COMMON;
            UnitPortrait->SetActive(true);
            if (unit)
                cards::ShowCardFace(*UnitPortrait, *unit, currentStatus == E_EventRewardStatus::PENDING);
            // The portrait shows whatever the state; the glow and the claim ribbon only when claimable.
            const bool claimable = currentStatus == E_EventRewardStatus::COMPLETED;
            // The glow is found by position, so it must remain the first child of CompletedGO.
            if (ui::Widget* glow = CompletedGO->Child(0)) glow->SetActive(claimable);
            if (ui::Widget* ribbon = CompletedGO->Find("ClaimRibbon")) ribbon->SetActive(claimable);
            RewardAmmount->SetText("x" + std::to_string(reward.ItemAmount));
            if (FrameImage) {
                FrameImage->SetActive(true);
                const bool special = IsHordeSpecialUnit(id);
                const bool turret = unit && unit->TypeEnum == protocol::E_UnitType::TURRET;
                FrameImage->sprite =
                    cards::FrameSprite(special ? protocol::E_CardRarity::LEGENDARY : unitRarity, turret);
            }
            break;
        }
        case E_RewardType::SOFT_CURRENCY:
            RewardPicture->sprite = "currency/gold_pack3";
            break;
        case E_RewardType::HARD_CURRENCY:
            RewardPicture->sprite = "currency/cores_pack6";
            break;
        case E_RewardType::CHEST: {
            // An id that matches no chest type is drawn as a wooden chest. The popup data is then
            // fetched for that same type, at the player's arena or at arena 1 when the player's
            // info is missing.
            const auto chest = EnumFromName<E_ChestType>(id).value_or(E_ChestType::WOODEN);
            cards::ShowChest(*RewardImage, chest, false);
            if (miniChestPopup && cards::Services().meta) {
                const auto* info = Info();
                miniChestPopup->SetPopupData(
                    cards::Services().meta->GetChestMetaData(chest, info ? info->CurrentArena : 1, false),
                    E_ChestType::NONE, true);
            }
            break;
        }
    }
    // Clears the portrait a previous reward may have left when the tile no longer stands for a
    // named unit.
    if (UnitPortrait && !specificUnit) UnitPortrait->SetActive(false);
}

// Hides all the state widgets first and then shows those of the new status, so the result doesn't
// depend on the previous one.
void EventRewardContainer::SetStatus(E_EventRewardStatus status) {
    currentStatus = status;
    if (FrameImage) FrameImage->SetActive(false);
    CompletedGO->SetActive(false);
    CollectedGO->SetActive(false);
    RewardAmmount->SetActive(false);
    if (ShineEffect) ShineEffect->SetActive(false);
    switch (status) {
        case E_EventRewardStatus::PENDING:
            RewardAmmount->SetActive(true);
            break;
        case E_EventRewardStatus::COMPLETED:
            CompletedGO->SetActive(true);
            RewardAmmount->SetActive(true);
            if (ShineEffect) ShineEffect->SetActive(true);
            // Glow and ribbon are switched on explicitly because ConfigureReward may have turned
            // them off while this tile showed a pending unit.
            if (ui::Widget* glow = CompletedGO->Child(0)) glow->SetActive(true);
            if (ui::Widget* ribbon = CompletedGO->Find("ClaimRibbon")) ribbon->SetActive(true);
            break;
        case E_EventRewardStatus::COLLECTED:
            CollectedGO->SetActive(true);
            break;
    }
    // The claimable and collected looks dim or light the reward beneath them.
    RewardImage->alpha = status == E_EventRewardStatus::COLLECTED ? 0.45f : 1.0f;
}

// A click claims the reward only if the tile is completed and no other claim is being given out.
// Otherwise it toggles the chest preview and, on a pending season pass tile, says what is missing.
// Further clicks are ignored while a request is under way.
void EventRewardContainer::Collect() {
    if (collecting) return;
    const bool seasonPass =
        rewardOrigin == E_RewardOrigin::SEASON_PASS_FREE || rewardOrigin == E_RewardOrigin::SEASON_PASS_PREM;
    if (currentStatus != E_EventRewardStatus::COMPLETED || Claims().AnyGiving()) {
        if (type == E_RewardType::CHEST && miniChestPopup) {
            if (seasonPass) {
                // Season pass tiles share one open popup. Clicking another chest closes the
                // recorded one before opening its own; clicking the same chest again just closes
                // it and clears the record.
                cards::MiniChestPopup* opened = Claims().passOpenedPopup;
                if (opened) opened->CloseChestPopup();
                if (opened == miniChestPopup.get()) {
                    Claims().passOpenedPopup = nullptr;
                    return;
                }
                Claims().passOpenedPopup = miniChestPopup.get();
                miniChestPopup->OpenChestPopup();
            } else if (miniChestPopup->Visible()) {
                miniChestPopup->CloseChestPopup();
            } else {
                miniChestPopup->OpenChestPopup();
            }
        }
        if (currentStatus == E_EventRewardStatus::PENDING) {
            if (rewardOrigin == E_RewardOrigin::SEASON_PASS_PREM) {
                const auto* info = Info();
                // A premium tile asks for more stars if the player owns the pass and otherwise
                // offers the pass. Missing player info counts as not owning it.
                cards::ShowMessage(info && info->SeasonPass ? "SEASON_PASS_STARS" : "SEASON_PASS_GET");
            } else if (rewardOrigin == E_RewardOrigin::SEASON_PASS_FREE) {
                cards::ShowMessage("SEASON_PASS_STARS");
            }
        }
        return;
    }
    auto* backend = cards::Services().backend;
    if (backend == nullptr || rewardOrigin == E_RewardOrigin::NONE) return;
    // Set after the last early return, so that a click that sends nothing can't leave the tile
    // locked. OnRewardCollected clears it on either outcome.
    collecting = true;
    backend::ReplyCallback<bool, protocol::EventRewardOutputData> done{
        owner_.Life(),
        [this](bool ok, const protocol::EventRewardOutputData& reply) { OnRewardCollected(ok, reply); }};
    switch (rewardOrigin) {
        case E_RewardOrigin::SEASON_PASS_FREE:
        case E_RewardOrigin::SEASON_PASS_PREM:
            // The second argument picks the lane: 1 for premium, 0 for free.
            backend->GetSeasonReward(index, rewardOrigin == E_RewardOrigin::SEASON_PASS_PREM ? 1 : 0,
                                     std::move(done));
            cards::SendAttributionEvent("ClaimedPass");
            break;
        case E_RewardOrigin::HORDE:
            backend->GetHordeReward(index, std::move(done));
            break;
        case E_RewardOrigin::EVENT:
            backend->GetEventReward(index, std::move(done));
            break;
        case E_RewardOrigin::NONE:
            break;
    }
}

void EventRewardContainer::OnRewardCollected(bool success, const protocol::EventRewardOutputData& reply) {
    // Cleared before the success test, so a refused claim can be tried again: the status hasn't
    // changed and the tile is still claimable.
    collecting = false;
    if (!success) return;
    cards::MenuServices::Properties properties{{"Item_Type", std::string(RewardTypeName(type))},
                                               {"Item_Ammount", AmountText()},
                                               {"Index", std::to_string(index)}};
    if (rewardOrigin == E_RewardOrigin::EVENT) {
        const auto* player = cards::Services().player;
        if (player && player->playerEvents) {
            properties["CurrentLoses"] = std::to_string(player->playerEvents->CurrentEventLoses);
            properties["CurrentWins"] = std::to_string(player->playerEvents->CurrentEventWin);
            properties["CurrentWinStreak"] = std::to_string(player->playerEvents->CurrentEventWinStreak);
        }
        cards::SendAnalytics("MAIN_EVENT_REWARD_COLLECTED", properties);
    } else if (rewardOrigin != E_RewardOrigin::HORDE) {
        properties["SeasonPass"] = rewardOrigin == E_RewardOrigin::SEASON_PASS_PREM ? "true" : "false";
        cards::SendAnalytics("MAIN_SEASONPASS_REWARD_COLLECTED", properties);
    }
    // The track is told last, so nothing here touches the tile once the track has taken over.
    track_.OnRewardCollected(true, reply, *this);
}

// ---- the chain

ClaimChain::ClaimChain(engine::Component& owner, bool* giving, float punchSeconds,
                       std::function<void()> rebuild)
    : owner_(owner), giving_(giving), punch_(punchSeconds), rebuild_(std::move(rebuild)) {}

// Stores the reply and the tile for the later steps, then takes one of three routes. A unit goes
// to the opening as a card, a currency goes straight to ContinueRewards, and a chest first has its
// contents fetched.
void ClaimChain::OnRewardCollected(bool success, const protocol::EventRewardOutputData& reply,
                                   ui::Widget& tile) {
    if (!success) return;
    substractingCurrencies = false;
    outputData = reply;
    punchingScale = &tile;
    if (giving_) *giving_ = true;
    // Tested before the item's name because a RANDOM item can come back with a unit, which has to
    // be shown in the opening. A RANDOM item that gets past this point carried no unit id.
    if (!reply.UnitRewarded.UnitRewardID.empty()) {
        openingChest = E_ChestType::NONE;
        substractingCurrencies = true;
        OpenChestGUI(true, cards::WonCardChest(reply.UnitRewarded));
        return;
    }
    const std::string_view item = EnumName(reply.ItemIDEnum);
    if (item.find("CURRENCY") != std::string_view::npos || item.find("RANDOM") != std::string_view::npos) {
        ContinueRewards();
        return;
    }
    // The claim names a chest; its contents come from the chest's own opening, owed to the track.
    openingChest = EnumFromName<E_ChestType>(item).value_or(E_ChestType::NONE);
    substractingCurrencies = true;
    auto* backend = cards::Services().backend;
    // An item that names no chest, or a missing backend, skips the opening and still counts the
    // currencies in the stored reply.
    if (backend == nullptr || openingChest == E_ChestType::NONE) {
        ContinueRewards();
        return;
    }
    backend->GetChestOpenRewards(
        protocol::E_ChestFamily::EVENT, openingChest, -1, false,
        {owner_.Life(),
         [this](bool ok, const protocol::ChestRewardOutputData& contents) { OpenChestGUI(ok, contents); }});
}

// Runs both for a won card, with openingChest at NONE, and for fetched chest contents. The
// callback for the closing screen is tied to the owner's life, since it calls back into this
// chain.
void ClaimChain::OpenChestGUI(bool success, protocol::ChestRewardOutputData contents) {
    if (!success) return;
    if (auto* screen = cards::Screens().openChest) {
        screen->OpenGUI(std::move(contents), openingChest, Tie(owner_.Life(), [this] { ContinueRewards(); }));
        cards::RefreshAllData();
        return;
    }
    // Without the chest opening in the scene the reward still lands, and the chain goes on.
    cards::RefreshAllData();
    ContinueRewards();
}

// The common end of all routes. With a tile, the punch runs first and the rebuild follows after a
// further delay of the same length; at 0.3 seconds that is about 0.6 in total. Without a tile only
// the delay applies.
void ClaimChain::ContinueRewards() {
    if (outputData)
        CountRewardCurrencies(outputData->HardCurrencyAmount, outputData->SoftCurrencyAmount,
                              substractingCurrencies);
    cards::PlayUISound(protocol::E_UISound::STORE_PURCHASE);
    // Captures just `this`, so the copy handed to OnComplete stays usable after this method has
    // returned.
    auto rebuild = [this] { owner_.Tweening().Call(owner_, punch_, [this] { rebuild_(); }); };
    if (punchingScale == nullptr) {
        rebuild();
        return;
    }
    ui::Widget& tile = *punchingScale;
    // Finishes any tween still running on the tile, so the new punch starts from a settled scale
    // and not from the middle of an earlier one.
    owner_.Tweening().Complete(&tile);
    owner_.Tweening().PunchScale(owner_, tile, glm::vec2(0.1f), punch_, 0, 1).OnComplete(rebuild);
    // A flare over the tile and the amount rising from it, so a claim feels like one.
    if (ui::Widget* burst = tile.Find("ClaimBurst")) {
        // An earlier claim leaves the flare hidden, faded to 0 and grown to 1.5, so all three
        // values are set back before it plays again.
        burst->SetActive(true);
        burst->alpha = 1;
        burst->rect.scale = glm::vec2(0.3f);
        owner_.Tweening().Rotate(owner_, *burst, {0, 0, 90}, 0.8f);
        owner_.Tweening().Scale(owner_, *burst, glm::vec2(1.5f), 0.8f);
        owner_.Tweening().Fade(owner_, *burst, 0.0f, 0.8f).OnComplete([burst] { burst->SetActive(false); });
    }
    auto* rising = tile.Find<ui::Label>("ClaimFloat");
    if (rising && outputData) {
        // One amount is shown, with soft currency taking precedence: 50 soft and 5 hard show "+50"
        // in the soft colour. When both are zero, as with a plain chest or card, nothing rises.
        const std::int32_t amount = outputData->SoftCurrencyAmount > 0   ? outputData->SoftCurrencyAmount
                                    : outputData->HardCurrencyAmount > 0 ? outputData->HardCurrencyAmount
                                                                         : 0;
        if (amount > 0) {
            rising->SetText("+" + std::to_string(amount));
            rising->color = outputData->SoftCurrencyAmount > 0 ? glm::vec4(1.0f, 0.85f, 0.29f, 1)
                                                               : glm::vec4(0.88f, 0.36f, 1, 1);
            rising->SetActive(true);
            rising->alpha = 1;
            const glm::vec2 from{0, 40};
            rising->rect.position = from;
            // Rises from 40 to 160, fast at first, while the fade below starts slowly. Halfway
            // through, the label has covered 105 of its 120 units and is still at 0.875 alpha, so
            // the number stays readable for most of its way.
            owner_.Tweening()
                .Move(owner_, *rising, from + glm::vec2(0, 120), 1.0f)
                .SetEase(engine::Ease::OutCubic);
            owner_.Tweening()
                .Fade(owner_, *rising, 0.0f, 1.0f)
                .SetEase(engine::Ease::InCubic)
                .OnComplete([rising] { rising->SetActive(false); });
        }
    }
}

}  // namespace ombrel::progression
