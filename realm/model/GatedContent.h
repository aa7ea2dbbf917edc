#pragma once
// The contents the player has unlocked (buildings, realm features, regions,
// army slots, avatar items, masters) and the ones unlocked most recently.
// The server decides unlocks and sends the set; the client only reads and
// asks. The client realm state's subclass supplies the requirement texts.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "text/LocalizedStringID.h"
#include "tuning/GatedContentType.h"
#include "tuning/GoldCostType.h"
#include "tuning/GridCellType.h"
#include "tuning/MasterType.h"

class TextReader;

namespace VorudizovEdade {

class RealmState;

class GatedContent {
 public:
  static constexpr int32_t ContentCount = static_cast<int32_t>(GatedContentType::Count);

  explicit GatedContent(VorudizovEdade::RealmState& realmState);
  // Reads the unlocked list and the recent list. A word that names no content
  // (or a number outside 0..112) is a FormatError.
  GatedContent(TextReader& reader, VorudizovEdade::RealmState& realmState);
  virtual ~GatedContent() = default;

  // ---- virtual operations, in slot order ----
  virtual std::optional<std::string> UnlockRequirementsText(GatedContentType /*contentType*/) const {
    return std::nullopt;
  }
  virtual void Unlock(GatedContentType /*contentType*/) {}
  virtual std::optional<std::string> Serialize(bool /*serverSave*/) const { return std::nullopt; }

  // A content 0..112; anything else is locked.
  bool IsUnlocked(GatedContentType contentType) const;
  // A cell type without a content is always unlocked.
  bool IsUnlocked(::GridCellType cellType) const;
  bool IsUnlocked(::MasterType masterType) const;
  // A cost type without a content is not unlocked.
  bool IsUnlocked(GoldCostType costType) const;
  int32_t UnlockedMastersCount() const;
  const std::vector<GatedContentType>& LastUnlocked() const { return m_lastUnlocked; }
  // Unlock_Requirement_Honour with the 1-based honour level, or None and 0.
  LocalizedStringID UnlockRequirementsInfo(GatedContentType contentType, int32_t& value) const;
  int32_t FirstMasterUnlockLevel() const;
  void Unlock(::MasterType masterType);

  static GatedContentType CellToContentType(::GridCellType cell);
  static ::GridCellType ContentTypeToCell(GatedContentType content);
  // Throws std::out_of_range for a value outside 0..14.
  static GatedContentType MasterToContentType(::MasterType masterType);
  static ::MasterType ContentToMasterType(GatedContentType contentType);
  static GatedContentType GoldCostToContentType(GoldCostType costType);
  static bool CanBeUnlocked(GatedContentType contentType);

 protected:
  VorudizovEdade::RealmState* m_realmState;
  std::vector<GatedContentType> m_lastUnlocked;
  std::array<bool, ContentCount> m_unlockedContent{};
};

}  // namespace VorudizovEdade
