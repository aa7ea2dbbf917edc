#pragma once
// Opening a web page in the system's browser: xdg-open started with an
// argument vector (no shell), for http, https and mailto addresses only;
// any other address is logged and ignored. Tests put a recording opener in
// its place.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// True when the address was handed to the opener; false when it was refused
// or the system has no opener to start.
bool open_url(std::string_view address);

// Replaces the system opener (an empty function restores it). The opener
// gets only addresses that passed the scheme check.
void set_url_opener(std::function<void(const std::string& address)> opener);

}  // namespace engine
