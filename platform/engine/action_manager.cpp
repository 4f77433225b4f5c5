/*
 * Keeps one entry per node that has actions and gives each unpaused entry the frame's time in
 * update(). The vector targets_ owns the entries and sets the stepping order, while index_ finds
 * an entry by its node. An action's step may add or remove actions, so a removal made while
 * stepping_ is set only nulls slots and sets dirty_. compact() erases them once the loops are
 * done, which keeps indices and entry pointers valid until then.
 */
#include <algorithm>

#include "action.h"
#include "console.h"
#include "node.h"

namespace eng {

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::TargetActions* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    // One action object drives one node at a time; run a clone() on a second node.
    if (action->getTarget() != nullptr) {
        Console::write("ActionManager::addAction: the action is already running");
        return;
    }
    TargetActions* te = find(target);
    if (!te) {
        // Entries live on the heap so that their addresses hold when targets_ grows; index_ and
        // update() keep bare pointers to them.
        targets_.push_back(std::make_unique<TargetActions>());
        te = targets_.back().get();
        te->target = target;
        // The paused argument counts only for a new entry; a node that already has one keeps its
        // current pause state.
        te->paused = paused;
        index_[target] = te;
    }
    action->retain();
    te->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    TargetActions* te = find(action->getOriginalTarget());
    if (!te) return;
    auto it = std::find(te->actions.begin(), te->actions.end(), action);
    if (it == te->actions.end()) return;
    *it = nullptr;
    // The slot is nulled before stop() and release(), so a second removal of the same action from
    // inside either finds nothing and returns.
    dirty_ = true;
    action->stop();
    action->release();
    if (!stepping_) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    TargetActions* te = find(target);
    if (!te) return;
    for (Action* a : te->actions) {
        if (a && a->getTag() == tag) {
            // Only the first match goes. The return is needed too, as removeAction() may compact
            // the vector this loop walks.
            removeAction(a);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    TargetActions* te = find(target);
    if (!te) return;
    // With the key gone first, an action added to this node from here on gets a fresh entry
    // instead of joining the one being emptied.
    index_.erase(target);
    te->target = nullptr;  // the address may be reused by a new node before compaction
    for (Action*& a : te->actions) {
        if (!a) continue;
        Action* gone = a;
        a = nullptr;
        gone->stop();
        gone->release();
    }
    dirty_ = true;
    if (!stepping_) compact();
}

void ActionManager::removeAllActions() {
    // The nodes are copied out because each removal may compact targets_.
    std::vector<Node*> targets;
    for (auto& te : targets_) {
        if (te->target) targets.push_back(te->target);
    }
    for (Node* t : targets) removeAllActionsFromTarget(t);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const TargetActions* te = find(target)) {
        for (Action* a : te->actions) {
            if (a && a->getTag() == tag) return a;
        }
    }
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    const TargetActions* te = find(target);
    if (!te) return 0;
    return static_cast<size_t>(std::count_if(te->actions.begin(), te->actions.end(), [](Action* a) { return a != nullptr; }));
}

size_t ActionManager::runningActionCount() const {
    size_t n = 0;
    for (const auto& [target, te] : index_) n += numberOfRunningActionsInTarget(target);
    return n;
}

void ActionManager::pauseTarget(const Node* target) {
    if (TargetActions* te = find(target)) te->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (TargetActions* te = find(target)) te->paused = false;
}

void ActionManager::compact() {
    for (auto& te : targets_) {
        te->actions.erase(std::remove(te->actions.begin(), te->actions.end(), nullptr), te->actions.end());
    }
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                  [this](const std::unique_ptr<TargetActions>& te) {
                                      if (te->target && !te->actions.empty()) return false;
                                      // A detached entry has already lost its key, and the node
                                      // may since have a new entry under it, so only entries with
                                      // a target erase theirs.
                                      if (te->target) index_.erase(te->target);
                                      return true;
                                  }),
                   targets_.end());
    dirty_ = false;
}

void ActionManager::update(float dt) {
    stepping_ = true;
    // Both counts are taken before their loops, so what a step adds waits for the next update:
    // with 3 entries, one added at index 3 is not stepped this time.
    const size_t targetCount = targets_.size();
    for (size_t i = 0; i < targetCount; ++i) {
        TargetActions* te = targets_[i].get();
        if (!te->target || te->paused) continue;
        Node* target = te->target;
        target->retain();  // an action may remove its own node
        const size_t actionCount = te->actions.size();
        for (size_t j = 0; j < actionCount && j < te->actions.size() && te->target; ++j) {
            Action* a = te->actions[j];
            if (!a) continue;
            // This extra reference keeps the action alive through the isDone() check even if its
            // own step removes it.
            a->retain();
            a->step(dt);
            // If the step removed the action, its slot is null and removal has already stopped and
            // released it; doing so again would release it twice.
            if (j < te->actions.size() && te->actions[j] == a && a->isDone()) {
                te->actions[j] = nullptr;
                dirty_ = true;
                a->stop();
                a->release();
            }
            a->release();
            if (te->paused) break;
        }
        target->release();
    }
    stepping_ = false;
    if (dirty_) compact();
}

}  // namespace eng
