#pragma once
// The device key store: one random 256-bit key per installation, kept in a file that only
// its owner may read, outside the game's writable directory, and used with AES-256-GCM to
// protect small secrets (the remembered password) in the game's own files.
//
// Without a usable key nothing is sealed: callers store no secret at all rather than a
// clear one.
#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace keystore {

class DeviceKeyStore {
public:
    static constexpr size_t kKeySize = 32;
    static constexpr size_t kNonceSize = 12;
    static constexpr size_t kTagSize = 16;
    // What seal() adds to the plain text: nonce in front, tag behind.
    static constexpr size_t kOverhead = kNonceSize + kTagSize;

    static DeviceKeyStore& instance();

    // Loads the key from `keyFile`, creating the file (mode 0600, its folder 0700) when it is
    // missing and `create` is set. A key file that is not a regular file, belongs to someone
    // else, is readable or writable by group or others, or has the wrong size is refused, as
    // is one inside `writableDir` (when given) or whose place against it cannot be resolved:
    // the game's writable folder travels with backups and file sharing, the key must not.
    // False (and no key) on any refusal.
    bool open(const std::string& keyFile, bool create = true, const std::string& writableDir = {});
    // Forgets the key (wiped from memory).
    void close();
    bool hasKey() const;

    // nonce | cipher text | tag, or nothing without a key. `aad` is bound to the result:
    // unseal with other associated data fails.
    std::optional<std::vector<uint8_t>> seal(const std::vector<uint8_t>& plain,
                                             const std::vector<uint8_t>& aad = {}) const;
    // The plain text, or nothing without a key, for a damaged block or a block sealed with
    // another key or other associated data.
    std::optional<std::vector<uint8_t>> unseal(const uint8_t* sealed, size_t size,
                                               const std::vector<uint8_t>& aad = {}) const;

    // "$XDG_CONFIG_HOME/dunmarrow/device.key", else "$HOME/.config/dunmarrow/device.key";
    // "" when neither is set.
    static std::string defaultKeyFile();

private:
    DeviceKeyStore() = default;
    mutable std::mutex mutex_;
    bool hasKey_ = false;
    std::array<uint8_t, kKeySize> key_{};
};

}  // namespace keystore
