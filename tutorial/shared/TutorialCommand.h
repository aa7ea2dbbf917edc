/*
 * Defines the objects that a tutorial script is made of. Create takes a type and an ordered list
 * of boxed values and hands back one heap object behind a base pointer; a reader then goes by
 * Type() and the public const fields of the matching struct. The base holds what is common to all
 * kinds, the type and the special parameter, and the derived structs hold the rest. Kinds with the
 * same parameters share an intermediate struct and inherit its constructors, so they still differ
 * in C++ type.
 */
#pragma once
// The commands of the realm tutorial script: one class per kind that carries
// parameters, built by one factory from a list of boxed values so the script
// reads as a table. A command never changes once built; the script owns
// every command and everyone else refers to them.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "tuning/GridCellType.h"
#include "tuning/ResourceType.h"
#include "tutorial/shared/AdvisorPanelMode.h"
#include "tutorial/shared/SetupsPanelGroupTabType.h"
#include "tutorial/shared/TutorialCommandType.h"

namespace VorudizovEdade {

// One boxed parameter of the factory; monostate is a null string.
using TutorialParameter = std::variant<std::monostate, bool, int32_t, float, std::string, ::GridCellType,
                                       ::ResourceType, ::AdvisorPanelMode, ::SetupsPanelGroupTabType,
                                       VorudizovEdade::SpecialParameter>;

class TutorialCommand {
 public:
  // Commands are owned as std::unique_ptr<TutorialCommand>, so deletion goes through the base.
  // Without a virtual destructor that would be undefined behaviour, and the strings of a struct
  // such as SendMetrics would not be released properly.
  virtual ~TutorialCommand() = default;
  // Deleting the copy also suppresses the implicit move. A command therefore can't be sliced into
  // its base, and a pointer to it stays good for as long as its owner keeps it.
  TutorialCommand(const TutorialCommand&) = delete;
  TutorialCommand& operator=(const TutorialCommand&) = delete;

  // Builds the command of the type from its parameters. A type outside
  // 1..44 is std::out_of_range naming the type; a short list or an item of
  // the wrong kind throws (std::out_of_range / std::bad_variant_access): the
  // script holds only well-formed lists.
  static std::unique_ptr<TutorialCommand> Create(TutorialCommandType commandType,
                                                 const std::vector<TutorialParameter>& data);

  // One line of the parameters for logs and tools.
  virtual std::string ParametersString() const { return {}; }

  // No constructor in this header writes the type, so a struct constructed directly reports None.
  // Code that dispatches on this value needs commands that came from Create.
  TutorialCommandType Type() const { return m_type; }
  VorudizovEdade::SpecialParameter SpecialParameter() const { return m_specialParameter; }

 protected:
  // The base has no pure virtual function, so it is this protected constructor that keeps outside
  // code from making a bare TutorialCommand.
  TutorialCommand() = default;
  // Protected rather than private because a derived constructor fills it in, see
  // WaitHighlightedPickupTaken. The type is written with its namespace since inside the class the
  // plain name means the accessor above.
  VorudizovEdade::SpecialParameter m_specialParameter = VorudizovEdade::SpecialParameter::None;

