/*
 * Holds the avatar's name, its applied flags and the crest and portrait items unlocked with gold,
 * and converts them to and from text. The constructor and Serialize must agree on the field order,
 * since the lists carry no labels. The two unlock checks ask the realm state for cost and required
 * content first and fall back on the stored lists only for items that cost gold. The Buy methods
 * fill those lists.
 */
#include "realm/model/AvatarSettings.h"

#include <algorithm>
#include <stdexcept>

#include "realm/model/GatedContent.h"
#include "realm/model/RealmState.h"
#include "realm/model/StreamWords.h"
#include "base/ParsingHelpers.h"

namespace VorudizovEdade {

namespace {

// Turns an enum value into an array index, throwing before a value outside 0 to count - 1 can
// reach the array.
size_t CheckedIndex(int32_t value, int32_t count, const char* what) {
  if (value < 0 || value >= count) throw std::out_of_range(what);
  return static_cast<size_t>(value);
}

// The length goes first, so {3, 7} is written as 2, 3, 7. An unset list and an empty one both
// become 0, so an unset list comes back from the text as an empty one. Holds and the two counts
// treat these alike.
void AppendList(std::string& out, const std::optional<std::vector<int32_t>>& list) {
  ParsingHelpers::WriteInt(out, list ? static_cast<int64_t>(list->size()) : 0);
  if (!list) return;
  for (int32_t index : *list) {
    ParsingHelpers::WriteInt(out, index);
  }
}

std::vector<int32_t> ReadList(TextReader& reader) {
  int32_t count = StreamWords::ReadCount(reader, "avatar item list");
  std::vector<int32_t> list;
  for (int32_t i = 0; i < count; ++i) list.push_back(ParsingHelpers::ReadInt(reader));
  return list;
}

}  // namespace

// Without a reader the members keep their defaults. With one, the order is crest flag, portrait
// flag, name, name state, crest lists, portrait lists. The name is read as one word, so it has to
// be one for the fields behind it to line up.
AvatarSettings::AvatarSettings(RealmState* /*realmState*/, TextReader* reader) {
  if (!reader) return;
  bool crest = ParsingHelpers::ReadBool(*reader);
  bool portrait = ParsingHelpers::ReadBool(*reader);
  std::optional<std::string> name = ParsingHelpers::ReadWord(*reader);
  if (!name) throw FormatError("avatar settings: expected the name, found the end of the text");
  auto state = StreamWords::ReadValue<VorudizovEdade::NameState>(*reader, 0, 3, "avatar name state");
  // A list's place in the text is all that tells its attribute and gender. Changing an attribute
  // count or the order of an enum therefore changes the meaning of text already written.
  std::array<IndexList, CrestAttributeCount> crests;
  for (auto& list : crests) list = ReadList(*reader);
  std::array<std::array<IndexList, PortraitAttributeCount>, GenderCount> portraits;
  for (auto& gender : portraits)
    for (auto& list : gender) list = ReadList(*reader);
  m_hasAppliedCrest = crest;
  m_hasAppliedPortrait = portrait;
  Name = *name;
  NameState = state;
  m_goldUnlockedCrestAttributes = std::move(crests);
  m_goldUnlockedPortraitAttributes = std::move(portraits);
}

// Sums over the attributes, so the same index under two attributes counts twice. Items that are
// free or opened by gated content are not in these lists and do not count.
int32_t AvatarSettings::UnlockedCrestAttributeCount() const {
  size_t count = 0;
  for (const auto& list : m_goldUnlockedCrestAttributes)
    if (list) count += list->size();
  return static_cast<int32_t>(count);
}

int32_t AvatarSettings::UnlockedPortraitAttributeCount() const {
  size_t count = 0;
  for (const auto& gender : m_goldUnlockedPortraitAttributes)
    for (const auto& list : gender)
      if (list) count += list->size();
  return static_cast<int32_t>(count);
}

bool AvatarSettings::Holds(const IndexList& list, int32_t index) {
  return list && std::find(list->begin(), list->end(), index) != list->end();
}

// The list comes into being with its first item. An index already present is not added again, so a
// repeated purchase leaves the counts unchanged.
void AvatarSettings::Add(IndexList& list, int32_t index) {
  if (!list) list.emplace();
  if (std::find(list->begin(), list->end(), index) == list->end()) list->push_back(index);
}

const AvatarSettings::IndexList& AvatarSettings::PortraitList(GenderType gender,
                                                               PortraitAttributeType attribute) const {
  return m_goldUnlockedPortraitAttributes[CheckedIndex(static_cast<int32_t>(gender), GenderCount, "gender")]
                                         [CheckedIndex(static_cast<int32_t>(attribute), PortraitAttributeCount,
                                                       "portrait attribute")];
}

AvatarSettings::IndexList& AvatarSettings::PortraitList(GenderType gender, PortraitAttributeType attribute) {
  // Casting const away is allowed here because this overload is only called on a non-const object.
  // It shares the range checks of the const one.
  return const_cast<IndexList&>(std::as_const(*this).PortraitList(gender, attribute));
}

const AvatarSettings::IndexList& AvatarSettings::CrestList(CrestAttributeType attribute) const {
  return m_goldUnlockedCrestAttributes[CheckedIndex(static_cast<int32_t>(attribute), CrestAttributeCount,
                                                    "crest attribute")];
}

bool AvatarSettings::IsPortraitAttributeUnlocked(const RealmState& realmState, GenderType gender,
                                                 PortraitAttributeType attribute, int32_t index, int32_t& cost,
                                                 GatedContentType& requiredContent) const {
  // The call takes both cost and requiredContent, and the tests below depend on them, so it has to
  // come first. The caller gets both values whatever the answer is.
  cost = realmState.GetPortraitAttributeUnlockCost(gender, attribute, index, requiredContent);
  // Required content decides alone: a gold purchase does not open such an item, and without a
  // GatedContent object it counts as locked.
  if (requiredContent != GatedContentType::None) {
    const GatedContent* content = realmState.GatedContent();
    return content && content->IsUnlocked(requiredContent);
  }
  // A free item is open without a look at the lists. At a cost of 50, index 4 is open only if the
  // list for this gender and attribute holds 4.
  if (cost == 0) return true;
  return Holds(PortraitList(gender, attribute), index);
}

// The same three steps as for portraits, in the same order, with lists that do not depend on
// gender.
bool AvatarSettings::IsCrestAttributeUnlocked(const RealmState& realmState, CrestAttributeType attribute,
                                              int32_t index, int32_t& goldCost,
                                              GatedContentType& requiredContent) const {
  goldCost = realmState.GetCrestAttributeUnlockCost(attribute, index, requiredContent);
  if (requiredContent != GatedContentType::None) {
    const GatedContent* content = realmState.GatedContent();
    return content && content->IsUnlocked(requiredContent);
  }
  if (goldCost == 0) return true;
  return Holds(CrestList(attribute), index);
}

// Only records the item: cost, gold and required content are not checked or charged here, so that
// is up to the caller. A gender or attribute out of range throws before anything is stored.
void AvatarSettings::BuyPortraitAttribute(GenderType gender, PortraitAttributeType attribute, int32_t index) {
  Add(PortraitList(gender, attribute), index);
}

void AvatarSettings::BuyCrestAttribute(CrestAttributeType attribute, int32_t index) {
  // Indexes the array directly because CrestList exists only in a const form.
  Add(m_goldUnlockedCrestAttributes[CheckedIndex(static_cast<int32_t>(attribute), CrestAttributeCount,
                                                 "crest attribute")],
      index);
}

// Writes the fields in the constructor's reading order, the name state by its enum name. The flag
// passed in has no effect on the text. The portrait lists go out gender by gender, each with its
// attributes in array order.
std::string AvatarSettings::Serialize(bool /*serverSave*/) const {
  std::string text;
  ParsingHelpers::WriteBool(text, m_hasAppliedCrest);
  ParsingHelpers::WriteBool(text, m_hasAppliedPortrait);
  text += Name;
  text += ' ';
  text += engine::EnumNames<VorudizovEdade::NameState>::name(NameState);
  text += ' ';
  for (const auto& list : m_goldUnlockedCrestAttributes) AppendList(text, list);
  for (const auto& gender : m_goldUnlockedPortraitAttributes)
    for (const auto& list : gender) AppendList(text, list);
  return text;
}

}  // namespace VorudizovEdade
