/*
 * Makes panels on demand and keeps them in one cache keyed by type. GetPanel drives the rest: it
 * looks in the cache, then for a node in the interface tree, then loads and places a template
 * copy, and at last asks CreatePanel for the object. Placing a member of a group can call GetPanel
 * again for the group, so the two methods recurse into each other. Placing hangs nodes under the
 * roots found by the constructor, so the interface root has to be set before a manager is built.
 */
#include "ui/framework/PanelManager.h"

#include <string_view>

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/physics/collider.h"
#include "engine/ui/sprite.h"
#include "shell/Client.h"
#include "shell/ClientComponent.h"
#include "ui/framework/GamePanelInfo.h"
#include "ui/framework/TransformHelpers.h"

namespace ZarizadirEzoder {

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

// The sprites of the back, confirm and cancel buttons.
bool IsMainPanelButtonSprite(const std::string& name) {
  return name == "RE_menu_button_back" || name == "RE_panel_confirm_button" ||
         name == "RE_panel_cancel_button";
}

// The scale is always set to one, while the position is cleared on request: folders are reset,
// panel nodes keep the position of their template.
void PlaceUnder(engine::Transform& node, engine::Transform& parent, bool resetPosition) {
  node.set_parent(&parent, false);
  if (resetPosition) node.set_local_position({});
  node.set_local_scale(engine::Vector3::one());
}

// Stands in until a real factory is installed; a null panel makes GetPanel return none and cache
// nothing.
class NoSharedPanels final : public ISharedPanelFactory {
 public:
  std::unique_ptr<GamePanel> CreateSharedPanel(GamePanelType, PanelManager&) override { return nullptr; }
};

}  // namespace

ServiceSlot<ISharedPanelFactory>& PanelManager::SharedPanels() {
  // One slot for all managers, built at the first call.
  static ServiceSlot<ISharedPanelFactory> slot(
      std::make_unique<NoSharedPanels>(),
      "No shared panel factory installed: the game menu, options, credits and terms-of-service panels are not made");
  return slot;
}

PanelManager::PanelManager(DynamicTextureManager* dynamicTextureManager)
    : m_dynamicTextureManager(dynamicTextureManager) {
  engine::Transform* root = ClientComponent::UIRoot.get();
  m_modalPanelsRoot = TransformHelpers::FindIncludingInactive(root, ModalPanelsRootName);
  m_nonModalPanelsRoot = TransformHelpers::FindIncludingInactive(root, NonModalPanelsRootName);
}

PanelManager::~PanelManager() = default;

std::unique_ptr<GamePanel> PanelManager::CreatePanel(GamePanelType type) {
  // Every scene with panels offers the game menu, options, credits and terms
  // panels, made by the shared panel factory.
  return SharedPanels()->CreateSharedPanel(type, *this);
}

engine::Transform* PanelManager::LoadPanelMoldex(GamePanelType type) {
  const std::string name = GamePanel::PanelNodeName(type);
  if (name.empty()) return nullptr;
  if (m_missingMoldexes.contains(type)) return nullptr;
  const std::string path =
      std::string("Realm/") + (GamePanelInfo::IsModal(type) ? "ModalPanels/" : "NonModalPanels/") + name;
  auto prefab = engine::Resources::load<engine::Prefab>(path);
  if (!prefab) {
    // Remembered before reporting, so later requests stop at the set without searching or warning
    // again. A failed instantiate is not remembered.
    m_missingMoldexes.insert(type);
    engine::log::warning("Panel {}: no template \"{}\" in the content", engine::EnumNames<GamePanelType>::to_string(type),
                         path);
    return nullptr;
  }
  engine::SceneObject* copy = engine::instantiate(*prefab);
  return copy ? &copy->transform() : nullptr;
}

GamePanel* PanelManager::GetPanel(GamePanelType type) {
  bool wasLoaded = false;
  return GetPanel(type, wasLoaded);
}

GamePanel* PanelManager::FindCachedPanel(GamePanelType type) const {
  auto it = m_panels.find(type);
  return it == m_panels.end() ? nullptr : it->second.get();
}

