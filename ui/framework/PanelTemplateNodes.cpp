/*
 * Answers which nodes a panel's template holds: Of maps a panel type to a fixed table of path and
 * kind pairs, and Types lists the types that have such a table. Every table is a compile-time
 * array whose length is deduced from its entries, and callers receive a read-only span over it, so
 * nothing is copied. The tables, the switch in Of and kTypes are kept in step by hand, and a new
 * type needs an entry in each. Nothing here loads a template or searches a scene.
 */
#include "ui/framework/PanelTemplateNodes.h"

#include <array>

namespace ZarizadirEzoder {

namespace {

using K = PanelNodeKind;

// The generic dialogs every part of the realm uses.
constexpr std::array kSimpleConfirmation{
    PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label}, PanelTemplateNode{"Message", K::Label},
    PanelTemplateNode{"Confirm", K::Button}, PanelTemplateNode{"Cancel", K::Button}};

// Twelve entries at varying depth. The texts and sprites of the unit and the equipment are bare
// names next to the "Unit" and "Equipment" nodes, while the buttons are given below "Buttons".
// "Buttons/Confirm/Label" is a child of the Confirm button, so renaming Confirm means changing two
// entries here; Cancel has one.
constexpr std::array kAdvanceConfirmation{PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label},
                                          PanelTemplateNode{"Message", K::Label},
                                          PanelTemplateNode{"Unit", K::Node},
                                          PanelTemplateNode{"UnitNameLabel", K::Label},
                                          PanelTemplateNode{"UnitRankLabel", K::Label},
                                          PanelTemplateNode{"UnitSprite", K::Sprite},
                                          PanelTemplateNode{"Equipment", K::Node},
                                          PanelTemplateNode{"EquipmentLabel", K::Label},
                                          PanelTemplateNode{"IconSprite", K::Sprite},
                                          PanelTemplateNode{"Buttons/Confirm", K::Button},
                                          PanelTemplateNode{"Buttons/Confirm/Label", K::Label},
                                          PanelTemplateNode{"Buttons/Cancel", K::Button}};

// Each button takes two entries, the Button itself and a Label child, as "Accept" and
// "Accept/Label". The two label nodes share their last name and are told apart by the parent in
// the path; a bare "Label" would not say which is meant.
constexpr std::array kWarning{PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label},
                              PanelTemplateNode{"Info", K::Label},
                              PanelTemplateNode{"Accept", K::Button},
                              PanelTemplateNode{"Accept/Label", K::Label},
                              PanelTemplateNode{"Cancel", K::Button},
                              PanelTemplateNode{"Cancel/Label", K::Label}};

// The same four roles and kinds as kSimpleConfirmation, but the title is the literal "Title" and
// not PanelTemplateNodes::TitlePath. A change to that constant therefore reaches
// kSimpleConfirmation and leaves this table as it is.
constexpr std::array kReturnToRealm{
    PanelTemplateNode{"Title", K::Label}, PanelTemplateNode{"Message", K::Label},
    PanelTemplateNode{"Confirm", K::Button}, PanelTemplateNode{"Cancel", K::Button}};

// The panel of a lost connection.
constexpr std::array kDisconnect{PanelTemplateNode{"Background", K::Node},
                                 PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label},
                                 PanelTemplateNode{"Info", K::Label},
                                 PanelTemplateNode{"ConfirmReconnect", K::Button},
                                 PanelTemplateNode{"ConfirmReconnect/Label", K::Label}};

// The advisor's panels.
constexpr std::array kAdvisor{PanelTemplateNode{"AdvisorPanel", K::Node}, PanelTemplateNode{"Label", K::Label},
                              PanelTemplateNode{"Confirm", K::Button}};
// The Button here is "AdvisorPanelFocus", where kAdvisor has "Confirm", so code shared by the two
// sizes cannot use one name for it. "Label" is the entry they have in common.
constexpr std::array kAdvisorSmall{PanelTemplateNode{"AdvisorSmallPanel", K::Node},
                                   PanelTemplateNode{"Label", K::Label},
                                   PanelTemplateNode{"AdvisorPanelFocus", K::Button}};
// The shortest of the three advisor tables: two entries and no Button, so code that expects
// something to press in each advisor size finds nothing listed here. The length comes from the
// initialiser and is 2.
constexpr std::array kAdvisorVerySmall{PanelTemplateNode{"AdvisorVerySmallPanel", K::Node},
                                       PanelTemplateNode{"Label", K::Label}};

// The legal panels.
constexpr std::array kTermsOfService{PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label},
                                     PanelTemplateNode{"TopButtons", K::Node},
                                     PanelTemplateNode{"0Button", K::Button},
                                     PanelTemplateNode{"0Button/Label", K::Label},
                                     PanelTemplateNode{"1Button", K::Button},
                                     PanelTemplateNode{"2Button", K::Button},
                                     PanelTemplateNode{"3Button", K::Button},
                                     PanelTemplateNode{"4Button", K::Button},
                                     PanelTemplateNode{"Back", K::Button}};
// The three link texts are Labels; the only Button entries are "AcceptButton" and "ExitButton".
// The accept button's text is the flat name "AcceptButtonLabel", unlike in kTermsOfService, where
// "0Button/Label" gives the text as a child of its button. The two legal panels thus need
// different paths for the same kind of text.
constexpr std::array kAcceptConditions{PanelTemplateNode{"Background", K::Node},
                                       PanelTemplateNode{"AcceptTermsTitle", K::Label},
                                       PanelTemplateNode{"AcceptTermsLink1", K::Label},
                                       PanelTemplateNode{"AcceptTermsLink2", K::Label},
                                       PanelTemplateNode{"AcceptTermsLink3", K::Label},
                                       PanelTemplateNode{"AcceptButton", K::Button},
                                       PanelTemplateNode{"AcceptButtonLabel", K::Label},
                                       PanelTemplateNode{"ExitButton", K::Button}};
// The realm interface's options panels and the construction popup.
constexpr std::array kConstructionOptions{PanelTemplateNode{"ConstructionOptionsPanel", K::Sprite},
                                          PanelTemplateNode{"0CityTab", K::Button},
                                          PanelTemplateNode{"0CityTab/Foreground", K::Sprite},
                                          PanelTemplateNode{"0CityTab/Label", K::Label},
                                          PanelTemplateNode{"1RuralTab", K::Button},
                                          PanelTemplateNode{"2MilitaryTab", K::Button},
                                          PanelTemplateNode{"3ConstructionTab", K::Button},
                                          PanelTemplateNode{"Buttons", K::Node},
                                          PanelTemplateNode{"Buttons/Button", K::Button},
                                          PanelTemplateNode{"Buttons/Button/Icon", K::Sprite},
                                          PanelTemplateNode{"Buttons/Button/Lock", K::Node},
                                          PanelTemplateNode{"Buttons/Button/Label", K::Label}};
// Fourteen entries. The two resources and the time are each a Label and Sprite pair with flat
// names. The number sits in the middle of the name, so a loop has to build "Resource" + n +
// "Label" and "Resource" + n + "Icon" for n = 1 and 2. Numbering starts at 1 here, while the tabs
// of kConstructionOptions start at 0.
constexpr std::array kConstructionPopup{PanelTemplateNode{"Background", K::Sprite},
                                        PanelTemplateNode{"Title", K::Label},
                                        PanelTemplateNode{"IconGrid", K::Node},
                                        PanelTemplateNode{"Resource1Label", K::Label},
                                        PanelTemplateNode{"Resource1Icon", K::Sprite},
                                        PanelTemplateNode{"Resource2Label", K::Label},
                                        PanelTemplateNode{"Resource2Icon", K::Sprite},
                                        PanelTemplateNode{"TimeLabel", K::Label},
                                        PanelTemplateNode{"TimeIcon", K::Sprite},
                                        PanelTemplateNode{"ActionConfirm", K::Button},
                                        PanelTemplateNode{"ActionConfirm/Label", K::Label},
                                        PanelTemplateNode{"BonusButton", K::Button},
                                        PanelTemplateNode{"Bonuses", K::Label},
                                        PanelTemplateNode{"BottomArrow", K::Sprite}};
// Just the backdrop and the panel's own node; no label or button is listed. kStructureOptions has
// the same shape, a Sprite and then a Node, whereas kConstructionOptions declares its panel node
// as a Sprite.
constexpr std::array kGrazerOptions{PanelTemplateNode{"Background", K::Sprite},
                                    PanelTemplateNode{"GrazerOptionsPanel", K::Node}};
// Twenty-two entries, some of whose parent names hold a number and a space, such as "010 Title".
// The space belongs to the node name and only the slash separates levels: "010 Title/TitleLabel"
// has two levels, not three. "TextLabel" occurs under both "071 Text" and "013 Text", so the
// parent is needed to tell the two apart.
constexpr std::array kCellInfo{PanelTemplateNode{"MinimizedBackground", K::Sprite},
                               PanelTemplateNode{"MaximizedBackground", K::Sprite},
                               PanelTemplateNode{"SharedNameLabel", K::Label},
                               PanelTemplateNode{"02Separator", K::Sprite},
                               PanelTemplateNode{"MaximizedContent", K::Node},
                               PanelTemplateNode{"010 Title/TitleLabel", K::Label},
                               PanelTemplateNode{"071 Text/TextLabel", K::Label},
                               PanelTemplateNode{"012 Title/IconSprite", K::Sprite},
                               PanelTemplateNode{"013 Text/TextLabel", K::Label},
                               PanelTemplateNode{"0Left/IconLeft", K::Sprite},
                               PanelTemplateNode{"1Right/FilterRight", K::Sprite},
                               PanelTemplateNode{"2Center/Label", K::Label},
                               PanelTemplateNode{"3Arrow/Background", K::Sprite},
                               PanelTemplateNode{"3Arrow/TimeRemaining", K::Label},
                               PanelTemplateNode{"3Arrow/ProgressLabel", K::Label},
                               PanelTemplateNode{"04Workers/Dude1", K::Button},
                               PanelTemplateNode{"04Workers/Slider5/Foreground", K::Sprite},
                               PanelTemplateNode{"05WorkForce/ValueLeft", K::Label},
                               PanelTemplateNode{"06TerrainHeight/TerrainHeightText", K::Label},
                               PanelTemplateNode{"12CastleBuildings/CastleBuildingsTitle", K::Label},
                               PanelTemplateNode{"MinimizedTab", K::Button},
                               PanelTemplateNode{"MaximizedTab", K::Button}};
// Matches kGrazerOptions entry for entry except for the panel node's name. The arrays are
// separate, so an entry added to one does not appear in the other.
constexpr std::array kStructureOptions{PanelTemplateNode{"Background", K::Sprite},
                                       PanelTemplateNode{"StructureOptionsPanel", K::Node}};

// The status bar and the realm menu bar.
constexpr std::array kTop{PanelTemplateNode{"Background", K::Sprite},
                          PanelTemplateNode{"OutpostBackground", K::Sprite},
                          PanelTemplateNode{"GoldIcon", K::Sprite},
                          PanelTemplateNode{"GoldIcon/Bright", K::Sprite},
                          PanelTemplateNode{"GoldLabel", K::Label},
                          PanelTemplateNode{"SilverIcon", K::Sprite},
                          PanelTemplateNode{"SilverIcon/Bright", K::Sprite},
                          PanelTemplateNode{"SilverLabel", K::Label},
                          PanelTemplateNode{"FoodIcon", K::Sprite},
                          PanelTemplateNode{"FoodIcon/Bright", K::Sprite},
                          PanelTemplateNode{"FoodLabel", K::Label},
                          PanelTemplateNode{"StoneIcon", K::Sprite},
                          PanelTemplateNode{"StoneIcon/Bright", K::Sprite},
                          PanelTemplateNode{"StoneLabel", K::Label},
                          PanelTemplateNode{"WoodIcon", K::Sprite},
                          PanelTemplateNode{"WoodIcon/Bright", K::Sprite},
                          PanelTemplateNode{"WoodLabel", K::Label},
                          PanelTemplateNode{"CraftingMaterialIcon", K::Sprite},
                          PanelTemplateNode{"CraftingMaterialIcon/Bright", K::Sprite},
                          PanelTemplateNode{"CraftingMaterialLabel", K::Label},
                          PanelTemplateNode{"SeasonsWheel", K::Node},
                          PanelTemplateNode{"SeasonsWheel/Background", K::Sprite},
                          PanelTemplateNode{"UnblockWaterButton", K::Button}};
// Six Buttons come first, then two Sprites and a plain Node. "CrossPromoteButtonNode" is a Node in
// spite of the word Button in its name: the kind beside the path decides how an entry is to be
// taken, not the name.
constexpr std::array kRealmMenu{PanelTemplateNode{"BattlesButton", K::Button},
                                PanelTemplateNode{"BackToRealmButton", K::Button},
                                PanelTemplateNode{"SetupsButton", K::Button},
                                PanelTemplateNode{"RecordsButton", K::Button},
                                PanelTemplateNode{"FinancesButton", K::Button},
                                PanelTemplateNode{"OptionsButton", K::Button},
                                PanelTemplateNode{"BattleXPx3Icon", K::Sprite},
                                PanelTemplateNode{"BattleXPx2Icon", K::Sprite},
                                PanelTemplateNode{"CrossPromoteButtonNode", K::Node}};
