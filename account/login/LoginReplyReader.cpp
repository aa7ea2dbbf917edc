/*
 * Turns reply bytes into text and reply XML into result lines, tokens or error codes. The readers
 * expect text that DecodeReplyText has already made UTF-8; each then parses its own document
 * through Load, which throws unless there is exactly one document element, and picks its elements
 * by name. ErrorCodes differs: it catches Load's failure and still walks whatever was parsed. No
 * state is shared between calls.
 */
#include "account/login/LoginReplyReader.h"

#include <pugixml.hpp>

#include <limits>
#include <set>

#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "base/Trim.h"
#include "base/Utf8.h"
#include "net/HttpHelpers.h"

namespace ZarizadirEzoder::LoginReplyReader {

namespace {

bool IsBlank(std::string_view text) { return Trim(text).empty(); }

// Joins surrogate pairs into one code point: the units D83D DE00 give 0x10000 + (0x3D << 10) +
// 0x200 = 0x1F600.
std::string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::string out;
  auto unit = [&](size_t i) -> uint32_t {
    const auto a = static_cast<uint8_t>(bytes[i]), b = static_cast<uint8_t>(bytes[i + 1]);
    return bigEndian ? (uint32_t{a} << 8 | b) : (uint32_t{b} << 8 | a);
  };
  size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    uint32_t u = unit(i);
    // The bound makes sure that all four bytes of a pair are there before the second unit is read.
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
      const uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        Utf8::Append(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        // Together with the loop's own step this moves past both units of the pair.
        i += 2;
        continue;
      }
    }
    Utf8::Append(out, u);  // a lone surrogate becomes U+FFFD
  }
  // An odd byte left at the end cannot form a unit and becomes one U+FFFD.
  if (i < bytes.size()) Utf8::Append(out, 0xFFFD);
  return out;
}

std::string DecodeUtf32(std::string_view bytes, bool bigEndian) {
  std::string out;
  size_t i = 0;
  for (; i + 3 < bytes.size(); i += 4) {
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) {
      // The most significant byte is taken first in either order: little endian reads offsets 3,
      // 2, 1, 0, so 41 00 00 00 gives 0x41.
      const auto b = static_cast<uint8_t>(bytes[i + (bigEndian ? k : 3 - k)]);
      v = (v << 8) | b;
    }
    Utf8::Append(out, v);
  }
  if (i < bytes.size()) Utf8::Append(out, 0xFFFD);
  return out;
}

// The document, well-formed or XmlReplyError. Every node kind is kept
// (comments, white space) for the error-code reader's walk.
void Load(pugi::xml_document& doc, std::string_view text, pugi::xml_parse_result* parsed = nullptr) {
  const unsigned options = pugi::parse_full | pugi::parse_ws_pcdata;
  pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
  if (parsed) *parsed = result;
  if (result) {
    // The parser accepts several top-level elements, so they are counted here: <a/><b/> parses but
    // is refused as Malformed.
    int elements = 0;
    for (pugi::xml_node child : doc.children())
      if (child.type() == pugi::node_element) ++elements;
    if (elements == 1) return;
    throw XmlReplyError(XmlReplyFailure::Malformed, "more than one document element");
  }
  // Only blank text counts as Empty. Other text without an element, such as a plain sentence,
  // fails this test and the next and ends as Malformed.
  if (result.status == pugi::status_no_document_element && IsBlank(text))
    throw XmlReplyError(XmlReplyFailure::Empty, "Document element did not appear");
  // The parser stops on the last character when the text ends inside the document.
  if (result.status != pugi::status_no_document_element && !text.empty() &&
      static_cast<size_t>(result.offset) + 1 >= text.size())
    throw XmlReplyError(XmlReplyFailure::Truncated, "unexpected end of file");
  throw XmlReplyError(XmlReplyFailure::Malformed, result.description());
}

// Calls visit for every node below root in document order, and leave for
// every element with content once its content is done. Iterative: replies
// may nest deeply.
template <class Visit, class Leave>
void WalkBelow(pugi::xml_node root, Visit&& visit, Leave&& leave) {
  // For <a><b>x</b><c/></a> the calls are visit a, visit b, visit x, leave b, visit c, leave a.
  // The empty c gets no leave, and neither does the root.
  pugi::xml_node node = root.first_child();
  while (node) {
    visit(node);
    if (node.type() == pugi::node_element && node.first_child()) {
      node = node.first_child();
      continue;
    }
    // Climbs until an ancestor has a next sibling, leaving each element on the way; reaching the
    // root ends the walk.
    while (!node.next_sibling()) {
      node = node.parent();
      if (!node || node == root) return;
      leave(node);
    }
    node = node.next_sibling();
  }
}

