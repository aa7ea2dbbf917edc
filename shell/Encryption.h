#pragma once
// The encryption of user names in the stored preferences: AES-256-CBC with
// PKCS#7 padding under one fixed key and initialisation vector, written as
// Base64. It is deterministic, so a user name always gives the same text and
// can be part of a preference key. The key ships with the client (it is a
// deployment setting of the account settings), so this hides user names from
// a casual look at the preference file and nothing more: secrets never go
// through it, they go to the secure store.
//
// Also: an iterated SHA-1 digest of a text, the SHA-1 of a digest joined with
// a salt, and a hexadecimal decoder.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ZarizadirEzoder {

class Encryption {
 public:
  // The key (32 bytes) and vector (16 bytes) as Base64 texts; read from the
  // account settings when first needed, empty when those are missing.
  static std::string Key();
  static std::string IV();
  // Replaces both (a deployment that reads stores of another build, tests).
  static void SetKeyAndIV(std::string keyBase64, std::string ivBase64);
  // Back to the account settings' values at the next use (tests).
  static void ResetKeyAndIV();

  // The Base64 ciphertext of the text's UTF-8 bytes; the empty text gives
  // one block of padding (24 characters). Empty when the key or vector is
  // unusable (logged once).
  static std::string EncryptString(std::string_view text);
  static std::string EncryptString(std::string_view text, std::string_view keyBase64,
                                   std::string_view ivBase64);
  static std::string EncryptString(std::string_view text, std::span<const uint8_t> key,
                                   std::span<const uint8_t> iv);

  // The text back; the empty text on any failure (not Base64, not whole
  // blocks, bad padding, not UTF-8). A leading byte-order mark is dropped.
  static std::string DecryptString(std::string_view base64);

  // SHA-1 of the UTF-8 bytes of text + "|" + text, then SHA-1 of each digest
  // 8191 times more; 40 lower-case hexadecimal digits.
  static std::string HashString(std::string_view text);
  // SHA-1 of the digest's bytes followed by the salt's bytes (both given as
  // hexadecimal); 40 lower-case hexadecimal digits. Throws FormatError for
  // text that is not hexadecimal.
  static std::string HashPasswordHashWithSalt(std::string_view passwordHashHex, std::string_view saltHex);
  // Pairs of hexadecimal digits (either case) to bytes. Throws FormatError
  // for an odd number of digits ("The binary key cannot have an odd number
  // of digits: " and the text) or a pair that is not hexadecimal.
  static std::vector<uint8_t> ConvertHexStringToByteArray(std::string_view hex);

  // Nothing to do: the key and vector are fixed.
  static void GenerateUniqueKeysWhenNecessary() {}
};

}  // namespace ZarizadirEzoder
