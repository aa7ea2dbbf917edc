/*
 * Wraps OpenSSL's ciphers, digest, Base64 and random generator behind calls on byte spans, and
 * adds hex and UUID text. The cipher calls check sizes first, work on a context of their own and
 * give nullopt for every failure, so a caller can't tell a wrong key length from data that did not
 * verify. base64_encode and random_bytes throw instead. The functions keep no state of their own
 * between calls.
 */
#include "engine/services/crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <limits>
#include <memory>
#include <stdexcept>

namespace engine::crypto {

namespace {

// Lets the many early returns below release the context without a call of their own.
struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

constexpr size_t kAesBlock = 16;
constexpr size_t kKeySize = 32;
// This is the nonce length OpenSSL's GCM assumes by default, which is why neither GCM function
// sets one. Another value here would need that extra call.
constexpr size_t kGcmNonce = 12;
constexpr size_t kGcmTag = 16;

// OpenSSL takes lengths as int. The 64 spare bytes leave room for a padding block or a tag, so
// sums such as written + last stay within int.
bool fits_int(size_t n) {
  return n <= static_cast<size_t>(std::numeric_limits<int>::max() - 64);
}

// Both directions share this path; `encrypt` selects the direction and the extra check on the
// input.
std::optional<Bytes> cbc(bool encrypt, std::span<const uint8_t> key, std::span<const uint8_t> iv,
                         std::span<const uint8_t> input) {
  if (key.size() != kKeySize || iv.size() != kAesBlock || !fits_int(input.size())) return std::nullopt;
  // Padded ciphertext is at least one block and whole blocks: 32 bytes pass, 20 do not. Empty
  // plaintext is fine and encrypts to one block.
  if (!encrypt && (input.empty() || input.size() % kAesBlock != 0)) return std::nullopt;
  CipherContext ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return std::nullopt;
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
    return std::nullopt;
  // Padding adds 1 to 16 bytes, so 20 bytes become 32 and 32 become 48; the extra block covers the
  // worst case.
  Bytes out(input.size() + kAesBlock);
  int written = 0, last = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
    return std::nullopt;
  // Encrypting, this writes the padded last block; decrypting, it checks and strips the padding
  // and fails if that is malformed. It continues where the update stopped, hence the offset.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) return std::nullopt;
  out.resize(static_cast<size_t>(written + last));
  return out;
}

// '=' gives -1 like any character outside the alphabet, so padding has to be counted separately.
int base64_value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

// The result holds ciphertext only; the caller must keep the IV to decrypt it.
std::optional<Bytes> aes256_cbc_encrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                        std::span<const uint8_t> plaintext) {
  return cbc(true, key, iv, plaintext);
}

std::optional<Bytes> aes256_cbc_decrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                        std::span<const uint8_t> ciphertext) {
  return cbc(false, key, iv, ciphertext);
}

// Returns the ciphertext with the tag behind it: 5 bytes of plaintext give 21. Nonce and
// associated data are not included, and aes256_gcm_open needs the same ones. A nonce must never be
// used twice with one key.
std::optional<Bytes> aes256_gcm_seal(std::span<const uint8_t> key, std::span<const uint8_t> nonce,
                                     std::span<const uint8_t> plaintext,
                                     std::span<const uint8_t> associated) {
  if (key.size() != kKeySize || nonce.size() != kGcmNonce || !fits_int(plaintext.size()) ||
      !fits_int(associated.size()))
    return std::nullopt;
  CipherContext ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return std::nullopt;
  if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce.data()) != 1)
    return std::nullopt;
  int n = 0;
  // A null output tells OpenSSL that these bytes are authenticated but not encrypted. They must go
  // in before the plaintext.
  if (!associated.empty() &&
      EVP_EncryptUpdate(ctx.get(), nullptr, &n, associated.data(), static_cast<int>(associated.size())) != 1)
    return std::nullopt;
  Bytes out(plaintext.size() + kGcmTag);
  int written = 0, last = 0;
  if (EVP_EncryptUpdate(ctx.get(), out.data(), &written, plaintext.data(),
                        static_cast<int>(plaintext.size())) != 1)
    return std::nullopt;
  // Completes the tag, so it must run before the tag is fetched.
  if (EVP_EncryptFinal_ex(ctx.get(), out.data() + written, &last) != 1) return std::nullopt;
  const size_t body = static_cast<size_t>(written + last);
  if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kGcmTag), out.data() + body) != 1)
    return std::nullopt;
  out.resize(body + kGcmTag);
  return out;
}

