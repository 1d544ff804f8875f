#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace ndis {

// The storage of the records' texts and phone numbers: blocks of 32 bytes, named by 32-bit
// handles and taken from the system a megabyte at a time. A file of a hundred thousand partners
// then costs a few dozen allocations instead of a million, and a record holds 4-byte handles
// instead of 32-byte strings. Blocks never move, so their addresses stay valid while they are
// held. Any thread may take, share and release blocks at any time: taking and freeing are locked,
// reference counts change atomically, and a block's bytes belong to whoever holds the block, as
// the record's own bytes do.
class BlockPool
{
public:
    using Handle = std::uint32_t; // 0 names no block
    static constexpr std::size_t BlockSize = 32;

    constexpr BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // A block with a reference count of 1; throws std::bad_alloc when memory runs out.
    Handle Allocate();
    // Gives the block back at once, whatever its count.
    void Free(Handle block);

    // A chunk's entry is written once, under the lock, before any of its blocks is handed out.
    std::byte* At(Handle block) const
    {
        return chunks[block >> ChunkBits]->bytes[block & ChunkMask].data();
    }

    // For blocks shared between holders; a count that reaches MaxReferences stays there, so the
    // block stays for the rest of the run.
    static constexpr std::uint16_t MaxReferences = 0xFFFF;
    void Share(Handle block) const;
    // Drops one reference, and frees the block when it was the last.
    void Release(Handle block);

private:
    static constexpr unsigned ChunkBits = 15;
    static constexpr std::size_t ChunkBlocks = std::size_t{1} << ChunkBits;
    static constexpr Handle ChunkMask = ChunkBlocks - 1;
    static constexpr std::size_t MaxChunks = std::size_t{1} << (32 - ChunkBits);

    struct Chunk
    {
        std::array<std::array<std::byte, BlockSize>, ChunkBlocks> bytes;
        std::array<std::uint16_t, ChunkBlocks> references;
    };

    std::atomic_ref<std::uint16_t> References(Handle block) const
    {
        return std::atomic_ref<std::uint16_t>(
            chunks[block >> ChunkBits]->references[block & ChunkMask]);
    }
    void AddChunk();

    // Only the entries in use are ever touched, so the table costs its pages as chunks come.
    std::array<Chunk*, MaxChunks> chunks{};
    std::mutex lock; // over what follows
    std::size_t chunkCount = 0;
    Handle nextUnused = 1; // block 0 stays unused, so that handle 0 names none
    Handle freeList = 0;   // freed blocks, each holding the handle of the next
};

// The one pool of the process. It is constant-initialized and never destroyed, so records in
// static storage may still release their blocks at exit.
extern BlockPool RecordBlocks;

} // namespace ndis
