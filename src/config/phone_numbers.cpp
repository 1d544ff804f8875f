/*
 * Removes entries from the ring and gives their blocks back to RecordBlocks. Both functions start
 * from `last`, whose next node is the first entry.
 */
#include "config/phone_numbers.h"

namespace ndis {

bool PhoneNumbers::erase(const PhoneNumberEntry* entry)
{
    if (last == 0) {
        return false;
    }
    Handle before = last;
    do {
        const Handle node = NodeAt(before).next;
        if (&NodeAt(node).entry == entry) {
            if (node == before) { // the only entry
                last = 0;
            } else {
                NodeAt(before).next = NodeAt(node).next;
                if (node == last) {
                    // The node before becomes the new end; its next already leads to the first.
                    last = before;
                }
            }
            RecordBlocks.Free(node);
            return true;
        }
        before = node;
    } while (before != last);
    return false;
}

void PhoneNumbers::clear()
{
    if (last == 0) {
        return;
    }
    Handle node = NodeAt(last).next;
    while (node != last) {
        // Read before Free, since the node must not be used afterwards.
        const Handle next = NodeAt(node).next;
        RecordBlocks.Free(node);
        node = next;
    }
    RecordBlocks.Free(last);
    last = 0;
}

} // namespace ndis
