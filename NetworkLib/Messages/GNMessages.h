#pragma once

#include <cstdint>

// The network library's messages: every failure reaches its callers as a GNException whose code is
// one of these ids, and its text is the id's text in the string tables.
namespace GNMessages {

// The network messages run from FirstNetworkId to LastNetworkId (there is no MissingNetworkId); the
// e-mail messages are the mailer's own, FirstMailerId to LastMailerId, then those of its SMTP
// settings and of the texts refused before a send, FirstSmtpId to LastSmtpId. Every id of a range
// has its text in the tables (the messages' test reads these ranges): a new message moves its
// range's end.
constexpr std::uint32_t FirstNetworkId = 10111000;
constexpr std::uint32_t LastNetworkId = 10111178;
constexpr std::uint32_t MissingNetworkId = 10111164;
constexpr std::uint32_t FirstMailerId = 99500;
constexpr std::uint32_t LastMailerId = 99508;
constexpr std::uint32_t FirstSmtpId = 99600;
constexpr std::uint32_t LastSmtpId = 99608;

// Ids the library names in its own code.
constexpr std::uint32_t InternalError = 10111001;          // "Internal network subsystem error"
constexpr std::uint32_t OperationCanceled = 10111016;      // "The operation was canceled by the client"
constexpr std::uint32_t InvalidFileName = 10111037;        // "Invalid file name specified"
constexpr std::uint32_t LibraryNotLoaded = 10111147;       // "Failed to load IPWorks.dll"
constexpr std::uint32_t OperationAborted = 10111172;       // "Operation aborted by user"
constexpr std::uint32_t UnsupportedServerType = 10111173;  // "Unsupported server type"
// SFTP server keys (GNHostKeyException fills in the server, the fingerprint and the file).
constexpr std::uint32_t ServerKeyChanged = 10111175;
constexpr std::uint32_t ServerKeyUnchecked = 10111176;
// A listing over the kit's cap (GNListingTooLongException fills in the folder and the cap).
constexpr std::uint32_t ListingTooLong = 10111177;
// A listing the server cut, where the whole folder was needed (GNListingCutException fills in the
// folder and the server's words).
constexpr std::uint32_t ListingCut = 10111178;
constexpr std::uint32_t SendingMessage = 99502;            // "Sending message"
constexpr std::uint32_t SettingSmtpServer = 99600;         // "Error while setting the SMTP server: "
constexpr std::uint32_t SettingSmtpPort = 99601;           // "Error while setting the SMTP port: "
// Texts refused before a send: an address that is not one plain mailbox (the address fills in %1), a
// line break or NUL in a name or the subject.
constexpr std::uint32_t BadSenderAddress = 99602;
constexpr std::uint32_t BadRecipientAddress = 99603;
constexpr std::uint32_t BreakInSenderName = 99604;
constexpr std::uint32_t BreakInRecipientName = 99605;
constexpr std::uint32_t BreakInSubject = 99606;
// A NUL in the log-in's user name or password, which would cut it.
constexpr std::uint32_t NulInSmtpUser = 99607;
constexpr std::uint32_t NulInSmtpPassword = 99608;

// Registers both tables as built-in "enUS" tables in "WinAnsiEncoding". The string-table registry
// must be initialised (the foundation framework started). A text already present for an id stays.
void registerTables();

} // namespace GNMessages