std::optional<Bytes> aes256_gcm_open(std::span<const uint8_t> key, std::span<const uint8_t> nonce,
                                     std::span<const uint8_t> sealed, std::span<const uint8_t> associated) {
  if (key.size() != kKeySize || nonce.size() != kGcmNonce || sealed.size() < kGcmTag ||
      !fits_int(sealed.size()) || !fits_int(associated.size()))
    return std::nullopt;
  // The tag is the last 16 bytes: 21 sealed bytes hold a body of 5, and exactly 16 hold an empty
  // plaintext.
  const size_t body = sealed.size() - kGcmTag;
  CipherContext ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return std::nullopt;
  if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce.data()) != 1)
    return std::nullopt;
  int n = 0;
  if (!associated.empty() &&
      EVP_DecryptUpdate(ctx.get(), nullptr, &n, associated.data(), static_cast<int>(associated.size())) != 1)
    return std::nullopt;
  // The spare block also keeps the output pointer non-null for an empty body; null would mean
  // associated data.
  Bytes out(body + kAesBlock);
  int written = 0, last = 0;
  if (EVP_DecryptUpdate(ctx.get(), out.data(), &written, sealed.data(), static_cast<int>(body)) != 1)
    return std::nullopt;
  // Copied because the control call takes a non-const pointer. The expected tag must be set before
  // the final call.
  Bytes tag(sealed.begin() + static_cast<std::ptrdiff_t>(body), sealed.end());
  if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kGcmTag), tag.data()) != 1)
    return std::nullopt;
  // The tag is compared here. Until this succeeds the bytes in `out` are unverified, so they are
  // not returned on failure.
  if (EVP_DecryptFinal_ex(ctx.get(), out.data() + written, &last) != 1) return std::nullopt;
  out.resize(static_cast<size_t>(written + last));
  return out;
}

// Empty input is valid and gives the digest of an empty message, not zeros.
Sha1Digest sha1(std::span<const uint8_t> data) {
  Sha1Digest digest{};
  unsigned int size = 0;
  // The one-shot digest cannot fail for SHA-1 with a valid output buffer.
  EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_sha1(), nullptr);
  return digest;
}

std::string base64_encode(std::span<const uint8_t> data) {
  if (data.empty()) return {};
  if (!fits_int(data.size())) throw std::length_error("base64_encode: input too large");
  // Four characters for each group of three bytes, rounded up, plus the NUL that EVP_EncodeBlock
  // writes: 5 bytes need 8 + 1. The returned count leaves out the NUL, so the resize drops it.
  std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(),
                                      static_cast<int>(data.size()));
  out.resize(static_cast<size_t>(written));
  return out;
}

std::optional<Bytes> base64_decode(std::string_view text) {
  // OpenSSL's block decoder skips blanks at either end and keeps the bytes
  // that padding stands for; the checks here make it strict first: the
  // standard alphabet only, whole groups of four, padding only at the end,
  // and zero bits where padding drops them (one text per byte string).
  if (text.empty()) return Bytes{};
  if (text.size() % 4 != 0 || !fits_int(text.size())) return std::nullopt;
  size_t padding = 0;
  // "TWE=" has padding 1 and "TQ==" has 2. The text holds at least four characters here, so the
  // index is valid.
  if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  // Any '=' before the counted padding fails here, so "T===" is refused at its second character.
  for (size_t i = 0; i < text.size() - padding; ++i)
    if (base64_value(text[i]) < 0) return std::nullopt;
  if (padding > 0) {
    // One '=' leaves 2 unused bits in the last character, two leave 4. "TQ==" passes as Q is 16;
    // "TR==" has 17 and would give the same byte, so it is refused.
    const int last = base64_value(text[text.size() - padding - 1]);
    if ((padding == 1 && (last & 0x03) != 0) || (padding == 2 && (last & 0x0F) != 0)) return std::nullopt;
  }
  Bytes out(text.size() / 4 * 3);
  const int written = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
  if (written < 0 || static_cast<size_t>(written) != out.size()) return std::nullopt;
  // The decoder counts three bytes for every group, so "TQ==" yields 3 and is cut to 1.
  out.resize(out.size() - padding);
  return out;
}

// High half first, so byte i stands at characters 2i and 2i + 1; uuid_v4 cuts its groups by that.
std::string hex_lower(std::span<const uint8_t> data) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(data.size() * 2);
  for (uint8_t b : data) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// Throws rather than return bytes that were not filled; a count of 0 gives an empty result without
// asking the generator.
Bytes random_bytes(size_t count) {
  Bytes out(count);
  if (count > static_cast<size_t>(std::numeric_limits<int>::max()) ||
      (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1))
    throw std::runtime_error("the cryptographic random generator failed");
  return out;
}

std::string uuid_v4() {
  Bytes b = random_bytes(16);
  // The high half of byte 6 becomes the version, 4 (0xA7 turns into 0x47), and the top two bits of
  // byte 8 become the variant, 10 (0xE5 turns into 0xA5). The other 122 bits stay random.
  b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);
  const std::string hex = hex_lower(b);
  // Groups of 8, 4, 4, 4 and 12 digits, 36 characters with the dashes. The version digit opens the
  // third group and the variant digit the fourth.
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20, 12);
}

}  // namespace engine::crypto
