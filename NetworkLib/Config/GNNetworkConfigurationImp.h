#pragma once

#include <cstdint>
#include <vector>

// The computer's own IPv4 addresses. An address is a 32-bit number with the first dotted part in the
// highest byte (a.b.c.d is a×2^24 + b×2^16 + c×2^8 + d). Made by the library's factory
// (GNFactory::createNetworkConfig).
class GNNetworkConfigurationImp
{
public:
    GNNetworkConfigurationImp() = default;
    GNNetworkConfigurationImp(const GNNetworkConfigurationImp&) = delete;
    GNNetworkConfigurationImp& operator=(const GNNetworkConfigurationImp&) = delete;
    virtual ~GNNetworkConfigurationImp() = default;

    // The main address of the local host name; false when it resolves to none.
    virtual bool primaryAddress(std::uint32_t& address) = 0;
    // Appends the main address and then every further one; the array is not emptied first. True when
    // it is not empty afterwards.
    virtual bool allAddresses(std::vector<std::uint32_t>& addresses) = 0;
    virtual bool isLocalAddress(std::uint32_t address) = 0;
};
