#pragma once
// The creature settings of the realm: the sprite model sets (atlas, frames
// and colours of every creature model), which creatures live on which cells
// (people and animals, one component each) and the miscellaneous creature
// tuning. The realm scene controller loads the three at every interface
// set-up and builds the name maps of the people's and the animals' sets.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "tuning/GridCellType.h"

namespace ZarizadirEzoder {

class CreatureModels : public engine::Component {
 public:
  struct Animation {
    std::string Name;
    int32_t Wrap = 0;
    // Per frame, the 0-based number of its first direction sprite.
    std::vector<int32_t> Frames;
    // Seconds per loop.
    float Lenght = 0;

    template <class V>
    void visit(V& v) {
      v("Name", Name);
      v("Wrap", Wrap);
      v("Frames", Frames);
      v("Lenght", Lenght);
    }
  };

  struct Sprite {
    // Pixels, relative to the creature's foot point.
    engine::Vector2 Pos;
    // In atlas texture coordinates: x min, y min, width, height.
    engine::Vector4 Rect;

    template <class V>
    void visit(V& v) {
      v("Pos", Pos);
      v("Rect", Rect);
    }
  };

  struct AniIndexPercentage {
    // 1-based animation number; below 1 is none.
    int32_t AniIndex = 0;
    int32_t Percentage = 0;

    template <class V>
    void visit(V& v) {
      v("AniIndex", AniIndex);
      v("Percentage", Percentage);
    }
  };

  struct Behaviour {
    // 1-based number of the walking animation; 0 or out of range is none.
    int32_t AniMove = 0;
    std::vector<AniIndexPercentage> Actions;

    template <class V>
    void visit(V& v) {
      v("AniMove", AniMove);
      v("Actions", Actions);
    }
  };

  struct Model {
    std::string Name;
    std::vector<Animation> Animations;
    std::vector<Sprite> Sprites;
    CreatureModels::Behaviour Behaviour;
    std::vector<engine::Color> Colors;
    // Three view directions stored, mirrored for the other three.
    bool Mirror = false;
    // Animation name -> index in Animations, built by InitMaps; none before.
    std::optional<tsl::ordered_map<std::string, size_t>> AnimationsMap;

    // The animation of that name; null when there is none or the map is not built.
    const Animation* FindAnimation(std::string_view name) const;

    template <class V>
    void visit(V& v) {
      v("Name", Name);
      v("Animations", Animations);
      v("Sprites", Sprites);
      v("Behaviour", Behaviour);
      v("Colors", Colors);
      v("Mirror", Mirror);
    }
  };

  std::vector<Model> Models;
  engine::AssetRef<engine::Texture2D> Texture;
  // Atlas size in pixels.
  engine::Vector2 TextureSize;
  // Model name -> index in Models, built by InitMaps; none before and after ReleaseMaps.
  std::optional<tsl::ordered_map<std::string, size_t>> ModelsMap;

  // Builds ModelsMap (a later model of the same name replaces an earlier
  // one) and every model's AnimationsMap.
  void InitMaps();
  void ReleaseMaps();
  // The model of that name; null when there is none or the maps are not built.
  const Model* FindModel(std::string_view name) const;

  template <class V>
  void visit(V& v) {
    v("Models", Models);
    v("Texture", Texture);
    v("TextureSize", TextureSize);
  }
};

#define ZARIZADIR_CREATURES_BEHAVIOUR_VALUES(V, A) A(Roaming, 0) A(Flap, 1) A(Working, 2) A(Path, 3)
ENGINE_ENUM(ClientCreaturesSetupBehaviour, int32_t, ZARIZADIR_CREATURES_BEHAVIOUR_VALUES)

class ClientCreaturesSetup : public engine::Component {
 public:
  using Behaviour = ClientCreaturesSetupBehaviour;

  struct Model {
    std::string ModelName;

    template <class V>
    void visit(V& v) {
      v("ModelName", ModelName);
    }
  };

  struct CellCreature {
    // The cell kinds it lives on.
    std::vector<GridCellType> Types;
    std::vector<ClientCreaturesSetup::Model> Models;
    ClientCreaturesSetupBehaviour Behaviour = ClientCreaturesSetupBehaviour::Roaming;
    // Fewest and most creatures.
    engine::Vector2 RandomRange;
    // Bit (1 << season) per season in which it is present.
    int32_t MaskSeasons = 15;

