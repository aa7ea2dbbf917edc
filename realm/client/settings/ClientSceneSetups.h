#pragma once
// The small settings components of the realm scene that are loaded once per
// run: fire, camera, clouds, boats, celebrations, grass, natural food, wind,
// progress bars, cell level colours and burning. Their values are authored
// with the game's assets; the member initialisers are the defaults of a new
// component. The display and rendering layers read them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace ZarizadirEzoder {

using ModelTemplate = engine::AssetRef<engine::Prefab>;

class ClientFireSetup : public engine::Component {
 public:
  ModelTemplate CropFires;
  ModelTemplate PineTreeFires;
  ModelTemplate DecidiousTreeFires;

  template <class V>
  void visit(V& v) {
    v("CropFires", CropFires);
    v("PineTreeFires", PineTreeFires);
    v("DecidiousTreeFires", DecidiousTreeFires);
  }
};

class ClientCameraSetup : public engine::Component {
 public:
  // World units by which each side of the camera limit boxes is pulled in.
  float OffsetLeft = 0;
  float OffsetTop = 0;
  float OffsetRight = 0;
  float OffsetBottom = 0;
  float CameraVelocityScale = 0;
  float DampScale = 0;
  float MaxVelocity = 0;
  // Depth of field.
  float FarFocalDiscanceDOF = 429.26f;
  float FarFocalSizeDOF = 0.4f;
  float FarApertureDOF = 26;
  float NearFocalDiscanceDOF = 300;
  float NearFocalSizeDOF = 2;
  float NearApertureDOF = 26;
  float Far34FocalPoint = 460;
  float Near34FocalPoint = 275;
  float Far34FocalSize = 40;
  float Near34FocalSize = 80;

  template <class V>
  void visit(V& v) {
    v("OffsetLeft", OffsetLeft);
    v("OffsetTop", OffsetTop);
    v("OffsetRight", OffsetRight);
    v("OffsetBottom", OffsetBottom);
    v("CameraVelocityScale", CameraVelocityScale);
    v("DampScale", DampScale);
    v("MaxVelocity", MaxVelocity);
    v("FarFocalDiscanceDOF", FarFocalDiscanceDOF);
    v("FarFocalSizeDOF", FarFocalSizeDOF);
    v("FarApertureDOF", FarApertureDOF);
    v("NearFocalDiscanceDOF", NearFocalDiscanceDOF);
    v("NearFocalSizeDOF", NearFocalSizeDOF);
    v("NearApertureDOF", NearApertureDOF);
    v("Far34FocalPoint", Far34FocalPoint);
    v("Near34FocalPoint", Near34FocalPoint);
    v("Far34FocalSize", Far34FocalSize);
    v("Near34FocalSize", Near34FocalSize);
  }
};

class ClientCloudSetup : public engine::Component {
 public:
  float PositionOffsetX = 0;
  float PositionOffsetY = 0;
  float PositionOffsetZ = 0;
  // How far each cloud ring lies outside the open-region outline.
  float ExtrusionDistance1 = 0;
  float ExtrusionDistance2 = 0;
  float ExtrusionDistance3 = 0;
  engine::AssetRef<engine::Material> Material_;

  template <class V>
  void visit(V& v) {
    v("PositionOffsetX", PositionOffsetX);
    v("PositionOffsetY", PositionOffsetY);
    v("PositionOffsetZ", PositionOffsetZ);
    v("ExtrusionDistance1", ExtrusionDistance1);
    v("ExtrusionDistance2", ExtrusionDistance2);
    v("ExtrusionDistance3", ExtrusionDistance3);
    v("Material_", Material_);
  }
};

// A season's cloud shadows ("Realm/Seasons/<season>/ClientCloudShadowSettings"):
// the flat shadow models, how fast they drift, their size range and turn,
// and how many rows of how many shadows cross the realm.
class ClientCloudShadowSetup : public engine::Component {
 public:
  std::vector<ModelTemplate> CloudShadowModels;
  engine::Vector3 CloudShadowVelocity{2, 0, -0.2f};
  engine::Vector3 CloudShadowScaleMin{15, 0, 15};
  engine::Vector3 CloudShadowScaleMax{20, 0, 20};
  // Degrees either side of no turn.
  float RangAngle = 90;
  // Shadows per row, and rows.
  int32_t CloudWidth = 5;
  int32_t CloudHeight = 3;

  template <class V>
  void visit(V& v) {
    v("CloudShadowModels", CloudShadowModels);
    v("CloudShadowVelocity", CloudShadowVelocity);
    v("CloudShadowScaleMin", CloudShadowScaleMin);
    v("CloudShadowScaleMax", CloudShadowScaleMax);
    v("RangAngle", RangAngle);
    v("CloudWidth", CloudWidth);
    v("CloudHeight", CloudHeight);
  }
};

class ClientBoatsSetup : public engine::Component {
 public:
  // Fishing boats by berth index; the first docked boat is the one used.
  std::vector<ModelTemplate> FishingBoatModels;
  std::vector<ModelTemplate> DockedBoatModels;

