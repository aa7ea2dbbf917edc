// The digsite's creatures after its ground moved, and the blacksmith's
// reminder to go on with an item that waits between crafting stages.
#include "realm/client/ClientCraftingManager.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/IRealmInterfaceManager.h"
#include "realm/display/ClientCreatureBehaviour.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/display/ClientStructureDisplays.h"

namespace ZarizadirEzoder {

namespace {

constexpr const char* kCraftingReminder = "CraftingReminder";
constexpr float kReminderOffset = 32.0f;
// An item waits for its next stage after the first and before the last.
constexpr int32_t kFirstWaitingStage = 1;
constexpr int32_t kLastWaitingStage = 4;

}  // namespace

void ClientDigsiteStructure::CreateDisplay() {
  ClientStructure::CreateDisplay();
  ClientGridCell* cell = GetClientGridCell();
  if (!cell) return;
  const float height = cell->Position.y;
  // A negative remembered height counts as none, so the creatures are left alone then. After that
  // they are set up again only when the height differs: 4 followed by 6 does it, 4 followed by 4
  // does not.
  if (LastModelHeight >= 0 && LastModelHeight != height) cell->Creatures()->CreatureInit(*cell, true);
  LastModelHeight = height;
}

// Does nothing unless the reminder is up, so the frame update may call it every frame.
void ClientBlacksmithStructure::RemoveReminder() {
  if (!m_reminderShown) return;
  if (IRealmInterfaceManager* ui = InterfaceManager(); ui && GridCell) ui->TryRemoveGridCellIcon(*GridCell, kCraftingReminder);
  m_reminderShown = false;
}

void ClientBlacksmithStructure::FrameStepUpdate(float deltaTime) {
  ClientTownVendorStructure::FrameStepUpdate(deltaTime);
  ClientRealmState* state = GetClientRealmState();
  ClientCraftingManager* crafting = state ? state->ClientCraftingManagerRecord() : nullptr;
  // An item is looked up only with both a manager and a cell, so once one is found the calls below
  // can use both pointers unchecked.
  const VorudizovEdade::CraftingItem* item = crafting && GridCell ? crafting->GetCraftingItem(GridCell) : nullptr;
  if (!item) {
    RemoveReminder();
    return;
  }
  const bool craftingNow = crafting->IsCellCurrentlyCrafting(GridCell);
  if (craftingNow && item->CurrentStageIndex > 0) {
    RemoveReminder();
    return;
  }
  const bool canProduce = CanProduce();
  if (m_reminderShown && !canProduce) {
    RemoveReminder();
    return;
  }
  // Stages 1 to 4 count while nothing is being crafted in this cell; an idle item at stage 0 or 5
  // brings up no reminder.
  const bool waiting = !craftingNow && item->CurrentStageIndex >= kFirstWaitingStage &&
                       item->CurrentStageIndex <= kLastWaitingStage;
  if (!waiting || !canProduce || m_reminderShown) return;
  IRealmInterfaceManager* ui = InterfaceManager();
  // The flag is still false here, so without an interface the icon is tried again next frame.
  if (!ui) return;
  GridCellIconStyle style;
  style.Sprite = ::IconType::CraftingReminder;
  style.CircularFrame = false;
  style.Interactive = false;
  style.HandlePress = false;
  style.Offset = {0.0f, kReminderOffset};
  style.Colour = engine::Color::white();
  style.Scale = engine::Vector3::one();
  style.Angle = 0.0f;
  ui->ShowGridCellIcon(*GridCell, kCraftingReminder, style);
  m_reminderShown = true;
}

}  // namespace ZarizadirEzoder
