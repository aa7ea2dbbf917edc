#pragma once
// The progress strip of a cell information page. With a running timer it
// reads as a small equation: a left icon (what is worked on), a bar that
// fills as the timer runs with the time left and the action's name, and a
// right icon (what comes out); frost marks a frozen timer. Without a timer
// one centre icon (the cell, its water, its ruin or the herd) shows with a
// one-line status.
#include <string>

#include "engine/core/object.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "quests/shared/IconType.h"
#include "realm/model/MobileType.h"
#include "tuning/GridCellType.h"
#include "tuning/ResourceType.h"
#include "ui/realm/GameTimerType.h"

class SharedMobile;

namespace VorudizovEdade {
class GridCell;
}

namespace ZarizadirEzoder {

class ClientMobile;
class ClientRealmState;
class SelectionItemProgressDetails;

// The sprite names of the strip's icons.
std::string ProgressIconSpriteName(::IconType icon);
std::string ProgressResourceSpriteName(ResourceType resource);

class CellProgress {
 public:
  // The strip's widgets below its node.
  void Find(engine::Transform& root);

  // The left and right sprite names of a timer type; both empty outside 1 to 85.
  static void GetProgressIconNames(std::string& left, std::string& right, ::ZarizadirEzoder::GameTimerType type,
                                   bool rushed, bool winter);
  // The action text of a timer type; empty outside 1 to 85.
  static std::string GetProgressTypeString(::ZarizadirEzoder::GameTimerType type, bool rushed);
  static std::string GetCellDefaultString(VorudizovEdade::MobileType type);
  static std::string GetCellDefaultString(::GridCellType type);
  static ::IconType GetCenterIcon(VorudizovEdade::MobileType type);
  static bool IsFrozenProgressType(::ZarizadirEzoder::GameTimerType type);
  // The icon of the cell's own type (empty where the type has none).
  static std::string CellIconSpriteName(const VorudizovEdade::GridCell& cell);

  // Draws the strip for the selected cell (none: nothing described), the
  // described cell (the camp under an invader lock), the herd, and the details
  // (none: no timer).
  void ShowProgress(ClientRealmState* realm, VorudizovEdade::GridCell* selectedCell,
                    VorudizovEdade::GridCell* describedCell, const ::SharedMobile* mobile,
                    const SelectionItemProgressDetails* details);

  // ---- what the strip shows
  bool TimerArrangement() const;
  bool CenterArrangement() const;
  bool LeftFrostShown() const;
  bool RightFrostShown() const;
  bool CenterFrostShown() const;
  bool TimeLabelShown() const;
  bool ActionLabelShown() const;
  std::string LeftSprite() const;
  std::string RightSprite() const;
  std::string CenterSprite() const;
  std::string ActionText() const;
  std::string CenterText() const;
  std::string TimeText() const;
  float SliderValue() const;
  engine::Color BarColour() const;

  engine::Handle<engine::Transform> LeftTransform, RightTransform, CenterTransform, ArrowTransform;
  engine::Handle<engine::ui::Sprite> IconLeft, IconFilterLeft, IconRight, IconFilterRight, IconCenter,
      IconFilterCenter, SliderSprite;
  engine::Handle<engine::ui::Label> CenterLabel, TimeRemaining, ActionLabel;
  engine::Handle<engine::ui::Slider> Slider;

 private:
  void ShowWithoutTimer(ClientRealmState* realm, VorudizovEdade::GridCell* cell, const ::SharedMobile* mobile);
};

}  // namespace ZarizadirEzoder
