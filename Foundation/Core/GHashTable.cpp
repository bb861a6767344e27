/*
 * Picks slot counts for the hash tables and mixes byte strings into 32-bit hashes, which a table
 * reduces modulo its capacity.
 */
#include "Foundation/Core/GHashTable.h"

#include "Foundation/Exceptions/GMemoryException.h"

#include <climits>

int gHashTableCapacityFor(int wanted)
{
    static const int Primes[] = {7,     13,    23,    41,    67,    89,    127,   173,   263,
                                 307,   389,   467,   587,   751,   937,   1091,  1367,  1709,
                                 2131,  2663,  3329,  4177,  5471,  8219,  10949, 13691, 16433,
                                 19181, 21911, 27407, 32887, 38371, 43853};
    // A table of 7 that grows asks for 14 and gets 23.
    for (int prime : Primes) {
        if (prime >= wanted)
            return prime;
    }
    // Past the list the last prime is doubled, so 50000 gives 87706; long long lets the doubling
    // pass INT_MAX before the check.
    long long capacity = Primes[sizeof Primes / sizeof Primes[0] - 1];
    while (capacity < wanted)
        capacity *= 2;
    if (capacity > INT_MAX)
        throw GMemoryException();
    return static_cast<int>(capacity);
}

std::uint32_t gSpreadHash(const char* bytes, std::size_t length)
{
    // FNV-1a over the bytes, then a 64-bit finaliser that lets every input bit reach every output bit.
    std::uint64_t h = 0xcbf29ce484222325ULL;
    // The cast keeps bytes above 127 from being sign-extended where char is signed.
    for (std::size_t i = 0; i < length; ++i)
        h = (h ^ static_cast<unsigned char>(bytes[i])) * 0x100000001b3ULL;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return static_cast<std::uint32_t>(h);
}
