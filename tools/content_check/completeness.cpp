#include "tools/content_check/completeness.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/enum_names.h"
#include "engine/core/required_resource.h"
#include "engine/core/resources.h"
#include "battle/client/BattleInfoPanels.h"
#include "engine/render/material.h"
#include "engine/ui/atlas.h"
#include "realm/model/GridCell.h"
#include "tuning/ArtifactTypeInfo.h"
#include "tuning/SkillTypeInfo.h"
#include "tuning/UnitTypeInfo.h"
#include "ui/realm/CellProgressStrip.h"
#include "ui/realm/IconTypeInfo.h"
#include "ui/realm/SelectionOptionsPanel.h"

namespace fs = std::filesystem;

namespace ZarizadirEzoder::content_check {

namespace {

// The atlases the tables' sprites are drawn from: the realm's icons (cell
// icons, option buttons, the progress strip, the church's relics), the
// battle interface, and the shared panel atlas of the large portraits.
constexpr const char* kRealmIcons = "AtlasAndFontMoldexs/RE_2DUIIconAtlas";
constexpr const char* kBattleInterface = "AtlasAndFontMoldexs/BA_2DUIBattleAtlas";
constexpr const char* kPanels = "AtlasAndFontMoldexs/UI_Atlas";

// The resources an option's cost or a tribute is paid in.
constexpr std::array kCostResources{ResourceType::Gold, ResourceType::Silver, ResourceType::Food,
                                    ResourceType::Stone, ResourceType::Wood};

class Requests {
 public:
  void Sprite(const char* atlas, const std::string& name, std::string asker) {
    if (name.empty()) return;
    const std::string table = asker.substr(0, asker.find(" ("));
    if (!m_seen.insert({table, atlas, name}).second) return;
    m_list.push_back({NameRequest::Kind::Sprite, atlas, name, std::move(asker), nullptr});
  }
  void Sprite(const char* atlas, const std::optional<std::string>& name, std::string asker) {
    if (name) Sprite(atlas, *name, std::move(asker));
  }
  std::vector<NameRequest> Take() { return std::move(m_list); }
  std::vector<NameRequest>& List() { return m_list; }

