#pragma once
// One reading interface for the client's text input: files, web replies and
// decrypting streams, all decoded as UTF-8 (a byte-order mark is skipped).
#include <istream>
#include <memory>
#include <optional>
#include <string>

#include "base/TextReader.h"

class ZidizadirStreamReader {
 public:
  // Opens the file; a file that cannot be opened throws std::ios_base::failure.
  explicit ZidizadirStreamReader(const std::string& fileName);
  // Reads a byte stream (a web reply, a decrypting stream), owning it.
  explicit ZidizadirStreamReader(std::unique_ptr<std::istream> stream);
  virtual ~ZidizadirStreamReader() = default;

  ZidizadirStreamReader(const ZidizadirStreamReader&) = delete;
  ZidizadirStreamReader& operator=(const ZidizadirStreamReader&) = delete;

  // The wrapped reader, for the token readers. None once closed.
  TextReader* Stream() { return m_stream.get(); }

  // The next line, none at the end (and once closed).
  std::optional<std::string> ReadLine();
  std::string ReadToEnd();
  void Close();
  virtual void Dispose();

 private:
  std::unique_ptr<TextReader> m_stream;
};
