#include "NetworkLib/Platform/PNWin32NetworkConfigImp.h"

#include "NetworkLib/Kit/GNQtIPInfo.h"

#include "Foundation/QtBridge/GflConversions.h"

#include <QList>

#include <algorithm>

PNWin32NetworkConfigImp::PNWin32NetworkConfigImp()
    : PNWin32NetworkConfigImp([] { return std::unique_ptr<GNKit::IPInfo>(std::make_unique<GNQtIPInfo>()); })
{
}

PNWin32NetworkConfigImp::PNWin32NetworkConfigImp(KitMaker makeKit) : m_makeKit(std::move(makeKit)) {}

bool PNWin32NetworkConfigImp::readAddress(const QByteArray& text, std::uint32_t& address)
{
    const QList<QByteArray> parts = text.split('.');
    if (parts.size() != 4)
        return false;
    std::uint32_t result = 0;
    for (const QByteArray& part : parts) {
        if (part.isEmpty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), [](char c) {
                return c >= '0' && c <= '9';
            }))
            return false;
        const int value = part.toInt();
        if (value > 255)
            return false;
        result = result << 8 | std::uint32_t(value);
    }
    address = result;
    return true;
}

bool PNWin32NetworkConfigImp::resolve(std::uint32_t& main, QByteArray* others)
{
    const std::unique_ptr<GNKit::IPInfo> kit = m_makeKit();
    if (kit->resolveOwnHost() != GNKit::Code::Success)
        return false;
    while (kit->pendingRequests() > 0)
        if (kit->processEvents() != GNKit::Code::Success)
            break;
    if (others)
        *others = gflToQByteArray(kit->otherAddresses());
    return readAddress(gflToQByteArray(kit->hostAddress()), main);
}

bool PNWin32NetworkConfigImp::primaryAddress(std::uint32_t& address)
{
    return resolve(address, nullptr);
}

bool PNWin32NetworkConfigImp::allAddresses(std::vector<std::uint32_t>& addresses)
{
    std::uint32_t main = 0;
    QByteArray others;
    if (resolve(main, &others))
        addresses.push_back(main);
    for (const QByteArray& text : others.split(' ')) {
        std::uint32_t address = 0;
        if (readAddress(text, address))
            addresses.push_back(address);
    }
    return !addresses.empty();
}

bool PNWin32NetworkConfigImp::isLocalAddress(std::uint32_t address)
{
    std::vector<std::uint32_t> addresses;
    return allAddresses(addresses) && std::find(addresses.begin(), addresses.end(), address) != addresses.end();
}
