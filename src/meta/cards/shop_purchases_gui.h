#pragma once
// The shop page: the special offers at the top, the six daily offers with the time to the next
// refresh, the core packs of the store, the gold packs bought with cores and the three shop
// chests. It is locked behind a notice until the tutorial is done. Every purchase is a server
// request; the page redraws from the player store after each answer, and what was bought flies
// from the purchase into its counter in the top bar. A request in flight holds the pop-up's
// button, so a double tap never buys twice.

#include "engine/scene/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/screen.h"
#include "meta/cards/shop_card_item.h"
#include "protocol/shop_records.h"
#include "protocol/shop_replies.h"
#include "shell/menu_screen.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ombrel::ui {
class Button;
class Image;
class Label;
class ScrollView;
}  // namespace ombrel::ui

namespace ombrel::cards {

class MiniChestPopup;

class ShopPurchasesGUI : public ui::Screen, public shell::MenuScreen {
public:
    enum class E_ShopPurchaseType { NONE, GOLD1, GOLD2, GOLD3, GOLD4, CARD, GOLD_CUSTOM, CORES_CUSTOM };
    static constexpr int kDailyTiles = 6;
    // Sections of the page, in order, for the section buttons and the cores pop-up.
    enum Section {
        kSpecialSection = 0,
        kDailySection = 1,
        kCoresSection = 2,
        kGoldSection = 3,
        kChestSection = 4
    };

    // One place of a store item's contents, as the offer block lays them out.
    struct OfferPlace {
        std::vector<std::pair<protocol::E_Currencies, std::int32_t>> currencies;
        std::optional<std::pair<protocol::E_ChestType, std::int32_t>> chest;
        std::optional<std::pair<std::string, std::int32_t>> card;
        // The arena the chest's contents come from; -1 is the player's own.
        std::int32_t chestArena = -1;
    };
    static std::vector<OfferPlace> LayOutContents(const protocol::OfferStoreIDs& item,
                                                  std::size_t storeItemsInOffer);
    // "SingleTab", "DoubleTab" or "TripleTab": the block's look for its number of store items.
    static std::string_view VariantFor(const protocol::OfferData& offer);
    // The time texts of the refresh countdown and of an offer's expiry.
    static std::string RefreshTimeText(double seconds);
    static std::string ExpiryTimeText(double seconds);
    // The player level a daily-offer slot needs.
    static int UnlockLevel(int slot);

    ShopPurchasesGUI();
    explicit ShopPurchasesGUI(std::string layoutFile);
    ~ShopPurchasesGUI() override;

    // shell::MenuScreen
    std::string_view HubName() const override { return "ShopPurchasesGUI"; }
    void MyAwake(shell::MainMenuController& hub) override;
    void CloseFromBack() override;
    void Refresh() override { SetPlayerShop(); }

    void MyAwake();
    void SetPlayerShop();
    void UpdatePlayerShop();
    void OpenPopUp(bool open, E_ShopPurchaseType type, std::int32_t amount, std::int32_t coreCost,
                   std::int32_t coinCost, std::string cardId, std::int32_t slot);
    void AcceptButtonAction();
    // A paid store item of a special offer: granted through the server, then played.
    void ConfirmSpecialOfferPurchase(const std::string& storeID, std::function<void(bool granted)> done);
    void EnableGoldCTA(bool enable, int count);
    bool LockedShop() const;
    void UnlockShop();
    void GoToSection(int section);
    // Flies a gain into its counter of the top bar; the store already holds the new balance.
    void FlyCurrency(protocol::E_Currencies currency, std::int32_t amount, bool fromMiddle);

    bool PopUpOpen() const;
    bool Waiting() const { return waiting_; }
    ui::Widget& Page() { return *page_; }
    std::size_t OfferBlocks() const { return activeOffers_.size(); }
    float SecondsForNextOffer() const;

protected:
    void OnWake() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    struct Tile {
        ui::Button* button = nullptr;
        protocol::ShopSlotData data;
        E_ShopPurchaseType purchaseType = E_ShopPurchaseType::NONE;
        bool locked = false;
        int unlockLevel = 0;
        std::optional<glm::vec4> nameOutline;  // the name's own outline, before a free tile's
        std::unique_ptr<ShopCardItem> card;
    };
    struct OfferBlock {
        ui::Widget* root = nullptr;
        std::string offerId;
        double remainingSeconds = 0;
    };

