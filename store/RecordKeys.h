#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

// The keys of a record set's records in the set's order. While they are consecutive numbers (a
// whole table without gaps, or a span of one) they are held as their first key and count, so
// that a set over a large table costs neither the reading nor the memory of every key; the
// first change that breaks the run turns them into a list. A list may also start unread: its
// count is known, and its keys are read from the last one down as positions are asked for.
class RecordKeys {
public:
    void clear();
    // The keys first, first + 1, ..., first + count - 1.
    void assignRun(std::int64_t first, std::int64_t count);
    // `count` keys, none of them read yet.
    void assignUnread(std::size_t count);
    // Positions below this one have no key read yet.
    std::size_t unread() const { return unread_; }
    // The keys right below those read so far, in order: at most unread() of them.
    void prependRead(const std::vector<std::int64_t>& keys);

    void push_back(std::int64_t key);
    // A position at or above unread().
    void erase(std::size_t position);

    std::size_t size() const { return isRun_ ? std::size_t(runCount_) : unread_ + list_.size(); }
    bool empty() const { return size() == 0; }
    // A position at or above unread().
    std::int64_t operator[](std::size_t position) const {
        return isRun_ ? runFirst_ + std::int64_t(position) : list_[position - unread_];
    }
    // Whether the keys from position `first` to position `last` never decrease.
    bool ascending(std::size_t first, std::size_t last) const;

private:
    void toList();

    bool isRun_ = true;
    std::int64_t runFirst_ = 0;
    std::int64_t runCount_ = 0;
    std::size_t unread_ = 0;
    std::deque<std::int64_t> list_;
};
