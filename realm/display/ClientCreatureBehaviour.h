#pragma once
// The realm's small ambient creatures: people and soldiers roaming along the
// reference paths of buildings, workers at their spots, walkers going from
// road cell to road cell, birds circling above a cell or rising from a
// forest, and small boats rocking on still water. Each lives in its cell's
// creature list (or is anchored to a transform only) and draws itself every
// frame as one sprite of its creature set; the boat is a scene model.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "realm/client/settings/ClientCreaturesSetup.h"
#include "realm/grid/ClientGridHooks.h"

namespace ZarizadirEzoder {

class ClientGridCell;
class IRealmCreatureSprites;

// The settings of a roaming path, on the parent node of the path's points.
#define ZARIZADIR_PATH_BEHAVIOUR_TYPE_VALUES(V, A) A(Path, 0) A(Random, 1) A(PingPong, 2)
ENGINE_ENUM(PathBehaviourPathType, int32_t, ZARIZADIR_PATH_BEHAVIOUR_TYPE_VALUES)

class PathBehaviour : public engine::Component {
 public:
  using PathType = PathBehaviourPathType;
  // The creature set and the model that walks the path.
  engine::Handle<ZarizadirEzoder::CreatureModels> CreatureModels;
  PathBehaviourPathType Path = PathBehaviourPathType::Path;
  std::string ModelName;

  template <class V>
  void visit(V& v) {
    v("CreatureModels", CreatureModels);
    v("Path", Path);
    v("ModelName", ModelName);
  }
};

// On a creature reference object: how many of its paths get a roaming
// creature, and whether those creatures only show while the cell is worked.
class PathNumber : public engine::Component {
 public:
  int32_t PathsMin = 0;
  int32_t PathsMax = 0;
  bool Activable = false;

  template <class V>
  void visit(V& v) {
    v("PathsMin", PathsMin);
    v("PathsMax", PathsMax);
    v("Activable", Activable);
  }
};

// Where the creatures find the sprite set of their creature model set.
class CreatureSpriteSets {
 public:
  static void Set(const CreatureModels* models, IRealmCreatureSprites* sprites);
  static void Clear();
  // None when the set has no sprites.
  static IRealmCreatureSprites* Find(const CreatureModels* models);
  // The animal set's sprites (the people's when there is no animal set).
  static IRealmCreatureSprites* Animals();
  static void SetAnimals(IRealmCreatureSprites* sprites);
};

class ClientCreatureBehaviour : public IAmbientCreature {
 public:
  // Anchored to the cell's structure (its scaffolding first, else its
  // model), or to the cell's position when it has neither.
  ClientCreatureBehaviour(ClientGridCell* cell, const CreatureModels::Model* model, const CreatureModels* set);
  // Anchored to a transform; no cell.
  ClientCreatureBehaviour(engine::Transform* transform, const CreatureModels::Model* model, const CreatureModels* set);
  ~ClientCreatureBehaviour() override = default;

  virtual void Destroy() {}
  // alpha: the cell's activity (1 while it is collected, extracted or its
  // ice broken, else 0). False: the cell drops the creature.
  bool Update(float /*alpha*/) override { return true; }

  void InitCreatureSprite(engine::Vector3 position, const CreatureModels::Model* model);
  void Init(const std::string& name);
  void ChangeClientCreatureSprites(IRealmCreatureSprites* sprites) { m_clientSprites = sprites; }
  void Actualize(ClientGridCell* cell);
  // A random action animation of the model's Actions; empty when none.
  std::string AniAction() const;

  ClientGridCell* Cell = nullptr;
  // A cell the creature moves to once its cell's step is over; set by
  // walkers that reach their next cell (none: the creature is dropped).
  ClientGridCell* PendingMoveTo = nullptr;
  bool PendingMove = false;
  int64_t LastStepFrame = -1;

  float Alpha() const { return m_alpha; }
  float Angle() const { return m_angle; }
  engine::Vector3 AnchorPosition() const override;
  const std::string& AnimationName() const { return m_animationName; }
  const std::string& Character() const override { return m_character; }

 protected:
  // Queues the creature's sprite at the position (colour 1 with the
  // creature's opacity) when it is visible.
  void Draw(engine::Vector3 position, float scale = 1.0f, bool shadow = true, bool fadeColour = true);
  // Opacity toward the target after drawing.
  void Fade(float target);
  static float Delta();
  static float Now();

