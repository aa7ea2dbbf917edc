// The quest readers take whatever the server sends: section '5' (versioned
// and legacy forms), section '6' and the objective text form. The first byte
// picks the reader, the rest is its text; a malformed text may only end in a
// FormatError, whatever was read must stay usable, and no read may change
// the shared main quest line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/FuzzPrologue.h"
#include "quests/client/ClientRealmQuests.h"
#include "quests/shared/MainQuestLineObjectiveSets.h"
#include "base/FormatError.h"
#include "base/TextReader.h"
#include "tests/support/grid_builder.h"

namespace {

using namespace VorudizovEdade;

// Plays both roles the quest lists ask for. Its answers report no open panel, no battle results
// waiting and a controllable camera, and accept every advisor, so nothing on the client side holds
// a quest report back.
struct AnsweringClient : ZarizadirEzoder::QuestOrderSink, ZarizadirEzoder::QuestRewardPresenter {
  size_t Orders = 0;
  void IssueQuestRewardsCollectedOrder(const std::string& questKey) override {
    // Reads the key's length, and the added one makes an order with an empty key count too.
    Orders += questKey.size() + 1;
  }
  bool HasActivePanel() const override { return false; }
  bool IsCameraControllable() const override { return true; }
  bool HasBattleResultsToShow() const override { return false; }
  std::optional<std::string> ActiveRewardsQuestNameLabel() const override { return std::nullopt; }
  bool ShowQuestAdvisor(const std::string&, const QuestRewards&) override { return true; }
};

// Flattens title, flow type and serialised objectives of every shared set into one text, so two
// snapshots can be compared as strings. A change that none of these parts shows goes unnoticed.
std::string MainLineText() {
  std::string text;
  for (const auto& set : MainQuestLineObjectiveSets::ObjectivesSets()) {
    text += set->TitleLabel.value_or("?");
    text += static_cast<char>(set->FlowType);
    for (const auto& o : set->Objectives()) text += o->Serialize(0);
  }
  return text;
}

void Exercise(const ActiveQuestObjectivesSet& quest) {
  uint64_t c, p, t;
  quest.GetStateValues(c, p, t);
  (void)quest.GetUniqueQuestName();
  (void)quest.GetStepNumberInChain();
  (void)quest.FirstIncomplete();
  for (const auto& o : quest.Objectives()) {
    (void)o.Serialize(0);
    (void)o.Serialize(1);
    (void)o.CheckSum();
  }
}

// The try blocks cover only the reading itself. After a FormatError the partly filled object is
// still used below, and an exception thrown by that later use escapes as a failure.
void Read(uint8_t selector, const std::string& text, testing_realm::TestRealm& realm) {
  // Declared before the quest lists that receive it, so it is destroyed after them.
  AnsweringClient client;
  StringTextReader reader(text);
  switch (selector % 3) {
    case 0: {
      ZarizadirEzoder::ClientRealmQuests quests(realm.State.get(), client, client);
      try {
        quests.Initialise(reader);
      } catch (const FormatError&) {
      }
      for (const auto& q : quests.ActiveQuests()) Exercise(*q);
      (void)quests.StateValue();
      while (quests.TryShowQuestReports()) quests.OnCelebrationPanelDismissed();
      break;
    }
    case 1: {
      ZarizadirEzoder::ClientBattleQuests quests(realm.State.get(), client, client);
      try {
        quests.Initialise(reader);
      } catch (const FormatError&) {
      }
      if (quests.ActiveBattleQuest) Exercise(*quests.ActiveBattleQuest);
      (void)quests.StateValue();
      (void)quests.CompletedQuestCount();
      if (quests.TryShowQuestReports()) quests.OnCelebrationPanelDismissed();
      break;
    }
    case 2: {
      // The high bits pick the kind, so the battle list form is read too.
      auto type = static_cast<QuestObjectiveType>((selector >> 2) % 91);
      // Selector 14 shows the split: 14 % 3 is 2, which leads here, 14 >> 2 gives type 3, and bit
      // 1 is set, so Initialise gets true. Type and flag use separate bits and vary independently.
      auto objective = QuestObjective::Create("", type, std::nullopt);
      // Create can return null for a type; the dummy then takes its place, so the text is read in
      // any case.
      if (!objective) objective = std::make_unique<QuestObjectiveDummy>();
      try {
        objective->Initialise(reader, (selector >> 1) & 1);
      } catch (const FormatError&) {
      }
      (void)objective->Serialize(0);
      (void)objective->ParamatersCheckSum();
      (void)objective->ActionCell(*realm.State);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Prologue(data, size);
  // Must come before the selector is read; with size 0 the length size - 1 would also wrap around.
  if (size == 0) return 0;
  // Built once and shared by all inputs of the process, so anything a read leaves in the realm
  // carries over to later inputs.
  static testing_realm::TestRealm realm = [] {
    auto built = testing_realm::GridBuilder::Blank(6, 6);
    built.State->Quests.push_back(std::make_unique<BattleSystemSetup::QuestSetup>());
    built.State->Quests.back()->NameStringID = std::string("Quest_A");
    return built;
  }();
  // The baseline has to be taken before the first Read, or a change made by that read would become
  // part of it.
  static const std::string mainLine = MainLineText();
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  Read(data[0], text, realm);
  if (MainLineText() != mainLine) std::abort();
  return 0;
}