 private:
  std::set<std::tuple<std::string, std::string, std::string>> m_seen;
  std::vector<NameRequest> m_list;
};

template <class E>
std::string Named(const char* where, E value) {
  return std::string(where) + " (" + std::string(engine::EnumNames<E>::type_name()) + "::" +
         std::string(engine::EnumNames<E>::name(value)) + ")";
}

void IconTable(Requests& r) {
  for (const auto& entry : engine::EnumNames<::IconType>::entries())
    r.Sprite(kRealmIcons, IconTypeInfo::GetIconSpriteName(entry.value), Named("ui/realm/IconTypeInfo.cpp", entry.value));
}

void OptionButtons(Requests& r) {
  using BT = SelectionOptionsButtonType;
  for (const auto& entry : engine::EnumNames<BT>::entries()) {
    if (entry.value == BT::Complete) {
      for (ResourceType cost : kCostResources)
        r.Sprite(kRealmIcons, SelectedCellOptionsButton::ButtonTypeSpriteName(entry.value, cost),
                 Named("ui/realm/SelectionOptionsPanel.cpp", entry.value));
      continue;
    }
    r.Sprite(kRealmIcons, SelectedCellOptionsButton::ButtonTypeSpriteName(entry.value, ResourceType::Gold),
             Named("ui/realm/SelectionOptionsPanel.cpp", entry.value));
  }
  // The cost's own resource beside the button's icon: the strip's resource
  // sprite names.
  for (ResourceType cost : kCostResources)
    r.Sprite(kRealmIcons, ProgressResourceSpriteName(cost), Named("ui/realm/SelectionOptionsPanel.cpp", cost));
}

void ProgressStrip(Requests& r) {
  const char* where = "ui/realm/CellProgressStrip.cpp";
  for (const auto& entry : engine::EnumNames<GameTimerType>::entries())
    for (bool rushed : {false, true})
      for (bool winter : {false, true}) {
        std::string left, right;
        CellProgress::GetProgressIconNames(left, right, entry.value, rushed, winter);
        r.Sprite(kRealmIcons, left, Named(where, entry.value));
        r.Sprite(kRealmIcons, right, Named(where, entry.value));
      }
  for (const auto& entry : engine::EnumNames<VorudizovEdade::MobileType>::entries())
    r.Sprite(kRealmIcons, ProgressIconSpriteName(CellProgress::GetCenterIcon(entry.value)), Named(where, entry.value));
  // The centre icon of a cell: the icon named as its type.
  VorudizovEdade::GridCell cell(0, 0, nullptr, nullptr);
  for (const auto& entry : engine::EnumNames<::GridCellType>::entries()) {
    cell.CellType = entry.value;
    r.Sprite(kRealmIcons, CellProgress::CellIconSpriteName(cell), Named(where, entry.value));
  }
  // The centre icons of a ruin, a burst dam, a water cell and the outpost.
  for (::IconType icon : {::IconType::VikingBarracks, ::IconType::DamBurst, ::IconType::BuildingRuin,
                          ::IconType::WaterSource, ::IconType::Ice, ::IconType::Water})
    r.Sprite(kRealmIcons, ProgressIconSpriteName(icon), Named(where, icon));
}

void Skills(Requests& r) {
  for (const auto& entry : engine::EnumNames<SkillType>::entries()) {
    r.Sprite(kBattleInterface, SkillTypeInfo::BattleSpriteName(entry.value), Named("tuning/SkillTypeInfo.cpp", entry.value));
    for (bool armySetup : {false, true})
      r.Sprite(kRealmIcons, SkillTypeInfo::RealmSpriteName(entry.value, armySetup),
               Named("tuning/SkillTypeInfo.cpp", entry.value));
  }
}

void Portraits(Requests& r) {
  for (const auto& entry : engine::EnumNames<UnitType>::entries()) {
    for (bool premium : {false, true})
      r.Sprite(kPanels, UnitTypeInfo::GetPortraitSpriteName(entry.value, premium),
               Named("tuning/UnitTypeInfo.cpp", entry.value));
    const std::optional<std::string> small = UnitTypeInfo::GetSmallPortraitSpriteName(entry.value);
    r.Sprite(kRealmIcons, small, Named("tuning/UnitTypeInfo.cpp", entry.value));
    // The battle draws the same portrait from its own atlas, "RE_" made "BA_".
    if (small && small->rfind("RE_", 0) == 0)
      r.Sprite(kBattleInterface, "BA_" + small->substr(3), Named("battle/client/UnitBattlePanels.cpp", entry.value));
  }
}

void Relics(Requests& r) {
  for (const auto& entry : engine::EnumNames<ArtifactType>::entries())
    r.Sprite(kRealmIcons, ArtifactTypeInfo::GetArtifactSpriteName(entry.value), Named("tuning/ArtifactTypeInfo.cpp", entry.value));
}

bool RequiredPresent(const NameRequest& request) {
  for (const engine::RequiredResource* required : engine::RequiredResource::all())
    if (required->path() == request.name) return required->present();
  return false;
}

bool MaterialPresent(const NameRequest& request) { return engine::Resources::exists<engine::Material>(request.name); }

void FixedResources(Requests& r) {
  for (const engine::RequiredResource* required : engine::RequiredResource::all())
    r.List().push_back({NameRequest::Kind::Resource, "", std::string(required->path()),
                        "engine::RequiredResource (" + std::string(required->what()) + ")", &RequiredPresent});
  // Resources the client does without, but draws worse without.
  r.List().push_back({NameRequest::Kind::Resource, "", PlayersInfoPanel::CrestBannerMaterial,
                      "battle/client/BattleInfoPanels.cpp (the crest banner material)", &MaterialPresent});
}

// ---- the content's own names ------------------------------------------------------------

using Json = nlohmann::ordered_json;

bool ReadJson(const fs::path& file, Json& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  out = Json::parse(in, nullptr, /*allow_exceptions=*/false);
  return !out.is_discarded();
}

std::string AssetOf(const Json& fields, const char* key) {
  auto it = fields.find(key);
  if (it == fields.end() || !it->is_object()) return "";
  auto asset = it->find("asset");
  return asset != it->end() && asset->is_string() ? asset->get<std::string>() : "";
}

std::string StringOf(const Json& fields, const char* key) {
  auto it = fields.find(key);
  return it != fields.end() && it->is_string() ? it->get<std::string>() : "";
}

struct ContentScan {
  fs::path resources;
  Requests& requests;

  // The atlas the root sprite of a prefab draws from ("" when none).
  std::string PrefabRootAtlas(const std::string& prefab) {
    Json doc;
    if (!ReadJson(resources / (prefab + ".prefab.json"), doc) || !doc.is_object()) return "";
    auto root = doc.find("root");
    if (root == doc.end() || !root->is_object()) return "";
    auto components = root->find("components");
    if (components == root->end() || !components->is_array()) return "";
    for (const Json& c : *components)
      if (c.is_object() && StringOf(c, "type") == "ui::Sprite" && c.contains("fields") && c["fields"].is_object())
        return AssetOf(c["fields"], "atlas");
    return "";
  }

