#pragma once
// What the card, chest and shop screens reach outside themselves: the backend client, the stores,
// and a handful of the menu hub's services (toasts, the cores pop-up, rewarded videos, the menu
// redraw, analytics, the tutorial hand, mission counting). The game fills this once the stores
// are downloaded and the menus start; until a service is given the screens fall back to the plain
// behaviour the game has without it (a video "watched" at once, as with videos switched off; a
// toast written to the log), so every screen also runs in a test with only the stores.
//
// The screens of this folder find each other through `CardScreens`, which each fills on wake and
// clears when it goes, as the hub's references to them would.

#include "protocol/shared_enums.h"
#include "protocol/sound_enums.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ombrel::backend {
class BackendManager;
}
namespace ombrel::data {
class PlayerDB;
class GameMetaDataDB;
class UnitDB;
class ResourcesDB;
class UnitPictures;
struct SessionPersistentData;
}  // namespace ombrel::data

namespace ombrel::cards {

class ChestSlotsGUI;
class ChestPopUpGUI;
class OpenChestGUI;
class CurrenciesRewardGUI;
class DeckMenuGUI;
class UnitInfoGUI;
class ShopPurchasesGUI;
class LevelUpGUI;

struct MenuServices {
    backend::BackendManager* backend = nullptr;
    data::PlayerDB* player = nullptr;
    data::GameMetaDataDB* meta = nullptr;
    data::UnitDB* units = nullptr;
    data::ResourcesDB* resources = nullptr;
    data::UnitPictures* pictures = nullptr;
    data::SessionPersistentData* session = nullptr;

    using Properties = std::map<std::string, std::string>;

    // A toast of the messages table ("MessagingTexts/<kind>") with "{0}", "{1}" ... filled in.
    std::function<void(std::string_view kind, std::vector<std::string> parameters)> showMessage;
    // The shared "not enough cores" pop-up, leading to the shop's cores.
    std::function<void(std::int32_t coresMissing)> openCoresPopUp;
    // Plays a rewarded video of a placement; runs the action only when it was watched through.
    std::function<void(std::function<void()> action, std::string_view placement)> showRewardedAd;
    // Redraws every menu from the stores.
    std::function<void()> refreshAllData;
    std::function<void(std::string_view event, const Properties& properties)> sendAnalytics;
    std::function<void(std::string_view name)> sendAttributionEvent;
    // Points the menu's hand at a named scene object, or hides it (empty name).
    std::function<void(std::string_view objectName, float x, float y)> pointTutorialHand;
    // Mission counting of chests opened and cards collected, and sending what was counted.
    std::function<void()> questsOpenChest;
    std::function<void(std::int32_t cards)> questsCollectCard;
    std::function<void()> questsUpdateAllProgress;
    // The "Reduce_Chest_Time" request: a slot's unlock shortened by a watched video.
    std::function<void(std::int32_t slot, std::function<void(bool)> done)> reduceChestTimer;
    // The GL texture of a unit's portrait for its cards; 0 for none.
    std::function<std::uint32_t(const std::string& unitId)> portraitTexture;
    // The shared offer of cores for missing gold; calls back once the gold is bought, or not.
    std::function<void(std::int32_t gold, std::int32_t cores, std::function<void(bool)> done)> exchangeGold;
    // Whether the menus may be navigated (false while the chest opening covers them).
    std::function<void(bool blocked)> blockNavigation;
    // Hub open flags the back key reads.
    bool isChestPopUpOpened = false;
    bool isOpenChestOpened = false;

    bool Ready() const { return backend && player && meta && units; }
};

// The one set of services of the running menus.
MenuServices& Services();

// The backend client and the stores a menu screen reads: the services table's once it is filled
// (as in tests), else the running game's own; all empty where there is neither.
struct StoreReach {
    backend::BackendManager* backend = nullptr;
    data::PlayerDB* player = nullptr;
    data::GameMetaDataDB* meta = nullptr;
    data::UnitDB* units = nullptr;
    data::SessionPersistentData* session = nullptr;
};
StoreReach Stores();

struct CardScreens {
    ChestSlotsGUI* chestSlots = nullptr;
    ChestPopUpGUI* chestPopUp = nullptr;
    OpenChestGUI* openChest = nullptr;
    CurrenciesRewardGUI* currencies = nullptr;
    DeckMenuGUI* deck = nullptr;
    UnitInfoGUI* unitInfo = nullptr;
    ShopPurchasesGUI* shop = nullptr;
    LevelUpGUI* levelUp = nullptr;
};
CardScreens& Screens();

// The service calls, with the fallbacks described above.
void PlayUISound(protocol::E_UISound sound);
void ShowMessage(std::string_view kind, std::vector<std::string> parameters = {});
void ShowRewardedAd(std::function<void()> action, std::string_view placement);
void RefreshAllData();
// Redraws this folder's screens from the stores: the chest slots, the counters and the deck.
void RefreshCardScreens();
void SendAnalytics(std::string_view event, const MenuServices::Properties& properties = {});
void SendAttributionEvent(std::string_view name);
void PointTutorialHand(std::string_view objectName, float x = 0, float y = 0);
// Points the hand at the deck card the upgrade lesson wants upgraded; leaves it where it is when
// no deck card can be upgraded.
void PointTutorialHandAtUpgradeableCard();
void OpenCoresPopUp(std::int32_t coresMissing);
// The current language's text of a term.
std::string Text(std::string_view term);

}  // namespace ombrel::cards
