/*
 * Turns the kit's numeric results into message ids and, for FTP and SFTP, into exceptions. Each
 * map function asks the codes shared by all connection classes first, then its own ranges or
 * table, and ends in a fallback, so a failure always gets some message. The lookups signal "no
 * match" with id 0, which lets them be chained as plain conditions. The check functions sit on
 * top: they return quietly only when the call succeeded and nothing was aborted.
 */
#include "NetworkLib/Messages/GNKitErrors.h"

#include "NetworkLib/Kit/GNKit.h"
#include "NetworkLib/Messages/GNMessages.h"

#include "Foundation/Exceptions/GSimpleExceptions.h"

#include <cstring>

namespace {

// Doubles as "not found", so no table row may carry the id 0.
constexpr std::uint32_t kNone = 0;

struct CodeId
{
    int code;
    std::uint32_t id;
};

// Codes that the four connection classes map alike.
constexpr CodeId kCommon[] = {
    {100, 10111118}, {101, 10111109}, {102, 10111003}, {104, 10111120}, {106, 10111121},
    {107, 10111122}, {109, 10111123}, {112, 10111124}, {116, 10111125}, {117, 10111126},
    {118, 10111105}, {135, 10111062}, {211, 10111127}, {212, 10111128}, {213, 10111129},
    {1117, 10111131}, {1119, 10111122}, {1120, 10111132}, {10004, 10111116}, {10009, 10111133},
    {10013, 10111052}, {10014, 10111005}, {10022, 10111030}, {10024, 10111061}, {10092, 10111099},
    {10093, 10111100},
};

// Read after the shared codes: a row here whose code is also in kCommon or in a shared range would
// never be reached.
constexpr CodeId kFtp[] = {
    {105, 10111001}, {10091, 10111001}, {1105, 10111130}, {142, 10111111}, {143, 10111106},
    {144, 10111134}, {145, 10111142}, {146, 10111112}, {147, 10111113}, {301, 10111135},
    {302, 10111023}, {311, 10111114}, {312, 10111115}, {GNKit::Code::BadName, 10111037},
};

// 1105 stays out of the shared table because it means 10111168 here but 10111130 in the other
// three.
constexpr CodeId kSftp[] = {
    {105, 10111001}, {10091, 10111001}, {201, 10111010}, {1102, 10111165}, {1103, 10111166},
    {1104, 10111167}, {1105, 10111168}, {1106, 10111169}, {1107, 10111170}, {1108, 10111171},
    {GNKit::Code::BadName, 10111037},
};

constexpr CodeId kEmail[] = {
    {3, 10111150}, {4, 10111151}, {5, 10111152}, {6, 10111153}, {169, 10111148}, {170, 10111149},
    {280, 10111154}, {301, 10111135}, {302, 10111119}, {1105, 10111130},
};

// 301 has no row because mapHttp settles it before looking here.
constexpr CodeId kHttp[] = {
    {143, 10111106}, {151, 10111145}, {152, 10111021}, {153, 10111107}, {155, 10111117},
    {156, 10111143}, {302, 10111119}, {1105, 10111130}, {10091, 10111144},
};

// Linear search; the first row wins if a code is listed twice.
template <std::size_t N>
std::uint32_t lookUp(const CodeId (&table)[N], int code)
{
    for (const CodeId& row : table)
        if (row.code == code)
            return row.id;
    return kNone;
}

// A code the classes share, including the socket and resolver ranges taken in order.
std::uint32_t common(int code)
{
    // The ids run parallel to the codes, so the offset carries over: 10060 gives 10111062 + 25 =
    // 10111087.
    if (code >= 10035 && code <= 10071)
        return 10111062 + std::uint32_t(code - 10035);
    if (code >= 11001 && code <= 11004)
        return 10111101 + std::uint32_t(code - 11001);
    return lookUp(kCommon, code);
}

// What a code without a message of its own means at the connection's call site.
std::uint32_t byCallSite(int callSite)
{
    switch (callSite) {
    case GNKitErrors::SettingHost:
        return 10111004;
    case GNKitErrors::LogOn:
        return 10111026;
    case GNKitErrors::SettingBinaryMode:
        return 10111057;
    case GNKitErrors::Upload:
        return 10111035;
    case GNKitErrors::Download:
        return 10111006;
    default:
        return GNMessages::InternalError;
    }
}

bool replyIs(const GBuffer& reply, const char* code)
{
    // The length test comes first so that memcmp never reads beyond a short or empty reply; text
    // after the three digits is ignored.
    return reply.length() >= 3 && std::memcmp(reply.constData(), code, 3) == 0;
}

} // namespace

namespace GNKitErrors {

std::uint32_t mapFtp(int code, int callSite, bool passive, const GBuffer& reply, bool aborted)
{
    // An abort outranks the code, so the error that the interrupted call happened to return is not
    // shown.
    if (aborted)
        return GNMessages::OperationAborted;
    if (const std::uint32_t id = common(code))
        return id;
    if (code == GNKit::Code::ProtocolError) {
        if (replyIs(reply, "550") || replyIs(reply, "450"))
            return 10111027;
        if (replyIs(reply, "530"))
            return 10111026;
        // A 425 outside passive mode gets the general id below, like other unlisted replies.
        if (replyIs(reply, "425") && passive)
            return 10111174;
        return 10111110;
    }
    if (const std::uint32_t id = lookUp(kFtp, code))
        return id;
    return byCallSite(callSite);
}

std::uint32_t mapSftp(int code, int callSite, bool aborted)
{
    if (aborted)
        return GNMessages::OperationAborted;
    if (const std::uint32_t id = common(code))
        return id;
    if (const std::uint32_t id = lookUp(kSftp, code))
        return id;
    return byCallSite(callSite);
}

std::uint32_t mapEmail(int code)
{
    // Success is a valid input here, unlike in the other maps, and gives 0.
    if (code == GNKit::Code::Success)
        return kNone;
    if (const std::uint32_t id = common(code))
        return id;
    if (code >= 161 && code <= 166)
        return 10111136 + std::uint32_t(code - 161);
    // Nine codes in a row: 285 gives 10111155 + 4 = 10111159.
    if (code >= 281 && code <= 289)
        return 10111155 + std::uint32_t(code - 281);
    if (const std::uint32_t id = lookUp(kEmail, code))
        return id;
    return GNMessages::InternalError;
}

std::uint32_t mapHttp(int code, bool cancelled)
{
    if (const std::uint32_t id = common(code))
        return id;
    // The cancel flag matters for this code alone; other failures keep their own message even
    // after a cancel.
    if (code == 301)
        return cancelled ? GNMessages::OperationCanceled : 10111010;
    if (const std::uint32_t id = lookUp(kHttp, code))
        return id;
    return GNMessages::InternalError;
}

void checkFtp(int result, int callSite, const GNKit::Ftp& kit, bool aborted)
{
    if (result != GNKit::Code::Success) {
        // The reply is fetched for a protocol error only, the one case in which mapFtp reads it.
        const GBuffer reply = result == GNKit::Code::ProtocolError ? kit.lastError() : GBuffer();
        throw GNException(mapFtp(result, callSite, kit.flag(GNKit::FtpRole::Passive), reply, aborted));
    }
    // A call can succeed although an abort was requested; throwing here keeps the caller from
    // carrying on.
    if (aborted)
        throw GNException(GNMessages::OperationAborted);
}

void checkSftp(int result, int callSite, bool aborted)
{
    if (result != GNKit::Code::Success)
        throw GNException(mapSftp(result, callSite, aborted));
    if (aborted)
        throw GNException(GNMessages::OperationAborted);
}

} // namespace GNKitErrors
