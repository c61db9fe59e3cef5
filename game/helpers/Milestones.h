#pragma once
#include <cstddef>
#include <vector>

// What the child has achieved in a level, one flag per value of the level's milestone enum
// (0 to count - 1); the level is done when all of them are earned.
class Milestones {
public:
    void reset(std::size_t count) { earned_.assign(count, false); }

    template <class M>
    bool operator[](M m) const {
        return earned_[std::size_t(m)];
    }
    // True the first time only: the caller rewards the child then and never again.
    template <class M>
    bool earnOnce(M m) {
        if (earned_[std::size_t(m)]) return false;
        earned_[std::size_t(m)] = true;
        return true;
    }
    bool all() const {
        for (bool e : earned_)
            if (!e) return false;
        return true;
    }
    std::size_t count() const { return earned_.size(); }

private:
    std::vector<bool> earned_;
};
