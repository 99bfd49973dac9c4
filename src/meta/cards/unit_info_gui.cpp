#include "meta/cards/unit_info_gui.h"

#include "core/enum_names.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "data/unit_db.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/viewport_3d.h"
#include "meta/cards/card_look.h"
#include "meta/cards/card_upgrade.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/stat_scaling.h"
#include "meta/cards/unit_model_viewer.h"

#include <algorithm>

namespace ombrel::cards {
namespace {

// A second press of the upgrade button this soon after the first one that sent is ignored.
constexpr double kConfirmGuardSeconds = 0.33;
// Degrees the stage turns for each canvas unit the pointer is dragged across it.
constexpr float kDegreesPerDragUnit = 0.5f;

const char* RarityTerm(protocol::E_CardRarity rarity) {
    switch (rarity) {
        case protocol::E_CardRarity::RARE: return "UnitInfoTexts/rarity_rare";
        case protocol::E_CardRarity::EPIC: return "UnitInfoTexts/rarity_epic";
        case protocol::E_CardRarity::LEGENDARY: return "UnitInfoTexts/rarity_legendary";
        default: return "UnitInfoTexts/rarity_common";
    }
}

}  // namespace

UnitInfoGUI::UnitInfoGUI() : ui::Screen("cards/unit_info.xml") {}

void UnitInfoGUI::OnWake() {
    ui::Screen::OnWake();
    Get<ui::Widget>("InfoRoot").SetActive(false);
    Screens().unitInfo = this;
}

void UnitInfoGUI::OnStart() { MyAwake(); }

void UnitInfoGUI::OnDestroy() {
    if (Screens().unitInfo == this) Screens().unitInfo = nullptr;
    ui::Screen::OnDestroy();
}

void UnitInfoGUI::MyAwake() {
    if (inited_) return;
    inited_ = true;
    Get<ui::Button>("InfoBackdrop").onClick.Add(Life(), [this] { OpenAnimation(false); });
    Get<ui::Button>("InfoCloseButton").onClick.Add(Life(), [this] { OpenAnimation(false); });
    Get<ui::Button>("InfoPrevButton").onClick.Add(Life(), [this] { Browse(-1); });
    Get<ui::Button>("InfoNextButton").onClick.Add(Life(), [this] { Browse(1); });
    Get<ui::Button>("InfoUseButton").onClick.Add(Life(), [this] {
        if (useAction_) useAction_();
        OpenAnimation(false);
    });
    Get<ui::Button>("InfoUpgradeButton").onClick.Add(Life(), [this] { UpgradeButtonAction(); });
    Get<ui::Viewport3D>("InfoModel").Events().drag.Add(Life(), [this](const ui::PointerEvent& e) {
        if (UnitModelViewer* viewer = Viewer()) viewer->RotateUnitInVisor(e.delta.x * kDegreesPerDragUnit);
    });
}

UnitModelViewer* UnitInfoGUI::Viewer() const {
    return Object().GetInChildren<UnitModelViewer>(engine::Include::Hidden);
}

void UnitInfoGUI::OnLateUpdate() {
    ui::Screen::OnLateUpdate();
    if (!inited_ || !IsOpen()) return;
    auto& model = Get<ui::Viewport3D>("InfoModel");
    UnitModelViewer* viewer = Viewer();
    model.texture = viewer != nullptr ? viewer->Texture(model.PixelSize()) : 0;
}

bool UnitInfoGUI::IsOpen() const { return const_cast<UnitInfoGUI*>(this)->Get<ui::Widget>("InfoRoot").Active(); }

void UnitInfoGUI::OpenPopUp(E_UnitInfoFrom from, const std::string& unitId, std::vector<std::string> browse,
                            std::function<void()> useAction) {
    MyAwake();
    from_ = from;
    unitId_ = unitId;
    browse_ = std::move(browse);
    useAction_ = std::move(useAction);
    Show();
    OpenAnimation(true);
}

void UnitInfoGUI::OpenAnimation(bool open) {
    ui::Widget& root = Get<ui::Widget>("InfoRoot");
    root.SetActive(open);
    previewing_ = false;
    if (!open) {
        if (UnitModelViewer* viewer = Viewer()) viewer->ClearStage();
        Get<ui::Viewport3D>("InfoModel").texture = 0;
        return;
    }
    ui::Widget& panel = Get<ui::Widget>("InfoPanel");
    Tweening().Kill(&panel);
    panel.rect.scale = {1, 1};
    Tweening().PunchScale(*this, panel, glm::vec2(0.12f), 0.15f, 10, 1);
    PlayUISound(protocol::E_UISound::BUTTON_PRESSED);
}

void UnitInfoGUI::Browse(int step) {
    // A card outside the list (or an empty list) has nowhere to step to.
    auto at = std::find(browse_.begin(), browse_.end(), unitId_);
    if (browse_.empty() || at == browse_.end()) return;
    const auto size = static_cast<long>(browse_.size());
    const long index = ((at - browse_.begin()) + step + size) % size;
    unitId_ = browse_[static_cast<std::size_t>(index)];
    previewing_ = false;
    useAction_ = nullptr;
    Show();
}

void UnitInfoGUI::UpdateData(const std::string& unitId) {
    if (unitId != unitId_ || !IsOpen()) return;
    previewing_ = false;
    Show(false);
}

void UnitInfoGUI::SetStat(int row, const char* term, const char* icon, double value, double next) {
    ui::Widget& line = Get<ui::Widget>("StatRow" + std::to_string(row));
    line.SetActive(value > 0);
    if (value <= 0) return;
    line.Find<ui::Image>("StatIcon")->sprite = icon;
    line.Find<ui::Label>("StatName")->SetText(Text(term));
    std::string text = FormatStat(value);
    if (previewing_ && next > value) text += "  <color=#3DDC5A>+" + FormatStat(next - value) + "</color>";
    line.Find<ui::Label>("StatValue")->SetText(text);
}

void UnitInfoGUI::Show(bool newStage) {
    MenuServices& s = Services();
    if (!s.Ready()) return;
    const protocol::UnitData& unit = s.units->GetUnitData(unitId_);
    if (UnitModelViewer* viewer = Viewer(); viewer != nullptr && newStage) viewer->ShowUnit(unit);
    const protocol::PlayerUnitData* owned = s.player->GetPlayerUnitData(unitId_);
    ShowCardFace(Get<ui::Widget>("InfoCard"), unit, owned == nullptr);
    Get<ui::Label>("InfoCostText").SetText(std::to_string(unit.EnergyCost));
    Get<ui::Label>("InfoName").SetText(unit.Name);
    auto& rarity = Get<ui::Label>("InfoRarity");
    rarity.SetText(Text(RarityTerm(unit.RarityEnum)));
    // Turrets and spells say what they are; a troop says how it fights.
    const bool byType =
        unit.TypeEnum == protocol::E_UnitType::TURRET || unit.TypeEnum == protocol::E_UnitType::SPELL;
    Get<ui::Label>("InfoType")
        .SetText(Text("UnitInfoTexts/" +
                      std::string(byType ? EnumName(unit.TypeEnum) : EnumName(unit.SubTypeEnum))));
    Get<ui::Label>("InfoDescription").SetText(Text("UnitsDescTexts/" + unit.ID));
    const std::int32_t level = owned ? owned->UnitLevel : unit.InitLevel;
    const std::int32_t internal = std::max(0, level - data::GetStartingLevel(unit.RarityEnum));
    Get<ui::Label>("InfoLevel").SetText(Text("MainMenusTexts/level") + " " + std::to_string(level));
    std::int32_t needed = -1, gold = -1;
    try {
        needed = s.meta->GetUpgradeCost(unit.RarityEnum, level);
        gold = s.meta->GetGoldCost(unit.RarityEnum, level);
    } catch (const std::out_of_range&) {
        needed = gold = -1;
    }
    const bool atMax = needed < 0;
    const std::int32_t amount = owned ? owned->UnitAmount : 0;
    auto& bar = Get<ui::Image>("InfoLevelBar");
    bar.SetFillAmount(atMax ? 1.0f : std::min(1.0f, needed > 0 ? static_cast<float>(amount) / needed : 1.0f));
    bar.color = BarColour(atMax ? 2 : amount >= needed ? 1 : 0);
    Get<ui::Label>("InfoBarText").SetText(atMax ? "MAX" : std::to_string(amount) + "/" + std::to_string(needed));
    Get<ui::Widget>("InfoLevelGroup").SetActive(owned != nullptr);

    const double now = ScaledStat(1.0, internal), next = ScaledStat(1.0, internal + 1);
    SetStat(0, "UnitInfoTexts/hp", "stats/hp", unit.HP * now, unit.HP * next);
    SetStat(1, "UnitInfoTexts/damage", "stats/damage", unit.MainDmg * now, unit.MainDmg * next);
    SetStat(2, "UnitInfoTexts/range", "stats/range", unit.AtckRange, unit.AtckRange);
    SetStat(3, "UnitInfoTexts/speed", "stats/speed", unit.Speed, unit.Speed);

    const bool canUpgrade = owned != nullptr && !atMax && amount >= needed;
    auto& upgrade = Get<ui::Button>("InfoUpgradeButton");
    upgrade.SetActive(owned != nullptr && !atMax);
    upgrade.interactable = canUpgrade;
    auto& price = Get<ui::Label>("InfoUpgradeCost");
    price.SetText(std::to_string(std::max(0, gold)));
    price.color = s.player->playerInfo && s.player->playerInfo->SoftCurrency < gold ? glm::vec4(1, 0.36f, 0.36f, 1)
                                                                                     : glm::vec4(1);
    Get<ui::Label>("InfoUpgradeLabel").SetText(Text(previewing_ ? "UnitInfoTexts/confirm" : "UnitInfoTexts/upgrade"));
    Get<ui::Widget>("InfoUseButton").SetActive(static_cast<bool>(useAction_));
    const bool browsable = std::find(browse_.begin(), browse_.end(), unitId_) != browse_.end() && browse_.size() > 1;
    Get<ui::Widget>("InfoPrevButton").SetActive(browsable);
    Get<ui::Widget>("InfoNextButton").SetActive(browsable);
}

void UnitInfoGUI::UpgradeButtonAction() {
    if (!previewing_) {
        // The first press shows what the next level brings.
        previewing_ = true;
        PlayUISound(protocol::E_UISound::BUTTON_PRESSED);
        Show(false);
        return;
    }
    // Read from the shop the card has no upgrade to hand over to: the confirm does nothing.
    if (from_ == E_UnitInfoFrom::SHOP) return;
    const double now = Time().unscaledTime;
    if (confirmedAt_ >= 0 && now - confirmedAt_ < kConfirmGuardSeconds) return;
    confirmedAt_ = now;
    previewing_ = false;
    UpgradeCard(unitId_, Life());
    if (IsOpen()) Show(false);
}

void UnitInfoGUI::PlayUpgradeParticles() {
    ui::Widget& glow = Get<ui::Widget>("InfoUpgradeGlow");
    glow.SetActive(true);
    glow.alpha = 1;
    glow.rect.scale = glm::vec2(0.4f);
    Tweening().Scale(*this, glow, glm::vec2(1.6f), 0.6f).SetEase(engine::Ease::OutCubic);
    Tweening().Fade(*this, glow, 0.0f, 0.8f).SetEase(engine::Ease::InCubic);
    Tweening().PunchScale(*this, Get<ui::Widget>("InfoCard"), glm::vec2(0.18f), 0.4f, 8, 1);
}

}  // namespace ombrel::cards
