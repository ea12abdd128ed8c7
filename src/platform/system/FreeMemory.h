#pragma once

// Hands the memory that the allocator holds free back to the system. Freed blocks in the middle
// of the heap otherwise stay counted against the program until they are used again; call it
// once a burst of work (building a screen, a spoken phrase) is over, not in a loop.
void releaseFreeMemory();
