#pragma once
// The grid section of the realm state stream is read by the client's own grid
// class, which lives above the realm state in the layer order. The realm
// state reaches it through this interface (its grid implements it) and hears
// from it which structures and herds came and went through GridDisplayEvents
// (the realm state implements that).
#include <tsl/ordered_set.h>

class TextReader;
class SharedMobile;

namespace VorudizovEdade {

class GridCell;
class RealmState;
class SharedStructure;

class GridDisplayEvents {
 public:
  virtual ~GridDisplayEvents() = default;
  virtual void OnStructureCreated(SharedStructure& /*structure*/) {}
  virtual void OnStructureDestroyed(SharedStructure& /*structure*/) {}
  virtual void OnMobileCreated(::SharedMobile& /*mobile*/) {}
  virtual void OnMobileDestroyed(::SharedMobile& /*mobile*/) {}
};

class GridSectionReader {
 public:
  using CellSet = tsl::ordered_set<GridCell*>;
  virtual ~GridSectionReader() = default;
  // Reads one grid section up to its end token (or the end of the text) and
  // answers the cells it changed, in the order they were first changed.
  virtual CellSet DeserializeGridSection(TextReader& reader, RealmState& realmState) = 0;
  // Reads one grid section as DeserializeGridSection would and checks it,
  // changing nothing; a section that could not be applied whole is a
  // FormatError.
  virtual void CheckGridSection(TextReader& reader, RealmState& realmState) const = 0;
};

}  // namespace VorudizovEdade
