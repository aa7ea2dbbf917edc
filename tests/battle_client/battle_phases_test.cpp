// The battle's phases driven by the battle server's messages, without a
// network: the setup message, the connecting and consumables phases, the
// fight's stepping with the duel's order queue, rollback and time sync, and
// the victory phase's outcome line.
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "battle/client/ClientBattlePhase.h"
#include "battle/client/ConsumablesBattlePanel.h"
#include "battle/sim/ArmyModel.h"
#include "battle/sim/BattlefieldModel.h"
#include "battle/sim/UnitModel.h"
#include "engine/core/layers.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/platform/input.h"
#include "engine/ui/label.h"
#include "tests/battle_client/battle_scene_fixture.h"
#include "tests/battle_client/battle_setup_payload.h"

namespace battle_client_test {
namespace {

using PhaseType = ClientBattle::PhaseType;
using VozazaradAderaz::BattleOrder;

// Every test drives a battle through four steps: start a scene, feed server messages as plain
// text, run frames, then look at the battle, the sent packets or the shown bars. Most helpers
// return references into the running battle, so they must not be used after its Destroy().
class BattlePhasesTest : public BattleSceneTest {
 protected:
  // Leaves the battle in the connecting phase with its answer still unsent. Tests that want the
  // fight go on through Fight; tests of the setup itself stop here.
  TestBattle& SetUpBattle(const SetupOptions& o) {
    TestBattle& b = Start();
    b.ProcessServerMessage("SetupBattle\n" + SetupPayload(o));
    return b;
  }

  // Through the consumables phase into the fight, every message acknowledged.
  TestBattle& Fight(const SetupOptions& o) {
    // Two players or one makes no difference here. The two empty lines of StartBattle stand for no
    // consumable on either side, which is why simulations built for comparison set
    // ConsumableType::None on both armies.
    TestBattle& b = SetUpBattle(o);
    b.ProcessServerMessage("StartConsumables\n20 True");
    // StartConsumables alone does not change the phase; the change shows after the setup answer is
    // acknowledged and a frame has run. StartBattle below takes effect at once, so no frame is
    // needed after it.
    AckAndFrame(b);
    EXPECT_EQ(b.CurrentPhaseType(), PhaseType::Consumables);
    b.ProcessServerMessage("StartBattle\n\n");
    EXPECT_EQ(b.CurrentPhaseType(), PhaseType::Battle);
    return b;
  }

  // The cast gives null in any phase but the fight, so call this only after StartBattle was
  // accepted. The reference belongs to the current phase: copy values out of it before a frame
  // that may move the battle on to victory.
  ClientBattleBattlePhase& Phase(TestBattle& b) {
    auto* phase = dynamic_cast<ClientBattleBattlePhase*>(b.CurrentPhase());
    EXPECT_NE(phase, nullptr);
    return *phase;
  }

  // Acknowledges the message in flight (when there is one), then one frame.
  void AckAndFrame(TestBattle& b, double seconds = 1.0 / 30) {
    // Only the newest packet is acknowledged. Sending goes on one message at a time, so a test
    // that expects several queued messages has to call this several times.
    const std::vector<std::string> packets = Packets();
    if (!packets.empty() && b.HasPendingMessage()) {
      const std::string& last = packets.back();
      // A packet's first line is four characters followed by the message's step number. With the
      // line break at index 6, substr(4, 2) yields the two digits of the step, which is what the
      // acknowledgement must name.
      Acknowledge(b, std::stoi(last.substr(4, last.find('\n') - 4)));
    }
    world().frame(seconds);
  }

  // Every line the client sent, without the step ("Type,payload").
  std::vector<std::string> SentLines() const {
    // Splits each packet at its line breaks and drops the header line, so that tests can compare
    // the bare messages whatever step they were sent in.
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const std::string& packet : Packets()) {
      // A resent message counts once.
      if (!seen.insert(packet.substr(0, packet.find('\n'))).second) continue;
      size_t at = packet.find('\n');
      while (at != std::string::npos) {
        const size_t next = packet.find('\n', at + 1);
        // The last line has no break after it, so npos is passed on as the length and the rest of
        // the packet is taken.
        const std::string line = packet.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        // Cuts at the first comma only: "0,ConsumableChosen,None" becomes "ConsumableChosen,None".
        // A line without a comma stays whole, because npos + 1 wraps to 0.
        out.push_back(line.substr(line.find(',') + 1));
        at = next;
      }
    }
    return out;
  }
  // Matches whole lines, so "ConsumablesEnd" does not count a line that merely contains it.
  // Resends are already removed, which makes a count of 1 mean one message, not one packet.
  int Count(const std::string& line) const {
    const auto lines = SentLines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }

  static std::string Order(int stamp, bool left, const std::string& text) {
    return "BattleOrder\n0\n" + std::to_string(stamp) + "\n" + (left ? "True" : "False") + "\n" + text;
  }

  // The army as if its last unit had just died.
  static void Empty(VozazaradAderaz::ArmyModel& army) {
    // Both lists have to go together, as they would otherwise disagree about who is alive. Nothing
    // is decided here; the fight notices the empty army in its next frame.
    army.AliveUnits.clear();
    army.EnabledAliveUnits.clear();
  }

