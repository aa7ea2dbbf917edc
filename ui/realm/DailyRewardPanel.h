#pragma once
// The calendar of rewards for logging in on consecutive days: six day cards
// with their rewards and models, the days already claimed covered by a
// banner that falls over them one after another, today's card unlocked with
// a short animation, and Claim (or Confirm when today's reward is already
// claimed). The panel sends no order: Claim hands the castle's pickup back
// to the pickups, which then play its collection. Left open for ten minutes
// it closes without claiming.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "ui/framework/GamePanel.h"
#include "ui/panels/PanelInitialisers.h"

namespace ZarizadirEzoder {

class DailyRewardPanel : public GamePanel, public IInitialisedPanel {
 public:
  static constexpr int32_t DayCount = 6;
  static constexpr float ForceCloseSeconds = 600;
  static constexpr int32_t BannerUpPos = 360;
  static constexpr int32_t BannerDownPos = -117;
  static constexpr float BannerTime = 0.5f;
  static constexpr float BannerDelay = 0.25f;
  static constexpr float BannerPulseTime = 1.0f;
  static constexpr float BannerPulseFadeTime = 2.0f;
  static constexpr float BannerPulseStrength = 0.5f;
  static constexpr float RewardOpenDelay = 0.5f;
  static constexpr float OverBigDelay = 0.5f;
  static constexpr float OverBigTime = 2.0f;
  static constexpr float LockScale = 3.0f;
  static constexpr float LockTime = 1.0f;
  // The distance between two rewards of a card.
  static constexpr float RewardSpacing = 44.0f;
  static const std::array<LocalizedStringID, DayCount> DayRewardTitles;
  static const std::array<LocalizedStringID, DayCount> DayRewardTexts;

  explicit DailyRewardPanel(::ZarizadirEzoder::PanelManager& manager);
  bool SetupFrom(const GamePanelInitialiser& initialiser) override;
  void Setup(VorudizovEdade::GridCell* castleCell, int32_t dayIndex);
  void PanelFrameStepUpdate(float deltaTime) override;
  bool UserMustClose() const override { return true; }

  // The card whose click area was touched (its parent is "Day" and the number).
  void OnDayClicked(engine::SceneObject& clickArea);
  // Closes; from a button the castle's pickup is handed back for collection.
  void OnClaim(bool fromButton);
  // The title and text entries of a day index: past the table the last.
  static LocalizedStringID DayTitle(int32_t dayIndex);
  static LocalizedStringID DayText(int32_t dayIndex);

  // Views for tests.
  int32_t DayIndex() const { return m_dayIndex; }
  size_t RecordedRotations() const { return m_initial3DSectionRotations.size(); }
  bool HasRewardAnim() const { return m_rewardAnim.has_value(); }
  size_t BannerAnims() const { return m_bannerAnims.size(); }
  float ForceCloseLeft() const { return m_forceCloseSeconds; }

 private:
  struct BannerAnim {
    float Delay = 0;
    float Time = BannerTime;
    engine::Handle<engine::Transform> Banner;
    engine::Handle<engine::Transform> Rewards;
    bool Update(float deltaTime);
  };
  struct RewardAnim {
    float m_delay = RewardOpenDelay;
    float m_lockTime = LockTime;
    float m_overBigDelay = OverBigDelay;
    float m_overBigTime = 0;
    engine::Handle<engine::Transform> m_lock, m_overlay, m_rewards, m_3DSection;
    std::vector<engine::Handle<engine::Transform>> m_renderParents;
    void Update(float deltaTime);
    void SetAmbient(float blend) const;
  };

  engine::Transform* Day(int32_t number) const;
  void SetupDay(int32_t index);
  void BannerPulse(bool allDown, float deltaTime);
  void RotateModels(float deltaTime);

  int32_t m_dayIndex = -1;
  VorudizovEdade::GridCell* m_castleCell = nullptr;
  float m_rotationTime = 0;
  float m_forceCloseSeconds = ForceCloseSeconds;
  std::optional<RewardAnim> m_rewardAnim;
  float m_bannerPulseFadeTime = 0;
  bool m_previousBannersAllDown = false;
  engine::Handle<engine::Transform> m_pulsingBanner;
  std::vector<BannerAnim> m_bannerAnims;
  std::vector<engine::Vector3> m_initial3DSectionRotations;
};

}  // namespace ZarizadirEzoder
