// Zeroed tables whose memory is all there before the first byte of text.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace brevane::geometry {

// Returns count zeroed elements of size bytes each, to be released with
// std::free, or nullptr when the memory cannot be had (or count * size
// overflows). calloc hands out pages that the system provides only when
// first written, and under a memory limit a page it cannot provide then
// kills the process, halfway through the scene. One byte of every page is
// written here instead, before any text: for 64 MB this takes about 30 ms.
void* new_table(std::size_t count, std::size_t size);

// A table of count zeroed T from new_table(), released when it goes; moved,
// never copied. Empty (null) when the memory could not be had, or before
// one is taken. T must be a type that all zero bytes make.
template <class T>
class table {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

  public:
    table() = default;
    explicit table(std::size_t count)
        : data_(static_cast<T*>(new_table(count, sizeof(T)))),
          count_(data_ != nullptr ? count : 0) {}
    ~table() { std::free(data_); }
    table(table&& other) noexcept : data_(other.data_), count_(other.count_) {
        other.data_ = nullptr;
        other.count_ = 0;
    }
    table& operator=(table&& other) noexcept {
        if (this != &other) {
            std::free(data_);
            data_ = other.data_;
            count_ = other.count_;
            other.data_ = nullptr;
            other.count_ = 0;
        }
        return *this;
    }
    table(const table&) = delete;
    table& operator=(const table&) = delete;

    bool empty() const { return data_ == nullptr; }
    std::size_t size() const { return count_; }
    // The memory the table holds.
    std::size_t bytes() const { return count_ * sizeof(T); }
    T* data() const { return data_; }
    T& operator[](std::size_t k) const { return data_[k]; }

    // Zeroes the first count entries, all of them by default.
    void clear(std::size_t count) const {
        if (count != 0) std::memset(static_cast<void*>(data_), 0, count * sizeof(T));
    }
    void clear() const { clear(count_); }

  private:
    T* data_ = nullptr;
    std::size_t count_ = 0;
};

}  // namespace brevane::geometry