    template <class V>
    void visit(V& v) {
      v("Types", Types);
      v("Models", Models);
      v("Behaviour", Behaviour);
      v("RandomRange", RandomRange);
      v("MaskSeasons", MaskSeasons);
    }
  };

  std::vector<CellCreature> CellsCreatures;
  // The sprite model set of these creatures.
  engine::Handle<ZarizadirEzoder::CreatureModels> CreatureModels;

  template <class V>
  void visit(V& v) {
    v("CellsCreatures", CellsCreatures);
    v("CreatureModels", CreatureModels);
  }
};

class ClientCreaturesMiscSetup : public engine::Component {
 public:
  using ModelTemplate = engine::AssetRef<engine::Prefab>;

  engine::Handle<ZarizadirEzoder::CreatureModels> CreatureAnimalsModels;
  // Base material of both creature meshes.
  engine::AssetRef<engine::Material> CreatureMaterial;
  std::vector<std::string> TreeModels;
  // Pairs: minimum, then maximum.
  engine::Vector2 TreeHighMinMax{7.5f, 25};
  engine::Vector2 TreeDistanceMinMax;
  engine::Vector2 TreeTimeMinMax;
  engine::Vector2 TreeBirdsMinMax;
  engine::Vector2 BuildingHighMinMax;
  engine::Vector2 BuildingDistanceMinMax;
  engine::Vector2 BuildingTimeMinMax;
  std::vector<std::string> MigrationModels;
  engine::Vector2 MigrationGroupsMinMax;
  engine::Vector2 MigrationHighMinMax;
  engine::Vector2 MigrationDelayMinMax;
  float MigrationScale = 0;
  int32_t DucksPercentage = 0;
  engine::Handle<ZarizadirEzoder::CreatureModels> CreaturePeobleModels;
  // Model names drawn in the player's heraldic colours.
  std::vector<std::string> Soldiers;
  std::vector<ModelTemplate> Carts;
  int32_t ScarecrowPercentage = 0;
  std::vector<ModelTemplate> Scarecrow;
  int32_t BoatsPercentage = 0;
  std::vector<ModelTemplate> Boats;
  int32_t CrossroadsPercentage = 0;
  std::vector<ModelTemplate> Crossroads;
  std::string HuntingBear;
  std::string HuntingBoar;
  std::string HuntingWolf;
  std::vector<std::string> NaturalFood;
  std::string GrazerSheep;
  std::string GrazerSheepSheared;
  std::string GrazerCow;
  // Factors from herd size to animals shown.
  float GrazerSheepMod = 0;
  float GrazerCattleMod = 0;

  template <class V>
  void visit(V& v) {
    v("CreatureAnimalsModels", CreatureAnimalsModels);
    v("CreatureMaterial", CreatureMaterial);
    v("TreeModels", TreeModels);
    v("TreeHighMinMax", TreeHighMinMax);
    v("TreeDistanceMinMax", TreeDistanceMinMax);
    v("TreeTimeMinMax", TreeTimeMinMax);
    v("TreeBirdsMinMax", TreeBirdsMinMax);
    v("BuildingHighMinMax", BuildingHighMinMax);
    v("BuildingDistanceMinMax", BuildingDistanceMinMax);
    v("BuildingTimeMinMax", BuildingTimeMinMax);
    v("MigrationModels", MigrationModels);
    v("MigrationGroupsMinMax", MigrationGroupsMinMax);
    v("MigrationHighMinMax", MigrationHighMinMax);
    v("MigrationDelayMinMax", MigrationDelayMinMax);
    v("MigrationScale", MigrationScale);
    v("DucksPercentage", DucksPercentage);
    v("CreaturePeobleModels", CreaturePeobleModels);
    v("Soldiers", Soldiers);
    v("Carts", Carts);
    v("ScarecrowPercentage", ScarecrowPercentage);
    v("Scarecrow", Scarecrow);
    v("BoatsPercentage", BoatsPercentage);
    v("Boats", Boats);
    v("CrossroadsPercentage", CrossroadsPercentage);
    v("Crossroads", Crossroads);
    v("HuntingBear", HuntingBear);
    v("HuntingBoar", HuntingBoar);
    v("HuntingWolf", HuntingWolf);
    v("NaturalFood", NaturalFood);
    v("GrazerSheep", GrazerSheep);
    v("GrazerSheepSheared", GrazerSheepSheared);
    v("GrazerCow", GrazerCow);
    v("GrazerSheepMod", GrazerSheepMod);
    v("GrazerCattleMod", GrazerCattleMod);
  }
};

}  // namespace ZarizadirEzoder
