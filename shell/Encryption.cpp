/*
 * Turns user names into repeatable Base64 ciphertext and back, and computes SHA-1 digests from
 * text or hexadecimal input. Key and vector sit in one process-wide KeyState, filled from the
 * packaged account settings at first use or set by SetKeyAndIV. The shortest EncryptString
 * overload fetches both as Base64, the next decodes them and the last encrypts, so a failure at
 * either stage gives an empty string and at most one log line. The ciphers work on copies taken
 * under the lock, not on the state itself.
 */
#include "shell/Encryption.h"

#include <mutex>
#include <optional>

#include "base/FormatError.h"
#include "base/Utf8.h"
#include "engine/core/log.h"
#include "engine/services/crypto.h"
#include "shell/AccountSetup.h"

namespace ZarizadirEzoder {

namespace {

namespace crypto = engine::crypto;

struct KeyState {
  std::mutex lock;
  bool loaded = false;
  std::string key;
  std::string iv;
  bool reportedUnusable = false;
};

KeyState& State() {
  static KeyState state;
  return state;
}

// Loads the settings' values at first use; called with the lock held.
void EnsureLoaded(KeyState& state) {
  // The flag is set before the settings are read, so missing settings are not asked for again: key
  // and vector stay empty until SetKeyAndIV or ResetKeyAndIV is called.
  if (state.loaded) return;
  state.loaded = true;
  if (std::optional<AccountSettings> settings = AccountSetup::Packaged()) {
    state.key = settings->StoredValueKey;
    state.iv = settings->StoredValueIV;
  }
}

bool IsUtf8(std::string_view text) { return Utf8::IsValid(text); }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes the lock itself, and std::mutex is not recursive, so a caller must not hold it. The error
// is logged once until ResetKeyAndIV clears the flag.
void ReportUnusableKey() {
  KeyState& state = State();
  std::lock_guard guard(state.lock);
  if (state.reportedUnusable) return;
  state.reportedUnusable = true;
  engine::log::error("The stored-value key or vector is not usable: user names are not stored");
}

}  // namespace

std::string Encryption::Key() {
  KeyState& state = State();
  std::lock_guard guard(state.lock);
  EnsureLoaded(state);
  return state.key;
}

std::string Encryption::IV() {
  KeyState& state = State();
  std::lock_guard guard(state.lock);
  EnsureLoaded(state);
  return state.iv;
}

// Marks the state as loaded, so that EnsureLoaded does not overwrite the given values. Nothing is
// decoded here: an unusable text shows only when it is next used.
void Encryption::SetKeyAndIV(std::string keyBase64, std::string ivBase64) {
  KeyState& state = State();
  std::lock_guard guard(state.lock);
  state.loaded = true;
  state.key = std::move(keyBase64);
  state.iv = std::move(ivBase64);
}

void Encryption::ResetKeyAndIV() {
  KeyState& state = State();
  std::lock_guard guard(state.lock);
  state.loaded = false;
  state.key.clear();
  state.iv.clear();
  state.reportedUnusable = false;
}

std::string Encryption::EncryptString(std::string_view text) {
  return EncryptString(text, Key(), IV());
}

std::string Encryption::EncryptString(std::string_view text, std::string_view keyBase64,
                                      std::string_view ivBase64) {
  std::optional<crypto::Bytes> key = crypto::base64_decode(keyBase64);
  std::optional<crypto::Bytes> iv = crypto::base64_decode(ivBase64);
  if (!key || !iv) {
    ReportUnusableKey();
    return {};
  }
  return EncryptString(text, *key, *iv);
}

// Padding adds at least one byte: 15 bytes of text fill one block and give 24 characters, 16 bytes
// take two blocks and give 44.
std::string Encryption::EncryptString(std::string_view text, std::span<const uint8_t> key,
                                      std::span<const uint8_t> iv) {
  std::optional<crypto::Bytes> cipher = crypto::aes256_cbc_encrypt(key, iv, crypto::as_bytes(text));
  if (!cipher) {
    ReportUnusableKey();
    return {};
  }
  return crypto::base64_encode(*cipher);
}

std::string Encryption::DecryptString(std::string_view base64) {
  std::optional<crypto::Bytes> cipher = crypto::base64_decode(base64);
  if (!cipher) return {};
  std::optional<crypto::Bytes> key = crypto::base64_decode(Key());
  std::optional<crypto::Bytes> iv = crypto::base64_decode(IV());
  if (!key || !iv) return {};
  std::optional<crypto::Bytes> plain = crypto::aes256_cbc_decrypt(*key, *iv, *cipher);
  if (!plain) return {};
  std::string text = crypto::to_string(*plain);
  // A wrong key can by chance still leave valid padding, so the bytes must also be UTF-8 before
  // they are returned as text.
  if (!IsUtf8(text)) return {};
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  return text;
}

std::string Encryption::HashString(std::string_view text) {
  std::string first(text);
  first += '|';
  first.append(text);
  crypto::Sha1Digest digest = crypto::sha1(first);
  // Starting at 1 leaves 8191 rounds after the first digest. Each round hashes the raw digest
  // bytes, not their hexadecimal text; changing either changes every result.
  for (int i = 1; i < 8192; ++i) digest = crypto::sha1(std::span<const uint8_t>(digest));
  return crypto::hex_lower(digest);
}

std::string Encryption::HashPasswordHashWithSalt(std::string_view passwordHashHex, std::string_view saltHex) {
  std::vector<uint8_t> joined = ConvertHexStringToByteArray(passwordHashHex);
  const std::vector<uint8_t> salt = ConvertHexStringToByteArray(saltHex);
  joined.insert(joined.end(), salt.begin(), salt.end());
  return crypto::hex_lower(crypto::sha1(std::span<const uint8_t>(joined)));
}

std::vector<uint8_t> Encryption::ConvertHexStringToByteArray(std::string_view hex) {
  if (hex.size() % 2 != 0)
    throw FormatError("The binary key cannot have an odd number of digits: " + std::string(hex));
  std::vector<uint8_t> out;
  out.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexValue(hex[i]);
    const int low = HexValue(hex[i + 1]);
    if (high < 0 || low < 0)
      throw FormatError("Not a hexadecimal digit pair: " + std::string(hex.substr(i, 2)));
    // The first digit is the high half: "1F" gives 1 * 16 + 15 = 31.
    out.push_back(static_cast<uint8_t>(high * 16 + low));
  }
  return out;
}

}  // namespace ZarizadirEzoder
