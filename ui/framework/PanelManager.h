#pragma once
// The base of the panel managers (the realm's and the login scene's). It
// owns the panel objects, one per panel type, and makes a panel on its first
// request: it finds the panel's node under the interface root or loads the
// node from its stored template ("Realm/ModalPanels/<node name>" or
// "Realm/NonModalPanels/<node name>"), places a loaded node in the interface
// tree (group members under their group panel's node, made first when
// needed; overlay panels under "OverlayPanels(Layer Vistra2)"; the rest
// under the modal or the non-modal root), creates the panel object of the
// type's class and fits its node to small screens. A panel, once made, lives
// in the cache until the scene ends.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/core/object.h"
#include "shell/ServiceSlot.h"
#include "shell/TermsOfServiceSelectionType.h"
#include "ui/framework/GamePanel.h"
#include "ui/framework/GamePanelType.h"
#include "ui/framework/SharedPanelFactory.h"

namespace ZarizadirEzoder {

class DynamicTextureManager;
class IPanelRealm;

class PanelManager {
 public:
  static constexpr const char* ModalPanelsRootName = "ModalPanels";
  static constexpr const char* NonModalPanelsRootName = "NonModalPanels";
  static constexpr const char* OverlayPanelsFolderName = "OverlayPanels(Layer Vistra2)";

  // Looks the two roots up under the interface root (inactive nodes included).
  explicit PanelManager(DynamicTextureManager* dynamicTextureManager);
  virtual ~PanelManager();
  PanelManager(const PanelManager&) = delete;
  PanelManager& operator=(const PanelManager&) = delete;

  // The last modal type the realm's manager saw hiding; reads
  // SetupsPanelGroupPanel until one has.
  GamePanelType PreviousPanelType() const { return m_previousPanelType; }
  void SetPreviousPanelType(GamePanelType type) { m_previousPanelType = type; }

  virtual void HideAllPanels() = 0;
  virtual void HideCurrentPanel(bool toOpenAnother) = 0;
  virtual void ShowGameOptionsPanel() = 0;
  virtual bool AreOptionsPanelsVisible() const = 0;
  virtual void ShowTermsOfServicePanel(const std::vector<TermsOfServiceSelectionType>& documents) = 0;
  virtual void ShowGameMenuPanel() = 0;
  virtual void ShowCreditsPanel() = 0;
  virtual void OnAcceptTermsAndConditions() {}
  virtual void OnExitTermsAndConditions() {}
  // Hides the current panel and shows the one hidden before it again (the
  // realm's manager); other managers just hide the current one.
  virtual void ShowPreviousPanel() { HideCurrentPanel(false); }
  // The panel object of the type's class; none for a type this manager
  // makes no panel for. The base makes the shared panels (SharedPanels()).
  virtual std::unique_ptr<GamePanel> CreatePanel(GamePanelType type);
  // The factory of the panels every scene with panels offers whose classes
  // live above the framework; without one installed no such panel is made
  // (said once in the log).
  static ServiceSlot<ISharedPanelFactory>& SharedPanels();
  // Loads the stored template of the type and makes one copy of it (at the
  // root of the active scene); none when there is no template.
  virtual engine::Transform* LoadPanelMoldex(GamePanelType type);
  // The realm's side of this manager; none except for the realm's manager.
  virtual IPanelRealm* PanelRealm() { return nullptr; }

  // The cached panel of the type, made first when needed; none when the
  // type's node can be neither found nor loaded, or no panel is made for
  // the type (nothing is cached then, so the next request tries again).
  GamePanel* GetPanel(GamePanelType type);
  // The same; wasLoaded tells whether this call made the panel (true once
  // per type).
  GamePanel* GetPanel(GamePanelType type, bool& wasLoaded);
  // The cached panel, without making one.
  GamePanel* FindCachedPanel(GamePanelType type) const;
  // GetPanel and FindCachedPanel as the panel class the caller expects of
  // the type; none as well when the type's panel is of another class (a
  // manager may make any class for a type).
  template <class P>
  P* GetPanelAs(GamePanelType type) {
    return dynamic_cast<P*>(GetPanel(type));
  }
  template <class P>
  P* FindCachedPanelAs(GamePanelType type) const {
    return dynamic_cast<P*>(FindCachedPanel(type));
  }
  const tsl::ordered_map<GamePanelType, std::unique_ptr<GamePanel>>& Panels() const { return m_panels; }

  // Places a loaded node under its folder (see above).
  void PlacePanelInHierachy(GamePanelType type, engine::Transform& node);
  // The name of the folder node of a type, and the group panel type whose
  // node that folder is (None for the overlay folder and the roots).
  std::string PanelFolderName(GamePanelType type, GamePanelType& folderPanelType) const;
  // On a small screen, the back, confirm and cancel buttons below the node
  // get larger touch areas.
  static void AdjustPanelForSmallScreen(engine::Transform& node);

  engine::Transform* ModalPanelsRoot() const { return m_modalPanelsRoot.get(); }
  // The scene's manager of render textures the panels draw into; may be none.
  DynamicTextureManager* DynamicTextures() const { return m_dynamicTextureManager; }
  engine::Transform* NonModalPanelsRoot() const { return m_nonModalPanelsRoot.get(); }

 protected:
  DynamicTextureManager* m_dynamicTextureManager;
  tsl::ordered_map<GamePanelType, std::unique_ptr<GamePanel>> m_panels;
  engine::Handle<engine::Transform> m_modalPanelsRoot;
  engine::Handle<engine::Transform> m_nonModalPanelsRoot;

 private:
  GamePanelType m_previousPanelType = GamePanelType::SetupsPanelGroupPanel;
  // The types whose stored template is not in the content: the content does
  // not change while the client runs, so each is looked for (and reported)
  // once.
  std::set<GamePanelType> m_missingMoldexes;
};

}  // namespace ZarizadirEzoder
