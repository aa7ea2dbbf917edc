/*
 * Drives a promotional icon button and a looping three-page carousel, borrowing textures from
 * OrvoPromo and handing them back. TryActivateLaunchButton stores the ads and TryShow puts one
 * icon up, while a click reports the ad's index to OrvoPromo. Show on the placement fills the view
 * through WillShow before making it visible. Arrows and finished drags lead to
 * StartScrollAnimation, whose task MoveScrollRect ends by calling RefreshContent when a side page
 * was reached. RefreshContent reloads the pages around the new ad and jumps the strip back to the
 * middle, so the carousel can turn forever in either direction.
 */
#include "account/promotion/OrvoPromoUI.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/ui/controls.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(OrvoPromoUI_LaunchButton, "OrvoPromoUI_LaunchButton", engine::Behaviour);
ENGINE_COMPONENT(OrvoPromoUI_FullScreenPlacement, "OrvoPromoUI_FullScreenPlacement", engine::Behaviour);
ENGINE_COMPONENT(OrvoPromoUI_FullScreenView, "OrvoPromoUI_FullScreenView", engine::Behaviour);

namespace {

// Adds the action to the clicks of the toolkit button on the object, if any.
void BindClick(const engine::Handle<engine::SceneObject>& object, std::function<void()> action) {
  if (engine::SceneObject* o = object.get())
    if (auto* button = o->get_component<engine::ui::Button>()) button->on_click_callbacks.push_back(std::move(action));
}

void SetActive(const engine::Handle<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* o = object.get()) o->set_active(active);
}

// The widget's texture as the pool knows it; null for none.
const engine::Texture2D* PoolTexture(const engine::ui::TextureWidget& widget) {
  // The cast also gives null when the widget holds a texture of some other type.
  return dynamic_cast<const engine::Texture2D*>(widget.main_texture.get());
}

}  // namespace

// ---- launch button ----

bool OrvoPromoUI_LaunchButton::IsShowing() const {
  const engine::SceneObject* content = m_Content.get();
  return content && content->self_active();
}

// Callbacks are appended to the button, so without m_bound a second enable would make one tap
// count as two clicks.
void OrvoPromoUI_LaunchButton::on_enable() {
  if (!m_bound) {
    m_bound = true;
    BindClick(m_Content, [this] { LaunchButtonClicked(); });
  }
  // Nothing registers with the component here: the promotion stays dormant.
  SetActive(m_Content, false);
}

// Hides the button and gives its icon back before telling OrvoPromo that the placement is
// inactive.
void OrvoPromoUI_LaunchButton::on_disable() {
  SetActive(m_Content, false);
  ReleaseIcon();
  OrvoPromo::LaunchButtonPlacementInactive(this);
}

void OrvoPromoUI_LaunchButton::ReleaseIcon() {
  engine::ui::TextureWidget* icon = m_IconImage.get();
  if (!icon || !icon->main_texture) return;
  // The pointer has to be read before the widget is emptied, because afterwards the widget no
  // longer knows its texture.
  const engine::Texture2D* texture = PoolTexture(*icon);
  icon->set_main_texture(nullptr);
  OrvoPromo::ReleaseIconTexture(texture);
}

// Starts a fresh round: the impression count returns to 0 and the first icon is the ad named by
// FirstAd. If FirstAd is unset or matches no ad, index 0 is used; if several ads share the name,
// the first of them wins.
void OrvoPromoUI_LaunchButton::TryActivateLaunchButton(const OrvoPromoIconConfig& config,
                                                       const std::vector<OrvoPromoAd>& ads) {
  m_config = config;
  m_ads = ads;
  m_impressionCount = 0;
  if (m_ads.empty()) return;
  m_currentAd = 0;
  for (size_t i = 0; i < m_ads.size(); ++i) {
    if (config.FirstAd && m_ads[i].Name == *config.FirstAd) {
      m_currentAd = static_cast<int32_t>(i);
      break;
    }
  }
  TryShow();
}