// Seven labels, four buttons and the panel's own node. Every name is flat, so "TrainLabel" stands
// beside "TrainButton" and not below it, unlike "UpgradeButton/Label" in kUpgradeBuilding. The
// panel node comes last here and first in kAdvisor, so the order of entries must not be read as
// parent before child.
constexpr std::array kTrainWorkers{PanelTemplateNode{"InAmountLabel", K::Label},
                                   PanelTemplateNode{"OutAmountLabel", K::Label},
                                   PanelTemplateNode{"PeasantCount", K::Label},
                                   PanelTemplateNode{"WorkersAvailableText", K::Label},
                                   PanelTemplateNode{"SelectText", K::Label},
                                   PanelTemplateNode{"ReceiveText", K::Label},
                                   PanelTemplateNode{"TrainLabel", K::Label},
                                   PanelTemplateNode{"TrainButton", K::Button},
                                   PanelTemplateNode{"LessButton", K::Button},
                                   PanelTemplateNode{"MoreButton", K::Button},
                                   PanelTemplateNode{"Exit", K::Button},
                                   PanelTemplateNode{"TrainWorkersPanel", K::Node}};
// The leading digits are part of the node names, not positions in this array:
// "6PowerFlavorTextLabel" is the eighth entry and stands before "5PowerSprite". Reordering entries
// leaves these names alone, and a name has to be copied together with its digit. The three options
// carry their digit at the end instead and start at 1.
constexpr std::array kChurch{PanelTemplateNode{"Option1", K::Node},
                             PanelTemplateNode{"Option2", K::Node},
                             PanelTemplateNode{"Option3", K::Node},
                             PanelTemplateNode{"1Thumbs", K::Node},
                             PanelTemplateNode{"1NameLabel", K::Label},
                             PanelTemplateNode{"2FlavorTextLabel", K::Label},
                             PanelTemplateNode{"3PowerNameLabel", K::Label},
                             PanelTemplateNode{"6PowerFlavorTextLabel", K::Label},
                             PanelTemplateNode{"5PowerSprite", K::Sprite},
                             PanelTemplateNode{"Cancel", K::Button},
                             PanelTemplateNode{"Confirm", K::Button}};
// Two buttons and two plain nodes. Nothing below "Item" or "Resources" is listed, so what they
// contain cannot be learned from this table.
constexpr std::array kDemolish{PanelTemplateNode{"DemolishButton", K::Button},
                               PanelTemplateNode{"Cancel", K::Button},
                               PanelTemplateNode{"Item", K::Node},
                               PanelTemplateNode{"Resources", K::Node}};

// The battle menus and the friendly duel prompts.
constexpr std::array kBattleType{PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label},
                                 PanelTemplateNode{"BattleType0", K::Button},
                                 PanelTemplateNode{"BattleType0/Label", K::Label},
                                 PanelTemplateNode{"Padlock0", K::Node},
                                 PanelTemplateNode{"BattleType1", K::Button},
                                 PanelTemplateNode{"BattleType1/Label", K::Label},
                                 PanelTemplateNode{"Padlock1", K::Node},
                                 PanelTemplateNode{"BattleType2", K::Button},
                                 PanelTemplateNode{"BattleType2/Label", K::Label},
                                 PanelTemplateNode{"Padlock2", K::Node},
                                 PanelTemplateNode{"BattleType3", K::Button},
                                 PanelTemplateNode{"BattleType3/Label", K::Label},
                                 PanelTemplateNode{"Padlock3", K::Node},
                                 PanelTemplateNode{"Footer", K::Node},
                                 PanelTemplateNode{"Footer/Exit", K::Button}};
// Thirty-five entries. A section is listed with its own Node and then its children, as "XPSection"
// followed by "XPSection/Title" and "XPSection/Value", because "Title" recurs in three sections
// and needs its parent. The rewards are spread over flat names such as "Value1" and paths such as
// "Icon1/Image". Pips count from 0, while Rewards, Value and Icon count from 1, so one index
// cannot serve both.
constexpr std::array kPostBattle{PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label},
                                 PanelTemplateNode{"Header", K::Sprite},
                                 PanelTemplateNode{"Header/Highlight", K::Sprite},
                                 PanelTemplateNode{"BattleName", K::Label},
                                 PanelTemplateNode{"Sections", K::Node},
                                 PanelTemplateNode{"XPSection", K::Node},
                                 PanelTemplateNode{"XPSection/Title", K::Label},
                                 PanelTemplateNode{"XPSection/Value", K::Label},
                                 PanelTemplateNode{"RewardsSection", K::Node},
                                 PanelTemplateNode{"RewardsSection/Title", K::Label},
                                 PanelTemplateNode{"IconsPanel", K::Node},
                                 PanelTemplateNode{"Rewards1", K::Node},
                                 PanelTemplateNode{"Rewards2", K::Node},
                                 PanelTemplateNode{"Value1", K::Label},
                                 PanelTemplateNode{"Value2", K::Label},
                                 PanelTemplateNode{"Icon1/Image", K::Sprite},
                                 PanelTemplateNode{"Icon1/Bright", K::Sprite},
                                 PanelTemplateNode{"Icon2/Image", K::Sprite},
                                 PanelTemplateNode{"Icon2/Bright", K::Sprite},
                                 PanelTemplateNode{"PVPSection", K::Node},
                                 PanelTemplateNode{"PVPSection/Title", K::Label},
                                 PanelTemplateNode{"PVPSection/Value", K::Label},
                                 PanelTemplateNode{"Display", K::Node},
                                 PanelTemplateNode{"Pip0", K::Sprite},
                                 PanelTemplateNode{"Pip1", K::Sprite},
                                 PanelTemplateNode{"Pip2", K::Sprite},
                                 PanelTemplateNode{"UnitsGrid", K::Node},
                                 PanelTemplateNode{"UnitCard/Rank", K::Label},
                                 PanelTemplateNode{"UnitCard/Image", K::Sprite},
                                 PanelTemplateNode{"HealSquareButton", K::Button},
                                 PanelTemplateNode{"HealAllLabel", K::Label},
                                 PanelTemplateNode{"HealValue", K::Label},
                                 PanelTemplateNode{"WoundedHeader", K::Label},
                                 PanelTemplateNode{"NoWoundedMessage", K::Label},
                                 PanelTemplateNode{"Confirm", K::Button}};
// The first four entries equal the whole of kFriendlyDuelRequest in path, kind and order;
// "Buttons" and its three children are what this table adds, giving eight. Neither table refers to
// the other, so a change to the title, time or message nodes of both prompts has to be made twice.
constexpr std::array kFriendlyDuelConfirm{PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label},
                                          PanelTemplateNode{"TimeTitle", K::Label},
                                          PanelTemplateNode{"Time", K::Label},
                                          PanelTemplateNode{"Message", K::Label},
                                          PanelTemplateNode{"Buttons", K::Node},
                                          PanelTemplateNode{"Buttons/Decline", K::Button},
                                          PanelTemplateNode{"Buttons/NotReady", K::Button},
                                          PanelTemplateNode{"Buttons/Accept", K::Button}};
// All four entries are Labels, so no button is listed for this prompt. "TimeTitle" and "Time" are
// two separate nodes, and neither is a path below the other.
constexpr std::array kFriendlyDuelRequest{PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label},
                                          PanelTemplateNode{"TimeTitle", K::Label},
                                          PanelTemplateNode{"Time", K::Label},
                                          PanelTemplateNode{"Message", K::Label}};
// The quest panels.
constexpr std::array kQuestsInfo{PanelTemplateNode{"Tabs", K::Node},
                                 PanelTemplateNode{"RealmQuestsTab", K::Button},
                                 PanelTemplateNode{"RealmQuestsTab/Foreground", K::Sprite},
                                 PanelTemplateNode{"BattleQuestsTab", K::Button},
                                 PanelTemplateNode{"MasterQuestsTab", K::Button},
                                 PanelTemplateNode{"RealmQuestsPage", K::Node},
                                 PanelTemplateNode{"RealmQuestsPage/Container", K::Node},
                                 PanelTemplateNode{"RealmQuestsPage/RealmQuestGrid", K::Node},
                                 PanelTemplateNode{"RealmQuestGrid/Item/Instruction", K::Label},
                                 PanelTemplateNode{"RealmQuestGrid/Item/Icon", K::Sprite},
                                 PanelTemplateNode{"RealmQuestGrid/Item/Count", K::Label},
                                 PanelTemplateNode{"RealmQuestGrid/Item/GoldBackground", K::Node},
                                 PanelTemplateNode{"RealmQuestGrid/Item/CountBackground", K::Node},
                                 PanelTemplateNode{"BattleQuestPage", K::Node},
                                 PanelTemplateNode{"BattleQuestPage/BattleQuestButton", K::Button},
                                 PanelTemplateNode{"BattleQuestPage/Title", K::Label},
                                 PanelTemplateNode{"BattleQuestPage/Objective1", K::Label},
                                 PanelTemplateNode{"BattleQuestPage/Objective4/Check", K::Node},
                                 PanelTemplateNode{"BattleQuestPage/Objective4/Tick", K::Node},
                                 PanelTemplateNode{"BattleQuestPage/Separator", K::Node},
                                 PanelTemplateNode{"MasterQuestPage/MasterQuestButton", K::Button},
                                 PanelTemplateNode{"MasterQuestPage/Title", K::Label},
                                 PanelTemplateNode{"MasterQuestPage/Objective", K::Label},
                                 PanelTemplateNode{"OutpostQuestPage/Shipment/Title", K::Label},
                                 PanelTemplateNode{"OutpostQuestPage/Shipped/Title", K::Label},
                                 PanelTemplateNode{"OutpostQuestPage/Shipped/Amount", K::Label},
                                 PanelTemplateNode{"OutpostQuestPage/Resources/Item/Icon", K::Sprite},
                                 PanelTemplateNode{"OutpostQuestPage/Resources/Item/Amount", K::Label}};
// Quest and reward each take a title, a text and an icon under parallel flat names: "QuestTitle",
// "QuestText" and "QuestIcon", and the same three with "Reward". "QuestTitle" is an entry of its
// own besides TitlePath; both are Labels, so swapping the two would still compile.
constexpr std::array kQuestDetails{PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label},
                                   PanelTemplateNode{"QuestTitle", K::Label},
                                   PanelTemplateNode{"QuestText", K::Label},
                                   PanelTemplateNode{"QuestIcon", K::Sprite},
                                   PanelTemplateNode{"RewardTitle", K::Label},
                                   PanelTemplateNode{"RewardText", K::Label},
                                   PanelTemplateNode{"RewardIcon", K::Sprite},
                                   PanelTemplateNode{"Confirm", K::Button}};
// The paths start at different depths for one list row: "Grid/Item" reaches it through its grid,
// while "Item/Highlight", "Item/Objective" and "Item/Reward" begin at the row itself. A rename of
// "Item" therefore touches four entries and a rename of "Grid" two.
constexpr std::array kKingsPath{PanelTemplateNode{"Title", K::Label},  PanelTemplateNode{"Header1", K::Label},
                                PanelTemplateNode{"Header2", K::Label}, PanelTemplateNode{"Text", K::Label},
                                PanelTemplateNode{"Grid", K::Node},     PanelTemplateNode{"Grid/Item", K::Button},
                                PanelTemplateNode{"Item/Highlight", K::Node},
                                PanelTemplateNode{"Item/Objective", K::Label},
                                PanelTemplateNode{"Item/Reward", K::Label},
                                PanelTemplateNode{"Confirm", K::Button}};
// The battle-launch panels.
constexpr std::array kMissionsBattle{
    PanelTemplateNode{"Pips", K::Node},           PanelTemplateNode{"Title", K::Label},
    PanelTemplateNode{"MapTitle", K::Label},      PanelTemplateNode{"BattleTitle", K::Label},
    PanelTemplateNode{"BattleDescription", K::Label}, PanelTemplateNode{"DifficultyValue", K::Label},
    PanelTemplateNode{"RewardValue", K::Label},   PanelTemplateNode{"RewardExpValue", K::Label},
    PanelTemplateNode{"UnitTitle", K::Label},     PanelTemplateNode{"Separator", K::Sprite},
    PanelTemplateNode{"Buttons", K::Node},        PanelTemplateNode{"BattleButton", K::Button},
    PanelTemplateNode{"ChangeButton", K::Button}, PanelTemplateNode{"Exit", K::Button},
    PanelTemplateNode{"card0", K::Button},        PanelTemplateNode{"card8", K::Button},
    PanelTemplateNode{"card0/icon", K::Sprite},   PanelTemplateNode{"card0/highlight", K::Sprite},
    PanelTemplateNode{"Reinforcements0", K::Button}};
