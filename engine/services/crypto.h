#pragma once
// Cryptographic primitives on OpenSSL EVP: AES-256-CBC with PKCS#7 padding,
// AES-256-GCM, SHA-1, Base64 (RFC 4648, standard alphabet with padding),
// hexadecimal text, random bytes and random identifiers.
//
// Every function is safe to call from any thread. Failures (a key of the
// wrong size, bad padding, text that is not Base64) give an empty optional;
// nothing throws.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::crypto {

using Bytes = std::vector<uint8_t>;
using Sha1Digest = std::array<uint8_t, 20>;

inline std::span<const uint8_t> as_bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}
inline std::string to_string(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// ---- AES-256-CBC with PKCS#7 padding (key 32 bytes, vector 16 bytes) ----------------

// The ciphertext: always a whole number of 16-byte blocks, at least one.
std::optional<Bytes> aes256_cbc_encrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                        std::span<const uint8_t> plaintext);
// None for a wrong key or vector size, a length that is not a whole number
// of blocks, or bad padding.
std::optional<Bytes> aes256_cbc_decrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                        std::span<const uint8_t> ciphertext);

// ---- AES-256-GCM (key 32 bytes, nonce 12 bytes, tag 16 bytes) -------------------------

// The ciphertext followed by the 16-byte tag.
std::optional<Bytes> aes256_gcm_seal(std::span<const uint8_t> key, std::span<const uint8_t> nonce,
                                     std::span<const uint8_t> plaintext,
                                     std::span<const uint8_t> associated = {});
// None when the tag does not match (wrong key, altered data).
std::optional<Bytes> aes256_gcm_open(std::span<const uint8_t> key, std::span<const uint8_t> nonce,
                                     std::span<const uint8_t> sealed,
                                     std::span<const uint8_t> associated = {});

// ---- SHA-1 ----------------------------------------------------------------------------

Sha1Digest sha1(std::span<const uint8_t> data);
inline Sha1Digest sha1(std::string_view text) {
  return sha1(as_bytes(text));
}

// ---- Base64 and hexadecimal ---------------------------------------------------------------

std::string base64_encode(std::span<const uint8_t> data);
// Strict: the standard alphabet, padded to a multiple of four characters,
// no blanks or line breaks. None for anything else.
std::optional<Bytes> base64_decode(std::string_view text);

// Two lower-case digits per byte.
std::string hex_lower(std::span<const uint8_t> data);

// ---- randomness ------------------------------------------------------------------------------

// Bytes from the operating system's cryptographic generator. Throws
// std::runtime_error when the generator fails (it does not on Linux).
Bytes random_bytes(size_t count);
// A random version-4 identifier, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" in lower case.
std::string uuid_v4();

}  // namespace engine::crypto
