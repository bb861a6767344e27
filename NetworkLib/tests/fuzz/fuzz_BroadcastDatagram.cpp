// libFuzzer entry point: one received broadcast datagram. Parsing never reads outside its bytes; a
// datagram that parses holds the magic and both commas, its data is exactly the bytes after the
// second comma, and building the parsed message again gives a datagram that parses to the same message.
#include "tests/FuzzSupport/FuzzCheck.h"
#include "NetworkLib/Library/GNDatagram.h"

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > std::size_t(GNDatagram::MaxDatagramBytes))
        size = GNDatagram::MaxDatagramBytes;
    // An exact-size copy, so a read past the datagram's end is caught.
    std::vector<char> bytes(data, data + size);
    GNetworkMessage message(-1, 0);
    if (!GNDatagram::parse(bytes.data(), int(size), message)) {
        FUZZ_CHECK(message.code() == -1 && message.value() == 0);
        return 0;
    }
    FUZZ_CHECK(size > std::size_t(GNDatagram::MagicLength));
    FUZZ_CHECK(std::memcmp(bytes.data(), GNDatagram::Magic, GNDatagram::MagicLength) == 0);
    GBuffer payload;
    int length = 0;
    message.data(payload, length);
    FUZZ_CHECK(length >= 0 && std::size_t(length) < size);
    FUZZ_CHECK(length == 0 || std::memcmp(payload.constData(), bytes.data() + size - std::size_t(length), std::size_t(length)) == 0);

    const QByteArray again = GNDatagram::build(message);
    GNetworkMessage reparsed(-1, 0);
    FUZZ_CHECK(GNDatagram::parse(again.constData(), int(again.size()), reparsed));
    GBuffer payloadAgain;
    int lengthAgain = 0;
    reparsed.data(payloadAgain, lengthAgain);
    FUZZ_CHECK(reparsed.code() == message.code() && reparsed.value() == message.value());
    FUZZ_CHECK(payloadAgain == payload);
    return 0;
}