 private:
  // Private, so a derived struct can't change its own type; the static member Create still has
  // access.
  TutorialCommandType m_type = TutorialCommandType::None;
};

namespace TutorialCommands {

// Carries no data, so one restore point differs from another only by its place in the script.
struct RestorePoint : TutorialCommand {};

struct SendMetrics : TutorialCommand {
  // Both arguments are strings, so swapping them compiles without a word: the id comes first. They
  // are taken by value and moved into the const members, which can't be moved out again later.
  SendMetrics(std::string id, std::string value) : ID(std::move(id)), Value(std::move(value)) {}
  std::string ParametersString() const override;
  const std::string ID;
  const std::string Value;
};

struct LockCameraInput : TutorialCommand {
  explicit LockCameraInput(bool lockInput) : Lock(lockInput) {}
  std::string ParametersString() const override;
  const bool Lock;
};

// The cell commands of the server: bandit camp, blacksmith site, dig site.
struct CellCommand : TutorialCommand {
  CellCommand(int32_t x, int32_t y) : X(x), Y(y) {}
  std::string ParametersString() const override;
  const int32_t X;
  const int32_t Y;
};
// Adds nothing to CellCommand but a type of its own, which lets a dynamic_cast tell the three cell
// kinds apart while they share one ParametersString.
struct SpawnBanditCamp : CellCommand {
  using CellCommand::CellCommand;
};
struct PrepBlacksmith : CellCommand {
  using CellCommand::CellCommand;
};
struct DigsiteLocation : CellCommand {
  using CellCommand::CellCommand;
};

struct DropWaterAfterSeconds : TutorialCommand {
  // Three integers in a row, so the compiler won't catch a mix-up: (5, 10, 10, 0) means cell 5,10,
  // a count of 10 and no delay.
  DropWaterAfterSeconds(int32_t x, int32_t y, int32_t count, float seconds)
      : X(x), Y(y), Count(count), Seconds(seconds) {}
  std::string ParametersString() const override;
  const int32_t X, Y, Count;
  const float Seconds;
};

struct MoveCameraToCell : TutorialCommand {
  MoveCameraToCell(int32_t x, int32_t y) : TargetCellX(x), TargetCellY(y) {}
  std::string ParametersString() const override;
  const int32_t TargetCellX, TargetCellY;
};

struct PanCameraToCell : TutorialCommand {
  // Zoom comes before time. Both are floats, so (5, 7, 1, 5) pans to cell 5,7 with zoom 1 over a
  // time of 5, and exchanging the last two would still compile.
  PanCameraToCell(int32_t x, int32_t y, float zoom, float panTime)
      : TargetCellX(x), TargetCellY(y), Zoom(zoom), PanTime(panTime) {}
  std::string ParametersString() const override;
  const int32_t TargetCellX, TargetCellY;
  const float Zoom, PanTime;
};

struct ForceSelectCell : TutorialCommand {
  ForceSelectCell(int32_t x, int32_t y) : X(x), Y(y) {}
  const int32_t X, Y;
};

struct WaitSpecifiedTime : TutorialCommand {
  explicit WaitSpecifiedTime(float time) : Seconds(time) {}
  std::string ParametersString() const override;
  const float Seconds;
};

struct WaitAdvisorDismissed : TutorialCommand {
  explicit WaitAdvisorDismissed(bool forRegistration) : ForRegistration(forRegistration) {}
  // Pass a real std::string here. A bare literal would pick the bool overload, because pointer to
  // bool is a standard conversion and beats the user-defined one to std::string; the name would be
  // lost and ForRegistration would become true.
  explicit WaitAdvisorDismissed(std::string proxyButtonName) : ProxyButtonName(std::move(proxyButtonName)) {}
  std::string ParametersString() const override;
  // Keeps this default when the command is built from a button name; in the bool form it is
  // ProxyButtonName that stays empty.
  const bool ForRegistration = false;
  const std::string ProxyButtonName;
};

// Selection and hold waits on a cell, with the instruction shown meanwhile.
struct WaitCellCommand : TutorialCommand {
  WaitCellCommand(int32_t x, int32_t y, std::string advisorText) : X(x), Y(y), AdvisorText(std::move(advisorText)) {}
  std::string ParametersString() const override;
  const int32_t X, Y;
  const std::string AdvisorText;
};
struct WaitCellSelected : WaitCellCommand {
  using WaitCellCommand::WaitCellCommand;
};
struct WaitCellHeld : WaitCellCommand {
  using WaitCellCommand::WaitCellCommand;
};

struct WaitAvatarSetup : TutorialCommand {};

struct WaitConstructionOf : TutorialCommand {
  // The cell type comes first in the arguments although it is the last member: (Dam, 3, 9) gives X
  // 3 and Y 9.
  WaitConstructionOf(::GridCellType cellType, int32_t x, int32_t y) : X(x), Y(y), CellType(cellType) {}
  std::string ParametersString() const override;
  const int32_t X, Y;
  const ::GridCellType CellType;
};

struct WaitCollectionOf : TutorialCommand {
  WaitCollectionOf(::ResourceType resourceType, int32_t x, int32_t y) : X(x), Y(y), ResourceType(resourceType) {}
  std::string ParametersString() const override;
  const int32_t X, Y;
  // The leading colons are needed because the member has the same name as its type.
  const ::ResourceType ResourceType;
};

struct WaitHighlightedButtonSelected : TutorialCommand {
  WaitHighlightedButtonSelected(std::string buttonName, std::string advisorText)
      : ButtonName(std::move(buttonName)), AdvisorText(std::move(advisorText)) {}
  std::string ParametersString() const override;
  const std::string ButtonName, AdvisorText;
};

struct WaitHighlightedArmyPanelSwordsmenSelected : TutorialCommand {
  explicit WaitHighlightedArmyPanelSwordsmenSelected(std::string advisorText) : AdvisorText(std::move(advisorText)) {}
  std::string ParametersString() const override;
  const std::string AdvisorText;
};

struct WaitHighlightedIconSelected : TutorialCommand {
  WaitHighlightedIconSelected(std::string name, std::string advisorText)
      : CellSpecified(false), Name(std::move(name)), AdvisorText(std::move(advisorText)) {}
  // The four-argument form marks the cell as given, even if it is 0,0.
  WaitHighlightedIconSelected(std::string name, int32_t x, int32_t y, std::string advisorText)
      : CellSpecified(true), Name(std::move(name)), X(x), Y(y), AdvisorText(std::move(advisorText)) {}
  std::string ParametersString() const override;
  // Check this before reading X and Y: in the two-argument form they are 0 only by default and
  // name no cell.
  const bool CellSpecified;
  const std::string Name;
  const int32_t X = 0, Y = 0;
  const std::string AdvisorText;
};

struct WaitHighlightedPickupTaken : TutorialCommand {
  WaitHighlightedPickupTaken(int32_t x, int32_t y, std::string advisorText)
      : X(x), Y(y), AdvisorText(std::move(advisorText)) {}
  // The form that names a special cell instead of coordinates.
  WaitHighlightedPickupTaken(VorudizovEdade::SpecialParameter special, std::string advisorText)
      : AdvisorText(std::move(advisorText)) {
    // Set in the body because a member of the base can't appear in this constructor's initializer
    // list.
    m_specialParameter = special;
  }
  std::string ParametersString() const override;
  // Both stay 0 in the special-cell form, so look at SpecialParameter() before taking them as
  // coordinates.
  const int32_t X = 0, Y = 0;
  const std::string AdvisorText;
};

struct WaitHighlightedArmyTabSelected : TutorialCommand {
  WaitHighlightedArmyTabSelected(::SetupsPanelGroupTabType tabType, std::string advisorMessage)
      : TabType(tabType), AdvisorText(std::move(advisorMessage)) {}
  std::string ParametersString() const override;
  const ::SetupsPanelGroupTabType TabType;
  const std::string AdvisorText;
};

// The one-flag highlight commands (quest panel, worker panel, advisor icon).
struct HighlightFlagCommand : TutorialCommand {
  explicit HighlightFlagCommand(bool highlight) : Highlight(highlight) {}
  std::string ParametersString() const override;
  const bool Highlight;
};
struct HighlightQuestPanel : HighlightFlagCommand {
  using HighlightFlagCommand::HighlightFlagCommand;
};
struct HighlightWorkerPanel : HighlightFlagCommand {
  using HighlightFlagCommand::HighlightFlagCommand;
};
struct HighlightAdvisorIcon : HighlightFlagCommand {
  using HighlightFlagCommand::HighlightFlagCommand;
};

// Pickup and cell highlights: (x, y, highlight).
struct HighlightCellCommand : TutorialCommand {
  // The flag is the last argument but the first member; initialization follows the member order,
  // and the list is written to match it.
  HighlightCellCommand(int32_t x, int32_t y, bool highlight) : Highlight(highlight), X(x), Y(y) {}
  std::string ParametersString() const override;
  const bool Highlight;
  const int32_t X, Y;
};
struct HighlightPickup : HighlightCellCommand {
  using HighlightCellCommand::HighlightCellCommand;
};
struct HighlightCell : HighlightCellCommand {
  using HighlightCellCommand::HighlightCellCommand;
};

struct HighlightButton : TutorialCommand {
  HighlightButton(std::string name, bool highlight) : Highlight(highlight), Name(std::move(name)) {}
  std::string ParametersString() const override;
  const bool Highlight;
  const std::string Name;
};

struct ShowAvatarPanel : TutorialCommand {};

// The one-flag show commands (objectives, highlights, last completed).
struct ShowFlagCommand : TutorialCommand {
  explicit ShowFlagCommand(bool show) : Show(show) {}
  std::string ParametersString() const override;
  const bool Show;
};
struct ShowObjectives : ShowFlagCommand {
  using ShowFlagCommand::ShowFlagCommand;
};
struct ShowHighlights : ShowFlagCommand {
  using ShowFlagCommand::ShowFlagCommand;
};
struct ShowLastCompletedObjectives : ShowFlagCommand {
  using ShowFlagCommand::ShowFlagCommand;
};

struct ShowAdvisorStoryPanel : TutorialCommand {
  // None of the four arguments has a default, so whoever constructs this must decide on
  // hideDismiss too.
  ShowAdvisorStoryPanel(bool show, std::string textID, ::AdvisorPanelMode nextMode, bool hideDismiss)
      : Show(show), TextID(std::move(textID)), AdvisorMode(nextMode), HideDismiss(hideDismiss) {}
  std::string ParametersString() const override;
  const bool Show;
  const std::string TextID;
  const ::AdvisorPanelMode AdvisorMode;
  const bool HideDismiss;
};

struct ShowAdvisor : TutorialCommand {
  ShowAdvisor(bool show, std::string messageID) : Show(show), MessageID(std::move(messageID)) {}
  std::string ParametersString() const override;
  const bool Show;
  const std::string MessageID;
};

struct SetNextArmyPanelPage : TutorialCommand {
  explicit SetNextArmyPanelPage(::SetupsPanelGroupTabType page) : PageTab(page) {}
  std::string ParametersString() const override;
  const ::SetupsPanelGroupTabType PageTab;
};

struct AdvanceHonorLevel : TutorialCommand {
  explicit AdvanceHonorLevel(int32_t level) : Level(level) {}
  std::string ParametersString() const override;
  const int32_t Level;
};

struct AddPlayerResource : TutorialCommand {
  // The resource comes first, then the amount, which is signed and isn't checked here.
  AddPlayerResource(::ResourceType resource, int32_t amount) : ResourceType(resource), Amount(amount) {}
  std::string ParametersString() const override;
  const ::ResourceType ResourceType;
  const int32_t Amount;
};

// The kinds without parameters of their own.
struct PlainCommand : TutorialCommand {};

}  // namespace TutorialCommands

}  // namespace VorudizovEdade
