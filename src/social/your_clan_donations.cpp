// The own squad's card requests and donations: the request rows in the chat with what each
// member may still give, the batch of clicks sent as one donation and the donor's thanks, the
// banner of cards received, and the pop-up that picks the card to ask for.

#include "social/your_clan_gui.h"
#include "social/your_clan_kit.h"
#include "social/your_clan_rows.h"

#include "backend/backend_manager.h"
#include "core/enum_names.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/cards/card_look.h"
#include "meta/cards/currencies_reward_gui.h"
#include "meta/cards/level_up_gui.h"
#include "meta/cards/menu_services.h"
#include "protocol/squad_records.h"
#include "shell/analytics_manager.h"
#include "shell/audio_manager.h"
#include "shell/game_services.h"
#include "shell/main_menu_controller.h"
#include "shell/main_menu_scroll_actions.h"
#include "shell/messaging_gui.h"
#include "shell/text_format.h"

#include <algorithm>
#include <stdexcept>

namespace ombrel::social {

using namespace your_clan;

namespace {

// The rarity a card's request and donation are reported with.
std::string RarityOf(const std::string& unitId) {
    // An id that is not in the catalogue is reported as "NONE" instead of holding up the event.
    const auto& units = Services().Units().UnitsData();
    auto unit = std::find_if(units.begin(), units.end(), [&](const auto& u) { return u.ID == unitId; });
    return unit == units.end() ? "NONE" : std::string(EnumName(unit->RarityEnum));
}

// A name inside the banner's coloured text can open no tag of its own (nicknames hold no '<'
// anyway; one that did would show a look-alike).
std::string Plain(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<')
            out += "\u2039";
        else
            out += c;
    }
    return out;
}

using shell::E_Messages;

}  // namespace

// Builds the row and leaves its numbers to UpdateDonateRow. The handlers keep the player's id, not
// the row, and look the row up on each click, so a row that was removed or replaced in the
// meantime is never reached through an old pointer.
void YourClanGUI::AddRequestRow(const std::string& name, const std::string& playerId) {
    auto row = std::make_unique<ChatRow>();
    auto& root = chatContent_->Add(GetLayout().Instantiate("DonateRow"));
    row->root = &root;
    row->kind = ChatRow::Kind::Request;
    row->playerId = playerId;
    root.Find<ui::Label>("playerText")->SetText(name);
    root.Find<ui::Button>("donateButton")->onClick.Add(Life(), [this, playerId] {
        OnDonateButtonClick(playerId);
    });
    root.Find<ui::Button>("infoButton")->onClick.Add(Life(), [this, playerId] {
        for (auto& r : chat_)
            if (r->kind == ChatRow::Kind::Request && r->playerId == playerId && r->root) {
                auto* box = r->root->Find("ContextMenu");
                // The state is read before the other menus are closed. Read afterwards, an open
                // box would already look closed, and the click meant to close it would open it
                // again.
                const bool open = !box->Active();
                if (open) CloseAllContextMenus(true);
                box->SetActive(open);
                PlayClick();
            }
    });
    // The row is stored before it is filled in, since filling may queue a removal that finds the
    // row by searching chat_.
    chat_.push_back(std::move(row));
    UpdateDonateRow(*chat_.back());
}

// Does nothing if the player has no request row. Erasing changes chat_, so this must not be called
// from inside a loop over it, and references to the removed row end here.
void YourClanGUI::RemoveRequestCard(const std::string& playerId) {
    auto it = std::find_if(chat_.begin(), chat_.end(), [&](const auto& r) {
        return r->kind == ChatRow::Kind::Request && r->playerId == playerId;
    });
    if (it == chat_.end()) return;
    // A removed row's unsent batch goes with it: it must never donate to a later request.
    if ((*it)->sendTimer) (*it)->sendTimer->Kill();
    if ((*it)->root) (*it)->root->Destroy();
    chat_.erase(it);
}

