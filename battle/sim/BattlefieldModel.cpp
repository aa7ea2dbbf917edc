/*
 * Runs the battlefield's share of each simulation step and answers lookups and spatial queries
 * over both armies. The armies own their soldiers and pieces, while the battlefield keeps flat
 * pointer lists of them in a fixed order, left army first. Projectiles and melee fights are owned
 * here, and fights are also indexed by id, so their list and table must change together. Fleeing
 * soldiers are tracked as sorted places in the soldier list. Saving copies the whole state by
 * value, and restoring rebuilds the projectiles, fights, table and fleeing list from it.
 */
#include "battle/sim/BattlefieldModel.h"

#include <algorithm>

#include "battle/sim/BattleSimulation.h"

namespace VozazaradAderaz {

// Each list's length goes in before its elements, so the hash also reflects where one list ends
// and the next begins. The elements are hashed in list order, so a different order counts as a
// different state.
void BattlefieldModel::TimelineInfo::HashInto(StateHasher& h) const {
  State.HashInto(h);
  LeftArmyInfo.HashInto(h);
  RightArmyInfo.HashInto(h);
  h.Count(Projectiles.size());
  for (const auto& p : Projectiles) p.HashInto(h);
  h.Count(MeleeFights.size());
  for (const auto& f : MeleeFights) f.HashInto(h);
}

// The armies must exist before they are linked to each other, and both must be built before their
// soldiers, pieces and units are gathered into the lists below.
BattlefieldModel::BattlefieldModel(BattleSimulation& simulation, MilitaryConfig* leftMilitaryConfig,
                                   MilitaryConfig* rightMilitaryConfig, int32_t armyIdleDuration, bool isPVP)
    : Simulation(&simulation) {
  const BattleSimulationGlobalSetup& settings = simulation.GlobalSettings;
  // The right army's start; the left army mirrors it in x only. With a distance of 60 and a
  // spacing of 8 they stand at (30, -8) and (-30, -8).
  Vector2D p(Fixed32::Half * Fixed32(settings.ArmyDistance), -Fixed32(settings.UnitDistanceY));
  LeftArmy = std::make_unique<ArmyModel>(*this, SideType::Left, leftMilitaryConfig, armyIdleDuration,
                                         Vector2D(-p.x, p.y), 1, false);
  RightArmy = std::make_unique<ArmyModel>(*this, SideType::Right, rightMilitaryConfig, armyIdleDuration, p,
                                          100, isPVP);
  LeftArmy->EnemyArmy = RightArmy.get();
  RightArmy->EnemyArmy = LeftArmy.get();
  AddSoldiers();
  AddArtilleries();
  IndexUnits();
}

// The list order is fixed here for the whole battle. SoldierIndexGuess, the places in m_fleeing
// and the choice between equally close soldiers depend on it.
void BattlefieldModel::AddSoldiers() {
  for (const ArmyModel* army : {LeftArmy.get(), RightArmy.get()}) {
    for (const auto& unit : army->Units)
      for (const auto& soldier : unit->Soldiers) m_soldiers.push_back(soldier.get());
    // Taken once the left army is in, so it is also the index of the first right-hand soldier.
    if (army == LeftArmy.get()) m_leftSoldierCount = m_soldiers.size();
  }
}

void BattlefieldModel::IndexUnits() {
  // Unit ids are small (a few per slot of each army); a table for larger
  // ones would only waste memory, and the lists answer for those.
  constexpr int32_t kLargestIndexedID = 4095;
  // Starting at -1 gives an empty table when no unit has an id that can be indexed.
  int32_t largest = -1;
  for (const ArmyModel* army : {LeftArmy.get(), RightArmy.get()})
    for (const auto& unit : army->Units)
      if (unit->UniqueID <= kLargestIndexedID) largest = std::max(largest, unit->UniqueID);
  // One entry more than the largest id, since the id itself is the index: a largest id of 120
  // needs 121 entries.
  m_unitsByID.assign(static_cast<std::size_t>(largest + 1), nullptr);
  for (const ArmyModel* army : {LeftArmy.get(), RightArmy.get()})
    for (const auto& unit : army->Units) {
      if (unit->UniqueID < 0 || unit->UniqueID > largest) continue;
      UnitModel*& slot = m_unitsByID[static_cast<std::size_t>(unit->UniqueID)];
      // The left army is walked first, so it keeps an id that both armies use, as FindUnit would
      // answer.
      if (!slot) slot = unit.get();
    }
}

void BattlefieldModel::IndexFight(MeleeFight& fight) {
  // Fight ids count up from 1 through the battle; far larger ones (none are
  // made) stay out of the table.
  constexpr int32_t kLargestIndexedID = 1 << 22;
  const int32_t id = fight.ID();
  if (id < 0 || id > kLargestIndexedID) return;
  // Grows just far enough for this id and fills the gap with nulls: id 7 in an empty table makes
  // eight entries.
  if (static_cast<std::size_t>(id) >= m_fightsByID.size()) m_fightsByID.resize(static_cast<std::size_t>(id) + 1, nullptr);
  m_fightsByID[static_cast<std::size_t>(id)] = &fight;
}

// The entry is cleared only if it still points to this very fight, so another fight indexed under
// the same id is left alone.
void BattlefieldModel::UnindexFight(const MeleeFight& fight) {
  const int32_t id = fight.ID();
  if (id >= 0 && static_cast<std::size_t>(id) < m_fightsByID.size() &&
      m_fightsByID[static_cast<std::size_t>(id)] == &fight)
    m_fightsByID[static_cast<std::size_t>(id)] = nullptr;
}

void BattlefieldModel::AddArtilleries() {
  for (const ArmyModel* army : {LeftArmy.get(), RightArmy.get()})
    for (const auto& piece : army->Artilleries) m_artilleries.push_back(piece.get());
}

// The order is part of the result: projectiles, fights, fight collisions, fleeing soldiers, then
// one army. Each stage sees what the earlier ones changed in the same step.
void BattlefieldModel::Update(Fixed32 deltaTime, int32_t timestepIndex) {
  // A projectile or fight that ends is removed at once; the walk goes on with
  // the one that moved into its place.
  for (std::size_t i = 0; i < Projectiles.size();) {
    if (Projectiles[i]->Update(timestepIndex))
      ++i;
    else
      Projectiles.erase(Projectiles.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Each army is updated on every second step, so the doubled length keeps it level with battle
  // time: steps of 20 ms give it 40 ms per turn. The fights receive the same doubled length.
  Fixed32 doubleStep = deltaTime * Fixed32(2);
  for (std::size_t i = 0; i < m_meleeFights.size();) {
    if (m_meleeFights[i]->TimestepUpdate(doubleStep)) {
      ++i;
    } else {
      // This must come before the erase, which destroys the fight; otherwise the table would keep
      // a dangling pointer.
      UnindexFight(*m_meleeFights[i]);
      m_meleeFights.erase(m_meleeFights.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // Each fight resolves its collisions every second step, odd and even ids
  // on alternate steps.
  MeleeFight::ResolveCollisionsOfStep(m_meleeFights, Simulation->TimestepIndex() % 2, m_fightBounds);
  UpdateFleeing(deltaTime);
  // One army per step, each with twice the step length, the left army first.
  if (timestepIndex % 2 == 0)
    LeftArmy->Update(doubleStep);
  else
    RightArmy->Update(doubleStep);
}

void BattlefieldModel::UpdateFleeing(Fixed32 deltaTime) {
  // The fleeing in list order, each as the walk reaches it: one that takes
  // flight during an update further down the list is updated in this walk.
  for (std::size_t i = 0; i < m_fleeing.size();) {
    // Copied out because the update below can insert into m_fleeing and shift its entries.
    const uint32_t place = m_fleeing[i];
    SoldierModel& soldier = *m_soldiers[place];
    // A soldier who stopped fleeing is dropped without an update, and the index stays put for the
    // entry that moves into its place.
    if (soldier.MeleeFleeState() == MeleeFleeStateType::None) {
      m_fleeing.erase(m_fleeing.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    soldier.Update(deltaTime);
    // Finds the next entry by value, since the index may be stale. With places 3 and 8 listed, if
    // updating 3 makes 1 and 5 flee, the list becomes 1, 3, 5, 8 and the walk goes on at 5; 1
    // waits for the next step.
    i = static_cast<std::size_t>(std::upper_bound(m_fleeing.begin(), m_fleeing.end(), place) -
                                 m_fleeing.begin());
  }
}

void BattlefieldModel::NoteFleeing(const SoldierModel& soldier) {
  std::size_t place = SoldierIndexGuess(soldier.ID);
  // The guess is checked by address and replaced by a full search if wrong. A soldier who is not
  // on this field is ignored.
  if (place >= m_soldiers.size() || m_soldiers[place] != &soldier) {
    auto it = std::find(m_soldiers.begin(), m_soldiers.end(), &soldier);
    if (it == m_soldiers.end()) return;
    place = static_cast<std::size_t>(it - m_soldiers.begin());
  }
  // Inserting at the lower bound keeps the list ascending, and the check keeps a soldier from
  // being listed, and so updated, twice.
  auto at = std::lower_bound(m_fleeing.begin(), m_fleeing.end(), static_cast<uint32_t>(place));
  if (at == m_fleeing.end() || *at != place) m_fleeing.insert(at, static_cast<uint32_t>(place));
}

// Rebuilds the list from the soldiers' own states; walking them in order leaves it sorted.
void BattlefieldModel::FindFleeing() {
  m_fleeing.clear();
  for (std::size_t i = 0; i < m_soldiers.size(); ++i)
    if (m_soldiers[i]->MeleeFleeState() != MeleeFleeStateType::None)
      m_fleeing.push_back(static_cast<uint32_t>(i));
}

UnitModel* BattlefieldModel::FindUnit(int32_t unitID) const {
  if (UnitModel* u = LeftArmy->GetUnit(unitID)) return u;
  return RightArmy->GetUnit(unitID);
}

ArtilleryModel* BattlefieldModel::GetArtillery(int32_t artilleryID) const {
  for (ArtilleryModel* a : m_artilleries)
    if (a->ID == artilleryID) return a;
  return nullptr;
}

SoldierModel* BattlefieldModel::FindSoldier(int32_t soldierID) const {
  for (SoldierModel* s : m_soldiers)
    if (s->ID == soldierID) return s;
  return nullptr;
}

MeleeFight* BattlefieldModel::FindMeleeFight(int32_t fightID) const {
  // The binary search relies on ascending ids, which holds because new fights are appended with
  // growing ids and removals keep the order.
  auto it = std::lower_bound(m_meleeFights.begin(), m_meleeFights.end(), fightID,
                             [](const auto& f, int32_t id) { return f->ID() < id; });
  return it != m_meleeFights.end() && (*it)->ID() == fightID ? it->get() : nullptr;
}

ProjectileModel* BattlefieldModel::GetProjectile(int32_t projectileID) const {
  for (const auto& p : Projectiles)
    if (p->ID() == projectileID) return p.get();
  return nullptr;
}

void BattlefieldModel::SetArmyWaitTime(Fixed32 time) {
  LeftArmy->SetWaitTime(time);
  RightArmy->SetWaitTime(time);
}

int32_t BattlefieldModel::NextUniqueVolleyID() {
  // The counter belongs to the saved state, so a restored battle hands out the same ids again.
  return m_currentState.NextVolleyID++;
}

// The list holds pointers, so the returned reference survives growth of the list, but not the
// projectile's removal.
ProjectileModel& BattlefieldModel::CreateProjectile(ProjectileType type, Vector2D fromPosition,
                                                    const ArtilleryModel* fromArtillery, const SoldierModel& toSoldier,
                                                    const SoldierModel* fromSoldier, int32_t volleyID, bool miss,
                                                    bool scoutBonus) {
  int32_t id = m_currentState.NextProjectileID++;
  Projectiles.push_back(std::make_unique<ProjectileModel>(*this, id, type, fromPosition, fromArtillery, toSoldier,
                                                          fromSoldier, volleyID, miss, scoutBonus));
  return *Projectiles.back();
}

ProjectileModel& BattlefieldModel::CreateProjectile(ProjectileType type, Vector2D fromPosition,
                                                    const ArtilleryModel* fromArtillery, Vector2D toPosition,
                                                    int32_t volleyID, bool miss, bool scoutBonus) {
  int32_t id = m_currentState.NextProjectileID++;
  Projectiles.push_back(std::make_unique<ProjectileModel>(*this, id, type, fromPosition, fromArtillery, toPosition,
                                                          volleyID, miss, scoutBonus));
  return *Projectiles.back();
}

MeleeFight& BattlefieldModel::CreateMeleeFight(SoldierModel& fighter1, SoldierModel& fighter2) {
  int32_t id = m_currentState.NextFightID++;
  m_meleeFights.push_back(std::make_unique<MeleeFight>(id, fighter1, fighter2, *Simulation));
  IndexFight(*m_meleeFights.back());
  return *m_meleeFights.back();
}

// Matches by address rather than id, and does nothing for a fight that is not in the list.
void BattlefieldModel::RemoveMeleeFight(const MeleeFight& fight) {
  auto it = std::find_if(m_meleeFights.begin(), m_meleeFights.end(),
                         [&](const auto& f) { return f.get() == &fight; });
  if (it == m_meleeFights.end()) return;
  UnindexFight(**it);
  m_meleeFights.erase(it);
}

void BattlefieldModel::DestroyAllProjectiles() {
  // Each projectile gets its Destroy call while all of them still exist; only then are they freed.
  for (const auto& p : Projectiles) p->Destroy();
  Projectiles.clear();
}

bool BattlefieldModel::DoWeHaveAWinner(bool& leftSideWon) const {
  bool leftEmpty = LeftArmy->AliveUnits.empty();
  bool rightEmpty = RightArmy->AliveUnits.empty();
  // Written even when nobody has won, so it means something only if the result is true. If both
  // armies are empty, the left side is reported as the winner.
  leftSideWon = rightEmpty;
  return leftEmpty || rightEmpty;
}

bool BattlefieldModel::Targetable(const SoldierModel& soldier) {
  return soldier.Unit->IsEnabled() && soldier.IsAlive();
}

// A negative unitID searches all units. The comparison is strict, so among equally close soldiers
// the first in the list wins, which favours the left army.
SoldierModel* BattlefieldModel::GetClosestAliveSoldier(Vector2D position, Fixed32 radius,
                                                       int32_t unitID) const {
  SoldierModel* best = nullptr;
  Fixed32 bound = radius;
  for (SoldierModel* s : m_soldiers) {
    if (!Targetable(*s)) continue;
    if (unitID >= 0 && s->Unit->UniqueID != unitID) continue;
    Fixed32 d = (position - s->Position()).MagnitudeSquared();
    if (d < bound) {
      bound = d;
      best = s;
    }
  }
  return best;
}

// The field is centred on the origin and its edges count as inside: 110 by 50 spans x from -55 to
// 55 and y from -25 to 25. The halves are whole metres, so a length of 111 also gives 55.
bool BattlefieldModel::IsInside(Vector2D targetPosition) const {
  const BattleSimulationGlobalSetup& settings = Simulation->GlobalSettings;
  Fixed32 halfLength(settings.BattlefieldLength / 2);
  Fixed32 halfWidth(settings.BattlefieldWidth / 2);
  return -halfLength <= targetPosition.x && targetPosition.x <= halfLength &&
         -halfWidth <= targetPosition.y && targetPosition.y <= halfWidth;
}

void BattlefieldModel::AOEProjectileImpact(const ProjectileModel& projectile) {
  for (SoldierModel* s : m_soldiers)
    if (Targetable(*s)) s->OnAOEProjectileImpact(projectile);
  // Raised after the soldiers have reacted, so listeners see the field with the impact already
  // applied.
  OnAOEProjectileImpact(projectile.FromArtillery(), projectile.CurrentState.ToPosition);
}

// boxOrigin is a corner, not the centre: the box extends from it only along the positive axes. The
// axes need unit length for the sizes to be in metres. With origin (0, 0), axes along x and y and
// sizes 10 by 1, a soldier at (4, 0.5) is hit and one at (4, -0.5) is not.
void BattlefieldModel::KillAllSoldiersInProjectileBox(Vector2D boxOrigin, Vector2D boxXAxis,
                                                      Vector2D boxYAxis, Fixed32 boxSizeX, Fixed32 boxSizeY,
                                                      const ProjectileModel& projectile) {
  for (SoldierModel* s : m_soldiers) {
    if (!Targetable(*s)) continue;
    Vector2D d = s->Position() - boxOrigin;
    Fixed32 dx = Vector2D::Dot(d, boxXAxis);
    Fixed32 dy = Vector2D::Dot(d, boxYAxis);
    if (Fixed32::Zero <= dx && dx <= boxSizeX && Fixed32::Zero <= dy && dy <= boxSizeY)
      s->OnProjectileHit(boxXAxis, projectile);
  }
}

BattlefieldModel::TimelineInfo BattlefieldModel::GetTimelineInfo() const {
  TimelineInfo info;
  info.State = m_currentState;
  info.LeftArmyInfo = LeftArmy->GetTimelineInfo();
  info.RightArmyInfo = RightArmy->GetTimelineInfo();
  info.Projectiles.reserve(Projectiles.size());
  for (const auto& p : Projectiles) info.Projectiles.push_back(p->GetTimelineInfo());
  info.MeleeFights.reserve(m_meleeFights.size());
  for (const auto& f : m_meleeFights) info.MeleeFights.push_back(f->GetTimelineInfo());
  return info;
}

// The armies are restored before FindFleeing, which reads their soldiers' states. Projectiles and
// fights become new objects, so pointers to the old ones must not be kept across this call.
void BattlefieldModel::SetTimelineInfo(const TimelineInfo& info) {
  m_currentState = info.State;
  LeftArmy->SetTimelineInfo(info.LeftArmyInfo);
  RightArmy->SetTimelineInfo(info.RightArmyInfo);
  FindFleeing();
  Projectiles.clear();
  for (const auto& p : info.Projectiles) Projectiles.push_back(std::make_unique<ProjectileModel>(*this, p));
  // Clears the table while the old fights still exist, because UnindexFight reads their ids.
  // Without it, ids missing from the saved state would still lead to destroyed fights.
  for (const auto& f : m_meleeFights) UnindexFight(*f);
  m_meleeFights.clear();
  for (const auto& f : info.MeleeFights) {
    m_meleeFights.push_back(std::make_unique<MeleeFight>(f, *Simulation));
    IndexFight(*m_meleeFights.back());
  }
}

}  // namespace VozazaradAderaz
