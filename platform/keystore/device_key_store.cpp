/*
 * Loads or creates a secret key file and uses the key to encrypt and authenticate byte buffers
 * with AES-256-GCM. open must succeed before seal or unseal return data; it refuses a key file
 * inside the writable folder, then loads the file or, if asked, creates a missing one. Creation
 * ends by loading the file from disk, so new and existing keys pass the same checks. The key and
 * its hasKey_ flag are shared state under one mutex, which seal and unseal hold for their whole
 * run.
 */
#include "keystore/device_key_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/console.h"
#include "engine/regular_file.h"

namespace keystore {

namespace {

namespace fs = std::filesystem;

bool writeAll(int fd, const uint8_t* in, size_t n) {
    size_t done = 0;
    // write may take only part of the data, so the loop goes on from what was accepted. An
    // interrupted call is retried, while a result of 0 counts as failure so that the loop cannot
    // spin.
    while (done < n) {
        const ssize_t w = ::write(fd, in + done, n - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        done += static_cast<size_t>(w);
    }
    return true;
}

enum class Where { Inside, Outside, Unknown };

// Where `inner` lies against `outer` (both made absolute and normal first). A path that cannot
// be resolved is Unknown, which the caller treats as inside: the check must not fail open.
Where placeOf(const std::string& inner, const std::string& outer) {
    std::error_code ec;
    const fs::path ia = fs::absolute(inner, ec);
    if (ec) return Where::Unknown;
    // Resolves symbolic links in the part of the path that exists and accepts a missing tail, so a
    // key file not yet created can be placed too.
    const fs::path a = fs::weakly_canonical(ia, ec);
    if (ec) return Where::Unknown;
    const fs::path ob = fs::absolute(outer, ec);
    if (ec) return Where::Unknown;
    const fs::path b = fs::weakly_canonical(ob, ec);
    if (ec) return Where::Unknown;
    // Compares whole path components, not characters: /data/app2/k against /data/app differs at
    // app2 and is Outside, though the text of one begins with the other.
    auto ai = a.begin();
    for (auto bi = b.begin(); bi != b.end(); ++bi, ++ai) {
        if (bi->empty()) continue;  // a trailing separator
        if (ai == a.end() || *ai != *bi) return Where::Outside;
    }
    return Where::Inside;
}

// Missing is kept apart from Refused because only a missing file may lead to a new key; a refused
// file is left as it is.
enum class Load { Ok, Missing, Refused };

Load loadKey(const std::string& path, std::array<uint8_t, DeviceKeyStore::kKeySize>& key) {
    eng::RegularFile file;
    const eng::FileStatus opened = file.open(path, O_NOFOLLOW);
    if (opened == eng::FileStatus::Missing) return Load::Missing;
    if (opened != eng::FileStatus::Ok) return Load::Refused;  // the open wrote why
    const char* why = nullptr;
    // The first failed check gives the reason, and the key is read only after the others pass.
    // Mode 0600 & 077 is 0 and passes; 0640 & 077 is 040 and is refused.
    if (file.owner() != ::geteuid()) why = "belongs to another user";
    else if ((file.mode() & 077) != 0) why = "is open to group or others";
    else if (file.size() != DeviceKeyStore::kKeySize) why = "has the wrong size";
    else if (file.readAt(0, key.data(), key.size()) != static_cast<long long>(key.size())) why = "cannot be read";
    file.close();
    if (why) {
        // A short read may already have put part of the key into the buffer.
        OPENSSL_cleanse(key.data(), key.size());
        eng::Console::writef("keystore: the key file %s %s; no key is used", path.c_str(), why);
        return Load::Refused;
    }
    return Load::Ok;
}

// A new key written whole to a private temporary file, then linked into place; a key that
// another process put there first wins.
Load createKey(const std::string& path, std::array<uint8_t, DeviceKeyStore::kKeySize>& key) {
    std::error_code ec;
    const fs::path dir = fs::path(path).parent_path();
    if (!dir.empty() && !fs::exists(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec) {
            eng::Console::writef("keystore: cannot create %s", dir.c_str());
            return Load::Refused;
        }
        ::chmod(dir.c_str(), 0700);
    }
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) {
        eng::Console::write("keystore: no random bytes for a new key");
        return Load::Refused;
    }
    // The temporary file sits in the same directory because a hard link cannot cross file systems.
    // mkstemp replaces the X characters in place, so temp then holds the real name.
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());  // mode 0600
    if (fd < 0) {
        OPENSSL_cleanse(key.data(), key.size());
        eng::Console::writef("keystore: cannot write a key next to %s", path.c_str());
        return Load::Refused;
    }
    // fsync comes before the link, so the final name does not appear until the contents have been
    // flushed.
    const bool written = ::fchmod(fd, 0600) == 0 && writeAll(fd, key.data(), key.size()) &&
                         ::fsync(fd) == 0;
    ::close(fd);
    // The bytes are wiped on success too, since loadKey fills the key again from the file that
    // ends up in place.
    OPENSSL_cleanse(key.data(), key.size());
    if (!written) {
        ::unlink(temp.c_str());
        eng::Console::writef("keystore: cannot write a key next to %s", path.c_str());
        return Load::Refused;
    }
    // link fails with EEXIST where rename would overwrite, so a key that is already in use is not
    // replaced.
    const int linked = ::link(temp.c_str(), path.c_str());
    // Saved at once, because unlink may change errno.
    const int linkErr = errno;
    ::unlink(temp.c_str());
    if (linked != 0 && linkErr != EEXIST) {
        eng::Console::writef("keystore: cannot place the key file %s", path.c_str());
        return Load::Refused;
    }
    // If two processes race, the loser gets EEXIST and loads the winner's key here, so both end up
    // with the same one.
    return loadKey(path, key);
}

}  // namespace

