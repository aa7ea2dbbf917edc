#pragma once
// The shared interface settings (the resource "ClientSharedUISettings"):
// victory and defeat panel colours, portrait hair colours, crest colours and
// the crest layouts, one per crest preview type.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"

namespace ZarizadirEzoder {

class ClientSharedUISetup : public engine::Component {
 public:
  engine::Color WinningPanelColorForeground = engine::Color::white();
  engine::Color WinningPanelColorBackground = engine::Color::white();
  engine::Color LosingPanelColorForeground = engine::Color::white();
  engine::Color LosingPanelColorBackground = engine::Color::white();
  std::vector<engine::Color> AvatarHairColours;
  std::vector<float> AvatarHairColourPivots;
  std::vector<engine::Color> CrestColours;
  std::vector<engine::Color> CrestMenColours;
  std::vector<engine::Vector2> CrestRandomColours;
  // One entry per crest colour index: the indices, separated by blanks, that
  // may not be combined with that colour.
  std::vector<std::string> DisallowedColourCombos;
  std::vector<engine::AssetRef<engine::Prefab>> CrestLayouts;
  std::vector<int32_t> CrestPropSizes;

  // False for two equal indices, or when either index is listed among the
  // disallowed ones of the other; true otherwise (an index without an entry
  // lists nothing).
  bool IsallowedColourCombo(int colourIndex1, int colourIndex2) const;

  template <class V>
  void visit(V& v) {
    v("WinningPanelColorForeground", WinningPanelColorForeground);
    v("WinningPanelColorBackground", WinningPanelColorBackground);
    v("LosingPanelColorForeground", LosingPanelColorForeground);
    v("LosingPanelColorBackground", LosingPanelColorBackground);
    v("AvatarHairColours", AvatarHairColours);
    v("AvatarHairColourPivots", AvatarHairColourPivots);
    v("CrestColours", CrestColours);
    v("CrestMenColours", CrestMenColours);
    v("CrestRandomColours", CrestRandomColours);
    v("DisallowedColourCombos", DisallowedColourCombos);
    v("CrestLayouts", CrestLayouts);
    v("CrestPropSizes", CrestPropSizes);
  }
};

// The settings component of the resource "ClientShaders OGLES": the shaders
// that must be present in the build, by name. The client only instantiates
// it under its settings holder.
class ClientShaderSetup : public engine::Component {
 public:
  std::vector<std::string> ShaderAddToStandAloneBuild;

  template <class V>
  void visit(V& v) {
    v("ShaderAddToStandAloneBuild", ShaderAddToStandAloneBuild);
  }
};

}  // namespace ZarizadirEzoder
