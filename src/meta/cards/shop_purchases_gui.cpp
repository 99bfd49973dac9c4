/*
 * Runs the shop page: it draws the daily offers, special offers, gold packs, chests and core
 * packs, and starts purchases with the backend or the platform store. MyAwake binds the widgets
 * once and hands IAPManager its callbacks; SetPlayerShop then draws from the player's store, or
 * has UpdatePlayerShop fetch first. Gold and daily purchases go through OpenPopUp, which records
 * type, slot and cost, and AcceptButtonAction, which acts on them, while waiting_ holds back
 * further taps. FlyCurrency shows a gain the store already has, and OnUpdate counts the timers
 * down and starts the next fetch.
 */
#include "meta/cards/shop_purchases_gui.h"

#include "backend/backend_manager.h"
#include "core/enum_names.h"
#include "core/log.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "data/player_part.h"
#include "data/resources_db.h"
#include "data/session_persistent_data.h"
#include "data/unit_db.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/color_changer.h"
#include "engine/ui/image.h"
#include "engine/ui/interface.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "meta/cards/card_look.h"
#include "meta/cards/chest_picture.h"
#include "meta/cards/chest_pop_up_gui.h"
#include "meta/cards/chest_slots_gui.h"
#include "meta/cards/chest_timing.h"
#include "meta/cards/currencies_reward_gui.h"
#include "meta/cards/iap_manager.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/mini_chest_popup.h"
#include "meta/cards/open_chest_gui.h"
#include "meta/cards/price_tag.h"
#include "meta/cards/unit_info_gui.h"
#include "meta/cards/widget_places.h"
#include "shell/analytics_manager.h"
#include "shell/game_services.h"
#include "shell/main_menu_controller.h"
#include "shell/main_menu_scroll_actions.h"
#include "shell/messaging_gui.h"
#include "shell/rewarded_ads.h"
#include "shell/ui_animations_synchronizer_gui.h"
#include "social/your_clan_gui.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <map>

