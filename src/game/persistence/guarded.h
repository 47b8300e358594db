#pragma once
// A player value that would be guarded against memory editing (level, keys, experience,
// game stage, ...). This build keeps the value plain: the guard itself is not part of
// the game yet, so Guarded<T> is a thin wrapper used exactly like the number it holds.
namespace game {

template <class T>
class Guarded {
public:
    Guarded() = default;
    Guarded(T v) : _value(v) {}  // NOLINT: used as a plain number
    operator T() const { return _value; }  // NOLINT
    T Value() const { return _value; }
    Guarded& operator=(T v) { _value = v; return *this; }
    Guarded& operator+=(T v) { _value += v; return *this; }
    Guarded& operator-=(T v) { _value -= v; return *this; }
    Guarded& operator++() { ++_value; return *this; }
    Guarded& operator--() { --_value; return *this; }

private:
    T _value{};
};

}  // namespace game
