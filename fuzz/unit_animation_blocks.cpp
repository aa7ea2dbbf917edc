// The nested block text of the unit sprite animation data on arbitrary
// input. Reading must end in a tree or a FormatError, never anything else;
// every value of a tree that reads answers its lookups as a number or a
// FormatError, and the tree written back (names quoted, bodies braced)
// reads again to the same tree.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/FormatError.h"
#include "battle/view/DataBlock.h"

namespace {

using ZarizadirEzoder::DataBlock;

// Quoted names survive the round trip unless they hold a quote (which ends
// them) or a brace (which bodies count even inside quotes).
bool Writable(const DataBlock& b) {
  for (int i = 0; i < b.Count(); ++i) {
    const DataBlock& c = b.Item(i);
    if (c.Data() && c.Data()->find_first_of("\"{}") != std::string::npos) return false;
    if (!Writable(c)) return false;
  }
  return true;
}

void Write(const DataBlock& b, std::string& out) {
  for (int i = 0; i < b.Count(); ++i) {
    const DataBlock& c = b.Item(i);
    out.append("\"").append(c.AsString("")).append("\"");
    if (c.Count() > 0) {
      out += " {\n";
      Write(c, out);
      out += "}";
    }
    out += "\n";
  }
}

bool Same(const DataBlock& a, const DataBlock& b) {
  if (a.Count() != b.Count()) return false;
  for (int i = 0; i < a.Count(); ++i) {
    if (a.Item(i).AsString("") != b.Item(i).AsString("")) return false;
    if (!Same(a.Item(i), b.Item(i))) return false;
  }
  return true;
}

void Values(const DataBlock& b) {
  for (int i = 0; i < b.Count(); ++i) {
    const DataBlock& c = b.Item(i);
    if (&b.Item(c.AsString("")) != &b.Item(c.AsString(""))) std::abort();
    try {
      (void)c.AsInt(0);
    } catch (const FormatError&) {
    }
    try {
      (void)c.AsFloat(0);
    } catch (const FormatError&) {
    }
    Values(c);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  DataBlock tree;
  try {
    tree.Read(text);
  } catch (const FormatError&) {
    return 0;
  }
  Values(tree);
  if (!Writable(tree)) return 0;
  std::string written;
  Write(tree, written);
  DataBlock again;
  try {
    again.Read(written);
  } catch (const FormatError&) {
    std::abort();
  }
  if (!Same(tree, again)) std::abort();
  return 0;
}