  // The steps come in the order the simulation keeps its saved states, so the expectations check
  // that order as well as the steps themselves.
  static std::vector<int32_t> SavedSteps(const VozazaradAderaz::BattleSimulation& s) {
    std::vector<int32_t> steps;
    for (const auto& saved : s.SavedStates()) steps.push_back(saved.State.TimestepIndex);
    return steps;
  }
};

// ---- the setup message ---------------------------------------------------------------------------------

TEST_F(BattlePhasesTest, TheSetupBuildsTheBattleAndAnswersSetupBattleDone) {
  struct Case {
    const char* name;
    int players;
    int local;
    bool rotated;
    VozazaradAderaz::SideType side;
  };
  // The local client's number decides the view: client 0 plays the left side unrotated, client 1
  // the right side with the field turned round.
  for (const Case& c : {Case{"mission", 1, 0, false, VozazaradAderaz::SideType::Left},
                        Case{"duel on the right", 2, 1, true, VozazaradAderaz::SideType::Right}}) {
    SCOPED_TRACE(c.name);
    SetupOptions o;
    o.Players = c.players;
    o.LocalClientID = c.local;
    o.Gold = 70;
    o.Bracelets = 2;
    TestBattle& b = SetUpBattle(o);
    ASSERT_NE(b.Simulation(), nullptr);
    EXPECT_EQ(b.IsPvP, c.players > 1);
    EXPECT_EQ(b.LocalClientID, c.local);
    EXPECT_EQ(b.GoldAmount(), 70);
    EXPECT_EQ(b.BraceletAmount(), 2);
    EXPECT_EQ(b.ViewSetup().Rotated, c.rotated);
    EXPECT_EQ(b.ViewSetup().PlayerSide, c.side);
    EXPECT_EQ(b.Simulation()->RandomSeed, 17);
    EXPECT_TRUE(b.Simulation()->Paused());
    // Only a mission has the computer play the right army; in a duel that side belongs to a person
    // and must wait for orders.
    EXPECT_EQ(b.Simulation()->IsSideAIControlled(VozazaradAderaz::SideType::Right), c.players == 1);
    auto* connecting = dynamic_cast<ClientBattleConnectingPhase*>(b.CurrentPhase());
    ASSERT_NE(connecting, nullptr);
    EXPECT_TRUE(connecting->Connected());
    EXPECT_EQ(connecting->TimeLeft(), ClientBattle::UnlimitedPhaseTime);
    // The answer is still waiting here because no frame has run since the setup. The leading 0 is
    // the part that SentLines strips later.
    EXPECT_EQ(b.WaitingClientMessage(), "0,SetupBattleDone");
    b.Destroy();
  }
}

// The crest text holds a count of 6 and then six values, here 0, 3, 5, -1, 5, 20. Several of them
// cannot be drawn, so a mission turns them into 1, 3, 5, 0, 0, 16, while a duel must leave the
// same crest exactly as sent.
TEST_F(BattlePhasesTest, AMissionsComputerCrestIsMadeDrawableAndTheDuelOpponentsIsNot) {
  SetupOptions mission;
  mission.RightCrest = "v,6,0,3,5,-1,5,20";
  TestBattle& b = SetUpBattle(mission);
  const auto& right = *b.RightCrestConfig()->AttributeValues;
  EXPECT_EQ(right[0], 1) << "background";
  EXPECT_EQ(right[3], 0) << "emblem";
  EXPECT_EQ(right[5], 16) << "layout";
  // Primary colour 3: the palette's pair for it is (5, 0); an odd seed takes
  // them in that order for the secondary and the emblem colour.
  EXPECT_EQ(right[2], 5) << "secondary";
  EXPECT_EQ(right[4], 0) << "emblem colour";
  // The player's own crest passes through unchanged, even in a mission.
  EXPECT_EQ(*b.LeftCrestConfig()->AttributeValues, (std::vector<int32_t>{6, 13, 1, 12, 5, 3}));
  b.Destroy();

  SetupOptions duel = mission;
  duel.Players = 2;
  TestBattle& d = SetUpBattle(duel);
  EXPECT_EQ(*d.RightCrestConfig()->AttributeValues, (std::vector<int32_t>{0, 3, 5, -1, 5, 20}));
  d.Destroy();
}

// The compositor is replaced by one that only notes the attributes it is given. This shows that
// the setup asks for the portraits by itself, the left one first, without anything being rendered.
TEST_F(BattlePhasesTest, ThePortraitsOfTheSetupAreDrawnByThePortraitCompositor) {
  struct Recorder : IPortraitCompositor {
    void RenderPortrait(IRenderTexture&, const std::vector<int32_t>& attributes) override {
      Drawn.push_back(attributes);
    }
    std::vector<std::vector<int32_t>> Drawn;
  } recorder;
  ClientServices::Get().Portraits.Use(recorder);
  SetupOptions o;
  o.Players = 2;
  o.LeftPortrait = std::string(PortraitConfig::DefaultSerializedPortraitMale);
  o.RightPortrait = std::string(PortraitConfig::DefaultSerializedPortraitFemale);
  TestBattle& b = SetUpBattle(o);
  ASSERT_EQ(recorder.Drawn.size(), 2u) << "one portrait a side";
  EXPECT_EQ(recorder.Drawn[0], (std::vector<int32_t>{0, 1, 15, 0, -1, 10, -1, 2}));
  EXPECT_EQ(recorder.Drawn[1], (std::vector<int32_t>{1, 1, 14, 4, -1, 3, -1, 2}));
  b.Destroy();
}

// The opponent's primary colour must not clash with the local one, which is 1 in each case. The
// fallback order is the opponent's own secondary colour, then any allowed colour; the local crest
// is compared value by value to show it stays put.
TEST_F(BattlePhasesTest, AnOpponentsClashingColourGivesWayAndTheLocalCrestNeverChanges) {
  // The shipped palette of 18 colours forbids 1 with 5 and 2 with 4, and any colour with itself.
  struct Case {
    const char* name;
    int local;
    std::string mine, theirs;
    std::vector<int32_t> allowedPrimaries;
  };
  // In the first two cases primary 5 is forbidden beside 1, so the secondary 2 takes its place. In
  // the third, primary 1 equals the local colour and secondary 5 is forbidden too, leaving every
  // colour except 1 and 5. In the last, 3 beside 1 is allowed and stays.
  for (const Case& c : {Case{"its secondary", 0, "v,6,6,1,3,12,5,3", "v,6,0,5,2,4,1,3", {2}},
                        Case{"its secondary, on the right", 1, "v,6,6,1,3,12,5,3", "v,6,0,5,2,4,1,3", {2}},
                        Case{"any allowed one", 0, "v,6,6,1,3,12,5,3", "v,6,0,1,5,4,1,3",
                             {0, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
                        Case{"no clash", 0, "v,6,6,1,3,12,5,3", "v,6,0,3,5,4,1,3", {3}}}) {
    SCOPED_TRACE(c.name);
    SetupOptions o;
    o.Players = 2;
    o.LocalClientID = c.local;
    (c.local == 0 ? o.LeftCrest : o.RightCrest) = c.mine;
    (c.local == 0 ? o.RightCrest : o.LeftCrest) = c.theirs;
    TestBattle& b = SetUpBattle(o);
    const CrestConfig* mine = c.local == 0 ? b.LeftCrestConfig() : b.RightCrestConfig();
    const CrestConfig* theirs = c.local == 0 ? b.RightCrestConfig() : b.LeftCrestConfig();
    ASSERT_TRUE(mine && theirs);
    EXPECT_EQ(*mine->AttributeValues, (std::vector<int32_t>{6, 1, 3, 12, 5, 3}));
    const int32_t primary = (*theirs->AttributeValues)[1];
    // The third case does not fix which colour is picked, so the result is checked for membership
    // in the allowed list instead of equality.
    EXPECT_NE(std::find(c.allowedPrimaries.begin(), c.allowedPrimaries.end(), primary), c.allowedPrimaries.end())
        << primary;
    b.Destroy();
  }
}

// A setup is taken as a whole or not at all: a payload cut after its header, a client number of 7
// in a battle of one, and a count that is no number each leave no simulation and a local client of
// -1. The phase stays the connecting one, still unconnected.
TEST_F(BattlePhasesTest, AMalformedSetupKeepsNothingAndTheConnectingPhaseWaitsOn) {
  SetupOptions o;
  std::string payload = SetupPayload(o);
  for (const std::string& broken : {payload.substr(0, payload.find('\n')),  // header only
                                    "False 1 7 50 0 17" + payload.substr(payload.find('\n')),  // no such client
                                    "False x 0 50 0 17" + payload.substr(payload.find('\n'))}) {
    TestBattle& b = Start();
    b.ProcessServerMessage("SetupBattle\n" + broken);
    EXPECT_EQ(b.Simulation(), nullptr);
    EXPECT_EQ(b.LocalClientID, -1);
    auto* connecting = dynamic_cast<ClientBattleConnectingPhase*>(b.CurrentPhase());
    ASSERT_NE(connecting, nullptr);
    EXPECT_FALSE(connecting->Connected());
    b.Destroy();
  }
}

// Clip names come from the server and end up in a resource path, so a name counts only if it is a
// plain file name of an existing clip. A small temporary content tree makes it certain which clips
// exist.
TEST_F(BattlePhasesTest, OnlyClipNamesOfPackagedClipsAreKeptFromTheSetup) {
  TestBattle& b = Start();
  const auto root = std::filesystem::temp_directory_path() / "hexmarch_clip_names_test";
  std::filesystem::create_directories(root / "resources/Battle/AllAnims");
  std::ofstream(root / "resources/Battle/AllAnims/sword_walk.anim.json") << "{}";
  std::ofstream(root / "resources/secret.txt") << "x";
  // Swapped in after Start() so that the scene is set up before the content shrinks to these two
  // files. From here until the second init, other resources cannot be found.
  engine::Resources::init(root);

  EXPECT_TRUE(ClientBattle::IsPackagedBattleClip("sword_walk"));
  // Covers a clip that does not exist, an empty name, climbing out with either kind of slash, a
  // subfolder, an absolute path and a drive prefix. The file secret.txt really exists, but it is
  // no clip.
  for (const char* name : {"sword_run", "", "../secret", "../../resources/secret", "sub/sword_walk",
                           "..\\secret", "/etc/passwd", "C:sword_walk"})
    EXPECT_FALSE(ClientBattle::IsPackagedBattleClip(name)) << name;

  SetupOptions o;
  const char* names[] = {"sword_walk", "../secret", "sword_run"};
  int n = 0;
  // Spreads the three names in turn over the first variation of each category. Only the first name
  // is packaged, so about one in three is kept: with six categories, two stay and four are
  // cleared.
  for (auto& group : *o.Animations.Groups)
    for (auto& category : *group->Categories) (*category->Variations)[0]->Name = names[n++ % 3];
  b.ProcessServerMessage("SetupBattle\n" + SetupPayload(o));
  // The root is put back as soon as the setup has been read, before any assertion can leave the
  // function, so that later tests do not run on the temporary tree.
  engine::Resources::init(HEXMARCH_SOURCE_DIR "/content");
  ASSERT_NE(b.Simulation(), nullptr);
  int kept = 0, cleared = 0;
  for (auto& group : *b.Simulation()->AnimationSettings.Groups)
    for (auto& category : *group->Categories) {
      const auto& name = (*category->Variations)[0]->Name;
      // A rejected name is cleared to null while its variation stays in the list; the setup as a
      // whole still succeeds.
      if (name) {
        EXPECT_EQ(*name, "sword_walk");
        ++kept;
      } else {
        ++cleared;
      }
    }
  EXPECT_GT(kept, 0);
  EXPECT_GT(cleared, kept);
  b.Destroy();
  std::filesystem::remove_all(root);
}

// A player's name may contain label markup such as a colour tag. It has to appear as typed, so the
// escaped form must be in the text and the raw form must not.
TEST_F(BattlePhasesTest, AnAbsentDuelOpponentIsToldWithTheNameShownAsWritten) {
  SetupOptions o;
  o.Players = 2;
  o.RightName = "[FF0000]Mallory[-]";
  TestBattle& b = SetUpBattle(o);
  b.ProcessServerMessage("StartConsumables\n20 False");
  // Guards the index below, which counts back from the end and would wrap with fewer than two
  // entries. The notice of the absent opponent is the last but one text shown.
  ASSERT_GE(bars().Shown.size(), 2u);
  const std::string first = bars().Shown[bars().Shown.size() - 2];
  EXPECT_NE(first.find(engine::ui::escape_markup(o.RightName)), std::string::npos) << first;
  EXPECT_EQ(first.find(o.RightName), std::string::npos) << "never as markup: " << first;
  EXPECT_EQ(b.OpponentDisplayName(), engine::ui::escape_markup(o.RightName));
  auto* connecting = dynamic_cast<ClientBattleConnectingPhase*>(b.CurrentPhase());
  EXPECT_EQ(connecting->ConsumablesDuration(), 20);
  b.Destroy();
}

// The first line of StartBattle is the opponent's consumable and the second the local player's.
// For client 0, FlamingArrows therefore goes to the right army and FieldBlacksmith to the left.
// Blanks around a name are trimmed, and an empty or missing line means None.
TEST_F(BattlePhasesTest, StartBattleSetsBothArmiesConsumables) {
  struct Case {
    int local;
    std::string payload;
    ConsumableType left, right;
  };
  for (const Case& c : {Case{0, "StartBattle\nFlamingArrows\n  FieldBlacksmith ", ConsumableType::FieldBlacksmith,
                             ConsumableType::FlamingArrows},
                        Case{1, "StartBattle\n\nTacticalAdvisor", ConsumableType::None, ConsumableType::TacticalAdvisor},
                        Case{0, "StartBattle", ConsumableType::None, ConsumableType::None}}) {
    SetupOptions o;
    o.Players = 2;
    o.LocalClientID = c.local;
    TestBattle& b = SetUpBattle(o);
    b.ProcessServerMessage("StartConsumables\n20 True");
    AckAndFrame(b);
    b.ProcessServerMessage(c.payload);
    EXPECT_EQ(b.CurrentPhaseType(), PhaseType::Battle) << c.payload;
    EXPECT_EQ(b.Simulation()->Battlefield().LeftArmy->Consumable(), c.left) << c.payload;
    EXPECT_EQ(b.Simulation()->Battlefield().RightArmy->Consumable(), c.right) << c.payload;
    b.Destroy();
  }
  // A line that names no consumable: the message fails and the phase waits on.
  TestBattle& b = SetUpBattle({});
  b.ProcessServerMessage("StartConsumables\n20 True");
  AckAndFrame(b);
  // Names are matched with their case, so the lower-case spelling is unknown and the fight must
  // not start.
  b.ProcessServerMessage("StartBattle\nflamingarrows\nNone");
  EXPECT_EQ(b.CurrentPhaseType(), PhaseType::Consumables);
  b.Destroy();
}

// Four ranks share three icons: ranks 2 and 3 both show the third. A rank outside 0 to 3 gives no
// name, and callers have to handle that.
TEST_F(BattlePhasesTest, RankStars) {
  EXPECT_EQ(ClientBattle::GetRankSpriteName(0), "BA_panel_rank1_icon");
  EXPECT_EQ(ClientBattle::GetRankSpriteName(1), "BA_panel_rank2_icon");
  EXPECT_EQ(ClientBattle::GetRankSpriteName(2), "BA_panel_rank3_icon");
  EXPECT_EQ(ClientBattle::GetRankSpriteName(3), "BA_panel_rank3_icon");
  EXPECT_EQ(ClientBattle::GetRankSpriteName(4), std::nullopt);
  EXPECT_EQ(ClientBattle::GetRankSpriteName(-1), std::nullopt);
}

// ---- connecting and consumables -----------------------------------------------------------------------------

TEST_F(BattlePhasesTest, TheDuelWaitingTextComesOnceTwoSecondsAfterTheSetupAndNeverInAMission) {
  // One hundred frames of 0.1 s make ten seconds, far beyond the two-second wait, so a text that
  // came again would be counted. Only texts shown after the setup are looked at.
  for (const int players : {2, 1}) {
    SetupOptions o;
    o.Players = players;
    TestBattle& b = SetUpBattle(o);
    const size_t before = bars().Shown.size();
    for (int i = 0; i < 100; ++i) world().frame(0.1);
    int waiting = 0;
    for (size_t i = before; i < bars().Shown.size(); ++i)
      if (bars().Shown[i].find(std::string(ClientBattle::LanguageManager().GetLocalizedString(
              LocalizedStringID::Battle_Message_WaitingForDuelOpponent))) != std::string::npos)
        ++waiting;
    EXPECT_EQ(waiting, players == 2 ? 1 : 0);
    b.Destroy();
  }
}

// Closing the panel settles the choice, and a later Escape reports readiness. Each message may go
// out once, however often the key is pressed.
TEST_F(BattlePhasesTest, EscapeFirstClosesTheConsumablesThenSendsConsumablesEndOnce) {
  if (engine::Layers::index("Vistra") < 0) engine::Layers::set_name(12, "Vistra");
  TestBattle& b = SetUpBattle({});
  // The panel has to be in the scene before the consumables phase begins, as the phase's Panel()
  // is expected to be set right after that.
  auto prefab = engine::Resources::load<engine::Prefab>("Battle/Panels/ConsumablesPanel");
  ASSERT_NE(prefab, nullptr);
  engine::SceneObject* made = engine::instantiate(*prefab, ClientBattle::UIRoot.get());
  ASSERT_NE(made, nullptr);
  made->set_name("ConsumablesPanel");
  b.ProcessServerMessage("StartConsumables\n20 True");
  AckAndFrame(b);
  auto* phase = dynamic_cast<ClientBattleConsumablesPhase*>(b.CurrentPhase());
  ASSERT_NE(phase, nullptr);
  ASSERT_NE(phase->Panel(), nullptr);
  EXPECT_TRUE(phase->Panel()->IsVisible());
  // The key is released with a frame of its own so that the next call counts as a new press. The
  // additional acknowledged frame lets messages still in the queue go out before the counts are
  // taken.
  auto escape = [&] {
    engine::Input::inject_key(engine::Key::Escape, true);
    AckAndFrame(b);
    engine::Input::inject_key(engine::Key::Escape, false);
    AckAndFrame(b);
    AckAndFrame(b);
  };
  escape();
  EXPECT_FALSE(phase->Panel()->IsVisible());
  EXPECT_EQ(Count("ConsumableChosen,None"), 1);
  EXPECT_EQ(Count("ConsumablesEnd"), 0) << "the first Escape only closes the panel";
  escape();
  escape();
  AckAndFrame(b);
  EXPECT_EQ(Count("ConsumableChosen,None"), 1);
  EXPECT_EQ(Count("ConsumablesEnd"), 1);
  EXPECT_EQ(b.CurrentPhaseType(), PhaseType::Consumables) << "the fight starts only with StartBattle";
  b.Destroy();
}

// Forty frames of 0.1 s outlast the two seconds given. The choice is sent when time runs out, but
// readiness is the player's own statement and is not made up for them; the phase then waits for
// the server.
TEST_F(BattlePhasesTest, RunningOutOfTimeSendsTheChoiceButNotReady) {
  TestBattle& b = SetUpBattle({});
  b.ProcessServerMessage("StartConsumables\n2 True");
  AckAndFrame(b);
  for (int i = 0; i < 40; ++i) AckAndFrame(b, 0.1);
  EXPECT_EQ(Count("ConsumableChosen,None"), 1);
  EXPECT_EQ(Count("ConsumablesEnd"), 0);
  EXPECT_EQ(b.CurrentPhaseType(), PhaseType::Consumables);
  b.Destroy();
}

TEST_F(BattlePhasesTest, ATutorialBattleQueuesTheDefaultChoiceWithoutAPanel) {
  SetupOptions o;
  o.Tutorial = true;
  TestBattle& b = SetUpBattle(o);
  b.ProcessServerMessage("StartConsumables\n20 True");
  // Each frame here acknowledges one message, which lets the queued choice follow the setup answer
  // out.
  AckAndFrame(b);
  AckAndFrame(b);
  AckAndFrame(b);
  EXPECT_EQ(Count("ConsumableChosen,None"), 1);
  b.ProcessServerMessage("StartBattle\nNone\nNone");
  EXPECT_EQ(b.CurrentPhaseType(), PhaseType::Battle);
  b.Destroy();
}

// ---- the fight: the duel's orders, rollback and time sync -----------------------------------------------------

TEST_F(BattlePhasesTest, AnOrderStampedAtTheCurrentStepRunsAtItsStepWithoutRollback) {
  SetupOptions o;
  o.Players = 2;
  TestBattle& b = Fight(o);
  ClientBattleBattlePhase& fight = Phase(b);
  fight.SyncSimulationToServer(40);
  std::vector<std::string> executed;
  b.Simulation()->ExecuteOrderEvent.add(
      [&](const std::string& text, bool) { executed.push_back(std::to_string(b.Simulation()->TimestepIndex()) + " " + text); });
  b.ProcessServerMessage(Order(40, true, "ChargeBoost 1"));
  EXPECT_EQ(fight.StoredFutureOrders().size(), 1u);
  EXPECT_TRUE(executed.empty());
  fight.SyncSimulationToServer(41);
  EXPECT_EQ(executed, std::vector<std::string>{"40 ChargeBoost 1"});
  EXPECT_TRUE(fight.StoredFutureOrders().empty());
  EXPECT_FALSE(fight.TimeLineJumpOccurred());
  b.Destroy();
}

TEST_F(BattlePhasesTest, AnOrderOneStepInThePastRollsBackAndReturnsToTheSameStep) {
  SetupOptions o;
  o.Players = 2;
  TestBattle& b = Fight(o);
  ClientBattleBattlePhase& fight = Phase(b);
  {
    // The reference battle has to match the running one before any order is given; otherwise
    // different hashes at the end would say nothing about the rollback.
    auto fresh = SimulationOf(o);
    for (auto* army : {fresh->Battlefield().LeftArmy.get(), fresh->Battlefield().RightArmy.get()})
      army->Consumable(ConsumableType::None);
    ASSERT_EQ(fresh->StateHash(), b.Simulation()->StateHash()) << "the same battle at its start";
  }
  fight.SyncSimulationToServer(150);
  std::vector<std::string> executed;
  b.Simulation()->ExecuteOrderEvent.add(
      [&](const std::string& text, bool) { executed.push_back(std::to_string(b.Simulation()->TimestepIndex()) + " " + text); });
  // With step 150 next, step 149 is already computed and the order is late. The simulation goes
  // back to a saved state, here no later than step 100, recomputes with the order in step 149 and
  // must end at 150 again.
  b.ProcessServerMessage(Order(149, false, "ChargeBoost 1"));
  EXPECT_EQ(executed, std::vector<std::string>{"149 ChargeBoost 1"});
  EXPECT_EQ(b.Simulation()->TimestepIndex(), 150);
  EXPECT_TRUE(fight.TimeLineJumpOccurred());

  // The same battle with the order carried out in its step from the start.
  auto reference = SimulationOf(o);
  for (auto* army : {reference->Battlefield().LeftArmy.get(), reference->Battlefield().RightArmy.get()})
    army->Consumable(ConsumableType::None);
  // Update(149) stops before step 149 is computed, so the order takes effect at that step's start,
  // just as in the replayed battle.
  reference->Update(149, nullptr);
  reference->ExecuteOrder("ChargeBoost 1", false, true);
  reference->Update(150, nullptr);
  EXPECT_EQ(b.Simulation()->StateHash(), reference->StateHash());
  b.Destroy();
}

// What a step observer heard, in order.
class RecordingStepObserver final : public IBattleStepObserver {
 public:
  bool Watching() const override { return true; }
  // Appends without looking for duplicates, so a step that is computed again after a rollback
  // appears again, and its last entry holds the digest that counts.
  void OnStep(int32_t step, uint64_t hash) override { Steps.emplace_back(step, hash); }
  void OnOrder(int32_t step, bool left, const std::string& order) override {
    Orders.push_back(std::to_string(step) + (left ? " L " : " R ") + order);
  }
  void OnRollback(int32_t stamp, int32_t reached) override { Rollbacks.emplace_back(stamp, reached); }
  std::vector<std::pair<int32_t, uint64_t>> Steps;
  std::vector<std::string> Orders;
  std::vector<std::pair<int32_t, int32_t>> Rollbacks;
};

TEST_F(BattlePhasesTest, TheStepObserverHearsTheReplayedStepsWithTheDigestsOfTheBattleThatHadTheOrderInTime) {
  SetupOptions o;
  o.Players = 2;
  RecordingStepObserver observer;
  // The observer is installed before the fight begins, because the checks below expect step 0 to
  // be heard as well.
  BattleSceneServices::Get().Steps.Use(observer);
  TestBattle& b = Fight(o);
  ClientBattleBattlePhase& fight = Phase(b);
  fight.SyncSimulationToServer(120);
  b.ProcessServerMessage(Order(130, true, "ChangeSlot 1 1 1"));
  fight.SyncSimulationToServer(180);
  const uint64_t before = b.Simulation()->StateHash();
  b.ProcessServerMessage(Order(140, false, "RangeAttack 100 -1"));
  // Without a changed hash, a late order that was simply ignored would pass the comparison below.
  EXPECT_NE(b.Simulation()->StateHash(), before) << "the late order changes the battle";
  fight.SyncSimulationToServer(200);

  // The battle with both orders in time, digest by digest at each step's start.
  auto reference = SimulationOf(o);
  for (auto* army : {reference->Battlefield().LeftArmy.get(), reference->Battlefield().RightArmy.get()})
    army->Consumable(ConsumableType::None);
  std::map<int32_t, uint64_t> expected;
  while (reference->TimestepIndex() < 200)
    reference->TimestepUpdateOne([&] {
      const int32_t step = reference->TimestepIndex();
      // The digest is taken before the step's order is carried out. The late order of step 140
      // therefore shows first in the digest of step 141, and step 140 keeps its old one.
      expected[step] = reference->StateHash();
      if (step == 130) reference->ExecuteOrder("ChangeSlot 1 1 1", true, true);
      if (step == 140) reference->ExecuteOrder("RangeAttack 100 -1", false, true);
    });
  std::map<int32_t, uint64_t> last;
  std::map<int32_t, int> heard;
  for (const auto& [step, hash] : observer.Steps) {
    // Later entries overwrite earlier ones, leaving the replayed digests for steps 141 to 179,
    // which are the 39 steps heard twice.
    last[step] = hash;
    ++heard[step];
  }
  for (int32_t step = 0; step < 200; ++step) {
    ASSERT_EQ(last.count(step), 1u) << "step " << step;
    EXPECT_EQ(last[step], expected[step]) << "step " << step;
    // Only the steps after the late order's were computed twice.
    EXPECT_EQ(heard[step], step > 140 && step < 180 ? 2 : 1) << "step " << step;
  }
  EXPECT_EQ(observer.Rollbacks, (std::vector<std::pair<int32_t, int32_t>>{{140, 180}}));
  // The order of step 130 is heard once although the battle was rolled back for the one of step
  // 140: replaying must not report an order again.
  EXPECT_EQ(observer.Orders, (std::vector<std::string>{"130 L ChangeSlot 1 1 1", "140 R RangeAttack 100 -1"}));
  EXPECT_EQ(b.Simulation()->StateHash(), reference->StateHash());
  b.Destroy();
}

// A sync never takes the simulation back. Moving from 30 to 80 passes step 60 and so runs the
// queued order; an equal or smaller step changes nothing. The counter counts executed orders, not
// steps.
TEST_F(BattlePhasesTest, TimeSyncComputesForwardOnlyWhenBehind) {
  SetupOptions o;
  o.Players = 2;
  TestBattle& b = Fight(o);
  ClientBattleBattlePhase& fight = Phase(b);
  fight.SyncSimulationToServer(30);
  int steps = 0;
  b.ProcessServerMessage(Order(60, true, "ChargeBoost 1"));
  b.Simulation()->ExecuteOrderEvent.add([&](const std::string&, bool) { ++steps; });
  b.ProcessServerMessage("TimeSync\n80");
  EXPECT_EQ(b.Simulation()->TimestepIndex(), 80);
  EXPECT_EQ(steps, 1) << "the per-step callback ran: the queued order was carried out";
  b.ProcessServerMessage("TimeSync\n80");
  b.ProcessServerMessage("TimeSync\n10");
  EXPECT_EQ(b.Simulation()->TimestepIndex(), 80);
  b.Destroy();
}

TEST_F(BattlePhasesTest, StatesAreSavedEveryHundredStepsAndAtEveryOrder) {
  SetupOptions o;
  o.Players = 2;
  TestBattle& b = Fight(o);
  ClientBattleBattlePhase& fight = Phase(b);
  fight.SyncSimulationToServer(250);
  EXPECT_EQ(SavedSteps(*b.Simulation()), (std::vector<int32_t>{0, 100, 200}));
  b.ProcessServerMessage(Order(300, true, "ChargeBoost 1"));
  b.ProcessServerMessage(Order(320, false, "ChargeBoost 1"));
  fight.SyncSimulationToServer(450);
  // An order's saved state replaces the older ones: after the orders at 300 and 320, the states at
  // 0 to 300 are gone, and 400 is the next regular one. A rollback can thus reach no further back
  // than the last order carried out.
  EXPECT_EQ(SavedSteps(*b.Simulation()), (std::vector<int32_t>{320, 400}));
  b.Destroy();
}

// The queue goes by stamp and, within a stamp, by arrival. Orders received as 110, 105, 110 run as
// 105, 110, 110, with the two of step 110 in the order they came.
TEST_F(BattlePhasesTest, OrdersArrivingOutOfStampOrderAreAllCarriedOutAtTheirSteps) {
  SetupOptions o;
  o.Players = 2;
  TestBattle& b = Fight(o);
  ClientBattleBattlePhase& fight = Phase(b);
  fight.SyncSimulationToServer(100);
  std::vector<std::string> executed;
  b.Simulation()->ExecuteOrderEvent.add(
      [&](const std::string& text, bool) { executed.push_back(std::to_string(b.Simulation()->TimestepIndex()) + " " + text); });
  b.ProcessServerMessage(Order(110, true, "ChargeBoost 1"));
  b.ProcessServerMessage(Order(105, false, "ChargeBoost 1"));
  b.ProcessServerMessage(Order(110, false, "ChargeBoost 2"));
  fight.SyncSimulationToServer(120);
  EXPECT_EQ(executed, (std::vector<std::string>{"105 ChargeBoost 1", "110 ChargeBoost 1", "110 ChargeBoost 2"}));
  EXPECT_TRUE(fight.StoredFutureOrders().empty());
  b.Destroy();
}

TEST_F(BattlePhasesTest, ALateOrderOlderThanEverySavedStateIsReportedAndTheDuelLeft) {
  SetupOptions o;
  o.Players = 2;
  TestBattle& b = Fight(o);
  ClientBattleBattlePhase& fight = Phase(b);
  // Once this order has run, the oldest saved state is the one at step 300. The order stamped 250
  // then has no state to start from, and going on would leave the two players with different
  // battles, so the error is raised instead.
  b.ProcessServerMessage(Order(300, true, "ChargeBoost 1"));
  fight.SyncSimulationToServer(350);
  b.ProcessServerMessage(Order(250, false, "ChargeBoost 1"));
  EXPECT_EQ(fight.LostLateOrders(), 1);
  EXPECT_TRUE(b.ServerMessageError());
  b.Destroy();
}

TEST_F(BattlePhasesTest, StartVictoryEndsTheDuelAndNoFurtherOrderIsQueued) {
  SetupOptions o;
  o.Players = 2;
  TestBattle& b = Fight(o);
  ClientBattleBattlePhase& fight = Phase(b);
  fight.SyncSimulationToServer(20);
  b.ProcessServerMessage(Order(90, true, "ChargeBoost 1"));
  // The first line names the winning client. The order waiting for step 90 is dropped with it, and
  // the one stamped 95 is refused, so nothing more can alter a decided duel.
  b.ProcessServerMessage("StartVictory\n1\n-1\nx");
  EXPECT_EQ(fight.WinningClientID(), 1);
  EXPECT_EQ(fight.StartVictoryDelay(), ClientBattleBattlePhase::VictoryDelay);
  EXPECT_TRUE(fight.StoredFutureOrders().empty());
  b.ProcessServerMessage(Order(95, true, "ChargeBoost 1"));
  EXPECT_TRUE(fight.StoredFutureOrders().empty());
  // The fight goes on for the victory delay before the phase changes. The limit of 60 frames, or
  // six seconds, turns a change that never comes into a failed check rather than an endless loop.
  for (int i = 0; i < 60 && b.CurrentPhaseType() == PhaseType::Battle; ++i) AckAndFrame(b, 0.1);
  EXPECT_EQ(b.CurrentPhaseType(), PhaseType::Victory);
  b.Destroy();
}

// ---- the mission's end and the victory phase ---------------------------------------------------------------------

TEST_F(BattlePhasesTest, InAMissionBothArmiesEmptiedInOneStepMeansTheLeftArmyWins) {
  TestBattle& b = Fight({});
  ClientBattleBattlePhase& fight = Phase(b);
  for (auto* army : {b.Simulation()->Battlefield().LeftArmy.get(), b.Simulation()->Battlefield().RightArmy.get()})
    Empty(*army);
  AckAndFrame(b);
  EXPECT_EQ(fight.WinningClientID(), 0);
  EXPECT_EQ(fight.PvEVictoryTimestep(), b.Simulation()->TimestepIndex());
  EXPECT_TRUE(fight.SendPvEOutcomeMessage());
  b.Destroy();
}

TEST_F(BattlePhasesTest, AMissionVictoryWithoutStartVictorySendsItsOutcomeAndEndsAfterThirtySeconds) {
  TestBattle& b = Fight({});
  ClientBattleBattlePhase& fight = Phase(b);
  // One frame runs first so that the victory falls on a step above 0, which the check below relies
  // on.
  AckAndFrame(b, 0.1);
  Empty(*b.Simulation()->Battlefield().RightArmy);
  AckAndFrame(b, 0.1);
  const int32_t step = fight.PvEVictoryTimestep();
  ASSERT_GT(step, 0);
  for (int i = 0; i < 60 && b.CurrentPhaseType() == PhaseType::Battle; ++i) AckAndFrame(b, 0.1);
  ASSERT_EQ(b.CurrentPhaseType(), PhaseType::Victory);
  float seconds = 0;
  // Nothing but the phase's own time limit can end it here, as no StartVictory comes. Half-second
  // frames add up exactly in a float, and the bound of 40 stops the loop if the limit fails.
  while (!b.RequestingRealmServerAddress() && seconds < 40) {
    AckAndFrame(b, 0.5);
    seconds += 0.5f;
  }
  EXPECT_NEAR(seconds, 30, 1);
  EXPECT_EQ(Count("BattleEnd,Win False " + std::to_string(step) + " NoRecording"), 1);
  b.Destroy();
}

TEST_F(BattlePhasesTest, TheVictoryPhaseWaitsForTheOutcomesAcknowledgementWithinItsTime) {
  TestBattle& b = Fight({});
  Empty(*b.Simulation()->Battlefield().LeftArmy);
  for (int i = 0; i < 80 && b.CurrentPhaseType() == PhaseType::Battle; ++i) AckAndFrame(b, 0.1);
  ASSERT_EQ(b.CurrentPhaseType(), PhaseType::Victory);
  auto* victory = dynamic_cast<ClientBattleVictoryPhase*>(b.CurrentPhase());
  ASSERT_NE(victory, nullptr);
  // The experience arrives, the statistics come due, but the outcome line
  // stays unacknowledged: the phase holds the realm back until its time is up.
  b.ProcessServerMessage("StartVictory\n1\n-1\nx");
  // Plain frames are used on purpose: AckAndFrame would acknowledge the outcome. These twenty make
  // ten seconds, within the limit; the fifty below bring the total to 35, past the 30 seconds.
  for (int i = 0; i < 20; ++i) world().frame(0.5);
  EXPECT_TRUE(victory->SentOutcomeMessage());
  EXPECT_FALSE(victory->OutcomeAcknowledged());
  EXPECT_FALSE(b.RequestingRealmServerAddress());
  for (int i = 0; i < 50; ++i) world().frame(0.5);
  EXPECT_TRUE(b.RequestingRealmServerAddress()) << "bounded: after 30 s the way to the realm starts";
  EXPECT_EQ(Count("BattleEnd,Lose False " + std::to_string(victory->PveVictoryTimeStep()) + " NoRecording"), 1);
  b.Destroy();
}

// Giving up fixes the loser and the winner at once and skips the delay that a normal victory has.
// The True in the outcome line marks the surrender, where other endings send False.
TEST_F(BattlePhasesTest, AMissionSurrenderEndsTheFightAtTheNextFrame) {
  TestBattle& b = Fight({});
  ClientBattleBattlePhase& fight = Phase(b);
  AckAndFrame(b, 0.1);
  fight.OnSurrenderPanelAction(true);
  EXPECT_EQ(fight.SurrenderClientID(), 0);
  EXPECT_EQ(fight.WinningClientID(), 1);
  // Copied before the next frame, since the fight is no longer the current phase after it. The
  // victory phase has to take over this very step.
  const int32_t step = fight.PvEVictoryTimestep();
  AckAndFrame(b);
  EXPECT_EQ(b.CurrentPhaseType(), PhaseType::Victory);
  for (int i = 0; i < 5; ++i) AckAndFrame(b);
  auto* victory = dynamic_cast<ClientBattleVictoryPhase*>(b.CurrentPhase());
  ASSERT_NE(victory, nullptr);
  EXPECT_EQ(victory->PveVictoryTimeStep(), step);
  EXPECT_EQ(Count("BattleEnd,Lose True " + std::to_string(step) + " NoRecording"), 1);
  b.Destroy();
}

TEST_F(BattlePhasesTest, TheTiredTextComesAtEachMultipleOfTheTiredTime) {
  TestBattle& b = Fight({});
  ClientBattleBattlePhase& fight = Phase(b);
  const int32_t perSecond = b.Simulation()->GlobalSettings.TimestepsPerSecond();
  const int32_t tired = b.Simulation()->GlobalSettings.TimeToTired;
  const std::string tiredText(ClientBattle::LanguageManager().GetLocalizedString(LocalizedStringID::Battle_Tired));
  const std::string exhausted(ClientBattle::LanguageManager().GetLocalizedString(LocalizedStringID::Battle_Exhausted));
  std::vector<std::string> shown;
  for (int multiple = 1; multiple <= 3; ++multiple) {
    // Puts the simulation one step past the multiple. With 10 steps a second and a tired time of
    // 60 s, for example, these would be steps 601, 1201 and 1801. The fight's Update with zero
    // time then only has to notice the crossing.
    b.Simulation()->Update(tired * perSecond * multiple + 1, nullptr);
    const size_t before = bars().Shown.size();
    fight.Update(0, 0);
    ASSERT_EQ(bars().Shown.size(), before + 1);
    shown.push_back(bars().Shown.back());
    fight.Update(0, 0);
    EXPECT_EQ(bars().Shown.size(), before + 1) << "once per multiple";
  }
  // The first multiple shows the tired text, and each later one the exhausted text.
  EXPECT_EQ(shown[0], "bar: " + tiredText + " +3");
  EXPECT_EQ(shown[1], "bar: " + exhausted + " +3");
  EXPECT_EQ(shown[2], "bar: " + exhausted + " +3");
  b.Destroy();
}

}  // namespace
}  // namespace battle_client_test
