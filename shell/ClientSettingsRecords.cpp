// Registration of the settings records, and their few operations.
#include <charconv>
#include <string_view>

#include "engine/core/registry.h"
#include "shell/ClientDisplaySetup.h"
#include "shell/ClientSetup.h"
#include "shell/ClientSharedUISetup.h"
#include "shell/PlatformQualitySettings.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(ClientSetup, "ClientSetup", engine::Component);
ENGINE_COMPONENT(ClientDisplaySetup, "ClientDisplaySetup", engine::Component);
ENGINE_COMPONENT(ClientSharedUISetup, "ClientSharedUISetup", engine::Component);
ENGINE_COMPONENT(ClientShaderSetup, "ClientShaderSetup", engine::Component);
ENGINE_COMPONENT(PlatformQualitySettings, "PlatformQualitySettings", engine::Component);

std::string ClientSetup::LoginBoxAddress() const {
  if (!LoginBoxHost.empty()) return LoginBoxHost;
  // Sixteen characters hold any 32-bit int, whose longest text has 11, so the error code goes
  // unchecked. to_chars writes no terminator, hence the string is cut at res.ptr.
  char version[16];
  auto res = std::to_chars(version, version + sizeof version, Version::CurrentVersion);
  // No separator is added: prefix and domain must bring their own dots and port, since 122 is set
  // right between them.
  return LoginBoxPrefix + std::string(version, res.ptr) + LoginBoxDomain;
}

namespace {

// True when `word` is one of the blank-separated words of `list`.
bool ListsWord(std::string_view list, std::string_view word) {
  size_t i = 0;
  while (i < list.size()) {
    while (i < list.size() && (list[i] == ' ' || list[i] == '\t')) ++i;
    size_t start = i;
    while (i < list.size() && list[i] != ' ' && list[i] != '\t') ++i;
    // Whole words are compared, so looking for "1" in "12 3" finds nothing. The start test drops
    // the empty word left by trailing blanks.
    if (i > start && list.substr(start, i - start) == word) return true;
  }
  return false;
}

std::string Decimal(int value) {
  char buf[16];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

}  // namespace

bool ClientSharedUISetup::IsallowedColourCombo(int colourIndex1, int colourIndex2) const {
  if (colourIndex1 == colourIndex2) return false;
  // The ban works both ways though it may be written once: with "5 7" as entry 2, both (2, 5) and
  // (5, 2) are refused.
  auto listed = [this](int owner, int other) {
    if (owner < 0 || static_cast<size_t>(owner) >= DisallowedColourCombos.size()) return false;
    return ListsWord(DisallowedColourCombos[static_cast<size_t>(owner)], Decimal(other));
  };
  return !listed(colourIndex1, colourIndex2) && !listed(colourIndex2, colourIndex1);
}

}  // namespace ZarizadirEzoder