// The map entries go three levels deep: "Map0/Pip0/Icon" is the Sprite below a Button that sits
// under "Map0", and "Map0/Arrow0" is a Node beside that button. One map, one pip and one card,
// "card4", are listed, so the table's length gives no count of maps, pips or cards.
constexpr std::array kQuestBattle{
    PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label}, PanelTemplateNode{"QuestTitleLabel", K::Label},
    PanelTemplateNode{"BattleTitleLabel", K::Label},            PanelTemplateNode{"BattleDescription", K::Label},
    PanelTemplateNode{"DescriptionSection", K::Node},           PanelTemplateNode{"ArmySection", K::Node},
    PanelTemplateNode{"BattleButton", K::Button},               PanelTemplateNode{"Exit", K::Button},
    PanelTemplateNode{"Map0/Pip0", K::Button},                  PanelTemplateNode{"Map0/Pip0/Icon", K::Sprite},
    PanelTemplateNode{"Map0/Arrow0", K::Node},                  PanelTemplateNode{"card4", K::Button}};
// Children of the cards repeat the card's number: "card0/icon0" and "card8/highlight8".
// kMissionsBattle writes "card0/icon" without the second digit, so code that builds such paths has
// to know which form the panel uses. For n = 8 the form here is "card8" + "/highlight" + "8".
constexpr std::array kEnemyInvader{
    PanelTemplateNode{"Portrait", K::Sprite},      PanelTemplateNode{"Title", K::Label},
    PanelTemplateNode{"Text", K::Label},           PanelTemplateNode{"LeftTitle", K::Label},
    PanelTemplateNode{"TimeValue", K::Label},      PanelTemplateNode{"Tribute", K::Button},
    PanelTemplateNode{"Tribute/Amount", K::Label}, PanelTemplateNode{"Battle", K::Button},
    PanelTemplateNode{"EnemyTowerExit", K::Button}, PanelTemplateNode{"UnitTitle", K::Label},
    PanelTemplateNode{"card0", K::Button},         PanelTemplateNode{"card0/icon0", K::Sprite},
    PanelTemplateNode{"card8/highlight8", K::Sprite}};
// The two center buttons have a digit and a space in front, "1 TributeButton" and "2
// RenownButton", and the space is part of the name. The leaving button is plain "Exit" here but
// "EnemyTowerExit" in kEnemyInvader, not in this table as its name might suggest.
constexpr std::array kEnemyTower{
    PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label}, PanelTemplateNode{"Portrait", K::Sprite},
    PanelTemplateNode{"LordSectionTitleLabel", K::Label},       PanelTemplateNode{"LordSectionTextLabel", K::Label},
    PanelTemplateNode{"CenterButtons/1 TributeButton", K::Button},
    PanelTemplateNode{"CenterButtons/2 RenownButton", K::Button},
    PanelTemplateNode{"RenownSectionTextLabel", K::Label},      PanelTemplateNode{"Exit", K::Button},
    PanelTemplateNode{"SilverAmount", K::Label}};
// "BottomSection/Grid/Silver/Label" passes through "Silver", which has no entry of its own;
// neither have "Info" and "BottomSection". A parent that occurs in a path is therefore not sure to
// be listed, and code that walks the table must not expect to meet it first.
constexpr std::array kRaidersInvaders{
    PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label}, PanelTemplateNode{"Image", K::Sprite},
    PanelTemplateNode{"Info/Header/Label", K::Label},           PanelTemplateNode{"Info/Text", K::Label},
    PanelTemplateNode{"BottomSection/LocateButton", K::Button}, PanelTemplateNode{"BottomSection/Grid", K::Node},
    PanelTemplateNode{"BottomSection/Grid/Silver/Label", K::Label}, PanelTemplateNode{"Confirm", K::Button}};
// The two sides' cards have different prefixes, "PlayerCard0/icon" and "EnemyCard8/icon". Their
// child is "icon" with a small letter, while the search button's child is "Search/Icon" with a
// capital, so keep the case when an entry is copied from one to the other.
constexpr std::array kDuelBattle{
    PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label}, PanelTemplateNode{"TopMessage", K::Label},
    PanelTemplateNode{"Opponent", K::Node},                     PanelTemplateNode{"OpponentName", K::Label},
    PanelTemplateNode{"Search", K::Button},                     PanelTemplateNode{"Search/Label", K::Label},
    PanelTemplateNode{"Search/Icon", K::Sprite},                PanelTemplateNode{"Cancel", K::Button},
    PanelTemplateNode{"Connection", K::Label},                  PanelTemplateNode{"CountDown", K::Label},
    PanelTemplateNode{"PlayerCard0/icon", K::Sprite},           PanelTemplateNode{"EnemyCard8/icon", K::Sprite}};

// The game menu, the options dialog and the resolution confirmation.
constexpr std::array kGameMenu{PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label},
                               PanelTemplateNode{"GameMenuPanel", K::Sprite},
                               PanelTemplateNode{"Buttons", K::Node},
                               PanelTemplateNode{"10WebGLFullscreen", K::Button},
                               PanelTemplateNode{"WebGLFullscreenLabel", K::Label},
                               PanelTemplateNode{"20Register", K::Button},
                               PanelTemplateNode{"30Options", K::Button},
                               PanelTemplateNode{"50Help", K::Button},
                               PanelTemplateNode{"60RateUs", K::Button},
                               PanelTemplateNode{"70LogOut", K::Button},
                               PanelTemplateNode{"80ExitGame", K::Button},
                               PanelTemplateNode{"Facebook", K::Button},
                               PanelTemplateNode{"Twitter", K::Button},
                               PanelTemplateNode{"Youtube", K::Button},
                               PanelTemplateNode{"Exit", K::Button}};
// "LanguageSetting" and "QualitySetting" each have Title, Value, Previous and Next, while the two
// volume sliders have Title and Value only. With the panel title and the four closing buttons this
// makes 1 + 4 + 4 + 2 + 2 + 4 = 17 entries. A loop that asks every setting for "Next" would find
// none listed for the sliders.
constexpr std::array kGameOptions{PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label},
                                  PanelTemplateNode{"LanguageSetting/Title", K::Label},
                                  PanelTemplateNode{"LanguageSetting/Value", K::Label},
                                  PanelTemplateNode{"LanguageSetting/Previous", K::Button},
                                  PanelTemplateNode{"LanguageSetting/Next", K::Button},
                                  PanelTemplateNode{"QualitySetting/Title", K::Label},
                                  PanelTemplateNode{"QualitySetting/Value", K::Label},
                                  PanelTemplateNode{"QualitySetting/Previous", K::Button},
                                  PanelTemplateNode{"QualitySetting/Next", K::Button},
                                  PanelTemplateNode{"MusicVolumeSlider/Title", K::Label},
                                  PanelTemplateNode{"MusicVolumeSlider/Value", K::Label},
                                  PanelTemplateNode{"SFXVolumeSlider/Title", K::Label},
                                  PanelTemplateNode{"SFXVolumeSlider/Value", K::Label},
                                  PanelTemplateNode{"EULA", K::Button},
                                  PanelTemplateNode{"Credits", K::Button},
                                  PanelTemplateNode{"Apply", K::Button},
                                  PanelTemplateNode{"Back", K::Button}};
// Adds a "CountDown" label to the title, message and two buttons of a plain confirmation. The
// second button is "Exit" here and "Cancel" in kSimpleConfirmation, so shared dialog code cannot
// rely on one name for it.
constexpr std::array kConfirmResolution{PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label},
                                        PanelTemplateNode{"Message", K::Label},
                                        PanelTemplateNode{"CountDown", K::Label},
                                        PanelTemplateNode{"Confirm", K::Button},
                                        PanelTemplateNode{"Exit", K::Button}};
// "Texture" is both a node name and a kind in the second entry, and the two are independent:
// "PortraitTexture" and "CrestImage" further down have the same kind under other names. The same
// holds for the "Label" entry before it.
constexpr std::array kGameCredits{PanelTemplateNode{"Label", K::Label}, PanelTemplateNode{"Texture", K::Texture},
                                  PanelTemplateNode{"Back", K::Button}};
// Six entries for five paths: "Cancel" is listed once as a Button and once as a Sprite. A path
// alone is therefore no unique key in these tables. Loading them into a map by path would lose one
// of the two kinds; the pair of path and kind is what distinguishes entries.
constexpr std::array kRateUs{PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label},
                             PanelTemplateNode{"Info", K::Label}, PanelTemplateNode{"Stars", K::Button},
                             PanelTemplateNode{"Rate", K::Button}, PanelTemplateNode{"Cancel", K::Button},
                             PanelTemplateNode{"Cancel", K::Sprite}};
// "Accept" is the only Button entry, so there is no second way out listed. The text is in "Info",
// as in kWarning and kRateUs, and not in "Message", the name kSimpleConfirmation uses.
constexpr std::array kMotd{PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label},
                           PanelTemplateNode{"Info", K::Label}, PanelTemplateNode{"Accept", K::Button}};
// The confirming button is "ConfirmButton" with its text in the flat "ConfirmLabel", and the other
// button is plain "Exit" with no label listed. Code written for the "Confirm" of
// kConfirmResolution would match no entry here.
constexpr std::array kConfirmLowerQuality{PanelTemplateNode{"Title", K::Label}, PanelTemplateNode{"Message", K::Label},
                                          PanelTemplateNode{"Exit", K::Button},
                                          PanelTemplateNode{"ConfirmButton", K::Button},
                                          PanelTemplateNode{"ConfirmLabel", K::Label}};
// The splash screen's panel binds nothing; its template is a backdrop.
constexpr std::array kSplashScreen{PanelTemplateNode{"Background", K::Sprite}};

// The blacksmith's panels.
constexpr std::array kCraftingMenu{
    PanelTemplateNode{"PanelTitle", K::Label},        PanelTemplateNode{"0EquipmentsLabel", K::Label},
    PanelTemplateNode{"2MedalsLabel", K::Label},      PanelTemplateNode{"4UnitsLabel", K::Label},
    PanelTemplateNode{"6BattleSupportLabel", K::Label}, PanelTemplateNode{"Exit", K::Button},
    PanelTemplateNode{"CraftingMenuPanel", K::Button}, PanelTemplateNode{"SelectionTitleLabel", K::Label},
    PanelTemplateNode{"SelectionNameBackground", K::Node}, PanelTemplateNode{"SelectionDescriptionLabel", K::Label},
    PanelTemplateNode{"Grid", K::Node},               PanelTemplateNode{"Container", K::Node},
    PanelTemplateNode{"BarBackground", K::Node},      PanelTemplateNode{"Start", K::Button},
    PanelTemplateNode{"0Equipments", K::Button},      PanelTemplateNode{"0EquipmentsPip", K::Sprite},
    PanelTemplateNode{"1EquipmentOptions", K::Node},  PanelTemplateNode{"EquipmentsGrid/Equipment", K::Button},
    PanelTemplateNode{"2Medals", K::Button},          PanelTemplateNode{"2MedalsPip", K::Sprite},
    PanelTemplateNode{"3MedalsOptions", K::Node},     PanelTemplateNode{"MedalsGrid/Medal", K::Button},
    PanelTemplateNode{"4Units", K::Button},           PanelTemplateNode{"4UnitsPip", K::Sprite},
    PanelTemplateNode{"5UnitsOptions", K::Node},      PanelTemplateNode{"UnitsGrid/Unit", K::Button},
    PanelTemplateNode{"6BattleSupport", K::Button},   PanelTemplateNode{"6BattlePip", K::Sprite},
    PanelTemplateNode{"7BattleSupportOptions", K::Node}, PanelTemplateNode{"BattleSupportGrid/BattleSupport", K::Button},
    PanelTemplateNode{"Equipment/NameLabel", K::Label}, PanelTemplateNode{"Equipment/Icon", K::Sprite},
    PanelTemplateNode{"Equipment/Frame", K::Sprite}};
// Thirty-two entries for thirty-one paths, because "CraftingMaterialValueLabel" appears as a
// Button and again as a Label. The numbered names run to different ends: quality names go from 0
// to 3, dividers from 0 to 2, and of the bars and the timers just 0 and 4 are listed. No single
// index range covers them all.
constexpr std::array kCraftingItem{
    PanelTemplateNode{"PanelTitle", K::Label},       PanelTemplateNode{"TitleLabel", K::Label},
    PanelTemplateNode{"QualityHeaderLabel", K::Label}, PanelTemplateNode{"QualityName0", K::Label},
    PanelTemplateNode{"QualityName1", K::Label},     PanelTemplateNode{"QualityName2", K::Label},
    PanelTemplateNode{"QualityName3", K::Label},     PanelTemplateNode{"CraftingMaterialLabel", K::Label},
    PanelTemplateNode{"CraftingMaterialValueLabel", K::Button}, PanelTemplateNode{"CraftingMaterialValueLabel", K::Label},
    PanelTemplateNode{"StageLabel", K::Label},       PanelTemplateNode{"EquipmentSprite", K::Sprite},
    PanelTemplateNode{"UnitSprite", K::Sprite},      PanelTemplateNode{"DestroyButton", K::Button},
    PanelTemplateNode{"DestroyLabel", K::Label},     PanelTemplateNode{"CraftButton", K::Button},
    PanelTemplateNode{"CraftButtonLabel", K::Label}, PanelTemplateNode{"CraftButtonValueLabel", K::Label},
    PanelTemplateNode{"MasterCraftButton", K::Button}, PanelTemplateNode{"MasterCraftLabel", K::Label},
    PanelTemplateNode{"MasterCraftValueLabel", K::Label}, PanelTemplateNode{"Confirm", K::Button},
    PanelTemplateNode{"Back", K::Button},            PanelTemplateNode{"QualityFrame", K::Sprite},
    PanelTemplateNode{"StageScrollBar", K::Sprite},  PanelTemplateNode{"QualityDivider0", K::Sprite},
    PanelTemplateNode{"QualityDivider1", K::Sprite}, PanelTemplateNode{"QualityDivider2", K::Sprite},
    PanelTemplateNode{"QualityBar0", K::Sprite},     PanelTemplateNode{"QualityBar4", K::Sprite},
    PanelTemplateNode{"StageTimer0", K::Label},      PanelTemplateNode{"StageTimer4", K::Label}};
