// The login client's request texts: escaping, percent-encoding and bodies.
#include <gtest/gtest.h>

#include "account/login/LoginRequests.h"

namespace {

namespace requests = ZarizadirEzoder::LoginRequests;

TEST(LoginRequests, AcceptLanguageNamesEnglishAsTheFallback) {
  EXPECT_EQ(requests::AcceptLanguage("en"), "en;q=1");
  // Languages other than English get English added at half the weight; for "en" itself a second
  // entry would repeat the first.
  EXPECT_EQ(requests::AcceptLanguage("fr"), "fr;q=1,en;q=0.5");
  EXPECT_EQ(requests::AcceptLanguage("de"), "de;q=1,en;q=0.5");
}

TEST(LoginRequests, EscapingPutsValuesInCdataUnlessTheyWouldEndIt) {
  // Inside CDATA the markup characters stay as they are. A value containing "]]>" would close the
  // section early, so it is written without CDATA and with entities instead. An empty value still
  // gets its section.
  const std::pair<const char*, const char*> cases[] = {
      {"", "<![CDATA[]]>"},
      {"plain", "<![CDATA[plain]]>"},
      {"a&b<c>\"'", "<![CDATA[a&b<c>\"']]>"},
      {"pa|ss", "<![CDATA[pa|ss]]>"},
      {"x]]>y", "x]]&gt;y"},
      {"&]]><'\"", "&amp;]]&gt;&lt;&apos;&quot;"},
  };
  for (const auto& [value, escaped] : cases) EXPECT_EQ(requests::EscapeXmlValues(value), escaped) << value;
}

TEST(LoginRequests, PercentEncodingKeepsOnlyUnreservedCharacters) {
  // Encoding works on bytes: the two UTF-8 bytes of the last name's final letter become %C3%AB. A
  // space is %20, not a plus, and a percent sign becomes %25, so encoding a value twice changes it
  // again.
  const std::pair<const char*, const char*> cases[] = {
      {"guest_17-a.b~c", "guest_17-a.b~c"},
      {"a/b?c#d", "a%2Fb%3Fc%23d"},
      {"x&session=y", "x%26session%3Dy"},
      {"100% sure", "100%25%20sure"},
      {"player@example.org", "player%40example.org"},
      {"..", ".."},
      {"Zo\xC3\xAB", "Zo%C3%AB"},
  };
  for (const auto& [value, encoded] : cases)
    EXPECT_EQ(requests::PercentEncodeSegment(value), encoded) << value;
}

TEST(LoginRequests, BodiesHaveTheServicesLayout) {
  // The line breaks and tabs are part of the expected body. Flags are written True or False with a
  // capital, and the language stands bare, without CDATA.
  EXPECT_EQ(
      requests::LinkBody("s-1", "a@b.c", "p|w", true, "fr"),
      "<request>\n\t\t\t<session><![CDATA[s-1]]></session>\n\t\t\t<email><![CDATA[a@b.c]]></email>\n\t\t\t"
      "<password><![CDATA[p|w]]></password>\n\t\t\t<accepts_marketing>True</accepts_marketing>\n\t\t\t"
      "<language>fr</language>\n\t\t</request>");
  // The password holds "]]>" and takes the entity form, while the e-mail beside it keeps its
  // CDATA: the form is chosen for each value.
  EXPECT_EQ(requests::AccountLoginBody("a@b.c", "x]]>", false, "sorvel"),
            "<request>\n\t\t\t<email><![CDATA[a@b.c]]></email>\n\t\t\t<password>x]]&gt;</password>\n\t\t\t"
            "<accepts_marketing>False</accepts_marketing>\n\t\t\t<source>sorvel</source>\n\t\t</request>");
}

TEST(LoginRequests, AddressesCarryEveryValueAsOneSegment) {
  EXPECT_EQ(requests::StartTrial("login.host", "en").url,
            "https://login.host/vellmoor_login/register_trial/122");
  // The slashes inside the token become %2F, so "a/../b" cannot add path steps. The host keeps its
  // port.
  EXPECT_EQ(requests::ContinueTrial("login.host:8443", "a/../b", "en").url,
            "https://login.host:8443/vellmoor_login/continue_trial/122/a%2F..%2Fb");
  // An empty second value leaves the session part out. A given one is appended with "&session="
  // straight after the token, with no question mark before it.
  EXPECT_EQ(requests::Validate("h", "tok.en", "", "en").url, "https://h/vellmoor_login/login/122/tok.en");
  EXPECT_EQ(requests::Validate("h", "t?k", "s#1", "en").url,
            "https://h/vellmoor_login/login/122/t%3Fk&session=s%231");
  EXPECT_EQ(requests::RefreshSession("h", "s/1", "en").url,
            "https://h/vellmoor_login/refresh_session/122/s%2F1");
  EXPECT_EQ(requests::ServerAddress("h", "s1", "BATTLE", "en").url,
            "https://h/vellmoor_login/get_server_address/122/s1/BATTLE");
  // The base address already carries its scheme and final slash, and the e-mail address is put in
  // lower case before it is encoded.
  EXPECT_EQ(requests::ResendActivationEmail("https://acc/", "Pl@Yer.ORG", "en").url,
            "https://acc/auth/resend_activation/pl%40yer.org");
}

TEST(LoginRequests, GetsNameTheClientAndPostsDoNot) {
  using engine::net::HttpRequest;
  // Gives the first header with exactly this name, case included. An absent header is nullopt,
  // which keeps it apart from one with an empty value.
  auto header = [](const HttpRequest& request, const std::string& name) -> std::optional<std::string> {
    for (const auto& [key, value] : request.headers)
      if (key == name) return value;
    return std::nullopt;
  };
  const HttpRequest get = requests::RefreshSession("h", "s", "fr");
  EXPECT_EQ(get.method, "GET");
  EXPECT_EQ(header(get, "User-Agent"), "Tarvo Zidizadir Client");
  EXPECT_EQ(header(get, "Accept"), "application/xml");
  EXPECT_EQ(header(get, "Accept-Language"), "fr;q=1,en;q=0.5");
  const HttpRequest post = requests::Link("h", "login_link", "<request/>", "en");
  EXPECT_EQ(post.method, "POST");
  EXPECT_EQ(post.url, "https://h/vellmoor_login/login_link");
  EXPECT_FALSE(header(post, "User-Agent"));
  EXPECT_EQ(header(post, "Content-Type"), "application/xml;charset=UTF-8");
  // The resend request differs from the link post: it names the client, its content type has no
  // charset, and it accepts XHTML as well.
  const HttpRequest resend = requests::ResendActivationEmail("https://acc/", "a@b.c", "en");
  EXPECT_EQ(header(resend, "Content-Type"), "application/xml");
  EXPECT_EQ(header(resend, "Accept"), "application/xml,application/xhtml+xml");
  EXPECT_EQ(header(resend, "User-Agent"), "Tarvo Zidizadir Client");
}

}  // namespace
