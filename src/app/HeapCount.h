#pragma once
// How many times the program has allocated from the heap with operator new so far, for --stats. The
// game binary counts them (HeapCount.cpp, linked into it alone); elsewhere, and under the address
// sanitizer, which needs its own operator new, this is -1: not counted.
namespace app {

long long HeapAllocations();

}  // namespace app