// Three labels and one button; no Sprite is listed, unlike in kCraftingResult. The two outcomes
// are separate types with separate tables, so an entry meant for both has to be added to each.
constexpr std::array kCraftingFailed{PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label},
                                     PanelTemplateNode{"CraftingType", K::Label},
                                     PanelTemplateNode{"FailedCraftingMessage", K::Label},
                                     PanelTemplateNode{"Confirm", K::Button}};
// The kinds do not follow from the names: "UnitPortrait" is a Sprite and "BraceletIcon" a Node,
// while the "PortraitImage" entries of the outpost and hero tables are Textures. Check the kind in
// each table before reusing code for a similar name.
constexpr std::array kCraftingResult{
    PanelTemplateNode{"Title", K::Label},          PanelTemplateNode{"InfoText", K::Label},
    PanelTemplateNode{"CraftingItemType", K::Label}, PanelTemplateNode{"BonusText", K::Label},
    PanelTemplateNode{"BonusAmount", K::Label},    PanelTemplateNode{"UnitPortrait", K::Sprite},
    PanelTemplateNode{"BraceletIcon", K::Node},    PanelTemplateNode{"CraftingResultBonus", K::Node},
    PanelTemplateNode{"Confirm", K::Button}};
// Twenty-two entries built around one list. "Grid/Item" is the row, a Button, and its five
// children are given from "Item" on: NameLabel, Unit, Color, RankLabel and Stats. "Container" and
// "BarBackground" stand beside "Grid" as flat names. Three separate Buttons close the table,
// "Sell", "Equip" and "Confirm".
constexpr std::array kEquipmentCraftingResult{
    PanelTemplateNode{"Title", K::Label},           PanelTemplateNode{"EquipmentTitle", K::Label},
    PanelTemplateNode{"EquipmentSprite", K::Sprite}, PanelTemplateNode{"BonusText", K::Label},
    PanelTemplateNode{"BonusAmount", K::Label},     PanelTemplateNode{"Header1", K::Label},
    PanelTemplateNode{"Header2", K::Label},         PanelTemplateNode{"Header3", K::Label},
    PanelTemplateNode{"SelectUnit", K::Label},      PanelTemplateNode{"NoValidUnitsLabel", K::Label},
    PanelTemplateNode{"Grid", K::Node},             PanelTemplateNode{"Container", K::Node},
    PanelTemplateNode{"BarBackground", K::Node},    PanelTemplateNode{"Grid/Item", K::Button},
    PanelTemplateNode{"Item/NameLabel", K::Label},  PanelTemplateNode{"Item/Unit", K::Sprite},
    PanelTemplateNode{"Item/Color", K::Sprite},     PanelTemplateNode{"Item/RankLabel", K::Label},
    PanelTemplateNode{"Item/Stats", K::Label},      PanelTemplateNode{"Sell", K::Button},
    PanelTemplateNode{"Equip", K::Button},          PanelTemplateNode{"Confirm", K::Button}};
// Eight labels, a sprite and two buttons. One entry is named just "Label", which is the node's
// name and not its kind. "SellValueText" and "Value" are two separate labels, so neither can be
// dropped as a repeat of the other. "BonusText" and "BonusAmount" have the same names and kinds as
// in the two crafting result tables.
constexpr std::array kSellCraftingItem{
    PanelTemplateNode{"Title", K::Label},          PanelTemplateNode{"Label", K::Label},
    PanelTemplateNode{"SellValueText", K::Label},  PanelTemplateNode{"ConfirmMessageQuestion", K::Label},
    PanelTemplateNode{"CraftingName", K::Label},   PanelTemplateNode{"CraftingItemSprite", K::Sprite},
    PanelTemplateNode{"BonusText", K::Label},      PanelTemplateNode{"BonusAmount", K::Label},
    PanelTemplateNode{"Value", K::Label},          PanelTemplateNode{"Confirm", K::Button},
    PanelTemplateNode{"Cancel", K::Button}};

// The finances group and its tabs, and a market's exchange.
constexpr std::array kFinancesGroup{PanelTemplateNode{"TabPanel", K::Node}, PanelTemplateNode{"Tab0/Icon", K::Button},
                                    PanelTemplateNode{"Tab0/Background", K::Sprite},
                                    PanelTemplateNode{"Tab1/Icon", K::Button}, PanelTemplateNode{"Tab2/Icon", K::Button}};
// The packs do not share one set of children: "StarterPack" lists a CostButton and an Advisor
// label, while "GoldPack4" lists the labels Name, Cost and GoldValue. "UnavailableLabel/Label" is
// a Label one level below a node whose own name ends in Label; that parent has no entry here, but
// kShopVoucher lists it as a Node.
constexpr std::array kShop{PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label},
                           PanelTemplateNode{"Exit", K::Button},
                           PanelTemplateNode{"WaitingIcon", K::Sprite},
                           PanelTemplateNode{"UnavailableLabel/Label", K::Label},
                           PanelTemplateNode{"Grid", K::Node},
                           PanelTemplateNode{"StarterPack/CostButton", K::Button},
                           PanelTemplateNode{"StarterPack/Advisor", K::Label},
                           PanelTemplateNode{"SilverValue", K::Label},
                           PanelTemplateNode{"GoldPack4/Name", K::Label},
                           PanelTemplateNode{"GoldPack4/Cost", K::Label},
                           PanelTemplateNode{"GoldPack4/GoldValue", K::Label}};
// The army setup: its cards, action buttons, list headers and list.
constexpr std::array kArmySetup{
    PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label}, PanelTemplateNode{"Confirm", K::Button},
    PanelTemplateNode{"ArmyTitle", K::Label},                   PanelTemplateNode{"card0", K::Node},
    PanelTemplateNode{"card0/icon0", K::Sprite},                PanelTemplateNode{"card0/remove0", K::Button},
    PanelTemplateNode{"card0/rank0", K::Label},                 PanelTemplateNode{"card8", K::Node},
    PanelTemplateNode{"card8/icon8", K::Sprite},                PanelTemplateNode{"CenterButtons/0Details", K::Button},
    PanelTemplateNode{"CenterButtons/3HealAll", K::Button},     PanelTemplateNode{"4Disband", K::Button},
    PanelTemplateNode{"Headers/Header1", K::Button},            PanelTemplateNode{"Container/Grid", K::Node},
    PanelTemplateNode{"ScrollBar", K::Node}};
// The unit customisation: details, upgradables, equipment tabs and rows, actions.
constexpr std::array kUnitCustomization{
    PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label}, PanelTemplateNode{"BackOrExit", K::Button},
    PanelTemplateNode{"BackOrExit", K::Sprite},                 PanelTemplateNode{"LeftSectionTitleLabel", K::Label},
    PanelTemplateNode{"MiddleTitleLabel", K::Label},            PanelTemplateNode{"Thumbnail", K::Sprite},
    PanelTemplateNode{"Content/0Status/StatusValue", K::Label}, PanelTemplateNode{"Content/1Rank/RankValue", K::Label},
    PanelTemplateNode{"Content/5RangeAttackIcon", K::Node},     PanelTemplateNode{"UnitDescriptionLabel", K::Label},
    PanelTemplateNode{"SkillsTitleLabel", K::Label},            PanelTemplateNode{"RankButtonHolder/RankButton", K::Button},
    PanelTemplateNode{"StatsGrid/0StatButton", K::Button},      PanelTemplateNode{"StatsGrid/3StatButton", K::Button},
    PanelTemplateNode{"SkillsGrid/2SkillButton", K::Button},    PanelTemplateNode{"2SkillButtonPadLock", K::Sprite},
    PanelTemplateNode{"ResetSkillButton", K::Button},           PanelTemplateNode{"ResetSkillIcon", K::Sprite},
    PanelTemplateNode{"UpgradeTitle", K::Label},                PanelTemplateNode{"UpgradeDescriptionLabel", K::Label},
    PanelTemplateNode{"UpgradeButtonExpValue", K::Label},       PanelTemplateNode{"2UpgradeButton", K::Button},
    PanelTemplateNode{"NextSkillDesc", K::Node},                PanelTemplateNode{"NextSkillText", K::Label},
    PanelTemplateNode{"Tabs/0Equipment", K::Button},            PanelTemplateNode{"Tabs/4Equipment", K::Button},
    PanelTemplateNode{"4EquipmentIcon", K::Sprite},             PanelTemplateNode{"4EquipmentPip", K::Sprite},
    PanelTemplateNode{"RowGrid", K::Node},                      PanelTemplateNode{"RowGrid/0Row", K::Node},
    PanelTemplateNode{"2RowLabel", K::Label},                   PanelTemplateNode{"RowGrid/3RowElement", K::Node},
    PanelTemplateNode{"3RowBackground", K::Button},             PanelTemplateNode{"3RowFlavorText", K::Label},
    PanelTemplateNode{"Buttons/4BuyButton", K::Button},         PanelTemplateNode{"4BuyButton/Icon", K::Sprite},
    PanelTemplateNode{"4BuyButtonStatus", K::Label},            PanelTemplateNode{"Buttons/CraftButton", K::Button},
    PanelTemplateNode{"CraftButton/Padlock", K::Sprite}};
// The unit selection: the item template, the pick's texts and the actions.
constexpr std::array kUnitSelection{
    PanelTemplateNode{"HeaderTitle", K::Label},       PanelTemplateNode{"Cancel", K::Button},
    PanelTemplateNode{"Units", K::Node},              PanelTemplateNode{"Units/Unit", K::Button},
    PanelTemplateNode{"Unit/Portrait", K::Sprite},    PanelTemplateNode{"Unit/Highlight", K::Sprite},
    PanelTemplateNode{"Unit/GoldCostSection/GoldCostValue", K::Label},
    PanelTemplateNode{"UnitNameLabel", K::Label},     PanelTemplateNode{"UnitInfoLabel", K::Label},
    PanelTemplateNode{"Grid/Buy", K::Button},         PanelTemplateNode{"BuyValueLabel", K::Label},
    PanelTemplateNode{"Grid/Confirm", K::Button},     PanelTemplateNode{"CraftGrid/CraftButton", K::Button},
    PanelTemplateNode{"CraftButton/Label", K::Label}, PanelTemplateNode{"CraftButton/Padlock", K::Node},
    PanelTemplateNode{"UniqueLabel", K::Label}};
// "UnavailableLabel" is a Node although it is named like a label; kShop places the text one level
// lower, at "UnavailableLabel/Label". "Message" and "BackgroundMessage" are two distinct labels.
// The title is the literal "Title", so a change of TitlePath does not reach this table.
constexpr std::array kShopVoucher{PanelTemplateNode{"Title", K::Label}, PanelTemplateNode{"Message", K::Label},
                                  PanelTemplateNode{"Body", K::Node}, PanelTemplateNode{"UnavailableLabel", K::Node},
                                  PanelTemplateNode{"CodeEntry", K::Node},
                                  PanelTemplateNode{"BackgroundMessage", K::Label},
                                  PanelTemplateNode{"RedeemCodeButton", K::Button}, PanelTemplateNode{"Exit", K::Button}};
