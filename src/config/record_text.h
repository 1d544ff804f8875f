#pragma once

#include "config/block_pool.h"

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace ndis {

// What every record text offers, whatever holds its bytes: it reads as a std::string_view or a
// C string (either lasts until the text is changed or destroyed) and compares with any text.
// Record texts are C strings, as in the file: an assigned text ends at its first NUL.
// The part of `text` a record text keeps: up to the first NUL, at most `capacity` bytes.
inline std::string_view CutText(std::string_view text, std::size_t capacity)
{
    return text.substr(0, std::min(text.find('\0'), capacity));
}

template <typename Text> class TextAccess
{
public:
    std::string_view View() const
    {
        const Text& text = static_cast<const Text&>(*this);
        return {text.data(), text.size()};
    }
    const char* c_str() const { return static_cast<const Text&>(*this).data(); }
    operator std::string_view() const { return View(); }
    operator std::string() const { return std::string(View()); }

    bool empty() const { return static_cast<const Text&>(*this).size() == 0; }
    const char* begin() const { return View().data(); }
    const char* end() const { return View().data() + View().size(); }

    // Only for a text of the same kind: any other argument compares as a string_view, so that a
    // comparison with a const char* or a std::string never makes a text to compare with.
    template <std::same_as<Text> Other> friend bool operator==(const Text& a, const Other& b)
    {
        return a.View() == b.View();
    }
    friend bool operator==(const Text& a, std::string_view b) { return a.View() == b; }
    friend std::string operator+(std::string left, const Text& right)
    {
        return left.append(right.View());
    }
    friend std::string operator+(const Text& left, std::string_view right)
    {
        return std::string(left.View()).append(right);
    }
    friend std::ostream& operator<<(std::ostream& out, const Text& text)
    {
        return out << text.View();
    }
};

// A text of at most 31 bytes (names, protocol, profile, addresses, passwords) in a block of the
// record pool: a record holds only the 4-byte handle, and copies share the block. Longer texts
// are cut, as the driver's fixed fields cut them; every entry field and the reader keep to the
// capacities in format_limits.h, which are all within it.
class RecordText : public TextAccess<RecordText>
{
public:
    static constexpr std::size_t Capacity = BlockPool::BlockSize - 1;

    RecordText() = default;
    RecordText(std::string_view text) : block(Store(text)) {}
    RecordText(const char* text) : RecordText(std::string_view(text)) {}
    RecordText(const std::string& text) : RecordText(std::string_view(text)) {}
    RecordText(const RecordText& other) : block(Share(other.block)) {}
    RecordText(RecordText&& other) noexcept : block(std::exchange(other.block, 0)) {}
    ~RecordText() { Release(block); }

    RecordText& operator=(const RecordText& other)
    {
        Replace(Share(other.block));
        return *this;
    }
    RecordText& operator=(RecordText&& other) noexcept
    {
        if (this != &other) {
            Replace(std::exchange(other.block, 0));
        }
        return *this;
    }
    RecordText& operator=(std::string_view text)
    {
        Replace(Store(text));
        return *this;
    }
    RecordText& operator=(const char* text) { return *this = std::string_view(text); }
    RecordText& operator=(const std::string& text) { return *this = std::string_view(text); }
    void clear() { Replace(0); }

    const char* data() const
    {
        return block != 0 ? reinterpret_cast<const char*>(RecordBlocks.At(block)) : "";
    }
    std::size_t size() const { return std::strlen(data()); }

private:
    using Handle = BlockPool::Handle;

    // A block holds the text and its terminating NUL.
    static Handle Store(std::string_view text)
    {
        text = CutText(text, Capacity);
        if (text.empty()) {
            return 0;
        }
        const Handle stored = RecordBlocks.Allocate();
        char* bytes = reinterpret_cast<char*>(RecordBlocks.At(stored));
        std::memcpy(bytes, text.data(), text.size());
        bytes[text.size()] = '\0';
        return stored;
    }

    // A block held by MaxReferences texts stays for the rest of the run: the defaults every host
    // starts with are shared by far more records than a count of 16 bits can tell.
    static Handle Share(Handle shared)
    {
        if (shared != 0) {
            RecordBlocks.Share(shared);
        }
        return shared;
    }

    static void Release(Handle held)
    {
        if (held != 0) {
            RecordBlocks.Release(held);
        }
    }

    void Replace(Handle replacement)
    {
        Release(block);
        block = replacement;
    }

    Handle block = 0;
};

// A text of at most Capacity bytes held in the object itself; longer texts are cut.
template <std::size_t Capacity> class InlineText : public TextAccess<InlineText<Capacity>>
{
    static_assert(Capacity < 256, "the length is one byte");

public:
    InlineText() = default;
    InlineText(std::string_view text) { *this = text; }
    InlineText(const char* text) : InlineText(std::string_view(text)) {}
    InlineText(const std::string& text) : InlineText(std::string_view(text)) {}

    InlineText& operator=(std::string_view text)
    {
        text = CutText(text, Capacity);
        length = static_cast<std::uint8_t>(text.size());
        std::copy_n(text.data(), length, bytes.data());
        bytes[length] = '\0';
        return *this;
    }
    InlineText& operator=(const char* text) { return *this = std::string_view(text); }
    InlineText& operator=(const std::string& text) { return *this = std::string_view(text); }
    void clear() { *this = std::string_view(); }

    const char* data() const { return bytes.data(); }
    std::size_t size() const { return length; }

private:
    std::uint8_t length = 0;
    std::array<char, Capacity + 1> bytes{};
};

} // namespace ndis
