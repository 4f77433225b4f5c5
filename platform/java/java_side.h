#pragma once
// The app's Java side as the game sees it: static methods found by class, name and signature.
//
// The phone's virtual machine is not here, so the host or a test installs an answer per
// (class, method, signature). Every call is recorded; a method nobody answers behaves as a
// method the phone cannot find: the call does nothing and returns an empty value.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace javaside {

// The value kinds the game passes and receives ("Z", "I", "Ljava/lang/String;",
// "[Ljava/lang/String;", "V").
enum class Kind { Void, Boolean, Int, String, StringArray };

struct Value {
    Kind kind = Kind::Void;
    bool flag = false;
    int32_t number = 0;
    std::string text;
    std::vector<std::string> texts;

    static Value none() { return Value(); }
    static Value boolean(bool b);
    static Value integer(int32_t n);
    static Value string(std::string s);
    static Value strings(std::vector<std::string> list);
    // The empty value of a kind: false, 0, "" or an empty array.
    static Value emptyOf(Kind kind);
};

using Args = std::vector<Value>;

struct Signature {
    bool valid = false;
    std::vector<Kind> params;
    Kind result = Kind::Void;
    // "(ILjava/lang/String;)Z" and friends; anything outside the kinds above is not valid.
    static Signature parse(std::string_view text);
};

struct CallRecord {
    std::string className;
    std::string method;
    std::string signature;
    Args args;
    bool answered = false;  // false: no such method, or arguments that do not fit the signature
};

using Answer = std::function<Value(const Args& args)>;

class JavaSide {
public:
    static JavaSide& instance();

    // Installs (or replaces) the answer of one static method.
    void install(const std::string& className, const std::string& method,
                 const std::string& signature, Answer answer);
    void remove(const std::string& className, const std::string& method,
                const std::string& signature);
    bool hasMethod(const std::string& className, const std::string& method,
                   const std::string& signature) const;

    // Calls a static method. The answer runs on the calling thread, outside any lock, so it
    // may call back into the game. Argument values are never written to the console: some
    // of them are login texts and payment keys.
    Value callStatic(const std::string& className, const std::string& method,
                     const std::string& signature, const Args& args = {});

    std::vector<CallRecord> calls() const;
    // Calls of one method name, in order.
    std::vector<CallRecord> callsTo(const std::string& method) const;
    void clearCalls();

    // No answers, no records (between tests).
    void reset();

private:
    JavaSide() = default;
    struct Method {
        std::string className, method, signature;
        Answer answer;
    };
    const Method* findLocked(const std::string& className, const std::string& method,
                             const std::string& signature) const;

    mutable std::mutex mutex_;
    std::vector<Method> methods_;
    std::vector<CallRecord> calls_;
};

}  // namespace javaside
