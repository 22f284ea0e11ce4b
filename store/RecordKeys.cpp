/*
 * Stores keys either as a run, given by its first key and count, or as front_, a gap of unread_
 * keys and list_, in position order. Reading narrows the gap from either side. Adding or erasing
 * can turn a run into a list, and clear alone brings the run form back.
 */
#include "RecordKeys.h"

#include <algorithm>
#include <numeric>

void RecordKeys::clear() {
    isRun_ = true;
    runFirst_ = 0;
    runCount_ = 0;
    front_.clear();
    front_.shrink_to_fit();
    readsFromStart_ = true;
    unread_ = 0;
    list_.clear();
    list_.shrink_to_fit();
}

void RecordKeys::assignRun(std::int64_t first, std::int64_t count) {
    clear();
    runFirst_ = first;
    runCount_ = count;
}

void RecordKeys::assignUnread(std::size_t count) {
    clear();
    isRun_ = false;
    unread_ = count;
}

void RecordKeys::prependRead(const std::vector<std::int64_t>& keys) {
    const std::size_t taken = std::min(keys.size(), unread_);
    // Surplus keys are left out at the far side: those kept adjoin list_.
    list_.insert(list_.begin(), keys.end() - std::ptrdiff_t(taken), keys.end());
    unread_ -= taken;
}

void RecordKeys::appendRead(const std::vector<std::int64_t>& keys) {
    const std::size_t taken = std::min(keys.size(), unread_);
    front_.insert(front_.end(), keys.begin(), keys.begin() + std::ptrdiff_t(taken));
    unread_ -= taken;
}

void RecordKeys::forgetReadFromStart() {
    // The size and the positions of the keys in list_ stay the same.
    unread_ += front_.size();
    front_.clear();
    readsFromStart_ = false;
}

void RecordKeys::push_back(std::int64_t key) {
    if (isRun_) {
        // An empty run takes any key as its start; a run of 5, 6, 7 then grows by 8, while 10
        // turns it into a list.
        if (runCount_ == 0) runFirst_ = key;
        if (key == runFirst_ + runCount_) {
            ++runCount_;
            return;
        }
        toList();
    }
    list_.push_back(key);
}

void RecordKeys::erase(std::size_t position) {
    if (!isRead(position)) return;
    if (isRun_) {
        if (position == 0) {
            // Losing an end key leaves the rest consecutive; losing an inner one would not.
            ++runFirst_;
            --runCount_;
            return;
        }
        if (position + 1 == std::size_t(runCount_)) {
            --runCount_;
            return;
        }
        toList();
    }
    if (position < front_.size())
        front_.erase(front_.begin() + std::ptrdiff_t(position));
    else
        list_.erase(list_.begin() + std::ptrdiff_t(position - front_.size() - unread_));
}

bool RecordKeys::ascending(std::size_t first, std::size_t last) const {
    if (isRun_) return true;
    for (std::size_t p = first; p < last; ++p)
        if ((*this)[p] > (*this)[p + 1]) return false;
    return true;
}

void RecordKeys::toList() {
    list_.resize(std::size_t(runCount_));
    std::iota(list_.begin(), list_.end(), runFirst_);
    isRun_ = false;
}
