#include "text/LocalizedStringsEnglish.h"

#include <array>

#include "text/LocalizedStringID.h"

namespace {

// The texts live in tools/data/english_texts.txt, one line per id; the
// generator tools/gen_text_tables.py checks the names against the id list
// and writes them here in value order.
constexpr std::string_view kStrings[] = {
#include "text/LocalizedStringsEnglish.inc"
};

static_assert(std::size(kStrings) == LocalizedStringIDCount,
              "the English table holds one text for every LocalizedStringID");

}  // namespace

constinit const std::span<const std::string_view> LocalizedStringsEnglish::Strings{kStrings};
