/*
 * Fills one page of the arena browser through widgets that the constructor looks up once by name.
 * Initialise sets the fixed content and, for a league, wires the season buttons and chest; the
 * later calls only refresh what changes with the player, the clock or the scroll. SetRestartCups
 * has to run before SetSeasonTimers, whose info text copies the line the former wrote.
 * UpdateArenaColor and SetScale share the picture's colour, and the last one called wins.
 */
#include "meta/progression/arena_info_item.h"

#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "engine/scene/component.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/mini_chest_popup.h"

#include <stdexcept>

namespace ombrel::progression {

namespace {

constexpr glm::vec4 kAheadGrey{0.45f, 0.45f, 0.5f, 1.0f};

// Throws instead of returning null, so a layout that lacks a part fails while the page is built
// and the other methods can use their pointers unchecked.
template <class T>
T& Part(ui::Widget& root, std::string_view name) {
    auto* part = root.Find<T>(name);
    if (part == nullptr) throw std::runtime_error("the arena page has no part " + std::string(name));
    return *part;
}

}  // namespace

// With 4005 trophies, a floor of 4000 and 50 percent, the cut is 50 * 5 / 100 = 2 and 4003 remain:
// the division drops the fraction, which favours the player. Exactly on the floor the cut is 0.
// The 64-bit product cannot overflow before it is divided.
std::int32_t TrophiesAfterReset(std::int32_t trophies, std::int32_t floor, std::int32_t percent) {
    if (trophies < floor) return trophies;
    // The product is divided before it is taken off, as the server does.
    const std::int64_t cut = std::int64_t{percent} * (std::int64_t{trophies} - floor) / 100;
    return static_cast<std::int32_t>(trophies - cut);
}

ArenaInfoItem::ArenaInfoItem(engine::Component& owner, ui::Widget& root) : owner_(owner), root_(root) {
    Panel = &Part<ui::Widget>(root, "PagePanel");
    ArenaImage = &Part<ui::Image>(root, "ArenaImage");
    CupsText = &Part<ui::Label>(root, "CupsText");
    NameText = &Part<ui::Label>(root, "NameText");
    SeasonTimer = &Part<ui::Label>(root, "SeasonTimer");
    SeasonTimerInfo = &Part<ui::Label>(root, "SeasonTimerInfo");
    RestartCups = &Part<ui::Label>(root, "RestartCups");
    RestartCupsNfo = &Part<ui::Label>(root, "RestartCupsNfo");
    CardsContainer = &Part<ui::Widget>(root, "CardsContainer");
    CardsBack = &Part<ui::Widget>(root, "CardsBack");
    CupsContainer = &Part<ui::Widget>(root, "CupsContainer");
    SeasonContainer = &Part<ui::Widget>(root, "SeasonContainer");
    SeasonInfoContainer = &Part<ui::Widget>(root, "SeasonInfoContainer");
    RestartCupsGroup = &Part<ui::Widget>(root, "RestartCupsGroup");
    SeasonRewardPopup =
        std::make_unique<cards::MiniChestPopup>(owner, Part<ui::Widget>(root, "SeasonRewardPopup"));
}

// Defined here because the header only declares MiniChestPopup, and unique_ptr needs the complete
// type to delete it.
ArenaInfoItem::~ArenaInfoItem() = default;

// Meant to run once per page: the league drop is subtracted from the picture's current position
// and the click handlers are added, so a second call would lower the picture again and double each
// click.
void ArenaInfoItem::Initialise(int arenaIndex, int cupsRequired, const std::string& arenaSprite,
                               League league) {
    ArenaImage->sprite = arenaSprite;
    league_ = league.league;
    if (league_) {
        ArenaImage->rect.scale = glm::vec2(league.pictureScale);
        ArenaImage->rect.position.y -= league.pictureDrop;
    }
    NameText->SetTerm("ArenasTexts/ArenaName" + std::to_string(arenaIndex),
                      cards::Text("ArenasTexts/ArenaName" + std::to_string(arenaIndex)));
    CupsText->SetText(std::to_string(cupsRequired) + "+");
    index = arenaIndex;
    // A negative requirement hides the trophies altogether, while 0 still shows as "0+".
    CupsContainer->SetActive(cupsRequired >= 0);
    SeasonContainer->SetActive(league_);
    if (!league_) return;
    // The handler captures this page but is tied to the owner's life, so the page has to stay
    // alive as long as its owner can receive clicks.
    Part<ui::Button>(root_, "SeasonInfoButton").onClick.Add(owner_.Life(), [this] {
        cards::PlayUISound(protocol::E_UISound::BUTTON_PRESSED);
        OnInfoButtonClick();
    });
    Part<ui::Button>(root_, "SeasonRewardInfoButton").onClick.Add(owner_.Life(), [this] {
        cards::PlayUISound(protocol::E_UISound::BUTTON_PRESSED);
        // The season info closes before the chest opens, and OnInfoButtonClick does the reverse,
        // so these two buttons never leave both panels open.
        CloseInfo();
        SeasonRewardPopup->OpenChestPopup();
    });
    if (const auto* meta = cards::Services().meta) {
        // Without a loaded player the chest is shown as for someone who has no season pass.
        const bool pass = cards::Services().player && cards::Services().player->playerInfo &&
                          cards::Services().player->playerInfo->SeasonPass;
        SeasonRewardPopup->SetPopupData(
            meta->GetChestMetaData(protocol::E_ChestType::SEASON, arenaIndex, pass),
            protocol::E_ChestType::SEASON, false);
    }
}

void ArenaInfoItem::AddCard(std::unique_ptr<ui::Widget> card) {
    card->rect.scale = {1, 1};
    CardsContainer->Add(std::move(card));
}

void ArenaInfoItem::HideCards() {
    CardsContainer->SetActive(false);
    // Searched with Find and not Part, as a layout may do without this text.
    if (auto* none = CardsBack->Find("NoCardsText")) none->SetActive(true);
}

void ArenaInfoItem::UpdateArenaColor(int currentArena) {
    // Strictly greater: for a player in arena 3, page 3 keeps its colours and page 4 turns grey.
    grey_ = index > currentArena;
    ArenaImage->grey = grey_;
    ArenaImage->color = grey_ ? kAheadGrey : glm::vec4(1.0f);
}

void ArenaInfoItem::SetRestartCups(std::int32_t trophies, std::int32_t floor, std::int32_t percent) {
    // A player exactly on the floor still sees the preview, with the trophies unchanged.
    RestartCupsGroup->SetActive(trophies >= floor);
    if (trophies < floor) return;
    const std::int32_t after = TrophiesAfterReset(trophies, floor, percent);
    RestartCups->SetText(std::to_string(after));
    RestartCupsNfo->SetText(cards::Text("SeasonsTexts/trophies") + std::to_string(after));
}

void ArenaInfoItem::SetSeasonTimers(const std::string& time) {
    // Initialise leaves this container active for leagues only, so other pages ignore the clock.
    if (!SeasonContainer->Active()) return;
    SeasonTimer->SetText(time);
    SeasonTimerInfo->SetText(cards::Text("SeasonsTexts/seasond_end_nfo") + time + "\n\n" +
                             RestartCupsNfo->Text());
}

bool ArenaInfoItem::InfoShown() const {
    return SeasonInfoContainer->Active();
}

void ArenaInfoItem::OnInfoButtonClick() {
    if (InfoShown()) {
        CloseInfo();
        return;
    }
    SeasonRewardPopup->CloseChestPopup();
    SeasonInfoContainer->SetActive(true);
    owner_.Tweening().PunchScale(owner_, *SeasonInfoContainer, glm::vec2(0.25f), 0.15f, 10, 1);
}

void ArenaInfoItem::CloseInfo() {
    // The opening punch is killed before the scale is reset; otherwise it could go on writing the
    // scale, and a punch cut short would leave the panel at an odd size when next opened.
    owner_.Tweening().Kill(SeasonInfoContainer);
    SeasonInfoContainer->SetActive(false);
    SeasonInfoContainer->rect.scale = {1, 1};
}

void ArenaInfoItem::CloseChestPopup() {
    SeasonRewardPopup->CloseChestPopup();
}

void ArenaInfoItem::SetScale(float scale) {
    // The pager places pages by their left edge; the panel shrinks about its own centre.
    Panel->rect.scale = glm::vec2(scale);
    // The scroll's brightness replaces the tint; an arena still ahead stays drained of colour.
    ArenaImage->color = {scale, scale, scale, 1.0f};
}

}  // namespace ombrel::progression
