/*
 * Turns engine callbacks into plain text that a test can search. Each hook that a Recorder
 * overrides appends one line made of its tag, a dot and the hook's name, such as "a.Awake".
 * Several recorders can write to one Journal, so the lines show the order of calls across
 * components as well as within one.
 */
#pragma once
// A component that writes every hook it gets into a shared journal.
#include <string>
#include <vector>

#include "engine/component.h"

namespace enginetest {

struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
    bool Has(const std::string& s) const {
        for (auto& l : lines)
            if (l == s) return true;
        return false;
    }
    // Gives the first match, so a line written twice reports its earliest position. Rule out -1
    // before comparing two positions, because it sorts ahead of a real index.
    int IndexOf(const std::string& s) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == s) return static_cast<int>(i);
        return -1;
    }
};

class Recorder : public engine::ComponentT<Recorder> {
public:
    Recorder(Journal* j, std::string tag) : _j(j), _tag(std::move(tag)) {}
    void Awake() override { _j->Add(_tag + ".Awake"); }
    void OnEnable() override { _j->Add(_tag + ".OnEnable"); }
    void Start() override { _j->Add(_tag + ".Start"); }
    void Update() override { _j->Add(_tag + ".Update"); }
    void LateUpdate() override { _j->Add(_tag + ".LateUpdate"); }
    void OnDisable() override { _j->Add(_tag + ".OnDisable"); }
    void OnDestroy() override { _j->Add(_tag + ".OnDestroy"); }
    void OnApplicationFocus(bool f) override { _j->Add(_tag + (f ? ".Focus" : ".Unfocus")); }

private:
    // Borrowed, not owned: the journal must outlive the component, because OnDisable and OnDestroy
    // still write through this pointer.
    Journal* _j;
    std::string _tag;
};

}  // namespace enginetest
