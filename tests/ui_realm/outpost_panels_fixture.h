/*
 * Puts an outpost event into the realm as state text and lets a test look at what the panels then
 * show, send and draw. SetUp hands the recording compositors to the client services and installs
 * the tuning; a test then builds an event with Event, turns it into text with Record and feeds it
 * through Read. The node lookups all go through Node and answer a missing node with a marker,
 * false or a test failure, while Count and PortraitsInto filter what was recorded.
 */
#pragma once
// The realm interface with the outpost event's record and tuning read from
// state text, a portrait and a crest compositor that record what they draw,
// and the lookups the outpost and player panels' tests share.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/TextReader.h"
#include "engine/core/time.h"
#include "engine/ui/controls.h"
#include "quests/shared/PVPRank.h"
#include "quests/shared/VikingOutpostDetails.h"
#include "shell/Client.h"
#include "shell/ClientServices.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "tuning/BattleSystemSetup.h"

namespace realm_ui_test {

using L = LocalizedStringID;

// Stands in for both compositors and paints nothing: each request is appended in call order. The
// lists are not cleared here, so a test that looks for a redraw has to compare with the size
// before it.
struct RecordingCompositors : ICrestCompositor, IPortraitCompositor {
  struct Draw {
    // Kept as an address to tell textures apart; the attributes beside it are a copy, so later
    // changes by the caller don't alter the record.
    IRenderTexture* Target;
    std::vector<int32_t> Attributes;
  };
  void RenderCrest(IRenderTexture& target, const std::vector<int32_t>& attributes, CrestPreviewType shape) override {
    Crests.push_back({&target, attributes});
    // Pushed together with the crest, so Shapes[i] belongs to Crests[i].
    Shapes.push_back(shape);
  }
  void RenderPortrait(IRenderTexture& target, const std::vector<int32_t>& attributes) override {
    Portraits.push_back({&target, attributes});
  }
  std::vector<Draw> Crests, Portraits;
  std::vector<CrestPreviewType> Shapes;
};

class OutpostUiTest : public RealmUiTest {
 protected:
  void SetUp() override {
    RealmUiTest::SetUp();
    ClientServices::Get().Crests.Use(compositors);
    ClientServices::Get().Portraits.Use(compositors);
    Prepare();
  }
  // The tuning of one outpost map: ships of 250, 600 and 1000 Gold; rewards
  // of 50, 30, 15, 5 and 2 percent.
  void Prepare() {
    auto tuning = std::make_unique<BattleSystemSetup>();
    auto outposts = std::make_unique<BattleSystemSetup::OutpostSetup>();
    outposts->ResourceCap = 100000;
    outposts->RewardPercentages = std::vector<int32_t>{50, 30, 15, 5, 2};
    auto map = std::make_unique<BattleSystemSetup::OutpostSetup::OutpostMapSetup>();
    map->MapName = std::string("Skerry");
    map->ShipCosts = std::vector<int32_t>{250, 600, 1000};
    // An initializer list would have to copy the unique_ptr, so the map is moved in with
    // push_back.
    std::vector<std::unique_ptr<BattleSystemSetup::OutpostSetup::OutpostMapSetup>> maps;
    maps.push_back(std::move(map));
    outposts->MapSetups = std::move(maps);
    tuning->OutpostSettings = std::move(outposts);
    realm->Services.TuningTables.SetBattleSystemSettings(std::move(tuning));
    realm->Services.ForwardPanelRequests = true;
  }
  void Read(const std::string& sections) {
    // The closing line is added here, so sections must end with a line break of their own, as
    // Record's text does; otherwise the "a" would join their last line.
    StringTextReader reader(sections + "a\n");
    realm->State.DeserializeState(reader);
  }
  // The record as the server writes it.
  static std::string Record(const VikingOutpostDetails& details) { return "R\n" + details.Serialize() + "\n"; }
  static std::vector<VikingOutpostPlayerDetails> Players(const std::vector<std::pair<std::string, int32_t>>& entries) {
    std::vector<VikingOutpostPlayerDetails> players;
    for (const auto& [name, count] : entries) {
      // The entries keep their order and duplicates, and the name is filled in after construction.
      players.emplace_back(nullptr, count);
      players.back().Name = name;
    }
    return players;
  }
  // An event that ends `seconds` from now.
  static VikingOutpostDetails Event(int32_t seconds, bool hasTicket, bool available,
                                    const std::vector<VikingOutpostPlayerDetails>* players = nullptr,
                                    std::unique_ptr<VikingOutpostDetails> previous = nullptr,
                                    const VorudizovEdade::ConstructionCost& shipment =
                                        VorudizovEdade::ConstructionCost(0, 10, 20, 0, 0, 0, 0)) {
    // The end is an absolute time in whole seconds: at 1000, an argument of 60 gives 1060 and -5
    // gives 995, an event already over.
    return VikingOutpostDetails(0, players, shipment, hasTicket, available,
                                static_cast<int32_t>(engine::Time::unix_seconds()) + seconds, std::move(previous));
  }

  engine::Transform* Node(GamePanel& panel, const std::string& path) {
    return TransformHelpers::FindIncludingInactive(panel.Transform(), path);
  }
  std::string Text(GamePanel& panel, const std::string& path) {
    engine::Transform* found = Node(panel, path);
    const auto* label = found ? found->scene_object()->get_component<engine::ui::Label>() : nullptr;
    // The marker names the path in a failed comparison and can't be confused with a label that is
    // empty.
    return label ? label->text : "<no label " + path + ">";
  }
  bool Shown(GamePanel& panel, const std::string& path) {
    engine::Transform* found = Node(panel, path);
    // Reads the node's own flag only, so a node under a hidden parent can still count as shown.
    return found && found->scene_object()->self_active();
  }
  bool Enabled(GamePanel& panel, const std::string& path) {
    engine::Transform* found = Node(panel, path);
    auto* button = found ? found->scene_object()->get_component<engine::ui::Button>() : nullptr;
    // False also when the node or its button is missing, so a test expecting false should know
    // that the button exists.
    return button && button->is_enabled();
  }
  void Click(GamePanel& panel, const std::string& path) {
    engine::Transform* found = Node(panel, path);
    // A failed assertion leaves only this method; the calling test runs on.
    ASSERT_NE(found, nullptr) << path;
    found->scene_object()->get_component<UIButtonClick>()->Execute();
  }
  int Count(const std::string& prefix) const {
    // Matches at the start of a line only: with "StartMission;1" and "StartMission;12" sent, the
    // prefix "StartMission;1" counts 2.
    return static_cast<int>(std::count_if(Lines().begin(), Lines().end(),
                                          [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
  }
  std::string AllLines() const {
    std::string all;
    for (const auto& line : Lines()) all += line + " | ";
    return all;
  }
  const std::vector<std::string>& Messages() const { return realm->Services.Messages; }
  static std::string Tr(L id) { return std::string(Client::Instance().LanguageManager().GetLocalizedString(id)); }
  template <class P>
  P* Panel(T type) {
    return panels->FindCachedPanelAs<P>(type);
  }

  // The portraits drawn into the texture.
  std::vector<std::vector<int32_t>> PortraitsInto(const IRenderTexture* texture) const {
    // Drawing order is kept, so the last entry is the newest portrait; a null texture or one never
    // drawn into gives an empty list.
    std::vector<std::vector<int32_t>> drawn;
    for (const auto& draw : compositors.Portraits)
      if (draw.Target == texture) drawn.push_back(draw.Attributes);
    return drawn;
  }

  RecordingCompositors compositors;
};

}  // namespace realm_ui_test
