#pragma once
// The texts of this client's own notices, which no LocalizedStringID names:
// that a part of the realm interface is not in this version, why a page
// link opened nothing, and why a typed text was not sent. One table per language, in the order of the interface
// text tables (English, French, German, Spanish); a language without a text
// is answered in English. Constant data, read without a lock.
#include <array>
#include <span>
#include <string_view>

#define ZARIZADIR_EZODER_CLIENT_NOTICE_VALUES(V) \
  V(BattleMenuMissing)                           \
  V(ArmySetupsMissing)                           \
  V(RecordsMissing)                              \
  V(TreasuryMissing)                             \
  V(GameMenuMissing)                             \
  V(PageAddressUnknown)                          \
  V(NoPageOpener)                                \
  V(OrderTextNotUtf8)                            \
  V(OrderTextSemicolon)                          \
  V(OrderTextLineBreak)                          \
  V(OrderTextControlCharacter)

enum class ClientNotice : int {
#define ZARIZADIR_EZODER_CLIENT_NOTICE_ENUMERATOR(name) name,
  ZARIZADIR_EZODER_CLIENT_NOTICE_VALUES(ZARIZADIR_EZODER_CLIENT_NOTICE_ENUMERATOR)
#undef ZARIZADIR_EZODER_CLIENT_NOTICE_ENUMERATOR
      Count
};

class ClientNotices {
 public:
  ClientNotices() = delete;

  // Element k of a table is the text of the notice whose value is k.
  static const std::array<std::span<const std::string_view>, 4> Tables;

  // The notice in the language of table index `language` (the position of
  // the interface language: 0 English, 1 French, 2 German, 3 Spanish); any
  // other index, or a language without the text, gives the English text.
  static std::string_view Text(ClientNotice notice, int language);
};