// The ids are gathered first and each row is then looked up afresh, so the outer loop does not
// depend on chat_ keeping its shape while rows are updated.
void YourClanGUI::RefreshAllDonates() {
    std::vector<std::string> requesters;
    for (const auto& row : chat_)
        if (row->kind == ChatRow::Kind::Request) requesters.push_back(row->playerId);
    for (const auto& id : requesters)
        for (auto& row : chat_)
            if (row->kind == ChatRow::Kind::Request && row->playerId == id) {
                UpdateDonateRow(*row);
                break;
            }
}

void YourClanGUI::SetDonationInfoTimers(const std::string& timeText) {
    const std::string text = shell::FormatText(Term("ClansTexts/donation_resets"), {timeText});
    for (const auto& row : chat_) {
        if (row->kind != ChatRow::Kind::Request) continue;
        if (ui::Widget* root = row->root.Get())
            if (auto* label = root->Find<ui::Label>("ContextTimeText")) label->SetText(text);
    }
}

// Refills a request row from the squad record, the player's cards and the arena limits, then works
// out whether the local player may give. It runs when the row is made and again after each
// donation, so it must keep the clicks that are not yet sent. It needs both a squad and a living
// widget.
void YourClanGUI::UpdateDonateRow(ChatRow& row) {
    auto* squad = Squad();
    ui::Widget* root = row.root.Get();
    if (!squad || !root) return;
    // If the record no longer lists the request, the row keeps the copy it read last.
    for (const auto& request : squad->ActiveRequests)
        if (request.PlayerID == row.playerId) row.request = request;
    auto& services = Services();
    const auto& units = services.Units().UnitsData();
    auto unit =
        std::find_if(units.begin(), units.end(), [&](const auto& u) { return u.ID == row.request.UnitID; });
    const protocol::PlayerUnitData* owned = nullptr;
    if (auto& cards = services.Player().playerUnits)
        for (const auto& card : cards->UnlockedUnits)
            if (card.UnitID == row.request.UnitID) owned = &card;
    if (unit != units.end()) cards::ShowCardFace(*root->Find("cardItem"), *unit, false);
    // The copies held, against what the next upgrade of the card takes.
    std::string copies = "0";
    if (owned) {
        copies = std::to_string(owned->UnitAmount);
        if (unit != units.end()) {
            try {
                // A negative cost adds no second number. With 12 copies held and 50 needed the
                // text reads "12/50", otherwise just "12".
                const int needed = services.Meta().GetUpgradeCost(unit->RarityEnum, owned->UnitLevel);
                if (needed >= 0) copies += "/" + std::to_string(needed);
            } catch (const std::out_of_range&) {
                // No upgrade table for this card: the count alone.
            }
        }
    }
    root->Find<ui::Label>("youHaveText")->SetText(shell::FormatText(Term("ClansTexts/you_have"), {copies}));
    // At least 1, so that a request for zero cards does not divide by zero in the fill amount.
    const int requested = std::max(1, row.request.RequestedAmount);
    root->Find<ui::Label>("donatedText")
        ->SetText(std::to_string(row.request.ReceivedAmount) + "/" +
                  std::to_string(row.request.RequestedAmount));
    root->Find<ui::Image>("donatedImage")
        ->SetFillAmount(static_cast<float>(row.request.ReceivedAmount) / static_cast<float>(requested));
    // A filled request needs no row any more. A request for zero cards counts as filled too, since
    // 0 >= 0.
    if (row.request.ReceivedAmount >= row.request.RequestedAmount) {
        const std::string id = row.playerId;
        // The removal is queued instead of done here, because callers such as RefreshAllDonates
        // are still walking chat_ and hold a reference to this row.
        Tweening().Call(*this, 0.0f, [this, id] { RemoveRequestCard(id); });
        return;
    }
    auto& info = services.Player().playerInfo;
    const auto* limits = services.Meta().SquadsConfigData ? LimitsForArena(*services.Meta().SquadsConfigData,
                                                                           info ? info->CurrentArena : 0)
                                                          : nullptr;
    auto& d = row.donation;
    // The unsent batch is the one value that no record holds. It is carried over the reset, or
    // clicks made just before a refresh would be lost.
    const int batch = d.batch;
    d = {};
    d.batch = batch;
    d.ownRequest = row.playerId == OwnId();
    d.owned = owned ? owned->UnitAmount : 0;
    // A card that is missing from the catalogue is treated as common.
    d.common = unit == units.end() || unit->RarityEnum == protocol::E_CardRarity::COMMON;
    d.requested = row.request.RequestedAmount;
    d.received = row.request.ReceivedAmount;
    // All entries of the local player are added up, so several donations to one request count
    // together against the limit.
    for (const auto& donor : row.request.Donators)
        if (donor.PlayerID == OwnId()) d.alreadyGiven += donor.DonatedAmount;
    // Without limits this is 0, and InitialStatus then finds 0 given >= 0 allowed. The row is
    // greyed as MAX_CARDS_SLOT unless an earlier reason, such as the player's own request or no
    // copies, applies.
    d.perRequestLimit = limits ? (d.common ? limits->MaxDonationCommon : limits->MaxDonationRare) : 0;
    d.dailyUsed = squad->DailyDonatedCards;
    d.dailyLimit = limits ? limits->MaxDonationLimit : 0;
    auto* qty = root->Find<ui::Label>("donatedCardQtyText");
    qty->SetText(d.alreadyGiven > 0 ? "x" + std::to_string(d.alreadyGiven) : "");
    root->Find<ui::Label>("ContextText")
        ->SetText(shell::FormatText(Term("ClansTexts/donation_info"),
                                    {std::to_string(d.dailyUsed) + "/" + std::to_string(d.dailyLimit)}));
    const DonateStatus status = InitialStatus(d);
    if (status != DonateStatus::ACTIVE) SetUnabled(row, status);
}

