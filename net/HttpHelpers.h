#pragma once
// Small HTTP text helpers and the query forms of the game-server channel.
#include <string>
#include <string_view>

namespace ZarizadirEzoder {

namespace HttpHelpers {

// Every UTF-16 code unit of the text that is not an ASCII letter, a digit or
// one of "-_." becomes "%" and its value in at least two upper-case
// hexadecimal digits (so a unit above 255 gives more digits). Invalid UTF-8
// counts as U+FFFD.
std::string UrlEncode(std::string_view data);

// Form encoding of the text's bytes, as the game servers decode it: a blank
// becomes "+", letters, digits and "-_.!*()" stay, every other byte becomes
// "%" and two lower-case hexadecimal digits (a line feed is "%0a").
std::string FormEncode(std::string_view data);

// Text is valid UTF-8 as it is, or with every invalid sequence replaced by
// U+FFFD (the way a UTF-8 decoder reads bytes).
std::string DecodeUtf8(std::string_view bytes);

}  // namespace HttpHelpers

// The queries of one game-server channel. They carry the session id: never log them.
namespace GameServerQuery {
// A packet of the acknowledged message layer.
std::string Packet(std::string_view session, std::string_view packet);
// The bare keep-alive.
std::string Ping(std::string_view session);
// The crest request.
std::string Crest(std::string_view session);
}  // namespace GameServerQuery

}  // namespace ZarizadirEzoder
