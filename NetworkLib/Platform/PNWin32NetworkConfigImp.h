#pragma once

#include "NetworkLib/Config/GNNetworkConfigurationImp.h"
#include "NetworkLib/Kit/GNKit.h"

#include <QByteArray>

#include <functional>
#include <memory>

// The network configuration over the kit's IP information component (QtNetwork); each call makes,
// asks and destroys its own component. An address text that is not four dotted numbers of 0-255
// (an IPv6 address, say) is skipped.
class PNWin32NetworkConfigImp : public GNNetworkConfigurationImp
{
public:
    using KitMaker = std::function<std::unique_ptr<GNKit::IPInfo>()>;

    PNWin32NetworkConfigImp();
    // Over the components the maker gives (tests give scripted ones).
    explicit PNWin32NetworkConfigImp(KitMaker makeKit);

    bool primaryAddress(std::uint32_t& address) override;
    bool allAddresses(std::vector<std::uint32_t>& addresses) override;
    bool isLocalAddress(std::uint32_t address) override;

    // "a.b.c.d" with each part 0-255 (one to three digits) as an address; false for anything else.
    static bool readAddress(const QByteArray& text, std::uint32_t& address);

private:
    // The resolved main address and, with others, the further address texts.
    bool resolve(std::uint32_t& main, QByteArray* others);

    KitMaker m_makeKit;
};