    void BindPage();
    void SetOffers();
    void SetSpecialOffers();
    void BuildTile(int slot);
    void TapTile(int slot);
    void BuildOfferSlot(ui::Widget& slotRoot, const protocol::PlayerOffer& offer,
                        const protocol::OfferStoreIDs& item, std::size_t index);
    void FillPlace(ui::Widget& place, const OfferPlace& contents);
    void OpenChestInfo(const protocol::PlayerOffer& offer);
    void CloseChestInfo();
    void BuyDailyChest(int slot, protocol::E_ChestType type);
    void OnGoldShopRewardGiven(bool ok, const protocol::GoldPurchaseOutputData& reply);
    void OnDailyOfferRewardGiven(bool ok, const protocol::DailyOfferPurchaseOutputData& reply);
    void OnDynamicOfferReward(const protocol::DynamicOfferPurchaseOutputData& reply);
    void ContinueRewards();
    void SetWaiting(bool waiting);
    void ShowSheet(const std::string& productId, std::string priceText, std::function<void(bool)> answer);
    void CloseSheet(bool buy);
    void WriteCorePackPrices();
    void SetCounterText(protocol::E_Currencies currency, std::int64_t value);
    ui::Widget* CounterTarget(protocol::E_Currencies currency) const;
    void UpdateSectionButtons();
    void TurnOnSection(int section, bool on);
    void ResetScrollItems(bool disableFilter);
    void TapSection(int section);
    void MoveFilter(float posX, float posY);
    int SectionUnderFilter() const;
    void HighlightSection();
    void OpenPopUpCardInfo();

    // The pop-ups lie above the menus, on a canvas of their own.
    template <typename T>
    T& PopUp(std::string_view name) {
        return popUps_->Get<T>(name);
    }

    shell::MainMenuController* hub_ = nullptr;
    std::optional<ui::Layout> popUps_;
    ui::Widget* page_ = nullptr;
    ui::ScrollView* scroll_ = nullptr;
    std::array<Tile, kDailyTiles> tiles_{};
    std::array<std::int32_t, 4> GoldCoreCost{60, 500, 2000, 3600};
    std::array<std::int32_t, 4> GoldQuantity{1000, 10000, 50000, 100000};
    std::vector<OfferBlock> activeOffers_;
    bool inited_ = false;
    bool shopSet = false;
    bool specialShopSet = false;
    bool updateShopDone = false;
    bool refetching_ = false;
    int lastPage_ = -1;
    int newOffers_ = 0;
    int flights_ = 0;  // gains still flying into the top bar
    int litSection_ = -1;
    // The section bar's sliding highlight: the button it lies over, and whether it lights buttons.
    int filterOver_ = -2;
    bool filterTrigger_ = true;
    engine::Tween filterDelay_;

    // The open pop-up.
    E_ShopPurchaseType purchaseType = E_ShopPurchaseType::NONE;
    std::int32_t cost = 0;
    bool usingCoins = false;
    std::int32_t slot = -1;
    std::string popUpCard_;
    std::unique_ptr<ShopCardItem> popUpCardItem_;
    // The cards of the special offers' blocks, rebuilt with them.
    std::vector<std::unique_ptr<ShopCardItem>> offerCards_;
    bool waiting_ = false;
    engine::Tween waitGuard_;

    // The special offer being granted: its currencies fly in once its cards and chests are shown.
    std::optional<protocol::DynamicOfferPurchaseOutputData> outputData;
    bool substractingCurrencies = false;
    std::function<void(bool)> sheetAnswer_;

    ui::Widget *PopUpRoot = nullptr, *PopUpPanel = nullptr, *PopUpCard = nullptr, *PopUpCost = nullptr;
    ui::Widget *PopUpCollected = nullptr, *FlyLayer = nullptr;
    ui::Image *PopUpBackdrop = nullptr, *PopUpPicture = nullptr;
    ui::Label *PopUpTitle = nullptr, *PopUpQuantity = nullptr, *PopUpFreeText = nullptr;
    ui::Label* FlyText = nullptr;
    ui::Button* PopUpAccept = nullptr;
    ui::Widget *InfoRoot = nullptr, *InfoContainer = nullptr, *InfoPanel = nullptr;
    // The contents tooltips of the chests in the offer whose information is open.
    std::vector<std::unique_ptr<MiniChestPopup>> SpawnedInfo;
    ui::Widget *SheetRoot = nullptr, *SheetPanel = nullptr;
    ui::Label* NextOfferText = nullptr;
    ui::Widget* SectionFilter = nullptr;
};

}  // namespace ombrel::cards
