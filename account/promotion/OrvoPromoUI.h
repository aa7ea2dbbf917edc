#pragma once
// The two places that show the cross-promotion: the launch button (one ad's
// icon; a tap opens the carousel at that ad and moves the icon on) and the
// full-screen placement with its carousel, a strip of three pages (previous,
// current and next ad) that swipes, with arrows, page dots, a store button
// and a close button.
//
// The launch button registers nothing when it is enabled, so in this client
// neither placement ever receives ads; what follows is what they do when the
// component hands them some.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "account/promotion/OrvoPromo.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/ui/label.h"
#include "engine/ui/events.h"
#include "engine/ui/atlas.h"
#include "engine/ui/sprite.h"

namespace ZarizadirEzoder {

// Clicks reach the placements through the toolkit's buttons on the objects
// named by their fields (m_Content for the launch button, the arrows, the
// store and close buttons), bound once when the placement is first enabled.

class OrvoPromoUI_LaunchButton : public engine::Behaviour {
 public:
  engine::Handle<engine::SceneObject> m_Content;
  engine::Handle<engine::ui::TextureWidget> m_IconImage;

  template <class V>
  void visit(V& v) {
    v("m_Content", m_Content);
    v("m_IconImage", m_IconImage);
  }

  bool IsShowing() const;
  void TryActivateLaunchButton(const OrvoPromoIconConfig& config, const std::vector<OrvoPromoAd>& ads);
  void TryShow();
  void LaunchButtonClicked();

  int32_t CurrentAd() const { return m_currentAd; }
  int32_t ImpressionCount() const { return m_impressionCount; }

  void on_enable() override;
  void on_disable() override;

 private:
  void ReleaseIcon();

  std::optional<OrvoPromoIconConfig> m_config;
  std::vector<OrvoPromoAd> m_ads;
  int32_t m_currentAd = 0;
  int32_t m_impressionCount = 0;
  bool m_bound = false;
};

class OrvoPromoUI_FullScreenView;

class OrvoPromoUI_FullScreenPlacement : public engine::Behaviour {
 public:
  engine::Handle<OrvoPromoUI_FullScreenView> m_FullScreenView;
  engine::Handle<engine::SceneObject> m_closeButton;

  template <class V>
  void visit(V& v) {
    v("m_FullScreenView", m_FullScreenView);
    v("m_closeButton", m_closeButton);
  }

  bool IsShowing() const;
  void Show(const std::vector<OrvoPromoAd>& ads, int32_t firstAdIndex, const std::optional<std::string>& text);
  void CloseButtonClicked();

  void on_create() override;
  void on_enable() override;
  void on_update() override;
  void on_destroy() override;

 private:
  bool m_bound = false;
};

// The carousel. Positions are normalised along the strip: 0, 0.5 and 1 are
// pages 1, 2 and 3; page 2 always shows the current ad. The view reads its
// own drags (a pointer handler on its object) and lays the strip out itself.
class OrvoPromoUI_FullScreenView : public engine::Behaviour, public engine::ui::PointerHandler {
 public:
  static constexpr float PageStep = 0.5f;
  // One sixth of the strip: a drag at least this long turns the page.
  static constexpr float SwipeThreshold = 0.16665f;
  static constexpr float SnapWindow = 0.33335f;
  static constexpr float DockAccuracy = 0.0001f;
  static constexpr float SecondsPerStrip = 0.25f;
  static constexpr const char* DefaultButtonText = "PLAY FOR FREE";

  engine::Handle<engine::ui::TextureWidget> m_ImagePrev, m_Image, m_ImageNext;
  engine::Handle<engine::Transform> m_pipHorizontalGroup;
  float m_pipSpacing = 12;
  std::string m_emptyPip, m_fullPip;
  engine::AssetRef<engine::ui::Atlas> m_pipAtlas;
  engine::Handle<engine::ui::Widget> m_scrolledContent;
  engine::Handle<engine::SceneObject> m_previousAdButton, m_nextAdButton;
  engine::Handle<engine::ui::Label> m_buttonTextField;
  engine::Handle<engine::SceneObject> m_playButton;
  // The visible width of one page, in interface units.
  int m_pageWidth = 0;

  template <class V>
  void visit(V& v) {
    v("m_ImagePrev", m_ImagePrev);
    v("m_Image", m_Image);
    v("m_ImageNext", m_ImageNext);
    v("m_pipHorizontalGroup", m_pipHorizontalGroup);
    v("m_pipSpacing", m_pipSpacing);
    v("m_emptyPip", m_emptyPip);
    v("m_fullPip", m_fullPip);
    v("m_pipAtlas", m_pipAtlas);
    v("m_scrolledContent", m_scrolledContent);
    v("m_previousAdButton", m_previousAdButton);
    v("m_nextAdButton", m_nextAdButton);
    v("m_buttonTextField", m_buttonTextField);
    v("m_playButton", m_playButton);
    v("m_pageWidth", m_pageWidth);
  }

  void WillShow(const std::vector<OrvoPromoAd>& ads, int32_t firstAdIndex, const std::optional<std::string>& text);
  void RefreshContent(int32_t index);
  void SetupAdPips();
  void PrepareButtonText(const std::optional<std::string>& text);
  void SetupScrollingControls(size_t count);
  int32_t PreviousAd(int32_t index) const;
  int32_t NextAd(int32_t index) const;
  void OnBeginDrag();
  void OnEndDrag();
  int32_t DockedToPageNumber();
  void MoveToPage(int32_t page);
  void StartScrollAnimation(float target);
  static bool CloseEnough(float a, float b) { return std::abs(a - b) < DockAccuracy; }
  // Cubic ease-in-out of a fraction 0..1.
  static float ApplyEasingStyle(float t);

  void LeftButtonClicked() { StartScrollAnimation(0); }
  void RightButtonClicked() { StartScrollAnimation(1); }
  void PlayForFreeButtonClicked();

  // The strip's position (0..1), moving the strip with it.
  float ScrollPosition() const { return m_position; }
  void SetScrollPosition(float position);
  int32_t PageNumber() const { return m_pageNumber; }
  int32_t CurrentAdIndex() const { return currentAd; }
  bool ScrollingEnabled() const { return m_scrollingEnabled; }
  bool Animating() const { return m_positionAnimator.running(); }
  const std::vector<engine::Handle<engine::ui::Sprite>>& Pips() const { return m_pips; }
  const std::vector<OrvoPromoAd>& Ads() const { return m_ads; }

  void on_enable() override;
  void on_start() override;
  void on_disable() override;
  void on_drag_start() override { OnBeginDrag(); }
  void on_drag(engine::Vector2 delta_px) override;
  void on_drag_end() override { OnEndDrag(); }

 private:
  engine::Task MoveScrollRect();
  void ClearPage(engine::ui::TextureWidget* widget);

  float m_position = 0.5f;
  float m_startPosition = 0.5f, m_endPosition = 0.5f, m_startDragPostion = 0.5f;
  engine::TaskHandle m_positionAnimator;
  int32_t m_pageNumber = 2;
  std::vector<OrvoPromoAd> m_ads;
  std::vector<engine::Handle<engine::ui::Sprite>> m_pips;
  int32_t currentAd = 0;
  bool m_scrollingEnabled = false;
  bool m_bound = false;
};

}  // namespace ZarizadirEzoder
