#pragma once

#include "Foundation/Core/GBuffer.h"

#include <cstdint>

namespace GNKit {
class Ftp;
}

// How a kit code (GNKit.h) becomes a network message id (GNMessages.h). The FTP and SFTP connections
// also name the call site, which decides for codes that have no message of their own.
namespace GNKitErrors {

enum CallSite {
    AnySite = 0,
    SettingHost = 1, // setting the server host while connecting
    LogOn = 2,
    SettingBinaryMode = 3, // after log-on
    Upload = 4,
    Download = 5,
};

// An aborted connection answers 10111172 whatever the code. `reply` is the kit's last error, read
// only for the protocol error 141 (its first three characters are the server's reply code).
std::uint32_t mapFtp(int code, int callSite, bool passive, const GBuffer& reply, bool aborted);
std::uint32_t mapSftp(int code, int callSite, bool aborted);
// Success (0) has no message: 0.
std::uint32_t mapEmail(int code);
// `cancelled`: the last request was ended by the HTTP object's own cancel.
std::uint32_t mapHttp(int code, bool cancelled);

// The checks of the FTP and SFTP connections: a non-zero result throws GNException with the mapped
// id; a zero result with the aborted flag set throws 10111172; otherwise they return. checkFtp reads
// the passive mode and the last error from the component.
void checkFtp(int result, int callSite, const GNKit::Ftp& kit, bool aborted);
void checkSftp(int result, int callSite, bool aborted);

} // namespace GNKitErrors