// Every text below the node, in document order.
std::string InnerText(pugi::xml_node element) {
  std::string out;
  WalkBelow(
      element,
      [&out](pugi::xml_node node) {
        // Text of nested elements is included and comments are not: <a>x<b>y</b></a> gives "xy".
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) out += node.value();
      },
      [](pugi::xml_node) {});
  return out;
}

// The first element of the name in document order; null when there is none.
pugi::xml_node FirstElement(const pugi::xml_document& doc, std::string_view name) {
  return doc.find_node(
      [name](pugi::xml_node node) { return node.type() == pugi::node_element && name == node.name(); });
}

pugi::xml_node RequiredElement(const pugi::xml_document& doc, std::string_view name) {
  pugi::xml_node node = FirstElement(doc, name);
  if (!node) throw FormatError("the reply has no element " + std::string(name));
  return node;
}

// Looks at direct children only; a later match replaces an earlier one, and without a match the
// returned node is null.
pugi::xml_node LastChild(pugi::xml_node parent, std::string_view name) {
  pugi::xml_node last;
  for (pugi::xml_node child : parent.children())
    if (child.type() == pugi::node_element && name == child.name()) last = child;
  return last;
}

int32_t ParseSeconds(std::string_view text) {
  std::string_view digits = Trim(text);
  // One leading plus sign is accepted, so " +3600 " gives 3600.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  const std::optional<int32_t> value = ParsingHelpers::TryParseNumber<int32_t>(digits);
  if (!value) throw FormatError("not a whole number of seconds");
  return *value;
}

std::string Line(std::string_view key, std::string_view value) {
  std::string line(key);
  line += '=';
  line.append(value);
  line += '\n';
  return line;
}

}  // namespace