GamePanel* PanelManager::GetPanel(GamePanelType type, bool& wasLoaded) {
  // Cleared first, so every early return reports that nothing was made.
  wasLoaded = false;
  if (GamePanel* cached = FindCachedPanel(type)) return cached;
  const std::string name = GamePanel::PanelNodeName(type);
  if (name.empty()) return nullptr;
  engine::Transform* node = TransformHelpers::FindIncludingInactive(ClientComponent::UIRoot.get(), name);
  if (!node) {
    node = LoadPanelMoldex(type);
    if (!node) return nullptr;
    // The copy bears the template's name with the engine's "(Clone)"; the
    // panel finds its node by the plain name.
    std::string copyName = node->scene_object()->name();
    // Cuts the last 7 characters: "GameMenuPanel(Clone)", 20 long, becomes 13 long. The length
    // test keeps the subtraction from wrapping below zero on short names; a name without the
    // suffix is kept.
    if (copyName.size() >= kCloneSuffix.size() &&
        std::string_view(copyName).substr(copyName.size() - kCloneSuffix.size()) == kCloneSuffix)
      copyName.resize(copyName.size() - kCloneSuffix.size());
    node->scene_object()->set_name(copyName);
    PlacePanelInHierachy(type, *node);
  }
  std::unique_ptr<GamePanel> panel = CreatePanel(type);
  if (!panel) return nullptr;
  // Taken before the move empties `panel`; the cache owns the object from then on.
  GamePanel* made = panel.get();
  m_panels.insert_or_assign(type, std::move(panel));
  if (engine::Transform* panelNode = made->Transform()) AdjustPanelForSmallScreen(*panelNode);
  wasLoaded = true;
  return made;
}

std::string PanelManager::PanelFolderName(GamePanelType type, GamePanelType& folderPanelType) const {
  // The group wins over the overlay folder, and that over the roots; `folderPanelType` stays None
  // for the last two.
  folderPanelType = GamePanelInfo::GroupPanelOf(type);
  if (folderPanelType != GamePanelType::None) return GamePanel::PanelNodeName(folderPanelType);
  if (GamePanelInfo::IsOverlayPanelType(type)) return OverlayPanelsFolderName;
  const bool modal = GamePanelInfo::IsModal(type);
  // Uses the name of the root actually found, so the comparison in PlacePanelInHierachy matches
  // it.
  if (engine::Transform* root = modal ? m_modalPanelsRoot.get() : m_nonModalPanelsRoot.get())
    return root->scene_object()->name();
  return modal ? ModalPanelsRootName : NonModalPanelsRootName;
}

void PanelManager::PlacePanelInHierachy(GamePanelType type, engine::Transform& node) {
  engine::Transform* root =
      GamePanelInfo::IsModal(type) ? m_modalPanelsRoot.get() : m_nonModalPanelsRoot.get();
  if (!root) {
    engine::log::error("Panel {}: the interface has no \"{}\"; its node stays where it was loaded",
                       engine::EnumNames<GamePanelType>::to_string(type),
                       GamePanelInfo::IsModal(type) ? ModalPanelsRootName : NonModalPanelsRootName);
    return;
  }
  GamePanelType folderPanelType = GamePanelType::None;
  const std::string folderName = PanelFolderName(type, folderPanelType);
  engine::Transform* folder =
      folderName == root->scene_object()->name()
          ? root
          : TransformHelpers::FindIncludingInactive(ClientComponent::UIRoot.get(), folderName);
  if (!folder) {
    // With no group, and the root matched above, this can only be the overlay folder; it is
    // created under the root.
    if (folderPanelType == GamePanelType::None) {
      folder = &engine::SceneObject::create(folderName, root).transform();
    } else if (GamePanel* group = GetPanel(folderPanelType)) {
      folder = group->Transform();
    }
  }
  if (!folder) {
    // A group whose panel cannot be made: its members still get a place.
    engine::log::error("Panel {}: its group {} cannot be made; it is placed under \"{}\"",
                       engine::EnumNames<GamePanelType>::to_string(type),
                       engine::EnumNames<GamePanelType>::to_string(folderPanelType),
                       root->scene_object()->name());
    folder = root;
  }
  // A folder found elsewhere in the interface is moved under this type's root as well.
  if (folder != root) PlaceUnder(*folder, *root, true);
  PlaceUnder(node, *folder, false);
}

void PanelManager::AdjustPanelForSmallScreen(engine::Transform& node) {
  if (!Client::IsSmallScreen()) return;
  const ClientDisplaySetup* display = Client::DisplaySettings();
  const float scale = display ? display->SmallScreenSettings.AdditionalMainPanelButtonsColliderScale
                              : SmallScreenSettings().AdditionalMainPanelButtonsColliderScale;
  // Multiplies in place, so a second pass over one node would compound: a scale of 1.5 would give
  // 2.25. GetPanel runs it once for each panel it makes.
  for (engine::ui::Sprite* sprite : node.scene_object()->find_components_below<engine::ui::Sprite>(true))
    if (IsMainPanelButtonSprite(sprite->sprite_name))
      if (auto* box = sprite->scene_object()->get_component<engine::BoxCollider>())
        box->size = box->size * scale;
}

}  // namespace ZarizadirEzoder