namespace ombrel::cards {

using protocol::E_ChestType;
using protocol::E_Currencies;
using protocol::E_ShopItemType;
using Type = ShopPurchasesGUI::E_ShopPurchaseType;

namespace {

// Slack on the server's offer times, so a countdown never ends before the server's day does.
constexpr double kOfferSlackSeconds = 63;
// How long buying stays blocked without a reply before SetWaiting releases it.
constexpr float kReplyWaitSeconds = 10.0f;
// The float of an offer's contents: how far above and below their place, and one leg's time.
constexpr float kFloatHeight = 5.0f;
constexpr float kFloatSeconds = 1.1f;
// These names, kSectionAnchors and the section numbers share one index; 0 is the special offers,
// whose button is hidden while there are none. Reordering one list alone would send a tap to the
// wrong part of the page.
constexpr const char* kSectionButtons[] = {"SectionSpecial", "SectionDaily", "SectionCores", "SectionGold",
                                           "SectionChests"};
constexpr const char* kSectionAnchors[] = {"SpecialAnchor", "DailyAnchor", "CoresAnchor", "GoldAnchor",
                                           "ChestsAnchor"};
// BindPage reads entry i beside product i of IAPManager::ProductIds, so the two lists must keep
// the same order.
constexpr const char* kCorePackTerms[] = {"pack_small", "pack_big",   "pack_giant",
                                          "pack_huge",  "pack_super", "pack_ultra"};
const glm::vec4 kGoldColour{248 / 255.0f, 216 / 255.0f, 74 / 255.0f, 1};
const glm::vec4 kCoresColour{224 / 255.0f, 91 / 255.0f, 1.0f, 1};
// A free tile's name is outlined in the deep green of its base.
const glm::vec4 kFreeNameOutline{10 / 255.0f, 52 / 255.0f, 18 / 255.0f, 1};

// May be null while the player's data is absent. The callers that test for it then count zero
// gold, zero cores or level 0.
protocol::PlayerInfo* Info() {
    return data::PlayerPart(Services().player, &data::PlayerDB::playerInfo);
}
// Null until there is a shop in the player's store; SetPlayerShop starts a fetch in that case.
protocol::PlayerShop* PlayerShop() {
    return data::PlayerPart(Services().player, &data::PlayerDB::playerShop);
}

std::string Lower(std::string text) {
    // The lambda takes an unsigned char because tolower is undefined for a negative char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

glm::vec4 CurrencyColour(E_Currencies currency) {
    return currency == E_Currencies::HARD_CURRENCY ? kCoresColour : kGoldColour;
}

// The bigger the amount, the bigger the heap drawn.
std::string CurrencySprite(E_Currencies currency, std::int32_t amount) {
    const bool cores = currency == E_Currencies::HARD_CURRENCY;
    static constexpr std::int32_t kGoldSteps[] = {500, 2000, 10000, 50000, 100000};
    static constexpr std::int32_t kCoreSteps[] = {100, 500, 1500, 3000, 8000};
    const auto& steps = cores ? kCoreSteps : kGoldSteps;
    // Sizes run from 1 to 6. 2500 gold passes the steps 500 and 2000 and is drawn as size 3; 2500
    // cores pass 100, 500 and 1500 and are drawn as size 4.
    int size = 1;
    for (std::int32_t step : steps)
        size += amount >= step ? 1 : 0;
    return std::string(cores ? "currency/cores_pack" : "currency/gold_pack") + std::to_string(size);
}

const protocol::UnitData* FindUnit(const std::string& id) {
    if (!Services().units || id.empty()) return nullptr;
    // An offer may name a card the unit table does not hold. The lookup throws then, and the
    // caller gets null and can fall back to showing the bare id.
    try {
        return &Services().units->GetUnitData(id);
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

// A card id of an offer names a unit, or "RANDOM" and a rarity; "NONE" is no card at all.
bool IsNoCard(const std::string& id) {
    return id.empty() || id == "NONE" || id == "none";
}

// Seconds are cut off, not rounded: 7325 gives "2h 2m " and 7200 gives "2h ". Hours and minutes
// each bring a trailing space. Under a minute the text is empty, or "1m" with endWithMinute.
std::string PlainTime(std::int64_t total, bool endWithMinute) {
    if (total < 0) total = 0;
    const std::int64_t hours = total / 3600;
    const std::int64_t minutes = (total % 3600) / 60;
    std::string text;
    if (hours > 0) text += std::to_string(hours) + "h ";
    if (minutes > 0) text += std::to_string(minutes) + "m ";
    if (hours == 0 && minutes == 0 && endWithMinute) text += "1m";
    return text;
}

}  // namespace

// ---- Pure parts -------------------------------------------------------------------------------

int ShopPurchasesGUI::UnlockLevel(int slot) {
    // Tiles count from 0, so the fourth, fifth and sixth unlock at levels 3, 7 and 9. The others
    // return 0, and SetOffers locks a tile only when the level is below this number.
    switch (slot) {
        case 3:
            return 3;
        case 4:
            return 7;
        case 5:
            return 9;
        default:
            return 0;
    }
}

// Zero, a negative time and anything under a minute all read "1m", so the countdown still shows
// something while the reset is being fetched.
std::string ShopPurchasesGUI::RefreshTimeText(double seconds) {
    return PlainTime(static_cast<std::int64_t>(seconds), true);
}

std::string ShopPurchasesGUI::ExpiryTimeText(double seconds) {
    // The time is cut to whole seconds before the test: 0.9 becomes 0 and gives an empty text,
    // while 1 gives "1m".
    const auto whole = static_cast<std::int64_t>(seconds);
    return PlainTime(whole, whole > 0);
}

// Three store items choose the narrow tab whatever they hold. Otherwise two contents in the first
// item choose the double tab, and everything else, an offer without store items included, falls to
// the triple one.
std::string_view ShopPurchasesGUI::VariantFor(const protocol::OfferData& offer) {
    if (offer.OfferStoreIDs.size() == 3) return "SingleTab";
    if (!offer.OfferStoreIDs.empty() && offer.OfferStoreIDs.front().OfferItems.size() == 2)
        return "DoubleTab";
    return "TripleTab";
}

// Groups a store item's contents into the places that BuildOfferSlot draws from left to right.
// First the contents are sorted by kind, then places are taken from the lists until `counted`
// reaches n, the number of distinct contents. A place that takes several contents advances
// `counted` by more than one.
std::vector<ShopPurchasesGUI::OfferPlace> ShopPurchasesGUI::LayOutContents(
    const protocol::OfferStoreIDs& item, std::size_t storeItemsInOffer) {
    // Insertion-ordered maps, one key once: a repeated content is left out.
    std::vector<std::pair<E_Currencies, std::int32_t>> currencies;
    std::vector<std::pair<E_ChestType, std::int32_t>> chests;
    std::vector<std::pair<std::string, std::int32_t>> cards;
    std::int32_t chestArena = -1;
    auto add = [](auto& list, auto key, std::int32_t amount) {
        // The first entry for a key keeps its amount: 100 gold followed by 50 gold shows 100, not
        // 150.
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == key; });
        if (it == list.end()) list.emplace_back(key, amount);
    };
    for (const auto& content : item.OfferItems) {
        switch (content.ItemTypeEnum) {
            case E_ShopItemType::CURRENCY:
                if (content.ItemIDCurrencyEnum != E_Currencies::NONE)
                    add(currencies, content.ItemIDCurrencyEnum, content.ItemAmount);
                break;
            case E_ShopItemType::CHEST:
                if (content.ItemIDChestEnum == E_ChestType::NONE) break;
                add(chests, content.ItemIDChestEnum, content.ItemAmount);
                // Every chest of a store item comes from one arena: the last one named.
                chestArena = content.ChestArena;
                break;
            case E_ShopItemType::CARD:
                if (!IsNoCard(content.CardID)) add(cards, content.CardID, content.ItemAmount);
                break;
            default:
                break;
        }
    }
    const std::size_t n = currencies.size() + chests.size() + cards.size();
    std::vector<OfferPlace> places;
    std::size_t counted = 0;
    auto takeFirst = [](auto& list) {
        auto first = list.front();
        list.erase(list.begin());
        return first;
    };
    while (counted < n) {
        OfferPlace place;
        // Currencies go first. Only when none are left do the cards follow, one to a place, and
        // after them the chests.
        if (currencies.empty()) {
            if (!cards.empty()) {
                place.card = takeFirst(cards);
            } else if (!chests.empty()) {
                place.chest = takeFirst(chests);
            } else {
                // Merged currencies advance the count by 2 however many there were, so the lists
                // can run dry before it reaches n. Without this exit an empty place would be
                // added.
                break;
            }
        } else if (storeItemsInOffer != 3) {
            // A wide store item gives a currency its own place while there is room. From four
            // contents on, two or more currencies share one: gold, cores, a card and a chest take
            // three places.
            if (n < 4 || currencies.size() < 2) {
                place.currencies.push_back(takeFirst(currencies));
            } else {
                place.currencies = std::move(currencies);
                currencies.clear();
                ++counted;
            }
        } else if (n == 1) {
            place.currencies.push_back(takeFirst(currencies));
        } else {
            // A narrow store item: every currency shares one place with the first chest or card.
            if (currencies.size() > 1) ++counted;
            // Gold, cores and a chest become a single place here. The count then stands at 4 for n
            // = 3, so the loop ends after it.
            place.currencies = std::move(currencies);
            currencies.clear();
            if (!chests.empty()) {
                place.chest = chests.front();
                chests.clear();
                ++counted;
            } else if (!cards.empty()) {
                place.card = cards.front();
                cards.clear();
                ++counted;
            }
            ++counted;
        }
        if (place.chest) place.chestArena = chestArena;
        places.push_back(std::move(place));
        ++counted;
    }
    return places;
}

// ---- The screen -------------------------------------------------------------------------------

ShopPurchasesGUI::ShopPurchasesGUI() : ui::Screen("cards/shop.xml") {}
ShopPurchasesGUI::ShopPurchasesGUI(std::string layoutFile) : ui::Screen(std::move(layoutFile)) {}
ShopPurchasesGUI::~ShopPurchasesGUI() = default;

void ShopPurchasesGUI::OnWake() {
    // The pop-ups are a second layout with its own root in the interface, beside the page's. The
    // base screen does not show, hide or remove that root, so OnEnable, OnDisable and OnDestroy do
    // it by hand.
    ui::Screen::OnWake();
    auto& interface = ui::Interface::Instance();
    popUps_ = interface.Library().Load("cards/shop_popups.xml");
    interface.Add(popUps_->Root());
    page_ = &Get<ui::Widget>("ShopPageRoot");
    PopUpRoot = &PopUp<ui::Widget>("PopUpRoot");
    PopUpPanel = &PopUp<ui::Widget>("PopUpPanel");
    PopUpBackdrop = &PopUp<ui::Image>("PopUpBackdrop");
    PopUpTitle = &PopUp<ui::Label>("PopUpTitle");
    PopUpPicture = &PopUp<ui::Image>("PopUpPicture");
    PopUpCard = &PopUp<ui::Widget>("PopUpCard");
    PopUpQuantity = &PopUp<ui::Label>("PopUpQuantity");
    PopUpAccept = &PopUp<ui::Button>("PopUpAccept");
    PopUpCost = &PopUp<ui::Widget>("PopUpCost");
    PopUpFreeText = &PopUp<ui::Label>("PopUpFreeText");
    PopUpCollected = &PopUp<ui::Widget>("PopUpCollected");
    InfoRoot = &PopUp<ui::Widget>("InfoRoot");
    InfoPanel = &PopUp<ui::Widget>("InfoPanel");
    InfoContainer = &PopUp<ui::Widget>("InfoContainer");
    SheetRoot = &PopUp<ui::Widget>("SheetRoot");
    SheetPanel = &PopUp<ui::Widget>("SheetPanel");
    FlyLayer = &PopUp<ui::Widget>("FlyLayer");
    FlyText = &PopUp<ui::Label>("FlyText");
    // Other screens reach the shop through this pointer from here on, before MyAwake has bound the
    // page.
    Screens().shop = this;
}

void ShopPurchasesGUI::OnStart() {
    // In the menus the hub sets the shop up in its order; alone (a test) it sets itself up.
    if (shell::MainMenuController::Find() == nullptr) MyAwake();
}

void ShopPurchasesGUI::OnEnable() {
    ui::Screen::OnEnable();
    if (popUps_) popUps_->Root().SetActive(true);
}

void ShopPurchasesGUI::OnDisable() {
    if (popUps_) popUps_->Root().SetActive(false);
    ui::Screen::OnDisable();
}

void ShopPurchasesGUI::OnDestroy() {
    // Cleared only while it still points here, so a shop that has registered since is not
    // unhooked.
    if (Screens().shop == this) Screens().shop = nullptr;
    // A sheet left open is a cancelled purchase, so the store does not wait on it for ever.
    CloseSheet(false);
    // Both callbacks capture this screen, and the manager is not owned by it, so they are taken
    // back before the screen goes.
    if (auto* iap = IAPManager::Existing()) {
        iap->SetOfferGrant(nullptr);
        iap->Store().SetSheet(nullptr);
    }
    // The stored closure calls CloseChestInfo on this screen and must not outlive it.
    if (hub_ != nullptr && hub_->OpenedInfoTab) hub_->OpenedInfoTab = nullptr;
    if (popUps_) ui::Interface::Instance().Remove(popUps_->Root());
    ui::Screen::OnDestroy();
}

void ShopPurchasesGUI::MyAwake(shell::MainMenuController& hub) {
    hub_ = &hub;
    MyAwake();
}

// Binds, connects and draws, once. A second call returns at once, because connecting the buttons
// again would make each tap act twice. IAPManager gets its two callbacks before
// InitializePurchasing, so whatever that call reports finds them in place.
void ShopPurchasesGUI::MyAwake() {
    if (inited_) return;
    inited_ = true;
    BindPage();

    PopUp<ui::Button>("PopUpBackdrop").onClick.Add(Life(), [this] {
        OpenPopUp(false, Type::NONE, 0, -1, -1, "", -1);
    });
    PopUp<ui::Button>("PopUpClose").onClick.Add(Life(), [this] {
        OpenPopUp(false, Type::NONE, 0, -1, -1, "", -1);
    });
    PopUp<ui::Button>("PopUpCardInfo").onClick.Add(Life(), [this] { OpenPopUpCardInfo(); });
    PopUpAccept->onClick.Add(Life(), [this] { AcceptButtonAction(); });
    PopUp<ui::Button>("InfoBaseImage").onClick.Add(Life(), [this] { CloseChestInfo(); });
    PopUp<ui::Button>("SheetBuy").onClick.Add(Life(), [this] { CloseSheet(true); });
    PopUp<ui::Button>("SheetCancel").onClick.Add(Life(), [this] { CloseSheet(false); });
    PopUp<ui::Button>("SheetBackdrop").onClick.Add(Life(), [this] { CloseSheet(false); });

    const std::filesystem::path folder = shell::GameServices::Exists()
                                             ? shell::GameServices::Instance().ProfileFolder()
                                             : std::filesystem::path();
    IAPManager& iap = IAPManager::Instance(folder);
    iap.SetOfferGrant([this](const std::string& id, std::function<void(bool)> done) {
        ConfirmSpecialOfferPurchase(id, std::move(done));
    });
    iap.Store().SetSheet([this](const platform::StoreProduct& product, std::function<void(bool)> answer) {
        ShowSheet(product.id, product.priceText, std::move(answer));
    });
    iap.InitializePurchasing();
    WriteCorePackPrices();
    SetPlayerShop();
}

// Connects the parts of the page that stay for the screen's life. The daily tiles keep their
// buttons and are only repainted by BuildTile, so their tap is connected once and reads the tile's
// data when it comes. The special offers are rebuilt each time and connect their own buttons.
void ShopPurchasesGUI::BindPage() {
    scroll_ = page_->Find<ui::ScrollView>("ShopScroll");
    NextOfferText = page_->Find<ui::Label>("NextOfferText");
    for (int i = 0; i < kDailyTiles; ++i) {
        tiles_[static_cast<std::size_t>(i)].button = page_->Find<ui::Button>("ShopItem" + std::to_string(i));
        tiles_[static_cast<std::size_t>(i)].button->onClick.Add(Life(), [this, i] { TapTile(i); });
    }
    for (int i = 0; i < 4; ++i) {
        auto* pack = page_->Find<ui::Button>("GoldPack" + std::to_string(i));
        pack->Find<ui::Label>("PackAmount")
            ->SetText(GroupedNumber(GoldQuantity[static_cast<std::size_t>(i)]));
        pack->Find<ui::Label>("PackAmount")->color = kGoldColour;
        ShowPrice(*pack->Find("PackPriceTag"), E_Currencies::HARD_CURRENCY,
                  GoldCoreCost[static_cast<std::size_t>(i)]);
        // GoldPack0 to GoldPack3 map onto GOLD1 to GOLD4, so those four enum values must stay in a
        // row. OpenPopUp turns them back into an index the same way.
        const auto type = static_cast<Type>(static_cast<int>(Type::GOLD1) + i);
        // The pack's own price is shown and charged.
        pack->onClick.Add(Life(), [this, type, i] {
            OpenPopUp(true, type, 0, GoldCoreCost[static_cast<std::size_t>(i)], -1, "", -1);
        });
    }
    const std::pair<const char*, E_ChestType> chests[] = {{"GiantChest", E_ChestType::GIANT},
                                                          {"MagicalChest", E_ChestType::MAGICAL},
                                                          {"SuperMagicalChest", E_ChestType::SUPER_MAGICAL}};
    for (const auto& [name, type] : chests) {
        auto* tile = page_->Find<ui::Button>(name);
        ShowChest(*tile->Find("ChestTileHolder"), type, false);
        tile->Find<ui::Label>("ChestTileName")->SetText(Text("ChestsTexts/" + std::string(EnumName(type))));
        // Stays 0 when the rates are not loaded by the time of binding. Tag and tap both use this
        // one figure, so the pop-up is asked for the price the tile shows.
        std::int32_t price = 0;
        if (Services().meta && Services().meta->ChestsRates) {
            const auto& rates = *Services().meta->ChestsRates;
            price = type == E_ChestType::GIANT     ? rates.GiantStoreGemsPrice
                    : type == E_ChestType::MAGICAL ? rates.MagicalStoreGemsPrice
                                                   : rates.SuperMagicalStoreGemsPrice;
        }
        ShowPrice(*tile->Find("ChestPriceTag"), E_Currencies::HARD_CURRENCY, price);
        tile->onClick.Add(Life(), [type = type, price] {
            if (auto* popUp = Screens().chestPopUp) popUp->OpenChestPopUpFromShop(type, price, -1);
        });
    }
    for (int i = 0; i < 6; ++i) {
        auto* pack = page_->Find<ui::Button>("CorePack" + std::to_string(i));
        // The first six product ids must be core packs, since the amount is read below without
        // testing that there is one.
        const std::string id(IAPManager::ProductIds()[static_cast<std::size_t>(i)]);
        pack->Find<ui::Label>("PackName")->SetText(Text(std::string("ShopTexts/") + kCorePackTerms[i]));
        pack->Find<ui::Label>("PackAmount")->SetText(GroupedNumber(*IAPManager::CorePackAmount(id)));
        pack->Find<ui::Label>("PackAmount")->color = kCoresColour;
        pack->onClick.Add(Life(), [id] {
            // The manager is looked up at the tap and not captured. Until it is initialised a tap
            // does nothing and no intent is reported.
            auto* iap = IAPManager::Existing();
            if (!iap || !iap->IsInitialized()) return;
            SendAnalytics("SHOP_PURCHASE_CORES_INTENT",
                          {{"itemType", id}, {"price", iap->GetProductPrice(id)}});
            log::Info("IAP Intent Purchase: " + id);
            iap->BuyProductID(id);
        });
    }
    for (int s = 0; s < 5; ++s)
        page_->Find<ui::Button>(kSectionButtons[s])->onClick.Add(Life(), [this, s] { TapSection(s); });
    SectionFilter = page_->Find("SectionFilter");
}

// Called after InitializePurchasing, because these prices come from the store and not from game
// data. While the store is not ready the texts are left empty.
void ShopPurchasesGUI::WriteCorePackPrices() {
    auto* iap = IAPManager::Existing();
    for (int i = 0; i < 6; ++i) {
        auto* pack = page_->Find<ui::Button>("CorePack" + std::to_string(i));
        const std::string id(IAPManager::ProductIds()[static_cast<std::size_t>(i)]);
        // Bought in the store: the price in the player's own money, with no gem beside it.
        ShowPriceText(*pack->Find("PackPriceTag"),
                      iap && iap->IsInitialized() ? iap->GetProductPrice(id) : "");
    }
}

// The countdown lives in the session and not in this screen. OnUpdate lowers it and SetOffers sets
// it after a fetch.
float ShopPurchasesGUI::SecondsForNextOffer() const {
    return Services().session ? Services().session->secondsForNextOffer : 0.0f;
}

// The lock is read from the widget itself, so there is no second flag to keep in step with what
// the player sees.
bool ShopPurchasesGUI::LockedShop() const {
    return page_ != nullptr && page_->Find("ShopLocked")->Active();
}

// Reached from OnUpdate once the tutorial is past step 5. A refresh asked for in the session is
// used up here, so it runs once; otherwise the shop is drawn from the store.
void ShopPurchasesGUI::UnlockShop() {
    page_->Find("ShopLocked")->SetActive(false);
    page_->Find("ShopUnlocked")->SetActive(true);
    auto* session = Services().session;
    if (session && session->ForceRefreshShopOnBackToMenu) {
        session->ForceRefreshShopOnBackToMenu = false;
        UpdatePlayerShop();
    } else {
        SetPlayerShop();
    }
}

// Redraws the whole shop from the store. Three cases end early: before MyAwake nothing is bound,
// during the tutorial only the lock shows, and without shop data a fetch starts whose reply calls
// this again. SetOffers reads PlayerShop without a test and relies on that last check.
void ShopPurchasesGUI::SetPlayerShop() {
    if (!inited_) return;
    const auto* info = Info();
    const bool tutorialDone = info && info->TutorialStep > 5;
    if (!tutorialDone) {
        page_->Find("ShopLocked")->SetActive(true);
        page_->Find("ShopUnlocked")->SetActive(false);
        return;
    }
    if (!PlayerShop()) {
        UpdatePlayerShop();
        return;
    }
    // Both flags hold OnUpdate's timers off until SetOffers and SetSpecialOffers have finished
    // their lists and raise them again.
    shopSet = false;
    specialShopSet = false;
    // Settling while icons are in the air would jump the counters to the final sum before the
    // icons land. During a flight it is left to the last icon in FlyCurrency.
    if (auto* counters = Screens().currencies; counters && flights_ == 0) counters->SettleOnStore();
    SetOffers();
    SetSpecialOffers();
    // Runs after SetSpecialOffers, because the special section's button shows only when
    // activeOffers_ has something in it.
    UpdateSectionButtons();
}

// Fetches the shop and redraws it from the reply. Dropping the cached flag makes SetOffers take
// the refresh time from the new data. With shopSet down the countdown stands still; after a
// failure it stays down until something redraws the shop, so the timer does not write over the
// error text.
void ShopPurchasesGUI::UpdatePlayerShop() {
    shopSet = false;
    specialShopSet = false;
    if (Services().session) Services().session->cachedSecondsForNextOffer = false;
    if (!Services().backend) return;
    refetching_ = true;
    Services().backend->UpdatePlayerShop({Life(), [this](bool ok, const backend::Document& data) {
                                              // Lowered on both outcomes, or SetOffers would not
                                              // cache a refresh time again after a failed fetch.
                                              refetching_ = false;
                                              if (!ok || !data) {
                                                  if (NextOfferText)
                                                      NextOfferText->SetText(Text("ShopTexts/offers_error"));
                                                  return;
                                              }
                                              // The client has read the shop into the store already.
                                              updateShopDone = false;
                                              // Only a good reply has lowered updateShopDone, so a
                                              // reset that could not be fetched is not asked for
                                              // again on every frame.
                                              SetPlayerShop();
                                          }});
}

void ShopPurchasesGUI::SetOffers() {
    auto* shop = PlayerShop();
    auto* session = Services().session;
    // While a refetch is on its way the old refresh time is not cached again: the reply's is.
    if (session && !session->cachedSecondsForNextOffer && !refetching_) {
        // 5 hours and 30 minutes become 19800 seconds. The figure is taken once per fetch; taking
        // it at every redraw would set the running countdown back to where it began.
        session->secondsForNextOffer =
            static_cast<float>(shop->HoursToNextRefresh * 3600 + shop->MinutesToNextRefresh * 60);
        session->cachedSecondsForNextOffer = true;
    }
    // Without player info the level counts as 0, which locks each tile that has an unlock level.
    const std::int32_t level = Info() ? Info()->Level : 0;
    for (int s = 0; s < kDailyTiles; ++s) {
        Tile& tile = tiles_[static_cast<std::size_t>(s)];
        // A tile without an offer is hidden and keeps its old data, which a hidden button cannot
        // use.
        const bool present = static_cast<std::size_t>(s) < shop->PlayerDailyOffers.size();
        tile.button->SetActive(present);
        if (!present) continue;
        // A copy, so the tile does not hold on to the store's list, which a fetch may replace.
        tile.data = shop->PlayerDailyOffers[static_cast<std::size_t>(s)];
        tile.unlockLevel = UnlockLevel(s);
        tile.locked = level < tile.unlockLevel;
        BuildTile(s);
    }
    shopSet = true;
}

// Repaints one tile from its copy of the offer. The same widgets serve the locked, bought, priced
// and free looks, so what an earlier look may have switched on or coloured is reset before the
// present one is drawn.
void ShopPurchasesGUI::BuildTile(int s) {
    Tile& tile = tiles_[static_cast<std::size_t>(s)];
    ui::Button& b = *tile.button;
    const auto& d = tile.data;
    // The old card goes first: its timed bar beats end with it and so cannot write on the widgets
    // that are about to be reused.
    tile.card.reset();
    // TapTile switches a chest tile off when its video is asked for, and this redraw is what makes
    // it live again.
    b.interactable = true;
    auto* name = b.Find<ui::Label>("NameText");
    name->color = glm::vec4(1);
    // The layout's own outline is kept the first time through, before a free tile can recolour it,
    // so that each later redraw can return to it.
    if (!tile.nameOutline) tile.nameOutline = name->Style().outlineColor;
    if (name->Style().outlineColor != *tile.nameOutline) name->EditStyle().outlineColor = *tile.nameOutline;
    for (const char* part : {"FreeBase", "Shine", "AnimationBG", "Picture", "ChestHolder", "CardHolder",
                             "TilePrice", "FreeGroup", "CollectedGroup", "LockedGroup"})
        b.Find(part)->SetActive(false);
    b.Find("Description")->SetActive(false);
    auto* amount = b.Find<ui::Label>("AmountText");
    amount->color = glm::vec4(1);
    if (tile.locked) {
        b.Find("LockedGroup")->SetActive(true);
        name->SetText(Text("ShopTexts/locked"));
        b.Find<ui::Label>("UnlocksAtText")
            ->SetText(Text("ShopTexts/unlock_at") + std::to_string(tile.unlockLevel));
        b.Find<ui::Label>("LockedLevelText")->SetText(std::to_string(tile.unlockLevel));
        return;
    }
    // A chest keeps NONE, because its tap goes to BuyDailyChest and needs no pop-up type.
    tile.purchaseType = Type::NONE;
    switch (d.ItemTypeEnum) {
        case E_ShopItemType::CARD: {
            const auto* unit = FindUnit(d.CardID);
            tile.purchaseType = Type::CARD;
            // A card the unit table does not know still shows its id, and the price or free look
            // is drawn below as usual.
            if (unit == nullptr) {
                name->SetText(d.CardID);
                break;
            }
            ui::Widget& card = *b.Find("CardHolder");
            card.SetActive(true);
            tile.card = std::make_unique<ShopCardItem>(card, *unit);
            tile.card->SetUnitData(false, -1);
            tile.card->SetInfoForShop(d.ItemAmount, true, true);
            b.Find("AnimationBG")->SetActive(unit->RarityEnum == protocol::E_CardRarity::LEGENDARY);
            name->SetText(CardName(*unit));
            break;
        }
        case E_ShopItemType::CURRENCY: {
            const bool cores = d.ItemIDCurrencyEnum == E_Currencies::HARD_CURRENCY;
            tile.purchaseType = cores ? Type::CORES_CUSTOM : Type::GOLD_CUSTOM;
            auto* picture = b.Find<ui::Image>("Picture");
            picture->SetActive(true);
            picture->sprite = CurrencySprite(d.ItemIDCurrencyEnum, d.ItemAmount);
            name->SetText(Text(cores ? "ShopTexts/Cores" : "ShopTexts/Coins"));
            b.Find("Description")->SetActive(true);
            amount->SetText(GroupedNumber(d.ItemAmount));
            amount->color = CurrencyColour(d.ItemIDCurrencyEnum);
            break;
        }
        case E_ShopItemType::CHEST:
            b.Find("ChestHolder")->SetActive(true);
            ShowChest(*b.Find("ChestHolder"), d.ItemIDChestEnum, true);
            name->SetText(Text("ChestsTexts/" + std::string(EnumName(d.ItemIDChestEnum))));
            break;
        default:
            break;
    }
    b.Find("CollectedGroup")->SetActive(d.ItemPurchased);
    // A bought tile stops here, with the collected mark in place of a price or the free look.
    if (d.ItemPurchased) return;
    if (d.PriceGems > 0 || d.PriceGold > 0) {
        b.Find("TilePrice")->SetActive(true);
        // The gem price wins when both are set. With neither above 0 the tile gets the free look,
        // by the same test that TapTile makes.
        const bool cores = d.PriceGems > 0;
        ShowPrice(*b.Find("TilePriceTag"), cores ? E_Currencies::HARD_CURRENCY : E_Currencies::SOFT_CURRENCY,
                  cores ? d.PriceGems : d.PriceGold);
    } else {
        b.Find("FreeBase")->SetActive(true);
        b.Find("Shine")->SetActive(true);
        b.Find("FreeGroup")->SetActive(true);
        name->EditStyle().outlineColor = kFreeNameOutline;
        const bool ads = Services().meta && Services().meta->GeneralGameConfig &&
                         Services().meta->GeneralGameConfig->RewardedAdsEnabled;
        b.Find("AdIcon")->SetActive(ads);
    }
}

// Sorts a tap by the tile's present state. Refusals come first, locked before bought, each with
// its message, and a tap during an open request is ignored silently. After that a chest or a free
// offer starts a video, and a priced one opens the pop-up.
void ShopPurchasesGUI::TapTile(int s) {
    Tile& tile = tiles_[static_cast<std::size_t>(s)];
    const auto& d = tile.data;
    if (tile.locked) {
        ShowMessage("UNLOCKS_AT", {std::to_string(tile.unlockLevel)});
        return;
    }
    if (d.ItemPurchased) {
        ShowMessage("OFFER_COLLECTED");
        return;
    }
    if (waiting_) return;
    if (d.ItemTypeEnum == E_ShopItemType::CHEST) {
        // A chest offer is always had through a video; the tile holds still until the shop redraws.
        tile.button->interactable = false;
        const E_ChestType type = d.ItemIDChestEnum;
        // The watch is captured because the video can outlast the screen; the callback then leaves
        // the destroyed screen alone.
        ShowRewardedAd(
            [this, s, type, watch = Life().Watch()] {
                if (watch.Alive()) BuyDailyChest(s, type);
            },
            "ShopFreeSlot");
        return;
    }
    const bool free = d.PriceGems <= 0 && d.PriceGold <= 0;
    const Type type = tile.purchaseType;
    if (free) {
        // The offer is captured by value, since a redraw during the video may replace tile.data
        // and the pop-up should still show what was tapped. The pop-up opens first because
        // AcceptButtonAction takes type, slot and cost from it. With no price the cost is not
        // above 0, so the balance test passes.
        ShowRewardedAd(
            [this, s, type, d, watch = Life().Watch()] {
                if (!watch.Alive()) return;
                OpenPopUp(true, type, d.ItemAmount, d.PriceGems, d.PriceGold, d.CardID, s);
                AcceptButtonAction();
            },
            "ShopFreeSlot");
        return;
    }
    OpenPopUp(true, type, d.ItemAmount, d.PriceGems, d.PriceGold, d.CardID, s);
}

// Sends two requests in a row: the first claims the daily offer, the second opens the chest it
// gave. The wait covers both, unless its guard runs out first. A failure of either one ends the
// wait and redraws the tiles, which makes the button live again.
void ShopPurchasesGUI::BuyDailyChest(int s, E_ChestType type) {
    if (!Services().backend || waiting_) return;
    SetWaiting(true);
    Services().backend->GetDailyOfferReward(
        s, {Life(), [this, type](bool ok, const protocol::DailyOfferPurchaseOutputData& reply) {
                if (!ok || !reply.PurchaseCompleted) {
                    SetWaiting(false);
                    SetPlayerShop();
                    return;
                }
                // The offer is paid; its chest opens as already paid.
                Services().backend->GetChestOpenRewards(
                    protocol::E_ChestFamily::DAILY_OFFER, type, -3, true,
                    {Life(), [this, type](bool opened, const protocol::ChestRewardOutputData& reward) {
                         SetWaiting(false);
                         SetPlayerShop();
                         if (!opened) return;
                         // The opening screen refreshes the menus when it closes. Without that
                         // screen the gold and cores fly from here instead, and the refresh
                         // follows at once.
                         if (auto* chest = Screens().openChest) {
                             chest->OpenGUI(reward, type, [] { RefreshAllData(); });
                         } else {
                             if (reward.SoftCurrencyAmount > 0)
                                 FlyCurrency(E_Currencies::SOFT_CURRENCY, reward.SoftCurrencyAmount, true);
                             if (reward.HardCurrencyAmount > 0)
                                 FlyCurrency(E_Currencies::HARD_CURRENCY, reward.HardCurrencyAmount, true);
                             RefreshAllData();
                         }
                     }});
            }});
}

// ---- The purchase pop-up ----------------------------------------------------------------------

bool ShopPurchasesGUI::PopUpOpen() const {
    return PopUpRoot && PopUpRoot->Active();
}

// Opens the purchase pop-up, or closes it with `open` false, and stores what AcceptButtonAction
// will need. A cost of -1 in both currencies means that no price was given. Closing sets
// purchaseType to NONE, so a late accept does nothing, but it leaves `cost` as it was.
void ShopPurchasesGUI::OpenPopUp(bool open, Type type, std::int32_t amount, std::int32_t coreCost,
                                 std::int32_t coinCost, std::string cardId, std::int32_t popUpSlot) {
    if (hub_) hub_->isShopPurchasesOpened = open;
    engine::Tweens& tweens = Tweening();
    if (open) PlayUISound(protocol::E_UISound::STORE_POPUP);
    PopUpRoot->SetActive(open);
    PopUpBackdrop->alpha = open ? 0.0f : PopUpBackdrop->alpha;
    tweens.Fade(*this, *PopUpBackdrop, open ? 0.85f : 0.0f, 0.15f);
    purchaseType = type;
    const bool priced = !(coreCost == -1 && coinCost == -1);
    // Gold pays only when the gold price is above 0, so 0 and -1 both fall to cores.
    usingCoins = coinCost > 0;
    PopUpPicture->SetActive(type != Type::CARD);
    PopUpQuantity->SetActive(type != Type::CARD);
    PopUpCard->SetActive(type == Type::CARD);
    slot = popUpSlot;
    popUpCard_ = cardId;
    PopUpCollected->SetActive(false);
    if (!open) {
        // Closing also ends any wait, so the next pop-up starts with a live button.
        SetWaiting(false);
        return;
    }
    // The first daily offer is free: a video buys it, without a button.
    PopUpAccept->SetActive(slot != 0);
    // A punch still running from a quick reopening is finished first, so the panel starts this one
    // at its true size.
    tweens.Complete(PopUpPanel);
    PopUpPanel->rect.scale = {1, 1};
    tweens.PunchScale(*this, *PopUpPanel, glm::vec2(0.12f), 0.15f, 10, 1);
    const std::int32_t gold = Info() ? Info()->SoftCurrency : 0;
    const std::int32_t cores = Info() ? Info()->HardCurrency : 0;
    PopUpQuantity->color = kGoldColour;
    switch (type) {
        case Type::GOLD1:
        case Type::GOLD2:
        case Type::GOLD3:
        case Type::GOLD4: {
            // GOLD1 to GOLD4 become 0 to 3, which is the pack's index in the tables here and in
            // GoldQuantity and GoldCoreCost.
            const auto i = static_cast<std::size_t>(static_cast<int>(type) - static_cast<int>(Type::GOLD1));
            static constexpr int kIcons[] = {1, 2, 4, 6};
            PopUpPicture->sprite = "currency/gold_pack" + std::to_string(kIcons[i]);
            PopUpQuantity->SetText(GroupedNumber(GoldQuantity[i]));
            static constexpr const char* kTitles[] = {"ShopTexts/buy_pile", "ShopTexts/buy_bag",
                                                      "ShopTexts/buy_chest", "ShopTexts/buy_vault"};
            PopUpTitle->SetText(Text(kTitles[i]));
            // The price passed by the tile wins; the table's price serves callers that pass none.
            cost = coreCost > 0 ? coreCost : GoldCoreCost[i];
            usingCoins = false;
            break;
        }
        case Type::CARD: {
            const auto* unit = FindUnit(cardId);
            PopUpTitle->SetText(unit ? CardName(*unit) : cardId);
            // The old item sits on the same widgets, so it is dropped before a new one is built.
            // For an unknown card it stays empty, and OpenPopUpCardInfo then does nothing.
            popUpCardItem_.reset();
            if (unit != nullptr) {
                popUpCardItem_ = std::make_unique<ShopCardItem>(*PopUpCard, *unit);
                popUpCardItem_->SetUnitData(false, -1);
                popUpCardItem_->SetInfoForShop(amount, true, true);
            }
            cost = usingCoins ? coinCost : coreCost;
            break;
        }
        case Type::GOLD_CUSTOM:
            PopUpPicture->sprite = CurrencySprite(E_Currencies::SOFT_CURRENCY, amount);
            PopUpQuantity->SetText(GroupedNumber(amount));
            PopUpTitle->SetText(Text("ShopTexts/Coins"));
            cost = usingCoins ? coinCost : coreCost;
            break;
        case Type::CORES_CUSTOM:
            PopUpPicture->sprite = CurrencySprite(E_Currencies::HARD_CURRENCY, amount);
            PopUpQuantity->SetText(GroupedNumber(amount));
            PopUpQuantity->color = kCoresColour;
            PopUpTitle->SetText(Text("ShopTexts/Cores"));
            cost = usingCoins ? coinCost : coreCost;
            break;
        default:
            cost = 0;
            break;
    }
    // Whenever the cost is not above 0, the free text takes the price's place.
    const bool showCost = (priced || type <= Type::GOLD4) && cost > 0;
    PopUpCost->SetActive(showCost);
    PopUpFreeText->SetActive(!showCost);
    // The player's balance goes along, so a price that cannot be paid is already red when the
    // pop-up opens. The accept button stays live, because tapping it leads to the exchange or to
    // more cores.
    ShowPrice(*PopUpCost, usingCoins ? E_Currencies::SOFT_CURRENCY : E_Currencies::HARD_CURRENCY, cost,
              usingCoins ? gold : cores);
}

void ShopPurchasesGUI::OpenPopUpCardInfo() {
    // The shop's reading of a card has no deck actions and no browsing.
    if (popUpCardItem_) popUpCardItem_->OpenUnitInfo();
}

// One switch for the whole buying state: it blocks further taps and the accept button, and when
// raised it starts a timer that lowers it again. The old timer is killed each time, or one from an
// earlier request could end a later wait too soon.
void ShopPurchasesGUI::SetWaiting(bool waiting) {
    waiting_ = waiting;
    PopUpAccept->interactable = !waiting;
    waitGuard_.Kill();
    if (waiting) {
        // A refused gold pack is never called back: the button comes back on its own.
        waitGuard_ = Tweening().Call(*this, kReplyWaitSeconds, [this] { SetWaiting(false); }).SetUnscaled();
    }
}

// Buys what OpenPopUp recorded, or offers a way to pay for it. It can be entered again after an
// exchange and reads the balance afresh, so the second pass buys if the gold is now enough. It
// does nothing when no purchase is set up or while one is running.
void ShopPurchasesGUI::AcceptButtonAction() {
    if (purchaseType == Type::NONE || waiting_ || !Services().backend) return;
    const std::int32_t gold = Info() ? Info()->SoftCurrency : 0;
    const std::int32_t cores = Info() ? Info()->HardCurrency : 0;
    const bool affordable = usingCoins ? gold >= cost : cores >= cost;
    if (affordable) {
        // Indexed by E_ShopPurchaseType, so the names must keep the enum's order.
        static constexpr const char* kNames[] = {"NONE",  "GOLD1", "GOLD2",       "GOLD3",
                                                 "GOLD4", "CARD",  "GOLD_CUSTOM", "CORES_CUSTOM"};
        SendAttributionEvent(std::string("Buy") + kNames[static_cast<int>(purchaseType)]);
        PlayUISound(protocol::E_UISound::STORE_PURCHASE);
        SetWaiting(true);
        if (purchaseType <= Type::GOLD4) {
            // The direct cast relies on both enums giving the gold packs the same numbers.
            const auto reward = static_cast<protocol::E_GoldReward>(static_cast<int>(purchaseType));
            Services().backend->GetGoldShopReward(
                reward, {Life(), [this](bool ok, const protocol::GoldPurchaseOutputData& r) {
                             OnGoldShopRewardGiven(ok, r);
                         }});
        } else {
            Services().backend->GetDailyOfferReward(
                slot, {Life(), [this](bool ok, const protocol::DailyOfferPurchaseOutputData& r) {
                           OnDailyOfferRewardGiven(ok, r);
                       }});
        }
        return;
    }
    auto* messaging = shell::MessagingGUI::Find();
    if (usingCoins) {
        const std::int32_t missing = cost - gold;
        // The lower bound of 1 keeps a configured ratio of 0 from being divided by.
        const double ratio = Services().meta && Services().meta->GeneralGameConfig
                                 ? std::max(1, Services().meta->GeneralGameConfig->CoresToGoldRatio)
                                 : 10.0;
        // Rounded up so that the cores cover the whole gap: 95 missing gold at 10 per core asks
        // for 10 cores, not 9.
        const auto coresNeeded = static_cast<std::int32_t>(std::ceil(missing / ratio));
        // The way without a messaging screen: it exchanges exactly the missing gold and, on
        // success, enters AcceptButtonAction again. If the pop-up was closed meanwhile,
        // purchaseType is NONE and that second pass stops at once.
        auto exchange = [this, missing, watch = Life().Watch()] {
            if (!watch.Alive() || !Services().backend) return;
            Services().backend->GetExchangeCurrency(
                missing, {Life(), [this](bool ok, const protocol::ExchangeCurrencyOutputData&) {
                              if (auto* m = shell::MessagingGUI::Find())
                                  m->OpenPopUp(false, shell::E_PopUpMessages::NONE, 0, 0, nullptr);
                              if (ok) AcceptButtonAction();
                          }});
        };
        if (messaging) {
            // The pop-up exchanges the cores itself; once the gold is in, the purchase goes ahead.
            messaging->OpenPopUp(true, shell::E_PopUpMessages::GOLD, missing, coresNeeded,
                                 [this, watch = Life().Watch()] {
                                     if (watch.Alive()) AcceptButtonAction();
                                 });
        } else {
            exchange();
        }
        return;
    }
    // The shop's pop-up makes room before the message opens. `cost` survives the close, so the
    // shortage below is still right: 500 asked with 120 held gives 380.
    OpenPopUp(false, Type::NONE, 0, -1, -1, "", -1);
    if (messaging) {
        messaging->OpenPopUp(true, shell::E_PopUpMessages::CORES, 0, cost - cores, nullptr);
    } else {
        OpenCoresPopUp(cost - cores);
    }
}

// FlyCurrency starts from the pop-up's picture only while the pop-up is open, so the close has to
// come after it. A failed purchase closes the pop-up too, with nothing flown.
void ShopPurchasesGUI::OnGoldShopRewardGiven(bool ok, const protocol::GoldPurchaseOutputData& reply) {
    SetWaiting(false);
    if (ok) {
        // The menus redraw first; then the gold bursts out of the pop-up's picture as it goes.
        RefreshAllData();
        FlyCurrency(E_Currencies::SOFT_CURRENCY, reply.SoftCurrencyRewarded, false);
    }
    OpenPopUp(false, Type::NONE, 0, -1, -1, "", -1);
}

// A refused purchase leaves the pop-up open with its button live again, so the player can retry or
// close it. An accepted one shows its gain by kind: cards fill the bar, currencies fly to the
// counter.
void ShopPurchasesGUI::OnDailyOfferRewardGiven(bool ok, const protocol::DailyOfferPurchaseOutputData& reply) {
    SetWaiting(false);
    if (!ok || !reply.PurchaseCompleted) return;
    // The pop-up stays, marked collected, until the player closes it.
    RefreshAllData();
    PopUpAccept->SetActive(false);
    PopUpCollected->SetActive(true);
    PopUpCollected->rect.scale = {1, 1};
    Tweening().PunchScale(*this, *PopUpCollected, glm::vec2(0.25f), 0.25f, 10, 1);
    switch (reply.ItemTypeEnum) {
        case E_ShopItemType::CARD: {
            // The amount in the unit reward is used when the server sends one, otherwise the
            // offer's own.
            const std::int32_t got =
                reply.UnitReward.UnitRewardAmount > 0 ? reply.UnitReward.UnitRewardAmount : reply.ItemAmount;
            // The card fills by what was bought: drawn from before the purchase, then to now.
            if (popUpCardItem_) popUpCardItem_->PlayAnimationForShop(got, Tweening());
            Tweening().PunchScale(*this, *PopUpCard, glm::vec2(0.15f), 0.35f, 8, 1);
            PlayUISound(protocol::E_UISound::NORMAL_CARD_REWARD);
            if (Services().questsCollectCard) Services().questsCollectCard(got);
            if (Services().questsUpdateAllProgress) Services().questsUpdateAllProgress();
            // Nothing flies for a card, so both counters are set to the store's values at once.
            SetCounterText(E_Currencies::SOFT_CURRENCY, Info()->SoftCurrency);
            SetCounterText(E_Currencies::HARD_CURRENCY, Info()->HardCurrency);
            break;
        }
        case E_ShopItemType::CURRENCY:
            // Only the gained currency flies, and FlyCurrency sets its counter back before it
            // climbs. The other counter has no flight to update it, so it is written directly.
            if (reply.ItemIDCurrencyEnum == E_Currencies::HARD_CURRENCY) {
                SetCounterText(E_Currencies::SOFT_CURRENCY, Info()->SoftCurrency);
                FlyCurrency(E_Currencies::HARD_CURRENCY, reply.ItemAmount, false);
            } else {
                SetCounterText(E_Currencies::HARD_CURRENCY, Info()->HardCurrency);
                FlyCurrency(E_Currencies::SOFT_CURRENCY, reply.ItemAmount, false);
            }
            break;
        default:
            break;
    }
}

// ---- Special offers ---------------------------------------------------------------------------

void ShopPurchasesGUI::SetSpecialOffers() {
    // The open info panel may describe an offer whose block is about to be destroyed, so it closes
    // before the rebuild.
    CloseChestInfo();
    ui::Widget& list = *page_->Find("SpecialOffers");
    for (auto& block : activeOffers_)
        if (block.root) block.root->Destroy();
    activeOffers_.clear();
    // These card items were built on the destroyed blocks' widgets and go with them.
    offerCards_.clear();
    newOffers_ = 0;
    // The badge goes back to zero here, because each new offer found below adds one to it.
    EnableGoldCTA(false, 0);
    const auto* shop = PlayerShop();
    const std::int64_t now = NowMs();
    for (const auto& offer : shop->ActiveDynamicOffers) {
        // Both times are in milliseconds: 120000 left gives 120 + 63 = 183 seconds. An offer is
        // therefore still listed for a short while after its own end.
        const double remaining =
            static_cast<double>((offer.OfferExpireTimestamp - now) / 1000) + kOfferSlackSeconds;
        if (remaining <= 0 || offer.OfferData.OfferStoreIDs.empty()) continue;
        if (offer.IsNew) EnableGoldCTA(true, 1);
        // Each later offer is shown above the earlier ones.
        ui::Widget& root = list.Add(GetLayout().Instantiate("OfferBlock"), 0);
        // The block carries its own countdown from here, which OnUpdate lowers by the frame time
        // without reading the clock again.
        activeOffers_.push_back({&root, offer.OfferData.OfferID, remaining});
        root.Find<ui::Label>("TabName")->SetText(Text("OffersTexts/" + offer.OfferData.OfferID));
        root.Find<ui::Label>("ExpiringText")
            ->SetText(Text("OffersTexts/offer_expires") + ExpiryTimeText(remaining));
        const std::string_view variant = VariantFor(offer.OfferData);
        // The variant's name only decides the width of the slots here.
        const float slotWidth = variant == "SingleTab" ? 560.0f : variant == "DoubleTab" ? 820.0f : 1100.0f;
        ui::Widget& slots = *root.Find("Slots");
        // At most three slots are built, however many store items the offer has.
        for (std::size_t i = 0; i < offer.OfferData.OfferStoreIDs.size() && i < 3; ++i) {
            ui::Widget& slotRoot = slots.Add(GetLayout().Instantiate("OfferSlot"));
            slotRoot.rect.size.x = slotWidth;
            slotRoot.layoutElement.preferred = glm::vec2(slotWidth, slotRoot.rect.size.y);
            BuildOfferSlot(slotRoot, offer, offer.OfferData.OfferStoreIDs[i], i);
        }
        bool hasChest = false;
        for (const auto& item : offer.OfferData.OfferStoreIDs)
            for (const auto& content : item.OfferItems)
                hasChest |= content.ItemTypeEnum == E_ShopItemType::CHEST;
        auto* info = root.Find<ui::Button>("InfoButton");
        info->SetActive(hasChest);
        // The tap captures the id and looks the offer up again, since a fetch may have replaced
        // the list that `offer` refers to.
        const std::string id = offer.OfferData.OfferID;
        info->onClick.Add(Life(), [this, id] {
            if (const auto* s = PlayerShop()) {
                for (const auto& o : s->ActiveDynamicOffers)
                    if (o.OfferData.OfferID == id) OpenChestInfo(o);
            }
        });
    }
    page_->Find("SpecialAnchor")->SetActive(!activeOffers_.empty());
    specialShopSet = true;
    // The rebuilt blocks' price glints join the menus' shared shine.
    if (auto* synchroniser =
            GetWorld().FindFirst<shell::UIAnimationsSynchronizerGUI>(engine::Include::Hidden))
        synchroniser->RefreshArray();
}

// Draws one store item with its price, its contents and their looping motion. A slot is not
// updated later: a purchase, or its refusal, has SetSpecialOffers build it anew. Product ids are
// compared in lower case, so the offer's id is lowered before it is looked up.
void ShopPurchasesGUI::BuildOfferSlot(ui::Widget& slotRoot, const protocol::PlayerOffer& offer,
                                      const protocol::OfferStoreIDs& item, std::size_t index) {
    const std::string id = Lower(item.OfferStoreID);
    slotRoot.Find<ui::Label>("NameText")->SetText(Text("OffersTexts/Special"));
    slotRoot.Find<ui::Label>("ValueText")->SetText("x" + std::to_string(item.OfferXValue));
    slotRoot.Find("ValueBadge")->SetActive(item.OfferXValue > 1);
    slotRoot.Find("PricePanel")->SetActive(!item.IsPurchased);
    slotRoot.Find("ShineEffect")->SetActive(!item.IsPurchased);
    slotRoot.Find("CollectedPanel")->SetActive(item.IsPurchased);
    // An item still for sale glows and breathes behind its contents.
    ui::Widget& scaler = *slotRoot.Find("Scaler");
    scaler.SetActive(!item.IsPurchased);
    if (!item.IsPurchased)
        Tweening()
            .Scale(*this, scaler, glm::vec2(1.06f), 0.8f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopKind::Yoyo);
    auto* iap = IAPManager::Existing();
    // An id that is not a known product shows no price, and its button cannot be pressed.
    const bool known = IAPManager::IsProduct(id);
    slotRoot.Find<ui::Label>("PriceText")
        ->SetText(iap && iap->IsInitialized() && known ? iap->GetProductPrice(id) : "");
    auto* buy = slotRoot.Find<ui::Button>("PricePanel");
    buy->interactable = known;
    const bool purchased = item.IsPurchased;
    // Only the id and the purchased state are captured, not the item. The paid purchase comes back
    // later through ConfirmSpecialOfferPurchase, which finds the item by this id.
    buy->onClick.Add(Life(), [id, purchased] {
        if (purchased) {
            ShowMessage("OFFER_COLLECTED");
            return;
        }
        auto* manager = IAPManager::Existing();
        if (!manager || !manager->IsInitialized()) return;
        SendAnalytics("SHOP_PURCHASE_DYNAMIC_OFFER_INTENT",
                      {{"itemType", id}, {"price", manager->GetProductPrice(id)}});
        log::Info("IAP Intent Purchase: " + id);
        manager->BuyProductID(id);
    });
    ui::Widget& places = *slotRoot.Find("Places");
    // The same count of three that makes LayOutContents pack an item into shared places also
    // changes what floats below.
    const bool narrow = offer.OfferData.OfferStoreIDs.size() == 3;
    const auto laid = LayOutContents(item, offer.OfferData.OfferStoreIDs.size());
    for (std::size_t k = 0; k < laid.size(); ++k) {
        // A plus stands between two places, so none comes before the first.
        if (k > 0) places.Add(GetLayout().Instantiate("OfferPlus"));
        ui::Widget& place = places.Add(GetLayout().Instantiate("OfferPlace"));
        FillPlace(place, laid[k]);
        // Contents float up and down, each place a beat after the one before. In a narrow store
        // item the currencies hold still beside their chest or card, which float in step with
        // the item's place in the offer.
        ui::Widget* floating = place.Find("Floating");
        float beats = static_cast<float>(k);
        if (narrow && !laid[k].currencies.empty()) {
            floating = laid[k].chest  ? place.Find("PlaceChest")
                       : laid[k].card ? place.Find("PlaceCard")
                                      : nullptr;
            beats = static_cast<float>(index);
        }
        if (floating == nullptr) continue;
        const glm::vec2 start = floating->rect.position;
        // The contents start 5 units below their place and swing to 5 above it. The third place,
        // with beats at 2, sets off 1.1 / 5 * 2 = 0.44 seconds late, which makes a wave along the
        // row.
        floating->rect.position = start - glm::vec2(0, kFloatHeight);
        Tweening()
            .Move(*this, *floating, start + glm::vec2(0, kFloatHeight), kFloatSeconds)
            .SetEase(engine::Ease::InOutSine)
            .SetDelay(kFloatSeconds / 5 * beats)
            .SetLoops(-1, engine::LoopKind::Yoyo);
    }
}

// Switches on the parts of a freshly made place that its contents call for. Currencies can share a
// place with a chest or a card, so each kind is tested on its own.
void ShopPurchasesGUI::FillPlace(ui::Widget& place, const OfferPlace& contents) {
    if (!contents.currencies.empty()) {
        ui::Widget& list = *place.Find("Currencies");
        list.SetActive(true);
        // The last currency is drawn first, from the top.
        for (auto it = contents.currencies.rbegin(); it != contents.currencies.rend(); ++it) {
            ui::Widget& line = list.Add(GetLayout().Instantiate("OfferCurrency"));
            line.Find<ui::Image>("CurrencyImage")->sprite = CurrencySprite(it->first, it->second);
            auto* qty = line.Find<ui::Label>("CurrencyQty");
            qty->SetText(GroupedNumber(it->second));
            qty->color = CurrencyColour(it->first);
        }
    }
    if (contents.chest) {
        ui::Widget& chest = *place.Find("PlaceChest");
        chest.SetActive(true);
        ShowChest(*chest.Find("PlaceChestHolder"), contents.chest->first, true);
        auto* qty = chest.Find<ui::Label>("ChestQty");
        qty->SetActive(contents.chest->second > 1);
        qty->SetText("x" + std::to_string(contents.chest->second));
        chest.Find<ui::Label>("ChestName")
            ->SetText(Text("ChestsTexts/" + std::string(EnumName(contents.chest->first))));
        // An arena below 0 stands for the player's own, as in OpenChestInfo; without player info
        // it is 0.
        const std::int32_t arena = contents.chestArena >= 0 ? contents.chestArena
                                   : Info()                 ? Info()->CurrentArena
                                                            : 0;
        // The text's {0} gives way to the arena's number, with arena 0 shown as 1. A text without
        // the mark is left as it is.
        std::string arenaText = Text("MainMenusTexts/arena");
        if (auto at = arenaText.find("{0}"); at != std::string::npos)
            arenaText.replace(at, 3, std::to_string(std::max(1, arena)));
        chest.Find<ui::Label>("ChestArenaText")->SetText(arenaText);
        if (!contents.currencies.empty())
            place.Find("Currencies")->SetActive(false), place.Find("Currencies")->SetActive(true);
    }
    if (contents.card) {
        ui::Widget& card = *place.Find("PlaceCard");
        card.SetActive(true);
        const std::string& id = contents.card->first;
        auto* amount = card.Find<ui::Label>("ShopAmountText");
        amount->SetText("x" + std::to_string(contents.card->second));
        if (id.find("RANDOM") != std::string::npos) {
            // A random card is no unit yet: its back, tinted by the rarity it will be.
            card.Find("DeckCardNewImage")->SetActive(false);
            static constexpr const char* kRarities[] = {"COMMON", "RARE", "EPIC", "LEGENDARY"};
            static constexpr const char* kFrames[] = {"cards/frame_common", "cards/frame_rare",
                                                      "cards/frame_epic", "cards/frame_legendary"};
            auto* frame = card.Find<ui::Image>("FrameImage");
            auto* initial = card.Find<ui::Label>("CardInitial");
            initial->SetActive(true);
            initial->SetText("?");
            // A colour cycle already running on the frame would go on over the new picture, so it
            // is stopped, and only a legendary card starts one again.
            ui::StopColorCycle(*frame, 0);
            for (int r = 0; r < 4; ++r) {
                // The rarity is found by its name in capitals inside the id, and the first match
                // wins.
                if (id.find(kRarities[r]) == std::string::npos) continue;
                frame->sprite = kFrames[r];
                if (r == 3) {
                    ui::StartColorCycle(*frame, 1);
                    card.Find("LegendaryText")->SetActive(true);
                    amount->SetActive(false);
                }
                break;
            }
        } else if (const auto* unit = FindUnit(id)) {
            // The item has to live as long as the widgets it draws on. offerCards_ keeps it until
            // SetSpecialOffers rebuilds the blocks.
            auto& item = *offerCards_.emplace_back(std::make_unique<ShopCardItem>(card, *unit));
            item.SetUnitData(false, -1);
            item.SetInfoForShop(contents.card->second, false, true);
        }
    }
}

// Works as a switch: a tap while the panel is open closes it. Otherwise it lists each chest type
// of the offer once, with the arena of its first mention, and does not open at all for an offer
// without chests.
void ShopPurchasesGUI::OpenChestInfo(const protocol::PlayerOffer& offer) {
    if (InfoRoot->Active()) {
        CloseChestInfo();
        return;
    }
    // The entries' drawers were built on the container's children, so they are dropped before
    // those children are destroyed.
    SpawnedInfo.clear();
    InfoContainer->DestroyChildren();
    std::vector<std::pair<E_ChestType, std::int32_t>> chests;
    for (const auto& item : offer.OfferData.OfferStoreIDs)
        for (const auto& content : item.OfferItems) {
            if (content.ItemTypeEnum != E_ShopItemType::CHEST) continue;
            if (std::none_of(chests.begin(), chests.end(),
                             [&](const auto& c) { return c.first == content.ItemIDChestEnum; }))
                chests.emplace_back(content.ItemIDChestEnum, content.ChestArena);
        }
    if (chests.empty()) return;
    const std::int32_t current = Info() ? Info()->CurrentArena : 0;
    const bool pass = Info() && Info()->SeasonPass;
    for (const auto& [type, arena] : chests) {
        ui::Widget& entry = InfoContainer->Add(popUps_->Instantiate("ChestInfoEntry"));
        entry.Find<ui::Label>("EntryName")->SetText(Text("ChestsTexts/" + std::string(EnumName(type))));
        // The player's own arena stands for "the current arena".
        const data::ChestInfo figures =
            Services().meta ? Services().meta->GetChestMetaData(type, arena < 0 ? current : arena, pass)
                            : data::ChestInfo{};
        SpawnedInfo.push_back(std::make_unique<MiniChestPopup>(*this, entry));
        SpawnedInfo.back()->SetPopupData(figures, type, true);
    }
    // The panel grows by 214 for each entry: two chest types give 164 + 428 = 592.
    InfoPanel->rect.size.y = 164.0f + 214.0f * static_cast<float>(chests.size());
    InfoRoot->SetActive(true);
    auto* base = &PopUp<ui::Button>("InfoBaseImage");
    base->alpha = 0;
    Tweening().Fade(*this, *base, 1.0f, 0.15f);
    Tweening().PunchScale(*this, *InfoPanel, glm::vec2(0.25f), 0.15f, 10, 1);
    if (hub_) {
        // While the panel is open the hub holds a way to close it, menu navigation is blocked and
        // the page does not scroll. CloseChestInfo has to undo all three.
        hub_->OpenedInfoTab = [this] { CloseChestInfo(); };
        hub_->MainMenuScroll().BlockNavigation(true, true);
    }
    if (scroll_) scroll_->draggable = false;
    SendAnalytics("SHOP_PURCHASE_DYNAMIC_OFFER_INFO", {{"itemType", offer.OfferData.OfferID}});
}

// Returns at once when the panel is not open, so SetSpecialOffers can call it before every rebuild
// without touching the hub's navigation.
void ShopPurchasesGUI::CloseChestInfo() {
    if (!InfoRoot || !InfoRoot->Active()) return;
    InfoRoot->SetActive(false);
    // A killed punch can stop halfway, so the scale is put back by hand.
    Tweening().Kill(InfoPanel);
    InfoPanel->rect.scale = {1, 1};
    if (hub_) {
        hub_->OpenedInfoTab = nullptr;
        hub_->MainMenuScroll().BlockNavigation(false, true);
    }
    if (scroll_) scroll_->draggable = true;
}

// Grants a special offer that the platform store reports as bought. The item is marked bought
// before the server answers, so its slot cannot be bought a second time meanwhile, and a refusal
// takes the mark back. `done` gets the outcome: with false the purchase stays pending and can be
// tried again.
void ShopPurchasesGUI::ConfirmSpecialOfferPurchase(const std::string& storeID,
                                                   std::function<void(bool)> done) {
    log::Info("IAP confirmed special offer: " + storeID);
    auto* shop = PlayerShop();
    protocol::OfferStoreIDs* found = nullptr;
    std::string offerId;
    const std::string wanted = Lower(storeID);
    if (shop) {
        for (auto& offer : shop->ActiveDynamicOffers) {
            for (auto& item : offer.OfferData.OfferStoreIDs) {
                // Items already marked as bought are passed over, so a repeated confirmation does
                // not ask the server for the same item again.
                if (Lower(item.OfferStoreID) == wanted && !item.IsPurchased) {
                    found = &item;
                    offerId = offer.OfferData.OfferID;
                    break;
                }
            }
            if (found) break;
        }
    }
    if (found == nullptr || !Services().backend) {
        // Kept pending: a later shop may list it again; nothing is granted without it.
        log::Error("ERROR FINDING OFFER IN LOCAL DATA");
        done(false);
        return;
    }
    shop->TotalDynamicOffersPurchases += 1;
    found->IsPurchased = true;
    // The search above ignores case, but the server is sent the id exactly as the offer spells it.
    // The ids are copied because `found` may point into a replaced list by the time the reply
    // comes.
    const std::string serverId = found->OfferStoreID;
    log::Info("IAP asking for the special offer " + offerId + " / " + serverId);
    SetSpecialOffers();
    // The reply is not tied to Life(): `done` has to be called and the store corrected even when
    // the screen has gone. The watch only guards the parts that draw.
    Services().backend->GetDynamicOfferRewards(
        offerId, serverId,
        [this, offerId, serverId, done, watch = Life().Watch()](
            bool ok, const protocol::DynamicOfferPurchaseOutputData& reply) {
            if (!ok) {
                // Not granted: the slot is buyable again and the purchase waits in the store.
                if (auto* s = PlayerShop()) {
                    // The item is searched for again by both ids, not through the old pointer. The
                    // purchase count is kept from falling below 0, as a shop fetched meanwhile may
                    // already have a lower one.
                    for (auto& offer : s->ActiveDynamicOffers)
                        for (auto& item : offer.OfferData.OfferStoreIDs)
                            if (offer.OfferData.OfferID == offerId && item.OfferStoreID == serverId)
                                item.IsPurchased = false;
                    s->TotalDynamicOffersPurchases = std::max(0, s->TotalDynamicOffersPurchases - 1);
                }
                if (watch.Alive()) SetSpecialOffers();
                done(false);
                return;
            }
            // The purchase is settled before its rewards are shown, since that show can last for
            // many taps.
            done(true);
            if (watch.Alive()) OnDynamicOfferReward(reply);
        });
}

// Chooses how the granted rewards are shown. A card or queued chests go through the opening
// screen, which is given ContinueRewards to run when it is done. With neither, or without that
// screen, ContinueRewards runs at once. Either way the currencies fly last.
void ShopPurchasesGUI::OnDynamicOfferReward(const protocol::DynamicOfferPurchaseOutputData& reply) {
    log::Info("IAP special offer given");
    outputData = reply;
    const bool card = !IsNoCard(reply.UnitRewarded.UnitRewardID);
    const bool chests = !reply.QueuedOfferChests.empty();
    auto* opening = Screens().openChest;
    if (!card && (!chests || opening == nullptr)) {
        RefreshAllData();
        ContinueRewards();
        return;
    }
    if (opening == nullptr) {
        RefreshAllData();
        ContinueRewards();
        return;
    }
    substractingCurrencies = true;
    // The store already holds the gain. The counters step back to the sum before it, so that the
    // icons of ContinueRewards can raise them later: 1200 in the store with 200 won shows 1000.
    SetCounterText(E_Currencies::SOFT_CURRENCY, Info()->SoftCurrency - reply.SoftCurrencyAmount);
    SetCounterText(E_Currencies::HARD_CURRENCY, Info()->HardCurrency - reply.HardCurrencyAmount);
    auto finish = [this, watch = Life().Watch()] {
        if (watch.Alive()) ContinueRewards();
    };
    if (!card) {
        opening->CheckQueuedChests(finish);
        return;
    }
    opening->OpenGUI(WonCardChest(reply.UnitRewarded), E_ChestType::NONE, finish);
    RefreshAllData();
}

void ShopPurchasesGUI::ContinueRewards() {
    // The reply is used up by the first call, so a second one flies nothing.
    if (!outputData) return;
    if (outputData->HardCurrencyAmount > 0)
        FlyCurrency(E_Currencies::HARD_CURRENCY, outputData->HardCurrencyAmount, true);
    if (outputData->SoftCurrencyAmount > 0)
        FlyCurrency(E_Currencies::SOFT_CURRENCY, outputData->SoftCurrencyAmount, true);
    substractingCurrencies = false;
    outputData.reset();
}

// ---- The store's sheet ------------------------------------------------------------------------

void ShopPurchasesGUI::ShowSheet(const std::string& productId, std::string priceText,
                                 std::function<void(bool)> answer) {
    // Kept until CloseSheet passes the player's choice to it.
    sheetAnswer_ = std::move(answer);
    // A core pack is named by its amount and a special offer by its own title. A product that is
    // neither keeps its id as the name.
    std::string name = productId;
    if (auto cores = IAPManager::CorePackAmount(productId))
        name = GroupedNumber(*cores) + " " + Text("ShopTexts/cores");
    else if (const auto* shop = PlayerShop())
        for (const auto& o : shop->ActiveDynamicOffers)
            for (const auto& item : o.OfferData.OfferStoreIDs)
                if (Lower(item.OfferStoreID) == productId) name = Text("OffersTexts/" + o.OfferData.OfferID);
    PopUp<ui::Label>("SheetProduct").SetText(name);
    PopUp<ui::Label>("SheetPrice").SetText(std::move(priceText));
    SheetRoot->SetActive(true);
    const glm::vec2 rest = SheetPanel->rect.position;
    SheetPanel->rect.position = rest - glm::vec2(0, 560);
    Tweening().Move(*this, *SheetPanel, {rest.x, 0}, 0.2f).SetEase(engine::Ease::OutCubic);
}

// The single way out of the sheet, for the buy and cancel buttons, the back key and OnDestroy. The
// first call hides the sheet, and a second one finds it inactive and returns, so the store gets
// one answer.
void ShopPurchasesGUI::CloseSheet(bool buy) {
    if (SheetRoot == nullptr || !SheetRoot->Active()) return;
    SheetRoot->SetActive(false);
    Tweening().Complete(SheetPanel);
    SheetPanel->rect.position = {SheetPanel->rect.position.x, 0};
    // The answer is moved out before it is called, as it may open another sheet and store a new
    // answer here.
    auto answer = std::move(sheetAnswer_);
    sheetAnswer_ = nullptr;
    if (answer) answer(buy);
}

// ---- Badge, sections and the per-frame step ---------------------------------------------------

void ShopPurchasesGUI::EnableGoldCTA(bool enable, int count) {
    // `count` matters only as zero or not: each call with another value adds one, so three new
    // offers leave the badge at 3. Disabling clears the number.
    newOffers_ = enable ? (count == 0 ? 0 : newOffers_ + 1) : 0;
    if (hub_ == nullptr) return;
    ui::Widget& bar = hub_->Place("BotBar");
    if (auto* badge = bar.Find("ShopGoldCTA")) badge->SetActive(enable);
    if (auto* counter = bar.Find<ui::Label>("ShopNotificationText"))
        counter->SetText(std::to_string(newOffers_));
}

void ShopPurchasesGUI::GoToSection(int section) {
    if (!scroll_ || section < 0 || section >= 5) return;
    ui::Widget* anchor = page_->Find(kSectionAnchors[section]);
    ui::Widget* content = scroll_->Content();
    if (!anchor || !content) return;
    auto& axis = scroll_->Axis(1);
    // A fling still under way would go on moving the page against the tween.
    axis.Stop();
    // The distance from the content's top down to the anchor's top is the offset that brings the
    // anchor to the top of the view. Heights grow upwards, so tops at 2000 and 1400 give 600. The
    // range keeps a section near the end from scrolling past the bottom.
    const float target =
        std::clamp(content->CanvasBounds().max.y - anchor->CanvasBounds().max.y, 0.0f, axis.Range());
    const float start = axis.Offset();
    auto* view = scroll_;
    Tweening().To<float>(
        *this, engine::PropertyKey{view, engine::PropertyKey::Name("shop-scroll")}, [start] { return start; },
        [view](float v) { view->Axis(1).SetOffset(v); }, target, 0.15f);
}

void ShopPurchasesGUI::UpdateSectionButtons() {
    if (!page_) return;
    const bool offers = PlayerShop() && !activeOffers_.empty();
    // Only the special section can be empty and lose its button; the other four stay.
    page_->Find(kSectionButtons[0])->SetActive(offers);
}

// Tweens one button to lit or grey from wherever it stands; the kill keeps a fade the other way
// from fighting the new one. Turning a button off leaves litSection_ alone, because
// ResetScrollItems clears it once for all five.
void ShopPurchasesGUI::TurnOnSection(int section, bool on) {
    auto* button = page_->Find<ui::Button>(kSectionButtons[section]);
    Tweening().Kill(button);
    Tweening().Colour(*this, *button, on ? glm::vec4(1) : glm::vec4(0.6f, 0.6f, 0.6f, 1), 0.15f);
    Tweening().Scale(*this, *button, on ? glm::vec2(1) : glm::vec2(0.85f), 0.15f);
    if (on) litSection_ = section;
}

// Greys all the buttons. With disableFilter the sliding highlight also may not light a section for
// 0.16 seconds, just longer than the 0.15 that GoToSection takes to glide.
void ShopPurchasesGUI::ResetScrollItems(bool disableFilter) {
    for (int s = 0; s < 5; ++s)
        TurnOnSection(s, false);
    litSection_ = -1;
    if (!disableFilter) return;
    // A tapped section holds its light while the page glides there, over the other buttons.
    filterDelay_.Kill();
    filterTrigger_ = false;
    // When the glide is over, the section under the highlight is recorded as already seen. It then
    // does not count as a change, and the tapped button stays lit even if the highlight has come
    // to rest over another one.
    filterDelay_ = Tweening().Call(*this, 0.16f, [this] {
        filterTrigger_ = true;
        filterOver_ = SectionUnderFilter();
    });
}

// All buttons go grey before the tapped one is lit; the other order would grey that one too.
void ShopPurchasesGUI::TapSection(int section) {
    ResetScrollItems(true);
    TurnOnSection(section, true);
    GoToSection(section);
}

// The highlight slides along the bar with the page: over the first shown section at the top, over
// the last at the bottom.
void ShopPurchasesGUI::MoveFilter(float /*posX*/, float posY) {
    if (SectionFilter == nullptr) return;
    const ui::Widget* first = nullptr;
    const ui::Widget* last = nullptr;
    for (const char* name : kSectionButtons) {
        const ui::Widget* button = page_->Find(name);
        // Hidden buttons are left out, so the highlight travels between the first and the last
        // button the player can see.
        if (!button->ActiveInHierarchy()) continue;
        if (first == nullptr) first = button;
        last = button;
    }
    if (first == nullptr) return;
    const float top = first->CanvasBounds().Center().x, bottom = last->CanvasBounds().Center().x;
    // posY is 1 at the top of the page and 0 at the bottom. With the first button centred at 100,
    // the last at 500 and posY at 0.75, the highlight goes to 500 - 400 * 0.75 = 200.
    const float x = bottom + (top - bottom) * std::clamp(posY, 0.0f, 1.0f);
    // The highlight is moved by the difference between the centres, so its own anchor and size do
    // not enter the sum.
    SectionFilter->rect.position.x += x - SectionFilter->CanvasBounds().Center().x;
}

int ShopPurchasesGUI::SectionUnderFilter() const {
    if (SectionFilter == nullptr) return -1;
    const float x = SectionFilter->CanvasBounds().Center().x;
    // The first shown button whose right edge, with the gap added, lies beyond the highlight's
    // centre wins. A highlight left of them all therefore still gives the first one.
    for (int s = 0; s < 5; ++s) {
        const ui::Widget* button = page_->Find(kSectionButtons[s]);
        if (!button->ActiveInHierarchy()) continue;
        const auto bounds = button->CanvasBounds();
        // The gap between two buttons belongs to the one on the left.
        if (x < bounds.max.x + 16.0f) return s;
    }
    return -1;
}

// The button the highlight slides onto lights up; the one it leaves goes grey.
void ShopPurchasesGUI::HighlightSection() {
    if (!scroll_ || !page_->Find("ShopUnlocked")->ActiveInHierarchy()) return;
    MoveFilter(scroll_->NormalizedPosition().x, scroll_->NormalizedPosition().y);
    const int over = SectionUnderFilter();
    // During a tapped glide, or while the highlight stays over the same button, nothing is done.
    // Without this test the colour and scale tweens would start afresh on every frame.
    if (!filterTrigger_ || over == filterOver_) return;
    filterOver_ = over;
    if (over < 0) return;
    ResetScrollItems(false);
    TurnOnSection(over, true);
}

// Closes one layer per press, in a fixed order: the store's sheet, then the chest info, then the
// purchase pop-up. Closing the sheet this way counts as a cancelled purchase.
void ShopPurchasesGUI::CloseFromBack() {
    if (SheetRoot && SheetRoot->Active()) {
        CloseSheet(false);
        return;
    }
    if (InfoRoot && InfoRoot->Active()) {
        CloseChestInfo();
        return;
    }
    OpenPopUp(false, Type::NONE, 0, -1, -1, "", -1);
}

// Runs everything here that depends on time or on the page shown: the unlock, the new-offer mark,
// the section highlight, the daily reset and the ends of the special offers. Each of the two
// timers runs only while its flag says that its list has been drawn.
void ShopPurchasesGUI::OnUpdate() {
    if (!inited_) return;
    const auto* info = Info();
    // The tutorial can pass its step while this screen exists, so the lock is looked at on every
    // frame. UnlockShop takes it away, and the test fails from then on.
    if (LockedShop() && info && info->TutorialStep > 5) UnlockShop();
    // Arriving on the shop page clears the new-offer mark.
    if (hub_ != nullptr) {
        const int page = hub_->MainMenuScroll().CurrentPage();
        // Only the change to this page counts. Comparing with lastPage_ keeps the server from
        // being told again on each frame the player stays here.
        if (page == 0 && lastPage_ != 0) {
            EnableGoldCTA(false, 0);
            if (Services().backend && PlayerShop() &&
                std::any_of(PlayerShop()->ActiveDynamicOffers.begin(),
                            PlayerShop()->ActiveDynamicOffers.end(), [](const auto& o) { return o.IsNew; }))
                Services().backend->RemoveOffersNovelty({Life(), [](bool) {}});
        }
        lastPage_ = page;
    }
    HighlightSection();
    const float dt = Time().delta;
    auto* session = Services().session;
    if (shopSet && session) {
        session->secondsForNextOffer -= dt;
        // One text serves the shop, the victory chest and the squad's donation timer, so the three
        // show the same time.
        const std::string t = RefreshTimeText(session->secondsForNextOffer);
        if (NextOfferText) NextOfferText->SetText(Text("ShopTexts/new_offers") + t);
        if (auto* slots = Screens().chestSlots) slots->SetVictoryTimeText(t);
        if (hub_ != nullptr)
            if (auto* squad = dynamic_cast<social::YourClanGUI*>(hub_->Screen("YourClanGUI")))
                squad->SetDonationInfoTimers(t);
        // The flag goes up before the fetch. If the shop is redrawn while the reply is on its way,
        // the time is still below 0, and without the flag each frame would send another request.
        if (session->secondsForNextOffer < 0 && !updateShopDone) {
            // The daily reset.
            updateShopDone = true;
            UpdatePlayerShop();
            if (auto* slots = Screens().chestSlots; slots && Services().player->playerChests)
                slots->InitializeVictoryChest(Services().player->playerChests->VictoryChestProgress);
            // The squad's daily donation allowance starts afresh with the new day.
            if (Services().player->playerSquad) Services().player->playerSquad->DailyDonatedCards = 0;
            RefreshAllData();
        }
    }
    if (specialShopSet) {
        bool expired = false;
        for (auto& block : activeOffers_) {
            block.remainingSeconds -= dt;
            if (block.root == nullptr) continue;
            if (block.remainingSeconds <= 0) {
                block.root->Destroy();
                // The block is only emptied inside the loop and erased after it, since erasing an
                // element here would upset the iteration.
                block.root = nullptr;
                expired = true;
                continue;
            }
            block.root->Find<ui::Label>("ExpiringText")
                ->SetText(Text("OffersTexts/offer_expires") + ExpiryTimeText(block.remainingSeconds));
        }
        if (expired) {
            activeOffers_.erase(std::remove_if(activeOffers_.begin(), activeOffers_.end(),
                                               [](const OfferBlock& b) { return b.root == nullptr; }),
                                activeOffers_.end());
            // One fetch covers every block that ended in this frame. It also lowers
            // specialShopSet, so the remaining countdowns pause until the list is drawn again.
            UpdatePlayerShop();
        }
    }
}

// ---- Flying into the counters -----------------------------------------------------------------

// The top bar's counter icon; its canvas rides the bar, in the same canvas units as the pop-ups.
ui::Widget* ShopPurchasesGUI::CounterTarget(E_Currencies currency) const {
    // Null without the counters' screen; FlyCurrency then aims at a fixed point near the top right
    // corner.
    auto* counters = Screens().currencies;
    if (counters == nullptr) return nullptr;
    return counters->GetLayout().Root().Find(currency == E_Currencies::HARD_CURRENCY ? "coreImage"
                                                                                     : "coinImage");
}

void ShopPurchasesGUI::SetCounterText(E_Currencies currency, std::int64_t value) {
    auto* counters = Screens().currencies;
    if (counters == nullptr) return;
    const auto shown = static_cast<std::int32_t>(value);
    if (currency == E_Currencies::HARD_CURRENCY) {
        counters->SetCores(shown);
    } else {
        counters->SetCoins(shown);
    }
}

// Shows a gain the store already holds: the counter steps back by the amount and climbs with each
// icon that lands. It must be called after the store has been updated, or the counter would start
// too low and end on the old sum. flights_ counts the flights in the air, because gold and cores
// can fly together.
void ShopPurchasesGUI::FlyCurrency(E_Currencies currency, std::int32_t amount, bool fromMiddle) {
    if (amount <= 0 || FlyLayer == nullptr) return;
    ++flights_;
    const auto* info = Info();
    const std::int64_t finalValue =
        info ? (currency == E_Currencies::HARD_CURRENCY ? info->HardCurrency : info->SoftCurrency) : 0;
    const std::int64_t startValue = finalValue - amount;
    SetCounterText(currency, startValue);
    const ui::Widget* target = CounterTarget(currency);
    const glm::vec2 canvasSize = popUps_->Root().Extent();
    const glm::vec2 to = target ? CanvasPoint(*target) : glm::vec2(canvasSize.x - 300, canvasSize.y - 60);
    // The picture is a starting point only while the pop-up is open; otherwise the icons burst
    // from the middle of the canvas.
    const glm::vec2 from =
        fromMiddle || !PopUpRoot->Active() ? canvasSize * 0.5f : CanvasPoint(*PopUpPicture);
    // An amount of 5 gives 4 icons, 100 gives 9, and from 160 up there are 12.
    const int icons = std::clamp(amount / 20 + 4, 4, 12);
    const char* sprite = currency == E_Currencies::HARD_CURRENCY ? "currency/cores" : "currency/gold";
    PlayUISound(currency == E_Currencies::HARD_CURRENCY ? protocol::E_UISound::CORES_GIVEN
                                                        : protocol::E_UISound::GOLD_SPAWNED);
    engine::Tweens& tweens = Tweening();
    // "+amount" rises over the purchase.
    FlyText->SetText("+" + GroupedNumber(amount));
    FlyText->color = CurrencyColour(currency);
    PlaceAtCanvasPoint(*FlyText, from + glm::vec2(0, 120));
    FlyText->alpha = 1;
    FlyText->rect.scale = glm::vec2(0.6f);
    tweens.Scale(*this, *FlyText, {1, 1}, 0.25f).SetEase(engine::Ease::OutBack);
    tweens.Move(*this, *FlyText, FlyText->rect.position + glm::vec2(0, 90), 1.0f);
    tweens.Fade(*this, *FlyText, 0.0f, 0.4f).SetDelay(0.7f);
    for (int i = 0; i < icons; ++i) {
        auto& icon = FlyLayer->Add<ui::Image>("FlyIcon");
        icon.sprite = sprite;
        icon.preserveAspect = true;
        icon.blocksPointer = false;
        icon.rect.size = {90, 90};
        PlaceAtCanvasPoint(icon, from);
        icon.rect.scale = glm::vec2(0.2f);
        // The icons burst evenly round a circle, at distances of 110, 140 and 170 in turn.
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(icons);
        const glm::vec2 burst =
            from + glm::vec2(std::cos(angle), std::sin(angle)) * (110.0f + 30.0f * static_cast<float>(i % 3));
        const float delay = 0.05f * static_cast<float>(i);
        // Each icon carries the total to show and not a step, so rounding does not add up: 100
        // over 9 icons shows 11, 22, 33 and so on above the start.
        const std::int64_t share = startValue + amount * (i + 1) / icons;
        ui::Widget* iconPtr = &icon;
        tweens.Scale(*this, icon, {1, 1}, 0.2f).SetEase(engine::Ease::OutBack);
        // Icon i rests 0.1 + 0.05 * i seconds after its burst. The first lands after 0.25 + 0.1 +
        // 0.45 = 0.8 seconds and each next one 0.05 later, so they land in the order of their
        // index.
        tweens.NewSequence(*this)
            .Append(
                tweens.Move(*this, icon, PositionAt(*FlyLayer, burst), 0.25f).SetEase(engine::Ease::OutCubic))
            .AppendInterval(0.1f + delay)
            .Append(tweens.Move(*this, icon, PositionAt(*FlyLayer, to), 0.45f).SetEase(engine::Ease::InCubic))
            .AppendCallback([this, iconPtr, currency, share, i, icons, finalValue, target] {
                iconPtr->Destroy();
                SetCounterText(currency, i + 1 == icons ? finalValue : share);
                // As the icons land in order, the last index ends the flight. Settling waits until
                // no other flight is left, or it would jump a counter that is still climbing.
                if (i + 1 == icons && --flights_ == 0) {
                    if (auto* counters = Screens().currencies) counters->SettleOnStore();
                }
                PlayUISound(currency == E_Currencies::HARD_CURRENCY ? protocol::E_UISound::CORES_GIVEN
                                                                    : protocol::E_UISound::COIN_GIVEN);
                if (target && target->Parent()) {
                    ui::Widget* pill = target->Parent();
                    // Icons land every 0.05 seconds while a punch lasts 0.15, so the running punch
                    // is completed and the scale reset before the next one, or the pill would keep
                    // growing.
                    Tweening().Complete(pill);
                    pill->rect.scale = {1, 1};
                    Tweening().PunchScale(*this, *pill, glm::vec2(0.12f), 0.15f, 6, 1);
                }
            });
    }
}

}  // namespace ombrel::cards
