// The end of a fight in the battle scene as it is built for play: the
// scene's panels and pip icons, the real battlefield view and the real
// battle sound driver over a recording audio engine. The back key asks the
// surrender question, the pip icons go dark for the outcome, and the music
// turns to the outcome as the fight ends.
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "audio/BattleSound.h"
#include "audio/SoundEngine.h"
#include "battle/client/BattleInfoPanels.h"
#include "battle/client/ClientBattlePhase.h"
#include "battle/sim/ArmyModel.h"
#include "battle/sim/BattlefieldModel.h"
#include "battle/view/BattlefieldViewFactory.h"
#include "engine/audio_api/recording_engine.h"
#include "engine/core/prefab.h"
#include "engine/core/project_settings.h"
#include "engine/core/resources.h"
#include "engine/platform/input.h"
#include "tests/battle_client/battle_scene_fixture.h"
#include "tests/battle_client/battle_setup_payload.h"

namespace battle_client_test {
namespace {

namespace audio = engine::audio;
using PhaseType = ClientBattle::PhaseType;

constexpr const char* kWin = "battle_music_transition_win";
constexpr const char* kLose = "battle_music_transition_lose";

class BattleFightEndTest : public BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json");
    SoundEngine::Reset();
    audio::install(&rec);
    BattleSceneServices::Get().View.Use(views);
    BattleSceneServices::Get().Sound.Use(sounds);
    // The scene's interface as the game builds it: heads-up panels under
    // "NonModal", dialogs under "Modal", the pip icons under the camera.
    for (const char* name : {"ButtonsPanel", "UnitActionsPanel", "UnitInfoPanel", "PowerInfoPanel", "ZoomPanel",
                             "PlayersInfoPanel"})
      Place(name, *NonModal);
    for (const char* name : {"SurrenderPanel", "OutcomePanel", "StatisticsPanel"}) Place(name, *Modal);
    Place("PipIcons", *GameUI->transform().parent()->scene_object());
  }
  void TearDown() override {
    BattleSceneTest::TearDown();
    SoundEngine::Reset();
    audio::install(nullptr);
  }

  void Place(const char* name, engine::SceneObject& under) {
    auto prefab = engine::Resources::load<engine::Prefab>(std::string("Battle/Panels/") + name);
    ASSERT_NE(prefab, nullptr) << name;
    engine::instantiate(*prefab, &under.transform())->set_name(name);
  }

  // Through the consumables phase into the fight, every message acknowledged.
  TestBattle& Fight(const SetupOptions& o) {
    TestBattle& b = Start();
    b.ProcessServerMessage("SetupBattle\n" + SetupPayload(o));
    b.ProcessServerMessage("StartConsumables\n20 True");
    AckAndFrame(b);
    b.ProcessServerMessage("StartBattle\n\n");
    EXPECT_EQ(b.CurrentPhaseType(), PhaseType::Battle);
    AckAndFrame(b);
    return b;
  }
  void AckAndFrame(TestBattle& b, double seconds = 1.0 / 30) {
    const std::vector<std::string> packets = Packets();
    if (!packets.empty() && b.HasPendingMessage()) {
      const std::string& last = packets.back();
      Acknowledge(b, std::stoi(last.substr(4, last.find('\n') - 4)));
    }
    world().frame(seconds);
  }
  void PressEscape(TestBattle& b) {
    engine::Input::inject_key(engine::Key::Escape, true);
    AckAndFrame(b);
    engine::Input::inject_key(engine::Key::Escape, false);
    AckAndFrame(b);
  }
  ClientBattleBattlePhase& Phase(TestBattle& b) {
    auto* phase = dynamic_cast<ClientBattleBattlePhase*>(b.CurrentPhase());
    EXPECT_NE(phase, nullptr);
    return *phase;
  }
  static void Empty(VozazaradAderaz::ArmyModel& army) {
    army.AliveUnits.clear();
    army.EnabledAliveUnits.clear();
  }
  static bool PipIconsLit() {
    engine::SceneObject* icons = engine::find("PipIcons");
    return icons && icons->self_active();
  }
  // The outcome music the sound driver played so far.
  std::vector<std::string> OutcomeMusic() const {
    std::vector<std::string> played;
    for (const auto& call : rec.calls_of("post_event"))
      for (const char* name : {kWin, kLose})
        if (call.name == name || (call.name.empty() && call.id == audio::id_of(name))) played.push_back(name);
    return played;
  }

  audio::RecordingAudioEngine rec;
  BattlefieldViewFactory views;
  BattleSoundFactory sounds;
};

