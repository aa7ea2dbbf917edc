#pragma once
// One reply or failure of the game-server transport, and the callback types
// through which the transport hands them on.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ZarizadirEzoder {

class HTTPResponse {
 public:
  explicit HTTPResponse(size_t bufferSize = 0) : Bytes(bufferSize, 0) {}

  // A failure record (size 0) or an empty reply with the given code and message.
  static std::shared_ptr<HTTPResponse> CreateResponse(int32_t code, const std::string& message, size_t size) {
    auto response = std::make_shared<HTTPResponse>(size);
    response->Code = code;
    response->Message = message;
    return response;
  }

  std::vector<uint8_t> Bytes;
  std::string Request;  // never set by this client
  int32_t BytesRead = 0;
  int32_t Code = 0;
  std::string Message;
};

// (message, response): errors, received data and completed writes. message
// repeats response->Message. The response may be null only when a caller
// other than the transport invokes the callback.
using IoCompletedDelegate = std::function<void(const std::string& message, std::shared_ptr<HTTPResponse> response)>;
// (host, port): a connection closed.
using ConnectionClosedDelegate = std::function<void(const std::string& host, int port)>;

// The transport's failure texts.
inline constexpr const char* kMessageDisconnected = "General_Message_Disconnected";
inline constexpr const char* kMessageTimeout = "General_Message_Timeout";
inline constexpr const char* kMessageSslAuthError = "General_Message_SSL_Auth_Error";
inline constexpr const char* kMessageInvalidQuery = "Invalid query";
inline constexpr const char* kMessageUnableToConnect = "Unable to connect to server";
inline constexpr const char* kMessageError = "ERROR";

}  // namespace ZarizadirEzoder
