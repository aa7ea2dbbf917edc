/*
 * Builds tutorial commands from a type and a list of variant items, and renders their parameters
 * as readable text. TutorialCommand::Create chooses the class for the type, takes the items by
 * position through Item, Text and ValueText, and stamps the type on the finished object. The
 * ParametersString methods pass labels and fields to Join, which formats them through the Append
 * overloads. The item positions in Create are a contract with whoever fills the list, and several
 * commands print their fields in a different order.
 */
#include "tutorial/shared/TutorialCommand.h"

#include <stdexcept>
#include <type_traits>

#include "base/ParsingHelpers.h"

namespace VorudizovEdade {

namespace {

using Data = std::vector<TutorialParameter>;

template <class T>
T Item(const Data& data, std::size_t index) {
  // Fails loudly in both directions: a missing item throws std::out_of_range and an item of
  // another type throws std::bad_variant_access. Nothing is converted, so an integer where a float
  // is expected is an error too.
  return std::get<T>(data.at(index));
}

// A string item; a null item is the empty string.
std::string Text(const Data& data, std::size_t index) {
  // Null is accepted here, but a missing item still throws. Optional texts therefore need a size
  // test before the call, as the ShowAdvisorInstruction case does.
  const TutorialParameter& item = data.at(index);
  if (std::holds_alternative<std::monostate>(item)) return {};
  return std::get<std::string>(item);
}

// Labels need this overload: without it a string literal would convert to bool ahead of
// std::string, and a label would print as True.
void Append(std::string& out, const char* label) { out += label; }
void Append(std::string& out, bool value) { out += value ? "True" : "False"; }
void Append(std::string& out, int32_t value) { ParsingHelpers::AppendInt(out, value); }
void Append(std::string& out, float value) { ParsingHelpers::AppendFloat(out, value); }
void Append(std::string& out, const std::string& value) { out += value; }
template <engine::NamedEnum E>
void Append(std::string& out, E value) {
  // Prints the enumerator's name, not its number, so renaming an enumerator changes the parameter
  // text.
  out += engine::EnumNames<E>::to_string(value);
}

// Label and value pairs joined in order.
template <class... Parts>
std::string Join(const Parts&... parts) {
  // The fold over the comma operator runs left to right, so the parts land in the order given.
  // Join with the label "Lock = " and the value true returns "Lock = True". No separators are
  // added; they belong to the labels.
  std::string out;
  (Append(out, parts), ...);
  return out;
}

// The text of any boxed value, for the metrics value.
std::string ValueText(const TutorialParameter& item) {
  // The visitor is compiled for every alternative of TutorialParameter, so a type added to the
  // variant needs a matching Append overload before this builds.
  return std::visit(
      [](const auto& value) -> std::string {
        using T = std::decay_t<decltype(value)>;
        // The test must be made at compile time, because there is no Append for the null
        // alternative and the other branch would not compile for it.
        if constexpr (std::is_same_v<T, std::monostate>) {
          return {};
        } else {
          std::string out;
          Append(out, value);
          return out;
        }
      },
      item);
}

}  // namespace

namespace TutorialCommands {

// Value needs no formatting by type here, since Create has already turned the item into text with
// ValueText.
std::string SendMetrics::ParametersString() const { return Join("ID = ", ID, ", ", Value); }
std::string LockCameraInput::ParametersString() const { return Join("Lock = ", Lock); }
// Commands that derive from CellCommand and do not override this print just the coordinates,
// whatever else they hold.
std::string CellCommand::ParametersString() const { return Join("X = ", X, ", Y = ", Y); }
std::string DropWaterAfterSeconds::ParametersString() const {
  return Join("X = ", X, ", Y = ", Y, ", Count = ", Count, ", Seconds = ", Seconds);
}
std::string MoveCameraToCell::ParametersString() const {
  return Join("TargetCellX = ", TargetCellX, ", TargetCellY = ", TargetCellY);
}
std::string PanCameraToCell::ParametersString() const {
  return Join("TargetCellX = ", TargetCellX, ", TargetCellY = ", TargetCellY, ", Zoom = ", Zoom,
              ", PanTime = ", PanTime);
}
std::string WaitSpecifiedTime::ParametersString() const { return Join("Seconds = ", Seconds); }
std::string WaitAdvisorDismissed::ParametersString() const { return Join("ProxyButtonName = ", ProxyButtonName); }
// The text is printed first, although Create takes it from the last item, after both coordinates.
std::string WaitCellCommand::ParametersString() const {
  return Join("AdvisorText = ", AdvisorText, ", X = ", X, ", Y = ", Y);
}
// Prints the cell type alone; the two integers that Create also hands to the constructor do not
// appear. WaitCollectionOf does the same with its resource type.
std::string WaitConstructionOf::ParametersString() const { return Join("CellType = ", CellType); }
std::string WaitCollectionOf::ParametersString() const { return Join("ResourceType = ", ResourceType); }
std::string WaitHighlightedButtonSelected::ParametersString() const {
  return Join("ButtonName = ", ButtonName, ", AdvisorText = ", AdvisorText);
}
std::string WaitHighlightedArmyPanelSwordsmenSelected::ParametersString() const {
  return Join("AdvisorText = ", AdvisorText);
}
std::string WaitHighlightedIconSelected::ParametersString() const {
  return Join("CellSpecified = ", CellSpecified, "Name = ", Name, ", X = ", X, ", Y = ", Y,
              ", AdvisorText = ", AdvisorText);
}
std::string WaitHighlightedPickupTaken::ParametersString() const {
  return Join("X = ", X, ", Y = ", Y, ", AdvisorText = ", AdvisorText);
}
std::string WaitHighlightedArmyTabSelected::ParametersString() const {
  return Join("TabType = ", TabType, " AdvisorText = ", AdvisorText);
}
std::string HighlightFlagCommand::ParametersString() const { return Join("Highlight = ", Highlight); }
std::string HighlightCellCommand::ParametersString() const {
  return Join("Highlight = ", Highlight, ", X = ", X, ", Y = ", Y);
}
// The flag is printed first but comes second in the data: the items "Close" and true give
// "Highlight = True, Name = Close".
std::string HighlightButton::ParametersString() const { return Join("Highlight = ", Highlight, ", Name = ", Name); }
std::string ShowFlagCommand::ParametersString() const { return Join("Show = ", Show); }
std::string ShowAdvisorStoryPanel::ParametersString() const {
  return Join("Show = ", Show, ", TextID = ", TextID, ", AdvisorMode = ", AdvisorMode, ", HideDismiss = ",
              HideDismiss);
}
std::string ShowAdvisor::ParametersString() const { return Join("Show = ", Show, ", MessageID = ", MessageID); }
std::string SetNextArmyPanelPage::ParametersString() const { return Join("PageTab = ", PageTab); }
std::string AdvanceHonorLevel::ParametersString() const { return Join("Level = ", Level); }
std::string AddPlayerResource::ParametersString() const {
  return Join("ResourceType = ", ResourceType, ", Amount = ", Amount);
}

}  // namespace TutorialCommands

// Returns a new command owned by the caller. If an item is missing or has the wrong type, the
// exception leaves before anything is returned, so no half-built command gets out. Surplus items
// at the end of the list are ignored.
std::unique_ptr<TutorialCommand> TutorialCommand::Create(TutorialCommandType commandType, const Data& data) {
  using namespace TutorialCommands;
  using T = TutorialCommandType;
  std::unique_ptr<TutorialCommand> command;
  switch (commandType) {
    case T::RestorePoint: command = std::make_unique<RestorePoint>(); break;
    // The second item may hold any alternative, null included, because ValueText turns it into
    // text; the first must be a string or null.
    case T::SendMetrics: command = std::make_unique<SendMetrics>(Text(data, 0), ValueText(data.at(1))); break;
    case T::LockCameraInput: command = std::make_unique<LockCameraInput>(Item<bool>(data, 0)); break;
    case T::SpawnBanditCamp:
      command = std::make_unique<SpawnBanditCamp>(Item<int32_t>(data, 0), Item<int32_t>(data, 1));
      break;
    case T::PrepBlacksmith:
      command = std::make_unique<PrepBlacksmith>(Item<int32_t>(data, 0), Item<int32_t>(data, 1));
      break;
    // Class and type names differ here, as they do for the setups tab, the advisor panels and
    // SetPlayerResource, so a search for one name does not find the other.
    case T::SetDigsiteLocation:
      command = std::make_unique<DigsiteLocation>(Item<int32_t>(data, 0), Item<int32_t>(data, 1));
      break;
    case T::DropWaterAfterSeconds:
      // Three integers and then a float; a whole number of seconds must still be stored as a
      // float, or Item throws.
      command = std::make_unique<DropWaterAfterSeconds>(Item<int32_t>(data, 0), Item<int32_t>(data, 1),
                                                        Item<int32_t>(data, 2), Item<float>(data, 3));
      break;
    case T::MoveCameraToCell:
      command = std::make_unique<MoveCameraToCell>(Item<int32_t>(data, 0), Item<int32_t>(data, 1));
      break;
    case T::PanCameraToCell:
      // The last two items are both floats, so exchanging them in the data raises no error.
      command = std::make_unique<PanCameraToCell>(Item<int32_t>(data, 0), Item<int32_t>(data, 1),
                                                  Item<float>(data, 2), Item<float>(data, 3));
      break;
    case T::ForceSelectCell:
      command = std::make_unique<ForceSelectCell>(Item<int32_t>(data, 0), Item<int32_t>(data, 1));
      break;
    case T::WaitSpecifiedTime: command = std::make_unique<WaitSpecifiedTime>(Item<float>(data, 0)); break;
    case T::WaitAdvisorDismissed:
      // This test has to come first, because data[0] below is not bounds-checked. No items means
      // an empty button name, a bool selects the flag form, and a string or null gives the name.
      if (data.empty()) {
        command = std::make_unique<WaitAdvisorDismissed>(std::string());
      } else if (std::holds_alternative<bool>(data[0])) {
        command = std::make_unique<WaitAdvisorDismissed>(Item<bool>(data, 0));
      } else {
        command = std::make_unique<WaitAdvisorDismissed>(Text(data, 0));
      }
      break;
    case T::WaitCellSelected:
      command = std::make_unique<WaitCellSelected>(Item<int32_t>(data, 0), Item<int32_t>(data, 1), Text(data, 2));
      break;
    case T::WaitCellHeld:
      command = std::make_unique<WaitCellHeld>(Item<int32_t>(data, 0), Item<int32_t>(data, 1), Text(data, 2));
      break;
    case T::WaitAvatarSetup: command = std::make_unique<WaitAvatarSetup>(); break;
    case T::WaitConstructionOf:
      // The first item must hold the GridCellType enumeration itself; its number as a plain
      // integer is refused.
      command = std::make_unique<WaitConstructionOf>(Item<::GridCellType>(data, 0), Item<int32_t>(data, 1),
                                                     Item<int32_t>(data, 2));
      break;
    case T::WaitCollectionOf:
      command = std::make_unique<WaitCollectionOf>(Item<::ResourceType>(data, 0), Item<int32_t>(data, 1),
                                                   Item<int32_t>(data, 2));
      break;
    case T::WaitHighlightedButtonSelected:
      command = std::make_unique<WaitHighlightedButtonSelected>(Text(data, 0), Text(data, 1));
      break;
    case T::WaitHighlightedArmyPanelSwordsmenSelected:
      command = std::make_unique<WaitHighlightedArmyPanelSwordsmenSelected>(Text(data, 0));
      break;
    case T::WaitHighlightedIconSelected:
      // The type of the second item selects the form. "Icon", 5, 7, "Tap" takes the cell form with
      // coordinates 5 and 7, while "Icon", "Tap" takes the form without a cell. A null second item
      // also goes to the latter, as an empty text. With a single item the size test keeps data[1]
      // from being touched, and Text then throws.
      if (data.size() > 1 && std::holds_alternative<int32_t>(data[1])) {
        command = std::make_unique<WaitHighlightedIconSelected>(Text(data, 0), Item<int32_t>(data, 1),
                                                                Item<int32_t>(data, 2), Text(data, 3));
      } else {
        command = std::make_unique<WaitHighlightedIconSelected>(Text(data, 0), Text(data, 1));
      }
      break;
    case T::WaitHighlightedPickupTaken:
      // A SpecialParameter in front stands in place of both coordinates, so the text moves from
      // the third item to the second. An empty list falls through to the other form, where the
      // first Item call throws.
      if (!data.empty() && std::holds_alternative<VorudizovEdade::SpecialParameter>(data[0])) {
        command = std::make_unique<WaitHighlightedPickupTaken>(Item<VorudizovEdade::SpecialParameter>(data, 0),
                                                               Text(data, 1));
      } else {
        command = std::make_unique<WaitHighlightedPickupTaken>(Item<int32_t>(data, 0), Item<int32_t>(data, 1),
                                                               Text(data, 2));
      }
      break;
    case T::WaitHighlightedSetupsPanelGroupTabSelected: {
      // The tab travels as a 32-bit number; an enumeration item is taken too.
      const TutorialParameter& tab = data.at(0);
      // Both branches end in the same enumeration type; an item that is neither a number nor a tab
      // makes std::get throw.
      auto tabType = std::holds_alternative<int32_t>(tab) ? static_cast<::SetupsPanelGroupTabType>(std::get<int32_t>(tab))
                                                          : std::get<::SetupsPanelGroupTabType>(tab);
      command = std::make_unique<WaitHighlightedArmyTabSelected>(tabType, Text(data, 1));
      break;
    }
    case T::HighlightQuestPanel: command = std::make_unique<HighlightQuestPanel>(Item<bool>(data, 0)); break;
    case T::HighlightWorkerPanel: command = std::make_unique<HighlightWorkerPanel>(Item<bool>(data, 0)); break;
    case T::HighlightPickup:
      // The flag comes after the coordinates in the data, as it does for HighlightCell below.
      command = std::make_unique<HighlightPickup>(Item<int32_t>(data, 0), Item<int32_t>(data, 1), Item<bool>(data, 2));
      break;
    case T::HighlightButton: command = std::make_unique<HighlightButton>(Text(data, 0), Item<bool>(data, 1)); break;
    case T::HighlightCell:
      command = std::make_unique<HighlightCell>(Item<int32_t>(data, 0), Item<int32_t>(data, 1), Item<bool>(data, 2));
      break;
    case T::ShowAvatarPanel: command = std::make_unique<ShowAvatarPanel>(); break;
    case T::ShowObjectives: command = std::make_unique<ShowObjectives>(Item<bool>(data, 0)); break;
    case T::ShowHighlights: command = std::make_unique<ShowHighlights>(Item<bool>(data, 0)); break;
    case T::ShowAdvisorStory:
      // The fourth item is optional: the size test short-circuits, so a list of three items passes
      // false instead of throwing.
      command = std::make_unique<ShowAdvisorStoryPanel>(Item<bool>(data, 0), Text(data, 1),
                                                        Item<::AdvisorPanelMode>(data, 2),
                                                        data.size() > 3 && Item<bool>(data, 3));
      break;
    case T::ShowAdvisorInstruction:
      // The text may be left out, so a single flag is a complete list and the message becomes
      // empty.
      command = std::make_unique<ShowAdvisor>(Item<bool>(data, 0), data.size() > 1 ? Text(data, 1) : std::string());
      break;
    case T::ShowLastCompletedObjectives:
      command = std::make_unique<ShowLastCompletedObjectives>(Item<bool>(data, 0));
      break;
    case T::SetNextArmyPanelPage:
      // Unlike the tab in WaitHighlightedSetupsPanelGroupTabSelected, this one must be stored as
      // the enumeration; a plain number throws.
      command = std::make_unique<SetNextArmyPanelPage>(Item<::SetupsPanelGroupTabType>(data, 0));
      break;
    case T::AdvanceHonorLevel: command = std::make_unique<AdvanceHonorLevel>(Item<int32_t>(data, 0)); break;
    case T::SetPlayerResource:
      command = std::make_unique<AddPlayerResource>(Item<::ResourceType>(data, 0), Item<int32_t>(data, 1));
      break;
    case T::HighlightAdvisorIcon: command = std::make_unique<HighlightAdvisorIcon>(Item<bool>(data, 0)); break;
    // These types carry no parameters and share one class, so the type stamped below is what tells
    // them apart. Any items supplied with them are not looked at.
    case T::ClearSelection:
    case T::WaitBattleResults:
    case T::ShowBattleResults:
    case T::StartKingsPath:
    case T::StartHonorLevelQuests:
    case T::AwardAdvisor:
    case T::TutorialComplete: command = std::make_unique<PlainCommand>(); break;
    default:
      // Types without a case end here, TutorialCommandType::None among them. A new type therefore
      // needs its own case, or a place in the shared group above, before a script can use it.
      throw std::out_of_range("commandType: " + engine::EnumNames<TutorialCommandType>::to_string(commandType) +
                              " is not a tutorial command type");
  }
  // Set in one place after the switch because the constructors are not given the type. The section
  // scan and the advisor look-ahead read it back through Type(), so a command built without Create
  // would lack it.
  command->m_type = commandType;
  return command;
}

}  // namespace VorudizovEdade