// Turns a row off and swaps its click from donating to explaining why. The button still takes
// clicks, so the player can learn the reason. The disabled flag is what OnDonateButtonClick tests.
void YourClanGUI::SetUnabled(ChatRow& row, DonateStatus status) {
    ui::Widget* root = row.root.Get();
    if (!root) return;
    row.disabled = true;
    auto* button = root->Find<ui::Button>("donateButton");
    button->grey = true;
    if (auto* image = root->Find<ui::Image>("FrameImage")) image->grey = true;
    root->Find<ui::Widget>("selfItem")->SetActive(status == DonateStatus::OWN_DONATION);
    // The donate handler must go before the message handler is added, or one click would do both.
    button->onClick.Clear();
    E_Messages message = E_Messages::NONE;
    switch (status) {
        case DonateStatus::OWN_DONATION:
            message = E_Messages::SQUAD_DONATE_OWN;
            break;
        case DonateStatus::NO_CARDS:
            message = E_Messages::SQUAD_DONATE_NOCARDS;
            break;
        case DonateStatus::MAX_CARDS_SLOT:
            message = E_Messages::SQUAD_DONATE_MAXCARDS_SLOT;
            break;
        case DonateStatus::MAX_CARDS_DAILY:
            message = E_Messages::SQUAD_DONATE_MAXCARDS_DAILY;
            break;
        default:
            break;
    }
    // The message is copied into the handler. A status without a message leaves just the click
    // sound.
    button->onClick.Add(Life(), [message] {
        PlayClick();
        if (message != E_Messages::NONE) shell::MessagingGUI::ShowMessage(message);
    });
}

