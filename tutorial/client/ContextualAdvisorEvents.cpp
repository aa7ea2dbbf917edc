// The advice events, one class per kind: when each one starts and what its
// pages show.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/preferences.h"
#include "quests/client/GameActionClient.h"
#include "realm/model/GridCell.h"
#include "realm/model/GridCellTypeInfo.h"
#include "realm/model/RealmState.h"
#include "realm/model/StructureStateView.h"
#include "tutorial/client/ContextualAdvisorCommands.h"

namespace ZarizadirEzoder {

namespace {

using L = LocalizedStringID;
using VorudizovEdade::GridCell;

// Stores the key as shown and answers Handled; NotHandled when it exists.
bool StartOnce(AdviceContext& context, std::string_view key) {
  // Only the presence of the key counts; the stored value is not read. Call this after every other
  // condition has passed, since it uses up the advice as it answers.
  if (context.Preferences.has_key(key)) return ClientContextualAdvisorEvent::NotHandled;
  context.Preferences.set_string(key, "Yes");
  context.Preferences.save();
  return ClientContextualAdvisorEvent::Handled;
}

// A null action, another kind of action and a selection without a cell all give null, because
// dynamic_cast of a null pointer is null. Callers need just one check.
const GridCell* SelectedCell(const ClientGameAction* gameAction) {
  const auto* select = dynamic_cast<const ClientGameActionSelectCell*>(gameAction);
  return select != nullptr ? select->GridCell : nullptr;
}

// Points into the action itself, so the result must not be kept longer than the action. Null means
// that the trigger was not a closed panel.
const GamePanelType* ClosedPanel(const ClientGameAction* gameAction) {
  const auto* closed = dynamic_cast<const ClientGameActionPanelClosed*>(gameAction);
  return closed != nullptr ? &closed->PanelType : nullptr;
}

// Not under construction, not being demolished, no upgrade active or queued.
bool CellFree(const GridCell& cell) {
  // The flag is passed because the call takes it; its value is not used, and the return value
  // alone decides.
  bool upgradeActive = false;
  return !cell.IsBeingConstructed() && !cell.IsBeingDemolished() && !cell.IsBeingUpgraded(upgradeActive);
}

// Command must derive from ContextualAdvisorCommand, as the page owns it through a pointer to that
// base. A braced list cannot be deduced through Args, so callers have to name its type.
template <class Command, class... Args>
void Add(AdvicePage& page, Args&&... args) {
  page.push_back(std::make_unique<Command>(std::forward<Args>(args)...));
}

// One page per text: the advisor with the text, and the paths highlighted.
AdvicePages TextPages(std::initializer_list<L> texts, std::vector<std::string> paths) {
  // Two texts with two paths give two pages of two commands each; without paths each page holds
  // just the advisor command.
  AdvicePages pages;
  for (L text : texts) {
    AdvicePage page;
    Add<ContextualAdvisorCommandShowAdvisor>(page, text);
    // The list is copied for each page; moving it here would take it from the pages that follow.
    if (!paths.empty()) Add<ContextualAdvisorCommandHighlightItems>(page, paths);
    pages.push_back(std::move(page));
  }
  return pages;
}

// Events that start on any trigger, the frame step's null trial included,
// once per device.
class KeyedAnyTriggerEvent : public ClientContextualAdvisorEvent {
 public:
  explicit KeyedAnyTriggerEvent(std::string_view key) : m_key(key) {}
  // Nothing but the key is checked, so the event starts on its first trial unless the device has
  // the key. The occasion for the advice has to be judged before it is queued.
  bool HandleGameAction(const ClientGameAction*, AdviceContext& context) override { return StartOnce(context, m_key); }