// Gives back the icon on display before asking for the next, so the button does not hold two at
// once. Without a texture it returns early, and that attempt is not counted as an impression.
void OrvoPromoUI_LaunchButton::TryShow() {
  if (m_ads.empty() || m_currentAd < 0 || m_currentAd >= static_cast<int32_t>(m_ads.size())) return;
  ReleaseIcon();
  const OrvoPromoAd& ad = m_ads[m_currentAd];
  OrvoPromoTextureRef texture = OrvoPromo::RequestIconTexture(ad.IconTexture);
  if (!texture) return;  // being fetched, or the pool is full
  if (engine::ui::TextureWidget* icon = m_IconImage.get()) icon->set_main_texture(texture);
  SetActive(m_Content, true);
  // The count is passed before it is incremented, so three successful shows in one round report 0,
  // 1 and 2.
  OrvoPromo::OnShowLaunchButton(ad, m_impressionCount);
  ++m_impressionCount;
}

void OrvoPromoUI_LaunchButton::LaunchButtonClicked() {
  if (m_ads.empty()) return;
  // The index is reported before it advances, so the carousel is asked for the ad the user tapped.
  // With three ads, a tap on index 2 reports 2 and then wraps to (2 + 1) % 3 = 0.
  OrvoPromo::FullScreenViewRequestedFromLaunchButton(m_currentAd);
  if (m_ads.size() > 1) {
    m_currentAd = (m_currentAd + 1) % static_cast<int32_t>(m_ads.size());
    TryShow();
  }
}

// ---- placement ----

bool OrvoPromoUI_FullScreenPlacement::IsShowing() const {
  const OrvoPromoUI_FullScreenView* view = m_FullScreenView.get();
  return view && view->scene_object()->self_active();
}

// Registration spans the component's whole life, from creation to destruction, so disabling the
// placement does not unregister it.
void OrvoPromoUI_FullScreenPlacement::on_create() { OrvoPromo::RegisterFullScreenView(this); }
void OrvoPromoUI_FullScreenPlacement::on_destroy() { OrvoPromo::UnregisterFullScreenView(this); }

void OrvoPromoUI_FullScreenPlacement::on_enable() {
  if (!m_bound) {
    m_bound = true;
    BindClick(m_closeButton, [this] { CloseButtonClicked(); });
  }
  // The carousel starts hidden each time the placement is enabled and stays so until Show.
  if (OrvoPromoUI_FullScreenView* view = m_FullScreenView.get()) view->scene_object()->set_active(false);
}

void OrvoPromoUI_FullScreenPlacement::on_update() {
  // Escape counts as the close button, but just while the view is up; otherwise each release of
  // the key would report a close.
  if (IsShowing() && engine::Input::key_up(engine::Key::Escape)) CloseButtonClicked();
}

void OrvoPromoUI_FullScreenPlacement::CloseButtonClicked() {
  if (OrvoPromoUI_FullScreenView* view = m_FullScreenView.get()) view->scene_object()->set_active(false);
  OrvoPromo::CloseFullScreenViewClicked();
}

// Content is prepared while the view is still inactive, so it does not appear with the previous
// ads. Without a view the call does nothing.
void OrvoPromoUI_FullScreenPlacement::Show(const std::vector<OrvoPromoAd>& ads, int32_t firstAdIndex,
                                           const std::optional<std::string>& text) {
  OrvoPromoUI_FullScreenView* view = m_FullScreenView.get();
  if (!view) return;
  view->WillShow(ads, firstAdIndex, text);
  view->scene_object()->set_active(true);
}

// ---- carousel ----

void OrvoPromoUI_FullScreenView::on_enable() {
  if (m_bound) return;
  m_bound = true;
  BindClick(m_previousAdButton, [this] { LeftButtonClicked(); });
  BindClick(m_nextAdButton, [this] { RightButtonClicked(); });
  BindClick(m_playButton, [this] { PlayForFreeButtonClicked(); });
}

void OrvoPromoUI_FullScreenView::on_start() {
  // The strip holds three pages side by side; the lower bound of 2 keeps the width positive when
  // m_pageWidth is 0.
  if (engine::ui::Widget* strip = m_scrolledContent.get()) strip->set_width(std::max(2, m_pageWidth * 3));
  SetScrollPosition(m_position);
}

