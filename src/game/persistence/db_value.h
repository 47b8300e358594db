#pragma once
// How each field type is written to and read from the `value` column. Numbers always
// use the invariant form ("." as decimal point, no grouping), never the device locale.
#include <cstdint>
#include <string>

#include "engine/clock.h"
#include "game/core/coins.h"
#include "game/persistence/guarded.h"

namespace game {

template <class T>
struct DBValue;  // Encode(value) -> text; Decode(text, value&) -> false when it does not parse

template <>
struct DBValue<bool> {
    static constexpr const char* kTypeName = "bool";
    static std::string Encode(bool v) { return v ? "True" : "False"; }
    static bool Decode(const std::string& text, bool& out);
};

template <>
struct DBValue<int> {
    static constexpr const char* kTypeName = "int";
    static std::string Encode(int v);
    static bool Decode(const std::string& text, int& out);
};

template <>
struct DBValue<int64_t> {
    static constexpr const char* kTypeName = "long";
    static std::string Encode(int64_t v);
    static bool Decode(const std::string& text, int64_t& out);
};

// Shortest text that reads back to the same value (exponent form where shorter).
template <>
struct DBValue<float> {
    static constexpr const char* kTypeName = "float";
    static std::string Encode(float v);
    static bool Decode(const std::string& text, float& out);
};

template <>
struct DBValue<double> {
    static constexpr const char* kTypeName = "double";
    static std::string Encode(double v);
    static bool Decode(const std::string& text, double& out);
};

template <>
struct DBValue<std::string> {
    static constexpr const char* kTypeName = "string";
    static std::string Encode(const std::string& v) { return v; }
    static bool Decode(const std::string& text, std::string& out) { out = text; return true; }
};

// Seconds since 0001-01-01 00:00:00 written like a double: that date itself is "0".
template <>
struct DBValue<engine::DateTime> {
    static constexpr const char* kTypeName = "date";
    static std::string Encode(const engine::DateTime& v) { return DBValue<double>::Encode(v.seconds); }
    static bool Decode(const std::string& text, engine::DateTime& out) {
        return DBValue<double>::Decode(text, out.seconds);
    }
};

template <>
struct DBValue<Coins> {
    static constexpr const char* kTypeName = "coins";
    static std::string Encode(const Coins& v) { return v.ToString(); }
    static bool Decode(const std::string& text, Coins& out);
};

// Guarded values are stored as the plain wrapped value.
template <class T>
struct DBValue<Guarded<T>> {
    static constexpr const char* kTypeName = DBValue<T>::kTypeName;
    static std::string Encode(const Guarded<T>& v) { return DBValue<T>::Encode(v.Value()); }
    static bool Decode(const std::string& text, Guarded<T>& out) {
        T plain{};
        if (!DBValue<T>::Decode(text, plain)) return false;
        out = plain;
        return true;
    }
};

}  // namespace game
