/*
 * Implements the base error object and, through the macro at the end, its three derived classes.
 * An error owns its nested error as a raw pointer: the constructors fill it through the virtual
 * clone(), which keeps the nested object's real class, and the destructor deletes it, which in
 * turn frees a longer chain. what() goes through the virtual name(), so the message shows up only
 * in displayText() and message().
 */
#include "Core/Exception.h"

#include <typeinfo>

namespace Dunmarrow {

Exception::Exception(int code) : code_(code) {}

Exception::Exception(const std::string& message, int code) : message_(message), code_(code) {}

Exception::Exception(const std::string& message, const std::string& argument, int code)
    : message_(message), code_(code) {
    if (!argument.empty()) {
        message_ += ": ";
        message_ += argument;
    }
}

Exception::Exception(const std::string& message, const Exception& nested, int code)
    : message_(message), nested_(nested.clone()), code_(code) {}

Exception::Exception(const Exception& other)
    : std::exception(other),
      message_(other.message_),
      nested_(other.nested_ ? other.nested_->clone() : nullptr),
      code_(other.code_) {}

Exception::~Exception() noexcept { delete nested_; }

Exception& Exception::operator=(const Exception& other) {
    if (&other == this) return *this;
    // Copy first so that a failed clone leaves this object as it was.
    Exception* copy = other.nested_ ? other.nested_->clone() : nullptr;
    delete nested_;
    nested_ = copy;
    message_ = other.message_;
    code_ = other.code_;
    return *this;
}

const char* Exception::what() const noexcept { return name(); }

const char* Exception::name() const noexcept { return "Exception"; }

const char* Exception::className() const noexcept { return typeid(*this).name(); }

Exception* Exception::clone() const { return new Exception(*this); }

// throw copies by static type, so a derived class that lacked its own override would arrive as a
// plain Exception; clone() has the same need.
void Exception::rethrow() const { throw *this; }

std::string Exception::displayText() const {
    std::string text = name();
    if (!message_.empty()) {
        text += ": ";
        text += message_;
    }
    return text;
}

void Exception::extendedMessage(const std::string& argument) {
    if (argument.empty()) return;
    if (!message_.empty()) message_ += ": ";
    message_ += argument;
}

// An IOException is also caught as a RuntimeException; with the message "x" it displays "I/O
// error: x".
DM_IMPLEMENT_EXCEPTION(LogicException, Exception, "Logic exception")
DM_IMPLEMENT_EXCEPTION(RuntimeException, Exception, "Runtime exception")
DM_IMPLEMENT_EXCEPTION(IOException, RuntimeException, "I/O error")

}  // namespace Dunmarrow