void OrvoPromoUI_FullScreenView::SetScrollPosition(float position) {
  m_position = position;
  // Pages sit side by side from the strip's left edge; position 1 shows the
  // third one.
  if (engine::ui::Widget* strip = m_scrolledContent.get()) {
    engine::Transform& t = *strip->transform();
    engine::Vector3 p = t.local_position();
    // The range 0..1 covers two page widths, the distance from the first page to the third. With a
    // page width of 800, position 0.5 puts the strip at x = -800 and position 1 at -1600.
    t.set_local_position({-position * 2.0f * static_cast<float>(m_pageWidth), p.y, p.z});
  }
}

// The order matters: currentAd is set first, the pips are then created in their empty state, and
// RefreshContent lights the current one and loads the pages. An out-of-range firstAdIndex is
// clamped, and an empty list is handled apart because its upper bound would be -1.
void OrvoPromoUI_FullScreenView::WillShow(const std::vector<OrvoPromoAd>& ads, int32_t firstAdIndex,
                                          const std::optional<std::string>& text) {
  m_ads = ads;
  currentAd = m_ads.empty() ? 0 : std::clamp<int32_t>(firstAdIndex, 0, static_cast<int32_t>(m_ads.size()) - 1);
  SetupScrollingControls(m_ads.size());
  PrepareButtonText(text);
  SetupAdPips();
  RefreshContent(currentAd);
}

// With one ad or none there is nowhere to scroll, so the arrows and the pip row are hidden and
// on_drag ignores movement.
void OrvoPromoUI_FullScreenView::SetupScrollingControls(size_t count) {
  const bool several = count > 1;
  SetActive(m_previousAdButton, several);
  SetActive(m_nextAdButton, several);
  if (engine::Transform* row = m_pipHorizontalGroup.get()) row->scene_object()->set_active(several);
  m_scrollingEnabled = several;
}

void OrvoPromoUI_FullScreenView::PrepareButtonText(const std::optional<std::string>& text) {
  // The default applies when no text is given; a text that is present but empty is used as it
  // stands.
  if (engine::ui::Label* label = m_buttonTextField.get()) label->set_text(text ? *text : DefaultButtonText);
}

void OrvoPromoUI_FullScreenView::SetupAdPips() {
  engine::Transform* row = m_pipHorizontalGroup.get();
  // Handles to the old pips are dropped before the row is checked, so without a row m_pips stays
  // empty and RefreshContent skips the pips.
  m_pips.clear();
  if (!row) return;
  // Walking backwards keeps the indices of the children still to be visited valid as others are
  // destroyed.
  for (int i = static_cast<int>(row->child_count()) - 1; i >= 0; --i) engine::destroy_now(row->get_child(i)->scene_object());
  int pipWidth = 0;
  if (m_pipAtlas)
    if (const engine::ui::SpriteData* data = m_pipAtlas->sprite(m_emptyPip)) pipWidth = data->width;
  const int count = static_cast<int>(m_ads.size());
  // There is one gap fewer than there are pips. Three pips of width 10 with spacing 12 give 24 +
  // 30 = 54, and their centres land at -22, 0 and 22, centred on the row.
  const float rowWidth = m_pipSpacing * static_cast<float>(std::max(0, count - 1)) + static_cast<float>(count * pipWidth);
  for (int i = 0; i < count; ++i) {
    engine::SceneObject& pip = engine::SceneObject::create("Ad Pip " + std::to_string(i), row);
    pip.layer = row->scene_object()->layer;
    auto& sprite = pip.add_component<engine::ui::Sprite>();
    sprite.set_atlas(m_pipAtlas);
    sprite.set_sprite_name(m_emptyPip);
    if (pipWidth > 0) {
      sprite.set_width(pipWidth);
      sprite.set_height(pipWidth);
    }
    sprite.set_depth(10);
    pip.transform().set_local_position(
        {-rowWidth / 2 + static_cast<float>(pipWidth) / 2 + static_cast<float>(i) * (m_pipSpacing + pipWidth), 0, 0});
    m_pips.emplace_back(&sprite);
  }
}

