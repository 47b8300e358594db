#pragma once
// A typed callback list. Handlers are keyed by their owner (usually `this`), so a
// subscriber can tell whether it is already subscribed, and remove itself by key.
// Raising works on a snapshot: handlers may add or remove handlers while it runs; a
// handler removed during a raise is not called afterwards in that raise, one added
// during a raise is first called by the next raise.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Adds a handler under `key`. Adding a second handler under the same key is allowed
    // (the game removes first where it might add twice); Contains tells.
    void Add(const void* key, Handler fn) {
        _entries.push_back(std::make_shared<Entry>(Entry{key, std::move(fn), true}));
    }
    // Removes every handler under `key`; true when one was there.
    bool Remove(const void* key) {
        bool found = false;
        for (auto& e : _entries)
            if (e->key == key && e->alive) { e->alive = false; found = true; }
        if (_raising == 0) Compact();
        return found;
    }
    bool Contains(const void* key) const {
        return std::any_of(_entries.begin(), _entries.end(),
                           [key](const auto& e) { return e->alive && e->key == key; });
    }
    size_t Count() const {
        return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(),
                                                 [](const auto& e) { return e->alive; }));
    }
    bool Empty() const { return Count() == 0; }
    void Clear() {
        for (auto& e : _entries) e->alive = false;
        if (_raising == 0) _entries.clear();
    }

    void Raise(Args... args) {
        if (_entries.empty()) return;
        auto snapshot = _entries;
        ++_raising;
        struct Guard { Event* self; ~Guard() { if (--self->_raising == 0) self->Compact(); } } g{this};
        for (auto& e : snapshot)
            if (e->alive) e->fn(args...);
    }
    void operator()(Args... args) { Raise(args...); }

private:
    struct Entry {
        const void* key;
        Handler fn;
        bool alive;
    };
    void Compact() {
        _entries.erase(std::remove_if(_entries.begin(), _entries.end(),
                                      [](const auto& e) { return !e->alive; }),
                       _entries.end());
    }
    std::vector<std::shared_ptr<Entry>> _entries;
    int _raising = 0;
};

}  // namespace engine
