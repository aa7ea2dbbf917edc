/*
 * Drives a ClientContextualAdvisor against a recording host and checks which advice it queues,
 * starts, shows and abandons. Events reach the advisor as game actions or as a text section,
 * FrameStepUpdate runs a started event's first page, and later pages mostly follow from
 * dismissals. The tests then compare the host's records with the advisor's own account of its
 * pending, active and put-aside events. Preferences and realm belong to the fixture, so what one
 * advisor stores there is still in force for the next one a test builds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/preferences.h"
#include "quests/client/GameActionClient.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "base/TextReader.h"
#include "tests/support/grid_builder.h"
#include "tutorial/client/ClientContextualAdvisor.h"
#include "tutorial/client/ContextualAdvisorHost.h"

namespace {

using namespace testing_realm;
using namespace ZarizadirEzoder;
using E = ContextualAdvisorEventType;

// Interface objects are only compared, never used, so distinct addresses do.
engine::Transform* Item(int index) {
  // The index must stay below 32. Equal indexes give equal addresses, so Item(1) in a lookup table
  // and Item(1) in an expectation are the same item.
  static char storage[32];
  return reinterpret_cast<engine::Transform*>(&storage[index]);
}

// Queries are answered from fields that a test sets beforehand, and commands are appended to lists
// or counted. Showing or hiding a panel also updates Active, so the advisor sees the result of its
// own request when it next asks.
struct FakeHost : ContextualAdvisorHost {
  // The transparent comparator lets find() take the string_view path directly, without building a
  // std::string.
  std::map<std::string, engine::Transform*, std::less<>> Items;
  // Holds only the last state of each item; reading an item that was never touched yields false.
  std::map<engine::Transform*, bool> Highlighted;
  // Gets one entry per switch-on, repeats included, so a test can tell a highlight that stayed lit
  // from one that was lit again.
  std::vector<engine::Transform*> HighlightsSwitchedOn;
  std::vector<std::string> TextsShown;
  bool PanelsShow = true;
  GamePanelType Active = GamePanelType::None;
  bool Modal = false;
  int ConfirmLowerQualityShown = 0;
  int HiddenWithoutFade = 0;
  std::vector<bool> PopupShows;
  int BattlePageShown = 0;
  VorudizovEdade::GridCell* Selected = nullptr;
  VorudizovEdade::GridCell* Church = nullptr;
  std::vector<VorudizovEdade::GridCell*> SelectionsAsked;
  bool PansStart = true;
  std::vector<VorudizovEdade::GridCell*> PansTo, MovesTo;
  // The last pan's completion callback. It is kept after the call so that a test decides when the
  // camera arrives, even after the advisor is destroyed.
  std::function<void()> PanDone;
  OptionsSettings Options{1, 2, 3, 40, 50, true, false};
  // Stays empty until options are requested, which keeps "nothing asked" distinct from a request
  // equal to the current options.
  std::optional<OptionsSettings> Pending;
  int Reloads = 0, WatchdogResets = 0;

  bool HasModalPanel() const override { return Modal; }
  GamePanelType ActivePanelType() const override { return Active; }
  bool TryShowContextualAdvisor(const std::string& text) override {
    if (!PanelsShow) return false;
    TextsShown.push_back(text);
    Active = GamePanelType::AdvisorPanel;
    return true;
  }
  bool TryShowConfirmLowerQualityPanel() override {
    ++ConfirmLowerQualityShown;
    Active = GamePanelType::ConfirmLowerQualityPanel;
    return true;
  }
  void HideCurrentPanelWithoutFade() override {
    ++HiddenWithoutFade;
    Active = GamePanelType::None;
  }
  void ShowConstructionPopup(bool show) override { PopupShows.push_back(show); }
  void ShowBattleQuestsPage() override { ++BattlePageShown; }
  engine::Transform* FindTransformInHierachicalPosition(std::string_view path) const override {
    auto it = Items.find(path);
    return it == Items.end() ? nullptr : it->second;
  }
  void HighlightWidget(engine::Transform* item, bool highlight, float, float, float) override {
    Highlighted[item] = highlight;
    if (highlight) HighlightsSwitchedOn.push_back(item);
  }
  VorudizovEdade::GridCell* SelectedCell() const override { return Selected; }
  bool TryChangeSelection(VorudizovEdade::GridCell& cell) override {
    SelectionsAsked.push_back(&cell);
    return true;
  }
  VorudizovEdade::GridCell* FindTier3Church() const override { return Church; }
  bool TryPanCamera(VorudizovEdade::GridCell& cell, float, float, std::function<void()> onComplete) override {
    // A refused pan records nothing and drops the callback, so PanDone still holds whatever an
    // earlier pan left there.
    if (!PansStart) return false;
    PansTo.push_back(&cell);
    PanDone = std::move(onComplete);
    return true;
  }
  void MoveCamera(VorudizovEdade::GridCell& cell) override { MovesTo.push_back(&cell); }
  OptionsSettings CurrentOptions() const override { return Options; }
  void SetPendingOptions(const OptionsSettings& options) override { Pending = options; }
  void ReloadScene() override { ++Reloads; }
  void ResetAndroidFramerateTimer() override { ++WatchdogResets; }
  std::string LocalizedText(LocalizedStringID id) const override {
    // Returns the enumerator's name as the text, so expectations name the string that was chosen
    // and do not depend on any translation.
    return std::string(engine::EnumNames<LocalizedStringID>::name(id));
  }

  // The player dismisses the advisor panel.
  void Dismiss(ClientContextualAdvisor& advisor) {
    // Active is cleared before the advisor is told, because the advisor can show its next page
    // inside OnAdvisorDismissed. Clearing it afterwards would wipe out the panel that was just
    // opened.
    Active = GamePanelType::None;
    advisor.OnAdvisorDismissed();
  }
};

class ContextualAdvisorTest : public ::testing::Test {
 protected:
  TestRealm realm = GridBuilder::Blank(14, 14);
  engine::Preferences prefs{std::filesystem::path()};
  FakeHost host;
  // Must stay the last member: its initialiser calls Make(), which uses realm, prefs and host, and
  // members are built in declaration order. It is also destroyed first, while the objects it
  // refers to still exist.
  std::unique_ptr<ClientContextualAdvisor> advisor = Make();

  // Returns a separate advisor on the same realm, host and preferences; the fixture's own advisor
  // changes only if the caller assigns the result.
  std::unique_ptr<ClientContextualAdvisor> Make() {
    return std::make_unique<ClientContextualAdvisor>(*realm.State, host, prefs);
  }
  VorudizovEdade::GridCell* Castle(int32_t x, int32_t y, int32_t workers) {
    TestStructure& structure = realm.State->AddStructure(realm.Cell(x, y));
    structure.TownCastle = true;
    structure.Workers = workers;
    realm.Cell(x, y)->CellType = GridCellType::Base;
    return realm.Cell(x, y);
  }
  VorudizovEdade::GridCell* Building(int32_t x, int32_t y, GridCellType type) {
    realm.State->AddStructure(realm.Cell(x, y));
    realm.Cell(x, y)->CellType = type;
    return realm.Cell(x, y);
  }
  // Only tells the advisor about the selection. host.Selected is left alone, so a test that needs
  // SelectedCell() to agree has to set it too.
  void Select(VorudizovEdade::GridCell* cell) {
    const ClientGameActionSelectCell action(cell);
    advisor->HandleGameAction(&action);
  }
  // A section is a count followed by that many event names or numbers, as in "1 Friends".
  void Queue(const std::string& section) {
    StringTextReader reader(section);
    advisor->Deserialize(reader);
  }
  // Makes the realm's prey pointer non-null. It points at an int, so nothing may read through it.
  void GivePrey() {
    static int prey;
    realm.State->Prey = reinterpret_cast<VorudizovEdade::SharedHuntingPrey*>(&prey);
  }
};

TEST_F(ContextualAdvisorTest, FreshDeviceQueuesFiveEventsAndSeenAdviceStaysAway) {
  EXPECT_EQ(advisor->PendingEventTypes(),
            (std::vector<E>{E::SeasonPanelClosed, E::TrackingAvailable, E::TownBuildingConstruct, E::TrainPeasants,
                            E::LowerQuality}));
  // These keys cover four of the five starting events. LowerQuality depends on none of them, which
  // leaves it as the only event a second advisor queues.
  for (auto key : {ClientContextualAdvisor::ShownAdvisorForSeasonsKey, ClientContextualAdvisor::ShownAdvisorForTrackingKey,
                   ClientContextualAdvisor::ShownAdvisorForNeighbourBonusesKey,
                   ClientContextualAdvisor::ShownAdvisorForTrainingPeasantsKey})
    prefs.set_string(key, "Yes");
  EXPECT_EQ(Make()->PendingEventTypes(), std::vector<E>{E::LowerQuality});
}

// The five starting events fill slots 0 to 4. Starting TrainPeasants frees slot 3, then
// TrackingAvailable frees slot 1, and the last slot freed is the first refilled: Pledges goes into
// slot 1 and event 10, which is Friends, into slot 3.
TEST_F(ContextualAdvisorTest, FreedSlotsAreReusedMostRecentFirstAndQueuedTypesAreNotRepeated) {
  Select(Castle(4, 7, 10));  // TrainPeasants, slot 3
  ASSERT_EQ(advisor->ActiveEventType(), E::TrainPeasants);
  advisor->FrameStepUpdate();
  host.Dismiss(*advisor);  // its one page is done
  ASSERT_FALSE(advisor->HasActiveEvent());

  GivePrey();
  Select(Building(6, 8, GridCellType::WoodCutter));  // TrackingAvailable, slot 1
  ASSERT_EQ(advisor->ActiveEventType(), E::TrackingAvailable);

  // Pending and active types add nothing; new ones fill slots 1 then 3.
  Queue("4 SeasonPanelClosed TrackingAvailable Pledges 10 \n");
  EXPECT_EQ(advisor->PendingEventTypes(),
            (std::vector<E>{E::SeasonPanelClosed, E::Pledges, E::TownBuildingConstruct, E::Friends, E::LowerQuality}));
  // A finished event may be queued again; its key then keeps it quiet.
  Queue("1 TrainPeasants");
  // Both freed slots are taken again by now, so the event is appended at the end.
  EXPECT_EQ(advisor->PendingEventTypes().back(), E::TrainPeasants);
}

TEST_F(ContextualAdvisorTest, TrainPeasantsNeedsTenWorkersAndTheEarlierSlotWins) {
  // Nine workers is one short of the threshold. The key is still absent afterwards because a
  // failed trial writes nothing.
  Select(Castle(4, 7, 9));
  EXPECT_FALSE(advisor->HasActiveEvent());
  EXPECT_FALSE(prefs.has_key(ClientContextualAdvisor::ShownAdvisorForTrainingPeasantsKey));

  Queue("1 InitialAdvisorExpired");

  // InitialAdvisorExpired was appended behind the five starting events, so TrainPeasants in slot 3
  // is tried first. The later event stays pending and its key stays unwritten, ready for another
  // trial.
  Select(Castle(4, 7, 10));
  EXPECT_EQ(advisor->ActiveEventType(), E::TrainPeasants);
  EXPECT_TRUE(prefs.has_key(ClientContextualAdvisor::ShownAdvisorForTrainingPeasantsKey));
  EXPECT_FALSE(prefs.has_key("ShownAdvisorForInitialAdvisorExpired"));
  EXPECT_EQ(advisor->PendingEventTypes().back(), E::InitialAdvisorExpired);
}

TEST_F(ContextualAdvisorTest, NothingStartsWhileTheTutorialRuns) {
  realm.State->Tutorial = true;
  Queue("1 Friends");
  Select(Castle(4, 7, 12));
  advisor->FrameStepUpdate();
  const ClientGameActionLowerQuality lowFrameRate;
  advisor->HandleGameAction(&lowFrameRate);
  EXPECT_FALSE(advisor->HasActiveEvent());
  // Five starting events plus Friends. The selection, the frame step and the frame rate action
  // would each be a chance to start something, yet none of them takes an event off the queue.
  EXPECT_EQ(advisor->PendingEventTypes().size(), 6u);
  EXPECT_TRUE(host.TextsShown.empty());
}

TEST_F(ContextualAdvisorTest, PagesRunOnDismissalAndAClickedHighlightIsNotLitAgain) {
  host.Items["StructureOptionsPanel/Track"] = Item(1);
  GivePrey();
  Select(Building(6, 8, GridCellType::Farm));
  ASSERT_EQ(advisor->ActiveEventType(), E::TrackingAvailable);
  EXPECT_TRUE(host.TextsShown.empty());  // the first page runs in the next frame step

  advisor->FrameStepUpdate();
  EXPECT_EQ(host.TextsShown, std::vector<std::string>{"ContextualAdvisor_Tracking1"});
  EXPECT_TRUE(host.Highlighted[Item(1)]);
  EXPECT_TRUE(advisor->IsHighlighting(Item(1)));
  advisor->FrameStepUpdate();  // still waiting for the panel
  EXPECT_EQ(host.TextsShown.size(), 1u);
  // An item whose path no longer resolves is switched off but stays listed.
  host.Items.erase("StructureOptionsPanel/Track");
  // Highlights are looked up by path again in each frame step, which is how the advisor notices
  // that the item has gone. IsHighlighting still reports it, so the item can be lit again once the
  // path resolves.
  advisor->FrameStepUpdate();
  EXPECT_FALSE(host.Highlighted[Item(1)]);
  EXPECT_TRUE(advisor->IsHighlighting(Item(1)));
  host.Items["StructureOptionsPanel/Track"] = Item(1);

  host.Dismiss(*advisor);
  EXPECT_EQ(host.TextsShown.back(), "ContextualAdvisor_Tracking2");
  EXPECT_TRUE(host.Highlighted[Item(1)]);

  advisor->OnButtonClicked(Item(1));
  EXPECT_FALSE(host.Highlighted[Item(1)]);
  // Highlighted shows only the final state and would miss an item lit and switched off again, so
  // the number of switch-ons is compared instead.
  const size_t litBefore = host.HighlightsSwitchedOn.size();
  host.Dismiss(*advisor);
  // The two dismissals go from page 2 through page 3 to page 4; one more ends the event.
  host.Dismiss(*advisor);
  EXPECT_EQ(host.TextsShown.back(), "ContextualAdvisor_Tracking4");
  EXPECT_EQ(host.HighlightsSwitchedOn.size(), litBefore);
  host.Dismiss(*advisor);
  EXPECT_FALSE(advisor->HasActiveEvent());
}

TEST_F(ContextualAdvisorTest, AnAdvisorPanelClosedByAnotherPanelResumesItsPage) {
  Queue("1 Friends");
  advisor->FrameStepUpdate();  // starts on the null trial and shows page 1
  ASSERT_EQ(host.TextsShown.size(), 1u);
  host.Dismiss(*advisor);
  ASSERT_EQ(host.TextsShown.back(), "ContextualAdvisor_FriendsList2");

  // Another panel now covers the screen. While it is open the event waits as put aside, and a
  // frame step shows no further text.
  host.Active = GamePanelType::ShopPanel;
  host.Modal = true;
  advisor->OnPanelForceClosed(GamePanelType::AdvisorPanel);
  EXPECT_FALSE(advisor->HasActiveEvent());
  EXPECT_TRUE(advisor->HasPutAsideEvent());
  advisor->FrameStepUpdate();
  EXPECT_EQ(host.TextsShown.size(), 2u);

  host.Active = GamePanelType::None;
  host.Modal = false;
  advisor->FrameStepUpdate();
  EXPECT_EQ(host.TextsShown.back(), "ContextualAdvisor_FriendsList2");
  // The third text is page 2 again: the event resumes at the page that was interrupted, neither
  // starting over nor skipping ahead.
  EXPECT_EQ(host.TextsShown.size(), 3u);
  EXPECT_EQ(advisor->ActiveEventType(), E::Friends);
}

TEST_F(ContextualAdvisorTest, NeighbourBonusAdviceLeavesTheBonusButtonLit) {
  host.Items["ConstructionPopupPanel/BonusButton"] = Item(2);
  // A workshop popup leaves the event pending, so the church popup that follows can still start
  // it.
  const ClientGameActionConstructionPopup workshop(GridCellType::Workshop);
  advisor->HandleGameAction(&workshop);
  EXPECT_FALSE(advisor->HasActiveEvent());
  EXPECT_FALSE(advisor->HasShownNeighbourBonusAdvice());

  const ClientGameActionConstructionPopup church(GridCellType::Church);
  advisor->HandleGameAction(&church);
  ASSERT_EQ(advisor->ActiveEventType(), E::TownBuildingConstruct);
  // The advice counts as shown only once its last page is done, not when the event starts.
  EXPECT_FALSE(advisor->HasShownNeighbourBonusAdvice());
  advisor->FrameStepUpdate();
  host.Dismiss(*advisor);
  host.Dismiss(*advisor);
  EXPECT_EQ(host.TextsShown, (std::vector<std::string>{"ContextualAdvisor_NeighbourBonus1", "ContextualAdvisor_NeighbourBonus2"}));
  // The construction popup is hidden while the advice runs and brought back at the end.
  EXPECT_EQ(host.PopupShows, (std::vector<bool>{false, true}));
  EXPECT_FALSE(advisor->HasActiveEvent());
  EXPECT_TRUE(host.Highlighted[Item(2)]);
  EXPECT_TRUE(advisor->HasShownNeighbourBonusAdvice());
}

TEST_F(ContextualAdvisorTest, LowerQualityOfferLowersOnlyTheQuality) {
  const ClientGameActionLowerQuality lowFrameRate;
  // With an advisor timer set on the realm the offer does not start, but the event is not used up:
  // the same action starts it once the timer is cleared.
  realm.State->SetAdvisorTimer(VorudizovEdade::EventTimer());
  advisor->HandleGameAction(&lowFrameRate);
  EXPECT_FALSE(advisor->HasActiveEvent());
  realm.State->SetAdvisorTimer(std::nullopt);

  advisor->HandleGameAction(&lowFrameRate);
  advisor->FrameStepUpdate();
  EXPECT_EQ(host.ConfirmLowerQualityShown, 1);
  advisor->OnLowerQualityAccepted();
  ASSERT_TRUE(host.Pending);
  // Built from the host's current options with one field replaced, so a change to any other
  // setting fails the comparison.
  OptionsSettings expected = host.Options;
  expected.QualityIndex = 1;
  EXPECT_EQ(*host.Pending, expected);
  EXPECT_EQ(host.Reloads, 1);
  EXPECT_EQ(host.WatchdogResets, 1);
  EXPECT_FALSE(advisor->HasActiveEvent());
}

TEST_F(ContextualAdvisorTest, LowerQualityDeclinedEndsItAndForceClosedQueuesItAgain) {
  const ClientGameActionLowerQuality lowFrameRate;
  advisor->HandleGameAction(&lowFrameRate);
  advisor->FrameStepUpdate();
  // Unlike the advisor panel, a force-closed confirmation is not put aside to resume by itself. It
  // returns to the queue and needs another low frame rate action.
  advisor->OnPanelForceClosed(GamePanelType::ConfirmLowerQualityPanel);
  EXPECT_FALSE(advisor->HasPutAsideEvent());
  EXPECT_EQ(advisor->PendingEventTypes().back(), E::LowerQuality);

  advisor->HandleGameAction(&lowFrameRate);
  advisor->FrameStepUpdate();
  advisor->OnLowerQualityDeclined();
  EXPECT_FALSE(advisor->HasActiveEvent());
  // An answer from the player is final, so declining does not queue the offer again.
  EXPECT_NE(advisor->PendingEventTypes().back(), E::LowerQuality);
  EXPECT_FALSE(host.Pending);
}

TEST_F(ContextualAdvisorTest, CameraPans) {
  // A pan that cannot start falls back to MoveCamera, which has no completion callback, so the
  // next page has to wait for the following frame step.
  host.PansStart = false;
  Queue("1 ConquerRegions");
  advisor->FrameStepUpdate();
  ASSERT_EQ(host.MovesTo, std::vector<VorudizovEdade::GridCell*>{realm.Cell(12, 11)});
  EXPECT_TRUE(host.TextsShown.empty());
  advisor->FrameStepUpdate();  // the move counts as a completed pan
  EXPECT_EQ(host.TextsShown, std::vector<std::string>{"ContextualAdvisor_Stuck1"});

  // A pan that starts moves on when the camera reports it complete; a
  // report after the advisor is gone does nothing.
  host.PansStart = true;
  // Replaces an advisor that is still in the middle of ConquerRegions, so that Pledges can start
  // at once.
  advisor = Make();
  Queue("1 Pledges");
  advisor->FrameStepUpdate();
  EXPECT_EQ(host.SelectionsAsked, std::vector<VorudizovEdade::GridCell*>{realm.Cell(0, 0)});
  EXPECT_EQ(host.PansTo, std::vector<VorudizovEdade::GridCell*>{realm.Cell(0, 0)});
  const size_t shown = host.TextsShown.size();
  host.PanDone();
  EXPECT_EQ(host.TextsShown.back(), "ContextualAdvisor_Pledges1");
  // The next page is shown from inside the completion callback, with no frame step in between.
  EXPECT_EQ(host.TextsShown.size(), shown + 1);
  advisor.reset();
  host.PanDone();
}

TEST_F(ContextualAdvisorTest, FloodingAdviceIsGivenTwiceAndBuyingASeasonSkipsTheSeasonsAdvice) {
  // The third round queues the event as well, but it never becomes active, so the dismissal loop
  // is not entered and the first page is counted twice.
  for (int i = 0; i < 3; ++i) {
    Queue("1 BuildingFlooded");
    advisor->FrameStepUpdate();
    while (advisor->HasActiveEvent()) host.Dismiss(*advisor);
  }
  EXPECT_EQ(std::count(host.TextsShown.begin(), host.TextsShown.end(), "ContextualAdvisor_Flooding1"), 2);

  // Buying a season marks the seasons advice as seen, so closing the seasons panel afterwards
  // starts nothing.
  const ClientGameActionSeasonBought bought;
  advisor->HandleGameAction(&bought);
  EXPECT_TRUE(prefs.has_key(ClientContextualAdvisor::ShownAdvisorForSeasonsKey));
  const ClientGameActionPanelClosed closed(GamePanelType::SeasonsPanelGroupPanel);
  advisor->HandleGameAction(&closed);
  EXPECT_FALSE(advisor->HasActiveEvent());
}

TEST_F(ContextualAdvisorTest, RushedCollectionTextFollowsTheCellSelectedWhenThePageRuns) {
  VorudizovEdade::GridCell* farm = Building(6, 8, GridCellType::Farm);
  Queue("1 CollectAll");
  Select(farm);
  ASSERT_EQ(advisor->ActiveEventType(), E::CollectAll);
  // The selected cell now differs from the farm that started the event. Each page looks at the
  // selection when it runs: page 1 uses the wood cutter's text, and page 2 returns to the farm's.
  host.Selected = Building(7, 8, GridCellType::WoodCutter);
  advisor->FrameStepUpdate();
  EXPECT_EQ(host.TextsShown.back(), "ContextualAdvisor_FellAll1");
  host.Selected = farm;
  host.Dismiss(*advisor);
  EXPECT_EQ(host.TextsShown.back(), "ContextualAdvisor_HarvestAll2");
}

TEST_F(ContextualAdvisorTest, TerminateAdviceHidesTheAdvisorPanelAndForgetsThePutAsideEvent) {
  Queue("1 TownWallBuilt");
  advisor->FrameStepUpdate();
  ASSERT_EQ(host.Active, GamePanelType::AdvisorPanel);
  // The panel on screen is hidden as part of ending the event, so the next event can start in the
  // following frame step.
  advisor->TerminateAdvice();
  EXPECT_FALSE(advisor->HasActiveEvent());
  EXPECT_EQ(host.HiddenWithoutFade, 1);

  Queue("1 Friends");
  advisor->FrameStepUpdate();
  advisor->OnPanelForceClosed(GamePanelType::AdvisorPanel);
  ASSERT_TRUE(advisor->HasPutAsideEvent());
  advisor->TerminateAdvice();
  EXPECT_FALSE(advisor->HasPutAsideEvent());
}

TEST(ContextualAdvisorSection, IsReadWholeWithOrWithoutAnAdvisor) {
  // An outpost realm has no advisor: the section is still consumed.
  StringTextReader reader("3 Friends 2 None\nNext");
  ClientContextualAdvisor::DeserializeSection(reader, nullptr, false);
  EXPECT_EQ(ParsingHelpers::ReadWord(reader), "Next");

  StringTextReader numbers("3 10 0 99");
  // Numbers are cast without a range check, so 99 comes through although no event class belongs to
  // it; such entries are dropped later, when they are queued.
  EXPECT_EQ(ClientContextualAdvisor::ReadSection(numbers), (std::vector<E>{E::Friends, E::None, static_cast<E>(99)}));
  // In order: an unknown name, a negative count, a count that is no number, and a count larger
  // than the entries that follow.
  for (const char* bad : {"2 Friends Nonsense", "-1", "x", "2 Friends"}) {
    StringTextReader malformed(bad);
    EXPECT_THROW(ClientContextualAdvisor::ReadSection(malformed), FormatError) << bad;
  }
}

TEST_F(ContextualAdvisorTest, SectionEntriesWithoutAClassOrOnlyValidatedQueueNothing) {
  StringTextReader check("1 Friends");
  // The last argument makes this a validation pass: the section is parsed but nothing is queued,
  // even though an advisor is given.
  ClientContextualAdvisor::DeserializeSection(check, advisor.get(), true);
  Queue("3 None 99 0");
  EXPECT_EQ(advisor->PendingEventTypes().size(), 5u);
  // Friends is valid and comes first, yet it is not queued: the whole section is read before any
  // entry takes effect.
  StringTextReader bad("2 Friends Nonsense");
  EXPECT_THROW(advisor->Deserialize(bad), FormatError);
  EXPECT_EQ(advisor->PendingEventTypes().size(), 5u);
}

}  // namespace
