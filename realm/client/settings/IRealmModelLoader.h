#pragma once
// An on-demand model loader of the display layer (the ruined towns and the
// ruined buildings), made for one folder of models. The realm scene
// controller keeps the ruined loaders class-wide; the display layer reads
// them through its own loader classes.

namespace ZarizadirEzoder {

class IRealmModelLoader {
 public:
  virtual ~IRealmModelLoader() = default;
};

}  // namespace ZarizadirEzoder