// Empties the widget first and then returns its texture to the pool; a null widget or an empty
// page is harmless.
void OrvoPromoUI_FullScreenView::ClearPage(engine::ui::TextureWidget* widget) {
  if (!widget) return;
  const engine::Texture2D* texture = PoolTexture(*widget);
  widget->set_main_texture(nullptr);
  if (texture) OrvoPromo::ReleaseFullScreenTexture(texture);
}

// Makes the given ad current and rebuilds the three pages around it. The old pip is cleared before
// currentAd changes, since currentAd is what finds it. An empty list returns at once, which also
// protects the clamp and the lookups below.
void OrvoPromoUI_FullScreenView::RefreshContent(int32_t index) {
  if (m_ads.empty()) return;
  auto pip = [&](int32_t i) -> engine::ui::Sprite* {
    return i >= 0 && i < static_cast<int32_t>(m_pips.size()) ? m_pips[i].get() : nullptr;
  };
  if (engine::ui::Sprite* old = pip(currentAd)) old->set_sprite_name(m_emptyPip);
  currentAd = std::clamp<int32_t>(index, 0, static_cast<int32_t>(m_ads.size()) - 1);
  if (engine::ui::Sprite* now = pip(currentAd)) now->set_sprite_name(m_fullPip);

  // Neighbours wrap around: with ads 0, 1 and 2 and ad 0 current, the pages are 2, 0, 1. With two
  // ads both sides show the other one, and with a single ad all three pages show it.
  const int32_t pages[3] = {PreviousAd(currentAd), currentAd, NextAd(currentAd)};
  engine::ui::TextureWidget* widgets[3] = {m_ImagePrev.get(), m_Image.get(), m_ImageNext.get()};
  // Release before request, so three main images suffice for any count.
  for (int i = 0; i < 3; ++i) {
    ClearPage(widgets[i]);
    OrvoPromoTextureRef texture = OrvoPromo::RequestFullScreenTexture(m_ads[pages[i]].FullScreenTexture);
    if (widgets[i]) widgets[i]->set_main_texture(texture);
  }
  // The current ad now sits on the middle page, so the strip jumps there without animation and the
  // scroll state is reset to match.
  SetScrollPosition(0.5f);
  m_startPosition = m_endPosition = 0.5f;
  m_pageNumber = 2;
  OrvoPromo::OnShowFullScreenView(m_ads[currentAd]);
}

void OrvoPromoUI_FullScreenView::on_disable() {
  ClearPage(m_ImagePrev.get());
  ClearPage(m_Image.get());
  ClearPage(m_ImageNext.get());
}

int32_t OrvoPromoUI_FullScreenView::PreviousAd(int32_t index) const {
  const int32_t count = static_cast<int32_t>(m_ads.size());
  return index <= 0 ? std::max(0, count - 1) : index - 1;
}

int32_t OrvoPromoUI_FullScreenView::NextAd(int32_t index) const {
  const int32_t count = static_cast<int32_t>(m_ads.size());
  return index + 1 >= count ? 0 : index + 1;
}

// Converts pixels to strip units and clamps at both ends. With a page width of 800, moving 400 to
// the left adds 400 / 1600 = 0.25, so 0.5 becomes 0.75.
void OrvoPromoUI_FullScreenView::on_drag(engine::Vector2 delta_px) {
  if (!m_scrollingEnabled || m_pageWidth <= 0) return;
  // A drag to the left brings the next page in.
  SetScrollPosition(std::clamp(m_position - delta_px.x / (2.0f * static_cast<float>(m_pageWidth)), 0.0f, 1.0f));
}

void OrvoPromoUI_FullScreenView::OnBeginDrag() {
  // A running animation would keep overwriting the position the finger sets.
  if (m_positionAnimator.running()) stop_task(m_positionAnimator);
  m_startDragPostion = m_position;
}

