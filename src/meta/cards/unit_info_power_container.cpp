/*
 * Works out one stat of a unit at a level, with its gain at the next, and writes both into a row
 * of widgets. ReadPower does the arithmetic without touching a widget; SetPowerType takes its
 * reading, fills the row and, during an upgrade preview, starts the count-up. CountUpTexts
 * prepares the texts of that count and CountUp writes them one by one through delayed calls, which
 * Stop can cancel. InitPower must come before SetPowerType.
 */
#include "meta/cards/unit_info_power_container.h"

#include "core/enum_names.h"
#include "data/unit_db.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/screen.h"
#include "meta/cards/card_look.h"
#include "meta/cards/menu_services.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace ombrel::cards {

namespace {

// A gain counts up in at most this many beats, one every twelfth of a second.
constexpr float kMostBeats = 9.0f;
// The first beat is written at once, so nine beats take eight waits, about two thirds of a second.
constexpr float kBeatSeconds = 1.0f / 12.0f;
constexpr float kHighlightSeconds = 0.5f;
// A unit that reaches no further than this fights hand to hand.
constexpr float kMeleeReach = 2.0f;

using protocol::E_UnitSubType;

std::int32_t Trunc(float value) {
    // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<std::int32_t>(value);
}

// trunc(1.1^level × base), the way the battle scales a figure.
std::int32_t Scaled(std::int32_t level, std::int32_t base) {
    return Trunc(LevelFactor(level) * static_cast<float>(base));
}

float PerSecond(std::int32_t level, std::int32_t damage, float interval) {
    // The cut comes last, after the division: damage 100 at level 1 with interval 1.5 is 110 / 1.5
    // = 73.3, shown as 73.
    return static_cast<float>(Trunc(LevelFactor(level) * static_cast<float>(damage) / interval));
}

const protocol::SkillData& FirstSkill(const protocol::UnitData& unit) {
    // The duration, heal and multiplier stats all read the first skill, so a unit without one is a
    // data error that is reported by its ID.
    if (unit.SkillData.empty()) throw std::invalid_argument(unit.ID + " shows a spell stat but has no skill");
    return unit.SkillData.front();
}

}  // namespace

float LevelFactor(std::int32_t level) {
    // Level 0 gives exactly 1. A negative level would shrink the figure, which is why ReadPower
    // raises it to 0 first.
    return std::pow(1.1f, static_cast<float>(level));
}

