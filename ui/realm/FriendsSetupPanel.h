#pragma once
// The friends panel: the list of up to five friends with their presence,
// the selected friend's lord level, duel rank, crest and portrait, and the
// actions on the selection (accept, decline or remove, block, propose a
// duel), the add-friend popup and the confirmation popup. While the friends
// record is being fetched a waiting section spins. The server's answers to
// friend requests are kept per player name (the first answer for a name
// stays until shown) and shown one per frame when no popup is open.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/core/object.h"
#include "quests/shared/AddFriendStatus.h"
#include "ui/framework/GamePanel.h"

namespace engine {
class Texture;
}
namespace engine::ui {
class Button;
class InputField;
class Label;
class TextureWidget;
}  // namespace engine::ui
struct FriendDetails;
struct FriendsDetails;

namespace ZarizadirEzoder {

class DynamicTexture;
class DynamicTextureManager;
class GamePanelManager;

#define FRIENDS_SECTION_TYPE_VALUES(V, A) A(Updating, 0) A(Main, 1)
ENGINE_ENUM(FriendsSectionType, int32_t, FRIENDS_SECTION_TYPE_VALUES)

class FriendsSetupPanel : public GamePanel {
 public:
  static constexpr int32_t ListSize = 5;
  static constexpr int32_t MinNameLength = 3;
  enum class ModalResponse { Cancel, Accept };

  explicit FriendsSetupPanel(GamePanelManager& manager);
  ~FriendsSetupPanel() override;

  void Show(bool fade) override;
  void Hide(bool fade) override;
  void PanelFrameStepUpdate(float deltaTime) override;

  // Keeps the answer for the name unless one already waits for it.
  void SetupForFriendResponse(const std::string& playerName, AddFriendStatus status);
  void Refresh();
  bool IsShowingPopup() const;
  // The values, each written with at least two digits, one after the other.
  static std::string CreateAttributesKey(const std::vector<int32_t>& values);

  FriendsSectionType CurrentSection() const { return m_currentSection; }
  // The friend at the list index (the item's name); -1 or past the list: none.
  void SelectFriend(int32_t index);
  const ::FriendDetails* SelectedFriend() const;
  size_t PendingAnswers() const { return m_friendRequestResults.size(); }
  // The dynamic textures the panel holds for the list's crests.
  size_t ListCrestTextureCount() const;

  // The buttons' handlers (also reached by clicks).
  void OnAddClicked();
  void OnAddConfirmed();
  void OnAcceptClicked();
  void OnRemoveClicked();
  void OnBlockClicked();
  void OnDuelClicked();
  void OnModalAnswer(ModalResponse response);

 private:
  struct ListItem {
    engine::Handle<engine::Transform> Node;
    DynamicTexture* Crest = nullptr;
    std::string CrestKey;
  };
  // One buffer of the selected friend's pictures.
  struct DisplayBuffer {
    DynamicTexture* Crest = nullptr;
    DynamicTexture* Portrait = nullptr;
  };

  void ShowSection(FriendsSectionType section);
  void ShowMainSection();
  void HideMainSection();
  void CloseMainSection();
  void UpdateMainSection();
  void FillList();
  void UpdateSelectionColours();
  void MakeDisplay();
  void AdvanceDisplay();
  void DestroyDisplay();
  void UpdateButtons();
  void ShowAnswer(const std::string& playerName, AddFriendStatus status);
  void ShowNamePopup(bool show);
  void ShowModalPopup(LocalizedStringID title, LocalizedStringID confirm, const std::string& message,
                      std::function<void(ModalResponse)> answer);
  void HideModalPopup();
  void PopupsChanged();
  void ClosePopups();
  void Message(const std::string& text);
  const ::FriendsDetails* Friends() const;
  DynamicTextureManager& Textures() const;
  void DestroyTexture(DynamicTexture*& texture);

  GamePanelManager& m_manager;
  FriendsSectionType m_currentSection = FriendsSectionType::Updating;
  bool m_subscribed = false;
  std::shared_ptr<bool> m_alive;
  bool m_mainShown = false;
  engine::Handle<engine::Transform> m_updatingSection, m_mainSection, m_waitingIcon;
  engine::Handle<engine::Transform> m_nameEntryPopup, m_modalPopup;
  engine::Handle<engine::ui::InputField> m_nameEntry;
  engine::Handle<engine::ui::Button> m_nameConfirm;
  engine::Handle<engine::Transform> m_itemGrid, m_buttonGrid;
  engine::Handle<engine::ui::Button> m_addButton, m_acceptButton, m_removeButton, m_blockButton, m_duelButton;
  engine::Handle<engine::Transform> m_duelLock;
  std::array<ListItem, ListSize> m_items;
  std::shared_ptr<engine::Texture> m_emptyCrestTexture, m_emptyPortraitTexture;
  std::array<engine::Handle<engine::ui::TextureWidget>, 2> m_crestImages, m_portraitImages;
  std::array<DisplayBuffer, 2> m_buffers;
  int32_t m_bufferIndex = 0;
  int64_t m_bufferSwitchTick = 0;
  int32_t m_selectedIndex = -1;
  std::function<void(ModalResponse)> m_modalAnswer;
  tsl::ordered_map<std::string, AddFriendStatus> m_friendRequestResults;
};

}  // namespace ZarizadirEzoder