// Each accepted click adds one card to the row's batch and starts the wait again; nothing is sent
// from here. Clicks are ignored while the row is disabled, while a batch is on its way, or once
// the widget is gone.
void YourClanGUI::OnDonateButtonClick(const std::string& requesterId) {
    auto it = std::find_if(chat_.begin(), chat_.end(), [&](const auto& r) {
        return r->kind == ChatRow::Kind::Request && r->playerId == requesterId;
    });
    if (it == chat_.end() || (*it)->disabled || (*it)->sending || !(*it)->root) return;
    ChatRow& row = **it;
    const ClickResult result = Click(row.donation);
    ui::Widget* root = row.root.Get();
    // A refused click leaves the batch as it was, so the wait from an earlier click keeps running
    // and those cards still go out.
    if (!result.accepted) {
        if (result.after == DonateStatus::MAX_CARDS_SLOT)
            shell::MessagingGUI::ShowMessage(E_Messages::SQUAD_DONATE_MAXCARDS_SLOT);
        else if (result.after == DonateStatus::MAX_CARDS_DAILY)
            shell::MessagingGUI::ShowMessage(E_Messages::SQUAD_DONATE_MAXCARDS_DAILY);
        if (result.after != DonateStatus::NONE) SetUnabled(row, result.after);
        return;
    }
    PlayClick();
    // Shows sent and unsent cards together: 2 given before and 1 clicked now read "x3".
    root->Find<ui::Label>("donatedCardQtyText")
        ->SetText("x" + std::to_string(row.donation.alreadyGiven + row.donation.batch));
    // A filled request is no fault of the donor's, so the button just stops reacting. The other
    // reasons grey the row and explain themselves on a click.
    if (result.after == DonateStatus::NONE)
        root->Find<ui::Button>("donateButton")->interactable = false;
    else if (result.after != DonateStatus::ACTIVE)
        SetUnabled(row, result.after);
    // Each click replaces the timer of the one before, so clicks at 0, 0.3 and 0.6 s end in one
    // donation of three cards at 1.1 s. The timer is started even if this click has just greyed
    // the row, since the last accepted card must go out too; SendDonation does not test the
    // disabled flag.
    if (row.sendTimer) row.sendTimer->Kill();
    // The batch goes 0.5 s after the last click; the timer dies with the row.
    row.sendTimer = Tweening().Call(engine::TweenOwner(root->Life()), 0.5f,
                                    [this, requesterId] { SendDonation(requesterId); });
    row.sendTimer->SetUnscaled();
}

// Runs when the clicks have stopped. The row is looked up by id, and without a row or a batch
// nothing is sent.
void YourClanGUI::SendDonation(const std::string& requesterId) {
    auto it = std::find_if(chat_.begin(), chat_.end(), [&](const auto& r) {
        return r->kind == ChatRow::Kind::Request && r->playerId == requesterId;
    });
    if (it == chat_.end() || (*it)->donation.batch <= 0) return;
    ChatRow& row = **it;
    const int amount = row.donation.batch;
    // The button stays off from the send to the reply, so a batch is never sent twice.
    row.sending = true;
    if (auto* root = row.root.Get()) root->Find<ui::Button>("donateButton")->interactable = false;
    shell::AnalyticsManager::sendEvent("SQUAD_CARD_DONATION", {{"unitId", row.request.UnitID},
                                                               {"rarity", RarityOf(row.request.UnitID)},
                                                               {"quantity", std::to_string(amount)}});
    // The row is searched for again because it may have been removed while the donation was under
    // way. Whatever the outcome, the batch is set to zero; on success the refresh then reads the
    // new amounts from the records.
    auto done = [this, requesterId](bool ok, const protocol::UnitDonatedOutputData& reply) {
        auto found = std::find_if(chat_.begin(), chat_.end(), [&](const auto& r) {
            return r->kind == ChatRow::Kind::Request && r->playerId == requesterId;
        });
        if (found != chat_.end()) {
            (*found)->sending = false;
            (*found)->donation.batch = 0;
            if (auto* root = (*found)->root.Get())
                root->Find<ui::Button>("donateButton")->interactable = true;
        }
        if (!ok) return;
        if (hub_) hub_->RefreshAllData();
        // This goes before the rewards so that they appear over fresh numbers. If the donation
        // filled the request, its row's removal is only queued, so DonationRewards can still find
        // it.
        RefreshAllDonates();
        DonationRewards(requesterId, reply);
    };
    Services().Backend().DonateUnit(requesterId, amount, {Life(), done});
    // A donation dropped as a repeat gets no answer: the batch waits for the next click.
    Tweening()
        .Call(engine::TweenOwner(row.root->Life()), 1.0f,
              [this, requesterId] {
                  for (auto& r : chat_)
                      if (r->kind == ChatRow::Kind::Request && r->playerId == requesterId && r->sending) {
                          r->sending = false;
                          if (auto* root = r->root.Get())
                              root->Find<ui::Button>("donateButton")->interactable = !r->disabled;
                      }
              })
        .SetUnscaled();
}

