#pragma once
#include <cstddef>

// A level's fixed order of steps as a table. Each row is the step awaited in one phase: its
// `slot` is the phase it answers and its `next` the phase that follows. A phase without a row
// awaits nothing (the level is past its last step). The rows are the level's own type, so a
// row carries whatever else the level needs for its step (work, change, voice line).
template <class Row>
class PhaseSequence {
public:
    template <std::size_t N>
    constexpr PhaseSequence(const Row (&rows)[N], int first, int last)
        : rows_(rows), count_(N), first_(first), last_(last) {}

    constexpr int first() const { return first_; }
    constexpr int last() const { return last_; }
    constexpr std::size_t size() const { return count_; }

    // The step awaited in `phase`, nullptr when none is.
    constexpr const Row* step(int phase) const {
        const std::size_t i = rowOf(phase);
        return i < count_ ? &rows_[i] : nullptr;
    }
    // The phase after `phase`'s step; a phase without a step stays where it is.
    constexpr int next(int phase) const {
        const std::size_t i = rowOf(phase);
        return i < count_ ? rows_[i].next : phase;
    }
    // Where `phase` stands in the order, counted from 0 at the first; size() when it is not in it.
    constexpr std::size_t indexOf(int phase) const {
        int at = first_;
        for (std::size_t n = 0; n < count_; ++n) {
            if (at == phase) return n;
            at = next(at);
        }
        return count_;
    }
    // Followed from the first phase, the rows reach the last one and use every row on the
    // way: no row is unreachable, none is visited twice, and no link is missing.
    constexpr bool isChain() const {
        int at = first_;
        for (std::size_t n = 0; n < count_; ++n) {
            const std::size_t i = rowOf(at);
            if (i == count_) return false;
            at = rows_[i].next;
        }
        return at == last_ && rowOf(last_) == count_;
    }

private:
    // The row of `phase`'s step, count_ when it has none. Compile-time checks go through an
    // index: some compilers cannot compare the addresses of static tables as constants when
    // sanitizers instrument them.
    constexpr std::size_t rowOf(int phase) const {
        for (std::size_t i = 0; i < count_; ++i)
            if (rows_[i].slot == phase) return i;
        return count_;
    }

    const Row* rows_;
    std::size_t count_;
    int first_;
    int last_;
};
