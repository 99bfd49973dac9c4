/*
 * Builds a page, a strip icon and a set of card tiles for each arena, then keeps pages, strip and
 * highlight in step. Setup runs once in MyAwake(), as soon as the rankings and the player data are
 * there; until then OpenArenaInfo(), UpdateCards() and OnUpdate() do nothing. AllArenas,
 * filterImages and arenaCardIds_ are filled in the same order, so one number serves as arena, page
 * and icon index. Page changes reach GoToPage() through the pager's onPageChangeBegin, which
 * restyles the icons and scrolls the strip, while OnUpdate() rescales the pages every frame the
 * screen is open.
 */
#include "meta/progression/arena_info_gui.h"

#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "data/unit_db.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/pager.h"
#include "match/match_launcher.h"
#include "meta/cards/card_look.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/unit_info_gui.h"
#include "meta/progression/arena_info_item.h"
#include "meta/progression/arena_shields_gui.h"
#include "meta/progression/progression_services.h"
#include "meta/progression/quests_links.h"
#include "shell/main_menu_controller.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ombrel::progression {

namespace {

// This works out at 1.15, the scale the chosen icon grows to from its rest scale of 1.
constexpr float kHighlightScale = 2.3f / 2.0f;
constexpr float kIconRestScale = 1.0f;
constexpr glm::vec4 kIconGrey{0.5f, 0.5f, 0.55f, 1.0f};

// How much of the centre scale a page keeps at a distance from the view's centre, in half-widths
// of the view: all of it at the centre, none from the border on.
float ScalingCurve(float distance) {
    return std::clamp(1.0f - distance, 0.0f, 1.0f);
}

// GetUnitData() throws for an unknown id; this turns that into null, so callers can skip the card
// instead of ending the whole setup.
const protocol::UnitData* FindUnit(const std::string& id) {
    const auto* units = cards::Services().units;
    if (units == nullptr) return nullptr;
    try {
        return &units->GetUnitData(id);
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

}  // namespace

ArenaInfoGUI::ArenaInfoGUI() : ui::Screen("progression/arena_info.xml") {}
ArenaInfoGUI::ArenaInfoGUI(std::string layoutFile) : ui::Screen(std::move(layoutFile)) {}
ArenaInfoGUI::~ArenaInfoGUI() {
    LeavePlace();
}

// The other methods use these pointers without testing them, so nothing else here may run before
// the lookups are done.
void ArenaInfoGUI::OnWake() {
    ui::Screen::OnWake();
    ArenaInfoObject = &Get<ui::Widget>("ArenaInfoObject");
    horizontalSnapper = &Get<ui::Pager>("ArenaScrollBase");
    ArenaInfosContainer = &Get<ui::Widget>("ArenaInfosContainer");
    filterScroll = &Get<ui::ScrollView>("ArenaFilterScroll");
    ArenaFilterContainer = &Get<ui::Widget>("ArenaFilterContainer");
    filterHighlight = &Get<ui::Widget>("FilterHighlight");
    leaguesSeparator = &Get<ui::Widget>("LeaguesSeparator");
    LeftArrow = &Get<ui::Widget>("LeftArrow");
    RightArrow = &Get<ui::Widget>("RightArrow");
    indicator = &Get<ui::Label>("ArenasIndicator");
    CloseButton = &Get<ui::Button>("ArenaCloseButton");
    BackButton = &Get<ui::Button>("ArenaBackButton");
    m_CenterScale = GetLayout().Number("CenterScale");
    m_BorderScale = GetLayout().Number("BorderScale");
    ArenaInfoObject->SetActive(false);
    ReplaceInPlace();
}

// Without a hub the screen sets itself up. With one, setup is left to the overload that takes the
// hub.
void ArenaInfoGUI::OnStart() {
    if (Hub() == nullptr) MyAwake();
}

// The destructor calls LeavePlace() as well, so that function has to bear a second call.
void ArenaInfoGUI::OnDestroy() {
    LeavePlace();
    ui::Screen::OnDestroy();
}

void ArenaInfoGUI::MyAwake(shell::MainMenuController& /*hub*/) {
    // The bridging comes first because MyAwake() reads cards::Services() straight away and gives
    // up if the data is not there.
    BridgeServices();
    MyAwake();
}

// Giving up leaves inited_ false, so a later call can still succeed. Once setup has run, further
// calls return at once, which keeps the handlers and pages from being added twice.
void ArenaInfoGUI::MyAwake() {
    const auto& services = cards::Services();
    if (inited_ || services.meta == nullptr || !services.meta->ArenaRankings || services.player == nullptr)
        return;
    inited_ = true;
    BackButton->onClick.Add(Life(), [this] { OpenArenaInfo(); });
    CloseButton->onClick.Add(Life(), [this] { OpenArenaInfo(); });
    horizontalSnapper->onPageChangeBegin.Add(Life(), [this](int page) { GoToPage(page); });
    filterScroll->onValueChanged.Add(Life(), [this](glm::vec2 at) { OnFilterScrollValueChanged(at.x); });
    SetArenaCards();
    if (auto* shields = ArenaShieldsGUI::Find()) shields->Start([this] { OpenArenaInfo(); });
}

// Without player info the player counts as being in arena 0.
int ArenaInfoGUI::CurrentArena() const {
    const auto* player = cards::Services().player;
    return player && player->playerInfo ? player->playerInfo->CurrentArena : 0;
}

int ArenaInfoGUI::LeagueStart() const {
    const auto* meta = cards::Services().meta;
    return meta && meta->SeasonsConfig ? meta->SeasonsConfig->ArenaLeagueStart
                                       : static_cast<int>(AllArenas.size());
}

void ArenaInfoGUI::SetArenaCards() {
    const auto& services = cards::Services();
    const auto& arenas = services.meta->ArenaRankings->ArenaRankings;
    const int leagueStart = LeagueStart();
    const auto* info = services.player->playerInfo ? &*services.player->playerInfo : nullptr;
    // The floor is the ranking the first league asks for, or 0 when the league start lies outside
    // the list. It goes to the league pages' SetRestartCups().
    const std::int32_t floor = leagueStart >= 0 && static_cast<std::size_t>(leagueStart) < arenas.size()
                                   ? arenas[leagueStart].RequiredRanking
                                   : 0;
    const std::int32_t percent =
        services.meta->SeasonsConfig ? services.meta->SeasonsConfig->RankingPercentageReset : 0;
    // One record serves all pages: the picture numbers are read once, and only the league flag
    // changes from arena to arena.
    ArenaInfoItem::League league;
    league.pictureScale = GetLayout().Number("LeaguePictureScale");
    league.pictureDrop = GetLayout().Number("LeaguePictureDrop");
    for (std::size_t a = 0; a < arenas.size(); ++a) {
        const int arena = static_cast<int>(a);
        ui::Widget& pageRoot = ArenaInfosContainer->Add(GetLayout().Instantiate("ArenaPage"));
        pageRoot.rect.scale = {1, 1};
        auto page = std::make_unique<ArenaInfoItem>(*this, pageRoot);
        const std::string sprite = ArenaSprite(arena);
        SpawnFilterImage(arena, sprite);
        league.league = arena >= leagueStart;
        page->Initialise(arena, arenas[a].RequiredRanking, sprite, league);
        if (league.league && info) page->SetRestartCups(info->Ranking, floor, percent);
        // Every arena gets an entry, even one without cards, because OpenCard() looks its list up
        // by arena number.
        arenaCardIds_.emplace_back();
        const auto* ids = services.units ? services.units->GetArenaUnitsID(arena) : nullptr;
        if (ids == nullptr || ids->empty()) {
            page->HideCards();
        } else {
            for (const auto& id : *ids) {
                const auto* unit = FindUnit(id);
                // Ids without data and units that cannot be collected get no tile. They also stay
                // out of the id list that OpenCard() hands to the pop-up.
                if (unit == nullptr || !unit->Collectable) continue;
                arenaCardIds_.back().push_back(id);
                auto tile = GetLayout().Instantiate("ArenaCard");
                // The raw pointer is taken before the tile is moved into the page, since the click
                // handler, ShowCard() and AllCards still need it afterwards.
                ui::Widget* card = tile.get();
                page->AddCard(std::move(tile));
                // The root of "ArenaCard" must be a button; for any other widget this cast to a
                // reference throws std::bad_cast.
                dynamic_cast<ui::Button&>(*card).onClick.Add(Life(),
                                                             [this, id, arena] { OpenCard(id, arena); });
                ShowCard(*card, id);
                AllCards.push_back({card, id});
            }
        }
        AllArenas.push_back(std::move(page));
    }
    // The bar sits just before the first league's shield: the highlight and the bar come first.
    leaguesSeparator->SetSiblingIndex(static_cast<std::size_t>(std::max(0, leagueStart) + 1));
    // The bar shows only with arenas on both sides of it: a league start of 0, or one past the
    // last arena, hides it.
    leaguesSeparator->SetActive(leagueStart > 0 && static_cast<std::size_t>(leagueStart) < arenas.size());
    horizontalSnapper->draggable = true;
}

// The index drops by one once UpdateHighlight() has moved the highlight out of the strip and into
// an icon. With leagues starting at 3, SetArenaCards() sets 4 and the bar then stands at 3.
std::size_t ArenaInfoGUI::LeaguesSeparatorIndex() const {
    return leaguesSeparator->SiblingIndex();
}

void ArenaInfoGUI::SpawnFilterImage(int arena, const std::string& sprite) {
    ui::Widget& icon = ArenaFilterContainer->Add(GetLayout().Instantiate("ArenaFilterIcon"));
    icon.rect.scale = {kIconRestScale, kIconRestScale};
    // The image must be a direct child of the icon's root, because the other methods reach the
    // icon through image->Parent().
    auto* image = icon.Find<ui::Image>("FilterIcon");
    image->sprite = sprite;
    dynamic_cast<ui::Button&>(icon).onClick.Add(Life(), [this, arena] {
        cards::PlayUISound(protocol::E_UISound::BUTTON_PRESSED);
        // The click only asks the pager to move; colour, scale and strip position follow in
        // GoToPage().
        horizontalSnapper->GoToPage(arena);
    });
    filterImages.push_back(image);
}

void ArenaInfoGUI::ShowCard(ui::Widget& card, const std::string& unitId) {
    const auto& services = cards::Services();
    const auto* unit = FindUnit(unitId);
    if (unit == nullptr) return;
    // A card is locked only if the player does not own it and its arena lies above the current
    // one. In arena 4, a card of arena 5 is locked, but one already owned stays open.
    const bool owned = services.player->GetPlayerUnitData(unitId) != nullptr;
    cards::ShowCardFace(card, *unit, !owned && unit->Arena > CurrentArena());
    if (auto* cost = card.Find<ui::Label>("CostText")) cost->SetText(std::to_string(unit->EnergyCost));
}

void ArenaInfoGUI::OpenCard(const std::string& unitId, int arena) {
    cards::PlayUISound(protocol::E_UISound::BUTTON_PRESSED);
    const auto& services = cards::Services();
    const auto* unit = FindUnit(unitId);
    if (unit == nullptr) return;
    const bool owned = services.player->GetPlayerUnitData(unitId) != nullptr;
    // This is the same test as in ShowCard(), and the two must agree, or a tile drawn as open
    // would answer with the locked message.
    if (!owned && unit->Arena > CurrentArena()) {
        cards::ShowMessage("LOCKED_UNIT", {std::to_string(unit->Arena)});
        return;
    }
    // The pop-up gets the ids of all the tiles on this arena's page, not just the one clicked.
    if (auto* info = cards::Screens().unitInfo)
        info->OpenPopUp(cards::UnitInfoGUI::E_UnitInfoFrom::ARENA, unitId,
                        arenaCardIds_.at(static_cast<std::size_t>(arena)), nullptr);
}

void ArenaInfoGUI::UpdateArenaCards() {
    for (const auto& card : AllCards)
        ShowCard(*card.tile, card.unitId);
}

void ArenaInfoGUI::UpdateCards() {
    if (inited_) UpdateArenaCards();
}

bool ArenaInfoGUI::IsOpen() const {
    return open_;
}

// Works as a toggle, which is why the back button, the close button and the shields can all share
// it.
void ArenaInfoGUI::OpenArenaInfo() {
    if (!inited_) return;
    const auto* launcher = match::MatchLauncher::Find();
    // A running search for an opponent blocks opening only; a screen that is already open can
    // still be closed.
    if (!open_ && launcher != nullptr && launcher->SearchingForOpponent()) return;
    // A current arena beyond the last page opens the last page.
    const int current = std::clamp(CurrentArena(), 0, static_cast<int>(AllArenas.size()) - 1);
    index = current;
    open_ = !open_;
    ArenaInfoObject->SetActive(open_);
    SetHubFlag(&shell::MainMenuController::isArenaInfoOpened, open_);
    cards::PlayUISound(protocol::E_UISound::BUTTON_PRESSED);
    if (!open_) return;
    // The layout is rebuilt before the jump because Lerp() and SetArenasScale() work from canvas
    // bounds, which mean nothing until the widgets are laid out.
    ArenaInfoObject->RebuildLayout();
    horizontalSnapper->GoToPage(current, false);
    // Called directly as well, so the icons and the strip are set whether or not the pager reports
    // a page change.
    GoToPage(current);
    for (auto& page : AllArenas)
        page->UpdateArenaColor(current);
    SetArenasScale();
    UpdateIndicator();
    cards::SendAnalytics("NAVIGATION_ARENAS");
}

// Scale tweens run on the icon and colour tweens on its image, so both are killed. A tween left
// running would overwrite the rest values set here.
void ArenaInfoGUI::ResetAll() {
    for (auto* image : filterImages) {
        auto* icon = image->Parent();
        Tweening().Kill(icon);
        Tweening().Kill(image);
        icon->rect.scale = {kIconRestScale, kIconRestScale};
        image->color = kIconGrey;
    }
}

void ArenaInfoGUI::GoToPage(int page) {
    // Lerp() indexes filterImages without a check of its own and relies on this one.
    if (page < 0 || static_cast<std::size_t>(page) >= filterImages.size()) return;
    ResetAll();
    ui::Image& image = *filterImages[static_cast<std::size_t>(page)];
    ui::Widget& icon = *image.Parent();
    Tweening().Colour(*this, image, glm::vec4(1.0f), 0.25f);
    // Growing and punching take 0.125 s each, so together they end with the 0.25 s colour change.
    Tweening()
        .NewSequence(*this)
        .Append(Tweening().Scale(*this, icon, glm::vec2(kHighlightScale), 0.125f))
        .Append(Tweening().PunchScale(*this, icon, glm::vec2(0.15f), 0.125f, 10, 1));
    Lerp(page);
    // Pop-ups are closed on all pages, so none stays open on the page being left.
    for (auto& arena : AllArenas) {
        arena->CloseInfo();
        arena->CloseChestPopup();
    }
}

void ArenaInfoGUI::Lerp(int page) {
    ui::Widget& icon = *filterImages[static_cast<std::size_t>(page)]->Parent();
    auto& axis = filterScroll->Axis(0);
    // Stops the strip's own movement first, so that it does not pull against the tween below.
    axis.Stop();
    // The icon's centre comes to the strip's centre, as far as the strip can travel.
    const float iconCentre = icon.CanvasBounds().Center().x - ArenaFilterContainer->CanvasBounds().min.x;
    // The icon is measured from the container's left edge, which scrolls along with it, so the
    // current offset does not matter. In a strip 600 wide with a range of 300, an icon at 700 asks
    // for 400 and gets 300, and one at 100 asks for -200 and gets 0.
    const float target =
        std::clamp(iconCentre - filterScroll->CanvasBounds().Width() / 2.0f, 0.0f, axis.Range());
    // The lambdas run after this function has returned; they can, because axis refers to the
    // scroll view's own object and not to a local copy.
    Tweening().To<float>(
        *this, {filterScroll, engine::PropertyKey::Name("stripOffset")}, [&axis] { return axis.Offset(); },
        [&axis](float offset) { axis.SetOffset(offset); }, target, 0.15f);
}

// Each arrow goes out within the last tenth of travel on its side: at 0.05 only the right one
// shows, at 0.5 both do.
void ArenaInfoGUI::OnFilterScrollValueChanged(float x) {
    RightArrow->SetActive(x < 0.9f);
    LeftArrow->SetActive(x > 0.1f);
}

void ArenaInfoGUI::SetArenasScale() {
    const ui::Rect view = horizontalSnapper->CanvasBounds();
    // The minimum of 1 keeps the division below from dividing by zero while the view has no width.
    const float half = std::max(1.0f, view.Width() / 2.0f);
    for (auto& page : AllArenas) {
        const float distance = std::abs(page->Root().CanvasBounds().Center().x - view.Center().x) / half;
        // With a border scale of 0.8 and a centre scale of 1.0, say, a page at distance 0.5 gets
        // 0.9, and one at distance 1 or more gets 0.8.
        page->SetScale(m_BorderScale + (m_CenterScale - m_BorderScale) * ScalingCurve(distance));
    }
}

void ArenaInfoGUI::UpdateIndicator() {
    const int leagueStart = LeagueStart();
    bool leagues = false;
    if (leagueStart >= 0 && static_cast<std::size_t>(leagueStart) < AllArenas.size()) {
        // The first league page's left edge has reached the label: the leagues are in view.
        const ui::Rect first = AllArenas[static_cast<std::size_t>(leagueStart)]->Root().CanvasBounds();
        leagues = first.min.x <= indicator->CanvasBounds().Center().x;
    }
    const std::string term = std::string("ArenasTexts/") + (leagues ? "Leagues" : "Arenas");
    // This runs every frame, so the text is looked up and set only when the term changes.
    if (indicator->Term() != term) indicator->SetTerm(term, cards::Text(term));
}

// highlighted_ remembers the arena last marked, so the widget is moved only when the player's
// arena changes. An arena without an icon leaves the highlight where it is.
void ArenaInfoGUI::UpdateHighlight() {
    const int current = CurrentArena();
    if (current == highlighted_ || current < 0 || static_cast<std::size_t>(current) >= filterImages.size())
        return;
    highlighted_ = current;
    filterHighlight->SetParent(*filterImages[static_cast<std::size_t>(current)]->Parent(), 0);
    // Anchors and position are set again after the move, to centre the highlight on its new
    // parent.
    filterHighlight->rect.anchorMin = filterHighlight->rect.anchorMax = {0.5f, 0.5f};
    filterHighlight->rect.position = {0, 0};
}

void ArenaInfoGUI::OnUpdate() {
    if (!inited_) return;
    // This comes before the open_ test, so the highlight follows the player's arena even while the
    // screen is closed.
    UpdateHighlight();
    if (!open_) return;
    // The pages' places are known only after the layout; scaling every frame follows drags,
    // glides and the jump on opening alike.
    SetArenasScale();
    UpdateIndicator();
}

// The text is passed on and not kept, so a call made before the pages exist has no effect.
void ArenaInfoGUI::SetSeasonTimers(const std::string& time) {
    for (auto& page : AllArenas)
        page->SetSeasonTimers(time);
}

}  // namespace ombrel::progression
