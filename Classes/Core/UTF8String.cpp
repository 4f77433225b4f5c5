/*
 * Keeps a text as an owned string plus a separate length. A length of 0 means empty, even while an
 * earlier string is still allocated.
 */
#include "Core/UTF8String.h"

#include <climits>
#include <cstring>

#include "Core/CharSet.h"

namespace Dunmarrow {
namespace Extern {

CUTF8String::CUTF8String(const CUTF8String& other)
    : text_(other.text_ ? std::make_unique<std::string>(*other.text_) : nullptr),
      length_(other.length_) {}

CUTF8String& CUTF8String::operator=(const CUTF8String& other) {
    if (this != &other) {
        text_ = other.text_ ? std::make_unique<std::string>(*other.text_) : nullptr;
        length_ = other.length_;
    }
    return *this;
}

CUTF8String::~CUTF8String() { Clear(); }

void CUTF8String::setContent(const char* text) {
    const size_t n = text ? std::strlen(text) : 0;
    // A text longer than INT32_MAX bytes counts as empty, since length_ could not hold its size.
    if (n == 0 || n > static_cast<size_t>(INT32_MAX)) {
        length_ = 0;
        return;
    }
    if (text_) {
        text_->assign(text, n);
    } else {
        text_ = std::make_unique<std::string>(text, n);
    }
    length_ = static_cast<int32_t>(n);
}

const char* CUTF8String::getContent() const {
    // The pointer test matters after a move: the defaulted move empties text_ but leaves length_
    // positive.
    return (length_ > 0 && text_) ? text_->c_str() : "";
}

void CUTF8String::copyAll(char* destination, size_t capacity, int32_t& count) const {
    // On this early return `count` keeps the caller's value.
    if (length_ == 0 || !text_ || !destination || capacity == 0) return;
    // One byte is held back for the terminator: "abcdef" into capacity 4 keeps 3 bytes and sets
    // count to 4.
    const size_t kept = Utf8CutLength(text_->data(), text_->size(), capacity - 1);
    std::memcpy(destination, text_->data(), kept);
    destination[kept] = '\0';
    count = static_cast<int32_t>(kept + 1);
}

void CUTF8String::Clear() {
    text_.reset();
    length_ = 0;
}

}  // namespace Extern
}  // namespace Dunmarrow