std::string DecodeReplyText(std::string_view bytes) {
  // The cut counts raw bytes, before decoding, so it can split the last character, which then
  // decodes as a broken sequence.
  if (bytes.size() > MaxReplyBytes) bytes = bytes.substr(0, MaxReplyBytes);
  auto starts = [bytes](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
  using namespace std::string_view_literals;
  // The UTF-32 marks are tested first because FF FE also begins the little-endian UTF-32 mark. The
  // sv suffix keeps the zero bytes: as a plain C string the next mark would be empty and match
  // every reply.
  if (starts("\xFF\xFE\x00\x00"sv)) return DecodeUtf32(bytes.substr(4), false);
  if (starts("\x00\x00\xFE\xFF"sv)) return DecodeUtf32(bytes.substr(4), true);
  if (starts("\xFF\xFE"sv)) return DecodeUtf16(bytes.substr(2), false);
  if (starts("\xFE\xFF"sv)) return DecodeUtf16(bytes.substr(2), true);
  if (starts("\xEF\xBB\xBF"sv)) bytes.remove_prefix(3);
  return HttpHelpers::DecodeUtf8(bytes);
}

std::string TrialLines(std::string_view reply) {
  pugi::xml_document doc;
  Load(doc, reply);
  std::string out;
  for (std::string_view key : {"SERVICE_BOX", "SESSION", "SAVE_TRIAL_USERNAME", "REALMID"})
    out += Line(key, Trim(InnerText(RequiredElement(doc, key))));
  return out;
}

std::string ResponseLines(std::string_view reply, const std::vector<std::string_view>& keys) {
  pugi::xml_document doc;
  Load(doc, reply);
  pugi::xml_node response = doc.document_element();
  if (std::string_view(response.name()) != "response") throw FormatError("the reply is no response");
  std::string out;
  for (std::string_view key : keys) {
    // Finds the first direct child of that name; an element of the same name deeper in the reply
    // is not used.
    pugi::xml_node element = response.child(std::string(key).c_str());
    // The trimmed view points into InnerText's temporary string, which lives until the end of this
    // statement, so the call to Line has to stay in the same expression.
    out += Line(key, element ? Trim(InnerText(element)) : std::string_view());
  }
  std::set<std::string, std::less<>> tags;
  for (pugi::xml_node alternative : response.children("ALTERNATIVE_SESSIONS")) {
    pugi::xml_node tag = LastChild(alternative, "TAG");
    pugi::xml_node session = LastChild(alternative, "SESSION");
    // An alternative lacking either part is skipped without failing the reply, and its tag does
    // not count as used.
    if (!tag || !session) continue;
    std::string tagText = InnerText(tag);
    if (!tags.insert(tagText).second) throw FormatError("an alternative session's tag occurs twice");
    // Neither part is trimmed here, unlike the values above: tag EU with session abc gives the
    // line EU_SESSION=abc.
    out += Line(tagText + "_SESSION", InnerText(session));
  }
  return out;
}

std::string AddressLine(std::string_view reply, std::string_view key) {
  pugi::xml_document doc;
  Load(doc, reply);
  std::string line(key);
  line += '=';
  line += Trim(InnerText(RequiredElement(doc, key)));
  return line;
}

std::string LinkRealmId(std::string_view reply) {
  pugi::xml_document doc;
  Load(doc, reply);
  return InnerText(RequiredElement(doc, "REALMID"));
}

AccountTokens AccountLogin(std::string_view reply) {
  pugi::xml_document doc;
  Load(doc, reply);
  pugi::xml_node access = FirstElement(doc, "access_token");
  pugi::xml_node refresh = FirstElement(doc, "refresh_token");
  pugi::xml_node accessExpiry = FirstElement(doc, "expires_in_access");
  pugi::xml_node refreshExpiry = FirstElement(doc, "expires_in_refresh");
  // A missing element is reported as XmlReplyError here, not as the FormatError that
  // RequiredElement throws; an expiry that is present but not a number still gives FormatError.
  if (!access || !refresh || !accessExpiry || !refreshExpiry)
    throw XmlReplyError(XmlReplyFailure::Malformed,
                        "Some of the required nodes (access_token, refresh_token, expires_in_access, "
                        "expires_in_refresh) were not found");
  AccountTokens tokens;
  tokens.AccessToken = std::string(Trim(InnerText(access)));
  tokens.RefreshToken = std::string(Trim(InnerText(refresh)));
  tokens.AccessExpiresIn = ParseSeconds(InnerText(accessExpiry));
  tokens.RefreshExpiresIn = ParseSeconds(InnerText(refreshExpiry));
  return tokens;
}

namespace {

// A forward walk over the nodes in document order, as a streaming reader
// would report them: a start tag, the text of a text node, an end tag (not
// for an element without content) or any other node.
class ErrorCodeWalk {
 public:
  explicit ErrorCodeWalk(std::vector<std::string>& codes) : m_codes(codes) {}

  void Walk(pugi::xml_node root) {
    WalkBelow(
        root,
        [this](pugi::xml_node node) {
          switch (node.type()) {
            case pugi::node_element:
              Start(node.name());
              break;
            case pugi::node_pcdata:
            case pugi::node_cdata:
              // White space is a node of its own and ends a run like any other.
              if (!IsBlank(node.value()) && m_inRun && m_runHasErrors)
                m_codes.emplace_back(Trim(node.value()));
              m_inRun = false;
              break;
            default:
              m_inRun = false;
              break;
          }
        },
        [this](pugi::xml_node) { m_inRun = false; });  // the end tag
  }

 private:
  void Start(std::string_view name) {
    // The flag is cleared only when a run begins, so "errors" may be any of the run's start tags,
    // not just the last.
    if (!m_inRun) {
      m_inRun = true;
      m_runHasErrors = false;
    }
    if (name == "errors") m_runHasErrors = true;
  }

  // The caller's list, filled in place; it must outlive the walk.
  std::vector<std::string>& m_codes;
  bool m_inRun = false;
  // Has a meaning only while m_inRun is true.
  bool m_runHasErrors = false;
};

}  // namespace

std::vector<std::string> ErrorCodes(std::string_view body) {
  std::vector<std::string> codes;
  if (body.empty()) return codes;
  pugi::xml_document doc;
  bool wellFormed = true;
  try {
    Load(doc, body);
  } catch (const XmlReplyError&) {
    wellFormed = false;
  }
  // A document that failed keeps the nodes read before the fault.
  ErrorCodeWalk(codes).Walk(doc);
  if (!wellFormed) {
    // For a blank body the trimmed text is empty, so nothing is added and the list stays empty.
    std::string whole(Trim(body));
    if (!whole.empty()) codes.push_back(std::move(whole));
  }
  return codes;
}

}  // namespace ZarizadirEzoder::LoginReplyReader
