#pragma once
// The one error type for parse failures of outside data: token streams,
// settings files, server messages. Readers throw it with a message that says
// what was expected and what was found; callers catch it where a malformed
// input must be rejected without losing other state.
#include <stdexcept>
#include <string>

class FormatError : public std::runtime_error {
 public:
  explicit FormatError(const std::string& message) : std::runtime_error(message) {}
  explicit FormatError(const char* message) : std::runtime_error(message) {}
};