  const CreatureModels::Model* m_model = nullptr;
  float m_randomRange = 0;
  engine::Handle<engine::Transform> m_transform;
  bool m_hasTransform = false;
  engine::Vector3 m_positionLocal;
  engine::Vector3 m_position;
  float m_angle = 0;
  float m_alpha = 0;
  float m_alphaModTime = 1;
  std::string m_character;
  std::string m_animationName;
  std::string m_walkAnimationName;
  engine::Color m_color1 = engine::Color::white();
  engine::Color m_color2 = engine::Color::white();
  IRealmCreatureSprites* m_clientSprites = nullptr;
  // The creature model set, whose sprite set is looked up again while the
  // creature has none (the scene may share its sets after the creature was made).
  const CreatureModels* m_set = nullptr;
};

class ClientCreatureBehaviourRoaming : public ClientCreatureBehaviour {
 public:
  enum class SubStateType { Standby = 0, Walk = 1 };
  using Path = std::vector<engine::Handle<engine::SceneObject>>;

  ClientCreatureBehaviourRoaming(const CreatureModels* set, ClientGridCell* cell, const std::string& modelName,
                                 Path path);
  ClientCreatureBehaviourRoaming(const CreatureModels* set, engine::Transform* transform,
                                 const std::string& modelName, Path path);
  bool Update(float alpha) override;
  void SetStateRoaming(const Path& path, int32_t index);

  int32_t PathIndex() const { return m_pathIndex; }
  SubStateType SubState() const { return m_subState; }
  float TotalTimeState() const { return m_totalTimeState; }

 protected:
  float m_alpha2 = 1;
  bool m_isSoldier = false;
  SubStateType m_subState = SubStateType::Standby;
  float m_totalTimeState = 0;
  float m_actualTimeStateNormalized = 0;
  engine::Vector3 m_targetPosition;
  Path m_path;
  int32_t m_pathIndex = 0;
  int32_t m_pathDir = 1;

 private:
  void Start(const std::string& modelName, Path path);
};

class ClientCreatureBehaviourRoamingActivable : public ClientCreatureBehaviourRoaming {
 public:
  ClientCreatureBehaviourRoamingActivable(const CreatureModels* set, ClientGridCell* cell,
                                          const std::string& modelName, Path path);
  bool Update(float alpha) override;
};

class ClientCreatureBehaviourRoamingCastle : public ClientCreatureBehaviourRoaming {
 public:
  ClientCreatureBehaviourRoamingCastle(const CreatureModels* set, ClientGridCell* cell, const std::string& modelName,
                                       Path path);
  bool Update(float alpha) override;
  bool SoldierDoor() const { return m_soldierDoor; }

 private:
  bool m_soldierDoor = false;
};

class ClientCreatureBehaviourWorking : public ClientCreatureBehaviour {
 public:
  ClientCreatureBehaviourWorking(const CreatureModels* set, ClientGridCell* cell, const std::string& modelName,
                                 engine::Vector3 spot);
  bool Update(float alpha) override;
};

// A walker going from road cell to road cell.
class ClientCreatureBehaviourPath : public ClientCreatureBehaviour {
 public:
  ClientCreatureBehaviourPath(const CreatureModels* set, ClientGridCell* cell, const std::string& modelName);
  bool Update(float alpha) override;
  void SetStatePath(ClientGridCell* previous);

  ClientGridCell* TargetCell() const { return m_targetCell; }
  float TotalTimeState() const { return m_totalTimeState; }

 private:
  float m_totalTimeState = 0;
  float m_actualTimeStateNormalized = 0;
  engine::Vector3 m_targetPosition;
  ClientGridCell* m_targetCell = nullptr;
  engine::Vector3 m_pathOffsetDir;
  float m_pathOffsetAmount = 0;
};

class ClientCreatureBehaviourBirdFlap : public ClientCreatureBehaviour {
 public:
  ClientCreatureBehaviourBirdFlap(const CreatureModels* set, ClientGridCell* cell, const std::string& modelName);
  void SetFlap(float height, float distance, float time);

  float DistFlap() const { return m_distFlap; }
  float DistTargetFlap() const { return m_distTargetFlap; }
  engine::Vector3 TargetPosition() const { return m_targetPosition; }
  float TotalTimeState() const { return m_totalTimeState; }

