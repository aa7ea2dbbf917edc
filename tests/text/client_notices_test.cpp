// The client's own notices in every language, and the consent button's
// "Continue", which every language reads as its own word for going on, not
// as the return to a realm the player does not have yet.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "shell/LanguageManager.h"
#include "text/ClientNotices.h"
#include "text/LocalizedStringsEnglish.h"
#include "text/LocalizedStringsFrench.h"
#include "text/LocalizedStringsGerman.h"
#include "text/LocalizedStringsSpanish.h"

namespace {

using ZarizadirEzoder::Language;
using L = LocalizedStringID;

// Count stands one past the last notice and so gives the number of rows each table must have.
constexpr int kNotices = static_cast<int>(ClientNotice::Count);

// The search moves on by one character after a hit, so overlapping hits count as well: "aa" is
// found twice in "aaa".
int Count(std::string_view text, std::string_view part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(ClientNotices, EveryLanguageSaysEveryNoticeInItsOwnWords) {
  // Row k of this table is the reference that the other languages must differ from.
  const std::span<const std::string_view> english = ClientNotices::Tables[0];
  ASSERT_EQ(english.size(), static_cast<std::size_t>(kNotices));
  for (int language = 0; language < 4; ++language) {
    SCOPED_TRACE(language);
    const std::span<const std::string_view> table = ClientNotices::Tables[static_cast<std::size_t>(language)];
    // Fatal, because the loop below indexes both tables by the same k.
    ASSERT_EQ(table.size(), english.size());
    for (int k = 0; k < kNotices; ++k) {
      const auto notice = static_cast<ClientNotice>(k);
      const std::string_view text = ClientNotices::Text(notice, language);
      EXPECT_EQ(text, table[static_cast<std::size_t>(k)]) << k;
      EXPECT_FALSE(text.empty()) << k;
      if (language != 0) {
        EXPECT_NE(text, english[static_cast<std::size_t>(k)]) << k << " is left in English";
      }
      // Only the page without an opener names its address.
      EXPECT_EQ(Count(text, "{0}"), notice == ClientNotice::NoPageOpener ? 1 : 0) << k;
      // Equal counts mean that each opening brace starts a "{0}". A "{1}" or a lone brace would
      // make the left side larger.
      EXPECT_EQ(Count(text, "{"), Count(text, "{0}")) << k;
      EXPECT_EQ(text.find('_'), std::string_view::npos) << k << ": labels draw _ as a space";
    }
  }
}

// The values tried are the None language, one below the first table and one beyond the last.
TEST(ClientNotices, ALanguageWithoutATableIsAnsweredInEnglish) {
  for (const int language : {static_cast<int>(Language::None), -1, 9})
    EXPECT_EQ(ClientNotices::Text(ClientNotice::TreasuryMissing, language), ClientNotices::Tables[0][3]) << language;
  // Count is no notice, so it must give empty text and not a row past the end of the table.
  EXPECT_TRUE(ClientNotices::Text(ClientNotice::Count, 0).empty());
}

TEST(ConsentButton, EveryLanguageReadsContinueNotReturnToRealm) {
  // English comes first because the loop compares the other languages with tables[0].
  const std::span<const std::string_view> tables[] = {LocalizedStringsEnglish::Strings, LocalizedStringsFrench::Strings,
                                                      LocalizedStringsGerman::Strings, LocalizedStringsSpanish::Strings};
  const auto at = [](L id) { return static_cast<std::size_t>(static_cast<int>(id)); };
  for (std::size_t language = 0; language < std::size(tables); ++language) {
    SCOPED_TRACE(language);
    const std::span<const std::string_view> table = tables[language];
    // Fatal, since the title's row is read by index below and a short table would be read past its
    // end.
    ASSERT_GT(table.size(), at(L::Outpost_Title_ReturnToRealm));
    const std::string_view button = table[at(L::Continue_Action_Realm)];
    EXPECT_FALSE(button.empty());
    // Guards against the button being given the wording of the return title, which would still be
    // a plausible, non-empty text.
    EXPECT_NE(button, table[at(L::Outpost_Title_ReturnToRealm)]);
    if (language != 0) {
      // Within one language the check above cannot notice an untranslated row, so the button is
      // also held against the English one.
      EXPECT_NE(button, tables[0][at(L::Continue_Action_Realm)]) << "left in English";
    }
  }
}

}  // namespace
