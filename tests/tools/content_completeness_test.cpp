// The completeness check's name lists: the code's tables ask for what the
// client draws, a content tree that holds all of it but one icon is told
// exactly that one, and the content's own widgets are read with their files.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/resources.h"
#include "engine/testing/scratch_dir.h"
#include "tools/content_check/completeness.h"

namespace cc = ZarizadirEzoder::content_check;
using Kind = cc::NameRequest::Kind;

namespace {

bool Asks(const std::vector<cc::NameRequest>& requests, const std::string& atlas, const std::string& name,
          const std::string& asker) {
  return std::any_of(requests.begin(), requests.end(), [&](const cc::NameRequest& r) {
    return r.kind == Kind::Sprite && r.container == atlas && r.name == name && r.asker == asker;
  });
}

std::vector<cc::NameRequest> Sprites(std::vector<cc::NameRequest> requests) {
  std::erase_if(requests, [](const cc::NameRequest& r) { return r.kind != Kind::Sprite; });
  return requests;
}

class ResourcesGuard {
 public:
  ~ResourcesGuard() { engine::Resources::shutdown(); }
};

}  // namespace

TEST(ContentCompleteness, CodeTablesAskForWhatTheClientDraws) {
  const std::vector<cc::NameRequest> requests = cc::CodeNameRequests();
  const std::string icons = "AtlasAndFontMoldexs/RE_2DUIIconAtlas";
  struct Row {
    std::string atlas, name, asker;
  };
  const Row rows[] = {
      {icons, "RE_icon_tick", "ui/realm/IconTypeInfo.cpp (IconType::Tick)"},
      {icons, "pathArrow", "ui/realm/IconTypeInfo.cpp (IconType::ConnectPath)"},
      {icons, "RE_icon_connect", "ui/realm/SelectionOptionsPanel.cpp (SelectionOptionsButtonType::Connect)"},
      // Completing is paid in any of the resources: one icon per resource.
      {icons, "RE_resource_stone", "ui/realm/SelectionOptionsPanel.cpp (SelectionOptionsButtonType::Complete)"},
      {icons, "RE_resource_wood", "ui/realm/SelectionOptionsPanel.cpp (SelectionOptionsButtonType::Complete)"},
      // The progress strip draws icons named as the icon types, a cell its
      // own type's.
      {icons, "Silver", "ui/realm/CellProgressStrip.cpp (GameTimerType::BuyingSheep)"},
      {icons, "RushedFelling", "ui/realm/CellProgressStrip.cpp (GameTimerType::TreesBeingFelled)"},
      {icons, "Bridge", "ui/realm/CellProgressStrip.cpp (GridCellType::Bridge)"},
  };
  for (const Row& row : rows) EXPECT_TRUE(Asks(requests, row.atlas, row.name, row.asker)) << row.name << " / " << row.asker;
  // Empty names (no icon) are no request; a table asks for a name once.
  std::set<std::tuple<std::string, std::string, std::string>> seen;
  for (const cc::NameRequest& r : requests) {
    EXPECT_FALSE(r.name.empty()) << r.asker;
    EXPECT_TRUE(seen.insert({cc::TableOf(r), r.container, r.name}).second) << r.name << " twice from " << r.asker;
  }
  // The resources the code loads by fixed paths are asked for too.
  EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const cc::NameRequest& r) {
    return r.kind == Kind::Resource && r.name == "Battle/AllAnims/greataxe_idle_breathe";
  }));
}

