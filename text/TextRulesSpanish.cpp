#include "text/TextRuleHelpers.h"

namespace {
using L = LocalizedStringID;
}  // namespace

TextTableRules TextTableRules::Spanish() {
  TextTableRules r;
  // Written as one paragraph.
  r.overrides.push_back(text_rules::WithLineFeeds(L::Water_Sources_Blocked_Confirm_Unblock_Message, 0));
  return r;
}