// A donor's thanks: a new level opens its screen, which flies its own rewards in; otherwise the
// experience and gold fly into the top bar and the cards given rise over the row.
void YourClanGUI::DonationRewards(const std::string& requesterId,
                                  const protocol::UnitDonatedOutputData& reply) {
    if (reply.PlayerLevelUp) {
        // The rewards are copied into the handler because the reply is a reference that may be
        // gone when the queued call runs.
        Tweening().Call(
            *this, 0.0f, [soft = reply.LevelUpSoftCurrencyReward, hard = reply.LevelUpHardCurrencyReward] {
                if (auto* levelUp = cards::Screens().levelUp) levelUp->OpenGUI(true, soft, hard);
                shell::AudioManager::Instance().PlayOneShot(protocol::E_UISound::PLAYER_LEVEL_UP, 0.4f);
            });
        return;
    }
    if (auto* counters = cards::Screens().currencies) {
        if (reply.IncreasedExp > 0) counters->AddExpCurrency(reply.IncreasedExp);
        if (reply.DonateSoftCurrencyReward > 0)
            counters->AddSoftCurrency(reply.DonateSoftCurrencyReward, false, true);
    }
    auto row = std::find_if(chat_.begin(), chat_.end(), [&](const auto& r) {
        return r->kind == ChatRow::Kind::Request && r->playerId == requesterId;
    });
    ui::Widget* root = row != chat_.end() ? (*row)->root.Get() : nullptr;
    // The counters above are paid out even when the row has gone; only the floating number needs
    // it.
    if (!root || reply.UnitCardsSpent <= 0) return;
    const auto* given = root->Find<ui::Label>("donatedCardQtyText");
    auto& rise = static_cast<ui::Label&>(root->Add(GetLayout().Instantiate("CardsSpentFloat")));
    rise.SetName("CardsSpentFloat");
    // Starts from the place of the quantity text, 20 units further along y, and travels another
    // 100 while it fades in from nothing.
    rise.rect = given->rect;
    rise.rect.position.y += 20;
    rise.SetText("+" + std::to_string(reply.UnitCardsSpent));
    rise.alpha = 0;
    // The label owns its tweens, so they end with it if the row is destroyed early. Otherwise the
    // label destroys itself at the end of the move.
    const engine::TweenOwner owner(rise.Life());
    Tweening().Fade(owner, rise, 1.0f, 0.3f);
    Tweening().Move(owner, rise, rise.rect.position + glm::vec2(0, 100), 0.7f).OnComplete([label = &rise] {
        label->Destroy();
    });
}