TEST(ContentCompleteness, AContentHoldingEverySpriteButOneIsToldThatOne) {
  const std::vector<cc::NameRequest> requests = Sprites(cc::CodeNameRequests());
  ASSERT_FALSE(requests.empty());
  // Atlases holding every name asked of them, except the Tick icon.
  std::map<std::string, std::set<std::string>> atlases;
  for (const cc::NameRequest& r : requests)
    if (r.name != "RE_icon_tick") atlases[r.container].insert(r.name);
  engine::testing::ScratchDir dir("content_completeness");
  for (const auto& [atlas, names] : atlases) {
    nlohmann::json doc = {{"format", "engine.atlas/1"}, {"sprites", nlohmann::json::array()}};
    for (const std::string& name : names) doc["sprites"].push_back({{"name", name}, {"rect", {0, 0, 4, 4}}});
    const auto file = dir / "resources" / (atlas + ".atlas.json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << doc.dump();
  }
  ResourcesGuard guard;
  engine::Resources::init(dir.path());
  const std::vector<std::string> missing = cc::MissingNames(requests);
  ASSERT_FALSE(missing.empty());
  for (const std::string& line : missing) EXPECT_NE(line.find("sprite \"RE_icon_tick\" is not in atlas"), std::string::npos) << line;
  EXPECT_TRUE(std::any_of(missing.begin(), missing.end(), [](const std::string& line) {
    return line.starts_with("ui/realm/IconTypeInfo.cpp (IconType::Tick): ");
  }));
}

TEST(ContentCompleteness, TheContentsOwnSpritesAreCheckedWithTheirFiles) {
  const std::filesystem::path root = "tests/fixtures/missing_icon";
  const std::vector<cc::NameRequest> requests = cc::ContentNameRequests(root);
  // The badge's root, its named children, and the holder's instance that
  // names another sprite of the badge's atlas; a sprite without a name and
  // an instance that keeps the badge's sprite ask for nothing of their own.
  EXPECT_TRUE(Asks(requests, "UI/Icons", "RE_icon_here", "resources/UI/Badge.prefab.json (/Badge)"));
  EXPECT_TRUE(Asks(requests, "UI/Icons", "RE_icon_elsewhere", "resources/UI/Holder.prefab.json (/Holder/Renamed)"));
  EXPECT_EQ(requests.size(), 4u);

  ResourcesGuard guard;
  engine::Resources::init(root);
  const std::vector<std::string> missing = cc::MissingNames(requests);
  const std::vector<std::string> expected = {
      "resources/UI/Badge.prefab.json (/Badge/Gone): sprite \"RE_icon_gone\" is not in atlas UI/Icons",
      "resources/UI/Badge.prefab.json (/Badge/Cased): sprite \"re_icon_here\" is not in atlas UI/Icons (it holds "
      "\"RE_icon_here\", which differs in case)",
      "resources/UI/Holder.prefab.json (/Holder/Renamed): sprite \"RE_icon_elsewhere\" is not in atlas UI/Icons",
  };
  EXPECT_EQ(missing, expected);
}

// The model nodes the displays look up are asked of every model of the
// catalogue's tables, each the way its display looks: the castle's gate
// pieces only among the model's own children, the gatehouse's anywhere
// below. The waterfalls' settings are checked for an effect that loads and
// a marker group per pool depth.
TEST(ContentCompleteness, AModelMissingANodeAndEmptyParticleSettingsAreNamed) {
  const std::filesystem::path root = "tests/fixtures/missing_node";
  ResourcesGuard guard;
  engine::Resources::init(root);
  const std::vector<cc::NameRequest> nodes = cc::ModelNodeRequests();
  auto asks = [&](const std::string& model, const std::string& node) {
    return std::any_of(nodes.begin(), nodes.end(), [&](const cc::NameRequest& r) {
      return r.kind == Kind::ModelNode && r.container == model && r.name == node;
    });
  };
  EXPECT_TRUE(asks("Realm/OnDemand/HQ/Summer/RE_keep_a", "RE_keep_gate_high"));
  EXPECT_TRUE(asks("Realm/OnDemand/HQ/Summer/RE_keep_b", "RE_keep_gate_mid"));
  EXPECT_TRUE(asks("Realm/OnDemand/HQ/Winter/RE_gate", "RE_wall_gatehouse_low"));
  EXPECT_TRUE(asks("Battle/Banners/BA_banner_a", "BA_banner_flag"));
  EXPECT_EQ(std::count_if(nodes.begin(), nodes.end(), [](const cc::NameRequest& r) { return r.kind == Kind::ModelNode; }),
            10)
      << "two gate pieces of two castles, two gatehouse pieces, four banner nodes";
  const std::vector<std::string> missing = cc::MissingNames(nodes);
  const std::vector<std::string> expected = {
      "realm/display/ClientCastleDisplay.cpp (CastleModelTiers): node \"RE_keep_gate_mid\" is not in model "
      "Realm/OnDemand/HQ/Summer/RE_keep_b",
      // A unit's banner finds its nodes among the template's own children.
      "battle/view/UnitView.cpp (ClientBattleSetup::BannerSwordLeftLightMoldex): node \"BA_banner_pennant02\" is not "
      "in model Battle/Banners/BA_banner_a",
      // A banner template the settings leave empty draws no banner.
      "battle/view/UnitView.cpp (ClientBattleSetup::BannerSwordLeftDarkMoldex): setting BannerSwordLeftDarkMoldex of "
      "Battle/ClientBattleSettings is empty or names no model that loads",
  };
  for (const std::string& line : expected)
    EXPECT_NE(std::find(missing.begin(), missing.end(), line), missing.end()) << line;
  EXPECT_EQ(missing.size(), 2u + 23u) << "the castle, the banner's pennant, the 23 empty banner templates";

  std::vector<cc::NameRequest> settings = cc::CodeNameRequests();
  std::erase_if(settings, [](const cc::NameRequest& r) {
    return r.kind != Kind::Setting || r.container != "Realm/ClientWaterfallParticlesSettings";
  });
  const std::vector<std::string> waterfalls = {
      "render/scene/ReferencePositions.cpp (the waterfalls' splash): setting WaterfallParticle of "
      "Realm/ClientWaterfallParticlesSettings is empty or names no effect that loads",
      "render/scene/ReferencePositions.cpp (the waterfalls' splash markers): setting WaterfallParticlesRef of "
      "Realm/ClientWaterfallParticlesSettings \"RE_particle_Straight\" has no group \"RE_water_lv05\"",
  };
  EXPECT_EQ(cc::MissingNames(settings), waterfalls);
}
