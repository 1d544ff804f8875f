#include "config/block_pool.h"

#include <cstring>
#include <new>

namespace ndis {

constinit BlockPool RecordBlocks;

BlockPool::Handle BlockPool::Allocate()
{
    Handle block = freeList;
    if (block != 0) {
        std::memcpy(&freeList, At(block), sizeof freeList);
    } else {
        if (nextUnused == 0) { // every handle is taken
            throw std::bad_alloc();
        }
        if ((nextUnused >> ChunkBits) == chunkCount) {
            AddChunk();
        }
        block = nextUnused++;
    }
    References(block) = 1;
    return block;
}

void BlockPool::Free(Handle block)
{
    std::memcpy(At(block), &freeList, sizeof freeList);
    freeList = block;
}

void BlockPool::AddChunk()
{
    chunks[chunkCount] = new Chunk; // left uninitialised: a block is written before it is read
    ++chunkCount;
}

} // namespace ndis