  template <class V>
  void visit(V& v) {
    v("FishingBoatModels", FishingBoatModels);
    v("DockedBoatModels", DockedBoatModels);
  }
};

class ClientVikingsBoatsSetup : public engine::Component {
 public:
  ModelTemplate VikingBoat;
  ModelTemplate VikingBoatDockedSailUp;
  ModelTemplate VikingBoatDockedSailDown;
  ModelTemplate VikingBoatOutpost;
  // The sail material template; MaterialSail is the copy in use.
  engine::AssetRef<engine::Material> VikingMaterialSail;
  engine::AssetRef<engine::Material> MaterialSail;

  // The sails in the crest's colours: "_ColorPrimary" and "_ColorSecondary"
  // of a copy of the template material, made once.
  void ActualizeColors(const std::vector<int32_t>& crestAttributes);

  template <class V>
  void visit(V& v) {
    v("VikingBoat", VikingBoat);
    v("VikingBoatDockedSailUp", VikingBoatDockedSailUp);
    v("VikingBoatDockedSailDown", VikingBoatDockedSailDown);
    v("VikingBoatOutpost", VikingBoatOutpost);
    v("VikingMaterialSail", VikingMaterialSail);
  }
};

class ClientCelebrationSetup : public engine::Component {
 public:
  float RotationMax = 45;
  float RotationVel = 0.5f;
  float StaindglassVel = 6;
  // Materials of the tens and units digits, and the digit textures 0 to 9.
  std::vector<engine::AssetRef<engine::Material>> StainedNumberSlots;
  std::vector<engine::AssetRef<engine::Texture2D>> StainedNumbers;

  template <class V>
  void visit(V& v) {
    v("RotationMax", RotationMax);
    v("RotationVel", RotationVel);
    v("StaindglassVel", StaindglassVel);
    v("StainedNumberSlots", StainedNumberSlots);
    v("StainedNumbers", StainedNumbers);
  }
};

class ClientGrassSetup : public engine::Component {
 public:
  int32_t NumGrassLevels = 10;
  float GrassBlendingMax = 0.4f;

  template <class V>
  void visit(V& v) {
    v("NumGrassLevels", NumGrassLevels);
    v("GrassBlendingMax", GrassBlendingMax);
  }
};

class ClientNaturalFoodSetup : public engine::Component {
 public:
  int32_t MaxBreathingLoops = 2;
  int32_t MaxBleatingLoops = 2;
  int32_t MaxEatingLoops = 2;
  float TranslationVelocity = 0.005f;
  float RotationVelocity = 0.005f;
  float TranslationAnimationVelocity = 0.5f;

  template <class V>
  void visit(V& v) {
    v("MaxBreathingLoops", MaxBreathingLoops);
    v("MaxBleatingLoops", MaxBleatingLoops);
    v("MaxEatingLoops", MaxEatingLoops);
    v("TranslationVelocity", TranslationVelocity);
    v("RotationVelocity", RotationVelocity);
    v("TranslationAnimationVelocity", TranslationAnimationVelocity);
  }
};

class ClientWindSetup : public engine::Component {
 public:
  float WindStrength = 0;
  float WindVelocity = 0;
  float WindMacroScale = 0;
  float WindMicroScale = 0;
  // The sway amount of the realm's atlas batch materials on small and large screens.
  float RealmWindLQSmallScreen = 1;
  float RealmWindLQLargeScreen = 0.75f;

  template <class V>
  void visit(V& v) {
    v("WindStrength", WindStrength);
    v("WindVelocity", WindVelocity);
    v("WindMacroScale", WindMacroScale);
    v("WindMicroScale", WindMicroScale);
    v("RealmWindLQSmallScreen", RealmWindLQSmallScreen);
    v("RealmWindLQLargeScreen", RealmWindLQLargeScreen);
  }
};

class ClientProgressBarSetup : public engine::Component {
 public:
  engine::Color Depleted;
  engine::Color Full;
  float Brightness = 0;

  template <class V>
  void visit(V& v) {
    v("Depleted", Depleted);
    v("Full", Full);
    v("Brightness", Brightness);
  }
};

class ClientCellLevelColorsSetup : public engine::Component {
 public:
  // One colour per terrain level.
  std::vector<engine::Color> Colors;

  template <class V>
  void visit(V& v) {
    v("Colors", Colors);
  }
};

class ClientBurningSetup : public engine::Component {
 public:
  // The burning material's shader, by name.
  std::string Shader;
  engine::AssetRef<engine::Texture2D> NoiseFire;
  engine::AssetRef<engine::Texture2D> NoiseBlack;
  ModelTemplate Projectile;
  ModelTemplate Impact;
  std::vector<ModelTemplate> Particles;
  std::vector<ModelTemplate> BurningRef;

  template <class V>
  void visit(V& v) {
    v("Shader", Shader);
    v("NoiseFire", NoiseFire);
    v("NoiseBlack", NoiseBlack);
    v("Projectile", Projectile);
    v("Impact", Impact);
    v("Particles", Particles);
    v("BurningRef", BurningRef);
  }
};

}  // namespace ZarizadirEzoder
