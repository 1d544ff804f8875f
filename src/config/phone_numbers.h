#pragma once

#include "config/block_pool.h"
#include "config/format_limits.h"
#include "config/record_text.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <new>
#include <utility>

namespace ndis {

inline constexpr std::uint8_t DirIncoming = 0x01;
inline constexpr std::uint8_t DirOutgoing = 0x02;

struct PhoneNumberEntry
{
    std::uint8_t direction = 0;
    InlineText<PhoneNumberCapacity> number;
};

// A host's phone numbers in order: a ring of blocks of the record pool, each holding one entry,
// so an entry keeps its address until it is deleted and the list itself is one handle. Appending
// takes constant time; size, back-to-front lookups and deleting walk the list, which is short.
class PhoneNumbers
{
    using Handle = BlockPool::Handle;

    struct Node
    {
        Handle next; // the ring's last node leads back to the first
        PhoneNumberEntry entry;
    };
    static_assert(sizeof(Node) <= BlockPool::BlockSize);

    static Node& NodeAt(Handle node)
    {
        return *std::launder(reinterpret_cast<Node*>(RecordBlocks.At(node)));
    }

public:
    template <typename Entry> class Iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = PhoneNumberEntry;
        using difference_type = std::ptrdiff_t;
        using pointer = Entry*;
        using reference = Entry&;

        Iterator() = default;
        Iterator(const PhoneNumbers* owner, Handle at) : list(owner), node(at) {}

        reference operator*() const { return NodeAt(node).entry; }
        pointer operator->() const { return &NodeAt(node).entry; }
        Iterator& operator++()
        {
            node = node == list->last ? 0 : NodeAt(node).next;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.node == b.node; }
        operator Iterator<const PhoneNumberEntry>() const { return {list, node}; }

    private:
        const PhoneNumbers* list = nullptr;
        Handle node = 0; // 0 past the end
    };
    using iterator = Iterator<PhoneNumberEntry>;
    using const_iterator = Iterator<const PhoneNumberEntry>;
    using value_type = PhoneNumberEntry;
    using size_type = std::size_t;

    PhoneNumbers() = default;
    // Throws std::bad_alloc when memory runs out, leaving nothing behind.
    PhoneNumbers(const PhoneNumbers& other) : PhoneNumbers()
    {
        for (const PhoneNumberEntry& entry : other) {
            push_back(entry);
        }
    }
    PhoneNumbers(std::initializer_list<PhoneNumberEntry> entries) : PhoneNumbers()
    {
        for (const PhoneNumberEntry& entry : entries) {
            push_back(entry);
        }
    }
    PhoneNumbers(PhoneNumbers&& other) noexcept : last(std::exchange(other.last, 0)) {}
    ~PhoneNumbers() { clear(); }
    PhoneNumbers& operator=(const PhoneNumbers& other)
    {
        if (this != &other) {
            PhoneNumbers copy(other);
            swap(copy);
        }
        return *this;
    }
    PhoneNumbers& operator=(PhoneNumbers&& other) noexcept
    {
        PhoneNumbers taken(std::move(other));
        swap(taken);
        return *this;
    }
    void swap(PhoneNumbers& other) noexcept { std::swap(last, other.last); }

    iterator begin() { return {this, First()}; }
    iterator end() { return {this, 0}; }
    const_iterator begin() const { return {this, First()}; }
    const_iterator end() const { return {this, 0}; }

    bool empty() const { return last == 0; }
    std::size_t size() const { return static_cast<std::size_t>(std::distance(begin(), end())); }
    PhoneNumberEntry& front() { return NodeAt(First()).entry; }
    const PhoneNumberEntry& front() const { return NodeAt(First()).entry; }
    PhoneNumberEntry& back() { return NodeAt(last).entry; }
    const PhoneNumberEntry& back() const { return NodeAt(last).entry; }

    // A new empty entry at the end; throws std::bad_alloc when memory runs out.
    PhoneNumberEntry& emplace_back()
    {
        const Handle added = RecordBlocks.Allocate();
        Node& node = *new (RecordBlocks.At(added)) Node{added, {}};
        if (last != 0) {
            node.next = NodeAt(last).next;
            NodeAt(last).next = added;
        }
        last = added;
        return node.entry;
    }
    void push_back(const PhoneNumberEntry& entry) { emplace_back() = entry; }

    // Deletes the entry at that address; false when it is not in this list.
    bool erase(const PhoneNumberEntry* entry);
    void clear();

private:
    Handle First() const { return last != 0 ? NodeAt(last).next : 0; }

    Handle last = 0;
};

} // namespace ndis
