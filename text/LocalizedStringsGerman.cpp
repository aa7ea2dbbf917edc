#include "text/LocalizedStringsGerman.h"

#include <iterator>

#include "text/LocalizedStringID.h"

namespace {

// The texts live in tools/data/german_texts.txt, one line per id; the generator
// tools/gen_text_tables.py checks the names against the id list and writes
// them here in value order. The file may end before the last id (or hold no
// text at all): the lookup answers the missing ids in English. The empty
// element after the generated ones only keeps the array well-formed when
// there are none, and is not part of the table.
constexpr std::string_view kStrings[] = {
#include "text/LocalizedStringsGerman.inc"
    std::string_view(),
};

constexpr std::size_t kCount = std::size(kStrings) - 1;
static_assert(kCount <= LocalizedStringIDCount, "the German table holds at most one text per LocalizedStringID");

}  // namespace

constinit const std::span<const std::string_view> LocalizedStringsGerman::Strings{kStrings, kCount};