// Forty-three entries for forty-two paths, as "CancelOrBack" is both a Button and a Sprite. The
// children of "LoginPage", "RegisterPage" and "MessageBox" are given with their parent because
// names recur: "EmailInput" and "PasswordInput" exist under both the login and the register page,
// each with a "Prompt" below. Shortening such a path to its last parts would make the two forms
// collide.
constexpr std::array kNewRegistration{
    PanelTemplateNode{"OpeningPage", K::Node},           PanelTemplateNode{"LoginPage", K::Node},
    PanelTemplateNode{"RegisterPage", K::Node},          PanelTemplateNode{"MessageBox", K::Node},
    PanelTemplateNode{"PleaseRegisterLabel", K::Label},  PanelTemplateNode{"OR", K::Label},
    PanelTemplateNode{"SkipRegistrationWarning", K::Label}, PanelTemplateNode{"SignInPageButton", K::Button},
    PanelTemplateNode{"RegisterPageButton", K::Button},  PanelTemplateNode{"CancelOrBack", K::Button},
    PanelTemplateNode{"CancelOrBack", K::Sprite},        PanelTemplateNode{"CloseButton", K::Button},
    PanelTemplateNode{"CloseLabel", K::Label},           PanelTemplateNode{"RegisterQuery", K::Button},
    PanelTemplateNode{"SignInQuery", K::Button},         PanelTemplateNode{"FacebookQuery", K::Button},
    PanelTemplateNode{"FacebookButton", K::Button},      PanelTemplateNode{"MarketingText", K::Label},
    PanelTemplateNode{"MarketingToggle", K::Node},       PanelTemplateNode{"PrivacyText", K::Label},
    PanelTemplateNode{"PrivacyToggle", K::Node},         PanelTemplateNode{"TOSText", K::Label},
    PanelTemplateNode{"TOSToggle", K::Node},             PanelTemplateNode{"MessageBox/HeaderTitle", K::Label},
    PanelTemplateNode{"MessageBox/MessageLabel", K::Label}, PanelTemplateNode{"MessageBox/OKButton", K::Button},
    PanelTemplateNode{"MessageBox/OKLabel", K::Label},   PanelTemplateNode{"LoginPage/SignInLabel", K::Label},
    PanelTemplateNode{"LoginPage/EmailInput", K::Node},  PanelTemplateNode{"LoginPage/PasswordInput", K::Node},
    PanelTemplateNode{"LoginPage/EmailInput/Prompt", K::Label},
    PanelTemplateNode{"LoginPage/PasswordInput/Prompt", K::Label},
    PanelTemplateNode{"LoginPage/SignInButton", K::Button}, PanelTemplateNode{"ForgotPassword", K::Button},
    PanelTemplateNode{"RegisterPage/EmailInput", K::Node}, PanelTemplateNode{"RegisterPage/ConfirmEmailInput", K::Node},
    PanelTemplateNode{"RegisterPage/PasswordInput", K::Node},
    PanelTemplateNode{"RegisterPage/EmailInput/Prompt", K::Label},
    PanelTemplateNode{"RegisterPage/ConfirmEmailInput/Prompt", K::Label},
    PanelTemplateNode{"RegisterPage/PasswordInput/Prompt", K::Label},
    PanelTemplateNode{"RegisterPage/RegisterButton", K::Button}, PanelTemplateNode{"RegisterPage/RegisterLabel", K::Label},
    PanelTemplateNode{"RegisterPage/PasswordQuery", K::Button}};
// "CloseButton" has the same name and kind as in kNewRegistration, but the "CloseLabel" of that
// table has no counterpart here. Code shared by the two can take the button and not its text.
constexpr std::array kRegistrationSuccessful{PanelTemplateNode{"MessageLabel", K::Label},
                                             PanelTemplateNode{"CloseButton", K::Button}};
// Expands to the eighteen entries that the two exchange tables share, as bare initialisers and not
// as an array, so they land in the same flat array as the entries that follow. It ends in a comma:
// a table puts its own first entry straight after the macro name, and another comma there would
// not compile. It has to stay defined until kMarketExchange has used it, since expansion happens
// at each use.
#define EXCHANGE_NODES                                                                                         \
  PanelTemplateNode{"InitialResourceGrid", K::Node}, PanelTemplateNode{"DesiredResourceGrid", K::Node},       \
      PanelTemplateNode{"InitialResourceTitle", K::Label}, PanelTemplateNode{"DesiredResourceTitle", K::Label}, \
      PanelTemplateNode{"LessButton", K::Button}, PanelTemplateNode{"MoreButton", K::Button},                 \
      PanelTemplateNode{"ExchangeAmountLabel", K::Label}, PanelTemplateNode{"ExchangeInfoLabel", K::Label},   \
      PanelTemplateNode{"ExchangePercentageLabel", K::Label}, PanelTemplateNode{"Receiving", K::Node},        \
      PanelTemplateNode{"ReceivingTitle", K::Label}, PanelTemplateNode{"ReceivingIcon", K::Sprite},           \
      PanelTemplateNode{"ReceivingValueLabel", K::Label}, PanelTemplateNode{"ExchangeButton", K::Button},     \
      PanelTemplateNode{"ExchangeButtonLabel", K::Label}, PanelTemplateNode{"InfoTitle", K::Label},           \
      PanelTemplateNode{"Exit", K::Button}, PanelTemplateNode{"1DesiredFood/Icon", K::Sprite},
// 18 shared entries plus 4 of its own give 22, for 21 paths, as "0InitialGold" is both a Button
// and a Sprite. The title is TitlePath here and "HeaderTitle" in kMarketExchange, so it cannot be
// part of the macro.
constexpr std::array kGoldExchange{EXCHANGE_NODES PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label},
                                   PanelTemplateNode{"0InitialGold", K::Button},
                                   PanelTemplateNode{"0InitialGold", K::Sprite},
                                   PanelTemplateNode{"3DesiredWood", K::Button}};
// Also 18 + 4 = 22 entries, here with no path repeated. The initial side lists two buttons,
// "0InitialSilver" and "3InitialWood", against the one of kGoldExchange. "3DesiredWood" is in both
// tables but outside the macro, so a rename has to be made twice.
constexpr std::array kMarketExchange{EXCHANGE_NODES PanelTemplateNode{"HeaderTitle", K::Label},
                                     PanelTemplateNode{"0InitialSilver", K::Button},
                                     PanelTemplateNode{"3InitialWood", K::Button},
                                     PanelTemplateNode{"3DesiredWood", K::Button}};
#undef EXCHANGE_NODES

// Nineteen entries. The panel's own node is a Button here, besides "Confirm". The content title
// comes in two sets, "ContentTitle" with "ContentTitleBackground" and the same two names ending in
// "LevelUp"; a change to one set leaves the other as it is. "RE_celebration_glow" is a Sprite in
// this table but a Node in kUpgradeBuilding and kDailyReward.
constexpr std::array kCelebration{
    PanelTemplateNode{"CelebrationPanel", K::Button},     PanelTemplateNode{"Confirm", K::Button},
    PanelTemplateNode{"RE_celebration_glow", K::Sprite},  PanelTemplateNode{"Desc", K::Node},
    PanelTemplateNode{"Desc/Description", K::Label},      PanelTemplateNode{"DescriptionPVP", K::Label},
    PanelTemplateNode{"PanelTitle", K::Label},            PanelTemplateNode{"ContentTitle", K::Label},
    PanelTemplateNode{"ContentTitleBackground", K::Sprite}, PanelTemplateNode{"ContentTitleLevelUp", K::Label},
    PanelTemplateNode{"ContentTitleBackgroundLevelUp", K::Sprite},
    PanelTemplateNode{"BulletPoints/BulletPoint1", K::Label}, PanelTemplateNode{"BulletPoints/BulletPoint5", K::Label},
    PanelTemplateNode{"Prizes", K::Node},                 PanelTemplateNode{"Reward/SpriteResource", K::Sprite},
    PanelTemplateNode{"Reward/RewardAmount", K::Label},   PanelTemplateNode{"StarterPackRewards/GoldAmount", K::Label},
    PanelTemplateNode{"StarterPackRewards/SilverAmount", K::Label},
    PanelTemplateNode{"StarterPackRewards/AdvisorDuration", K::Label}};
// The building upgrade, the masters assignment and the two season pages.
constexpr std::array kUpgradeBuilding{
    PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label}, PanelTemplateNode{"BuildingName", K::Label},
    PanelTemplateNode{"BuildingDisplay", K::Node},              PanelTemplateNode{"BuildingDisplay/RE_celebration_glow", K::Node},
    PanelTemplateNode{"BuildingDisplay/Backdrop", K::Node},
    PanelTemplateNode{"Time", K::Label},                        PanelTemplateNode{"EffectBulletPoints", K::Node},
    PanelTemplateNode{"EffectBulletPoints/Line4", K::Label},    PanelTemplateNode{"RequirementsTitle", K::Label},
    PanelTemplateNode{"RequirementBulletPoints", K::Node},      PanelTemplateNode{"RequirementBulletPoints/Line2", K::Label},
    PanelTemplateNode{"UpgradeButton", K::Button},              PanelTemplateNode{"UpgradeButton/Label", K::Label},
    PanelTemplateNode{"Exit", K::Button}};
// "LeftSection/Grid", "Grid/Item" and the six paths from "Item" on overlap by one name each, so a
// rename of "Grid" touches two entries and a rename of "Item" seven. "Item/AssignedIcon" is a Node
// here and a Sprite in kMastersSetup, so row code for the two panels cannot assume one kind for
// it.
constexpr std::array kMastersAssignment{
    PanelTemplateNode{"Title", K::Label},         PanelTemplateNode{"Header1", K::Label},
    PanelTemplateNode{"Header2", K::Label},       PanelTemplateNode{"Header3", K::Label},
    PanelTemplateNode{"Confirm", K::Button},      PanelTemplateNode{"LeftSection", K::Node},
    PanelTemplateNode{"LeftSection/Grid", K::Node}, PanelTemplateNode{"Grid/Item", K::Button},
    PanelTemplateNode{"Item/Name", K::Label},     PanelTemplateNode{"Item/AssignedIcon", K::Node},
    PanelTemplateNode{"Item/Status", K::Label},   PanelTemplateNode{"Item/Effects", K::Label},
    PanelTemplateNode{"Item/Image", K::Sprite},   PanelTemplateNode{"Item/Color", K::Sprite},
    PanelTemplateNode{"Assign", K::Button},       PanelTemplateNode{"Assign/Label", K::Label}};
// All four season buttons are listed, "1Season" to "4Season", with the digit in front. Their
// children are not listed evenly: the first has a name label and a glow, the fourth a name label,
// the other two none. "BuyCost" is a label of its own outside "BuyButton", whose text is at
// "BuyButton/Label".
constexpr std::array kSetSeason{
    PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label}, PanelTemplateNode{"Highlight", K::Sprite},
    PanelTemplateNode{"FortuneTellerTitleLabel", K::Label},     PanelTemplateNode{"FortuneTellerTextLabel", K::Label},
    PanelTemplateNode{"1Season", K::Button},                    PanelTemplateNode{"1Season/SeasonName", K::Label},
    PanelTemplateNode{"1Season/EdgeGlow", K::Node},             PanelTemplateNode{"2Season", K::Button},
    PanelTemplateNode{"3Season", K::Button},                    PanelTemplateNode{"4Season", K::Button},
    PanelTemplateNode{"4Season/SeasonName", K::Label},          PanelTemplateNode{"SeasonsTitleLabel", K::Label},
    PanelTemplateNode{"BuyCost", K::Label},                     PanelTemplateNode{"BuyButton", K::Button},
    PanelTemplateNode{"BuyButton/Label", K::Label},             PanelTemplateNode{"Exit", K::Button}};
// "BulletPoints/Line8" is the one line listed below "BulletPoints", so the table's length gives no
// number of lines. Lines are named "Line" + n here, while kCelebration has "BulletPoint" + n below
// the same parent name; a path copied from one to the other would not fit.
constexpr std::array kSeasonInfo{
    PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label}, PanelTemplateNode{"Header", K::Sprite},
    PanelTemplateNode{"Highlight", K::Sprite},                  PanelTemplateNode{"SeasonEffectTitle", K::Label},
    PanelTemplateNode{"SeasonIcon", K::Sprite},                 PanelTemplateNode{"BulletPoints", K::Node},
    PanelTemplateNode{"BulletPoints/Line8", K::Label},          PanelTemplateNode{"SeasonTimeTitle", K::Label},
    PanelTemplateNode{"Time", K::Label},                        PanelTemplateNode{"Exit", K::Button}};
// The player information panel and the outpost event's panels.
constexpr std::array kUserInfo{
    PanelTemplateNode{"UserInfoPanel", K::Node},       PanelTemplateNode{"AvatarBorder", K::Button},
    PanelTemplateNode{"PortraitTexture", K::Texture},  PanelTemplateNode{"Level", K::Label},
    PanelTemplateNode{"HonorLevel", K::Sprite},        PanelTemplateNode{"Crown", K::Sprite},
    PanelTemplateNode{"EdgeGlow", K::Sprite},          PanelTemplateNode{"Icon", K::Button},
    PanelTemplateNode{"Advisors", K::Button},          PanelTemplateNode{"FlagGrid", K::Node},
    PanelTemplateNode{"Flag0", K::Button},             PanelTemplateNode{"Flag1", K::Button},
    PanelTemplateNode{"Flag0Label", K::Label},         PanelTemplateNode{"Flag1Label", K::Label},
    PanelTemplateNode{"Pip0", K::Sprite},              PanelTemplateNode{"Pip2", K::Sprite},
    PanelTemplateNode{"GainedXP", K::Label},           PanelTemplateNode{"LevelDisc", K::Node}};
