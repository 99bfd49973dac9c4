#pragma once
// One stat row of the card information pop-up: an icon, the stat's name and its value for the
// unit at its level. While the player weighs an upgrade the row also shows what the next level
// adds, counted up in a few quick beats while a highlight fills behind the row. The pop-up decides
// which rows a unit shows and which stat each carries; a row only knows how to show one stat.

#include "engine/tween/tween.h"
#include "protocol/unit_records.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace ombrel::data {
class UnitDB;
}
namespace ombrel::ui {
class Button;
class Image;
class Label;
class Screen;
class Widget;
}  // namespace ombrel::ui

namespace ombrel::cards {

// The stats a row can carry; the member name is also the row's text term and its icon's index.
enum class E_PowerType : std::int32_t {
    DAMAGE,
    DPS,
    HP,
    ATKSPEED,
    TARGET,
    SPEED,
    RANGE,
    COUNT,
    RADIUS,
    AREA_DAMAGE,
    SPAWN,
    SPELL_HEAL,
    SPELL_DURATION,
    SPELL_MULTIPLIER_POSITIVE,
    SPELL_MULTIPLIER_NEGATIVE
};
BOOST_DESCRIBE_ENUM(E_PowerType, DAMAGE, DPS, HP, ATKSPEED, TARGET, SPEED, RANGE, COUNT, RADIUS, AREA_DAMAGE,
                    SPAWN, SPELL_HEAL, SPELL_DURATION, SPELL_MULTIPLIER_POSITIVE, SPELL_MULTIPLIER_NEGATIVE)

// What a row shows for a stat: a value and a second value (shown as "120 - 30"), or a text in
// their place; and the gain of the next level, with its second part.
struct PowerReading {
    float value = 0, second = 0;
    std::string text;
    bool hidden = false;  // a count row of a single model shows nothing
    bool hasGain = false;
    float gain = 0, secondGain = 0;
};

// `internalLevel` counts upgrades above the rarity's first level; a negative one counts as 0.
PowerReading ReadPower(E_PowerType type, const protocol::UnitData& unit, std::int32_t internalLevel,
                       const data::UnitDB* units);
// 1.1 to the power of `level`, in single precision as the battle works its figures out.
float LevelFactor(std::int32_t level);
// Up to seven significant digits, without trailing zeros: "1000", "2.5", "0.3".
std::string GeneralNumber(float value);
// The gain texts of the count-up, one for each beat: "+3", "+6", ... "+27"; " - " and the second
// gain follow when there is one. At most nine beats, and the first already shows one step.
std::vector<std::string> CountUpTexts(float target, float second);

class UnitInfoPowerContainer {
public:
    // `row` holds "PowerImage", "NameText", "CurrentText", "UpgradeText", "UpgradeBGImage" and
    // is itself the row's button.
    UnitInfoPowerContainer(ui::Screen& owner, ui::Widget& row);

    void InitPower(const protocol::UnitData& unitData, std::int32_t internalLevel, bool isUpgrading);
    void SetPowerType(E_PowerType type);
    void SetPowerData(float value1, float value2);
    void SetPowerData(const std::string& data);
    void SetUpgradePower(float targetPower, float secondTargetPower);
    // Stops a running count-up and its highlight where they stand.
    void Stop();

    ui::Widget& Root() const { return *row_; }
    E_PowerType Type() const { return type_; }
    const std::string& ValueText() const;
    const std::string& GainText() const;

    // The icon of each stat, in the order of `E_PowerType`.
    static const char* Icon(E_PowerType type);

private:
    void CountUp(std::vector<std::string> texts, std::size_t next);

    ui::Screen& owner_;
    ui::Widget* row_;
    ui::Image *icon_, *highlight_;
    ui::Label *name_, *current_, *upgrade_;
    const protocol::UnitData* unit_ = nullptr;
    std::int32_t internalLevel_ = 0;
    bool isUpgrading_ = false;
    E_PowerType type_ = E_PowerType::DAMAGE;
    engine::Tween countUp_;
};

}  // namespace ombrel::cards
