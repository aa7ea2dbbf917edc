/*
 * Holds the realm tutorial script as a table and turns it into a list of command objects. Each row
 * pairs a command type with a list of values boxed by the one-letter helpers; Build passes the
 * rows in order to TutorialCommand::Create and collects the results, and Commands() keeps that
 * list in a local static and gives out a reference to it. A row's place in the table is its place
 * in the list. The compiler checks neither the length of a row nor the kinds in it against the
 * command type, so a malformed row shows up as an exception when the list is first asked for.
 */
#include "tutorial/shared/TutorialCommandSequence.h"

#include <utility>

namespace VorudizovEdade {

namespace {

using P = TutorialParameter;
// Boxes a flag. The parameter type settles the alternative before the variant is built, so even
// B(1) would hold true and not the number 1. In the script the flag is true in each
// ShowAdvisorStory row and false in each ShowAdvisorInstruction row. The highlight rows come in
// pairs, on and later off: HighlightWorkerPanel is true at row 74 and false at row 78, so whoever
// moves or removes one of a pair has to look after the other.
P B(bool value) { return P(value); }
// Boxes a whole number: coordinates, always x before y, as well as counts, levels and amounts. The
// alternative is exactly int32_t, and std::get<float> on I(1) throws std::bad_variant_access
// instead of converting. The WaitHighlightedSetupsPanelGroupTabSelected rows (243, 282 and 366)
// also use it: they cast the tab to int32_t first, so the box holds a number and not a
// SetupsPanelGroupTabType. Writing T there would compile but change the kind of the item.
P I(int32_t value) { return P(value); }
// Boxes a float, used for times and zoom. The helper matters most when the literal looks like an
// integer: F(1) converts to 1.0f on the way in and holds the float alternative, while P(1) would
// hold int32_t and fail when read as a float. So the zoom and time in {I(5), I(7), F(1), F(5)}
// have to go through F although they are written without a decimal point.
P F(float value) { return P(value); }
// Boxes text as std::string. The string is built explicitly because a const char* given straight
// to the variant can end up as bool under the original C++17 rules, where the pointer conversion
// beats the one to std::string. The argument must not be null, since std::string can't be
// constructed from a null pointer. A null string is expressed by monostate, which none of these
// helpers produces.
P S(const char* value) { return P(std::string(value)); }
// Boxes a cell type as its own alternative, not as a number. It is the first item of each
// WaitConstructionOf row, ahead of the coordinates, as in {G(GridCellType::Dam), I(3), I(9)}; this
// is the argument order of the struct's constructor, not the order of its members.
P G(::GridCellType value) { return P(value); }
// Boxes a resource kind. It is used by the five SetPlayerResource rows, 341 to 345, each of which
// pairs one resource with an amount: 0 for Gold and 750 for Silver, Stone, Wood and Food. The
// resource has to come first, as the two items are of different kinds and are told apart by
// position.
P R(::ResourceType value) { return P(value); }
// Boxes the panel mode, the third and last item of each ShowAdvisorStory row. The script uses two
// values, Story and Instruction. The mode is chosen row by row and doesn't follow from the text id
// next to it: Realm_Advisor1 is shown as Story and Realm_Advisor2 as Instruction.
P M(::AdvisorPanelMode value) { return P(value); }
// Boxes a tab as the enum itself. Only the SetNextArmyPanelPage rows, 241 and 364, use it. Two
// rows further on the same tab is boxed as a number through I, so the two forms stand close
// together and must not be unified in the table alone: the kind of each item has to match what is
// read for that command type.
P T(::SetupsPanelGroupTabType value) { return P(value); }

// Builds the whole script from the table below. Rows depend on one another through repeated cells:
// row 15 waits for cell 3,9 to be selected and row 24 waits for a Dam on that same cell, and cell
// 4,5 appears in rows 43, 52, 59 and 63. Some links are far apart, such as SpawnBanditCamp at 12,9
// in row 210 and the selection of 12,9 in row 334. Nothing checks this, so when a cell moves,
// search the table for its other uses.
std::vector<std::unique_ptr<TutorialCommand>> Build() {
  struct Entry {
    // The enumerator, which is not always the name of a struct in TutorialCommand.h:
    // SetPlayerResource, ShowAdvisorStory and ShowAdvisorInstruction, for example, have no struct
    // spelled the same way. When adding a row, start from the enumerator and look at existing rows
    // of that type for the expected items. Types without parameters, such as ClearSelection or
    // TutorialComplete, still need a row with an empty list.
    TutorialCommandType type;
    // The items are positional and carry no names, so both order and kind count. One type may have
    // lists of different lengths: WaitHighlightedIconSelected has four items in row 119,
    // {S("Felling"), I(5), I(9), S("Advisor_Action_Axe")}, with a cell in the middle, but two in
    // row 322, which names an icon and a text and no cell. These match the two constructors of the
    // struct, so dropping a coordinate leaves a list of three that fits neither.
    std::vector<P> data;
  };
// Variadic because braces don't protect commas from the preprocessor: {I(3), I(6)} arrives as two
// macro arguments, and __VA_ARGS__ joins them again. Row 0 thus becomes Entry {
// TutorialCommandType::PrepBlacksmith, std::vector<P> {I(3), I(6)} }, and a row with {} gets an
// empty vector. The numbers after the rows are positions counted from 0, kept by hand; inserting a
// row shifts all that follow. The SendMetrics ids are numbered separately, from
// TutB_TutorialStep_0 in row 1 to TutB_TutorialStep_121 in row 391, and don't change by themselves
// either.
#define C(type, ...) Entry { TutorialCommandType::type, std::vector<P> __VA_ARGS__ }
  // clang-format off
  const Entry entries[] = {
      C(PrepBlacksmith, {I(3), I(6)}),  // 0
      C(SendMetrics, {S("TutB_TutorialStep_0"), I(0)}),  // 1
      C(MoveCameraToCell, {I(5), I(1)}),  // 2
      C(PanCameraToCell, {I(5), I(7), F(1), F(5)}),  // 3
      C(RestorePoint, {}),  // 4
      C(ClearSelection, {}),  // 5
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor1"), M(AdvisorPanelMode::Story)}),  // 6
      C(WaitAdvisorDismissed, {}),  // 7
      C(SendMetrics, {S("TutB_TutorialStep_1"), I(0)}),  // 8
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor2"), M(AdvisorPanelMode::Instruction)}),  // 9
      C(WaitAdvisorDismissed, {}),  // 10
      C(SendMetrics, {S("TutB_TutorialStep_2"), I(0)}),  // 11
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor3"), M(AdvisorPanelMode::Instruction)}),  // 12
      C(WaitAdvisorDismissed, {}),  // 13
      C(SendMetrics, {S("TutB_TutorialStep_3"), I(0)}),  // 14
      C(WaitCellSelected, {I(3), I(9), S("Advisor_Action_River")}),  // 15
      C(SendMetrics, {S("TutB_TutorialStep_4"), I(0)}),  // 16
      C(WaitHighlightedButtonSelected, {S("3ConstructionTab"), S("Advisor_Action_Landscape")}),  // 17
      C(SendMetrics, {S("TutB_TutorialStep_5"), I(0)}),  // 18
      C(WaitHighlightedButtonSelected, {S("Dam"), S("Advisor_Action_Dam")}),  // 19
      C(SendMetrics, {S("TutB_TutorialStep_6"), I(0)}),  // 20
      C(WaitHighlightedButtonSelected, {S("ActionConfirm"), S("Advisor_Action_Build")}),  // 21
      C(SendMetrics, {S("TutB_TutorialStep_7"), I(0)}),  // 22
      C(ShowAdvisorInstruction, {B(false)}),  // 23
      C(WaitConstructionOf, {G(GridCellType::Dam), I(3), I(9)}),  // 24
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor4"), M(AdvisorPanelMode::Story)}),  // 25
      C(WaitAdvisorDismissed, {}),  // 26
      C(SendMetrics, {S("TutB_TutorialStep_8"), I(0)}),  // 27
      C(RestorePoint, {}),  // 28
      C(ClearSelection, {}),  // 29
      C(WaitCellSelected, {I(2), I(8), S("Advisor_Action_Terrain")}),  // 30
      C(SendMetrics, {S("TutB_TutorialStep_9"), I(0)}),  // 31
      C(WaitHighlightedButtonSelected, {S("Raising"), S("Advisor_Action_Raise")}),  // 32
      C(SendMetrics, {S("TutB_TutorialStep_10"), I(0)}),  // 33
      C(WaitHighlightedButtonSelected, {S("ActionConfirm"), S("Advisor_Action_Confirm")}),  // 34
      C(SendMetrics, {S("TutB_TutorialStep_11"), I(0)}),  // 35
      C(ShowAdvisorInstruction, {B(false)}),  // 36
      C(WaitConstructionOf, {G(GridCellType::Raising), I(2), I(8)}),  // 37
      C(ClearSelection, {}),  // 38
      C(RestorePoint, {}),  // 39
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor5"), M(AdvisorPanelMode::Story)}),  // 40
      C(WaitAdvisorDismissed, {}),  // 41
      C(SendMetrics, {S("TutB_TutorialStep_12"), I(0)}),  // 42
      C(WaitCellSelected, {I(4), I(5), S("Advisor_Action_Terrain")}),  // 43
      C(SendMetrics, {S("TutB_TutorialStep_13"), I(0)}),  // 44
      C(WaitHighlightedButtonSelected, {S("0CityTab"), S("Advisor_Action_Town")}),  // 45
      C(SendMetrics, {S("TutB_TutorialStep_14"), I(0)}),  // 46
      C(WaitHighlightedButtonSelected, {S("Houses"), S("Advisor_Action_Houses")}),  // 47
      C(SendMetrics, {S("TutB_TutorialStep_15"), I(0)}),  // 48
      C(WaitHighlightedButtonSelected, {S("ActionConfirm"), S("Advisor_Action_Build")}),  // 49
      C(SendMetrics, {S("TutB_TutorialStep_16"), I(0)}),  // 50
      C(ShowAdvisorInstruction, {B(false)}),  // 51
      C(WaitConstructionOf, {G(GridCellType::Houses), I(4), I(5)}),  // 52
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor6"), M(AdvisorPanelMode::Story)}),  // 53
      C(WaitAdvisorDismissed, {}),  // 54
      C(SendMetrics, {S("TutB_TutorialStep_17"), I(0)}),  // 55
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor7"), M(AdvisorPanelMode::Story)}),  // 56
      C(WaitAdvisorDismissed, {}),  // 57
      C(SendMetrics, {S("TutB_TutorialStep_18"), I(0)}),  // 58
      C(ForceSelectCell, {I(4), I(5)}),  // 59
      C(WaitHighlightedButtonSelected, {S("StructureOptionsPanel/Complete"), S("Advisor_Action_Complete")}),  // 60
      C(SendMetrics, {S("TutB_TutorialStep_19"), I(0)}),  // 61
      C(ClearSelection, {}),  // 62
      C(WaitHighlightedPickupTaken, {I(4), I(5), S("Advisor_Action_Worker")}),  // 63
      C(ShowAdvisorInstruction, {B(false)}),  // 64
      C(WaitSpecifiedTime, {F(1)}),  // 65
      C(SendMetrics, {S("TutB_TutorialStep_20"), I(0)}),  // 66
      C(RestorePoint, {}),  // 67
      C(ClearSelection, {}),  // 68
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor8"), M(AdvisorPanelMode::Story)}),  // 69
      C(WaitAdvisorDismissed, {}),  // 70
      C(SendMetrics, {S("TutB_TutorialStep_21"), I(0)}),  // 71
      C(WaitCellSelected, {I(4), I(7), S("Advisor_Action_Castle")}),  // 72
      C(SendMetrics, {S("TutB_TutorialStep_22"), I(0)}),  // 73
      C(HighlightWorkerPanel, {B(true)}),  // 74
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor9"), M(AdvisorPanelMode::Story)}),  // 75
      C(WaitAdvisorDismissed, {}),  // 76
      C(SendMetrics, {S("TutB_TutorialStep_23"), I(0)}),  // 77
      C(HighlightWorkerPanel, {B(false)}),  // 78
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor10"), M(AdvisorPanelMode::Story)}),  // 79
      C(WaitAdvisorDismissed, {}),  // 80
      C(SendMetrics, {S("TutB_TutorialStep_24"), I(0)}),  // 81
      C(WaitHighlightedButtonSelected, {S("CellInfoPanel/MinimizedTab"), S("Advisor_Action_Maximise")}),  // 82
      C(SendMetrics, {S("TutB_TutorialStep_25"), I(0)}),  // 83
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor11"), M(AdvisorPanelMode::Story)}),  // 84
      C(WaitAdvisorDismissed, {}),  // 85
      C(SendMetrics, {S("TutB_TutorialStep_26"), I(0)}),  // 86
      C(WaitHighlightedButtonSelected, {S("CellInfoPanel/MaximizedTab"), S("Advisor_Action_Minimise")}),  // 87
      C(SendMetrics, {S("TutB_TutorialStep_27"), I(0)}),  // 88
      C(RestorePoint, {}),  // 89
      C(ClearSelection, {}),  // 90
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor12"), M(AdvisorPanelMode::Instruction)}),  // 91
      C(WaitAdvisorDismissed, {}),  // 92
      C(SendMetrics, {S("TutB_TutorialStep_28"), I(0)}),  // 93
      C(WaitCellSelected, {I(3), I(6), S("Advisor_Action_SelectBlacksmith")}),  // 94
      C(SendMetrics, {S("TutB_TutorialStep_29"), I(0)}),  // 95
      C(WaitHighlightedButtonSelected, {S("StructureOptionsPanel/AssignSkilledWorker"), S("Advisor_Action_AddSkilledWorker")}),  // 96
      C(SendMetrics, {S("TutB_TutorialStep_30"), I(0)}),  // 97
      C(ShowAdvisorInstruction, {B(false)}),  // 98
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor13"), M(AdvisorPanelMode::Instruction)}),  // 99
      C(WaitAdvisorDismissed, {}),  // 100
      C(SendMetrics, {S("TutB_TutorialStep_31"), I(0)}),  // 101
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor14"), M(AdvisorPanelMode::Instruction)}),  // 102
      C(WaitAdvisorDismissed, {}),  // 103
      C(SendMetrics, {S("TutB_TutorialStep_32"), I(0)}),  // 104
      C(RestorePoint, {}),  // 105
      C(ClearSelection, {}),  // 106
      C(PanCameraToCell, {I(6), I(10), F(0), F(3)}),  // 107
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor15"), M(AdvisorPanelMode::Instruction)}),  // 108
      C(WaitAdvisorDismissed, {}),  // 109
      C(SendMetrics, {S("TutB_TutorialStep_33"), I(0)}),  // 110
      C(PanCameraToCell, {I(6), I(10), F(1), F(2)}),  // 111
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor16"), M(AdvisorPanelMode::Instruction)}),  // 112
      C(WaitAdvisorDismissed, {}),  // 113
      C(SendMetrics, {S("TutB_TutorialStep_34"), I(0)}),  // 114
      C(WaitCellSelected, {I(6), I(8), S("Advisor_Action_SelectWoodCutter")}),  // 115
      C(SendMetrics, {S("TutB_TutorialStep_35"), I(0)}),  // 116
      C(WaitHighlightedButtonSelected, {S("StructureOptionsPanel/Fell"), S("Advisor_Action_ChopDown")}),  // 117
      C(SendMetrics, {S("TutB_TutorialStep_36"), I(0)}),  // 118
      C(WaitHighlightedIconSelected, {S("Felling"), I(5), I(9), S("Advisor_Action_Axe")}),  // 119
      C(SendMetrics, {S("TutB_TutorialStep_37"), I(0)}),  // 120
      C(WaitCellSelected, {I(5), I(9), S("Advisor_Action_OakTrees")}),  // 121
      C(SendMetrics, {S("TutB_TutorialStep_38"), I(0)}),  // 122
      C(WaitHighlightedButtonSelected, {S("StructureOptionsPanel/Complete"), S("Advisor_Action_Complete")}),  // 123
      C(SendMetrics, {S("TutB_TutorialStep_39"), I(0)}),  // 124
      C(ClearSelection, {}),  // 125
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor17"), M(AdvisorPanelMode::Instruction)}),  // 126
      C(WaitAdvisorDismissed, {}),  // 127
      C(SendMetrics, {S("TutB_TutorialStep_40"), I(0)}),  // 128
      C(WaitCellSelected, {I(6), I(8), S("Advisor_Action_SelectWoodCutter")}),  // 129
      C(SendMetrics, {S("TutB_TutorialStep_41"), I(0)}),  // 130
      C(WaitHighlightedButtonSelected, {S("StructureOptionsPanel/Fell"), S("Advisor_Action_ChopDown")}),  // 131
      C(SendMetrics, {S("TutB_TutorialStep_42"), I(0)}),  // 132
      C(WaitHighlightedIconSelected, {S("Felling"), I(5), I(8), S("Advisor_Action_Axe")}),  // 133
      C(SendMetrics, {S("TutB_TutorialStep_43"), I(0)}),  // 134
      C(WaitCellSelected, {I(5), I(8), S("Advisor_Action_PineTrees")}),  // 135
      C(SendMetrics, {S("TutB_TutorialStep_44"), I(0)}),  // 136
      C(WaitHighlightedButtonSelected, {S("StructureOptionsPanel/Complete"), S("Advisor_Action_Complete")}),  // 137
      C(SendMetrics, {S("TutB_TutorialStep_45"), I(0)}),  // 138
      C(RestorePoint, {}),  // 139
      C(ClearSelection, {}),  // 140
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor18"), M(AdvisorPanelMode::Instruction)}),  // 141
      C(WaitAdvisorDismissed, {}),  // 142
      C(SendMetrics, {S("TutB_TutorialStep_46"), I(0)}),  // 143
      C(WaitCellHeld, {I(6), I(8), S("Advisor_Action_HoldWoodCutter")}),  // 144
      C(SendMetrics, {S("TutB_TutorialStep_47"), I(0)}),  // 145
      C(ShowAdvisorInstruction, {B(false)}),  // 146
      C(WaitSpecifiedTime, {F(1)}),  // 147
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor19"), M(AdvisorPanelMode::Instruction)}),  // 148
      C(WaitAdvisorDismissed, {}),  // 149
      C(SendMetrics, {S("TutB_TutorialStep_48"), I(0)}),  // 150
      C(RestorePoint, {}),  // 151
      C(ClearSelection, {}),  // 152
      C(PanCameraToCell, {I(11), I(13), F(1), F(3)}),  // 153
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor20"), M(AdvisorPanelMode::Story)}),  // 154
      C(WaitAdvisorDismissed, {}),  // 155
      C(SendMetrics, {S("TutB_TutorialStep_49"), I(0)}),  // 156
      C(PanCameraToCell, {I(5), I(10), F(1), F(3)}),  // 157
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor21"), M(AdvisorPanelMode::Story)}),  // 158
      C(WaitAdvisorDismissed, {}),  // 159
      C(SendMetrics, {S("TutB_TutorialStep_50"), I(0)}),  // 160
      C(WaitCellSelected, {I(5), I(10), S("Advisor_Action_Terrain")}),  // 161
      C(SendMetrics, {S("TutB_TutorialStep_51"), I(0)}),  // 162
      C(WaitHighlightedButtonSelected, {S("3ConstructionTab"), S("Advisor_Action_Landscape")}),  // 163
      C(SendMetrics, {S("TutB_TutorialStep_52"), I(0)}),  // 164
      C(WaitHighlightedButtonSelected, {S("Lowering"), S("Advisor_Action_Lower")}),  // 165
      C(SendMetrics, {S("TutB_TutorialStep_53"), I(0)}),  // 166
      C(WaitHighlightedButtonSelected, {S("ActionConfirm"), S("Advisor_Action_Confirm")}),  // 167
      C(SendMetrics, {S("TutB_TutorialStep_54"), I(0)}),  // 168
      C(ShowAdvisorInstruction, {B(false)}),  // 169
      C(WaitConstructionOf, {G(GridCellType::Lowering), I(5), I(10)}),  // 170
      C(DropWaterAfterSeconds, {I(5), I(10), I(10), F(0)}),  // 171
      C(ClearSelection, {}),  // 172
      C(PanCameraToCell, {I(11), I(13), F(1), F(3)}),  // 173
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor22"), M(AdvisorPanelMode::Story)}),  // 174
      C(WaitAdvisorDismissed, {}),  // 175
      C(SendMetrics, {S("TutB_TutorialStep_55"), I(0)}),  // 176
      C(RestorePoint, {}),  // 177
      C(PanCameraToCell, {I(12), I(7), F(0), F(3)}),  // 178
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor23"), M(AdvisorPanelMode::Story)}),  // 179
      C(WaitAdvisorDismissed, {}),  // 180
      C(SendMetrics, {S("TutB_TutorialStep_56"), I(0)}),  // 181
      C(WaitCellSelected, {I(12), I(5), S("Advisor_Action_SelectQuarry")}),  // 182
      C(SendMetrics, {S("TutB_TutorialStep_57"), I(0)}),  // 183
      C(WaitHighlightedButtonSelected, {S("StructureOptionsPanel/Prospect"), S("Advisor_Action_Prospect")}),  // 184
      C(SendMetrics, {S("TutB_TutorialStep_58"), I(0)}),  // 185
      C(WaitHighlightedIconSelected, {S("Prospect"), I(12), I(7), S("Advisor_Action_ProspectIcon")}),  // 186
      C(SendMetrics, {S("TutB_TutorialStep_59"), I(0)}),  // 187
      C(WaitCellSelected, {I(12), I(7), S("Advisor_Action_Digsite")}),  // 188
      C(SendMetrics, {S("TutB_TutorialStep_60"), I(0)}),  // 189
      C(WaitHighlightedButtonSelected, {S("StructureOptionsPanel/Complete"), S("Advisor_Action_Complete")}),  // 190
      C(SendMetrics, {S("TutB_TutorialStep_61"), I(0)}),  // 191
      C(ShowAdvisorInstruction, {B(false)}),  // 192
      C(ClearSelection, {}),  // 193
      C(PanCameraToCell, {I(12), I(9), F(1), F(2)}),  // 194
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor24a"), M(AdvisorPanelMode::Story)}),  // 195
      C(WaitAdvisorDismissed, {}),  // 196
      C(SendMetrics, {S("TutB_TutorialStep_62"), I(0)}),  // 197
      C(WaitCellSelected, {I(12), I(7), S("Advisor_Action_Digsite")}),  // 198
      C(SendMetrics, {S("TutB_TutorialStep_63"), I(0)}),  // 199
      C(WaitHighlightedButtonSelected, {S("StructureOptionsPanel/Dig"), S("Advisor_Action_Dig")}),  // 200
      C(SendMetrics, {S("TutB_TutorialStep_64"), I(0)}),  // 201
      C(ShowAdvisorInstruction, {B(false)}),  // 202
      C(WaitConstructionOf, {G(GridCellType::StoneDeposit), I(12), I(7)}),  // 203
      C(ClearSelection, {}),  // 204
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor26"), M(AdvisorPanelMode::Story)}),  // 205
      C(WaitAdvisorDismissed, {}),  // 206
      C(SendMetrics, {S("TutB_TutorialStep_65"), I(0)}),  // 207
      C(RestorePoint, {}),  // 208
      C(ClearSelection, {}),  // 209
      C(SpawnBanditCamp, {I(12), I(9)}),  // 210
      C(PanCameraToCell, {I(12), I(11), F(0), F(2)}),  // 211
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor27"), M(AdvisorPanelMode::Story)}),  // 212
      C(WaitAdvisorDismissed, {}),  // 213
      C(SendMetrics, {S("TutB_TutorialStep_66"), I(0)}),  // 214
      C(PanCameraToCell, {I(3), I(9), F(1), F(3)}),  // 215
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor28"), M(AdvisorPanelMode::Story)}),  // 216
      C(WaitAdvisorDismissed, {}),  // 217
      C(SendMetrics, {S("TutB_TutorialStep_67"), I(0)}),  // 218
      C(WaitCellSelected, {I(3), I(7), S("Advisor_Action_Terrain")}),  // 219
      C(SendMetrics, {S("TutB_TutorialStep_68"), I(0)}),  // 220
      C(WaitHighlightedButtonSelected, {S("2MilitaryTab"), S("Advisor_Action_MilitaryTab")}),  // 221
      C(SendMetrics, {S("TutB_TutorialStep_69"), I(0)}),  // 222
      C(WaitHighlightedButtonSelected, {S("Barracks"), S("Advisor_Action_Barracks")}),  // 223
      C(SendMetrics, {S("TutB_TutorialStep_70"), I(0)}),  // 224
      C(WaitHighlightedButtonSelected, {S("ActionConfirm"), S("Advisor_Action_Build")}),  // 225
      C(SendMetrics, {S("TutB_TutorialStep_71"), I(0)}),  // 226
      C(ShowAdvisorInstruction, {B(false)}),  // 227
      C(WaitConstructionOf, {G(GridCellType::Barracks), I(3), I(7)}),  // 228
      C(RestorePoint, {}),  // 229
      C(ClearSelection, {}),  // 230
      C(WaitHighlightedPickupTaken, {I(3), I(7), S("Advisor_Action_Soldier")}),  // 231
      C(SendMetrics, {S("TutB_TutorialStep_72"), I(0)}),  // 232
      C(WaitHighlightedButtonSelected, {S("UnitSelectionPanel/Unit0"), S("Advisor_Action_Recruit")}),  // 233
      C(SendMetrics, {S("TutB_TutorialStep_73"), I(0)}),  // 234
      C(ShowAdvisorInstruction, {B(false)}),  // 235
      C(WaitHighlightedButtonSelected, {S("UnitSelectionPanel/Confirm"), S("")}),  // 236
      C(SendMetrics, {S("TutB_TutorialStep_74"), I(0)}),  // 237
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor29"), M(AdvisorPanelMode::Story)}),  // 238
      C(WaitAdvisorDismissed, {}),  // 239
      C(SendMetrics, {S("TutB_TutorialStep_75"), I(0)}),  // 240
      C(SetNextArmyPanelPage, {T(SetupsPanelGroupTabType::Army)}),  // 241
      C(WaitHighlightedButtonSelected, {S("RealmMenuPanel/SetupsButton"), S("Advisor_Action_Setup")}),  // 242
      C(WaitHighlightedSetupsPanelGroupTabSelected, {I(static_cast<int32_t>(SetupsPanelGroupTabType::Army)), S("")}),  // 243
      C(SendMetrics, {S("TutB_TutorialStep_76"), I(0)}),  // 244
      C(WaitHighlightedArmyPanelSwordsmenSelected, {S("Advisor_Action_Swordsmen")}),  // 245
      C(SendMetrics, {S("TutB_TutorialStep_77"), I(0)}),  // 246
      C(WaitHighlightedButtonSelected, {S("ArmySetupPanel/RightGrid/card7"), S("Advisor_Action_Position")}),  // 247
      C(SendMetrics, {S("TutB_TutorialStep_78"), I(0)}),  // 248
      C(ShowAdvisorInstruction, {B(false)}),  // 249
      C(WaitHighlightedButtonSelected, {S("ArmySetupButtons/Confirm"), S("")}),  // 250
      C(SendMetrics, {S("TutB_TutorialStep_79"), I(0)}),  // 251
      C(RestorePoint, {}),  // 252
      C(ClearSelection, {}),  // 253
      C(PanCameraToCell, {I(3), I(6), F(1), F(2)}),  // 254
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor30"), M(AdvisorPanelMode::Story)}),  // 255
      C(WaitAdvisorDismissed, {}),  // 256
      C(SendMetrics, {S("TutB_TutorialStep_80"), I(0)}),  // 257
      C(WaitCellSelected, {I(3), I(4), S("Advisor_Action_Terrain")}),  // 258
      C(SendMetrics, {S("TutB_TutorialStep_81"), I(0)}),  // 259
      C(WaitHighlightedButtonSelected, {S("2MilitaryTab"), S("Advisor_Action_MilitaryTab")}),  // 260
      C(SendMetrics, {S("TutB_TutorialStep_82"), I(0)}),  // 261
      C(WaitHighlightedButtonSelected, {S("Church"), S("Advisor_Action_Church")}),  // 262
      C(SendMetrics, {S("TutB_TutorialStep_83"), I(0)}),  // 263
      C(WaitHighlightedButtonSelected, {S("ActionConfirm"), S("Advisor_Action_Build")}),  // 264
      C(SendMetrics, {S("TutB_TutorialStep_84"), I(0)}),  // 265
      C(ShowAdvisorInstruction, {B(false)}),  // 266
      C(WaitConstructionOf, {G(GridCellType::Church), I(3), I(4)}),  // 267
      C(RestorePoint, {}),  // 268
      C(WaitHighlightedPickupTaken, {I(3), I(4), S("Advisor_Action_Artefact")}),  // 269
      C(SendMetrics, {S("TutB_TutorialStep_85"), I(0)}),  // 270
      C(WaitHighlightedButtonSelected, {S("ChurchPanel/Option3"), S("Advisor_Action_LanceOfLonginus")}),  // 271
      C(SendMetrics, {S("TutB_TutorialStep_86"), I(0)}),  // 272
      C(ShowAdvisorInstruction, {B(false)}),  // 273
      C(WaitHighlightedButtonSelected, {S("ChurchPanel/Confirm"), S("")}),  // 274
      C(SendMetrics, {S("TutB_TutorialStep_87"), I(0)}),  // 275
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor31"), M(AdvisorPanelMode::Story)}),  // 276
      C(WaitAdvisorDismissed, {}),  // 277
      C(SendMetrics, {S("TutB_TutorialStep_88"), I(0)}),  // 278
      C(ClearSelection, {}),  // 279
      C(WaitHighlightedButtonSelected, {S("RealmMenuPanel/SetupsButton"), S("Advisor_Action_Setup")}),  // 280
      C(SendMetrics, {S("TutB_TutorialStep_89"), I(0)}),  // 281
      C(WaitHighlightedSetupsPanelGroupTabSelected, {I(static_cast<int32_t>(SetupsPanelGroupTabType::Power)), S("Advisor_Action_OrderSetup")}),  // 282
      C(SendMetrics, {S("TutB_TutorialStep_90"), I(0)}),  // 283
      C(WaitHighlightedButtonSelected, {S("PowerSetupPanel/1LeftPanel/Item8"), S("Advisor_Action_TakeAim")}),  // 284
      C(SendMetrics, {S("TutB_TutorialStep_91"), I(0)}),  // 285
      C(WaitHighlightedButtonSelected, {S("PowerSetupPanel/2RightPanel/Item0"), S("Advisor_Action_OrderSlot")}),  // 286
      C(SendMetrics, {S("TutB_TutorialStep_92"), I(0)}),  // 287
      C(ShowAdvisorInstruction, {B(false)}),  // 288
      C(WaitHighlightedButtonSelected, {S("PowerSetupPanel/Confirm"), S("")}),  // 289
      C(SendMetrics, {S("TutB_TutorialStep_93"), I(0)}),  // 290
      C(RestorePoint, {}),  // 291
      C(ClearSelection, {}),  // 292
      C(PanCameraToCell, {I(7), I(10), F(0), F(3)}),  // 293
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor32"), M(AdvisorPanelMode::Story)}),  // 294
      C(WaitAdvisorDismissed, {}),  // 295
      C(SendMetrics, {S("TutB_TutorialStep_94"), I(0)}),  // 296
      C(PanCameraToCell, {I(7), I(10), F(1), F(2)}),  // 297
      C(WaitCellSelected, {I(7), I(8), S("Advisor_Action_Ruins")}),  // 298
      C(SendMetrics, {S("TutB_TutorialStep_95"), I(0)}),  // 299
      C(WaitHighlightedButtonSelected, {S("StructureOptionsPanel/Clear"), S("Advisor_Action_Clear")}),  // 300
      C(SendMetrics, {S("TutB_TutorialStep_96"), I(0)}),  // 301
      C(ShowAdvisorInstruction, {B(false)}),  // 302
      C(WaitConstructionOf, {G(GridCellType::Clearing), I(7), I(8)}),  // 303
      C(WaitHighlightedButtonSelected, {S("3ConstructionTab"), S("Advisor_Action_Landscape")}),  // 304
      C(SendMetrics, {S("TutB_TutorialStep_97"), I(0)}),  // 305
      C(WaitHighlightedButtonSelected, {S("Path"), S("Advisor_Action_Road")}),  // 306
      C(SendMetrics, {S("TutB_TutorialStep_98"), I(0)}),  // 307
      C(WaitHighlightedButtonSelected, {S("ActionConfirm"), S("Advisor_Action_Confirm")}),  // 308
      C(SendMetrics, {S("TutB_TutorialStep_99"), I(0)}),  // 309
      C(ShowAdvisorInstruction, {B(false)}),  // 310
      C(WaitConstructionOf, {G(GridCellType::Path), I(7), I(8)}),  // 311
      C(RestorePoint, {}),  // 312
      C(ClearSelection, {}),  // 313
      C(PanCameraToCell, {I(8), I(10), F(1), F(2)}),  // 314
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor33"), M(AdvisorPanelMode::Story)}),  // 315
      C(WaitAdvisorDismissed, {}),  // 316
      C(SendMetrics, {S("TutB_TutorialStep_100"), I(0)}),  // 317
      C(WaitCellSelected, {I(8), I(8), S("Advisor_Action_River")}),  // 318
      C(SendMetrics, {S("TutB_TutorialStep_101"), I(0)}),  // 319
      C(WaitHighlightedButtonSelected, {S("Bridge"), S("Advisor_Action_Bridge")}),  // 320
      C(SendMetrics, {S("TutB_TutorialStep_102"), I(0)}),  // 321
      C(WaitHighlightedIconSelected, {S("Arrow"), S("Advisor_Action_EitherDirection")}),  // 322
      C(SendMetrics, {S("TutB_TutorialStep_103"), I(0)}),  // 323
      C(WaitHighlightedButtonSelected, {S("ActionConfirm"), S("Advisor_Action_Build")}),  // 324
      C(SendMetrics, {S("TutB_TutorialStep_104"), I(0)}),  // 325
      C(ShowAdvisorInstruction, {B(false)}),  // 326
      C(WaitConstructionOf, {G(GridCellType::Bridge), I(8), I(8)}),  // 327
      C(RestorePoint, {}),  // 328
      C(ClearSelection, {}),  // 329
      C(PanCameraToCell, {I(12), I(11), F(0), F(2)}),  // 330
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor34"), M(AdvisorPanelMode::Story)}),  // 331
      C(WaitAdvisorDismissed, {}),  // 332
      C(SendMetrics, {S("TutB_TutorialStep_105"), I(0)}),  // 333
      C(WaitCellSelected, {I(12), I(9), S("Advisor_Action_BanditCamp")}),  // 334
      C(SendMetrics, {S("TutB_TutorialStep_106"), I(0)}),  // 335
      C(WaitHighlightedButtonSelected, {S("StructureOptionsPanel/Battle"), S("Advisor_Action_BanditBattle")}),  // 336
      C(WaitBattleResults, {}),  // 337
      C(RestorePoint, {}),  // 338
      C(ClearSelection, {}),  // 339
      C(PanCameraToCell, {I(12), I(11), F(1), F(2)}),  // 340
      C(SetPlayerResource, {R(ResourceType::Gold), I(0)}),  // 341
      C(SetPlayerResource, {R(ResourceType::Silver), I(750)}),  // 342
      C(SetPlayerResource, {R(ResourceType::Stone), I(750)}),  // 343
      C(SetPlayerResource, {R(ResourceType::Wood), I(750)}),  // 344
      C(SetPlayerResource, {R(ResourceType::Food), I(750)}),  // 345
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor35"), M(AdvisorPanelMode::Instruction)}),  // 346
      C(WaitAdvisorDismissed, {}),  // 347
      C(SendMetrics, {S("TutB_TutorialStep_107"), I(0)}),  // 348
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor36"), M(AdvisorPanelMode::Instruction)}),  // 349
      C(WaitAdvisorDismissed, {}),  // 350
      C(SendMetrics, {S("TutB_TutorialStep_108"), I(0)}),  // 351
      C(ShowAvatarPanel, {}),  // 352
      C(WaitAvatarSetup, {}),  // 353
      C(SendMetrics, {S("TutB_TutorialStep_109"), I(0)}),  // 354
      C(AdvanceHonorLevel, {I(2)}),  // 355
      C(WaitHighlightedButtonSelected, {S("CelebrationPanel/Base/Confirm"), S("")}),  // 356
      C(SendMetrics, {S("TutB_TutorialStep_110"), I(0)}),  // 357
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor37"), M(AdvisorPanelMode::Instruction)}),  // 358
      C(WaitAdvisorDismissed, {}),  // 359
      C(SendMetrics, {S("TutB_TutorialStep_111"), I(0)}),  // 360
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor38"), M(AdvisorPanelMode::Instruction)}),  // 361
      C(WaitAdvisorDismissed, {}),  // 362
      C(SendMetrics, {S("TutB_TutorialStep_112"), I(0)}),  // 363
      C(SetNextArmyPanelPage, {T(SetupsPanelGroupTabType::Army)}),  // 364
      C(WaitHighlightedButtonSelected, {S("RealmMenuPanel/SetupsButton"), S("Advisor_Action_Setup")}),  // 365
      C(WaitHighlightedSetupsPanelGroupTabSelected, {I(static_cast<int32_t>(SetupsPanelGroupTabType::Army)), S("")}),  // 366
      C(SendMetrics, {S("TutB_TutorialStep_113"), I(0)}),  // 367
      C(WaitHighlightedArmyPanelSwordsmenSelected, {S("Advisor_Action_Swordsmen")}),  // 368
      C(SendMetrics, {S("TutB_TutorialStep_114"), I(0)}),  // 369
      C(WaitHighlightedButtonSelected, {S("ArmySetupPanel/0Details"), S("Advisor_Action_Upgrade")}),  // 370
      C(SendMetrics, {S("TutB_TutorialStep_115"), I(0)}),  // 371
      C(WaitHighlightedButtonSelected, {S("UnitCustomizationPanel/0StatButton"), S("Advisor_Action_Attack")}),  // 372
      C(SendMetrics, {S("TutB_TutorialStep_116"), I(0)}),  // 373
      C(WaitHighlightedButtonSelected, {S("UnitCustomizationPanel/2UpgradeButton"), S("Advisor_Action_Upgrade")}),  // 374
      C(SendMetrics, {S("TutB_TutorialStep_117"), I(0)}),  // 375
      C(ShowAdvisorInstruction, {B(false)}),  // 376
      C(WaitHighlightedButtonSelected, {S("UnitCustomizationPanel/BackOrExit"), S("")}),  // 377
      C(SendMetrics, {S("TutB_TutorialStep_118"), I(0)}),  // 378
      C(WaitHighlightedButtonSelected, {S("ArmySetupButtons/Confirm"), S("")}),  // 379
      C(SendMetrics, {S("TutB_TutorialStep_119"), I(0)}),  // 380
      C(AwardAdvisor, {}),  // 381
      C(HighlightAdvisorIcon, {B(true)}),  // 382
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor39"), M(AdvisorPanelMode::Instruction)}),  // 383
      C(WaitAdvisorDismissed, {}),  // 384
      C(SendMetrics, {S("TutB_TutorialStep_120"), I(0)}),  // 385
      C(HighlightAdvisorIcon, {B(false)}),  // 386
      C(ShowAdvisorStory, {B(true), S("Realm_Advisor40"), M(AdvisorPanelMode::Story)}),  // 387
      C(HighlightQuestPanel, {B(true)}),  // 388
      C(WaitAdvisorDismissed, {}),  // 389
      C(HighlightQuestPanel, {B(false)}),  // 390
      C(SendMetrics, {S("TutB_TutorialStep_121"), I(0)}),  // 391
      C(TutorialComplete, {}),  // 392
  };
  // clang-format on
#undef C
  // Owns each command from the moment it is added. The table above is an ordinary local array and
  // is gone when this function returns, so nothing that outlives the call may point into it. The
  // command structs meet this by keeping their strings as std::string members of their own rather
  // than as references or views.
  std::vector<std::unique_ptr<TutorialCommand>> commands;
  // The final size is known, 393 for rows 0 to 392, so one allocation is enough. This only saves
  // work: the commands live on the heap behind their pointers, and their addresses would stay the
  // same even if the vector had to grow. The count comes from the array itself and follows when
  // rows are added or removed.
  commands.reserve(std::size(entries));
  // Goes through the table front to back and adds one command per row, so commands[i] comes from
  // row i; skipping or merging rows here would break the match with the row numbers. Create is the
  // point where the boxed values are first tested against the type. If it throws, for example
  // because a list is too short, the exception leaves Build, the commands made so far are
  // destroyed with the vector, and no partial script gets out.
  for (const Entry& entry : entries) commands.push_back(TutorialCommand::Create(entry.type, entry.data));
  // The vector holds unique_ptrs and can't be copied; the return moves it or builds it in place.
  // Either way the command objects stay where they are on the heap, so ownership passes to the
  // caller without any command being rebuilt.
  return commands;
}

}  // namespace

// Gives access to the one shared script. Callers get a reference and own nothing; they may keep
// plain pointers to single commands, since the list is never rebuilt or changed once it exists.
// The const on the vector protects the pointers but not the objects behind them, because a const
// unique_ptr still yields a non-const TutorialCommand. What keeps the commands fixed is their
// const members and a base class without public setters.
const std::vector<std::unique_ptr<TutorialCommand>>& TutorialCommandSequence::Commands() {
  // Built on the first call, not at program start, so a program that never asks for the script
  // pays nothing. The language guarantees that threads arriving at the same time wait for a single
  // construction. If Build throws, the static counts as not initialized and the next call runs
  // Build again, with the same table. Nothing reached from Build may call Commands(), because
  // entering this initialization again on the same thread is undefined behaviour.
  static const std::vector<std::unique_ptr<TutorialCommand>> commands = Build();
  // The reference is good until static objects are destroyed at program exit. Destructors of other
  // static objects that run after that point must not use the list or any command taken from it.
  return commands;
}

}  // namespace VorudizovEdade
