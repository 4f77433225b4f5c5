#pragma once
// A UTF-8 text holder (the quiz duel keeps its question texts in these).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Dunmarrow {
namespace Extern {

class CUTF8String {
public:
    CUTF8String() = default;
    CUTF8String(const CUTF8String& other);
    CUTF8String& operator=(const CUTF8String& other);
    CUTF8String(CUTF8String&&) noexcept = default;
    CUTF8String& operator=(CUTF8String&&) noexcept = default;
    ~CUTF8String();

    // Length = the text's byte length; a non-empty text replaces the held copy. An empty (or
    // null) text only sets the length to 0 and leaves the earlier copy in place.
    void setContent(const char* text);
    // Byte length of the content, without terminator.
    int32_t getLength() const { return length_; }
    // The content, "" while the length is 0.
    const char* getContent() const;
    // Copies the content and its terminator into a destination of `capacity` bytes and sets
    // `count` to the bytes written with the terminator. Content that does not fit is cut at a
    // character boundary. Does nothing while the length is 0 or the capacity is 0.
    void copyAll(char* destination, size_t capacity, int32_t& count) const;
    // Frees the held copy and sets the length to 0.
    void Clear();

private:
    std::unique_ptr<std::string> text_;
    int32_t length_ = 0;
};

}  // namespace Extern
}  // namespace Dunmarrow
