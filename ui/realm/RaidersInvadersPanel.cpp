/*
 * Fills the panel's widgets from one stored event and closes the panel once the notice no longer
 * applies. SetupFrom unwraps the initialiser and hands its event to Setup, which keeps the copy
 * that the locate button and the realm update check read later. Whether looting is complete
 * decides the layout: the title and texts, and either the locate button or the grid of looted
 * amounts. Both buttons end by hiding the panel.
 */
#include "ui/realm/RaidersInvadersPanel.h"

#include "base/CompositeFormat.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "realm/client/ClientRealmState.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/model/GridCell.h"
#include "text/LocalizedStringIDNames.h"
#include "ui/framework/Localize.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/UIGridExtended.h"

namespace ZarizadirEzoder {

namespace {

using L = LocalizedStringID;

// A null root gives null, so lookups can be nested without a test at each level. Inactive nodes
// are searched too, because Setup hides nodes that a later Setup has to find and show again.
engine::Transform* Find(engine::Transform* root, std::string_view name) {
  return root ? TransformHelpers::FindIncludingInactive(root, name) : nullptr;
}

void ShowNode(engine::Transform* node, bool show) {
  if (node && node->scene_object()->self_active() != show) node->scene_object()->set_active(show);
}

engine::ui::Label* LabelAt(engine::Transform* root, std::string_view name) {
  engine::Transform* node = Find(root, name);
  return node ? node->scene_object()->get_component<engine::ui::Label>() : nullptr;
}

}  // namespace

RaidersInvadersPanel::RaidersInvadersPanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::RaidersInvadersPanel) {
  m_locateButton = InitialiseButton(
      "LocateButton", [this](engine::SceneObject& b) { OnLocateClicked(b); }, nullptr,
      Localize(L::Masters_Action_Locate));
  InitialiseButton("Confirm", [this](engine::SceneObject& b) { OnConfirmClicked(b); }, nullptr, std::nullopt);
}

// An initialiser of another type, or one without an event, is refused before the stored event or
// any widget changes.
bool RaidersInvadersPanel::SetupFrom(const GamePanelInitialiser& initialiser) {
  const auto* own = dynamic_cast<const RaidersInvadersPanelInitialiser*>(&initialiser);
  if (!own || !own->m_event) return false;
  Setup(*own->m_event);
  return true;
}

void RaidersInvadersPanel::Setup(const ::RaiderInvaderEvent& event) {
  // Loot starts empty and is filled only when the event's runtime type carries it. The grid cell
  // is copied as a pointer, so the cell itself still belongs to the realm.
  Event copy{event.EventType, event.GridCell, event.LootPercent, event.IsRaider, event.ArmyName, {}};
  if (const auto* looted = dynamic_cast<const RaiderInvaderCompleteLootingEvent*>(&event)) copy.Loot = looted->Loot;
  m_event = std::move(copy);
  const bool invader = !m_event->IsRaider;
  const bool done = Done();

  InitialiseSprite("Image", invader ? "RE_enemy_invaders" : "RE_enemy_raiders");
  // The army's name arrives as the name of a text: blanks read as "_", any case.
  const std::optional<LocalizedStringID> army = LocalizedStringIDFromName(m_event->ArmyName);
  // A name that matches no text leaves the army name empty instead of stopping the setup.
  const std::string armyName = army ? Localize(*army) : std::string();
  L title, header = L::None, text;
  // While looting is still to come, header stays None because the header label shows the army's
  // name. The body text then takes the loot share, so a LootPercent of 25 is formatted into it as
  // 25.
  if (!done) {
    title = invader ? L::InvadersAttack_Title : L::RaidersAttack_Title;
    text = invader ? L::InvadersAttack_Description : L::RaidersAttack_Description;
  } else {
    title = invader ? L::LandLooted_Title : L::CastleLooted_Title;
    header = invader ? L::InvaderLoot_Header : L::RaiderLoot_Header;
    text = invader ? L::InvadersLoot_Description : L::RaidersLoot_Description;
  }
  SetTitle(title);
  engine::Transform* info = Find(Transform(), "Info");
  if (engine::ui::Label* label = LabelAt(Find(info, "Header"), "Label"))
    label->set_text(done ? Localize(header) : armyName);
  if (engine::ui::Label* body = LabelAt(info, "Text"))
    body->set_text(done ? Localize(text) : StringFormat(Localize(text), m_event->LootPercent));

  engine::Transform* bottom = Find(Transform(), "BottomSection");
  ShowNode(Find(bottom, "LocateButton"), !done);
  engine::Transform* grid = Find(bottom, "Grid");
  ShowNode(grid, done);
  if (done && grid) {
    // Every row is reset to 0 first, since the panel may still hold an earlier event's amounts and
    // the loot need not name each resource. With loot of 40 of one resource, its row reads 40 and
    // the others 0.
    for (int i = 0; i < grid->child_count(); ++i) {
      engine::Transform* row = grid->get_child(i);
      ShowNode(row, true);
      if (engine::ui::Label* amount = LabelAt(row, "Label")) amount->set_text("0");
    }
    // A row is matched by its resource's enum name; a resource without a row is skipped.
    for (const auto& [resource, amount] : m_event->Loot.Items())
      if (engine::Transform* row = grid->find(std::string(engine::EnumNames<ResourceType>::name(resource))))
        if (engine::ui::Label* label = LabelAt(row, "Label")) label->set_text(std::to_string(amount));
    if (auto* layout = grid->scene_object()->get_component<UIGridExtended>()) layout->Reposition();
  }
}

// A finished-looting notice stays up whatever happens to the camp. The check also covers a panel
// that is still being shown, so a stale notice does not finish opening.
void RaidersInvadersPanel::PostRealmDeserialization(int32_t) {
  if (!m_event || !m_event->GridCell || Done()) return;
  if (!IsVisible() && !IsBeingShown()) return;
  // The camp was beaten or paid off before the player read the notice.
  if (!m_event->GridCell->IsRaiderCamp() && !m_event->GridCell->IsInvaderCamp()) HideCurrentPanel();
}

// The camera pans only when the state, the event and the client cell are all there, but the panel
// hides in any case.
void RaidersInvadersPanel::OnLocateClicked(engine::SceneObject&) {
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState(); state && m_event)
    if (const auto* cell = ClientGridCell::Of(m_event->GridCell))
      state->TryPanCamera(cell->Position, LocateSeconds, -1.0f, {});
  HideCurrentPanel();
}

void RaidersInvadersPanel::OnConfirmClicked(engine::SceneObject&) { HideCurrentPanel(); }

}  // namespace ZarizadirEzoder