std::string GeneralNumber(float value) {
    char text[32];
    // Seven digits hide single-precision noise, so 1.1f prints as 1.1, and trailing zeros vanish.
    // From ten million on the text turns to exponent form, 1e+07.
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

PowerReading ReadPower(E_PowerType type, const protocol::UnitData& unit, std::int32_t internalLevel,
                       const data::UnitDB* units) {
    // A level of -1 means the card is shown at its base figures, so it reads the same as level 0.
    const std::int32_t L = std::max(0, internalLevel);
    PowerReading r;
    auto gain = [&](float first, float second) {
        r.hasGain = true;
        r.gain = first;
        r.secondGain = second;
    };
    switch (type) {
        case E_PowerType::DAMAGE:
        case E_PowerType::AREA_DAMAGE:
            r.value = static_cast<float>(Scaled(L, unit.MainDmg));
            r.second = static_cast<float>(Scaled(L, unit.SecondaryDmg));
            // The gain is the difference of two figures already cut to whole numbers, so shown
            // value plus gain is exactly the next level's value. Base 55 at level 1 is 60.5, cut
            // to 60; level 2 is 66.55, cut to 66; the gain is 6.
            gain(static_cast<float>(Scaled(L + 1, unit.MainDmg)) - r.value,
                 static_cast<float>(Scaled(L + 1, unit.SecondaryDmg)) - r.second);
            break;
        case E_PowerType::DPS: {
            const float interval = unit.MainAtckSpeed;
            r.value = unit.MainDmg < 1 ? 0 : PerSecond(L, unit.MainDmg, interval);
            r.second = unit.SecondaryDmg < 1 ? 0 : PerSecond(L, unit.SecondaryDmg, interval);
            const float nextMain = unit.MainDmg < 1 ? 0 : PerSecond(L + 1, unit.MainDmg, interval);
            const float nextSecond =
                unit.SecondaryDmg < 1 ? 0 : PerSecond(L + 1, unit.SecondaryDmg, interval);
            gain(nextMain - r.value, nextSecond - r.second);
            break;
        }
        case E_PowerType::HP:
            r.value = static_cast<float>(Scaled(L, unit.HP));
            gain(static_cast<float>(Scaled(L + 1, unit.HP)) - r.value, 0);
            break;
        case E_PowerType::ATKSPEED:
            r.value = unit.MainAtckSpeed;
            break;
        case E_PowerType::TARGET:
            r.text = Text(unit.SubTypeEnum == E_UnitSubType::RUNNER ||
                                  unit.SubTypeEnum == E_UnitSubType::RUNNER_ATTACKER
                              ? "UnitInfoTexts/target_base"
                              : "UnitInfoTexts/target_units");
            break;
        case E_PowerType::SPEED:
            r.value = unit.Speed;
            break;
        case E_PowerType::RANGE:
            // A reach of exactly 2 is still melee. The word goes into text, which SetPowerType
            // prefers over the number.
            if (unit.AtckRange <= kMeleeReach)
                r.text = "MELEE";
            else
                r.value = unit.AtckRange;
            break;
        case E_PowerType::COUNT:
            // A unit that comes alone needs no count. The hidden row can then be taken by a spawn
            // entry.
            r.hidden = unit.Amount < 2;
            r.value = static_cast<float>(unit.Amount);
            break;
        case E_PowerType::RADIUS:
            r.value = unit.AreaDmgRange;
            break;
        case E_PowerType::SPAWN:
            for (const protocol::SkillData& skill : unit.SkillData) {
                if (skill.SkillIDEnum != protocol::E_SkillID::SKILL_SPAWN) continue;
                // Without a unit store the name stays empty, and SetPowerType then leaves the
                // row's text alone.
                if (units != nullptr) r.text = CardName(units->GetUnitDataByCode(skill.IntParam1));
                break;
            }
            break;
        case E_PowerType::SPELL_HEAL: {
            // Healing is stored as negative damage, so the sign is turned. A parameter of -50 at
            // level 0 shows 2 × 50 = 100 and gains 2 × (55 - 50) = 10. The doubling follows the
            // cut to whole numbers, so the result is always even.
            const std::int32_t p = -Trunc(FirstSkill(unit).FloatParam3);
            r.value = static_cast<float>(2 * Scaled(L, p));
            gain(static_cast<float>(2 * (Scaled(L + 1, p) - Scaled(L, p))), 0);
            break;
        }
        case E_PowerType::SPELL_DURATION: {
            const float base = FirstSkill(unit).FloatParam1;
            if (unit.SubTypeEnum == E_UnitSubType::SPELL_HEAL) {
                r.value = base;
            } else {
                // A buff lasts half a second longer each level, any other spell three tenths.
                const float step = unit.SubTypeEnum == E_UnitSubType::SPELL_BUFF ? 0.5f : 0.3f;
                // With a base of 4 seconds at level 2, a buff lasts 5 seconds and an ice spell
                // 4.6.
                r.value = step * static_cast<float>(L) + base;
                gain(step, 0);
            }
            break;
        }
        case E_PowerType::SPELL_MULTIPLIER_POSITIVE:
        case E_PowerType::SPELL_MULTIPLIER_NEGATIVE:
            r.value = FirstSkill(unit).FloatParam3;
            break;
    }
    return r;
}

std::vector<std::string> CountUpTexts(float target, float second) {
    target = std::abs(target);
    second = std::abs(second);
    // A gain of 20 steps by ceil(20 / 9) = 3 and reads 3, 6, 9, 12, 15, 18, 20. Gains up to 9 step
    // by 1. Each of the two figures has its own step, and the one that finishes first waits at its
    // total.
    auto stepOf = [](float gain) { return gain > kMostBeats ? std::ceil(gain / kMostBeats) : 1.0f; };
    const float step = stepOf(target), secondStep = stepOf(second);
    float power = 0, secondPower = 0;
    std::vector<std::string> texts;
    // Each beat writes what it has counted before it decides whether the count is done, so the
    // last beat shows the whole gain.
    while (true) {
        // The minimum keeps the last step from overshooting: 18 + 3 stops at 20.
        if (power < target) power = std::min(power + step, target);
        if (secondPower < second) secondPower = std::min(secondPower + secondStep, second);
        std::string text = "+" + GeneralNumber(power);
        if (second > 0) text += " - " + GeneralNumber(secondPower);
        texts.push_back(std::move(text));
        if (power >= target && secondPower >= second) return texts;
    }
}

const char* UnitInfoPowerContainer::Icon(E_PowerType type) {
    static const char* const kIcons[] = {
        "stats/damage", "stats/dps",   "stats/hp",        "stats/attack_speed",  "stats/target",
        "stats/speed",  "stats/range", "stats/count",     "stats/radius",        "stats/area_damage",
        "stats/skill",  "stats/heal",  "stats/life_time", "stats/multiplier_up", "stats/multiplier_down"};
    // The enum's numeric value is the index, so the table must keep the enum's order, and a new
    // stat needs its icon at the matching place.
    return kIcons[static_cast<std::size_t>(type)];
}

namespace {

template <class T>
T& RowPart(ui::Widget& row, std::string_view name) {
    T* found = row.Find<T>(name);
    // A missing part fails while the row is being built, so the stored widget pointers are never
    // null later.
    if (found == nullptr) throw std::logic_error("a stat row has no part named " + std::string(name));
    return *found;
}

}  // namespace

UnitInfoPowerContainer::UnitInfoPowerContainer(ui::Screen& owner, ui::Widget& row)
    : owner_(owner),
      row_(&row),
      icon_(&RowPart<ui::Image>(row, "PowerImage")),
      highlight_(&RowPart<ui::Image>(row, "UpgradeBGImage")),
      name_(&RowPart<ui::Label>(row, "NameText")),
      current_(&RowPart<ui::Label>(row, "CurrentText")),
      upgrade_(&RowPart<ui::Label>(row, "UpgradeText")) {
    // InitPower casts the row to a button by reference and relies on this check.
    if (dynamic_cast<ui::Button*>(row_) == nullptr) throw std::logic_error("a stat row is its own button");
}

void UnitInfoPowerContainer::InitPower(const protocol::UnitData& unitData, std::int32_t internalLevel,
                                       bool isUpgrading) {
    // Only the address is kept, so the unit's record must still exist when SetPowerType reads it.
    unit_ = &unitData;
    internalLevel_ = internalLevel;
    isUpgrading_ = isUpgrading;
    dynamic_cast<ui::Button&>(*row_).onClick.Clear();
}

void UnitInfoPowerContainer::SetPowerType(E_PowerType type) {
    if (unit_ == nullptr) throw std::logic_error("a stat row is typed before it has a unit");
    type_ = type;
    icon_->sprite = Icon(type);
    name_->SetText(Text("UnitInfoTexts/" + std::string(EnumName(type))));
    // Pending beats are cancelled before the gain text is cleared; a late one would write the
    // previous stat's gain into the row.
    Stop();
    highlight_->SetFillAmount(0);
    upgrade_->SetText("");
    const PowerReading reading = ReadPower(type, *unit_, internalLevel_, Services().units);
    if (reading.hidden) {
        row_->SetActive(false);
        return;
    }
    // A spawn row of a unit without a spawn skill keeps what it showed.
    if (type == E_PowerType::SPAWN && reading.text.empty()) return;
    if (!reading.text.empty())
        SetPowerData(reading.text);
    else
        SetPowerData(reading.value, reading.second);
    // Stats that don't grow with the level, such as speed or range, have no gain and show only
    // their current value.
    if (isUpgrading_ && reading.hasGain) SetUpgradePower(reading.gain, reading.secondGain);
}

void UnitInfoPowerContainer::SetPowerData(float value1, float value2) {
    std::string text = GeneralNumber(value1);
    if (value2 != 0) text += " - " + GeneralNumber(value2);
    current_->SetText(std::move(text));
}

void UnitInfoPowerContainer::SetPowerData(const std::string& data) {
    current_->SetText(data);
}

void UnitInfoPowerContainer::SetUpgradePower(float targetPower, float secondTargetPower) {
    // A figure that doesn't change starts no count, and the gain text stays empty as SetPowerType
    // left it.
    if (targetPower == 0) return;
    CountUp(CountUpTexts(targetPower, secondTargetPower), 0);
    highlight_->SetFillAmount(0);
    owner_.Tweening().Fill(owner_, *highlight_, 1.0f, kHighlightSeconds).SetEase(engine::Ease::InOutCubic);
}

void UnitInfoPowerContainer::Stop() {
    countUp_.Kill();
    owner_.Tweening().Kill(highlight_);
}

void UnitInfoPowerContainer::CountUp(std::vector<std::string> texts, std::size_t next) {
    // There is always a first text, because CountUpTexts writes one before it tests whether it is
    // done.
    upgrade_->SetText(texts[next]);
    if (next + 1 >= texts.size()) return;
    // The call holds this row's address, so the row must not move or end while a beat is pending.
    // The handle in countUp_ is replaced at each beat, so Stop always cancels the one still to
    // come.
    countUp_ = owner_.Tweening().Call(owner_, kBeatSeconds, [this, texts = std::move(texts), next]() mutable {
        CountUp(std::move(texts), next + 1);
    });
}

const std::string& UnitInfoPowerContainer::ValueText() const {
    return current_->Text();
}
const std::string& UnitInfoPowerContainer::GainText() const {
    return upgrade_->Text();
}

}  // namespace ombrel::cards