// "AvatarBorder" and "PortraitTexture" match kUserInfo in name and kind, but the flag does not.
// Here it is a single "Flag" with its text at "Flag/Label"; there it is "Flag0" and "Flag1" with
// the flat labels "Flag0Label" and "Flag1Label". Shared code can take the portrait the same way,
// not the flags.
constexpr std::array kOutpostUserInfo{PanelTemplateNode{"AvatarBorder", K::Button},
                                      PanelTemplateNode{"PortraitTexture", K::Texture},
                                      PanelTemplateNode{"Flag", K::Button}, PanelTemplateNode{"Flag/Label", K::Label}};
// Twenty-three entries, many with their section in front because names recur: "TitleBase/Title"
// exists under three sections and "DetailsButton" under two. "PortraitImage" is a Texture while
// "EmptyPortraitImage" beside it is a Sprite, so the two cannot be handled as one kind.
// "ExitOrBack" is listed as a Button alone, unlike "BackOrExit" and "CancelOrBack" in other
// tables, which are Sprites too.
constexpr std::array kVikingOutposts{
    PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label},
    PanelTemplateNode{"MainSection", K::Node},
    PanelTemplateNode{"UpdatingSection/WaitingIcon", K::Node},
    PanelTemplateNode{"ObjectiveBase/Title", K::Label},
    PanelTemplateNode{"ObjectiveBase/Text", K::Label},
    PanelTemplateNode{"Timer", K::Label},
    PanelTemplateNode{"OutpostSection/TitleBase/Title", K::Label},
    PanelTemplateNode{"OutpostSection/DetailsButton", K::Button},
    PanelTemplateNode{"OutpostSection/DetailsButton/Label", K::Label},
    PanelTemplateNode{"NextOutpostSection/TitleBase/Title", K::Label},
    PanelTemplateNode{"NextOutpostSection/MapFrame/Text", K::Label},
    PanelTemplateNode{"NextOutpostSection/JoinButton", K::Button},
    PanelTemplateNode{"NextOutpostSection/JoinButton/Label", K::Label},
    PanelTemplateNode{"PreviousWinnerSection/TitleBase/Title", K::Label},
    PanelTemplateNode{"PreviousWinnerSection/DetailsButton", K::Button},
    PanelTemplateNode{"PreviousWinnerSection/Details/Name", K::Label},
    PanelTemplateNode{"PreviousWinnerSection/Details/ActionDesc", K::Label},
    PanelTemplateNode{"PreviousWinnerSection/PortraitImage", K::Texture},
    PanelTemplateNode{"PreviousWinnerSection/EmptyPortraitImage", K::Sprite},
    PanelTemplateNode{"PreviousWinnerSection/CrestImage", K::Texture},
    PanelTemplateNode{"GoToOutpostButton", K::Button},
    PanelTemplateNode{"GoToOutpostButton/Label", K::Label},
    PanelTemplateNode{"ExitOrBack", K::Button}};
// Three branches, each listed with a different part of its children: "Longship" with a title and
// its buy button, "SmallFleet" with a rewards title and the buy button's label, "LargeFleet" with
// two reward labels and its buy button. "BuyButton" occurs under all three and must keep its
// parent in the path. For "SmallFleet" the button itself has no entry, only its label.
constexpr std::array kJoinOutpost{
    PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label}, PanelTemplateNode{"Longship/TitleBase/Title", K::Label},
    PanelTemplateNode{"SmallFleet/RewardsBase/Title", K::Label}, PanelTemplateNode{"LargeFleet/Rewards/First", K::Label},
    PanelTemplateNode{"LargeFleet/Rewards/Top35", K::Label},    PanelTemplateNode{"Longship/BuyButton", K::Button},
    PanelTemplateNode{"SmallFleet/BuyButton/Label", K::Label},  PanelTemplateNode{"LargeFleet/BuyButton", K::Button},
    PanelTemplateNode{"Back", K::Button}};
// The row entries sit five levels down: "Shipment/Resources/Grid/Item/Amount" is a label in a row
// of the grid below Resources. "Title" and "Amount" each occur under two parents, and
// "Shipment/Title" and "ShipmentsMade/Title" differ by a few letters only, so take care which of
// the two a change is meant for.
constexpr std::array kOutpostCargo{
    PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label}, PanelTemplateNode{"Message", K::Label},
    PanelTemplateNode{"Shipment/Title", K::Label},              PanelTemplateNode{"Shipment/Resources", K::Node},
    PanelTemplateNode{"Shipment/Resources/Grid/Item/Icon", K::Sprite},
    PanelTemplateNode{"Shipment/Resources/Grid/Item/Amount", K::Label},
    PanelTemplateNode{"ShipmentsMade/Title", K::Label},         PanelTemplateNode{"ShipmentsMade/Amount", K::Label},
    PanelTemplateNode{"MakeShipmentButton", K::Button},         PanelTemplateNode{"MakeShipmentButton/Label", K::Label},
    PanelTemplateNode{"Exit", K::Button}};
// "Shipment/Title" and "Shipment/Resources" have the same paths and kinds as in kOutpostCargo and
// kOutpostLeaderboard, but the rows below Resources are listed in kOutpostCargo alone. The closing
// button is "Confirm" where those two have "Exit".
constexpr std::array kOutpostDiscovered{
    PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label}, PanelTemplateNode{"TopText", K::Label},
    PanelTemplateNode{"BottomText", K::Label},                  PanelTemplateNode{"Shipment/Title", K::Label},
    PanelTemplateNode{"Shipment/Resources", K::Node},           PanelTemplateNode{"Confirm", K::Button}};
// "Details/Name" is given below Details while "ActionDesc" is flat; kVikingOutposts and kHeroes
// write the latter as "Details/ActionDesc" below a section, so a shared lookup needs another path
// here. "PortraitImage" and "CrestImage" are Textures in all three tables.
constexpr std::array kOutpostComplete{
    PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label}, PanelTemplateNode{"TitleBase/Title", K::Label},
    PanelTemplateNode{"Text", K::Label},                        PanelTemplateNode{"Details/Name", K::Label},
    PanelTemplateNode{"ActionDesc", K::Label},                  PanelTemplateNode{"PortraitImage", K::Texture},
    PanelTemplateNode{"CrestImage", K::Texture},                PanelTemplateNode{"Confirm", K::Button}};
// Fifteen entries. There is one cell label for each column header: "Header1" to "Header3" against
// Pos, Name and BundleCount. The cells are given by full path from "MainSection", and the row node
// "MainSection/Grid/Item" has no entry of its own, unlike the Button rows of kMastersSetup and
// kFriendsSetup. "UpdatingSection/WaitingIcon" is a Node here and a Sprite in kFriendsSetup and
// kHeroes.
constexpr std::array kOutpostLeaderboard{
    PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label}, PanelTemplateNode{"Shipment/Title", K::Label},
    PanelTemplateNode{"Shipment/Resources", K::Node},           PanelTemplateNode{"ShipmentsMade", K::Node},
    PanelTemplateNode{"ShipmentsMade/Title", K::Label},         PanelTemplateNode{"ShipmentsMade/Amount", K::Label},
    PanelTemplateNode{"Header1", K::Label},                     PanelTemplateNode{"Header2", K::Label},
    PanelTemplateNode{"Header3", K::Label},                     PanelTemplateNode{"UpdatingSection/WaitingIcon", K::Node},
    PanelTemplateNode{"MainSection/Grid", K::Node},             PanelTemplateNode{"MainSection/Grid/Item/Pos", K::Label},
    PanelTemplateNode{"MainSection/Grid/Item/Name", K::Label},  PanelTemplateNode{"MainSection/Grid/Item/BundleCount", K::Label},
    PanelTemplateNode{"Exit", K::Button}};
// The setups group and its tabs, and the name entry.
constexpr std::array kSetupsGroup{PanelTemplateNode{"TabPanel", K::Node}, PanelTemplateNode{"Tab0/Icon", K::Button},
                                  PanelTemplateNode{"Tab0/Background", K::Sprite},
                                  PanelTemplateNode{"Tab4/Lock", K::Sprite}, PanelTemplateNode{"HeaderTitle", K::Label}};
// Seventeen entries. Two grids with equal child names are told apart by their panel:
// "1LeftPanel/Grid/Item" lists an icon and a lock, "2RightPanel/Grid/Item" a Remove button. "Item"
// without its panel would be ambiguous. The digit follows the word in "RankStarsLabel2" and
// precedes it in "0Building", so numbered names here have no single form.
constexpr std::array kPowerSetup{
    PanelTemplateNode{"PowerSetupPanel", K::Node},          PanelTemplateNode{"Confirm", K::Button},
    PanelTemplateNode{"1LeftPanel/Grid/Item", K::Node},     PanelTemplateNode{"1LeftPanel/Grid/Item/Icon", K::Sprite},
    PanelTemplateNode{"1LeftPanel/Grid/Item/Lock", K::Sprite}, PanelTemplateNode{"LeftHeaderLabel", K::Label},
    PanelTemplateNode{"2RightPanel/Grid/Item", K::Node},    PanelTemplateNode{"2RightPanel/Grid/Item/Remove", K::Button},
    PanelTemplateNode{"RightTitleLabel", K::Label},         PanelTemplateNode{"RankTitleLabel", K::Label},
    PanelTemplateNode{"RankSection", K::Node},              PanelTemplateNode{"RankStarsLabel2", K::Label},
    PanelTemplateNode{"RankDescriptionLabel2", K::Label},   PanelTemplateNode{"InfoTitleLabel", K::Label},
    PanelTemplateNode{"InfoDescriptionLabel", K::Label},    PanelTemplateNode{"0Building", K::Button},
    PanelTemplateNode{"0Building/Label", K::Label}};
// Expands to the five entries that the portrait and crest tables have in common. Like
// EXCHANGE_NODES it ends in a comma, so a table writes its own first entry directly after the
// name. "Modifiers" is the node that the longer paths of both tables start from; a rename has to
// be made here and in each path that begins with "Modifiers/".
#define HERALDRY_SETUP_NODES                                                                                      \
  PanelTemplateNode{"Confirm", K::Button}, PanelTemplateNode{"Random", K::Button},                               \
      PanelTemplateNode{"Discard", K::Button}, PanelTemplateNode{"CompositeImage", K::Texture},                  \
      PanelTemplateNode{"Modifiers", K::Node},
// 5 shared entries and 6 of its own, 11 in all. Paths are built as "Modifiers/" + part + "/" +
// child, and each part contributes other children: Gender a Title, HairColour a VariationName,
// Helmet its Next, Previous and Buy buttons. The price label is two levels below Buy, so moving
// that button in the template changes its path as well.
constexpr std::array kPortraitSetup{HERALDRY_SETUP_NODES PanelTemplateNode{"Modifiers/Gender/Title", K::Label},
                                    PanelTemplateNode{"Modifiers/HairColour/VariationName", K::Label},
                                    PanelTemplateNode{"Modifiers/Helmet/Next", K::Button},
                                    PanelTemplateNode{"Modifiers/Helmet/Previous", K::Button},
                                    PanelTemplateNode{"Modifiers/Helmet/Buy", K::Button},
                                    PanelTemplateNode{"Modifiers/Helmet/Buy/Gold/Label", K::Label}};
// 5 shared entries and 8 of its own, 13 in all. It follows the part and child scheme of
// kPortraitSetup with the parts Background, Layout and Emblem, and adds the flat Buttons "Banner",
// "KiteShield" and "RoundShield". "Modifiers/Layout/Buy/Gold/Label" is listed without an entry for
// the Buy node above it, while the portrait table lists both for Helmet.
constexpr std::array kCrestSetup{HERALDRY_SETUP_NODES PanelTemplateNode{"Preview", K::Label},
                                 PanelTemplateNode{"Banner", K::Button}, PanelTemplateNode{"KiteShield", K::Button},
                                 PanelTemplateNode{"RoundShield", K::Button},
                                 PanelTemplateNode{"Modifiers/Background/Title", K::Label},
                                 PanelTemplateNode{"Modifiers/Layout/Next", K::Button},
                                 PanelTemplateNode{"Modifiers/Emblem/VariationName", K::Label},
                                 PanelTemplateNode{"Modifiers/Layout/Buy/Gold/Label", K::Label}};
#undef HERALDRY_SETUP_NODES
// "CompositeImage" and "Confirm" also occur in HERALDRY_SETUP_NODES, but this table has no
// "Random", "Discard" or "Modifiers", so the macro does not fit it. kFriendsSetup lists the title,
// message, name plate, background message and both buttons under the same names below
// "FriendsNameSetupNode"; renaming one set does not change the other.
constexpr std::array kNameSetup{PanelTemplateNode{"CompositeImage", K::Texture}, PanelTemplateNode{"Header/Title", K::Label},
                                PanelTemplateNode{"Message", K::Label},          PanelTemplateNode{"Back", K::Button},
                                PanelTemplateNode{"Confirm", K::Button},         PanelTemplateNode{"BackgroundMessage", K::Label},
                                PanelTemplateNode{"NamePlate", K::Node},         PanelTemplateNode{"NameSetupPanel", K::Node}};