// Gifts from one donor are added up while the banner is showing: 2 cards and then 3 read "5x".
// Another donor, or a banner already hidden, starts the count anew.
void YourClanGUI::ReceivedDonation(const std::string& playerName, const std::string& unitId, int amount) {
    if (playerName == bannerDonor_ && banner_->Active())
        bannerAmount_ += amount;
    else
        bannerAmount_ = amount;
    bannerDonor_ = playerName;
    // The id stands in for the name if the catalogue does not know the card.
    std::string unitName = unitId;
    for (const auto& unit : Services().Units().UnitsData())
        if (unit.ID == unitId) unitName = Term("UnitsTexts/" + unit.ID);
    bannerText_->SetText(std::to_string(bannerAmount_) + "x <color=#089DFF>" + Plain(unitName) + "</color> " +
                         Term("ClansTexts/received_from") + " <color=#089DFF>" + Plain(playerName) +
                         "</color>");
    // A new gift stops a pending hide and catches the banner wherever it is on its way.
    if (bannerHide_) bannerHide_->Kill();
    Tweening().Kill(banner_);
    banner_->SetActive(true);
    Tweening().Move(*this, *banner_, bannerShown_, kBannerSlideSeconds).SetUnscaled().OnComplete([this] {
        // The hide timer starts when the banner has arrived, so the time for reading does not
        // include the slide. All the steps use unscaled time and keep running when game time is
        // slowed or stopped.
        bannerHide_ = Tweening().Call(*this, GetLayout().Number("bannerSeconds"), [this] {
            Tweening()
                .Move(*this, *banner_, bannerHidden_, kBannerSlideSeconds)
                .SetUnscaled()
                .OnComplete([this] {
                    // The count and donor are cleared after the slide out, not before it. A gift
                    // that arrives while the banner is leaving still finds it active and adds to
                    // the same total.
                    banner_->SetActive(false);
                    bannerAmount_ = 0;
                    bannerDonor_.clear();
                });
        });
        bannerHide_->SetUnscaled();
    });
}

// Opening and closing both go through here because the hub's flag and its navigation lock must
// change together with the pop-up. Closing also drops the selection, so none is left over for the
// next opening.
void YourClanGUI::OpenRequestCardsPopup(bool open) {
    if (hub_) {
        hub_->isSquadRequestCardsOpened = open;
        hub_->MainMenuScroll().BlockNavigation(open, true);
    }
    requestRoot_->SetActive(open);
    if (open)
        SetRequestCards();
    else
        SelectRequestCard("");
}

// Builds the tiles anew at each opening, since copies, levels and arena may have changed. Missing
// config or player info leaves the title texts as they were; missing cards leave the list empty.
void YourClanGUI::SetRequestCards() {
    auto& services = Services();
    requestCardsContent_->DestroyChildren();
    auto& info = services.Player().playerInfo;
    const auto& config = services.Meta().SquadsConfigData;
    if (config && info) {
        const auto* limits = LimitsForArena(*config, info->CurrentArena);
        Get<ui::Label>("ReqTitle")
            .SetText(Term("ClansTexts/request_capacity") + " " +
                     Term("ArenasTexts/ArenaName" + std::to_string(info->CurrentArena)) + ":");
        if (limits)
            Get<ui::Label>("ReqQty").SetText(shell::FormatText(
                Term("ClansTexts/request_qty"),
                {std::to_string(limits->MaxRequestCommon), std::to_string(limits->MaxRequestRare)}));
    }
    if (!services.Player().playerUnits) return;
    const auto cards = RequestableCards(services.Player().playerUnits->UnlockedUnits,
                                        services.Units().UnitsData(), services.Meta().MaxUnitLevel);
    for (const auto& card : cards) {
        auto& tile =
            static_cast<ui::Button&>(requestCardsContent_->Add(GetLayout().Instantiate("RequestTile")));
        // SelectRequestCard finds the chosen tile by this name, so the prefix must be the same in
        // both places.
        tile.SetName("Request_" + card.UnitID);
        // The lookup is for a card known to the catalogue: RequestableCards has already left out
        // those that are not.
        cards::ShowCardFace(tile, services.Units().GetUnitData(card.UnitID), false);
        tile.Find<ui::Label>("AmountText")->SetText(std::to_string(card.UnitAmount));
        // A copy for the two handlers, because the list of cards ends with this method.
        const std::string id = card.UnitID;
        tile.onClick.Add(Life(), [this, id] { SelectRequestCard(id); });
        tile.Find<ui::Button>("UseButton")->onClick.Add(Life(), [this, id] { RequestCard(id); });
    }
}

