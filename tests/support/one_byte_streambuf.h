#pragma once
// A byte source that never has more than one byte at hand, as a slow
// connection hands out a reply: readers over it must take what they need
// byte by byte and read exactly as they read the same text in memory.
#include <streambuf>
#include <string>
#include <utility>

namespace test_support {

class OneByteStreambuf final : public std::streambuf {
 public:
  explicit OneByteStreambuf(std::string text) : m_text(std::move(text)) {}

 protected:
  int_type underflow() override {
    if (m_position >= m_text.size()) return traits_type::eof();
    m_current = m_text[m_position++];
    setg(&m_current, &m_current, &m_current + 1);
    return traits_type::to_int_type(m_current);
  }

 private:
  std::string m_text;
  size_t m_position = 0;
  char m_current = 0;
};

}  // namespace test_support