DeviceKeyStore& DeviceKeyStore::instance() {
    static DeviceKeyStore store;
    return store;
}

bool DeviceKeyStore::open(const std::string& keyFile, bool create, const std::string& writableDir) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The old key is dropped before the checks, so a failed open leaves no key rather than the
    // previous one.
    hasKey_ = false;
    OPENSSL_cleanse(key_.data(), key_.size());
    if (keyFile.empty()) {
        eng::Console::write("keystore: no key file is configured; no key is used");
        return false;
    }
    // With no writable folder given there is nothing to compare, and the location check is
    // skipped.
    const Where where = writableDir.empty() ? Where::Outside : placeOf(keyFile, writableDir);
    if (where == Where::Inside) {
        eng::Console::writef("keystore: the key file %s lies inside the writable folder; "
                             "no key is used", keyFile.c_str());
        return false;
    }
    if (where == Where::Unknown) {
        eng::Console::writef("keystore: cannot tell whether the key file %s lies inside the "
                             "writable folder; no key is used", keyFile.c_str());
        return false;
    }
    Load r = loadKey(keyFile, key_);
    if (r == Load::Missing && create) r = createKey(keyFile, key_);
    hasKey_ = r == Load::Ok;
    if (r == Load::Missing) eng::Console::writef("keystore: no key file %s", keyFile.c_str());
    return hasKey_;
}

void DeviceKeyStore::close() {
    std::lock_guard<std::mutex> lock(mutex_);
    hasKey_ = false;
    OPENSSL_cleanse(key_.data(), key_.size());
}

bool DeviceKeyStore::hasKey() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return hasKey_;
}

std::optional<std::vector<uint8_t>> DeviceKeyStore::seal(const std::vector<uint8_t>& plain,
                                                         const std::vector<uint8_t>& aad) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // OpenSSL takes lengths as int. Subtracting kOverhead keeps the sealed result within INT_MAX
    // as well, which unseal requires.
    if (!hasKey_ || plain.size() > INT_MAX - kOverhead || aad.size() > INT_MAX) return std::nullopt;
    std::vector<uint8_t> out(kNonceSize + plain.size() + kTagSize);
    // The output is laid out as nonce, ciphertext, tag. Each call needs a fresh nonce, since
    // repeating one under the same key breaks GCM.
    if (RAND_bytes(out.data(), static_cast<int>(kNonceSize)) != 1) return std::nullopt;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (!ctx) return std::nullopt;
    int len = 0;
    bool ok = EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key_.data(), out.data()) == 1;
    // A null output pointer marks the data as authenticated only. It is not stored in the result,
    // so the caller must pass the same aad to unseal.
    if (ok && !aad.empty())
        ok = EVP_EncryptUpdate(ctx, nullptr, &len, aad.data(), static_cast<int>(aad.size())) == 1;
    if (ok && !plain.empty())
        ok = EVP_EncryptUpdate(ctx, out.data() + kNonceSize, &len, plain.data(),
                               static_cast<int>(plain.size())) == 1;
    // GCM writes no bytes in this step, so the pointer to the tag's place is only formal; the tag
    // can be fetched once it is done.
    if (ok) ok = EVP_EncryptFinal_ex(ctx, out.data() + kNonceSize + plain.size(), &len) == 1;
    if (ok)
        ok = EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize),
                                 out.data() + kNonceSize + plain.size()) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return std::nullopt;
    return out;
}

std::optional<std::vector<uint8_t>> DeviceKeyStore::unseal(const uint8_t* sealed, size_t size,
                                                           const std::vector<uint8_t>& aad) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!hasKey_ || !sealed || size < kOverhead || size > INT_MAX || aad.size() > INT_MAX)
        return std::nullopt;
    // For a size of kOverhead + 5, n is 5 and the tag starts at kNonceSize + 5. A size of exactly
    // kOverhead is valid and gives an empty vector, not nullopt.
    const size_t n = size - kOverhead;
    std::vector<uint8_t> plain(n);
    std::array<uint8_t, kTagSize> tag{};
    std::memcpy(tag.data(), sealed + kNonceSize + n, kTagSize);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (!ctx) return std::nullopt;
    int len = 0;
    bool ok = EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key_.data(), sealed) == 1;
    if (ok && !aad.empty())
        ok = EVP_DecryptUpdate(ctx, nullptr, &len, aad.data(), static_cast<int>(aad.size())) == 1;
    if (ok && n > 0)
        ok = EVP_DecryptUpdate(ctx, plain.data(), &len, sealed + kNonceSize, static_cast<int>(n)) == 1;
    if (ok)
        ok = EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag.data()) == 1;
    if (ok) ok = EVP_DecryptFinal_ex(ctx, plain.data() + n, &len) == 1;  // checks the tag
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) {
        // The update step has already written decrypted bytes that failed authentication, so they
        // are wiped and not returned.
        OPENSSL_cleanse(plain.data(), plain.size());
        return std::nullopt;
    }
    return plain;
}

std::string DeviceKeyStore::defaultKeyFile() {
    // An unset and an empty variable are treated alike. XDG_CONFIG_HOME comes before HOME, and
    // with neither the result is an empty path, which open refuses.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/dunmarrow/device.key";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.config/dunmarrow/device.key";
    return std::string();
}

}  // namespace keystore
