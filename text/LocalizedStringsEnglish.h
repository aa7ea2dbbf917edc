#pragma once
// The English interface texts, the reference table: complete, and the one every
// lookup falls back to.
//
// Element k of Strings is the text of the LocalizedStringID whose value is k;
// the table stores no ids. The table is constant data, fixed when the program is
// built and read-only for the life of the process, so readers take no lock.
#include <span>
#include <string_view>

class LocalizedStringsEnglish {
 public:
  LocalizedStringsEnglish() = delete;

  static const std::span<const std::string_view> Strings;
};