 private:
  // A view, not a copy: the key's text must outlive the event, as the string literals passed by
  // the derived classes do.
  std::string_view m_key;
};

class CraftingUnlockedEvent : public ClientContextualAdvisorEvent {
 public:
  bool HandleGameAction(const ClientGameAction* gameAction, AdviceContext& context) override {
    const GridCell* cell = SelectedCell(gameAction);
    // The null test comes first because the others use the cell. A blacksmith being upgraded is
    // refused with the key unwritten, so selecting it after the upgrade can still start the
    // advice.
    if (cell == nullptr || cell->IsRuined() || !CellFree(*cell) || !cell->IsBlacksmith()) return NotHandled;
    return StartOnce(context, "ShownAdvisorForCrafting");
  }
  AdvicePages PageCommands() const override {
    return TextPages({L::ContextualAdvisor_Crafting1, L::ContextualAdvisor_Crafting2, L::ContextualAdvisor_Crafting3,
                      L::ContextualAdvisor_Crafting4},
                     {"StructureOptionsPanel/CraftMenu"});
  }
};

class InitialAdvisorExpiredEvent : public ClientContextualAdvisorEvent {
 public:
  bool HandleGameAction(const ClientGameAction* gameAction, AdviceContext& context) override {
    const GridCell* cell = SelectedCell(gameAction);
    // Selecting the castle starts this only while the realm has no active advisor. A refusal
    // writes no key, so a later selection may succeed.
    if (cell == nullptr || context.Realm.HasActiveAdvisor() || !CellFree(*cell) || !cell->IsCastle()) return NotHandled;
    return StartOnce(context, "ShownAdvisorForInitialAdvisorExpired");
  }
  AdvicePages PageCommands() const override {
    return TextPages({L::ContextualAdvisor_HireAdvisor1, L::ContextualAdvisor_HireAdvisor2},
                     {"UserInfoPanel/Advisors/Icon", "StructureOptionsPanel/AdvisorsMenu"});
  }
};

class SeasonPanelClosedEvent : public ClientContextualAdvisorEvent {
 public:
  // Closing the seasons panel starts the advice, while a purchase just writes the same key and
  // stays unhandled. A panel closed after a purchase then finds the key and is refused, so the
  // event can stay pending but no longer start.
  bool HandleGameAction(const ClientGameAction* gameAction, AdviceContext& context) override {
    if (const GamePanelType* panel = ClosedPanel(gameAction); panel && *panel == GamePanelType::SeasonsPanelGroupPanel)
      return StartOnce(context, "ShownAdvisorForSeasons");
    // A player who buys a season is not told about seasons.
    if (dynamic_cast<const ClientGameActionSeasonBought*>(gameAction) != nullptr) StartOnce(context, "ShownAdvisorForSeasons");
    return NotHandled;
  }
  AdvicePages PageCommands() const override {
    return TextPages({L::ContextualAdvisor_Seasons1, L::ContextualAdvisor_Seasons2}, {"SeasonsWheel"});
  }
};

class DuelingUnlockedEvent : public ClientContextualAdvisorEvent {
 public:
  bool HandleGameAction(const ClientGameAction* gameAction, AdviceContext& context) override {
    const GamePanelType* panel = ClosedPanel(gameAction);
    // The null test covers the frame step's trial and all actions that close no panel.
    if (panel == nullptr || *panel != GamePanelType::CelebrationPanel) return NotHandled;
    return StartOnce(context, "ShownAdvisorForDueling");
  }
  AdvicePages PageCommands() const override {
    return TextPages({L::ContextualAdvisor_Duels1, L::ContextualAdvisor_Duels2, L::ContextualAdvisor_Duels3,
                      L::ContextualAdvisor_Duels4, L::ContextualAdvisor_Duels5, L::ContextualAdvisor_Duels6},
                     {"UserInfoPanel/Flag0"});
  }
};

class TrackingAvailabelEvent : public ClientContextualAdvisorEvent {
 public:
  bool HandleGameAction(const ClientGameAction* gameAction, AdviceContext& context) override {
    const GridCell* cell = SelectedCell(gameAction);
    if (cell == nullptr || !CellFree(*cell) || !cell->Active() || !cell->CanTrackPrey()) return NotHandled;
    // A fitting cell is not enough; the realm must have prey too. Without it the key stays
    // unwritten, and a selection made once there is prey can start the advice.
    if (context.Realm.HuntingPrey() == nullptr) return NotHandled;
    return StartOnce(context, "ShownAdvisorForTracking");
  }
  AdvicePages PageCommands() const override {
    return TextPages({L::ContextualAdvisor_Tracking1, L::ContextualAdvisor_Tracking2, L::ContextualAdvisor_Tracking3,
                      L::ContextualAdvisor_Tracking4},
                     {"StructureOptionsPanel/Track"});
  }
};

class TownBuildingNeighbourBonusesEvent : public ClientContextualAdvisorEvent {
 public:
  bool HandleGameAction(const ClientGameAction* gameAction, AdviceContext& context) override {
    // This cast also guards the next statement: it fails for a null action, so CellType is called
    // on a real one.
    if (dynamic_cast<const ClientGameActionConstructionPopup*>(gameAction) == nullptr) return NotHandled;
    const ::GridCellType type = gameAction->CellType();
    if (!GridCellTypeInfo::IsNonBaseTown(type) || type == ::GridCellType::Workshop) return NotHandled;
    return StartOnce(context, "ShownAdvisorForNeighbourBonuses");
  }
  AdvicePages PageCommands() const override {
    // Makes three empty pages to fill by index. They cannot be given as a braced list, because
    // initializer lists are copied from and the unique_ptr commands cannot be copied.
    AdvicePages pages(3);
    Add<ContextualAdvisorCommandShowConstructionPopup>(pages[0], false);
    Add<ContextualAdvisorCommandShowAdvisor>(pages[0], L::ContextualAdvisor_NeighbourBonus1);
    Add<ContextualAdvisorCommandShowAdvisor>(pages[1], L::ContextualAdvisor_NeighbourBonus2);
    // The popup is shown before the highlight, whose command looks up the button as it runs and
    // skips a path that does not resolve. That highlight is not switched off when the page is
    // left.
    Add<ContextualAdvisorCommandShowConstructionPopup>(pages[2], true);
    Add<ContextualAdvisorCommandHighlightPopupBonusButton>(pages[2]);
    return pages;
  }
};

class TrainPeasantsEvent : public ClientContextualAdvisorEvent {
 public:
  static constexpr int32_t MinimumWorkers = 10;
  bool HandleGameAction(const ClientGameAction* gameAction, AdviceContext& context) override {
    const GridCell* cell = SelectedCell(gameAction);
    if (cell == nullptr || !cell->IsCastle() || !CellFree(*cell)) return NotHandled;
    const VorudizovEdade::StructureStateView* structure = cell->StructureState();
    // Nine workers are refused and ten start the advice. A castle without a structure state is
    // refused as well.
    if (structure == nullptr || structure->WorkerPool() < MinimumWorkers) return NotHandled;
    return StartOnce(context, "ShownAdvisorForTrainingPeasants");
  }
  AdvicePages PageCommands() const override {
    return TextPages({L::ContextualAdvisor_TrainPeasants1}, {"StructureOptionsPanel/TrainWorkersMenu"});
  }
};

class NoRegionsOpenedByLevel4Event : public KeyedAnyTriggerEvent {
 public:
  NoRegionsOpenedByLevel4Event() : KeyedAnyTriggerEvent("ShownAdvisorForConquerRegions") {}
  AdvicePages PageCommands() const override {
    AdvicePages pages(2);
    // The pan has a page of its own, so the text comes after the camera has arrived. The last two
    // arguments are zoom and time, in that order; as both are 1.0, a swap would go unnoticed.
    Add<ContextualAdvisorCommandPanCamera>(pages[0], 12, 11, 1.0f, 1.0f);
    Add<ContextualAdvisorCommandShowAdvisor>(pages[1], L::ContextualAdvisor_Stuck1);
    return pages;
  }
};

class ChurchUpgradedToTier3Event : public KeyedAnyTriggerEvent {
 public:
  ChurchUpgradedToTier3Event() : KeyedAnyTriggerEvent("ShownAdvisorForPledges") {}
  AdvicePages PageCommands() const override {
    AdvicePages pages(1);
    // The church is selected before the pages that point into the structure panel. There are seven
    // pages: one pan, five with the pledge menu and one with the records button.
    Add<ContextualAdvisorCommandSelectAndPanCameraToRank3Church>(pages[0], 1.0f, 1.0f);
    // The loop keeps the temporary list alive until it ends, and the non-const reference permits
    // the move, which is needed because pages cannot be copied.
    for (auto& page : TextPages({L::ContextualAdvisor_Pledges1, L::ContextualAdvisor_Pledges2, L::ContextualAdvisor_Pledges3,
                                 L::ContextualAdvisor_Pledges4, L::ContextualAdvisor_Pledges5},
                                {"StructureOptionsPanel/PledgeMenu"}))
      pages.push_back(std::move(page));
    for (auto& page : TextPages({L::ContextualAdvisor_Pledges6}, {"RealmMenuPanel/RecordsButton"}))
      pages.push_back(std::move(page));
    return pages;
  }
};

class Level16FriendsEvent : public KeyedAnyTriggerEvent {
 public:
  Level16FriendsEvent() : KeyedAnyTriggerEvent("ShownAdvisorForFriends") {}
  AdvicePages PageCommands() const override {
    return TextPages({L::ContextualAdvisor_FriendsList1, L::ContextualAdvisor_FriendsList2,
                      L::ContextualAdvisor_FriendsList3, L::ContextualAdvisor_FriendsList4},
                     {"RealmMenuPanel/RecordsButton"});
  }
};

class MultiPartBattleQuestsEvent : public KeyedAnyTriggerEvent {
 public:
  MultiPartBattleQuestsEvent() : KeyedAnyTriggerEvent("ShownAdvisorForBattleQuests") {}
  AdvicePages PageCommands() const override {
    AdvicePages pages(2);
    Add<ContextualAdvisorCommandShowAdvisor>(pages[0], L::ContextualAdvisor_BattleQuests1);
    // Opens the battle quests page as well as highlighting the tab. The next page repeats only the
    // highlight, since this one is switched off when the page is left.
    Add<ContextualAdvisorCommandSelectAndHighlightBattleTab>(pages[0]);
    Add<ContextualAdvisorCommandShowAdvisor>(pages[1], L::ContextualAdvisor_BattleQuests2);
    Add<ContextualAdvisorCommandHighlightItems>(pages[1], std::vector<std::string>{"QuestsInfoPanel/BattleQuestsTab"});
    return pages;
  }
};

class CollectAllEvent : public ClientContextualAdvisorEvent {
 public:
  bool HandleGameAction(const ClientGameAction* gameAction, AdviceContext& context) override {
    const GridCell* cell = SelectedCell(gameAction);
    // Farms and woodcutters share one key: advice started at a farm will not start again at a
    // woodcutter, nor the other way round.
    if (cell == nullptr || !CellFree(*cell) || !cell->Active() || !(cell->IsFarm() || cell->IsWoodCutter()))
      return NotHandled;
    return StartOnce(context, "ShownAdvisorForCollectAllFarm");
  }
  AdvicePages PageCommands() const override {
    AdvicePages pages(2);
    // Pages are built without knowing the selection, so both paths are listed and each text
    // command gets both labels. The choice of text and the lookup of the paths happen when the
    // page runs.
    const std::vector<std::string> paths{"StructureOptionsPanel/RushedHarvest", "StructureOptionsPanel/RushedFell"};
    Add<ContextualAdvisorCommandShowAdvisorForRushedCollections>(pages[0], L::ContextualAdvisor_HarvestAll1,
                                                                 L::ContextualAdvisor_FellAll1);
    Add<ContextualAdvisorCommandHighlightItems>(pages[0], paths);
    Add<ContextualAdvisorCommandShowAdvisorForRushedCollections>(pages[1], L::ContextualAdvisor_HarvestAll2,
                                                                 L::ContextualAdvisor_FellAll2);
    Add<ContextualAdvisorCommandHighlightItems>(pages[1], paths);
    return pages;
  }
};

class TownWallBuiltEvent : public KeyedAnyTriggerEvent {
 public:
  TownWallBuiltEvent() : KeyedAnyTriggerEvent("ShownAdvisorForTownWall") {}
  // The empty path list leaves out the highlight command, so the page is text alone.
  AdvicePages PageCommands() const override { return TextPages({L::ContextualAdvisor_Walls1}, {}); }
};

// Given at most twice per device: the stored count rises at each start.
class BuildingFloodedEvent : public ClientContextualAdvisorEvent {
 public:
  static constexpr std::string_view Key = "ShownAdvisorForBuildingFlooded";
  static constexpr int32_t MaxShown = 2;
  bool HandleGameAction(const ClientGameAction*, AdviceContext& context) override {
    // A missing key counts as 0. The first start stores 1, the second stores 2, and the next trial
    // finds 2 and is refused.
    const int32_t shown = context.Preferences.get_int(Key, 0);
    if (shown >= MaxShown) return NotHandled;
    context.Preferences.set_int(Key, shown + 1);
    context.Preferences.save();
    return Handled;
  }
  AdvicePages PageCommands() const override {
    return TextPages({L::ContextualAdvisor_Flooding1, L::ContextualAdvisor_Flooding2, L::ContextualAdvisor_Flooding3}, {});
  }
};

class LowerQualityEvent : public ClientContextualAdvisorEvent {
 public:
  bool HandleGameAction(const ClientGameAction* gameAction, AdviceContext& context) override {
    if (dynamic_cast<const ClientGameActionLowerQuality*>(gameAction) == nullptr) return NotHandled;
    // No key is read or written, so the offer can return whenever the event is queued again. While
    // an advisor is active the trigger is refused, but a later one can still be accepted.
    return context.Realm.HasActiveAdvisor() ? NotHandled : Handled;
  }
  AdvicePages PageCommands() const override {
    AdvicePages pages(2);
    Add<ContextualAdvisorCommandShowConfirmLowerQuality>(pages[0]);
    // This command lowers the quality without asking, so it must stay behind the confirmation
    // page.
    Add<ContextualAdvisorCommandLowerQuality>(pages[1]);
    return pages;
  }
};

}  // namespace

// A new event type needs a case here, or it yields null. AdvisorEventType is not set by this
// function and is still None in the returned event.
std::unique_ptr<ClientContextualAdvisorEvent> CreateContextualAdvisorEvent(ContextualAdvisorEventType type) {
  using T = ContextualAdvisorEventType;
  switch (type) {
    case T::CraftingUnlocked: return std::make_unique<CraftingUnlockedEvent>();
    case T::InitialAdvisorExpired: return std::make_unique<InitialAdvisorExpiredEvent>();
    case T::SeasonPanelClosed: return std::make_unique<SeasonPanelClosedEvent>();
    case T::DuelsUnlocked: return std::make_unique<DuelingUnlockedEvent>();
    case T::TrackingAvailable: return std::make_unique<TrackingAvailabelEvent>();
    case T::TownBuildingConstruct: return std::make_unique<TownBuildingNeighbourBonusesEvent>();
    case T::TrainPeasants: return std::make_unique<TrainPeasantsEvent>();
    case T::ConquerRegions: return std::make_unique<NoRegionsOpenedByLevel4Event>();
    case T::Pledges: return std::make_unique<ChurchUpgradedToTier3Event>();
    case T::Friends: return std::make_unique<Level16FriendsEvent>();
    case T::MultiPartBattleQuests: return std::make_unique<MultiPartBattleQuestsEvent>();
    case T::CollectAll: return std::make_unique<CollectAllEvent>();
    case T::TownWallBuilt: return std::make_unique<TownWallBuiltEvent>();
    case T::BuildingFlooded: return std::make_unique<BuildingFloodedEvent>();
    case T::LowerQuality: return std::make_unique<LowerQualityEvent>();
    default: return nullptr;
  }
}

}  // namespace ZarizadirEzoder
