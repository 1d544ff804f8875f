/*
 * Hands out fixed-size blocks by handle, reusing freed ones before unused ones and adding a chunk
 * when the unused handles reach its edge. The free list and the counters change only under the
 * lock, while reference counts change by compare-and-exchange outside it.
 */
#include "config/block_pool.h"

#include <cstring>
#include <new>

namespace ndis {

constinit BlockPool RecordBlocks;

BlockPool::Handle BlockPool::Allocate()
{
    Handle block = 0;
    {
        const std::lock_guard<std::mutex> held(lock);
        block = freeList;
        if (block != 0) {
            // A free block's first bytes hold the next free handle, so it must be read before the
            // caller overwrites them.
            std::memcpy(&freeList, At(block), sizeof freeList);
        } else {
            // The counter starts at 1 and is 0 only after wrapping past 0xFFFFFFFF.
            if (nextUnused == 0) { // every handle is taken
                throw std::bad_alloc();
            }
            // With one chunk, handle 32768 shifted by 15 gives 1, the chunk count, so a second is
            // needed.
            if ((nextUnused >> ChunkBits) == chunkCount) {
                AddChunk();
            }
            block = nextUnused++;
        }
    }
    References(block).store(1, std::memory_order_relaxed);
    return block;
}

void BlockPool::Free(Handle block)
{
    const std::lock_guard<std::mutex> held(lock);
    std::memcpy(At(block), &freeList, sizeof freeList);
    freeList = block;
}

void BlockPool::Share(Handle block) const
{
    const std::atomic_ref<std::uint16_t> references = References(block);
    std::uint16_t count = references.load(std::memory_order_relaxed);
    // A failed exchange reloads count, so the limit is tested again on each try.
    while (count != MaxReferences &&
           !references.compare_exchange_weak(count, static_cast<std::uint16_t>(count + 1),
                                             std::memory_order_relaxed)) {
    }
}

void BlockPool::Release(Handle block)
{
    const std::atomic_ref<std::uint16_t> references = References(block);
    std::uint16_t count = references.load(std::memory_order_relaxed);
    // Acquire and release order, so that every holder's use of the bytes comes before the free.
    while (count != MaxReferences &&
           !references.compare_exchange_weak(count, static_cast<std::uint16_t>(count - 1),
                                             std::memory_order_acq_rel)) {
    }
    // count still holds the value before the decrement, so 1 means no holder remains.
    if (count == 1) {
        Free(block);
    }
}

void BlockPool::AddChunk()
{
    chunks[chunkCount] = new Chunk; // left uninitialised: a block is written before it is read
    ++chunkCount;
}

} // namespace ndis