// The records and seasons tab groups, the end of a decade and the masters panel.
#define TWO_TAB_NODES                                                                                     \
  PanelTemplateNode{"TabNode", K::Node}, PanelTemplateNode{"TabPanel", K::Node},                         \
      PanelTemplateNode{"Tab0/Icon", K::Button}, PanelTemplateNode{"Tab0/Background", K::Sprite},        \
      PanelTemplateNode{"Tab1/Icon", K::Button}, PanelTemplateNode{"Tab1/Background", K::Sprite}
// The whole table is the macro: six entries, the last without a comma, so an entry written after
// it would need one in front. In each of the two tabs the Button is the "Icon" child and not the
// tab node itself, which has no entry.
constexpr std::array kRecordsGroup{TWO_TAB_NODES};
// Equal to kRecordsGroup in content but a separate object, returned for its own type. One of the
// two can gain an entry, such as a third tab, without changing the other. Both have to stand
// before the #undef below.
constexpr std::array kSeasonsGroup{TWO_TAB_NODES};
#undef TWO_TAB_NODES
// Three entries for the panel itself and two groups of five: 3 + 5 + 5 = 13. "SaintProtector" and
// "GreatestDuelist" have the same children, with Name and ActionDesc below "Details" and the rest
// directly below the group, so one routine given the group's name can build all ten paths. An
// entry added to one group alone ends that symmetry.
constexpr std::array kDecadeEnd{
    PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label}, PanelTemplateNode{"Result", K::Label},
    PanelTemplateNode{"Confirm", K::Button},
    PanelTemplateNode{"SaintProtector/TitleName", K::Label}, PanelTemplateNode{"SaintProtector/Details/Name", K::Label},
    PanelTemplateNode{"SaintProtector/Details/ActionDesc", K::Label},
    PanelTemplateNode{"SaintProtector/PortraitImage", K::Texture}, PanelTemplateNode{"SaintProtector/CrestImage", K::Texture},
    PanelTemplateNode{"GreatestDuelist/TitleName", K::Label}, PanelTemplateNode{"GreatestDuelist/Details/Name", K::Label},
    PanelTemplateNode{"GreatestDuelist/Details/ActionDesc", K::Label},
    PanelTemplateNode{"GreatestDuelist/PortraitImage", K::Texture},
    PanelTemplateNode{"GreatestDuelist/CrestImage", K::Texture}};
// Twenty-five entries. One grid holds two sorts of row: "Grid/Item" is a Button and
// "Grid/SectionHeader" a Node with a label below it, so code that goes through the grid's children
// meets both. "Item/Image" and "RightSection/Image" are Sprites with the same last name, and only
// the prefix separates the row's picture from the right side's.
constexpr std::array kMastersSetup{
    PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label}, PanelTemplateNode{"Confirm", K::Button},
    PanelTemplateNode{"LeftSection/Header1", K::Label}, PanelTemplateNode{"LeftSection/Header2", K::Label},
    PanelTemplateNode{"LeftSection/Header3", K::Label}, PanelTemplateNode{"LeftSection/Container/Grid", K::Node},
    PanelTemplateNode{"Grid/Item", K::Button}, PanelTemplateNode{"Item/Color", K::Sprite},
    PanelTemplateNode{"Item/Image", K::Sprite}, PanelTemplateNode{"Item/Name", K::Label},
    PanelTemplateNode{"Item/Effects", K::Label}, PanelTemplateNode{"Item/Status", K::Label},
    PanelTemplateNode{"Item/InProgressIcon", K::Sprite}, PanelTemplateNode{"Item/AssignedIcon", K::Sprite},
    PanelTemplateNode{"Grid/SectionHeader", K::Node}, PanelTemplateNode{"SectionHeader/Label", K::Label},
    PanelTemplateNode{"RightSection/NameLabel", K::Label}, PanelTemplateNode{"RightSection/Image", K::Sprite},
    PanelTemplateNode{"RightSection/Flavour", K::Label}, PanelTemplateNode{"RightSection/DemandsTitle", K::Label},
    PanelTemplateNode{"RightSection/DemandsDesc", K::Label}, PanelTemplateNode{"StartObjective", K::Button},
    PanelTemplateNode{"StartObjective/Label", K::Label}, PanelTemplateNode{"Locate", K::Button},
    PanelTemplateNode{"Locate/Label", K::Label}};
// The friends panel, the hero chronicle, the church's pledge, the court's
// advisors and the daily reward calendar.
constexpr std::array kFriendsSetup{
    PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label}, PanelTemplateNode{"Exit", K::Button},
    PanelTemplateNode{"FriendsSetupPanel", K::Node},            PanelTemplateNode{"FrameBackground", K::Node},
    PanelTemplateNode{"UpdatingSection/WaitingIcon", K::Sprite}, PanelTemplateNode{"MainSection", K::Node},
    PanelTemplateNode{"Grid/Item", K::Button},                  PanelTemplateNode{"Item/Name", K::Label},
    PanelTemplateNode{"Item/Status", K::Label},                 PanelTemplateNode{"Item/Crest", K::Texture},
    PanelTemplateNode{"Item/Background", K::Sprite},            PanelTemplateNode{"LeftSection/Buttons", K::Node},
    PanelTemplateNode{"LeftSection/Title", K::Label},           PanelTemplateNode{"AddButton", K::Button},
    PanelTemplateNode{"AcceptButton", K::Button},               PanelTemplateNode{"RemoveButton", K::Button},
    PanelTemplateNode{"BlockButton", K::Button},                PanelTemplateNode{"DuelButton", K::Button},
    PanelTemplateNode{"DuelButton/Lock", K::Sprite},            PanelTemplateNode{"RightSection/Name", K::Label},
    PanelTemplateNode{"HonorTitle", K::Label},                  PanelTemplateNode{"Honor", K::Label},
    PanelTemplateNode{"DuelRankTitle", K::Label},               PanelTemplateNode{"DuelRank", K::Label},
    PanelTemplateNode{"CrestImage1", K::Texture},               PanelTemplateNode{"CrestImage2", K::Texture},
    PanelTemplateNode{"PortraitImage1", K::Texture},            PanelTemplateNode{"PortraitImage2", K::Texture},
    PanelTemplateNode{"FriendsNameSetupNode/Header/Title", K::Label},
    PanelTemplateNode{"FriendsNameSetupNode/Message", K::Label},
    PanelTemplateNode{"FriendsNameSetupNode/NamePlate", K::Node},
    PanelTemplateNode{"FriendsNameSetupNode/BackgroundMessage", K::Label},
    PanelTemplateNode{"FriendsNameSetupNode/Back", K::Button}, PanelTemplateNode{"FriendsNameSetupNode/Confirm", K::Button},
    PanelTemplateNode{"ConfirmCancelNode/Title", K::Label},    PanelTemplateNode{"ConfirmCancelNode/Message", K::Label},
    PanelTemplateNode{"ConfirmCancelNode/Back", K::Button},    PanelTemplateNode{"ConfirmCancelNode/Confirm", K::Button},
    PanelTemplateNode{"ConfirmCancelNode/Confirm/Label", K::Label},
    PanelTemplateNode{"ConfirmCancelNode/Buttons", K::Node}};
// Twenty-nine entries with two similar prefixes, "SaintProtector/" and "SaintProtectorSection/",
// and likewise for "GreatestDuelist". These are different nodes: a prefix test on "SaintProtector"
// would catch both, so compare up to the slash. "TimeLeft" also plays two parts, as the parent in
// "TimeLeft/Title" and as the last name in "MainSection/TimeLeft".
constexpr std::array kHeroes{
    PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label}, PanelTemplateNode{"Exit", K::Button},
    PanelTemplateNode{"TimeLeft/Title", K::Label},              PanelTemplateNode{"UpdatingSection/WaitingIcon", K::Sprite},
    PanelTemplateNode{"MainSection/Time", K::Label},            PanelTemplateNode{"MainSection/TimeLeft", K::Node},
    PanelTemplateNode{"SaintProtector/TitleName", K::Label},    PanelTemplateNode{"SaintProtector/Details/Name", K::Label},
    PanelTemplateNode{"SaintProtector/Details/ActionDesc", K::Label},
    PanelTemplateNode{"SaintProtector/DetailsButton", K::Button},
    PanelTemplateNode{"SaintProtector/DetailsButton/Label", K::Label},
    PanelTemplateNode{"SaintProtector/PortraitImage", K::Texture},
    PanelTemplateNode{"SaintProtector/CrestImage", K::Texture},
    PanelTemplateNode{"GreatestDuelist/DetailsButton", K::Button},
    PanelTemplateNode{"GreatestDuelist/CrestImage", K::Texture},
    PanelTemplateNode{"SaintProtectorSection/YourPledges", K::Label},
    PanelTemplateNode{"SaintProtectorSection/MostPledges", K::Label},
    PanelTemplateNode{"SaintProtectorSection/Header4", K::Label},
    PanelTemplateNode{"SaintProtectorSection/InfoText", K::Label},
    PanelTemplateNode{"SaintProtectorSection/Back", K::Button},
    PanelTemplateNode{"SaintProtectorSection/Grid", K::Node},
    PanelTemplateNode{"SaintProtectorSection/Item/Pledges", K::Label},
    PanelTemplateNode{"SaintProtectorSection/Item/Prize", K::Label},
    PanelTemplateNode{"GreatestDuelistSection/CurrentBest", K::Label},
    PanelTemplateNode{"GreatestDuelistSection/AllTimeBest", K::Label},
    PanelTemplateNode{"GreatestDuelistSection/Header5", K::Label},
    PanelTemplateNode{"GreatestDuelistSection/Back", K::Button},
    PanelTemplateNode{"GreatestDuelistSection/Item/Won", K::Label},
    PanelTemplateNode{"GreatestDuelistSection/Item/Rank", K::Label}};
// Thirteen entries. Titles and their values are paired by the start of the name but end
// differently, "PledgesMadeTitle" with "PledgesMadeCount" and "OrderBonusTitle" with
// "OrderBonusInfo", so a value's name cannot be derived from its title's by one rule.
// "PledgeButton" lists an Icon child and no label.
constexpr std::array kChurchPledge{
    PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label}, PanelTemplateNode{"PledgesMadeTitle", K::Label},
    PanelTemplateNode{"PledgesMadeCount", K::Label},            PanelTemplateNode{"OrderBonusTitle", K::Label},
    PanelTemplateNode{"OrderBonusInfo", K::Label},              PanelTemplateNode{"Text", K::Label},
    PanelTemplateNode{"PledgeCostTitle", K::Label},             PanelTemplateNode{"TimeRemainingInfo", K::Label},
    PanelTemplateNode{"SilverAmount", K::Label},                PanelTemplateNode{"WoodAmount", K::Label},
    PanelTemplateNode{"PledgeButton", K::Button},               PanelTemplateNode{"PledgeButton/Icon", K::Sprite},
    PanelTemplateNode{"Exit", K::Button}};
// Some node names are bare digits: "BuyButtons/0" and "BuyButtons/2" are Buttons, and "0/Label"
// and "0/Cost" start at the digit without the parent. The digit is a name and no array index, so
// it is joined as text when a path is built. A rename of the node "0" touches three entries.
constexpr std::array kCourtAdvisors{
    PanelTemplateNode{"Title", K::Label},          PanelTemplateNode{"Benefits", K::Label},
    PanelTemplateNode{"BenefitsList", K::Label},   PanelTemplateNode{"Duration", K::Label},
    PanelTemplateNode{"TimeLeft", K::Label},       PanelTemplateNode{"BuyButtons", K::Node},
    PanelTemplateNode{"BuyButtons/0", K::Button},  PanelTemplateNode{"BuyButtons/2", K::Button},
    PanelTemplateNode{"0/Label", K::Label},        PanelTemplateNode{"0/Cost", K::Label},
    PanelTemplateNode{"Exit", K::Button}};
// Nineteen entries: six for the panel, eleven below "Day1" and two below "Day6". The day's number
// ends its node name, while a reward inside it is a bare number, as in "Day1/Rewards/0/Icon"; the
// listed days start at 1 and the listed reward is 0. "ResizeableContainer" and "Bottombanner" are
// to be kept as spelled, since a path holds node names letter for letter.
constexpr std::array kDailyReward{
    PanelTemplateNode{"Title", K::Label},                       PanelTemplateNode{"TopText", K::Label},
    PanelTemplateNode{"RewardTitle/Title", K::Label},           PanelTemplateNode{"RewardTitle/Text", K::Label},
    PanelTemplateNode{"Claim", K::Button},                      PanelTemplateNode{"Confirm", K::Button},
    PanelTemplateNode{"Day1/ResizeableContainer", K::Button},   PanelTemplateNode{"Day1/TitleSection/Name", K::Label},
    PanelTemplateNode{"Day1/3DSection", K::Node},               PanelTemplateNode{"Day1/Awarded/Claimed", K::Label},
    PanelTemplateNode{"Day1/OverlayPanel", K::Node},            PanelTemplateNode{"Day1/Bottombanner/Name", K::Label},
    PanelTemplateNode{"Day1/Banner", K::Sprite},                PanelTemplateNode{"Day1/RE_celebration_glow", K::Node},
    PanelTemplateNode{"Day1/Rewards/0/Icon", K::Sprite},        PanelTemplateNode{"Day1/Rewards/0/Value", K::Label},
    PanelTemplateNode{"Day1/Lock", K::Sprite},                  PanelTemplateNode{"Day6/ResizeableContainer", K::Button},
    PanelTemplateNode{"Day6/Rewards", K::Node}};

