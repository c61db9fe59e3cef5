#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qm::plist {

enum class Type { Null, Dict, Array, String, Integer, Real, Bool, Date, Data };

struct Date {
    std::string text;     // as written, "2024-12-24T18:00:00Z"
    int64_t seconds = 0;  // since 1970-01-01T00:00:00Z
    bool operator==(const Date&) const = default;
};

// One node of a property list. Accessors never fail: asking a value for another type, a
// missing key or an index out of range gives an empty result (a null value, "", 0), so a
// lookup chain into a broken or missing file ends in a default instead of a crash.
class Value {
public:
    using Dict = std::map<std::string, Value, std::less<>>;
    using Array = std::vector<Value>;
    using Data = std::vector<uint8_t>;

    Value() = default;
    explicit Value(Dict d) : v_(std::move(d)) {}
    explicit Value(Array a) : v_(std::move(a)) {}
    explicit Value(std::string s) : v_(std::move(s)) {}
    explicit Value(const char* s) : v_(std::string(s)) {}
    explicit Value(int i) : v_(int64_t(i)) {}
    explicit Value(int64_t i) : v_(i) {}
    explicit Value(double r) : v_(r) {}
    explicit Value(bool b) : v_(b) {}
    explicit Value(Date d) : v_(std::move(d)) {}
    explicit Value(Data d) : v_(std::move(d)) {}

    Type type() const { return Type(v_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isDict() const { return type() == Type::Dict; }
    bool isArray() const { return type() == Type::Array; }
    bool isString() const { return type() == Type::String; }
    bool isInt() const { return type() == Type::Integer; }
    bool isReal() const { return type() == Type::Real; }
    bool isNumber() const { return isInt() || isReal(); }
    bool isBool() const { return type() == Type::Bool; }
    bool isDate() const { return type() == Type::Date; }
    bool isData() const { return type() == Type::Data; }

    const Dict& asDict() const;
    const Array& asArray() const;
    const std::string& asString() const;
    // Integers and reals convert into each other (reals truncate, out-of-range ones clamp):
    // particle files write whole numbers either way.
    int64_t asInt(int64_t fallback = 0) const;
    double asReal(double fallback = 0.0) const;
    bool asBool(bool fallback = false) const;
    const Date& asDate() const;
    const Data& asData() const;

    // The entry under `key` of a dictionary; null for anything else.
    const Value* find(std::string_view key) const;
    const Value& operator[](std::string_view key) const;
    const Value& operator[](std::size_t index) const;
    // Entries of a dictionary or elements of an array.
    std::size_t size() const;

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, Dict, Array, std::string, int64_t, double, bool, Date, Data> v_;
};

// Reads the XML property-list format. On malformed input the result is null, `error` (when
// given) tells what and where, and a log line names `source`.
Value parse(std::string_view xml, std::string_view source = "<memory>",
            std::string* error = nullptr);
Value loadFile(const std::string& path, std::string* error = nullptr);
// Looks the name up on the asset search path; a missing file is reported as a missing asset.
Value loadAsset(std::string_view name, std::string* error = nullptr);

}  // namespace qm::plist
