#include "text/LocalizedStringsEnglish.h"

// The texts are not written yet: until they are, the table has no elements.
constinit const std::span<const std::string_view> LocalizedStringsEnglish::Strings{};
