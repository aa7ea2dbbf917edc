#pragma once
// The realm's price record: how much of each of seven resources an action
// costs. It has a word form (seven numbers, each followed by a space) inside
// the realm tuning sections, and a comma form inside the comma records.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tuning/CommaRecord.h"
#include "tuning/ResourceType.h"

class TextReader;
class ZidizadirStreamWriter;

namespace VorudizovEdade {

class ConstructionCost {
 public:
  static constexpr std::string_view Comma = ",";

  int32_t Gold = 0;
  int32_t Silver = 0;
  int32_t Food = 0;
  int32_t Stone = 0;
  int32_t Wood = 0;
  int32_t CraftingMaterial = 0;
  int32_t SilverBracelet = 0;

  ConstructionCost() = default;
  // Reads the word form with the token reader. Reading stops quietly at the
  // first missing or non-numeric word: the amounts read so far stay, the rest
  // stay 0.
  explicit ConstructionCost(TextReader& reader);
  ConstructionCost(const ConstructionCost&) = default;
  ConstructionCost& operator=(const ConstructionCost&) = default;
  ConstructionCost(ResourceType type, int32_t amount);
  ConstructionCost(ResourceType first, int32_t first_amount, ResourceType second, int32_t second_amount);
  ConstructionCost(int32_t gold, int32_t silver, int32_t food, int32_t stone, int32_t wood, int32_t crafting_material,
                   int32_t silver_bracelet);
  virtual ~ConstructionCost() = default;

  // 0 for a resource type without a field.
  int32_t Amount(ResourceType type) const;
  // Ignored for a resource type without a field.
  void SetResourceAmount(ResourceType type, int32_t amount);
  // (type, amount) for each resource type 0..13, ascending, whose amount is above 0.
  std::vector<std::pair<ResourceType, int32_t>> Items() const;
  // Gold + Silver + Food + Stone + Wood + CraftingMaterial is 0 (bracelets not counted).
  bool IsZero() const;

  // Word form: the seven amounts in field order, each followed by one space,
  // written as one piece of text.
  virtual void Serialize(ZidizadirStreamWriter& writer) const;
  // The same text.
  std::string WordForm() const;

  // Comma form: "x" for none, else "v" and the seven amounts.
  static std::string Serialize(const ConstructionCost* cost);
  static std::string Serialize(const ConstructionCost& cost) { return Serialize(&cost); }
  static std::unique_ptr<ConstructionCost> Deserialize(std::string_view text);
  static std::unique_ptr<ConstructionCost> Deserialize(CommaReader& in);
  static std::unique_ptr<ConstructionCost> Deserialize(const std::vector<std::string>& words, std::size_t& index);

  template <class Self, class Io>
  static void CommaFields(Self& s, Io& io) {
    io(s.Gold);
    io(s.Silver);
    io(s.Food);
    io(s.Stone);
    io(s.Wood);
    io(s.CraftingMaterial);
    io(s.SilverBracelet);
  }
};

// Each amount scaled in single precision and rounded half to even
// (2.5 -> 2, 3.5 -> 4); results beyond the 32-bit range saturate.
ConstructionCost operator*(const ConstructionCost& cost, float scale);
ConstructionCost operator+(const ConstructionCost& a, const ConstructionCost& b);
ConstructionCost operator-(const ConstructionCost& a, const ConstructionCost& b);

}  // namespace VorudizovEdade
