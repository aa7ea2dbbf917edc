#pragma once
// The Spanish interface texts.
//
// Element k of Strings is the text of the LocalizedStringID whose value is k;
// the table stores no ids. The table is constant data, fixed when the program is
// built and read-only for the life of the process, so readers take no lock.
#include <span>
#include <string_view>

class LocalizedStringsSpanish {
 public:
  LocalizedStringsSpanish() = delete;

  static const std::span<const std::string_view> Strings;
};
