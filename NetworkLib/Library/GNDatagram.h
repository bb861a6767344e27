#pragma once

#include "NetworkLib/Library/GNetworkMessage.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>

#include <cstdint>

// The broadcast datagram: "RRRRiiiiinnnggg" "," code "," value "," then the raw data to the end of
// the datagram (no terminator). Datagrams come from anyone on the network and are read with bounds.
namespace GNDatagram {

constexpr char Magic[] = "RRRRiiiiinnnggg";
constexpr int MagicLength = 15;
// The most bytes of one datagram that are read.
constexpr int MaxDatagramBytes = 4096;

// The datagram for the message: the header written as "%s,%i,%i," then the data.
QByteArray build(const GNetworkMessage& message);

// Parses n bytes into the message (code and value set, data replaced). False, leaving the message
// alone, when the datagram is not longer than the magic, does not begin with it, lacks either
// comma within its n bytes, or when its code or value is not a decimal int (optional sign and
// digits only; a value beyond the int range is refused). The byte after the magic is skipped.
bool parse(const char* bytes, int n, GNetworkMessage& message);

// "a.b.c.d" for an IPv4 address (first part in the highest byte).
QByteArray senderText(std::uint32_t ipv4);

// Whether the sender is one of the computer's own addresses (IPv4-mapped IPv6 forms count as
// their IPv4 address).
bool isOwnAddress(const QHostAddress& sender, const QList<QHostAddress>& ownAddresses);

} // namespace GNDatagram