// The types that Of answers with a table: 84 entries for the 84 cases of its switch, each named
// once. The order differs, for instance WarningPanel stands after the advisor panels here and
// before them there, so nothing may pair the two by position. A type added here without a case
// would be reported by Types and get an empty span from Of; a case without an entry here would
// answer a direct call but stay out of any walk over Types.
constexpr std::array kTypes{GamePanelType::SimpleConfirmationPanel, GamePanelType::AdvanceConfirmationPanel,
                            GamePanelType::AdvisorPanel,           GamePanelType::AdvisorSmallPanel,
                            GamePanelType::AdvisorVerySmallPanel,  GamePanelType::WarningPanel,
                            GamePanelType::ReturnToRealmPanel,      GamePanelType::DisconnectPanel,
                            GamePanelType::AcceptConditionsPanel,   GamePanelType::TermsOfServicePanel,
                            GamePanelType::ConstructionOptionsPanel, GamePanelType::ConstructionPopupPanel,
                            GamePanelType::GrazerOptionsPanel,      GamePanelType::StructureOptionsPanel,
                            GamePanelType::CellInfoPanel,           GamePanelType::TopPanel,
                            GamePanelType::RealmMenuPanel,          GamePanelType::TrainWorkersPanel,
                            GamePanelType::ChurchPanel,             GamePanelType::DemolishPanel,
                            GamePanelType::FriendlyDuelRequestPanel, GamePanelType::FriendlyDuelConfirmPanel,
                            GamePanelType::PostBattlePanel,         GamePanelType::BattleTypePanel,
                            GamePanelType::QuestsInfoPanel,         GamePanelType::QuestDetailsPanel,
                            GamePanelType::KingsPathPanel,          GamePanelType::CelebrationPanel,
                            GamePanelType::MissionsBattlePanel,     GamePanelType::QuestBattlePanel,
                            GamePanelType::EnemyInvaderPanel,       GamePanelType::EnemyTowerPanel,
                            GamePanelType::RaidersInvadersPanel,    GamePanelType::DuelBattlePanel,
                            GamePanelType::GameMenuPanel,           GamePanelType::GameOptionsPanel,
                            GamePanelType::ConfirmResolutionPanel,  GamePanelType::GameCreditsPanel,
                            GamePanelType::RateUsPanel,             GamePanelType::MotdPanel,
                            GamePanelType::ConfirmLowerQualityPanel, GamePanelType::SplashScreenPanel,
                            GamePanelType::CraftingMenuPanel,       GamePanelType::CraftingItemPanel,
                            GamePanelType::CraftingFailedPanel,     GamePanelType::CraftingResultPanel,
                            GamePanelType::EquipmentCraftingResultPanel, GamePanelType::SellCraftingItemPanel,
                            GamePanelType::FinancesPanelGroupPanel, GamePanelType::ShopPanel,
                            GamePanelType::ShopVoucherPanel,        GamePanelType::GoldExchangePanel,
                            GamePanelType::MarketExchangePanel,     GamePanelType::ArmySetupPanel,
                            GamePanelType::UnitCustomizationPanel,  GamePanelType::UnitSelectionPanel,
                            GamePanelType::UpgradeBuildingPanel,    GamePanelType::MastersAssignmentPanel,
                            GamePanelType::SetSeasonPanel,          GamePanelType::SeasonInfoPanel,
                            GamePanelType::UserInfoPanel,           GamePanelType::OutpostUserInfoPanel,
                            GamePanelType::VikingOutpostsPanel,     GamePanelType::JoinOutpostPanel,
                            GamePanelType::OutpostCargoPanel,       GamePanelType::OutpostDiscoveredPanel,
                            GamePanelType::OutpostCompletePanel,    GamePanelType::OutpostLeaderboardPanel,
                            GamePanelType::SetupsPanelGroupPanel,   GamePanelType::PowerSetupPanel,
                            GamePanelType::PortraitSetupPanel,      GamePanelType::CrestSetupPanel,
                            GamePanelType::NameSetupPanel,
                            GamePanelType::RecordsPanelGroupPanel, GamePanelType::SeasonsPanelGroupPanel,
                            GamePanelType::DecadeEndPanel,          GamePanelType::MastersSetupPanel,
                            GamePanelType::NewRegistrationPanel,    GamePanelType::RegistrationSuccessfulPanel,
                            GamePanelType::FriendsSetupPanel,       GamePanelType::HeroesPanel,
                            GamePanelType::ChurchPledgePanel,       GamePanelType::CourtAdvisorsPanel,
                            GamePanelType::DailyRewardPanel};

}  // namespace

// Returns a view of the type's table, not a copy. The arrays are constexpr at namespace scope and
// have static storage, so the span may be kept for as long as the program runs; its elements are
// const. Each return converts an array to a span of its full length: kSimpleConfirmation gives
// size 4, kRecordsGroup size 6. A caller that walks Types and calls Of for each one gets a
// non-empty span every time.
std::span<const PanelTemplateNode> PanelTemplateNodes::Of(GamePanelType type) {
  // Each case returns, so none falls through to the next. Because there is a default, the usual
  // compiler warning about unhandled enumerators stays quiet: a new panel type left out here shows
  // up as an empty span at run time and not as a build message.
  switch (type) {
    case GamePanelType::SimpleConfirmationPanel:
      return kSimpleConfirmation;
    case GamePanelType::AdvanceConfirmationPanel:
      return kAdvanceConfirmation;
    case GamePanelType::WarningPanel:
      return kWarning;
    // The advisor's three sizes are three panel types, each with a table of its own, of 3, 3 and 2
    // entries.
    case GamePanelType::AdvisorPanel:
      return kAdvisor;
    case GamePanelType::AdvisorSmallPanel:
      return kAdvisorSmall;
    case GamePanelType::AdvisorVerySmallPanel:
      return kAdvisorVerySmall;
    case GamePanelType::ReturnToRealmPanel:
      return kReturnToRealm;
    case GamePanelType::DisconnectPanel:
      return kDisconnect;
    case GamePanelType::AcceptConditionsPanel:
      return kAcceptConditions;
    case GamePanelType::TermsOfServicePanel:
      return kTermsOfService;
    case GamePanelType::ConstructionOptionsPanel:
      return kConstructionOptions;
    case GamePanelType::ConstructionPopupPanel:
      return kConstructionPopup;
    case GamePanelType::GrazerOptionsPanel:
      return kGrazerOptions;
    case GamePanelType::TopPanel:
      return kTop;
    case GamePanelType::RealmMenuPanel:
      return kRealmMenu;
    case GamePanelType::StructureOptionsPanel:
      return kStructureOptions;
    case GamePanelType::CellInfoPanel:
      return kCellInfo;
    case GamePanelType::TrainWorkersPanel:
      return kTrainWorkers;
    // Not to be confused with ChurchPledgePanel further down: this type gives the 11 entries of
    // kChurch, that one the 13 of kChurchPledge.
    case GamePanelType::ChurchPanel:
      return kChurch;
    case GamePanelType::DemolishPanel:
      return kDemolish;
    case GamePanelType::BattleTypePanel:
      return kBattleType;
    case GamePanelType::PostBattlePanel:
      return kPostBattle;
    case GamePanelType::FriendlyDuelConfirmPanel:
      return kFriendlyDuelConfirm;
    case GamePanelType::FriendlyDuelRequestPanel:
      return kFriendlyDuelRequest;
    case GamePanelType::QuestsInfoPanel:
      return kQuestsInfo;
    case GamePanelType::QuestDetailsPanel:
      return kQuestDetails;
    case GamePanelType::KingsPathPanel:
      return kKingsPath;
    case GamePanelType::CelebrationPanel:
      return kCelebration;
    case GamePanelType::MissionsBattlePanel:
      return kMissionsBattle;
    case GamePanelType::QuestBattlePanel:
      return kQuestBattle;
    case GamePanelType::EnemyInvaderPanel:
      return kEnemyInvader;
    case GamePanelType::EnemyTowerPanel:
      return kEnemyTower;
    case GamePanelType::RaidersInvadersPanel:
      return kRaidersInvaders;
    case GamePanelType::DuelBattlePanel:
      return kDuelBattle;
    case GamePanelType::GameMenuPanel:
      return kGameMenu;
    case GamePanelType::GameOptionsPanel:
      return kGameOptions;
    case GamePanelType::ConfirmResolutionPanel:
      return kConfirmResolution;
    case GamePanelType::GameCreditsPanel:
      return kGameCredits;
    case GamePanelType::RateUsPanel:
      return kRateUs;
    case GamePanelType::MotdPanel:
      return kMotd;
    case GamePanelType::ConfirmLowerQualityPanel:
      return kConfirmLowerQuality;
    // A single entry, yet the span is not empty, so this type stays distinct from one that has no
    // table.
    case GamePanelType::SplashScreenPanel:
      return kSplashScreen;
    case GamePanelType::CraftingMenuPanel:
      return kCraftingMenu;
    case GamePanelType::CraftingItemPanel:
      return kCraftingItem;
    case GamePanelType::CraftingFailedPanel:
      return kCraftingFailed;
    case GamePanelType::CraftingResultPanel:
      return kCraftingResult;
    case GamePanelType::EquipmentCraftingResultPanel:
      return kEquipmentCraftingResult;
    case GamePanelType::SellCraftingItemPanel:
      return kSellCraftingItem;
    case GamePanelType::FinancesPanelGroupPanel:
      return kFinancesGroup;
    case GamePanelType::ShopPanel:
      return kShop;
    case GamePanelType::ArmySetupPanel:
      return kArmySetup;
    case GamePanelType::UnitCustomizationPanel:
      return kUnitCustomization;
    case GamePanelType::UnitSelectionPanel:
      return kUnitSelection;
    case GamePanelType::ShopVoucherPanel:
      return kShopVoucher;
    case GamePanelType::GoldExchangePanel:
      return kGoldExchange;
    case GamePanelType::MarketExchangePanel:
      return kMarketExchange;
    case GamePanelType::UpgradeBuildingPanel:
      return kUpgradeBuilding;
    case GamePanelType::MastersAssignmentPanel:
      return kMastersAssignment;
    case GamePanelType::SetSeasonPanel:
      return kSetSeason;
    case GamePanelType::SeasonInfoPanel:
      return kSeasonInfo;
    case GamePanelType::UserInfoPanel:
      return kUserInfo;
    case GamePanelType::OutpostUserInfoPanel:
      return kOutpostUserInfo;
    case GamePanelType::VikingOutpostsPanel:
      return kVikingOutposts;
    case GamePanelType::JoinOutpostPanel:
      return kJoinOutpost;
    case GamePanelType::OutpostCargoPanel:
      return kOutpostCargo;
    case GamePanelType::OutpostDiscoveredPanel:
      return kOutpostDiscovered;
    case GamePanelType::OutpostCompletePanel:
      return kOutpostComplete;
    case GamePanelType::OutpostLeaderboardPanel:
      return kOutpostLeaderboard;
    case GamePanelType::SetupsPanelGroupPanel:
      return kSetupsGroup;
    case GamePanelType::PowerSetupPanel:
      return kPowerSetup;
    case GamePanelType::PortraitSetupPanel:
      return kPortraitSetup;
    case GamePanelType::CrestSetupPanel:
      return kCrestSetup;
    case GamePanelType::NameSetupPanel:
      return kNameSetup;
    // kRecordsGroup and kSeasonsGroup hold equal entries, so mixing up these two returns would go
    // unnoticed until one of the tables changes.
    case GamePanelType::RecordsPanelGroupPanel:
      return kRecordsGroup;
    case GamePanelType::SeasonsPanelGroupPanel:
      return kSeasonsGroup;
    case GamePanelType::DecadeEndPanel:
      return kDecadeEnd;
    case GamePanelType::MastersSetupPanel:
      return kMastersSetup;
    case GamePanelType::NewRegistrationPanel:
      return kNewRegistration;
    case GamePanelType::RegistrationSuccessfulPanel:
      return kRegistrationSuccessful;
    case GamePanelType::FriendsSetupPanel:
      return kFriendsSetup;
    case GamePanelType::HeroesPanel:
      return kHeroes;
    case GamePanelType::ChurchPledgePanel:
      return kChurchPledge;
    case GamePanelType::CourtAdvisorsPanel:
      return kCourtAdvisors;
    case GamePanelType::DailyRewardPanel:
      return kDailyReward;
    // A type without a table is no error: the caller gets a span of size 0, which a range-based
    // loop passes over. A caller that has to react to it tests empty(), since nothing is logged or
    // thrown here.
    default:
      return {};
  }
}

// The order is that of kTypes, fixed at compile time. As with Of, the span looks into static
// storage, so it may be kept and nothing is allocated.
std::span<const GamePanelType> PanelTemplateNodes::Types() {
  return kTypes;
}

}  // namespace ZarizadirEzoder
