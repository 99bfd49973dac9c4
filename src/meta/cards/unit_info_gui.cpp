/*
 * Drives a pop-up that shows one unit at a time and lets the player upgrade it. OpenPopUp stores
 * the unit, the list and the place it was opened from, Show redraws everything from the data
 * stores, and OpenAnimation switches the root widget whose active flag IsOpen reads. Show sets
 * internalLevel_ before it fills the stat rows and the level bar, because both read it. Browse,
 * UpdateData and the upgrade button change the stored state and then call Show again. previewing_
 * and isUpgradeable_ decide what a press of the upgrade button does.
 */
#include "meta/cards/unit_info_gui.h"

#include "core/enum_names.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "data/session_persistent_data.h"
#include "data/unit_db.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/viewport_3d.h"
#include "meta/cards/card_look.h"
#include "meta/cards/card_upgrade.h"
#include "meta/cards/colour_list.h"
#include "meta/cards/currencies_reward_gui.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/price_tag.h"
#include "meta/cards/unit_model_viewer.h"
#include "shell/main_menu_controller.h"

#include <algorithm>
#include <optional>

namespace ombrel::cards {
namespace {

// A second press of the upgrade button this soon after the first one that sent is ignored.
constexpr double kConfirmGuardSeconds = 0.33;
// Degrees the stage turns for each canvas unit the pointer is dragged across it.
constexpr float kDegreesPerDragUnit = 0.5f;
// From a plain card list the pop-up stands a little higher, clear of the list's own bar.
constexpr float kArenaRaise = 75.0f;

using protocol::E_UnitSubType;
using protocol::E_UnitType;

// The stat a row carries for a unit; none leaves the row as it was.
std::optional<E_PowerType> RowType(E_UnitType type, E_UnitSubType sub, int row) {
    using P = E_PowerType;
    // The row numbers here and the counts in RowsShown have to agree: each row that RowsShown
    // turns on needs a type here, or it would appear with its old content. A runner has types for
    // rows 3 to 7 too, but RowsShown stops it at three rows.
    if (type == E_UnitType::TROOP) {
        const bool runner = sub == E_UnitSubType::RUNNER;
        switch (row) {
            case 0:
                return runner ? P::HP : sub == E_UnitSubType::PROJECTILE ? P::AREA_DAMAGE : P::DAMAGE;
            case 1:
                return runner ? P::SPEED : P::DPS;
            case 2:
                return runner ? P::TARGET : P::HP;
            case 3:
                return P::ATKSPEED;
            case 4:
                return P::TARGET;
            case 5:
                return P::SPEED;
            case 6:
                return P::RANGE;
            case 7:
                return P::COUNT;
            default:
                return std::nullopt;
        }
    }
    if (type == E_UnitType::TURRET) {
        switch (row) {
            case 0:
                return sub == E_UnitSubType::PROJECTILE ? P::AREA_DAMAGE : P::DAMAGE;
            case 1:
                return P::DPS;
            case 2:
                return P::ATKSPEED;
            case 3:
                return P::RANGE;
            default:
                return std::nullopt;
        }
    }
    if (type == E_UnitType::SPELL) {
        switch (row) {
            case 0:
                // Ice is the spell that uses all four rows: area damage, radius, duration and
                // slowdown multiplier. A plain damage spell ends after the radius, so its rows 2
                // and 3 have no type.
                if (sub == E_UnitSubType::SPELL_DAMAGE || sub == E_UnitSubType::SPELL_ICE)
                    return P::AREA_DAMAGE;
                if (sub == E_UnitSubType::SPELL_BUFF || sub == E_UnitSubType::SPELL_HEAL)
                    return P::SPELL_DURATION;
                return std::nullopt;
            case 1:
                return P::RADIUS;
            case 2:
                if (sub == E_UnitSubType::SPELL_BUFF) return P::SPELL_MULTIPLIER_POSITIVE;
                if (sub == E_UnitSubType::SPELL_ICE) return P::SPELL_DURATION;
                if (sub == E_UnitSubType::SPELL_HEAL) return P::SPELL_HEAL;
                return std::nullopt;
            case 3:
                return sub == E_UnitSubType::SPELL_ICE ? std::optional(P::SPELL_MULTIPLIER_NEGATIVE)
                                                       : std::nullopt;
            default:
                return std::nullopt;
        }
    }
    return std::nullopt;
}

// How many rows a unit shows, from the first; -1 leaves the rows as they are.
int RowsShown(E_UnitType type, E_UnitSubType sub) {
    // Zero and -1 differ: a spell of another subtype gets 0, which hides all eight rows, while an
    // unlisted unit type gets -1, which makes SetUnitPowers skip the rows altogether.
    switch (type) {
        case E_UnitType::TROOP:
            return sub == E_UnitSubType::RUNNER ? 3 : UnitInfoGUI::kStatRows;
        case E_UnitType::TURRET:
            return 4;
        case E_UnitType::SPELL:
            switch (sub) {
                case E_UnitSubType::SPELL_DAMAGE:
                    return 2;
                case E_UnitSubType::SPELL_BUFF:
                case E_UnitSubType::SPELL_HEAL:
                    return 3;
                case E_UnitSubType::SPELL_ICE:
                    return 4;
                default:
                    return 0;
            }
        default:
            return -1;
    }
}

// The catalogue's bars compare every card at one level of its rarity, so a common card and a
// legendary one are weighed as players meet them.
std::int32_t ReferenceLevel(protocol::E_CardRarity rarity) {
    // FillBasicStats raises 1.1 to this number, so base figures grow by about 2.36 for a common
    // card, 1.77 for a rare, 1.33 for an epic and 1.1 for a legendary. Any other rarity keeps its
    // base figures, since 1.1^0 is 1.
    switch (rarity) {
        case protocol::E_CardRarity::COMMON:
            return 9;
        case protocol::E_CardRarity::RARE:
            return 6;
        case protocol::E_CardRarity::EPIC:
            return 3;
        case protocol::E_CardRarity::LEGENDARY:
            return 1;
        default:
            return 0;
    }
}

// One spawn skill anywhere in the list is enough, and a unit without skills gives false.
// SetUnitPowers asks this before it takes a row for the spawned unit.
bool HasSpawnSkill(const protocol::UnitData& unit) {
    return std::any_of(unit.SkillData.begin(), unit.SkillData.end(), [](const protocol::SkillData& s) {
        return s.SkillIDEnum == protocol::E_SkillID::SKILL_SPAWN;
    });
}

// A rarity without its own case, NONE included, reads as common, so the label always has a term to
// look up.
const char* RarityTerm(protocol::E_CardRarity rarity) {
    switch (rarity) {
        case protocol::E_CardRarity::RARE:
            return "UnitInfoTexts/rarity_rare";
        case protocol::E_CardRarity::EPIC:
            return "UnitInfoTexts/rarity_epic";
        case protocol::E_CardRarity::LEGENDARY:
            return "UnitInfoTexts/rarity_legendary";
        default:
            return "UnitInfoTexts/rarity_common";
    }
}

}  // namespace

UnitInfoGUI::UnitInfoGUI() : ui::Screen("cards/unit_info.xml") {}

void UnitInfoGUI::OnWake() {
    ui::Screen::OnWake();
    // Hidden means closed here, since IsOpen reads this widget's active flag; the screen therefore
    // starts closed whatever the layout file says.
    Get<ui::Widget>("InfoRoot").SetActive(false);
    Screens().unitInfo = this;
}

void UnitInfoGUI::OnStart() {
    // The shape preset moves the panel, and MyAwake records the panel's position as the one
    // OpenAnimation returns to. On a first MyAwake the preset therefore has to come before it, or
    // opening would undo the move.
    SetPosAndScale(Services().session ? Services().session->aspectRatio : 1);
    MyAwake();
}

void UnitInfoGUI::SetPosAndScale(int ratio) {
    // Ratio 1 is the shape the layout file is drawn for, so nothing moves. The suffix below is a
    // preset number and not the ratio: ratio 2 reads "panelX1", ratio 0 reads "panelX0".
    if (ratio == 1) return;
    const std::string p = ratio <= 0 ? "0" : "1";
    const ui::Layout& layout = GetLayout();
    ui::Widget& panel = Get<ui::Widget>("InfoPanel");
    panel.rect.position = {layout.Number("panelX" + p), layout.Number("panelY" + p)};
    panel.rect.scale = glm::vec2(layout.Number("panelScale" + p));
    const float arrows = layout.Number("arrowsScale" + p);
    ui::Widget& left = Get<ui::Widget>("InfoPrevButton");
    ui::Widget& right = Get<ui::Widget>("InfoNextButton");
    left.rect.position = {layout.Number("leftArrowX" + p), layout.Number("leftArrowY" + p)};
    right.rect.position = {layout.Number("rightArrowX" + p), layout.Number("rightArrowY" + p)};
    left.rect.scale = right.rect.scale = glm::vec2(arrows);
}

void UnitInfoGUI::OnDestroy() {
    // Another instance may have registered itself since, and its entry must survive this one's
    // end.
    if (Screens().unitInfo == this) Screens().unitInfo = nullptr;
    ui::Screen::OnDestroy();
}

void UnitInfoGUI::MyAwake(shell::MainMenuController& hub) {
    hub_ = &hub;
    MyAwake();
}

void UnitInfoGUI::MyAwake() {
    // OnStart, the hub and OpenPopUp can all get here, in any order. A second pass would add each
    // handler again, so one arrow press would step twice, and would append eight more rows to
    // rows_.
    if (inited_) return;
    inited_ = true;
    Get<ui::Button>("InfoBackdrop").onClick.Add(Life(), [this] { OpenAnimation(false); });
    Get<ui::Button>("InfoCloseButton").onClick.Add(Life(), [this] { OpenAnimation(false); });
    Get<ui::Button>("InfoPrevButton").onClick.Add(Life(), [this] { Browse(-1); });
    Get<ui::Button>("InfoNextButton").onClick.Add(Life(), [this] { Browse(1); });
    // The action runs before the pop-up closes. Show offers this button only while useAction_ is
    // set, the card is owned and the pop-up was opened from the collection.
    Get<ui::Button>("InfoUseButton").onClick.Add(Life(), [this] {
        if (useAction_) useAction_();
        OpenAnimation(false);
    });
    Get<ui::Button>("InfoUpgradeButton").onClick.Add(Life(), [this] { UpgradeButtonAction(); });
    // The rows are built once and stay in place afterwards. That matters because a running
    // count-up holds a pointer to its row, which a growing vector would move.
    for (int row = 0; row < kStatRows; ++row)
        rows_.emplace_back(*this, Get<ui::Widget>("StatRow" + std::to_string(row)));
    // OpenAnimation computes the panel's place from this stored value each time, so the raise used
    // for ARENA does not add up over several openings.
    anchoredPos_ = Get<ui::Widget>("InfoPanel").rect.position;
    // Only sideways movement counts: a drag of 40 canvas units turns the unit by 20 degrees.
    // Without a viewer the drag does nothing.
    Get<ui::Viewport3D>("InfoModel").Events().drag.Add(Life(), [this](const ui::PointerEvent& e) {
        if (UnitModelViewer* viewer = Viewer()) viewer->RotateUnitInVisor(e.delta.x * kDegreesPerDragUnit);
    });
}

UnitModelViewer* UnitInfoGUI::Viewer() const {
    // The viewer is looked up on each call, hidden objects included, and may be null, so each
    // caller tests the result first.
    return Object().GetInChildren<UnitModelViewer>(engine::Include::Hidden);
}

void UnitInfoGUI::OnLateUpdate() {
    ui::Screen::OnLateUpdate();
    // Before MyAwake or while closed there is no picture to refresh, and leaving here also keeps
    // the texture at the 0 that closing set.
    if (!inited_ || !IsOpen()) return;
    auto& model = Get<ui::Viewport3D>("InfoModel");
    UnitModelViewer* viewer = Viewer();
    // The texture is requested again each frame at the viewport's current pixel size, so the
    // picture follows a change of size. Zero stands for no picture.
    model.texture = viewer != nullptr ? viewer->Texture(model.PixelSize()) : 0;
}

bool UnitInfoGUI::IsOpen() const {
    // Get is not callable on a const screen, hence the cast; nothing is changed through it.
    return const_cast<UnitInfoGUI*>(this)->Get<ui::Widget>("InfoRoot").Active();
}

void UnitInfoGUI::OpenPopUp(E_UnitInfoFrom from, const std::string& unitId, std::vector<std::string> browse,
                            std::function<void()> useAction, std::int32_t level) {
    MyAwake();
    // Whether the pop-up was closed is noted before anything is drawn. If it is already open, the
    // new unit simply replaces the old one without a second opening effect.
    const bool newOpen = !IsOpen();
    from_ = from;
    unitId_ = unitId;
    browse_ = std::move(browse);
    useAction_ = std::move(useAction);
    levelShown_ = level;
    previewing_ = false;
    // Drawing comes before the opening effect because OpenAnimation reads isUpgradeable_, which
    // Show refreshes through SetPlayerUnitData, to decide whether the tutorial hand points at the
    // upgrade button.
    Show();
    if (newOpen) OpenAnimation(true);
}

void UnitInfoGUI::OpenAnimation(bool open) {
    ui::Widget& root = Get<ui::Widget>("InfoRoot");
    root.SetActive(open);
    if (hub_) hub_->isUnitInfoOpened = open;
    // A half-finished upgrade does not outlive the pop-up: both opening and closing drop the
    // preview, so the next first press shows the costs again.
    previewing_ = false;
    // Closing always passes false here, which gives the top bar its own order back wherever the
    // pop-up was opened from.
    RaiseTopBar(open && from_ != E_UnitInfoFrom::ARENA);
    ui::Widget& panel = Get<ui::Widget>("InfoPanel");
    panel.rect.position = anchoredPos_ + glm::vec2(0, from_ == E_UnitInfoFrom::ARENA ? kArenaRaise : 0.0f);
    const auto* player = Services().player;
    // The lesson counts only once the player's record is loaded and its unit upgrade step is
    // exactly 1.
    const bool upgradeLesson =
        player != nullptr && player->playerInfo && player->playerInfo->TutorialUnitUpgradeStep == 1;
    if (!open) {
        // The lesson's hand goes back to the card still waiting for its upgrade.
        if (upgradeLesson) PointTutorialHandAtUpgradeableCard();
        // Closing clears the stage, lets go of the picture and stops the rows' count-ups, which
        // would otherwise go on writing into a hidden screen.
        if (UnitModelViewer* viewer = Viewer()) viewer->ClearStage();
        Get<ui::Viewport3D>("InfoModel").texture = 0;
        for (UnitInfoPowerContainer& row : rows_)
            row.Stop();
        return;
    }
    auto& backdrop = Get<ui::Widget>("InfoBackdrop");
    backdrop.alpha = 0;
    Tweening().Fade(*this, backdrop, 1.0f, 0.15f);
    // A punch still running from an earlier opening is finished first, so the new one starts from
    // the panel's resting scale and not from a swollen one.
    Tweening().Complete(&panel);
    Tweening().PunchScale(*this, panel, glm::vec2(0.12f), 0.15f, 10, 1);
    PlayUISound(protocol::E_UISound::BUTTON_PRESSED);
    if (upgradeLesson && isUpgradeable_) PointTutorialHand("InfoUpgradeButton", 90, 0);
}

// Read from the player's own cards, the pop-up keeps the top bar above it, so the gold and cores an
// upgrade spends stay in sight; other readings leave the bar under the backdrop.
void UnitInfoGUI::RaiseTopBar(bool raise) {
    auto* bar = Screens().currencies;
    if (bar == nullptr) return;
    ui::Canvas& canvas = bar->GetLayout().Root();
    // The bar's own order is saved once, at the first call, before anything here has changed it.
    // Saving it on later calls could store the raised value and leave the bar on top for good.
    if (!topBarOrder_) topBarOrder_ = canvas.order;
    canvas.order = raise ? GetLayout().Root().order + 1 : *topBarOrder_;
}

void UnitInfoGUI::Browse(int step) {
    // A card outside the list (or an empty list) has nowhere to step to.
    auto at = std::find(browse_.begin(), browse_.end(), unitId_);
    if (browse_.empty() || at == browse_.end()) return;
    const auto size = static_cast<long>(browse_.size());
    // Adding the size before the remainder keeps a step back from going negative: in a list of
    // four, stepping -1 from index 0 gives (0 - 1 + 4) % 4 = 3, the last card. Stepping on from
    // index 3 gives 0.
    const long index = ((at - browse_.begin()) + step + size) % size;
    unitId_ = browse_[static_cast<std::size_t>(index)];
    previewing_ = false;
    // The use action was handed over for the card the pop-up was opened on. Dropping it makes Show
    // hide the use button, so it can't act on that card while another one is shown.
    useAction_ = nullptr;
    // Every unit of a horde fights at the horde's level; other lists show base figures.
    if (from_ != E_UnitInfoFrom::HORDE) levelShown_ = -1;
    Show();
}

void UnitInfoGUI::UpdateData(const std::string& unitId) {
    // News about a unit that is no longer on screen is ignored; the next Show reads the stores
    // anyway.
    if (unitId != unitId_ || !IsOpen()) return;
    previewing_ = false;
    // Passing false keeps the model on the stage as it is, so a change of figures doesn't restart
    // its scene.
    Show(false);
}

void UnitInfoGUI::SetColors(protocol::E_CardRarity rarity) {
    // Colours are stored from the first real rarity on, so the index is the rarity's value minus
    // one. NONE has no entry, and the labels keep the colour they had.
    if (rarity == protocol::E_CardRarity::NONE) return;
    const glm::vec4 colour = ColourList(GetLayout().Text("levelUpColors")).At(static_cast<int>(rarity) - 1);
    Get<ui::Label>("InfoRarity").color = colour;
    Get<ui::Label>("InfoType").color = colour;
}

void UnitInfoGUI::FillBasicStats(const protocol::UnitData& unit) {
    const data::UnitDB& units = *Services().units;
    // The bars ignore the player's own level and use this fixed factor, so an upgrade moves the
    // stat rows but not the bars.
    const float m = LevelFactor(ReferenceLevel(unit.RarityEnum));
    Get<ui::Widget>("DefenseGroup").SetActive(unit.TypeEnum == E_UnitType::TROOP);
    Get<ui::Image>("DefenseFA")
        .SetFillAmount(std::clamp(
            units.GetHPFillValue(static_cast<std::int32_t>(m * static_cast<float>(unit.HP))), 0.0f, 1.0f));
    float attack = 0;
    // A spell has no attack rhythm, so its bar weighs the damage of one cast. Other units are
    // weighed by damage per second.
    if (unit.TypeEnum == E_UnitType::SPELL) {
        attack = units.GetAttackFillValue(static_cast<std::int32_t>(m * static_cast<float>(unit.MainDmg)));
    } else {
        float dps = 0;
        // A laser's figure is its main damage plus a quarter of its secondary damage, with no
        // division by attack speed. The others divide: a rare unit with damage 100 and interval
        // 1.5 gets 177.16 / 1.5, cut to 118. Without damage, or without an interval to divide by,
        // the figure stays 0.
        if (unit.MainDmg > 0 && unit.SubTypeEnum == E_UnitSubType::LASER)
            dps = static_cast<float>(static_cast<std::int32_t>(
                m * static_cast<float>(unit.MainDmg) + m * static_cast<float>(unit.SecondaryDmg) * 0.25f));
        else if (unit.MainDmg > 0 && unit.MainAtckSpeed > 0)
            dps = static_cast<float>(
                static_cast<std::int32_t>(m * static_cast<float>(unit.MainDmg) / unit.MainAtckSpeed));
        // Artillery hits a crowd at once, so its bar reads half as long again.
        attack = units.GetDPSFillValue(dps) * (unit.SubTypeEnum == E_UnitSubType::PROJECTILE ? 1.5f : 1.0f);
    }
    // The artillery factor can push the value past a full bar: 0.8 becomes 1.2, which is held at
    // 1.
    Get<ui::Image>("AttackFA").SetFillAmount(std::clamp(attack, 0.0f, 1.0f));
    Get<ui::Image>("UtilityFA").SetFillAmount(std::clamp(unit.Utility, 0.0f, 1.0f));
}

void UnitInfoGUI::SetUnitPowers(const protocol::UnitData& unit) {
    const int shown = RowsShown(unit.TypeEnum, unit.SubTypeEnum);
    if (shown >= 0) {
        for (int i = 0; i < kStatRows; ++i) {
            UnitInfoPowerContainer& row = rows_[static_cast<std::size_t>(i)];
            // The row is switched on before it gets its type, because SetPowerType may switch it
            // off again. It does so for the count row of a unit that comes alone.
            row.Root().SetActive(i < shown);
            if (i >= shown) continue;
            // InitPower has to come first, since SetPowerType throws on a row that has no unit
            // yet.
            row.InitPower(unit, internalLevel_, previewing_);
            if (auto type = RowType(unit.TypeEnum, unit.SubTypeEnum, i)) row.SetPowerType(*type);
        }
    }
    if (!HasSpawnSkill(unit)) return;
    // What a unit leaves behind takes the first free row; with all eight rows in use it goes unsaid.
    for (UnitInfoPowerContainer& row : rows_) {
        // An ordinary troop fills all eight rows, but if it comes alone its count row has just
        // been hidden, and the spawn entry lands there.
        if (row.Root().Active()) continue;
        row.Root().SetActive(true);
        // Level 0 and no preview: this row shows a name, which doesn't grow with upgrades.
        row.InitPower(unit, 0, false);
        row.SetPowerType(E_PowerType::SPAWN);
        break;
    }
}

void UnitInfoGUI::SetPlayerUnitData(const protocol::UnitData& unit, const protocol::PlayerUnitData* owned) {
    MenuServices& s = Services();
    // The player's own progress appears only for an owned card opened from the deck, the
    // collection or the shop. An arena or horde card shows the level it was opened with, even if
    // the player owns the same card.
    const bool playerData =
        owned != nullptr && (from_ == E_UnitInfoFrom::DECK || from_ == E_UnitInfoFrom::COLLECTION ||
                             from_ == E_UnitInfoFrom::SHOP);
    Get<ui::Widget>("InfoLevelGroup").SetActive(playerData || internalLevel_ >= 0);
    for (const char* part : {"InfoLevelTrack", "InfoLevelBar", "InfoBarText"})
        Get<ui::Widget>(part).SetActive(playerData);
    auto& upgrade = Get<ui::Button>("InfoUpgradeButton");
    Get<ui::Widget>("UpgradeExpContainer").SetActive(false);
    // The flag is cleared before the early returns, so a card without an upgrade can't inherit the
    // readiness of the card shown before it.
    isUpgradeable_ = false;
    if (!playerData) {
        Get<ui::Label>("InfoLevel").SetText(Text("MainMenusTexts/level") + " " + std::to_string(levelShown_));
        upgrade.SetActive(false);
        return;
    }
    Get<ui::Label>("InfoLevel")
        .SetText(Text("MainMenusTexts/level") + " " + std::to_string(owned->UnitLevel));
    std::int32_t needed = -1, gold = -1, xp = 0;
    // A level the cost tables don't cover raises std::out_of_range, which is read as the highest
    // level. Both costs are reset because the first lookup may have succeeded before the second
    // one failed.
    try {
        needed = s.meta->GetUpgradeCost(unit.RarityEnum, owned->UnitLevel);
        gold = s.meta->GetGoldCost(unit.RarityEnum, owned->UnitLevel);
        xp = s.meta->GetXP(unit.RarityEnum, owned->UnitLevel);
    } catch (const std::out_of_range&) {
        needed = gold = -1;
    }
    const bool atMax = needed < 0 || owned->UnitLevel >= s.meta->MaxUnitLevel;
    const std::int32_t amount = owned->UnitAmount;
    // One step below the highest level, surplus cards have no further use, so 70 cards towards 50
    // read "50/50". At lower levels the same pile reads "70/50".
    const std::int32_t shownAmount =
        owned->UnitLevel + 1 == s.meta->MaxUnitLevel && amount >= needed ? needed : amount;
    auto& bar = Get<ui::Image>("InfoLevelBar");
    // With 30 of 50 cards the bar is 0.6 full. A need of 0 counts as full, which also avoids
    // dividing by zero.
    bar.SetFillAmount(atMax ? 1.0f : std::min(1.0f, needed > 0 ? static_cast<float>(amount) / needed : 1.0f));
    bar.color = BarColour(atMax ? 2 : amount >= needed ? 1 : 0);
    Get<ui::Label>("InfoBarText")
        .SetText(atMax ? "MAX" : std::to_string(shownAmount) + "/" + std::to_string(needed));
    Get<ui::Label>("UpgradeExpText").SetText("  +" + std::to_string(xp));
    upgrade.SetActive(!atMax);
    auto& shine = Get<ui::Widget>("ButtonShine");
    shine.SetActive(false);
    if (atMax) return;
    const bool enoughCards = amount >= needed;
    // Missing gold changes only the colours of the price. The button's readiness below depends on
    // the cards alone, so the preview opens even when the gold is short.
    const bool shortOfGold = s.player->playerInfo && s.player->playerInfo->SoftCurrency < gold;
    const ColourList colours(GetLayout().Text("UpgradeColors"));
    upgrade.color = colours.At(enoughCards ? 0 : 1);
    // Short of gold, the price reads red while the cards are there, and the whole price greys while
    // they are not.
    auto& price = Get<ui::Widget>("InfoUpgradePrice");
    ShowPrice(price, protocol::E_Currencies::SOFT_CURRENCY, std::max(0, gold));
    const glm::vec4 grey(0.62f, 0.65f, 0.74f, 1), white(1);
    const PriceParts parts = PriceOf(price);
    parts.amount.color = !shortOfGold ? white : enoughCards ? kPriceShort : grey;
    parts.icon.color = enoughCards || !shortOfGold ? white : grey;
    Get<ui::Widget>("UpgradeExpContainer").SetActive(previewing_);
    isUpgradeable_ = enoughCards;
    // The button glints while it offers the upgrade.
    shine.SetActive(enoughCards);
    Get<ui::Label>("InfoUpgradeLabel")
        .SetText(Text(previewing_ ? "UnitInfoTexts/confirm" : "UnitInfoTexts/upgrade"));
}

void UnitInfoGUI::Show(bool newStage) {
    MenuServices& s = Services();
    // Until the stores are ready nothing is drawn, and the widgets keep what they had.
    if (!s.Ready()) return;
    const protocol::UnitData& unit = s.units->GetUnitData(unitId_);
    // The stage is rebuilt only for a newly shown unit. The preview, the confirm and UpdateData
    // pass false, so the model carries on undisturbed.
    if (UnitModelViewer* viewer = Viewer(); viewer != nullptr && newStage) viewer->ShowUnit(unit);
    const protocol::PlayerUnitData* owned = s.player->GetPlayerUnitData(unitId_);
    const bool ownContext =
        from_ == E_UnitInfoFrom::DECK || from_ == E_UnitInfoFrom::COLLECTION || from_ == E_UnitInfoFrom::SHOP;
    // Stats grow with the upgrades above the rarity's first level: the player's own, or those of
    // the level a profile or a horde shows. Anything else shows the base figures.
    if (levelShown_ != -1 && (from_ == E_UnitInfoFrom::ARENA || from_ == E_UnitInfoFrom::HORDE))
        internalLevel_ = levelShown_ - s.units->GetUnitRarityIncrementalDisplayLevel(unitId_) - 1;
    else if (ownContext)
        internalLevel_ = s.player->GetPlayerUnitInternalLevel(unitId_, *s.units) - 1;
    else
        internalLevel_ = -1;
    SetColors(unit.RarityEnum);
    ShowCardFace(Get<ui::Widget>("InfoCard"), unit,
                 owned == nullptr && from_ != E_UnitInfoFrom::ARENA && from_ != E_UnitInfoFrom::HORDE);
    Get<ui::Label>("InfoCostText").SetText(std::to_string(unit.EnergyCost));
    Get<ui::Label>("InfoName").SetText(CardName(unit));
    Get<ui::Label>("InfoRarity").SetText(Text(RarityTerm(unit.RarityEnum)));
    // Turrets and spells say what they are; a troop says how it fights.
    const bool byType = unit.TypeEnum == E_UnitType::TURRET || unit.TypeEnum == E_UnitType::SPELL;
    Get<ui::Label>("InfoType")
        .SetText(Text("UnitInfoTexts/" +
                      std::string(byType ? EnumName(unit.TypeEnum) : EnumName(unit.SubTypeEnum))));
    Get<ui::Label>("InfoDescription").SetText(Text("UnitsDescTexts/" + unit.ID));
    FillBasicStats(unit);
    SetUnitPowers(unit);
    SetPlayerUnitData(unit, owned);
    Get<ui::Widget>("InfoUseButton")
        .SetActive(static_cast<bool>(useAction_) && owned != nullptr && from_ == E_UnitInfoFrom::COLLECTION);
    // The arrows appear under the same conditions that let Browse move, a list that contains the
    // shown unit, and besides need a second card to go to. The shop has no arrows.
    const bool browsable = from_ != E_UnitInfoFrom::SHOP && browse_.size() > 1 &&
                           std::find(browse_.begin(), browse_.end(), unitId_) != browse_.end();
    Get<ui::Widget>("InfoPrevButton").SetActive(browsable);
    Get<ui::Widget>("InfoNextButton").SetActive(browsable);
}

void UnitInfoGUI::PunchUpgradeParts() {
    for (const char* name : {"UpgradeExpContainer", "InfoUpgradeLabel", "InfoUpgradePrice"}) {
        ui::Widget& part = Get<ui::Widget>(name);
        // Stopping a punch midway leaves the part at whatever scale it had reached. Resetting it
        // to 1 keeps quick presses from making the part larger each time.
        Tweening().Kill(&part);
        part.rect.scale = {1, 1};
        Tweening().PunchScale(*this, part, glm::vec2(0.25f), 0.2f, 10, 1);
    }
}

void UnitInfoGUI::UpgradeButtonAction() {
    MenuServices& s = Services();
    const protocol::PlayerUnitData* owned = s.Ready() ? s.player->GetPlayerUnitData(unitId_) : nullptr;
    if (owned == nullptr) return;
    // At the highest level and for cards without the player's progress the button is hidden, so a
    // press that finds the flag unset means cards are missing. With 30 of 50 cards the message
    // says 20.
    if (!isUpgradeable_) {
        // Short of cards the button only says how many are missing.
        const std::int32_t needed =
            s.meta->GetUpgradeCost(s.units->GetUnitData(unitId_).RarityEnum, owned->UnitLevel);
        ShowMessage("NOT_ENOUGH_CARDS", {std::to_string(needed - owned->UnitAmount)});
        return;
    }
    if (!previewing_) {
        // The first press shows what the next level brings.
        previewing_ = true;
        PlayUISound(protocol::E_UISound::BUTTON_PRESSED);
        Show(false);
        PunchUpgradeParts();
        return;
    }
    // Read from the shop the card has no upgrade to hand over to: the confirm does nothing.
    if (from_ == E_UnitInfoFrom::SHOP) return;
    const double now = Time().unscaledTime;
    // After a confirm at 10.0 s, a press at 10.1 s opens the next preview and one at 10.2 s is
    // dropped here, while one at 10.4 s goes through. A fast run of taps thus can't buy two
    // levels. The value -1 means nothing has been confirmed yet.
    if (confirmedAt_ >= 0 && now - confirmedAt_ < kConfirmGuardSeconds) return;
    confirmedAt_ = now;
    // The preview ends before the request goes out, so the redraw below shows the plain upgrade
    // button again and another upgrade takes two new presses.
    previewing_ = false;
    UpgradeCard(unitId_, Life());
    if (IsOpen()) Show(false);
}

void UnitInfoGUI::PlayUpgradeParticles() {
    // A reply that arrives after the screen was closed has nothing to celebrate on.
    if (!IsOpen()) return;
    ui::Widget& glow = Get<ui::Widget>("InfoUpgradeGlow");
    glow.SetActive(true);
    glow.alpha = 1;
    glow.rect.scale = glm::vec2(0.4f);
    Tweening().Scale(*this, glow, glm::vec2(1.6f), 0.6f).SetEase(engine::Ease::OutCubic);
    Tweening().Fade(*this, glow, 0.0f, 0.8f).SetEase(engine::Ease::InCubic);
    Tweening().PunchScale(*this, Get<ui::Widget>("InfoCard"), glm::vec2(0.18f), 0.4f, 8, 1);
    // Sparks burst out of the card in its rarity's colour and drift as they fade.
    ui::Widget& sparks = Get<ui::Widget>("LevelUpParticles");
    const auto* unit = Services().units ? &Services().units->GetUnitData(unitId_) : nullptr;
    const ColourList colours(GetLayout().Text("levelUpColors"));
    // A rarity of NONE would give index -1, so it is raised to 0 and takes the first colour.
    // Without a unit store the tint is white.
    const glm::vec4 tint =
        unit ? colours.At(std::max(0, static_cast<int>(unit->RarityEnum) - 1)) : glm::vec4(1);
    const std::size_t count = sparks.ChildCount();
    for (std::size_t i = 0; i < count; ++i) {
        // Children that aren't images are skipped, yet they still count towards the spacing of the
        // angles.
        auto* spark = dynamic_cast<ui::Image*>(sparks.Child(i));
        if (spark == nullptr) continue;
        // Sparks are reused, so tweens left from an earlier burst are stopped before the position,
        // scale and alpha are reset; otherwise the old motion would pull against the new one.
        Tweening().Kill(spark);
        // The sparks share a full circle, and the i % 3 term shifts some of them so the ring looks
        // uneven. With 12 sparks, number 1 flies at 1.35 / 12 of a turn, about 40 degrees, instead
        // of 30.
        const float angle = 6.2831853f * (static_cast<float>(i) + 0.35f * static_cast<float>(i % 3)) /
                            static_cast<float>(count);
        const float reach = 220.0f + 60.0f * static_cast<float>(i % 4);
        spark->SetActive(true);
        spark->color = i % 2 == 0 ? tint : glm::vec4(1, 0.92f, 0.55f, 1);
        spark->alpha = 1;
        spark->rect.position = {0, 0};
        spark->rect.scale = glm::vec2(0.5f + 0.15f * static_cast<float>(i % 3));
        spark->rect.rotation = glm::vec3(0);
        // Move, turn and fade share one length, from 0.55 to 0.75 seconds, so a spark vanishes
        // just as it arrives.
        const float seconds = 0.55f + 0.05f * static_cast<float>(i % 5);
        Tweening()
            .Move(*this, *spark, {reach * std::cos(angle), reach * std::sin(angle)}, seconds)
            .SetEase(engine::Ease::OutCubic);
        Tweening().Rotate(*this, *spark, glm::vec3(0, 0, i % 2 == 0 ? 180.0f : -180.0f), seconds);
        Tweening().Fade(*this, *spark, 0.0f, seconds).SetEase(engine::Ease::InCubic);
    }
}

}  // namespace ombrel::cards
