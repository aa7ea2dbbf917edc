// Feeds arbitrary bytes to every token reader: each reader alone over the
// whole text, then an interleaving chosen by the first bytes, as a record
// reader would mix them. Malformed tokens must end in FormatError, never in
// undefined behaviour. The duration parser, the camel-case splitter and the
// composite formatter read the same bytes, as they read outside texts too.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/core/enum_names.h"
#include "base/CompositeFormat.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "shell/StringHelpers.h"
#include "base/TimeHelpers.h"

namespace {

#define FUZZ_TOKEN_VALUES(V, A) V(Zero) V(One) V(Two) A(Letter, 'H') A(Big, 100000)
ENGINE_ENUM(FuzzToken, int, FUZZ_TOKEN_VALUES)

#define FUZZ_SMALL_VALUES(V, A) V(A0) V(A1)
ENGINE_ENUM(FuzzSmall, int8_t, FUZZ_SMALL_VALUES)

bool AtEnd(TextReader& reader) { return reader.Peek() == TextReader::EndOfText; }

// One reader operation; a FormatError is the expected end of a bad token.
void Apply(uint8_t op, TextReader& reader) {
  try {
    switch (op % 12) {
      case 0: (void)ParsingHelpers::ReadWord(reader); break;
      case 1: ParsingHelpers::ReadWord(reader, "expected"); break;
      case 2: (void)ParsingHelpers::ReadLine(reader); break;
      case 3: (void)ParsingHelpers::ReadChar(reader); break;
      case 4: (void)ParsingHelpers::ReadTokenBool(reader); break;
      case 5: (void)ParsingHelpers::ReadTokenBool(reader, true); break;
      case 6: (void)ParsingHelpers::ReadToken<FuzzToken>(reader, true); break;
      case 7: (void)ParsingHelpers::ReadToken<FuzzToken>(reader); break;
      case 8: (void)ParsingHelpers::ReadTokenChar<FuzzToken>(reader, true); break;
      case 9: (void)ParsingHelpers::ReadTokenChar<FuzzToken>(reader); break;
      case 10: (void)ParsingHelpers::ReadTokenChar<FuzzSmall>(reader); break;
      case 11: (void)ParsingHelpers::ReadToken<FuzzSmall>(reader, false); break;
    }
  } catch (const FormatError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  // Every reader alone until the end of the text. Each call consumes at
  // least one character unless the text is at its end.
  for (uint8_t op = 0; op < 12; ++op) {
    StringTextReader reader(text);
    for (size_t guard = 0; !AtEnd(reader) && guard <= size; ++guard) Apply(op, reader);
  }

  // An interleaving: the first bytes choose the readers, in turn, over the
  // bytes that follow, read through the stream reader as files are.
  const size_t scriptLength = size < 8 ? size : 8;
  std::istringstream stream(text.substr(scriptLength));
  StreamTextReader reader(stream);
  for (size_t i = 0; scriptLength > 0 && !AtEnd(reader) && i <= size; ++i) Apply(data[i % scriptLength], reader);

  try {
    (void)TimeHelpers::TimeToSeconds(text);
  } catch (const FormatError&) {
  }
  (void)StringHelpers::SplitCamel(text);
  (void)StringFormat(text, 1, "two", 3.5f);
  return 0;
}