TEST_F(BattleFightEndTest, TheBackKeyAsksTheSurrenderQuestionOnlyWhileThePlayerMaySurrender) {
  TestBattle& b = Fight({});
  ASSERT_TRUE(b.IsSurrenderButtonVisible());
  ASSERT_FALSE(b.IsSurrenderPanelVisible());
  PressEscape(b);
  EXPECT_TRUE(b.IsSurrenderPanelVisible());
  EXPECT_FALSE(NonModal->self_active()) << "the heads-up panels step back behind the question";
  PressEscape(b);
  EXPECT_FALSE(b.IsSurrenderPanelVisible()) << "a second press closes it again";
  EXPECT_TRUE(NonModal->self_active());

  // Once the fight is decided there is nothing to surrender.
  Empty(*b.Simulation()->Battlefield().RightArmy);
  AckAndFrame(b);
  ASSERT_GT(Phase(b).StartVictoryDelay(), 0);
  EXPECT_FALSE(b.IsSurrenderButtonVisible());
  PressEscape(b);
  EXPECT_FALSE(b.IsSurrenderPanelVisible());
  b.Destroy();
}

TEST_F(BattleFightEndTest, TheBackKeyDoesNothingInTheTutorialBattle) {
  SetupOptions o;
  o.Tutorial = true;
  TestBattle& b = Fight(o);
  ASSERT_EQ(b.CurrentPhaseType(), PhaseType::Battle);
  PressEscape(b);
  EXPECT_FALSE(b.IsSurrenderPanelVisible());
  b.Destroy();
}

TEST_F(BattleFightEndTest, ThePipIconsGoDarkWithTheOutcomeTitle) {
  TestBattle& b = Fight({});
  ASSERT_TRUE(PipIconsLit());
  Empty(*b.Simulation()->Battlefield().RightArmy);
  // The title comes when two of the five seconds are left; the icons stay
  // until then and go with it.
  bool litBeforeTitle = true;
  int frames = 0;
  while (!b.OutcomePanel()->IsVisible() && frames++ < 100) {
    litBeforeTitle = litBeforeTitle && PipIconsLit();
    AckAndFrame(b, 0.1);
  }
  ASSERT_TRUE(b.OutcomePanel()->IsVisible());
  EXPECT_EQ(b.CurrentPhaseType(), PhaseType::Battle);
  EXPECT_TRUE(litBeforeTitle);
  EXPECT_FALSE(PipIconsLit());
  b.Destroy();
}

TEST_F(BattleFightEndTest, ThePipIconsGoDarkAtASurrender) {
  TestBattle& b = Fight({});
  ASSERT_TRUE(PipIconsLit());
  b.OnSurrenderPanelAction(true);
  EXPECT_TRUE(PipIconsLit()) << "the phase ends at its next frame";
  AckAndFrame(b);
  EXPECT_EQ(b.CurrentPhaseType(), PhaseType::Victory);
  EXPECT_FALSE(PipIconsLit());
  b.Destroy();
}

// How a fight ends, and the music that must play then.
struct FightEnd {
  const char* Name;
  int Players;
  enum { EnemyFalls, PlayerSurrenders, ServerNamesWinner } How;
  int Winner;  // ServerNamesWinner only
  const char* Music;
};

void PrintTo(const FightEnd& c, std::ostream* os) { *os << c.Name; }

class BattleFightEndMusicTest : public BattleFightEndTest, public testing::WithParamInterface<FightEnd> {};

// The driver plays the outcome's music once, at its first call: the fight's
// end must be that call, not the start of the victory phase seconds later.
TEST_P(BattleFightEndMusicTest, TheMusicTurnsToTheOutcomeAsTheFightEnds) {
  const FightEnd& c = GetParam();
  SetupOptions o;
  o.Players = c.Players;
  TestBattle& b = Fight(o);
  rec.clear_calls();
  switch (c.How) {
    case FightEnd::EnemyFalls:
      Empty(*b.Simulation()->Battlefield().RightArmy);
      AckAndFrame(b);
      break;
    case FightEnd::PlayerSurrenders:
      b.OnSurrenderPanelAction(true);
      break;
    case FightEnd::ServerNamesWinner:
      b.ProcessServerMessage("StartVictory\n" + std::to_string(c.Winner) + "\n-1\nx");
      break;
  }
  ASSERT_EQ(b.CurrentPhaseType(), PhaseType::Battle) << "the fight's phase still runs";
  EXPECT_EQ(OutcomeMusic(), std::vector<std::string>{c.Music});
  for (int i = 0; i < 80 && b.CurrentPhaseType() == PhaseType::Battle; ++i) AckAndFrame(b, 0.1);
  ASSERT_EQ(b.CurrentPhaseType(), PhaseType::Victory);
  AckAndFrame(b);
  EXPECT_EQ(OutcomeMusic(), std::vector<std::string>{c.Music}) << "played once";
  b.Destroy();
}

INSTANTIATE_TEST_SUITE_P(
    Ends, BattleFightEndMusicTest,
    testing::Values(FightEnd{"ComputersLastUnitFalls", 1, FightEnd::EnemyFalls, -1, kWin},
                    FightEnd{"PlayerSurrenders", 1, FightEnd::PlayerSurrenders, -1, kLose},
                    FightEnd{"ServerNamesOpponent", 2, FightEnd::ServerNamesWinner, 1, kLose},
                    FightEnd{"ServerNamesPlayer", 2, FightEnd::ServerNamesWinner, 0, kWin}),
    [](const testing::TestParamInfo<FightEnd>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace battle_client_test
