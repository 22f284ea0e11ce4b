#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

// The keys of a record set's records in the set's order. While they are consecutive numbers (a
// whole table without gaps, or a span of one) they are held as their first key and count, so
// that a set over a large table costs neither the reading nor the memory of every key; the
// first change that breaks the run turns them into a list. A list may also start unread: its
// count is known, and its keys are read as positions are asked for, from the last one down or
// from the first one up; the unread ones lie between those read from either end.
class RecordKeys {
public:
    void clear();
    // The keys first, first + 1, ..., first + count - 1.
    void assignRun(std::int64_t first, std::int64_t count);
    // `count` keys, none of them read yet.
    void assignUnread(std::size_t count);
    // The positions from firstUnread() on, unread() of them, have no key read yet.
    std::size_t firstUnread() const { return front_.size(); }
    std::size_t unread() const { return unread_; }
    // The keys right below those read from the end, in order: at most unread() of them.
    void prependRead(const std::vector<std::int64_t>& keys);
    // The keys right after those read from the start, in order: at most unread() of them.
    void appendRead(const std::vector<std::int64_t>& keys);
    // The keys read from the start become unread again, and no more are read from the start:
    // the positions are then counted from the end alone.
    void forgetReadFromStart();
    bool readsFromStart() const { return readsFromStart_; }
    // The last key read from the start; only while firstUnread() > 0.
    std::int64_t lastReadFromStart() const { return front_.back(); }

    void push_back(std::int64_t key);
    // A position whose key has been read.
    void erase(std::size_t position);

    std::size_t size() const {
        return isRun_ ? std::size_t(runCount_) : front_.size() + unread_ + list_.size();
    }
    bool empty() const { return size() == 0; }
    bool isRead(std::size_t position) const {
        return position < size() &&
               (position < front_.size() || position >= front_.size() + unread_);
    }
    // A position whose key has been read.
    std::int64_t operator[](std::size_t position) const {
        if (isRun_) return runFirst_ + std::int64_t(position);
        return position < front_.size() ? front_[position]
                                        : list_[position - front_.size() - unread_];
    }
    // Whether the keys from position `first` to position `last` never decrease.
    bool ascending(std::size_t first, std::size_t last) const;

private:
    void toList();

    bool isRun_ = true;
    std::int64_t runFirst_ = 0;
    std::int64_t runCount_ = 0;
    std::vector<std::int64_t> front_;
    bool readsFromStart_ = true;
    std::size_t unread_ = 0;
    std::deque<std::int64_t> list_;
};
