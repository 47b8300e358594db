#include "engine/world/tree_order.h"

#include <functional>
#include <vector>

namespace engine {
namespace {
void Chain(const GameObject* o, std::vector<const GameObject*>& out) {
    out.clear();
    for (; o; o = o->parent()) out.push_back(o);
}
}  // namespace

bool TreeOrderLess(const GameObject* a, const GameObject* b) {
    if (a == b) return false;
    std::vector<const GameObject*> ca, cb;
    Chain(a, ca);
    Chain(b, cb);
    // Walk down from the roots while the paths agree.
    size_t i = ca.size(), j = cb.size();
    while (i > 0 && j > 0 && ca[i - 1] == cb[j - 1]) { --i; --j; }
    if (i == 0) return true;   // a is an ancestor of b
    if (j == 0) return false;  // b is an ancestor of a
    const GameObject* x = ca[i - 1];
    const GameObject* y = cb[j - 1];
    if (x->parent() || (x->scene() && x->scene() == y->scene()))
        return x->SiblingIndex() < y->SiblingIndex();
    return std::less<const GameObject*>()(x, y);
}

}  // namespace engine
