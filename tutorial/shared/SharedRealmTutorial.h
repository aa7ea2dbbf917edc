#pragma once
// The player's place in the tutorial script as the server keeps it (state
// token '7'), and the look-ahead rules over the script that the client and
// the server model share.
#include <cstdint>
#include <string>
#include <vector>

#include "tuning/GridCellType.h"
#include "tuning/ResourceType.h"
#include "tutorial/shared/TutorialCommandType.h"

class TextReader;

namespace VorudizovEdade {

class GridCell;
class RealmState;
class TutorialCommand;

// Which section runs, how long it is and which of its commands is current.
// Length 0 means no tutorial runs.
class TutorialSection {
 public:
  TutorialSection() = default;
  TutorialSection(int32_t startIndex, int32_t length, int32_t commandIndex)
      : StartIndex(startIndex), CommandIndex(commandIndex), Length(length) {}

  // Reads StartIndex, Length and CommandIndex, one word each; with no reader
  // all three become 0. FormatError on a word that is not a 32-bit integer.
  void Initialise(TextReader* reader);
  // The three numbers, each followed by a blank; serverSave writes the
  // command index as 0, so the position points at the section's restore
  // point.
  std::string Serialize(bool serverSave) const;

  int32_t StartIndex = 0;
  int32_t CommandIndex = 0;
  int32_t Length = 0;
};

class SharedRealmTutorial {
 public:
  // Waits on a construction or a collection that the server tracks.
  struct WaitConstructionDetails {
    WaitConstructionDetails(::GridCellType cellType, GridCell* location) : Location(location), CellType(cellType) {}
    bool Started = false;
    GridCell* Location;
    ::GridCellType CellType;
  };
  struct WaitCollectionDetails {
    WaitCollectionDetails(::ResourceType resourceType, GridCell* location)
        : Location(location), ResourceType(resourceType) {}
    bool Started = false;
    GridCell* Location;
    ::ResourceType ResourceType;
  };

  virtual ~SharedRealmTutorial() = default;

  // Token '7'.
  virtual TutorialState Initialise(TextReader& reader) = 0;

  bool Enabled() const { return m_section.Length > 0; }
  const TutorialSection& Section() const { return m_section; }
  void SetSection(const TutorialSection& section) { m_section = section; }
  int32_t SectionIndex() const { return m_sectionIndex; }
  bool AllowTime() const { return m_lastCommand == TutorialCommandType::WaitConstructionOf; }

  // Index 0 and the index of every restore point, ascending.
  static std::vector<int32_t> GetSectionsStarts();
  // 0 past the last section; std::out_of_range for a negative index.
  static int32_t GetSectionLength(int32_t sectionIndex);
  // Whether the next command that interrupts a running advisor text shows
  // an advisor again, so the advisor panel may stay up in between.
  bool NextAdvisorPanelIsFlowing() const;
  static bool TutorialCommandBreaksAdvisorFlow(TutorialCommandType command);

  // A position read from the stream: the section index, then the section.
  // Every index is checked before the script is indexed with it: a negative
  // section index, start index or command index is a FormatError, and the
  // caller's state stays as it was.
  struct Position {
    int32_t SectionIndex = 0;
    TutorialSection Section;
    // StartIndex + CommandIndex, without overflow.
    int64_t ScriptIndex() const { return int64_t{Section.StartIndex} + Section.CommandIndex; }
    bool PastEnd() const;
    // The current command; only for a position that is not past the end.
    const TutorialCommand& Command() const;
  };
  static Position ReadPosition(TextReader& reader);

 protected:
  explicit SharedRealmTutorial(RealmState* realmState) : m_realmState(realmState) {}

  int32_t m_sectionIndex = 0;
  TutorialCommandType m_lastCommand = TutorialCommandType::None;
  TutorialSection m_section;
  RealmState* m_realmState;
};

}  // namespace VorudizovEdade