 protected:
  // The heading of a move from old to new, kept when it turns by less than 3 degrees.
  float Heading(engine::Vector3 oldOffset, engine::Vector3 newOffset) const;
  engine::Vector3 CellPosition() const;

  float m_totalTimeState = 0;
  float m_actualTimeStateNormalized = 0;
  engine::Vector3 m_targetPosition;
  float m_distFlap = 0;
  float m_distTargetFlap = 0;
  float m_angDirection = 1;
  float m_angLast = 0;
};

class ClientCreatureBehaviourBirdFlapCell : public ClientCreatureBehaviourBirdFlap {
 public:
  ClientCreatureBehaviourBirdFlapCell(const CreatureModels* set, ClientGridCell* cell, const std::string& modelName);
  bool Update(float alpha) override;
  // The circle's current radius.
  float Radius() const { return m_radius; }

 private:
  float m_radius = 0;
};

class ClientCreatureBehaviourBirdFlapTree : public ClientCreatureBehaviourBirdFlap {
 public:
  ClientCreatureBehaviourBirdFlapTree(const CreatureModels* set, ClientGridCell* cell, const std::string& modelName);
  bool Update(float alpha) override;
};

class ClientCreatureBehaviourBoat : public ClientCreatureBehaviour {
 public:
  explicit ClientCreatureBehaviourBoat(ClientGridCell* cell);
  void Destroy() override;
  bool Update(float alpha) override;
  engine::SceneObject* Model() const { return m_model.get(); }

 private:
  engine::Handle<engine::SceneObject> m_model;
  float m_time = 0;
};

// A cell's creatures: stepped together; creatures that leave or join a list
// during a step are moved once the step is over.
class ClientCellCreatures final : public ICellCreaturesDisplay {
 public:
  // Creature kinds beyond the cell types; a kind is a cell type's value or
  // one of these.
  static constexpr int32_t KindNone = 0;
  static constexpr int32_t KindScaffolding = 61;
  static constexpr int32_t KindDucks = 62;
  static constexpr int32_t KindBoats = 63;
  static constexpr int32_t KindFillingDam = 64;
  static constexpr int32_t KindBreakingIce = 65;
  // How roaming creatures are made; castle and activable together make none.
  static constexpr int32_t RoamingDefault = 0;
  static constexpr int32_t RoamingActivable = 1;
  static constexpr int32_t RoamingCastle = 2;

  ~ClientCellCreatures() override;
  // The creature kind the cell wants now.
  static int32_t DecideKind(const ClientGridCell& cell);
  // Decides the kind and, when it changed or when forced, makes the
  // creatures anew from the people's and the animals' cell rules and the
  // reference paths of the cell's models.
  void CreatureInit(ClientGridCell& cell, bool force);
  // Roaming creatures on the reference paths of the model name.
  void AddRoamingCreatures(ClientGridCell& cell, const std::string& name, int32_t mode);
  // Birds rising from a selected forest cell.
  void AddTreeBirds(ClientGridCell& cell);
  int32_t Kind() const { return m_cellType; }
  // Creatures are stepped while the cell is this near the visible ground.
  float Radius() const { return m_creaturesRadius; }
  void AddCreature(ClientGridCell& cell, std::unique_ptr<ClientCreatureBehaviour> creature);
  void RemoveCreature(ClientCreatureBehaviour* creature);
  void ClearCreatures();
  void CreatureActualize(ClientGridCell& cell);
  void CreatureSetClientCreatureSprites(IRealmCreatureSprites* sprites);
  // Every creature's Update(active); creatures answering false are
  // dropped, walkers that reached their next cell move there, after the pass.
  void CreatureUpdate(float active);

  const std::vector<std::unique_ptr<ClientCreatureBehaviour>>& List() const { return m_creatures; }
  size_t Count() const { return m_creatures.size(); }

 private:
  void RunCellRules(ClientGridCell& cell, const ClientCreaturesSetup& setup);

  int32_t m_cellType = KindNone;
  float m_creaturesRadius = 30;
  std::vector<std::unique_ptr<ClientCreatureBehaviour>> m_creatures;
  // Creatures that joined while the list was stepped.
  std::vector<std::unique_ptr<ClientCreatureBehaviour>> m_joining;
  bool m_stepping = false;
};

}  // namespace ZarizadirEzoder
