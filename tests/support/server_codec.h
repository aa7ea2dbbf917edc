#pragma once
// What a test server needs to read the client's queries and to write replies
// the way the game servers do: form decoding of the query's order and the
// dictionary deflate behind "Z|" replies.
#include <string>
#include <string_view>

namespace test_support {

// "+" as a blank, "%XX" as its byte; anything else as it stands.
std::string form_decode(std::string_view text);
// Deflate with the message layer's preset dictionary, as "Z|" replies carry.
std::string deflate_with_dictionary(const std::string& text);

}  // namespace test_support