// Decides where a released strip settles: already on a page, one page further for a long drag, or
// the page whose snap range contains it for a short one.
void OrvoPromoUI_FullScreenView::OnEndDrag() {
  if (const int32_t page = DockedToPageNumber()) {
    m_pageNumber = page;
    return;
  }
  const float position = m_position;
  const int direction = position >= m_startDragPostion ? 1 : -1;
  if (std::abs(position - m_startDragPostion) >= SwipeThreshold) {
    // The target is a zero-based page. A drag from 0.5 to 0.7 passes the threshold, so 1 + 2 - 1 =
    // 2 scrolls to 1.0; targets beyond either end are ignored.
    const int target = direction + m_pageNumber - 1;
    if (target >= 0 && target <= 2) StartScrollAnimation(static_cast<float>(target) * PageStep);
    return;
  }
  m_startPosition = position;
  for (float p : {0.0f, 0.5f, 1.0f}) {
    // The range is wider on the side the strip came from. Released at 0.6 after starting at 0.5,
    // it misses page 1, whose range ends at 0.16665, and falls in 0.16665..0.66665, so it springs
    // back to 0.5.
    const float low = direction > 0 ? p - SnapWindow : p - SwipeThreshold;
    const float high = direction > 0 ? p + SwipeThreshold : p + SnapWindow;
    if (position >= low && position <= high) {
      m_endPosition = p;
      break;
    }
  }
  if (!CloseEnough(position, m_endPosition)) StartScrollAnimation(m_endPosition);
}

// Returns page 1, 2 or 3 when the strip is within DockAccuracy of it, snapping it to the exact
// position, and 0 when it lies between pages.
int32_t OrvoPromoUI_FullScreenView::DockedToPageNumber() {
  const float positions[3] = {0.0f, 0.5f, 1.0f};
  for (int i = 0; i < 3; ++i) {
    if (CloseEnough(m_position, positions[i])) {
      SetScrollPosition(positions[i]);
      return i + 1;
    }
  }
  return 0;
}

void OrvoPromoUI_FullScreenView::MoveToPage(int32_t page) {
  if (page < 1 || page > 3 || page == m_pageNumber) return;
  StartScrollAnimation(static_cast<float>(page - 1) * PageStep);
}

// The end points must be set before the task starts, because MoveScrollRect reads them from the
// members. A previous animation is stopped so that two tasks do not move the strip at once.
void OrvoPromoUI_FullScreenView::StartScrollAnimation(float target) {
  m_endPosition = target;
  m_startPosition = m_position;
  if (m_positionAnimator.running()) stop_task(m_positionAnimator);
  m_positionAnimator = start_task(MoveScrollRect());
}

// The two halves meet at 0.5: t = 0.25 gives 0.0625 and t = 0.75 gives 0.9375.
float OrvoPromoUI_FullScreenView::ApplyEasingStyle(float t) {
  const float x = 2 * t;
  if (x < 1) return x * x * x / 2;
  const float y = x - 2;
  return (y * y * y + 2) / 2;
}

engine::Task OrvoPromoUI_FullScreenView::MoveScrollRect() {
  // Time is proportional to distance, so one page (0.5) takes 0.125 seconds. A zero distance still
  // waits one frame, and the fraction is then set to 1 to avoid dividing by zero.
  const float duration = std::abs(m_endPosition - m_startPosition) * SecondsPerStrip;
  float elapsed = 0;
  while (elapsed <= duration) {
    co_await engine::next_frame();
    elapsed += engine::Time::delta_time();
    const float fraction = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    SetScrollPosition(m_startPosition + (m_endPosition - m_startPosition) * ApplyEasingStyle(fraction));
  }
  // Landing on the exact target lets DockedToPageNumber recognise the page.
  SetScrollPosition(m_endPosition);
  m_pageNumber = std::max<int32_t>(1, DockedToPageNumber());
  // Pages 1 and 3 recentre on page 2 with their ad current.
  if (m_pageNumber == 3)
    RefreshContent(NextAd(currentAd));
  else if (m_pageNumber == 1)
    RefreshContent(PreviousAd(currentAd));
}

void OrvoPromoUI_FullScreenView::PlayForFreeButtonClicked() {
  // The check also covers an empty list, where currentAd is 0 but there is no ad to open.
  if (currentAd >= 0 && currentAd < static_cast<int32_t>(m_ads.size()))
    OrvoPromo::PlayForFreeButtonClicked(m_ads[currentAd]);
}

}  // namespace ZarizadirEzoder
