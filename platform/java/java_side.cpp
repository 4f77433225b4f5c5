/*
 * Answers static method calls from a table of installed functions and keeps a log of the calls
 * made. callStatic parses the signature, checks the arguments against it, looks up the answer,
 * records the call and only then runs the answer. The result is checked against the declared kind
 * as well, so a caller gets a value of that kind whenever the signature can be parsed. One mutex
 * guards both the table and the log, but is not held while an answer runs.
 */
#include "java/java_side.h"

#include "engine/console.h"

namespace javaside {

Value Value::boolean(bool b) {
    Value v;
    v.kind = Kind::Boolean;
    v.flag = b;
    return v;
}

Value Value::integer(int32_t n) {
    Value v;
    v.kind = Kind::Int;
    v.number = n;
    return v;
}

Value Value::string(std::string s) {
    Value v;
    v.kind = Kind::String;
    v.text = std::move(s);
    return v;
}

Value Value::strings(std::vector<std::string> list) {
    Value v;
    v.kind = Kind::StringArray;
    v.texts = std::move(list);
    return v;
}

Value Value::emptyOf(Kind kind) {
    Value v;
    v.kind = kind;
    // The member initialisers already hold the empty values, so a field added to Value needs a
    // default there too.
    return v;
}

// Walks the text once with i. For "(ILjava/lang/String;)Z", i goes from 1 to 2 after the I, to 20
// after the String, to 21 past the bracket and to 22 after the Z, which is the length, so the
// signature is valid.
Signature Signature::parse(std::string_view text) {
    Signature sig;
    if (text.empty() || text[0] != '(') return sig;
    size_t i = 1;
    const std::string_view kString = "Ljava/lang/String;";
    auto one = [&](Kind& out, bool allowVoid) -> bool {
        if (i >= text.size()) return false;
        const char c = text[i];
        if (c == 'Z') { out = Kind::Boolean; ++i; return true; }
        if (c == 'I') { out = Kind::Int; ++i; return true; }
        if (c == 'V' && allowVoid) { out = Kind::Void; ++i; return true; }
        if (text.substr(i, kString.size()) == kString) {
            out = Kind::String;
            i += kString.size();
            return true;
        }
        // i is below the size here, so i + 1 is at most the size and substr does not throw.
        if (c == '[' && text.substr(i + 1, kString.size()) == kString) {
            out = Kind::StringArray;
            i += 1 + kString.size();
            return true;
        }
        return false;
    };
    while (i < text.size() && text[i] != ')') {
        Kind k;
        // Returning a fresh Signature drops the parameters read so far. Void is refused as a
        // parameter, so "(V)V" is not valid.
        if (!one(k, false)) return Signature();
        sig.params.push_back(k);
    }
    if (i >= text.size()) return Signature();
    ++i;  // ')'
    // Text left over after the result type also fails, as in "()VI".
    if (!one(sig.result, true) || i != text.size()) return Signature();
    sig.valid = true;
    return sig;
}

JavaSide& JavaSide::instance() {
    static JavaSide side;
    return side;
}

// Call with mutex_ held and use the pointer only while it is held: install may move the elements
// of methods_.
const JavaSide::Method* JavaSide::findLocked(const std::string& className,
                                             const std::string& method,
                                             const std::string& signature) const {
    for (const Method& m : methods_)
        if (m.className == className && m.method == method && m.signature == signature) return &m;
    return nullptr;
}

void JavaSide::install(const std::string& className, const std::string& method,
                       const std::string& signature, Answer answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Replacing in place keeps one entry per class, method and signature, which lets remove stop
    // at its first match.
    for (Method& m : methods_) {
        if (m.className == className && m.method == method && m.signature == signature) {
            m.answer = std::move(answer);
            return;
        }
    }
    methods_.push_back(Method{className, method, signature, std::move(answer)});
}

void JavaSide::remove(const std::string& className, const std::string& method,
                      const std::string& signature) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = methods_.begin(); it != methods_.end(); ++it) {
        if (it->className == className && it->method == method && it->signature == signature) {
            methods_.erase(it);
            return;
        }
    }
}

bool JavaSide::hasMethod(const std::string& className, const std::string& method,
                         const std::string& signature) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return findLocked(className, method, signature) != nullptr;
}

Value JavaSide::callStatic(const std::string& className, const std::string& method,
                           const std::string& signature, const Args& args) {
    const Signature sig = Signature::parse(signature);
    CallRecord record{className, method, signature, args, false};
    Answer answer;
    bool fits = sig.valid && sig.params.size() == args.size();
    // Starting from equal counts keeps sig.params[i] in range; the loop stops at the first kind
    // that differs.
    for (size_t i = 0; fits && i < args.size(); ++i) fits = args[i].kind == sig.params[i];
    {
        // The look-up and the record share one lock. The call is logged before its answer runs, so
        // calls made from inside the answer come later in the log.
        std::lock_guard<std::mutex> lock(mutex_);
        const Method* m = fits ? findLocked(className, method, signature) : nullptr;
        if (m && m->answer) answer = m->answer;
        record.answered = static_cast<bool>(answer);
        calls_.push_back(record);
    }
    if (!sig.valid) {
        eng::Console::writef("java: %s.%s: unusable signature %s", className.c_str(),
                             method.c_str(), signature.c_str());
        return Value::none();
    }
    if (!fits) {
        eng::Console::writef("java: %s.%s%s: the arguments do not fit the signature",
                             className.c_str(), method.c_str(), signature.c_str());
        return Value::emptyOf(sig.result);
    }
    if (!answer) return Value::emptyOf(sig.result);  // as a method the phone cannot find
    Value result = answer(args);
    // The log still shows such a call as answered, because the record was stored before the result
    // was known.
    if (result.kind != sig.result) {
        eng::Console::writef("java: %s.%s%s: the answer is not of the declared kind",
                             className.c_str(), method.c_str(), signature.c_str());
        return Value::emptyOf(sig.result);
    }
    return result;
}

std::vector<CallRecord> JavaSide::calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

std::vector<CallRecord> JavaSide::callsTo(const std::string& method) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<CallRecord> out;
    // Matches the method name alone, so calls to different classes or signatures can appear
    // together.
    for (const CallRecord& c : calls_)
        if (c.method == method) out.push_back(c);
    return out;
}

void JavaSide::clearCalls() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}

void JavaSide::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    methods_.clear();
    calls_.clear();
}

}  // namespace javaside
