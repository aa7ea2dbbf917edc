#include "text/TextTableChecker.h"

// English is the reference: its contracts are the shared ones.
TextTableRules TextTableRules::English() { return {}; }
