/*
 * Keeps amounts of seven resources and offers lookup by type, arithmetic and two text forms. Field
 * ties a resource type to its member, and the typed constructors, Amount, SetResourceAmount and
 * Items all depend on it. The operators leave their operands alone and build a new record: sums
 * and differences wrap on overflow, while scaling saturates. The word form is read and written
 * here in one field order; the comma form is left to CommaReader and CommaWriter.
 */
#include "tuning/ConstructionCost.h"

#include <cmath>

#include "base/FormatError.h"
#include "base/TextReader.h"
#include "base/ParsingHelpers.h"
#include "base/ZidizadirStreamWriter.h"

namespace VorudizovEdade {

namespace {

// The pointer leads into c itself, so callers can read or write through it while c lives. A type
// without a member gives null, which each caller has to test.
int32_t* Field(ConstructionCost& c, ResourceType type) {
  switch (type) {
    case ResourceType::Gold: return &c.Gold;
    case ResourceType::Silver: return &c.Silver;
    case ResourceType::Food: return &c.Food;
    case ResourceType::Stone: return &c.Stone;
    case ResourceType::Wood: return &c.Wood;
    case ResourceType::CraftingMaterial: return &c.CraftingMaterial;
    case ResourceType::SilverBracelets: return &c.SilverBracelet;
    default: return nullptr;
  }
}

// The product is a float, so amounts above 16777216 can lose their last digits. NaN is caught
// first, because it would slip past both range tests into a cast with no defined result. The upper
// test uses >= since INT32_MAX has no exact float and 2147483648 is already too large; the lower
// bound itself still fits, hence the plain <.
int32_t Scale(int32_t amount, float scale) {
  float r = std::rint(static_cast<float>(amount) * scale);  // default rounding: half to even
  if (std::isnan(r)) return 0;
  if (r >= 2147483648.0f) return INT32_MAX;
  if (r < -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(r);
}

// Callers add and subtract as unsigned, where overflow is defined, and come back to signed here:
// 2147483647 + 1 gives -2147483648.
int32_t Wrap(uint32_t v) { return static_cast<int32_t>(v); }

// Applies op to each pair of amounts. The results must stay in the parameter order of the
// seven-number constructor, as all are int32_t and a swap would still compile.
template <class Op>
ConstructionCost Combine(const ConstructionCost& a, const ConstructionCost& b, Op op) {
  return ConstructionCost(op(a.Gold, b.Gold), op(a.Silver, b.Silver), op(a.Food, b.Food), op(a.Stone, b.Stone),
                          op(a.Wood, b.Wood), op(a.CraftingMaterial, b.CraftingMaterial),
                          op(a.SilverBracelet, b.SilverBracelet));
}

}  // namespace

ConstructionCost::ConstructionCost(TextReader& reader) {
  // This order must match WordForm, because the words carry no names.
  int32_t* fields[] = {&Gold, &Silver, &Food, &Stone, &Wood, &CraftingMaterial, &SilverBracelet};
  try {
    for (int32_t* f : fields) *f = ParsingHelpers::ReadInt(reader);
  } catch (const FormatError&) {
    // A short or broken run keeps what was read; the rest stays 0.
  }
}

ConstructionCost::ConstructionCost(ResourceType type, int32_t amount) { SetResourceAmount(type, amount); }

ConstructionCost::ConstructionCost(ResourceType first, int32_t first_amount, ResourceType second,
                                   int32_t second_amount) {
  SetResourceAmount(first, first_amount);
  // The second amount overwrites rather than adds if both types are the same: Gold 5 and Gold 3
  // leave Gold at 3.
  SetResourceAmount(second, second_amount);
}

ConstructionCost::ConstructionCost(int32_t gold, int32_t silver, int32_t food, int32_t stone, int32_t wood,
                                   int32_t crafting_material, int32_t silver_bracelet)
    : Gold(gold),
      Silver(silver),
      Food(food),
      Stone(stone),
      Wood(wood),
      CraftingMaterial(crafting_material),
      SilverBracelet(silver_bracelet) {}

int32_t ConstructionCost::Amount(ResourceType type) const {
  // The cast only lets Field serve const objects too; nothing is written through the pointer.
  const int32_t* f = Field(const_cast<ConstructionCost&>(*this), type);
  return f ? *f : 0;
}

void ConstructionCost::SetResourceAmount(ResourceType type, int32_t amount) {
  if (int32_t* f = Field(*this, type)) *f = amount;
}

std::vector<std::pair<ResourceType, int32_t>> ConstructionCost::Items() const {
  std::vector<std::pair<ResourceType, int32_t>> items;
  // Walks the enum by number. Types without a field read as 0 and so drop out along with zero and
  // negative amounts.
  for (int32_t t = 0; t < static_cast<int32_t>(ResourceType::Count); ++t) {
    auto type = static_cast<ResourceType>(t);
    if (Amount(type) > 0) items.emplace_back(type, Amount(type));
  }
  return items;
}

bool ConstructionCost::IsZero() const {
  // Unsigned addition avoids undefined signed overflow. Only the total counts, so Gold 5 with
  // Silver -5 also gives true.
  uint32_t sum = static_cast<uint32_t>(Gold) + static_cast<uint32_t>(Silver) + static_cast<uint32_t>(Food) +
                 static_cast<uint32_t>(Stone) + static_cast<uint32_t>(Wood) + static_cast<uint32_t>(CraftingMaterial);
  return sum == 0;
}

std::string ConstructionCost::WordForm() const {
  std::string out;
  for (int32_t v : {Gold, Silver, Food, Stone, Wood, CraftingMaterial, SilverBracelet})
    ParsingHelpers::WriteInt(out, v);
  return out;
}

void ConstructionCost::Serialize(ZidizadirStreamWriter& writer) const { writer.Write(WordForm()); }

std::string ConstructionCost::Serialize(const ConstructionCost* cost) {
  CommaWriter w;
  w.WriteRecord(cost);
  return w.Text();
}

std::unique_ptr<ConstructionCost> ConstructionCost::Deserialize(std::string_view text) {
  CommaReader in(text);
  return in.ReadRecord<ConstructionCost>();
}

std::unique_ptr<ConstructionCost> ConstructionCost::Deserialize(CommaReader& in) {
  return in.ReadRecord<ConstructionCost>();
}

std::unique_ptr<ConstructionCost> ConstructionCost::Deserialize(const std::vector<std::string>& words,
                                                                std::size_t& index) {
  CommaReader in(words, index);
  auto c = in.ReadRecord<ConstructionCost>();
  // Hands the reader's position back, so that the caller can go on with the words after this
  // record.
  index = in.Index();
  return c;
}

ConstructionCost operator*(const ConstructionCost& c, float scale) {
  return ConstructionCost(Scale(c.Gold, scale), Scale(c.Silver, scale), Scale(c.Food, scale), Scale(c.Stone, scale),
                          Scale(c.Wood, scale), Scale(c.CraftingMaterial, scale), Scale(c.SilverBracelet, scale));
}

ConstructionCost operator+(const ConstructionCost& a, const ConstructionCost& b) {
  return Combine(a, b, [](int32_t x, int32_t y) { return Wrap(static_cast<uint32_t>(x) + static_cast<uint32_t>(y)); });
}

// Nothing stops at zero: 3 - 5 leaves -2, which Items then skips.
ConstructionCost operator-(const ConstructionCost& a, const ConstructionCost& b) {
  return Combine(a, b, [](int32_t x, int32_t y) { return Wrap(static_cast<uint32_t>(x) - static_cast<uint32_t>(y)); });
}

}  // namespace VorudizovEdade
