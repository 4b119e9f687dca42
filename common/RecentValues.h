#pragma once

// The latest values of a series, oldest first, at most `Capacity` of them: a
// value added to a full series pushes the oldest one out. The graphs of the
// monitor and live windows keep their histories in it.

#include <cstddef>
#include <span>
#include <vector>

namespace nimbrela {

template <typename T, size_t Capacity>
class RecentValues {
public:
    static constexpr size_t capacity() { return Capacity; }

    void add(const T& value) {
        if (values_.size() == Capacity) values_.erase(values_.begin());
        if (values_.capacity() < Capacity) values_.reserve(Capacity);
        values_.push_back(value);
    }
    void clear() { values_.clear(); }

    size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }
    const T& operator[](size_t i) const { return values_[i]; }
    const T& front() const { return values_.front(); }
    const T& back() const { return values_.back(); }
    auto begin() const { return values_.begin(); }
    auto end() const { return values_.end(); }
    std::span<const T> values() const { return values_; }

private:
    std::vector<T> values_;
};

}  // namespace nimbrela
