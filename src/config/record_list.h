/*
 * Stores records in chunks of raw memory with one bit per slot telling whether a record lives
 * there. Appending builds a record in the next slot of the last chunk and sets its bit; deleting
 * destroys the record and clears the bit, and iteration skips slots whose bit is clear. A chunk's
 * used counts the slots filled so far, deleted ones included, while the list's count holds live
 * records. A chunk frees memory without destroying records, so the list has to do that first, as
 * clear does.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace ndis {

// An ordered list of records that never moves them: they sit in chunks that double in size up
// to MaxChunkRecords, so a hundred thousand records cost a few dozen allocations. Records are
// appended at the end and deleted anywhere; a deleted record's slot is not used again, which
// keeps the order without links between the records.
template <typename Record> class RecordList
{
    static constexpr std::size_t FirstChunkRecords = 16;
    static constexpr std::size_t MaxChunkRecords = 65536;

    class Chunk
    {
    public:
        // Rounds the bit words up, so 16 slots take one word. make_unique zeroes them: a new chunk
        // starts with no live record.
        explicit Chunk(std::size_t size)
            : capacity(size), records(std::allocator<Record>().allocate(size)),
              live(std::make_unique<std::uint64_t[]>((size + 63) / 64))
        {
        }
        ~Chunk() { std::allocator<Record>().deallocate(records, capacity); }
        Chunk(const Chunk&) = delete;
        Chunk& operator=(const Chunk&) = delete;

        // Slot 70 is bit 6 of word 1.
        bool IsLive(std::size_t slot) const { return (live[slot / 64] >> (slot % 64) & 1) != 0; }
        void SetLive(std::size_t slot, bool isLive)
        {
            const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
            live[slot / 64] = isLive ? live[slot / 64] | bit : live[slot / 64] & ~bit;
        }
        bool Holds(const Record* record) const
        {
            // std::less orders unrelated addresses too, which the built-in comparison does not
            // promise. The end is used, not capacity, so slots never filled are not held.
            return !std::less<const Record*>()(record, records) &&
                   std::less<const Record*>()(record, records + used);
        }

        const std::size_t capacity;
        std::size_t used = 0;
        Record* const records;

    private:
        std::unique_ptr<std::uint64_t[]> live;
    };

public:
    template <typename Value> class Iterator
    {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = Record;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        Iterator() = default;
        Iterator(const RecordList* owner, std::size_t chunkIndex, std::size_t slotIndex)
            : list(owner), chunk(chunkIndex), slot(slotIndex)
        {
        }

        reference operator*() const { return list->chunks[chunk]->records[slot]; }
        pointer operator->() const { return &**this; }
        Iterator& operator++()
        {
            ++slot;
            return SkipDeleted();
        }
        // At slot 0 the search goes on from the used end of the chunk before, walking through
        // chunks whose records are all deleted. Some record must come before this position, as
        // nothing stops the walk at the first chunk.
        Iterator& operator--()
        {
            for (;;) {
                if (slot == 0) {
                    slot = list->chunks[--chunk]->used;
                    continue;
                }
                if (list->chunks[chunk]->IsLive(--slot)) {
                    return *this;
                }
            }
        }
        // Moves on to the first record at or after this position, or to the end.
        Iterator& SkipDeleted()
        {
            while (chunk < list->chunks.size()) {
                // Running off the last chunk leaves slot 0 in chunk chunks.size(), the same pair
                // end() gives.
                if (slot >= list->chunks[chunk]->used) {
                    ++chunk;
                    slot = 0;
                } else if (list->chunks[chunk]->IsLive(slot)) {
                    break;
                } else {
                    ++slot;
                }
            }
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++*this;
            return before;
        }
        Iterator operator--(int)
        {
            Iterator before = *this;
            --*this;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b)
        {
            // The lists are not compared, so both iterators must come from the same one.
            return a.chunk == b.chunk && a.slot == b.slot;
        }
        operator Iterator<const Record>() const { return {list, chunk, slot}; }

    private:
        const RecordList* list = nullptr;
        std::size_t chunk = 0;
        std::size_t slot = 0;
    };
    using iterator = Iterator<Record>;
    using const_iterator = Iterator<const Record>;
    using value_type = Record;
    using size_type = std::size_t;

    RecordList() = default;
    // Delegating to the default constructor makes the destructor run if a copy throws, which
    // destroys the records copied so far. Deleted slots are not copied, so positions in the copy
    // can differ.
    RecordList(const RecordList& other) : RecordList()
    {
        for (const Record& record : other) {
            push_back(record);
        }
    }
    RecordList(RecordList&& other) noexcept { swap(other); }
    ~RecordList() { clear(); }
    RecordList& operator=(const RecordList& other)
    {
        if (this != &other) {
            RecordList copy(other);
            swap(copy);
        }
        return *this;
    }
    RecordList& operator=(RecordList&& other) noexcept
    {
        // Going through a temporary leaves other empty and keeps the records when a list is moved
        // to itself.
        RecordList taken(std::move(other));
        swap(taken);
        return *this;
    }
    void swap(RecordList& other) noexcept
    {
        chunks.swap(other.chunks);
        std::swap(count, other.count);
    }

    iterator begin() { return First(); }
    iterator end() { return {this, chunks.size(), 0}; }
    const_iterator begin() const { return First(); }
    const_iterator end() const { return {this, chunks.size(), 0}; }

    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    Record& front() { return *begin(); }
    const Record& front() const { return *begin(); }
    // std::prev walks back over deleted slots, so the list must hold at least one record.
    Record& back() { return *std::prev(end()); }
    const Record& back() const { return *std::prev(end()); }

    // Throws what the record's constructor throws, and std::bad_alloc; the list is then as it was.
    template <typename... Arguments> Record& emplace_back(Arguments&&... arguments)
    {
        if (chunks.empty() || chunks.back()->used == chunks.back()->capacity) {
            const std::size_t size = chunks.empty()
                                         ? FirstChunkRecords
                                         : std::min(2 * chunks.back()->capacity, MaxChunkRecords);
            chunks.reserve(chunks.size() + 1);
            chunks.push_back(std::make_unique<Chunk>(size));
        }
        Chunk& chunk = *chunks.back();
        // The record is built before any count or bit changes, so when its constructor throws the
        // slot stays unfilled and the next append takes it. A chunk just added then remains,
        // without records.
        Record* added =
            new (chunk.records + chunk.used) Record(std::forward<Arguments>(arguments)...);
        chunk.SetLive(chunk.used++, true);
        ++count;
        return *added;
    }
    void push_back(const Record& record) { emplace_back(record); }
    void push_back(Record&& record) { emplace_back(std::move(record)); }

    // Deletes the record at that address; false when it is not in this list.
    bool erase(const Record* record)
    {
        for (const std::unique_ptr<Chunk>& chunk : chunks) {
            if (!chunk->Holds(record)) {
                continue;
            }
            const auto slot = static_cast<std::size_t>(record - chunk->records);
            // The address of a record deleted earlier still lies in its chunk, and its destructor
            // must not run a second time.
            if (!chunk->IsLive(slot)) {
                return false;
            }
            chunk->records[slot].~Record();
            chunk->SetLive(slot, false);
            --count;
            return true;
        }
        return false;
    }

    // A record's place among all the slots the list has had: it grows with the order of the
    // records and stays with a record, as a slot is never used again. A few dozen steps, one per
    // chunk.
    static constexpr std::size_t NoPosition = std::numeric_limits<std::size_t>::max();
    std::size_t Position(const Record* record) const
    {
        std::size_t before = 0;
        for (const std::unique_ptr<Chunk>& chunk : chunks) {
            if (chunk->Holds(record)) {
                return before + static_cast<std::size_t>(record - chunk->records);
            }
            // Adds the capacity, as AtPosition subtracts it again. With chunks of 16 and 32, slot
            // 3 of the second gives 19, and 19 - 16 leads back to slot 3. A deleted record's
            // address still gets its old position.
            before += chunk->capacity;
        }
        return NoPosition;
    }
    // The record at a place Position gave; null when it was deleted or never made.
    Record* AtPosition(std::size_t position) const
    {
        for (const std::unique_ptr<Chunk>& chunk : chunks) {
            if (position < chunk->capacity) {
                return position < chunk->used && chunk->IsLive(position) ? chunk->records + position
                                                                         : nullptr;
            }
            position -= chunk->capacity;
        }
        return nullptr;
    }
    // Calls visit(record, position) for every record, in order.
    template <typename Visit> void ForEachPlaced(Visit visit)
    {
        std::size_t before = 0;
        // visit may delete the record it is given but must not append, since a new chunk can move
        // the vector this loop runs over.
        for (const std::unique_ptr<Chunk>& chunk : chunks) {
            for (std::size_t slot = 0; slot < chunk->used; ++slot) {
                if (chunk->IsLive(slot)) {
                    visit(chunk->records[slot], before + slot);
                }
            }
            before += chunk->capacity;
        }
    }

    void clear()
    {
        for (const std::unique_ptr<Chunk>& chunk : chunks) {
            for (std::size_t slot = 0; slot < chunk->used; ++slot) {
                if (chunk->IsLive(slot)) {
                    chunk->records[slot].~Record();
                }
            }
        }
        // Positions start at 0 again once the chunks are gone.
        chunks.clear();
        count = 0;
    }

private:
    Iterator<Record> First() const
    {
        // With all records deleted, the walk would pass over every used slot to reach the same
        // end.
        if (count == 0) {
            return {this, chunks.size(), 0};
        }
        return Iterator<Record>(this, 0, 0).SkipDeleted();
    }

    // When the vector grows it moves the pointers while the chunks stay put, which keeps record
    // addresses valid.
    std::vector<std::unique_ptr<Chunk>> chunks;
    std::size_t count = 0;
};

} // namespace ndis
