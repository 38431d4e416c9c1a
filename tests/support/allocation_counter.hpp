#pragma once
// Counts the allocations the calling thread makes through operator new, so a
// test or a benchmark can tell that a call made none. allocation_counter.cpp
// replaces the global operator new and delete for the whole program it is
// linked into, so a program links it at most once.

namespace rt::testing {

/// Every allocation this thread has made through any form of operator new.
long AllocationsOnThisThread();

}  // namespace rt::testing