// An empty id means no selection: all marks and use buttons are hidden and no sound is played.
// Otherwise one pass over the tiles both marks the new choice and clears the old one.
void YourClanGUI::SelectRequestCard(const std::string& unitId) {
    selectedRequestCard_ = unitId;
    for (const auto& child : requestCardsContent_->Children()) {
        const bool chosen = !unitId.empty() && child->Name() == "Request_" + unitId;
        child->Find("Selected")->SetActive(chosen);
        child->Find("UseButton")->SetActive(chosen);
    }
    if (!unitId.empty())
        shell::AudioManager::Instance().PlayOneShot(protocol::E_UISound::UNIT_SELECTED, 0.4f);
}

// Sends the request at once if the cooldown is over; otherwise it offers to end the wait for cores
// and comes back here after the payment. Without a squad or its config it does nothing.
void YourClanGUI::RequestCard(const std::string& unitId) {
    auto& services = Services();
    auto* squad = Squad();
    const auto& config = services.Meta().SquadsConfigData;
    const auto& rates = services.Meta().ChestsRates;
    if (!squad || !config) return;
    // Without chest rates each remaining second is priced at one core.
    auto cooldown = RequestCooldown(Now(), squad->LastUnitRequestTimestamp, config->RequestHoursReset,
                                    rates ? rates->HardCurrencyTimeReducerSeconds : 1);
    if (cooldown) {
        services.Session().currentHoursForNextRequest = cooldown->hours;
        services.Session().currentMinsForNextRequest = cooldown->minutes;
        // Kept apart from the selection, which the next line clears, because the payment's reply
        // needs the card much later.
        cachedRequestUnitId_ = unitId;
        SelectRequestCard("");
        const int price = cooldown->cores;
        if (auto* messaging = shell::MessagingGUI::Find())
            messaging->OpenPopUp(true, shell::E_PopUpMessages::REFRESH_DONATION, 0, price, [this, price] {
                auto& info = Services().Player().playerInfo;
                if (!info) return;
                // The price is the one fixed when the pop-up opened, so the player pays what was
                // shown. With 25 cores against a price of 40 the second pop-up is given the
                // missing 15.
                if (info->HardCurrency < price) {
                    OpenRequestCardsPopup(false);
                    if (auto* m = shell::MessagingGUI::Find())
                        m->OpenPopUp(true, shell::E_PopUpMessages::CORES, 0, price - info->HardCurrency,
                                     nullptr);
                    return;
                }
                Services().Backend().ResetRequestTimer(
                    price, {Life(), [this](bool ok) {
                                if (ok) {
                                    shell::AnalyticsManager::sendEvent("MAIN_SQUAD_DONATE_REFRESH");
                                    // The second pass tests the cooldown again. The request goes
                                    // out only if the squad record no longer shows a wait;
                                    // otherwise the offer opens once more.
                                    RequestCard(cachedRequestUnitId_);
                                }
                                // The card pop-up closes whether or not the payment went through,
                                // which also releases the menu navigation.
                                OpenRequestCardsPopup(false);
                                if (hub_) hub_->RefreshAllData();
                            }});
            });
        return;
    }
    shell::AnalyticsManager::sendEvent("SQUAD_CARD_REQUEST",
                                       {{"unitId", unitId}, {"rarity", RarityOf(unitId)}});
    // No reply is waited for: the pop-up closes at once, and no request row is added here.
    services.Backend().RequestUnit(unitId, nullptr);
    OpenRequestCardsPopup(false);
}

}  // namespace ombrel::social