  void Node(const Json& node, const std::string& file, const std::string& path) {
    if (!node.is_object()) return;
    const std::string here = path + "/" + StringOf(node, "name");
    if (auto components = node.find("components"); components != node.end() && components->is_array())
      for (const Json& c : *components) {
        if (!c.is_object() || StringOf(c, "type") != "ui::Sprite") continue;
        auto fields = c.find("fields");
        if (fields == c.end() || !fields->is_object()) continue;
        const std::string atlas = AssetOf(*fields, "atlas");
        const std::string sprite = StringOf(*fields, "sprite_name");
        if (!atlas.empty()) requests.Sprite(atlas.c_str(), sprite, file + " (" + here + ")");
      }
    // An instance naming another sprite of its prefab's root.
    if (auto prefab = node.find("prefab"); prefab != node.end() && prefab->is_string())
      if (auto fields = node.find("fields"); fields != node.end() && fields->is_object())
        if (auto sprite = fields->find("ui::Sprite"); sprite != fields->end() && sprite->is_object()) {
          std::string atlas = AssetOf(*sprite, "atlas");
          if (atlas.empty()) atlas = PrefabRootAtlas(prefab->get<std::string>());
          if (!atlas.empty()) requests.Sprite(atlas.c_str(), StringOf(*sprite, "sprite_name"), file + " (" + here + ")");
        }
    for (const char* key : {"children", "objects"})
      if (auto children = node.find(key); children != node.end() && children->is_array())
        for (const Json& child : *children) Node(child, file, here);
  }

  void File(const fs::path& file, const std::string& label) {
    Json doc;
    if (!ReadJson(file, doc) || !doc.is_object()) return;  // the strict check reports unreadable files
    const std::string name = file.filename().string();
    if (name.ends_with(".font.json")) {
      if (auto symbols = doc.find("symbols"); symbols != doc.end() && symbols->is_array())
        for (const Json& s : *symbols)
          if (s.is_object() && !StringOf(s, "atlas").empty())
            requests.Sprite(StringOf(s, "atlas").c_str(), StringOf(s, "sprite"),
                            label + " (symbol " + StringOf(s, "sequence") + ")");
      return;
    }
    if (auto root = doc.find("root"); root != doc.end()) Node(*root, label, "");
    if (auto objects = doc.find("objects"); objects != doc.end() && objects->is_array())
      for (const Json& object : *objects) Node(object, label, "");
  }
};

}  // namespace

std::string TableOf(const NameRequest& request) { return request.asker.substr(0, request.asker.find(" (")); }

std::vector<NameRequest> CodeNameRequests() {
  Requests r;
  IconTable(r);
  OptionButtons(r);
  ProgressStrip(r);
  Skills(r);
  Portraits(r);
  Relics(r);
  FixedResources(r);
  return r.Take();
}

std::vector<NameRequest> ContentNameRequests(const fs::path& content_root) {
  Requests r;
  ContentScan scan{content_root / "resources", r};
  std::vector<std::pair<fs::path, std::string>> files;
  for (const char* folder : {"resources", "scenes"}) {
    std::error_code ec;
    const fs::path base = content_root / folder;
    if (!fs::is_directory(base, ec)) continue;
    for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (it->is_regular_file(ec) &&
          (name.ends_with(".prefab.json") || name.ends_with(".scene.json") || name.ends_with(".font.json")))
        files.emplace_back(it->path(), fs::relative(it->path(), content_root, ec).generic_string());
    }
  }
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  for (const auto& [path, label] : files) scan.File(path, label);
  return r.Take();
}

std::vector<std::string> MissingNames(const std::vector<NameRequest>& requests) {
  std::vector<std::string> missing;
  for (const NameRequest& request : requests) {
    if (request.kind == NameRequest::Kind::Resource) {
      if (!request.present || !request.present(request))
        missing.push_back(request.asker + ": resource \"" + request.name + "\" is missing");
      continue;
    }
    auto atlas = engine::Resources::load<engine::ui::Atlas>(request.container);
    if (!atlas) {
      missing.push_back(request.asker + ": sprite \"" + request.name + "\": atlas " + request.container +
                        " does not load");
      continue;
    }
    if (atlas->sprite(request.name)) continue;
    std::string line = request.asker + ": sprite \"" + request.name + "\" is not in atlas " + request.container;
    // A name that differs only in case draws nothing as well, but says why.
    for (const auto& [name, sprite] : atlas->sprites())
      if (name.size() == request.name.size() &&
          std::equal(name.begin(), name.end(), request.name.begin(),
                     [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                 std::tolower(static_cast<unsigned char>(b)); })) {
        line += " (it holds \"" + name + "\", which differs in case)";
        break;
      }
    missing.push_back(std::move(line));
  }
  return missing;
}

}  // namespace ZarizadirEzoder::content_check
