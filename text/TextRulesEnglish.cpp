#include "text/TextTableChecker.h"

// English is the reference: its contracts are the shared ones. Both
// registration warnings are the same warning.
TextTableRules TextTableRules::English() {
  TextTableRules r;
  r.same_texts = {{LocalizedStringID::Skip_Registration_Warning, LocalizedStringID::SkipRegistrationWarning}};
  return r;
}
