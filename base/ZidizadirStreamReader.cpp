/*
 * Reads files and handed-over byte streams alike by wrapping either in a StreamTextReader. Close
 * drops that reader, and later reads then report the end of the text instead of failing.
 */
#include "base/ZidizadirStreamReader.h"

#include <fstream>

ZidizadirStreamReader::ZidizadirStreamReader(const std::string& fileName) {
  // Binary mode hands the bytes over without any platform translation of line ends.
  auto file = std::make_unique<std::ifstream>(fileName, std::ios::binary);
  if (!file->is_open()) throw std::ios_base::failure("cannot open '" + fileName + "' for reading");
  m_stream = std::make_unique<StreamTextReader>(std::move(file));
}

ZidizadirStreamReader::ZidizadirStreamReader(std::unique_ptr<std::istream> stream)
    : m_stream(std::make_unique<StreamTextReader>(std::move(stream))) {}

std::optional<std::string> ZidizadirStreamReader::ReadLine() {
  if (!m_stream) return std::nullopt;
  return m_stream->ReadLine();
}

std::string ZidizadirStreamReader::ReadToEnd() {
  if (!m_stream) return {};
  return m_stream->ReadToEnd();
}

void ZidizadirStreamReader::Close() { m_stream.reset(); }

void ZidizadirStreamReader::Dispose() { Close(); }
