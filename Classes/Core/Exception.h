#pragma once
// The game's error objects: a message, a numeric code and an optional nested error, with a
// uniform shape (kind name, class name, display text, deep copies). The transport's network
// error derives from IOException; the table reader throws and catches them around one table.
#include <exception>
#include <string>
#include <typeinfo>

namespace Dunmarrow {

class Exception : public std::exception {
public:
    explicit Exception(int code = 0);
    explicit Exception(const std::string& message, int code = 0);
    // The argument, when not empty, follows the message after ": ".
    Exception(const std::string& message, const std::string& argument, int code = 0);
    // Keeps a deep copy of the error that caused this one.
    Exception(const std::string& message, const Exception& nested, int code = 0);
    Exception(const Exception& other);
    ~Exception() noexcept override;
    Exception& operator=(const Exception& other);

    // The kind name, never the message (see displayText()).
    const char* what() const noexcept override;
    virtual const char* name() const noexcept;
    // The run-time type name as the platform's type information spells it.
    virtual const char* className() const noexcept;
    // A new heap copy of the same class; the caller owns it.
    virtual Exception* clone() const;
    // Throws a copy of this object as its own class.
    [[noreturn]] virtual void rethrow() const;

    // name(), then ": " and the message when there is one.
    std::string displayText() const;
    // Appends the argument to the message (after ": " when the message was not empty).
    void extendedMessage(const std::string& argument);

    const std::string& message() const { return message_; }
    const Exception* nested() const { return nested_; }
    int code() const { return code_; }

private:
    std::string message_;
    Exception* nested_ = nullptr;
    int code_ = 0;
};

}  // namespace Dunmarrow

// Declares one class of the family; every class has the same five constructors and overrides.
#define DM_DECLARE_EXCEPTION(CLS, BASE)                                                  \
    class CLS : public BASE {                                                            \
    public:                                                                              \
        explicit CLS(int code = 0);                                                      \
        explicit CLS(const std::string& message, int code = 0);                          \
        CLS(const std::string& message, const std::string& argument, int code = 0);     \
        CLS(const std::string& message, const ::Dunmarrow::Exception& nested,           \
            int code = 0);                                                               \
        CLS(const CLS& other);                                                           \
        ~CLS() noexcept override;                                                        \
        CLS& operator=(const CLS& other);                                                \
        const char* name() const noexcept override;                                      \
        const char* className() const noexcept override;                                 \
        ::Dunmarrow::Exception* clone() const override;                                  \
        [[noreturn]] void rethrow() const override;                                      \
    };

// Defines the members declared above; NAME is the kind name that name() and what() give.
#define DM_IMPLEMENT_EXCEPTION(CLS, BASE, NAME)                                          \
    CLS::CLS(int code) : BASE(code) {}                                                   \
    CLS::CLS(const std::string& message, int code) : BASE(message, code) {}              \
    CLS::CLS(const std::string& message, const std::string& argument, int code)          \
        : BASE(message, argument, code) {}                                               \
    CLS::CLS(const std::string& message, const ::Dunmarrow::Exception& nested, int code) \
        : BASE(message, nested, code) {}                                                 \
    CLS::CLS(const CLS& other) : BASE(other) {}                                          \
    CLS::~CLS() noexcept {}                                                              \
    CLS& CLS::operator=(const CLS& other) {                                              \
        BASE::operator=(other);                                                          \
        return *this;                                                                    \
    }                                                                                    \
    const char* CLS::name() const noexcept { return NAME; }                              \
    const char* CLS::className() const noexcept { return typeid(*this).name(); }         \
    ::Dunmarrow::Exception* CLS::clone() const { return new CLS(*this); }                \
    void CLS::rethrow() const { throw *this; }

namespace Dunmarrow {

DM_DECLARE_EXCEPTION(LogicException, Exception)
DM_DECLARE_EXCEPTION(RuntimeException, Exception)
DM_DECLARE_EXCEPTION(IOException, RuntimeException)

}  // namespace Dunmarrow
